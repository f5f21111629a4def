#include "platform/mail_composer.h"

#include <QProcess>

namespace hal {

XdgEmailComposer::XdgEmailComposer(QString program) : program_(std::move(program)) {}

QStringList XdgEmailComposer::arguments(const MailMessage& m) {
    QStringList args;
    // Each option's value is the argument after it, whatever it begins with.
    auto add = [&](const char* option, const QString& value) {
        if (value.isEmpty()) return;
        args << QString::fromLatin1(option) << value;
    };
    add("--cc", m.cc);
    add("--subject", m.subject);
    add("--body", m.body);
    add("--attach", m.attachment);
    // The recipient comes last; one that begins with "-" would read as an
    // option and is left out.
    if (!m.to.isEmpty() && !m.to.startsWith(u'-')) args << m.to;
    return args;
}

WriteResult XdgEmailComposer::compose(const MailMessage& message) {
    WriteResult st;
    // The composer runs on after the program hands the message over.
    if (!QProcess::startDetached(program_, arguments(message)))
        st.refuse(QStringLiteral("The mail program (%1) could not be started.").arg(program_));
    return st;
}

namespace {
MailComposer* g_composer = nullptr;
}

MailComposer& mailComposer() {
    static XdgEmailComposer system;
    return g_composer ? *g_composer : system;
}

void setMailComposer(MailComposer* composer) {
    g_composer = composer;
}

}  // namespace hal
