#include "printing/printer_port.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace hal {
namespace {

constexpr int kCommandTimeoutMs = 30000;

TextPrinterPort* g_port = nullptr;

bool runCommand(const QString& program, const QStringList& arguments, QByteArray* output,
                QString* error) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kCommandTimeoutMs)) {
        if (error) *error = program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        if (error) *error = program + QStringLiteral(": the command did not finish.");
        return false;
    }
    if (output) *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) {
            QString message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
            *error = program + QStringLiteral(": ") +
                     (message.isEmpty() ? QStringLiteral("exit code %1").arg(process.exitCode())
                                        : message);
        }
        return false;
    }
    return true;
}

bool copyBytes(const QString& filePath, const QString& target, QString* error) {
    QFile in(filePath);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    // A missing device is an absent printer, not a file to be made in its place.
    if (target.startsWith(QStringLiteral("/dev/")) && !QFile::exists(target)) {
        if (error) *error = target + QStringLiteral(": no such printer device");
        return false;
    }
    QFile out(target);
    // A device cannot be truncated; a plain file standing in for the port is replaced.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error) *error = target + QStringLiteral(": ") + out.errorString();
        return false;
    }
    if (out.write(bytes) != bytes.size()) {
        if (error) *error = target + QStringLiteral(": ") + out.errorString();
        return false;
    }
    out.close();
    return true;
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
    return value.trimmed().isEmpty() ? QStringLiteral("/dev/lp0") : value.trimmed();
}

QStringList SystemPrinterPort::installedPrinters() const {
    QByteArray output;
    if (!runCommand(lpstatProgram_, {QStringLiteral("-e")}, &output, nullptr)) return {};
    QStringList names;
    for (const QString& line : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
        QString name = line.trimmed();
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

bool SystemPrinterPort::send(const QString& filePath, const QString& printerName, QString* error) {
    if (isLpt1(printerName)) {
        if (lpt1Target_.startsWith(QLatin1Char('/')))
            return copyBytes(filePath, lpt1Target_, error);
        return sendToQueue(filePath, lpt1Target_, error);
    }
    return sendToQueue(filePath, printerName.trimmed(), error);
}

bool SystemPrinterPort::sendToQueue(const QString& filePath, const QString& queue,
                                    QString* error) const {
    if (queue.isEmpty()) {
        if (error) *error = QStringLiteral("No printer is named.");
        return false;
    }
    // An absolute path: a folder name typed as "-x" cannot be read as an option of lp.
    return runCommand(lpProgram_,
                      {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"),
                       QFileInfo(filePath).absoluteFilePath()},
                      nullptr, error);
}

TextPrinterPort& textPrinterPort() {
    if (g_port) return *g_port;
    static SystemPrinterPort systemPort;
    return systemPort;
}

void setTextPrinterPort(TextPrinterPort* port) {
    g_port = port;
}

}  // namespace hal
