// The standard summary tax report: one row per document of a period and a
// transaction option (and, when asked, of one party), with the columns of
// the user's choice, and a total row; also the RG-1 listing of the period's
// sales invoices. Figures, rows and totals are computed here into a list
// model; the window only shows it.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <functional>

#include "platform/write_result.h"
#include "printing/list_view_model.h"
#include "tax/tax_columns.h"

namespace hal {

class Prompter;
class Session;

namespace tax {

inline const QString kNoColumnChoiceMessage = QStringLiteral(
    "You have not selected any coloumn options. Please select required coloumn option");
inline const QString kTaxReportTitle = QStringLiteral("Information Message");

// The transaction options of the selection screen.
enum TransactionOption {
    kSalesAll = 1,
    kPurchaseAll = 2,
    kSalesReturn = 3,
    kPurchaseReturn = 4,
    kCashMemo = 5,
    kPurchaseManufacturing = 6,
    kSalesManufacturing = 7,
};

// The word a heading uses for the option ("Sales", "Purchase Return", ...);
// empty for any other value.
QString optionWord(int optType);

struct SummaryRequest {
    QDate from, to;
    int optType = kSalesAll;
    long long partyId = 0;  // 0: every party
    QString partyName;      // for the heading, with a party
    bool rg1 = false;       // the RG-1 listing
};

// The heading line of the summary window.
QString summaryHeading(const SummaryRequest& request);

// The market-charges option (MFee, Hamali and Levi columns): character 45 of
// the company's NewMst.NewRes1 is 1. A failed read is off and fails st.
bool ReadSummaryReportOptions(Session& session, WriteResult& st);

// The figures of one document, and (summed) of the whole report, in rupees.
// They add the lines unrounded and are rounded to the paisa once, when shown:
// two lines of 1.5 x 10.33 make 30.99, not 15.50 twice.
struct SummaryFigures {
    double totPack = 0, amt = 0, disc1 = 0, disc2 = 0, addVal = 0, exciseBas = 0, exciseVal = 0,
           ecess = 0, hse = 0;
    double vat0Bas = 0, vat4Bas = 0, vat4Val = 0, vat5Bas = 0, vat5Val = 0, vat12Bas = 0,
           vat12Val = 0, vatOthBas = 0, vatOthVal = 0;
    double cstBas = 0, cstVal = 0, totTax = 0, fdisc1 = 0, footerAdd = 0, footerLess = 0,
           addAmt = 0, lessAmt = 0, roundAmt = 0, netAmt = 0;
    double totQty = 0, totFreeQty = 0, exciseDPer = 0;

    SummaryFigures& operator+=(const SummaryFigures& o);
    // The figure a column shows, as a number and as its cell's text.
    double figure(SummaryFigure f) const;
    QString text(SummaryFigure f) const;
    // The amount behind a figure; null for a quantity or a rate.
    const double* money(SummaryFigure f) const;
};

// The four rate classes that sort VAT lines into the pairs.
struct RateClasses {
    std::array<QVariant, 4> rates;  // Null: no class
};

// One document line as the summary reads it.
struct SummaryLine {
    QDate docDate;
    double qty = 0, freeQty = 0, rate = 0, edRate = 0, taxRate = 0;
    bool taxRateNull = false;
    double disc2Rate = 0;
    QVariant prdExt5;
    double disc1 = 0, disc2 = 0, edVal = 0, ecess = 0, hecess = 0, packChrg = 0, taxVal = 0,
           sgst = 0, igst = 0, add1 = 0;
};
// The line's tax type: the first character of PrdExt5, or "1" for a line
// with a second discount rate whose PrdExt5 sorts at or below "0".
QChar lineTaxType(const SummaryLine& line);
// The same rule on the stored values.
QChar lineTaxType(const QVariant& prdExt5, double disc2Rate);
// Adds the line to the document's figures (quantities, amounts, excise and
// cesses, the VAT pairs by rate class, CST) and to its net amount.
void AddSummaryLine(SummaryFigures& doc, const SummaryLine& line, const RateClasses& classes);
// The header's footer figures, which finish the document's net amount.
struct SummaryFooter {
    double totVal = 0, addOthVal = 0, lessOthVal = 0, discVal = 0, roundUp = 0;
};
void FinishSummaryDocument(SummaryFigures& doc, const SummaryFooter& footer);

// The list of the report: columns (the hidden "Sr.No." first), the
// sub-heading row, the document rows and the total row, and which cells
// are bold.
struct TaxListReport {
    ListViewModel view;
    QList<QList<int>> boldCells;  // per row, column indexes (0 = the row text)
    int documents = 0;
    bool noColumnChoice = false;
    // What the fill told on its way (a name or a count it could not read,
    // in order), then what stopped it: for the window to show once before
    // the list.
    WriteResult told;
};

// How far the fill has come: the number of documents, then the documents done.
struct FillProgress {
    std::function<void(int)> setMaximum;
    std::function<void(int)> setValue;
};

// The standard summary (or the RG-1 listing) over the year data file. The
// column choice is read from TaxDetails, except for the RG-1 listing, which
// uses its fixed set and leaves the stored row alone. With no stored row the
// report is empty and its message is the failure.
TaxListReport BuildSummaryReport(Session& session, const SummaryRequest& request,
                                 bool marketCharges, const FillProgress& progress = {});

}  // namespace tax
}  // namespace hal
