// Hands a message with one attached file to the desktop's mail composer,
// where the user checks it and sends it from their own mail account. The
// program keeps no mail account, server or password of its own.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {

struct MailMessage {
    QString to;
    QString cc;
    QString subject;
    QString body;
    QString attachment;  // full path of the file
};

class MailComposer {
  public:
    virtual ~MailComposer() = default;
    // Opens the composer with the message; refused, saying why, when it could
    // not be started.
    virtual WriteResult compose(const MailMessage& message) = 0;
};

// The freedesktop composer, `xdg-email`, started with an argument list
// (never through a shell): --cc, --subject, --body, --attach, then the
// recipient. Empty fields are left out.
class XdgEmailComposer : public MailComposer {
  public:
    explicit XdgEmailComposer(QString program = QStringLiteral("xdg-email"));
    WriteResult compose(const MailMessage& message) override;
    // The arguments compose() passes.
    static QStringList arguments(const MailMessage& message);

  private:
    QString program_;
};

// The composer of the running program (an XdgEmailComposer until another is set).
MailComposer& mailComposer();
void setMailComposer(MailComposer* composer);

}  // namespace hal
