/*
 * Fills a workbook with one row per listed document and keeps running totals beside it. The run
 * method creates the book, hands this object to DisplaySummary as the row writer, and then saves,
 * or discards everything on failure. Both per-document steps add into the same totals and leave
 * the party they found in party_. Once a cell fails, failed_ blocks further cells until the next
 * run resets it.
 */
#include "tax/summary_sheet.h"

#include <QDir>
#include <QFile>

#include "core/session.h"
#include "core/values.h"
#include "platform/told_in_order.h"

namespace hal::tax {

namespace {

constexpr int kSheetError = 1004;  // a cell or the workbook that cannot be written

QString amountText(double amount) {
    return FormatAmount(amount, 0);
}

UserMessage sheetFailure(const QString& error) {
    return UserMessage{QStringLiteral("Printing values ") + QString::number(kSheetError) +
                           QLatin1Char(' ') + error,
                       kSelectorTitle, MsgIcon::Information};
}

}  // namespace

TaxSummarySheet::TaxSummarySheet(Session& session, const SelectorRequest& request)
    : session_(session), request_(request), parties_(session.cnMst2, told_) {}

// Calling this before WriteSheetRow for the same document counts its excise, cess, add, less,
// round and net figures twice, because both steps add them and nothing is cleared here.
void TaxSummarySheet::CalStdVal(SelectorDocument& doc) {
    SummaryFigures& t = totals_.figures;
    const SummaryFigures& d = doc.figures;
    for (double SummaryFigures::*m :
         {&SummaryFigures::vat0Bas, &SummaryFigures::vat4Bas, &SummaryFigures::vat4Val,
          &SummaryFigures::vat5Bas, &SummaryFigures::vat5Val, &SummaryFigures::vat12Bas,
          &SummaryFigures::vat12Val, &SummaryFigures::vatOthBas, &SummaryFigures::vatOthVal,
          &SummaryFigures::cstBas, &SummaryFigures::cstVal, &SummaryFigures::exciseBas,
          &SummaryFigures::exciseVal, &SummaryFigures::ecess, &SummaryFigures::hse,
          &SummaryFigures::addAmt, &SummaryFigures::lessAmt, &SummaryFigures::roundAmt,
          &SummaryFigures::netAmt})
        t.*m += d.*m;
    // The document's excise rate is the mean of its lines' rates.
    doc.figures.exciseDPer = doc.edRateSum / double(qMax(doc.lineCount, 1LL));
    // The total is a sum of document means, so an average still needs dividing by the number of
    // documents. Line rates of 10 and 14 add 12 here; a document without lines divides by 1, not
    // 0.
    t.exciseDPer += doc.figures.exciseDPer;
    // No document carries service tax: its figures and rate stay 0.
    totals_.qty += d.totQty;
    totals_.freeQty += d.totFreeQty;
    totals_.packs += doc.packs;
    party_ = selectorParty(parties_, doc);
}

// Rows and columns count from 1 here and from 0 in the workbook, hence the two subtractions. The
// first failure is told and latched, so later calls return false without telling it again.
bool TaxSummarySheet::cell(int column, const QString& text) {
    if (failed_) return false;
    const WriteResult st = book_.setCell(rowNo_ - 1, column - 1, text);
    if (st) return true;
    failed_ = true;
    failAgain(told_, sheetFailure(st.message()));
    return false;
}

// The totals take in documents that get no row too, since the tax code is tested after the adding.
// The cells must be built before the clearing at the end, because d refers to the document's own
// figures.
bool TaxSummarySheet::WriteSheetRow(SelectorDocument& doc) {
    const SummaryFigures& d = doc.figures;
    SummaryFigures& t = totals_.figures;
    totals_.taxable += doc.custom.taxable;
    totals_.taxValue += doc.custom.taxVal;
    t.exciseBas += d.exciseBas;
    t.exciseVal += d.exciseVal;
    t.ecess += d.ecess;
    t.hse += d.hse;
    t.addAmt += d.addAmt;
    t.lessAmt += d.lessAmt;
    t.roundAmt += d.roundAmt;
    t.netAmt += d.netAmt;
    party_ = selectorParty(parties_, doc);

    const QString kind = doc.taxKind.isNull() ? QString() : QString(doc.taxKind);
    const QString taxName = kind == QLatin1String("1")   ? QStringLiteral("VAT")
                            : kind == QLatin1String("2") ? QStringLiteral("CST")
                                                         : QString();
    const bool excise = request_.taxTypeText == QLatin1String("Excise");
    // A document without a tax kind is listed only under "Excise" or "All Tax"; the empty kind is
    // kept from matching an empty tax code.
    const bool listed = excise || request_.taxCode == QLatin1String("All Tax") ||
                        (!kind.isEmpty() && request_.taxCode == kind);
    bool ok = true;
    if (listed) {
        ++rowNo_;
        QStringList cells = {reportDate(doc.docDate), (doc.docPref + doc.docNo).trimmed()};
        // The two bill cells push the rest right: the party name moves from column 3 to 5, and the
        // net amount from 9 to 11 in the tax layout.
        if (request_.optType == kPurchaseAll || request_.optType == kPurchaseManufacturing)
            cells << doc.billNo.trimmed() << reportDate(doc.billDate);
        cells << party_.name << party_.lst << party_.cst;
        if (excise)
            cells << amountText(d.exciseBas) << amountText(d.exciseVal) << amountText(d.ecess)
                  << amountText(d.hse);
        else
            cells << taxName << doc.taxRate << amountText(doc.custom.taxVal);
        cells << amountText(d.netAmt);
        for (int column = 1; ok && column <= cells.size(); ++column)
            ok = cell(column, cells[column - 1]);
    }
    // Every figure of the document is cleared, printed or not, so that none
    // reaches the next document.
    doc.clearFigures();
    doc.custom = CustomFigures();
    return ok;
}

WriteResult TaxSummarySheet::run(const FillProgress& progress) {
    const QString path = QDir(session_.dataFolder()).filePath(kTaxSummarySheetFile);
    failed_ = false;
    told_ = WriteResult();
    rowNo_ = 0;
    totals_ = SheetTotals();
    WriteResult st = book_.create(path, {QStringLiteral("Sheet1")});
    bool ok = bool(st);
    if (ok) {
        ok = DisplaySummary(session_, request_, *this, told_, progress) && !failed_;
        if (ok) {
            st = book_.save();
            ok = bool(st);
        }
    }
    const QString error = st.message();
    if (ok) return told_;
    // A failed cell has already been told, and a walk that stopped by itself leaves error empty,
    // so this tells just a failed create or save.
    if (!failed_ && !error.isEmpty()) failAgain(told_, sheetFailure(error));
    failed_ = true;
    book_.discard();
    // An older workbook of the same name would pass for this run's.
    QFile::remove(path);
    return told_;
}

}  // namespace hal::tax
