/*
 * Holds the column choice for the tax listings and the tables that turn it into headings. The
 * choice is read from one TaxDetails row, changed in memory and saved back as one row. Flag names
 * tie the parts together: the option boxes list the flags that are stored, the two column tables
 * name the flag that shows each column, and columnShown combines that flag with the purchase, RG1
 * and market charges context. The four rates travel with the flags and supply the captions of the
 * rate columns.
 */
#include "tax/tax_columns.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/text_primitives.h"

namespace hal::tax {

namespace {

const QString kTaxDetails = QStringLiteral("TaxDetails");
const QString kTaxTitle = QStringLiteral("Information Message");
// The position in this list is the index into choice.rates, and a column's rateCaption is that
// index plus 1, so the order must not change: Tax3 is rates[2] and rateCaption 3.
const QStringList kRateColumns = {QStringLiteral("Tax1"), QStringLiteral("Tax2"),
                                  QStringLiteral("Tax3"), QStringLiteral("Tax4")};

}  // namespace

// An empty result has two meanings, which the caller tells apart by st: a failed query records a
// failure there, while an empty table leaves st as it was.
std::optional<TaxColumnChoice> ReadTaxDetails(const QSqlDatabase& cnDat,
                                              const QString& failureLabel, WriteResult& st) {
    // Kept prepared: the text summary reads the choice afresh for every page.
    const std::shared_ptr<QSqlQuery> kept =
        runKept(cnDat, QStringLiteral("SELECT * FROM TaxDetails LIMIT 1"));
    QSqlQuery& q = *kept;
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cnDat);
        st.fail(
            UserMessage{failureLabel + QString::number(e.number) + QLatin1Char(' ') + e.description,
                        kTaxTitle, MsgIcon::Information});
        return std::nullopt;
    }
    if (!q.next()) {
        // The query object outlives this call, so its result set is closed on this path as well as
        // after a row has been read; otherwise the cursor would stay open between calls.
        q.finish();
        return std::nullopt;
    }
    TaxColumnChoice choice;
    const QSqlRecord record = q.record();
    choice.flags.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        // Stays -1 for an ordinary flag column. A field named Tax1 to Tax4, in whatever letter
        // case, gets 0 to 3 and is kept as a rate, not as a flag.
        int rate = -1;
        for (int r = 0; r < kRateColumns.size(); ++r)
            if (name.compare(kRateColumns[r], Qt::CaseInsensitive) == 0) rate = r;
        const QVariant value = q.value(i);
        if (rate >= 0) {
            // A Null rate is kept as an empty variant rather than 0, so that rateText can give no
            // text for it instead of "0".
            choice.rates[size_t(rate)] = value.isNull() ? QVariant() : QVariant(value.toDouble());
            continue;
        }
        // Text that is no number leaves ok false and counts as not chosen. A stored 1 or "1" gives
        // flag 1, while 2 or "yes" gives 0. The keys are lower-cased, so the spelling used by the
        // database does not matter.
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Only a stored 1 shows a column; Null and any other value do not.
        choice.flags.insert(name.toLower(), !value.isNull() && ok && number == 1.0 ? 1 : 0);
    }
    // The record and values are read from the open result, so this has to come after the loop.
    q.finish();
    return choice;
}

// Replaces the whole table content by one row, which is what the LIMIT 1 read relies on. The
// delete and the insert share one transaction, so they belong together; if the delete fails, no
// insert is tried and st carries the failure.
WriteResult SaveTaxDetails(const QSqlDatabase& cnDat, const TaxColumnChoice& choice) {
    return writeInTransaction(cnDat, [&](RowWriter& w, WriteResult& st) {
        if (!w.exec(QStringLiteral("DELETE FROM TaxDetails"), {}, st)) return;
        RowValues row;
        // The option boxes decide which flags are stored. A flag set in the choice but without a
        // box is not written and is lost with the deleted row.
        for (const ColumnOptionBox& box : columnOptionBoxes())
            row.set(box.column, choice.chosen(box.column) ? 1 : 0);
        for (int i = 0; i < 4; ++i) row.set(kRateColumns[i], choice.rates[size_t(i)]);
        w.insertRow(kTaxDetails, row, st);
    });
}

