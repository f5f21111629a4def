// The column choice of the standard tax reports and the one table of their
// columns. The column design, every row writer and every total row of the
// summary and the detail report walk the same table, so a row's cells always
// line up with the headings.
#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "core/row_writer.h"

namespace hal {
namespace tax {

// The one row of TaxDetails: a 0/1 flag per column and the four VAT rates
// that head the summary's rate pairs (Null when not given).
struct TaxColumnChoice {
    QHash<QString, int> flags;  // by column name in lower case
    std::array<QVariant, 4> rates;

    // A column is chosen only when its flag is 1; 0, -1, 2 and Null are not.
    bool chosen(const QString& flag) const { return flags.value(flag.toLower()) == 1; }
    void set(const QString& flag, int value) { flags.insert(flag.toLower(), value); }
};

// The stored choice; nullopt when the table holds no row or cannot be read
// (st tells the two apart). A failure fails st with the caller's label
// ("(Designng) ", "(Loading) ").
std::optional<TaxColumnChoice> ReadTaxDetails(const QSqlDatabase& cnDat,
                                              const QString& failureLabel, WriteResult& st);
// Replaces the stored row by the choice in one transaction: after a failure
// the row stays as it was.
WriteResult SaveTaxDetails(const QSqlDatabase& cnDat, const TaxColumnChoice& choice);
// Writes the RG-1 listing's fixed set into the choice: Party, TotQty, the
// excise basic and value, Ecess and HSE cess; every other flag 0; no rates.
void WriteRG1ColumnChoice(TaxColumnChoice& choice);

// A rate as a caption or a box shows it: a plain number without trailing
// zeros ("12.5", "4"); empty for Null.
QString rateText(const QVariant& rate);

// --- the columns of the standard reports

enum class ColumnCondition {
    Always,
    PurchaseOrRg1,  // summary Bill No and Bill Date: RG-1, or option 2 or 6 with the flag
    Purchase,       // detail Bill No and Bill Date: option 2 or 6
    MarketCharges,  // MFee, Hamali, Levi: the company's market-charges option
    NoHamali,       // detail transport value: only where the Hamali column is not shown
};

enum class TotalRule {
    Blank,            // a text column
    Sum,              // the running total
    Zero,             // always 0.00
    MeanPerDocument,  // the running sum divided by the documents written
};

// What a summary column shows of a document.
enum class SummaryFigure {
    Text,
    TotPack,
    TotQty,
    TotFreeQty,
    Amt,
    Disc1Val,
    Disc2Val,
    AddRate,
    AddVal1,
    ExciseDBas,
    ExciseDPer,
    ExciseDVal,
    ServiceBas,
    ServicePer,
    ServiceVal,
    ECessVal,
    HseVal,
    Vat0Bas,
    Vat4Bas,
    Vat4Val,
    Vat5Bas,
    Vat5Val,
    Vat12Bas,
    Vat12Val,
    VatOthBas,
    VatOthVal,
    CSTBas,
    CSTVal,
    AddVal,
    TotTaxVal,
    FDisc1Val,
    FDisc2Val,
    MFee,
    Hamali,
    Levi,
    FooterAdd,
    FooterLess,
    AddAmt,
    LessAmt,
    RoundAmt,
    NetAmt,
    Count
};

struct TaxColumn {
    QString flag;  // the TaxDetails column
    ColumnCondition condition = ColumnCondition::Always;
    QString caption;
    int rateCaption = 0;  // 1 to 4: the caption is that rate followed by "%"
    int width = 2000;     // twips
    int alignment = 0;    // kAlignLeft, kAlignRight, kAlignCentre
    QString subHeading;
    bool bold = false;  // the sub-heading (and the total) in bold
    TotalRule total = TotalRule::Sum;
    SummaryFigure figure = SummaryFigure::Text;  // summary columns only
};

// The summary's columns (after the hidden "Sr.No."), in order.
const QList<TaxColumn>& summaryColumns();
// The detail report's columns, in order.
const QList<TaxColumn>& detailColumns();

// What the column tests read besides the flags.
struct ColumnContext {
    int optType = 1;
    bool rg1 = false;
    bool marketCharges = false;
};
// True when the column is shown under the choice and the context.
bool columnShown(const TaxColumn& column, const TaxColumnChoice& choice,
                 const ColumnContext& context);
// The column's caption under the choice's rates.
QString columnCaption(const TaxColumn& column, const TaxColumnChoice& choice);

// --- the boxes of the column choice screen, in the order of TaxDetails

struct ColumnOptionBox {
    QString column;
    QString control;
    QString caption;
    bool detailFrame = false;
};
const QList<ColumnOptionBox>& columnOptionBoxes();

}  // namespace tax
}  // namespace hal
