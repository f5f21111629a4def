/*
 * Delivers a finished print file to a printer, either by writing its bytes to a device or file, or
 * by handing it to a print queue through the lp command. send chooses the way by the printer name
 * and the LPT1 target; copyBytes and runCommand do the work and report trouble through failed,
 * with a number that tells its kind. The calls block until the delivery step ends or its time runs
 * out. Callers reach the port through textPrinterPort, which gives the system's own unless another
 * was set.
 */
#include "printing/printer_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace hal {
namespace {

// The limit applies to the start and to the finish separately, so one command can hold the caller
// for about a minute.
constexpr int kCommandTimeoutMs = 30000;

// Not owned. Null means that the system port is used.
TextPrinterPort* g_port = nullptr;

// The text serves twice, as the refusal shown to the user and as the error's description; the
// number lets a caller tell the kinds apart without reading the text.
WriteResult failed(int number, const QString& text) {
    WriteResult st;
    st.refuse(text);
    st.error.number = number;
    st.error.description = text;
    return st;
}

WriteResult runCommand(const QString& program, const QStringList& arguments,
                       QByteArray* output = nullptr) {
    WriteResult st;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kCommandTimeoutMs))
        return failed(kDeliveryIoError, program + QStringLiteral(": ") + process.errorString());
    // Nothing is sent to the command. With its input closed, a command that reads it meets the end
    // at once and does not wait until the limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        // Waits for the killed process to go, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        return failed(kDeliveryIoError, program + QStringLiteral(": the command did not finish."));
    }
    // The output is handed over before the exit code is looked at, so a caller that wants it must
    // test the result first.
    if (output) *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // What the command wrote to its error channel becomes the message; if it wrote nothing,
        // the exit code is given in its place.
        QString message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        // "lp: The printer or class does not exist.": no printer of that name.
        const int number = message.contains(QStringLiteral("does not exist"), Qt::CaseInsensitive)
                               ? kDeliveryBadPrinterName
                               : kDeliveryIoError;
        return failed(
            number, program + QStringLiteral(": ") +
                        (message.isEmpty() ? QStringLiteral("exit code %1").arg(process.exitCode())
                                           : message));
    }
    return st;
}

WriteResult copyBytes(const QString& filePath, const QString& target) {
    QFile in(filePath);
    if (!in.open(QIODevice::ReadOnly)) return failed(kDeliveryIoError, in.errorString());
    const QByteArray bytes = in.readAll();
    // A missing device is an absent printer, not a file to be made in its place.
    if (target.startsWith(QStringLiteral("/dev/")) && !QFile::exists(target))
        return failed(kDeliveryPathNotFound, target + QStringLiteral(": no such printer device"));
    // Tested ahead of opening so that a missing folder is told as kDeliveryPathNotFound and not as
    // the general error that a failed open gives.
    if (!QFileInfo(target).absoluteDir().exists())
        return failed(kDeliveryPathNotFound, target + QStringLiteral(": no such folder"));
    // Without a buffer the bytes go out during write itself, so a short delivery shows in the
    // count compared below.
    QFile out(target);
    // A device cannot be truncated; a plain file standing in for the port is replaced.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size())
        return failed(kDeliveryIoError, target + QStringLiteral(": ") + out.errorString());
    out.close();
    return {};
}

}  // namespace

bool isLpt1(const QString& printerName) {
    return printerName.trimmed().toUpper() == kLpt1;
}

SystemPrinterPort::SystemPrinterPort(QString lpt1Target, QString lpProgram, QString lpstatProgram)
    : lpt1Target_(std::move(lpt1Target)),
      lpProgram_(std::move(lpProgram)),
      lpstatProgram_(std::move(lpstatProgram)) {}

QString SystemPrinterPort::lpt1TargetFromEnvironment() {
    QString value = QProcessEnvironment::systemEnvironment().value(QStringLiteral("HALCYRA_LPT1"));
    // A variable holding only blanks counts as not set.
    return value.trimmed().isEmpty() ? QStringLiteral("/dev/lp0") : value.trimmed();
}

QStringList SystemPrinterPort::installedPrinters() const {
    QByteArray output;
    // A failing lpstat reads as no printers at all. GetReportPrinter then accepts nothing but LPT1
    // and gives "" for a stored queue name.
    if (!runCommand(lpstatProgram_, {QStringLiteral("-e")}, &output)) return {};
    QStringList names;
    for (const QString& line : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
        QString name = line.trimmed();
        // The line end after the last name leaves an empty piece in the split, which is dropped
        // here.
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

WriteResult SystemPrinterPort::send(const QString& filePath, const QString& printerName) {
    if (isLpt1(printerName)) {
        // Only a leading slash makes the target a path. A relative name such as "out.prn" is taken
        // for a queue.
        if (lpt1Target_.startsWith(QLatin1Char('/'))) return copyBytes(filePath, lpt1Target_);
        return sendToQueue(filePath, lpt1Target_);
    }
    return sendToQueue(filePath, printerName.trimmed());
}

WriteResult SystemPrinterPort::sendToQueue(const QString& filePath, const QString& queue) const {
    if (queue.isEmpty())
        return failed(kDeliveryBadPrinterName, QStringLiteral("No printer is named."));
    // An absolute path: a folder name typed as "-x" cannot be read as an option of lp.
    return runCommand(lpProgram_, {QStringLiteral("-d"), queue, QStringLiteral("-o"),
                                   QStringLiteral("raw"), QFileInfo(filePath).absoluteFilePath()});
}

TextPrinterPort& textPrinterPort() {
    if (g_port) return *g_port;
    // Built on the first call that needs it, which is also when the environment is read; a later
    // change of the variable has no effect on it.
    static SystemPrinterPort systemPort;
    return systemPort;
}

void setTextPrinterPort(TextPrinterPort* port) {
    // The caller keeps ownership and must set null, or another port, before this one is destroyed.
    // Null brings the system port back.
    g_port = port;
}

}  // namespace hal