// Changes the choice in memory and stores nothing. The boxed flags are cleared first, so that
// earlier choices do not survive beside the six set here, and the rates are emptied. The bill
// number and bill date have flag 0 afterwards, yet the summary table still shows them under RG1,
// because columnShown does not ask for their flags then.
void WriteRG1ColumnChoice(TaxColumnChoice& choice) {
    for (const ColumnOptionBox& box : columnOptionBoxes()) choice.set(box.column, 0);
    for (const char* flag : {"Party", "TotQty", "ExciseDBas", "ExciseDVal", "EcessVal", "HseVal"})
        choice.set(QString::fromLatin1(flag), 1);
    choice.rates = {};
}

QString rateText(const QVariant& rate) {
    if (rate.isNull() || !rate.isValid()) return {};
    return QString::number(rate.toDouble(), 'g', 15);
}

namespace {

using F = SummaryFigure;
using C = ColumnCondition;

// Text columns are left-aligned and have a blank total. The figure is left at the default of
// TaxColumn, since there is nothing to add up.
TaxColumn textColumn(const char* flag, const char* caption, int width, C condition = C::Always) {
    TaxColumn c;
    c.flag = QString::fromLatin1(flag);
    c.condition = condition;
    c.caption = QString::fromLatin1(caption);
    c.width = width;
    c.alignment = kAlignLeft;
    c.subHeading = QStringLiteral(" ");
    c.total = TotalRule::Blank;
    return c;
}

// Figure columns are right-aligned, bold and summed unless the caller says otherwise. No width is
// set, so they keep the default of TaxColumn.
TaxColumn figureColumn(const char* flag, const char* caption, const char* sub, F figure,
                       C condition = C::Always, TotalRule total = TotalRule::Sum) {
    TaxColumn c;
    c.flag = QString::fromLatin1(flag);
    c.condition = condition;
    c.caption = QString::fromLatin1(caption);
    c.alignment = kAlignRight;
    c.subHeading = QString::fromLatin1(sub);
    c.bold = true;
    c.total = total;
    c.figure = figure;
    return c;
}

// The caption is left empty on purpose: rateCaption, from 1 to 4, makes columnCaption build it
// from the stored rate, so a changed rate changes the heading without touching this table.
TaxColumn rateColumn(const char* flag, int rate, const char* sub, F figure) {
    TaxColumn c = figureColumn(flag, "", sub, figure);
    c.rateCaption = rate;
    return c;
}

// The order of appending is the order of the columns. Each flag must match a name in
// columnOptionBoxes, or SaveTaxDetails would not store the choice for it.
QList<TaxColumn> makeSummaryColumns() {
    QList<TaxColumn> t;
    t << textColumn("DocDate", "Date", 1500) << textColumn("BillNo", "Doc No", 800)
      << textColumn("BillNoNew", "Bill No", 800, C::PurchaseOrRg1)
      << textColumn("BillDate", "Bill Date", 1500, C::PurchaseOrRg1)
      << textColumn("Party", "Party", 3000) << textColumn("LSTNo", "LST No", 3000)
      << textColumn("CSTNo", "CST No", 3000);
    t << figureColumn("TotPack", "Total Pack", "Value", F::TotPack)
      << figureColumn("TotQty", "Total Qty", "Value", F::TotQty)
      << figureColumn("TotFreeQty", "Total Free Qty", "Value", F::TotFreeQty);
    TaxColumn amount = figureColumn("Amt", "Amount", " ", F::Amt);
    amount.bold = false;
    t << amount << figureColumn("Disc1Val", "Discount1", "Value", F::Disc1Val)
      << figureColumn("Disc2Val", "Discount2", "Value", F::Disc2Val)
      << figureColumn("AddRate", "Add Rate", " ", F::AddRate, C::Always, TotalRule::Zero)
      << figureColumn("AddVal1", "Add Value", " ", F::AddVal1, C::Always, TotalRule::Zero)
      << figureColumn("ExciseDBas", "Excise Duty", "Basic", F::ExciseDBas)
      << figureColumn("ExciseDPer", "Excise Duty", "Percentage", F::ExciseDPer, C::Always,
                      TotalRule::MeanPerDocument)
      << figureColumn("ExciseDVal", "Excise Duty", "Value", F::ExciseDVal)
      << figureColumn("ServiceBas", "Service Tax", "Basic", F::ServiceBas);
    TaxColumn servicePer = figureColumn("ServicePer", "Service Tax", "Percentage", F::ServicePer);
    servicePer.alignment = kAlignCentre;
    t << servicePer << figureColumn("ServiceVal", "Service Tax", "Value", F::ServiceVal)
      << figureColumn("EcessVal", "Ecess", "Value", F::ECessVal)
      << figureColumn("HseVal", "HSE Cess", "Value", F::HseVal)
      << figureColumn("Vat0Bas", "TAX 0%", "Basic", F::Vat0Bas)
      << rateColumn("Vat4Bas", 1, "Basic", F::Vat4Bas)
      << rateColumn("Vat4Val", 1, "Value", F::Vat4Val)
      << rateColumn("Vat5Bas", 2, "Basic", F::Vat5Bas)
      << rateColumn("Vat5Val", 2, "Value", F::Vat5Val)
      << rateColumn("Vat12Bas", 3, "Basic", F::Vat12Bas)
      << rateColumn("Vat12Val", 3, "Value", F::Vat12Val)
      << rateColumn("VatOthBas", 4, "Basic", F::VatOthBas)
      << rateColumn("VatOthVal", 4, "Value", F::VatOthVal)
      << figureColumn("CSTBas", "CST", "Basic", F::CSTBas)
      << figureColumn("CSTVal", "CST", "Value", F::CSTVal)
      << figureColumn("AddVal", "Add", "Value", F::AddVal)
      << figureColumn("TotTaxVal", "Total Tax", "Value", F::TotTaxVal)
      << figureColumn("FDisc1Val", "Footer Discount1", "Value", F::FDisc1Val)
      << figureColumn("FDisc2Val", "Footer Discount2", "Value", F::FDisc2Val)
      << figureColumn("MFee", "MFee", "Value", F::MFee, C::MarketCharges)
      << figureColumn("Hamali", "Hamali", "Value", F::Hamali, C::MarketCharges)
      << figureColumn("Levi", "Levi", "Value", F::Levi, C::MarketCharges)
      << figureColumn("FooterAdd", "Add Footer", "Value", F::FooterAdd)
      << figureColumn("FooterLess", "Less Footer", "Value", F::FooterLess)
      << figureColumn("AddAmt", "Add", "Value", F::AddAmt)
      << figureColumn("LessAmt", "Less", "Value", F::LessAmt)
      << figureColumn("RoundAmt", "Round", "Value", F::RoundAmt)
      << figureColumn("NetAmt", "Net Amount", "Value", F::NetAmt);
    return t;
}

// Unlike the summary table, the figure columns here carry F::Text, so the figure member does not
// say which value a cell holds; flag is what tells the columns apart. Many flags are shared with
// the summary table, so one stored choice, such as Disc1Val, governs both listings.
QList<TaxColumn> makeDetailColumns() {
    QList<TaxColumn> t;
    t << textColumn("DocDate", "Date", 1500) << textColumn("BillNo", "Doc No", 800)
      << textColumn("BillNoNew", "Bill No", 800, C::Purchase)
      << textColumn("BillDate", "Bill Date", 1500, C::Purchase)
      << textColumn("Party", "Party", 3000) << textColumn("LSTNo", "LST No", 3000)
      << textColumn("CSTNo", "CST No", 3000);
    TaxColumn code = textColumn("PrdCode", "Product Code", 2000);
    code.alignment = kAlignRight;
    t << code << textColumn("PrdName", "Product Name", 3000);
    // Copied after the product code was turned to right alignment, so Pack, and Unit copied from
    // it below, inherit that alignment, the width of 2000 and the blank total. A change to the
    // code column above changes them too.
    TaxColumn pack = code;
    pack.flag = QStringLiteral("Pack");
    pack.caption = QStringLiteral("Pack");
    t << pack;
    for (const auto& [flag, caption] :
         {std::pair{"Qty", "Qty"}, std::pair{"FreeQty", "Free Qty"}}) {
        TaxColumn c = figureColumn(flag, caption, " ", F::Text);
        c.bold = false;
        t << c;
    }
    TaxColumn unit = pack;
    unit.flag = QStringLiteral("Unit");
    unit.caption = QStringLiteral("Unit");
    t << unit;
    TaxColumn rate = figureColumn("Rate", "Rate", " ", F::Text);
    rate.bold = false;
    t << rate;
    const auto add = [&t](const char* flag, const char* caption, const char* sub,
                          C condition = C::Always) {
        t << figureColumn(flag, caption, sub, F::Text, condition);
    };
    add("Disc1Rate", "Discount1", "Rate");
    add("Disc1Val", "Discount1", "Value");
    add("Disc2Rate", "Discount2", "Rate");
    add("Disc2Val", "Discount2", "Value");
    add("ExciseDBas", "Excise Duty", "Basic");
    add("ExciseDPer", "Excise Duty", "Rate");
    add("ExciseDVal", "Excise Duty", "Value");
    add("ECessPer", "ECess", "Rate");
    add("EcessVal", "Ecess", "Value");
    add("HECessPer", "HECess", "Rate");
    add("HseVal", "HSE Cess", "Value");
    add("AddPer", "Add Rate", " ");
    add("AddVal", "Add Value", " ");
    add("PackChrgVal", "Pack Charge", "Value");
    TaxColumn taxType = figureColumn("TaxType", "Tax Type", "Type", F::Text);
    // The cell holds a type, not an amount, so the summing that figureColumn sets by default is
    // switched off; the footer tax type below gets the same treatment.
    taxType.total = TotalRule::Blank;
    t << taxType;
    add("TaxPer", "Tax", " ");
    add("TaxVal", "Tax", " ");
    add("FDisc1Rate", "Discount 1", "Footer Rate");
    add("FDisc1Val", "Discount 1", "Footer Value");
    add("FDisc2Rate", "Discount 2", "Footer Rate");
    add("FDisc2Val", "Discount 2", "Footer Value");
    TaxColumn footerType = figureColumn("FTaxType", "Tax Type", " ", F::Text);
    footerType.total = TotalRule::Blank;
    t << footerType;
    add("FTaxPer", "Tax", "Footer Rate");
    add("FTaxVal", "Tax", "Footer Value");
    add("MFee", "MFee", "Value", C::MarketCharges);
    add("TransRate", "Transport", "Footer Rate");
    add("Hamali", "Hamali", "Value", C::MarketCharges);
    // Transport value and Hamali exclude each other: with market charges on and Hamali chosen,
    // this column is left out even if its own flag is set.
    add("TransVal", "Transport", "Footer Value", C::NoHamali);
    add("Levi", "Levi", "Value", C::MarketCharges);
    add("FooterAddPer", "Add Rate", "Footer");
    add("FooterAdd", "Add Value", "Footer");
    add("FooterLessPer", "Less Rate", "Footer");
    add("FooterLess", "Less Value", "Footer");
    add("RoundAmt", "Round", "Value");
    add("NetAmt", "Net Amount", "Value");
    return t;
}

}  // namespace

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference.
const QList<TaxColumn>& summaryColumns() {
    static const QList<TaxColumn> columns = makeSummaryColumns();
    return columns;
}

