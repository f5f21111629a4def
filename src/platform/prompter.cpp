/*
 * Provides a prompter that answers from a queue and records what it was asked, and decides which
 * prompter the program talks to. appPrompter gives the installed one, or a logging fallback when
 * none is set; while a hold is open it gives g_holding, which collects plain messages until the
 * outermost endMessageHold shows them in order. Holds nest by a counter, so each begin needs its
 * end. The globals have no lock, so calls belong on one thread.
 */
#include "platform/prompter.h"

#include <QCoreApplication>
#include <QStringList>

namespace hal {

// A queued int is returned as the answer unchecked; a value of another type is used up and gives
// the fallback. With an empty queue, YesNo gives Yes and OkCancel gives Ok.
MsgAnswer ScriptedPrompter::message(const QString& text, const QString& title, MsgIcon icon,
                                    MsgButtons buttons) {
    shown_.append({QStringLiteral("message"), text, title, icon, buttons});
    // Runs before the answer is taken, so a message raised by one of these events takes the first
    // queued answer.
    if (runsEvents_) QCoreApplication::processEvents();
    MsgAnswer fallback = (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ||
                          buttons == MsgButtons::YesNoDefaultNo)
                             ? MsgAnswer::Yes
                             : MsgAnswer::Ok;
    if (answers_.isEmpty()) return fallback;
    QVariant a = answers_.takeFirst();
    if (a.typeId() == QMetaType::Int) return static_cast<MsgAnswer>(a.toInt());
    return fallback;
}

// An empty queue and an answer that is not text both give an empty string; the latter is still
// used up.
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
    // Queued empty text comes back as an entry, distinct from nullopt for no answer.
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
#include <utility>

namespace hal {
namespace {

// The base class still picks the answer, so with nothing queued a yes/no question is logged and
// answered Yes.
class LogPrompter : public ScriptedPrompter {
  public:
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override {
        qWarning().noquote() << title << ":" << text;
        return ScriptedPrompter::message(text, title, icon, buttons);
    }
};

Prompter* g_prompter = nullptr;

Prompter& installedPrompter() {
    static LogPrompter fallback;
    return g_prompter ? *g_prompter : fallback;
}

// Holds plain messages while a write transaction is open.
class HoldingPrompter : public Prompter {
  public:
    struct Held {
        QString text, title;
        MsgIcon icon;
    };
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override {
        // A question needs its answer at once, so it goes straight through and appears ahead of
        // messages held before it.
        if (buttons != MsgButtons::Ok)
            return installedPrompter().message(text, title, icon, buttons);
        held.append({text, title, icon});
        return MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText, bool password) override {
        return installedPrompter().input(prompt, title, defaultText, password);
    }
    QString openFileName(const QString& title, const QString& folder,
                         const QString& filter) override {
        return installedPrompter().openFileName(title, folder, filter);
    }
    QString saveFileName(const QString& title, const QString& folder,
                         const QString& filter) override {
        return installedPrompter().saveFileName(title, folder, filter);
    }
    QString folderName(const QString& title, const QString& folder) override {
        return installedPrompter().folderName(title, folder);
    }
    QList<Held> held;
};

HoldingPrompter g_holding;
int g_holdDepth = 0;

}  // namespace

// Chosen anew on each call: a reference kept from before a hold would bypass it.
Prompter& appPrompter() {
    return g_holdDepth > 0 ? static_cast<Prompter&>(g_holding) : installedPrompter();
}

void beginMessageHold() {
    ++g_holdDepth;
}

void endMessageHold() {
    // An end without a begin does nothing, and an inner end only lowers the count, as from 2 to 1.
    if (g_holdDepth == 0 || --g_holdDepth > 0) return;
    // The list is emptied first, so a hold opened while these are shown collects into a fresh one
    // and the loop's list stays unchanged.
    const QList<HoldingPrompter::Held> held = std::exchange(g_holding.held, {});
    for (const auto& m : held) installedPrompter().message(m.text, m.title, m.icon, MsgButtons::Ok);
}

// The pointer is not owned and must stay valid while set; null brings back the logging fallback.
void setAppPrompter(Prompter* p) {
    g_prompter = p;
}

}  // namespace hal
