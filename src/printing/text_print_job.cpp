#include "printing/text_print_job.h"

#include <QDir>
#include <QSqlQuery>
#include <cmath>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/print_settings.h"
#include "printing/printer_port.h"

namespace hal {
namespace {

const QString kMesasgeTitle = QStringLiteral("Validation Mesasge");

int wholeLines(const QVariant& v) {
    return int(std::nearbyint(ZTISNullNum(v)));
}

}  // namespace

std::optional<PrintMargins> ReadPrintMargins(const QSqlDatabase& cnFrmt, int docId) {
    QSqlQuery q = runQuery(
        cnFrmt, QStringLiteral("Select TopMargin, BotMargin from Frmt1 where DocId = ?"), {docId});
    if (!q.isActive() || !q.next()) return std::nullopt;
    return PrintMargins{wholeLines(q.value(0)), wholeLines(q.value(1))};
}

namespace layouts {

TextLayout exciseInvoice() {
    return {QStringLiteral("VOKSalesBill.txt"),
            QStringLiteral("You have not define Print margins for this document."), kMesasgeTitle,
            false};
}

TextLayout taxInvoice() {
    return {QStringLiteral("SalBill.txt"),
            QStringLiteral("You have not define Print format for this document."), kMesasgeTitle,
            false};
}

namespace {
TextLayout challan(const char* fileName) {
    return {QString::fromLatin1(fileName),
            QStringLiteral("You have not define top and bottom margin for this document."),
            kMesasgeTitle, false};
}
}  // namespace

TextLayout jobWorkChallan() {
    return challan("VOKChallan.txt");
}
TextLayout dispatchForProcess() {
    return challan("VOKGDNFP.txt");
}
TextLayout processChallan() {
    return challan("VOKGDNFPChallan.txt");
}

TextLayout standardBill() {
    return {QStringLiteral("pur.txt"), QString(), QString(), false, false};
}

TextLayout exciseStationery() {
    return {QStringLiteral("VOKBill.txt"),
            QStringLiteral("Please define Print format for this document."), kMesasgeTitle, true};
}

TextLayout bill6x6() {
    return {QStringLiteral("Bill6X6.txt"), QStringLiteral("Printing format margin is not defined."),
            QStringLiteral("Validation Message"), true};
}

TextLayout bill8x6() {
    return {QStringLiteral("Bill8X6.txt"), QStringLiteral("Printing format margin is not defined."),
            QStringLiteral("Validation Message"), true};
}

TextLayout voucher(const QString& fileName) {
    return {fileName, QStringLiteral("Please define settings of Voucher printing."),
            QStringLiteral("Validation message."), true};
}

}  // namespace layouts

TextPrintJob::TextPrintJob(Session& session, int docId, TextLayout layout, TextPrinterPort& port,
                           WriteResult& st)
    : session_(session), docId_(docId), layout_(std::move(layout)), port_(port), st_(st) {}

bool TextPrintJob::readMargins() {
    std::optional<PrintMargins> margins = layout_.readsMargins
                                              ? ReadPrintMargins(session_.cnFrmt, docId_)
                                              : std::optional<PrintMargins>(PrintMargins{});
    if (!margins) {
        const UserMessage missing{layout_.missingMarginsMessage, layout_.missingMarginsTitle,
                                  MsgIcon::Information};
        if (layout_.stopWithoutMargins) {
            st_.fail(missing);
            error_ = layout_.missingMarginsMessage;
            return false;
        }
        st_.note(missing);
        margins = PrintMargins{};
    }
    margins_ = margins;
    return true;
}

bool TextPrintJob::begin() {
    if (!margins_ && !readMargins()) return false;
    const QString folder = GetLocalFolder(session_, session_.intSelNewId, st_);
    if (!file_.open(QDir(folder).filePath(layout_.fileName))) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool TextPrintJob::finish() {
    if (!file_.close()) {
        error_ = file_.errorString();
        errorNumber_ = kDeliveryIoError;
        return false;
    }
    const WriteResult sent = SendToReportPrinter(session_, port_, file_.path());
    st_.notes += sent.notes;
    if (!sent) {
        error_ = sent.message();
        errorNumber_ = sent.error.number > 0 ? sent.error.number : kDeliveryIoError;
    }
    return sent.ok;
}

UserMessage DeliveryFailureMessage(int number, const QString& text) {
    switch (number) {
        case kDeliveryPathNotFound:
            return {QStringLiteral("Network Error."), QStringLiteral("Message"), MsgIcon::Critical};
        case kDeliveryBadPrinterName:
            return {QStringLiteral("Invalid Printer Name."), QStringLiteral("Message"),
                    MsgIcon::Critical};
        default:
            return {QString::number(number) + u'\n' + text, QStringLiteral("Error"),
                    MsgIcon::Critical};
    }
}

WriteResult SendToReportPrinter(const Session& session, TextPrinterPort& port,
                                const QString& path) {
    WriteResult told;
    QString printer = GetReportPrinter(session, session.intSelNewId, port, told);
    if (printer.isEmpty()) printer = kLpt1;
    WriteResult sent = port.send(path, printer);
    told.take(sent);
    return told;
}

}  // namespace hal