const QList<TaxColumn>& detailColumns() {
    static const QList<TaxColumn> columns = makeDetailColumns();
    return columns;
}

// Decides from the flag and the context together. In all but one case the flag is required; the
// context can otherwise just hide a chosen column.
bool columnShown(const TaxColumn& column, const TaxColumnChoice& choice,
                 const ColumnContext& context) {
    const bool purchase = context.optType == 2 || context.optType == 6;
    switch (column.condition) {
        case C::PurchaseOrRg1:
            // RG1 shows the column whatever its flag says. Without RG1 it takes both a purchase
            // type and the flag, so optType 6 with flag 1 shows it and optType 3 does not.
            return context.rg1 || (purchase && choice.chosen(column.flag));
        case C::Purchase:
            return purchase && choice.chosen(column.flag);
        case C::MarketCharges:
            return context.marketCharges && choice.chosen(column.flag);
        case C::NoHamali:
            // With TransVal and Hamali both chosen, the column is hidden when marketCharges is
            // true and shown when it is false, because Hamali itself is not shown then.
            return !(context.marketCharges && choice.chosen(QStringLiteral("Hamali"))) &&
                   choice.chosen(column.flag);
        case C::Always:
            break;
    }
    return choice.chosen(column.flag);
}

// A rateCaption of 0 means a fixed caption. Otherwise it counts from 1, so 2 reads rates[1], and a
// stored 5 gives "5%"; an empty rate leaves the percent sign alone. Values above 4 would read past
// the four rates.
QString columnCaption(const TaxColumn& column, const TaxColumnChoice& choice) {
    if (column.rateCaption == 0) return column.caption;
    return rateText(choice.rates[size_t(column.rateCaption - 1)]) + QLatin1Char('%');
}

