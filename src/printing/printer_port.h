// Delivery of a finished text print file to the company's text printer. The
// printer names come from the company's print settings: "LPT1", the parallel
// port of the dot-matrix printer, or the name of an installed print queue.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {

// The port name that stands for the local dot-matrix printer.
inline const QString kLpt1 = QStringLiteral("LPT1");

// True when the name, trimmed and in capitals, is "LPT1".
bool isLpt1(const QString& printerName);

// What stopped a delivery, as a run-time error number in error.number of the
// failed result (its text stays the refusal): the layouts that tell each kind
// in words of their own read it.
constexpr int kDeliveryPathNotFound = 76;    // the port's device or folder is not there
constexpr int kDeliveryBadPrinterName = 52;  // the print system takes no printer of that name
constexpr int kDeliveryIoError = 57;         // any other trouble on the way to the printer

class TextPrinterPort {
  public:
    virtual ~TextPrinterPort() = default;
    // The device names of the installed printers, in the system's order.
    virtual QStringList installedPrinters() const = 0;
    // Sends the file byte for byte to the printer; the failure says what went wrong.
    virtual WriteResult send(const QString& filePath, const QString& printerName) = 0;
};

// The printers of this computer, through the print system's own commands run
// with argument lists (never through a shell):
// - "LPT1" goes to lpt1Target: a path (a device such as /dev/usb/lp0, or a
//   plain file) gets the bytes written into it; any other text names a print
//   queue that gets the file as a raw job;
// - any other name is a print queue: `lp -d NAME -o raw FILE`.
class SystemPrinterPort : public TextPrinterPort {
  public:
    explicit SystemPrinterPort(QString lpt1Target = lpt1TargetFromEnvironment(),
                               QString lpProgram = QStringLiteral("lp"),
                               QString lpstatProgram = QStringLiteral("lpstat"));

    // HALCYRA_LPT1 when set, else /dev/lp0.
    static QString lpt1TargetFromEnvironment();

    QStringList installedPrinters() const override;
    WriteResult send(const QString& filePath, const QString& printerName) override;

    const QString& lpt1Target() const { return lpt1Target_; }

  private:
    WriteResult sendToQueue(const QString& filePath, const QString& queue) const;
    QString lpt1Target_;
    QString lpProgram_;
    QString lpstatProgram_;
};

// The port of the running program (a SystemPrinterPort until another is set).
TextPrinterPort& textPrinterPort();
void setTextPrinterPort(TextPrinterPort* port);

}  // namespace hal
