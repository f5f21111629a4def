// The print dialogs of the entry documents, built as values like the
// invoice's: each "&Ok" becomes one PrintRun (a report run, a text layout,
// a message) from the dialog's request and the output the user chose.
//   RptPrnBill  the excise trading bill (kinds 2 and 165)
//   RptVOKBill  receipt and dispatch notes, challans, production documents
//   RptQuotBill quotations (templates, or text on 6x6 and 8x6 stationery)
//   RptSO, RptSOSch, RptBom, RptStock  orders, schedules, bills of material,
//               opening stock and shortage and excess of stock
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/setup_places.h"
#include "printing/print_run.h"

namespace hal {

class Session;
class TextPrinterPort;

// --- RptPrnBill

struct ExciseBillRequest {
    int intDocId = 2;         // 2 or 165
    long long lngSalId = 0;   // the sales invoice
    long long lngPurBId = 0;  // the purchase bill whose duty it passes on
    long long lngPurPId = 0;  // that bill's product; not printed
    // The invoice's own text bill, printed by the dialog's text mode; unset:
    // the dialog offers no text mode.
    std::function<bool(TextPrinterPort&)> textBill;
};
// Kind 165 always prints this template; kind 2 prints its chosen format.
inline const QString kExciseTradingTemplate = QStringLiteral("RPTEXTRDKV.RPT");
// The template's subreport of the purchase bill.
inline const QString kPurchaseBillSubreport = QStringLiteral("SubRptPurBill");
// The "Excise bill copies" options.
const QStringList& exciseBillCopyCaptions();
// Each Build...Run below adds what it told on its way (a read it did without,
// a chosen template the program does not have) to `told` as notes, for the
// dialog to show before it carries the run out.
PrintRun BuildExciseBillRun(const Session& session, const ExciseBillRequest& request,
                            const PrintOutput& output, int copy, WriteResult& told);
QString exciseBillFailureText(const ReportError& e, const ReportRunSettings& run);

// --- RptVOKBill

struct EntryDocumentRequest {
    int intDocId = 0;
    long long spId = 0;  // the document to print
    // The amount in words of this document: empty unless the caller gives it.
    QString amountInWords;
};
constexpr int kLayoutDispatchForProcess = 62;
constexpr int kLayoutProcessChallan = 64;
inline const QString kDefinePrintingFormatText =
    QStringLiteral("Please define the Printing format.");
PrintRun BuildEntryDocumentRun(const Session& session, const EntryDocumentRequest& request,
                               const PrintOutput& output, WriteResult& told);

// Layouts 62 and 64 are printed by the process documents; until they set
// their printer the dialog says the print is not available.
// Their printer hands back what it told on its way and its failure.
using ProcessChallanPrinter =
    std::function<WriteResult(Session&, long long spId, int docId, int layout, TextPrinterPort&)>;
void setProcessChallanPrinter(ProcessChallanPrinter printer);
// Prints text layout 58, 62 or 64 of the document spId of kind docId. What
// the print told and its failure, or the print not being available, are the
// result's, for the dialog to show.
WriteResult PrintEntryDocumentLayout(Session& session, long long spId, int docId, int layout,
                                     TextPrinterPort& port);

// --- RptQuotBill

struct QuotationRequest {
    int intDocId = 77;
    long long spId = 0;
    double dblQtnNet = 0;  // the net amount the quotation screen shows
};
// PrintOutput::textMode of the quotation's two text modes, and the layouts.
constexpr int kQuotationText6x6 = 0;
constexpr int kQuotationText8x6 = 1;
inline const QString kQuotationTermsSubreport = QStringLiteral("subRptTerm");
inline const QString kNoGraphicFormatText =
    QStringLiteral("Printing format for this has not been set.\r\n\r\nGo to menu '") +
    setup::printFormatDefinition().path() + QStringLiteral("', set the format and proceed.");
PrintRun BuildQuotationRun(const Session& session, const QuotationRequest& request,
                           const PrintOutput& output, WriteResult& told);
QString quotationFailureText(const ReportError& e, const ReportRunSettings& run);

// --- RptSO, RptSOSch, RptBom, RptStock

struct OrderRequest {
    int intDocId = 1;  // 1 sales order, 2 purchase order, 5 buying requisition
    long long spId = 0;
    QString amountInWords;
};
QString orderCaption(int docId);
PrintRun BuildOrderRun(const Session& session, const OrderRequest& request,
                       const PrintOutput& output, WriteResult& told);

struct ScheduleRequest {
    int intDocId = 1;  // 1 sales, 2 purchase order schedule
    long long spId = 0;
};
QString scheduleCaption(int docId);
PrintRun BuildScheduleRun(const Session& session, const ScheduleRequest& request,
                          const PrintOutput& output);

struct BomRequest {
    long long bom1Id = 0;
};
PrintRun BuildBomRun(const Session& session, const BomRequest& request, const PrintOutput& output);

struct StockRequest {
    int intDocId = 85;                          // 85 opening stock, 82 shortage, 83 excess
    long long lngPrtyId = 0;                    // opening stock: the party, below 1 every party
    QString strPrdIds = QStringLiteral("NOT");  // opening stock: "NOT" or a list of PrdId
    long long lngTemp = 0;                      // shortage and excess: the SF1Id on screen
};
QString stockCaption(int docId);
PrintRun BuildStockRun(const Session& session, const StockRequest& request,
                       const PrintOutput& output);

// "Printing " + number + " " + description (orders, schedules, stock);
// "Displaying " for bills of material.
QString printingFailureText(const ReportError& e, const ReportRunSettings& run);
QString displayingFailureText(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