// This list drives more than the option boxes: SaveTaxDetails writes one field per entry and
// WriteRG1ColumnChoice clears by it. A new entry therefore needs a column of the same name in
// TaxDetails, or the insert fails.
const QList<ColumnOptionBox>& columnOptionBoxes() {
    static const QList<ColumnOptionBox> boxes = [] {
        struct Raw {
            const char* column;
            const char* control;
            const char* caption;
            bool detail;
        };
        // The last member is true for flags that occur in the detail table alone; a flag used by
        // both tables, such as Disc1Val, has false. The VAT captions are fixed text, while the
        // column headings follow the stored rates, so "VAT 4% Basic" may stand for a column headed
        // with another rate.
        static const Raw raw[] = {
            {"DocDate", "chkDocDate", "DocDate", false},
            {"BillNo", "chkDocNo", "Doc No", false},
            {"Party", "chkParty", "Party", false},
            {"ExciseDBas", "chkExciseB", "Excise Duty Basic", false},
            {"ExciseDPer", "chkExciseP", "Excise Duty Percentage", false},
            {"ExciseDVal", "chkExciseV", "Excise Duty Value", false},
            {"ServiceBas", "chkServiceB", "Service Tax Basic", false},
            {"ServicePer", "chkServiceP", "Service Tax Percentage", false},
            {"ServiceVal", "chkServiceV", "Service Tax Value", false},
            {"EcessVal", "chkEcessV", "Ecess Value", false},
            {"HseVal", "chkHse", "HSE Cess Value", false},
            {"Vat0Bas", "chkVat0", "VAT 0% Basic", false},
            {"Vat4Bas", "chkVat4B", "VAT 4% Basic", false},
            {"Vat4Val", "chkVat4V", "VAT 4% Value", false},
            {"Vat12Bas", "chkVat12B", "VAT 12.5% Basic", false},
            {"Vat12Val", "chkVat12V", "VAT 12.5% Value", false},
            {"VatOthBas", "chkVatOthB", "VAT Other Basic", false},
            {"VatOthVal", "chkVatOthV", "VAT Other Value", false},
            {"CSTBas", "chkCSTB", "CST Basic", false},
            {"CSTVal", "chkCSTV", "CST  Value", false},
            {"AddAmt", "chkAdd", "Add Other", false},
            {"LessAmt", "chkLess", "Less Other", false},
            {"RoundAmt", "chkRound", "Round Amt", false},
            {"NetAmt", "chkNetAmt", "Net Amount", false},
            {"BillNoNew", "chkBillNoNew", "Bill No", false},
            {"Vat5Bas", "chkVat5B", "VAT 5% Basic", false},
            {"Vat5Val", "chkVat5V", "VAT 5% Value", false},
            {"LSTNo", "chkLstNo", "LST No.", false},
            {"CSTNo", "chkCstNo", "CST No.", false},
            {"BillDate", "chkBillDate", "Bill Date", false},
            {"Pack", "chkPack", "Pack", true},
            {"Qty", "chkQty", "Quantity", true},
            {"FreeQty", "chkFreeQty", "Free Quantity", true},
            {"Unit", "chkUnit", "Unit", true},
            {"Rate", "chkRate", "Rate", true},
            {"Disc1Rate", "chkDisc1Per", "Discount 1 Percentage", true},
            {"Disc1Val", "chkDisc1Val", "Discount 1 Value", false},
            {"Disc2Rate", "chkDisc2Per", "Discount 2 Percentage", true},
            {"Disc2Val", "chkDisc2Val", "Discount 2 Value", false},
            {"Amt", "chkAmt", "Amount", false},
            {"AddVal", "chkAddVal", "Add Value", false},
            {"TotTaxVal", "chkTotTax", "Total Tax Value", false},
            {"FooterAdd", "chkFooterAdd", "Footer Add", false},
            {"FooterLess", "chkFooterLess", "Footer Less", false},
            {"FDisc1Val", "chkFDisc1Val", "Footer Discount1 Value", false},
            {"FDisc2Val", "chkFDisc2Val", "Footer Discount2 Value", false},
            {"PrdCode", "chkPrdCode", "Product Code", true},
            {"PrdName", "chkPrdName", "Product Name", true},
            {"ECessPer", "chkEcessPer", "Ecess percentage", true},
            {"HECessPer", "chkHECessPer", "HEcess Percentage", true},
            {"TaxType", "chkTaxType", "Tax Type", true},
            {"TaxPer", "chkTaxPer", "Tax Percentage", true},
            {"TaxVal", "chkTaxVal", "Tax Value", true},
            {"AddPer", "chkAddPer", "Add Percentage", true},
            {"FDisc1Rate", "chkFDisc1Per", "Footer Discount 1 Percentage", true},
            {"FDisc2Rate", "chkFDisc2Per", "Footer Discount 2 Percentage", true},
            {"FooterAddPer", "chkFAddPer", "Footer Add Percentage", true},
            {"FooterLessPer", "chkFLessPer", "Footer  Less Percentage.", true},
            {"FTaxType", "chkFTaxType", "Footer Tax Type", true},
            {"FTaxPer", "chkFTaxPer", "Footer Tax Percentage", true},
            {"FTaxVal", "chkFTaxVal", "Footer Tax Value", true},
            {"PackChrgVal", "chkPackChrgVal", "Pack Charge Value", true},
            {"TransRate", "chkTransRate", "Transport Rate", true},
            {"TransVal", "chkTransVal", "Transport Value", true},
            {"MFee", "chkMFee", "M Fee", false},
            {"Hamali", "chkHamali", "Hamali", false},
            {"Levi", "chkLevi", "Levi", false},
            {"TotPack", "chkTotPack", "Total Pack Qty", false},
            {"TotQty", "chkTotQty", "Total Qty", false},
            {"TotFreeQty", "chkTotFreeQty", "Total Free Qty", false},
            {"AddRate", "chkAddRate", "Add Rate", false},
            {"AddVal1", "chkAddVal1", "Add Value", false},
        };
        QList<ColumnOptionBox> list;
        for (const Raw& r : raw)
            list.append({QString::fromLatin1(r.column), QString::fromLatin1(r.control),
                         QString::fromLatin1(r.caption), r.detail});
        return list;
    }();
    return boxes;
}

}  // namespace hal::tax
