#include "platform/prompter.h"

#include <QStringList>

namespace hal {

MsgAnswer ScriptedPrompter::message(const QString& text, const QString& title, MsgIcon icon,
                                    MsgButtons buttons) {
    shown_.append({QStringLiteral("message"), text, title, icon, buttons});
    MsgAnswer fallback = (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel)
                             ? MsgAnswer::Yes
                             : MsgAnswer::Ok;
    if (answers_.isEmpty()) return fallback;
    QVariant a = answers_.takeFirst();
    if (a.typeId() == QMetaType::Int) return static_cast<MsgAnswer>(a.toInt());
    return fallback;
}

QString ScriptedPrompter::takeText() {
    if (answers_.isEmpty()) return {};
    QVariant a = answers_.takeFirst();
    return a.typeId() == QMetaType::QString ? a.toString() : QString();
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString& title,
                                               const QString&, bool) {
    shown_.append({QStringLiteral("input"), prompt, title, MsgIcon::None, MsgButtons::OkCancel});
    if (answers_.isEmpty()) return std::nullopt;
    QVariant a = answers_.takeFirst();
    if (a.typeId() == QMetaType::QString) return a.toString();
    return std::nullopt;
}

QString ScriptedPrompter::openFileName(const QString& title, const QString&, const QString&) {
    shown_.append({QStringLiteral("open"), QString(), title, MsgIcon::None, MsgButtons::OkCancel});
    return takeText();
}

QString ScriptedPrompter::saveFileName(const QString& title, const QString&, const QString&) {
    shown_.append({QStringLiteral("save"), QString(), title, MsgIcon::None, MsgButtons::OkCancel});
    return takeText();
}

QString ScriptedPrompter::folderName(const QString& title, const QString&) {
    shown_.append(
        {QStringLiteral("folder"), QString(), title, MsgIcon::None, MsgButtons::OkCancel});
    return takeText();
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const auto& s : shown_)
        if (s.kind == QLatin1String("message")) out << s.text;
    return out;
}

QStringList ScriptedPrompter::titles() const {
    QStringList out;
    for (const auto& s : shown_)
        if (s.kind == QLatin1String("message")) out << s.title;
    return out;
}

}  // namespace hal

#include <QDebug>

namespace hal {
namespace {

class LogPrompter : public ScriptedPrompter {
  public:
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override {
        qWarning().noquote() << title << ":" << text;
        return ScriptedPrompter::message(text, title, icon, buttons);
    }
};

Prompter* g_prompter = nullptr;

}  // namespace

Prompter& appPrompter() {
    static LogPrompter fallback;
    return g_prompter ? *g_prompter : fallback;
}

void setAppPrompter(Prompter* p) {
    g_prompter = p;
}

}  // namespace hal
