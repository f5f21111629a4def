/*
 * Turns the sales and purchase lines of a period into the rows, bold marks and total row of the
 * summary tax list, or of the RG-1 listing. BuildSummaryReport settles the column choice, lets a
 * SummaryBuilder lay out the columns, then walks one joined query sorted so that a document's
 * lines stand together. Lines are added into a SummaryFigures until SPId changes; the footer then
 * completes the document, which becomes a row and is added to the grand total. The steps must keep
 * that order: columns first, footer after a document's last line, total row at the end. Messages
 * and failures gather in the report's told, which the builder's party lookups share.
 */
#include "tax/tax_summary.h"

#include <cmath>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "tax/tax_parties.h"

namespace hal::tax {

namespace {

// The first day of GST: from it on a line's rate is compared with half of
// each class rate (the central and the state share of the same rate).
const QDate kGstStart(2017, 7, 1);

// A class rate may have been halved before it gets here, so the match allows for binary rounding
// instead of asking for identical doubles.
bool sameRate(double a, double b) {
    return std::fabs(a - b) < 1e-9;
}

// The header of the document being walked, as its row needs it.
struct SummaryHeader {
    // 0 means that no document has been read yet; the scan relies on stored SPIds being other than
    // 0.
    long long spId = 0;
    int docId = 0;
    QDate docDate, billDate;
    QString billNo, docPref, docNo;
    long long act1 = 0, act2 = 0, cnt = 0;
    SummaryFooter footer;
};

// Builds the list: the design, the rows and the total row.
class SummaryBuilder {
  public:
    // The request, the choice and the report are kept by reference, so they must outlive the
    // builder, and the choice must be complete before this runs because the shown columns and the
    // rate classes are taken from it here. shown_ points into the list that summaryColumns()
    // gives, which therefore has to stay in place as well.
    SummaryBuilder(Session& session, const SummaryRequest& request, const TaxColumnChoice& choice,
                   bool marketCharges, TaxListReport& report)
        : request_(request),
          choice_(choice),
          parties_(session.cnMst2, report.told),
          report_(report) {
        const ColumnContext context{request.optType, request.rg1, marketCharges};
        for (const TaxColumn& c : summaryColumns())
            if (columnShown(c, choice, context)) shown_.append(&c);
        for (int i = 0; i < 4; ++i) classes_.rates[size_t(i)] = choice.rates[size_t(i)];
    }

    // The hidden serial number takes list column 0, so the column at index i of shown_ is list
    // column i + 1; the bold marks count the same way. The sub-headings go in as an ordinary first
    // row, which is why this must run before a document is added.
    void DesignSummaryColumns() {
        ListViewModel& view = report_.view;
        view.columns.append({QStringLiteral("Sr.No."), 0, kAlignLeft});
        ListRow sub{QStringLiteral(" "), false, {}};
        QList<int> bold;
        for (int i = 0; i < shown_.size(); ++i) {
            const TaxColumn& c = *shown_[i];
            view.columns.append({columnCaption(c, choice_), double(c.width), c.alignment});
            sub.subItems.append(c.subHeading);
            if (c.bold) bold.append(i + 1);
        }
        appendRow(sub, bold);
    }

    // Expects a document already finished by FinishSummaryDocument. The unrounded figures go into
    // the total, so the total row is not a sum of the rounded cells. The document counter doubles
    // as the serial number, starting at 1, and later as the divisor of the means.
    void AddSummaryRow(const SummaryHeader& h, const SummaryFigures& doc) {
        total_ += doc;
        ++report_.documents;
        const PartyTexts party = partyOf(h);
        ListRow row{QString::number(report_.documents), false, {}};
        for (const TaxColumn* c : shown_) row.subItems.append(cell(*c, h, party, doc));
        appendRow(row, {});
    }

    void AddSummaryTotalRow() {
        ListRow row{QStringLiteral("Total"), true, {}};
        QList<int> bold;
        // A period without documents still gets a total row; the minimum of 1 keeps the mean from
        // dividing by zero.
        const int documents = qMax(1, report_.documents);
        for (int i = 0; i < shown_.size(); ++i) {
            const TaxColumn& c = *shown_[i];
            switch (c.total) {
                // The continue also skips the bold mark below, so blank cells stay plain while the
                // other rules give a bold cell.
                case TotalRule::Blank:
                    row.subItems.append(QStringLiteral(" "));
                    continue;
                case TotalRule::Zero:
                    row.subItems.append(FormatAmount(0, 0));
                    break;
                // Divides by documents, not by lines: documents showing 8 and 16 give 12 here,
                // where Sum would give 24.
                case TotalRule::MeanPerDocument:
                    row.subItems.append(FormatAmount(total_.figure(c.figure) / documents, 0));
                    break;
                case TotalRule::Sum:
                    row.subItems.append(total_.text(c.figure));
                    break;
            }
            bold.append(i + 1);
        }
        appendRow(row, bold);
    }

    const RateClasses& classes() const { return classes_; }

  private:
    // Rows and bold marks are parallel lists, entry n of one belonging to entry n of the other.
    // Add rows through here, with an empty mark list where nothing is bold, or later marks land on
    // the wrong rows.
    void appendRow(const ListRow& row, const QList<int>& bold) {
        report_.view.rows.append(row);
        report_.boldCells.append(bold);
    }

    PartyTexts partyOf(const SummaryHeader& h) {
        // Kind 1 holds its party in the second account; the other kinds use the first.
        if (h.docId == 1) return parties_.of(h.act2);
        PartyTexts t = parties_.of(h.act1);
        // A cash party (account 1) is named by the account the document holds in cntid.
        if (h.docId != 141 && h.act1 == 1) t.name = parties_.of(h.cnt).name;
        // No cash-customer master holds registration numbers.
        if (h.docId == 135 || h.docId == 263) t.lst = t.cst = QString();
        return t;
    }

    // Number columns are answered by their figure; only Text columns go on to be told apart by
    // their flag. The last return is the fallback, so a new Text flag without a branch of its own
    // would show the CST number.
    QString cell(const TaxColumn& c, const SummaryHeader& h, const PartyTexts& party,
                 const SummaryFigures& doc) const {
        if (c.figure == SummaryFigure::AddRate) return FormatAmount(0, 0);
        if (c.figure != SummaryFigure::Text) return doc.text(c.figure);
        const QString& f = c.flag;
        if (f == QLatin1String("DocDate")) return reportDate(h.docDate);
        if (f == QLatin1String("BillNo")) return (h.docPref + h.docNo).trimmed();
        // For kind 165 the number is built from prefix and document number, with only the prefix
        // trimmed: "A " and "12" give "A12", where the BillNo column gives "A 12".
        if (f == QLatin1String("BillNoNew")) {
            if (h.docId == 165) return h.docPref.trimmed() + h.docNo;
            return h.billNo.trimmed();
        }
        if (f == QLatin1String("BillDate"))
            return reportDate(h.docId == 8 || h.docId == 170 ? h.billDate : h.docDate);
        if (f == QLatin1String("Party")) return party.name;
        if (f == QLatin1String("LSTNo")) return party.lst;
        return party.cst;
    }

    const SummaryRequest& request_;
    const TaxColumnChoice& choice_;
    PartyBook parties_;
    TaxListReport& report_;
    QList<const TaxColumn*> shown_;
    RateClasses classes_;
    SummaryFigures total_;
};

// The WHERE of the document and the count query, with its values.
QString summaryConditions(const Session& session, const SummaryRequest& r, QVariantList* values) {
    // Purchases fall into the period by their bill date, the other options by document date.
    // summaryOrder sorts by the same column, so change both together.
    const QString dateColumn =
        r.optType == kPurchaseAll ? QStringLiteral("S.BillDate") : QStringLiteral("S.DocDate");
    // linesWhere puts its values in first; the party's value is appended after them because the
    // placeholders are bound by position.
    QString where =
        linesWhere(session, dateColumn, r.from, r.to,
                   documentKinds(r.optType, r.rg1 ? KindSet::Rg1 : KindSet::Summary), values);
    // The RG-1 listing takes every party's invoices.
    if (r.partyId != 0 && !(r.rg1 && r.optType == kSalesAll)) {
        where += QStringLiteral(" AND S.Act1Id = ?");
        *values << r.partyId;
    }
    return where;
}

// SPId is part of each order because the scan starts a new document whenever it changes. In the
// RG-1 order it comes last and still keeps two invoices with equal date, prefix and number apart.
QString summaryOrder(const SummaryRequest& r) {
    if (r.optType == kPurchaseAll)
        return QStringLiteral(" ORDER BY S.BillDate, S.SPId, S.DocPref, S.DocNo");
    if (r.optType == kSalesAll && r.rg1)
        return QStringLiteral(" ORDER BY S.DocDate, S.DocPref, S.DocNo, S.SPId");
    return QStringLiteral(" ORDER BY S.DocDate, S.SPId, S.DocPref, S.DocNo");
}

}  // namespace

QString optionWord(int optType) {
    switch (optType) {
        case kSalesAll:
            return QStringLiteral("Sales");
        case kPurchaseAll:
            return QStringLiteral("Purchase");
        case kSalesReturn:
            return QStringLiteral("Sales Return");
        case kPurchaseReturn:
            return QStringLiteral("Purchase Return");
        case kCashMemo:
            return QStringLiteral("Cash Memo");
        case kPurchaseManufacturing:
            return QStringLiteral("Purchase Manufacturing");
        case kSalesManufacturing:
            return QStringLiteral("Sales Manufacturing");
        default:
            return {};
    }
}

// The RG-1 heading returns before the option word and the party are added. Otherwise sales for
// party X read "Sales Of X", followed by the period.
QString summaryHeading(const SummaryRequest& r) {
    const QString period = QStringLiteral(" From :- ") + reportDate(r.from) +
                           QStringLiteral("  TO :- ") + reportDate(r.to);
    if (r.rg1) return QStringLiteral("RG-1 Report") + period;
    QString word = optionWord(r.optType);
    if (r.partyId > 0) word += QStringLiteral(" Of ") + r.partyName;
    return QStringLiteral("Tax Summery Report of ") + word + period;
}

bool ReadSummaryReportOptions(Session& session, WriteResult& st) {
    const QString options =
        GetSqlText(session.cnSys, QStringLiteral("SELECT NewRes1 FROM NewMst WHERE NewId = ?"),
                   {session.intSelNewId}, st);
    return postext::readInt(options, 45) == 1;
}

// Works through a list of member pointers, so a money figure added to the struct must be added
// here too, or its total stays 0.
SummaryFigures& SummaryFigures::operator+=(const SummaryFigures& o) {
    for (double SummaryFigures::*m :
         {&SummaryFigures::totPack,   &SummaryFigures::amt,       &SummaryFigures::disc1,
          &SummaryFigures::disc2,     &SummaryFigures::addVal,    &SummaryFigures::exciseBas,
          &SummaryFigures::exciseVal, &SummaryFigures::ecess,     &SummaryFigures::hse,
          &SummaryFigures::vat0Bas,   &SummaryFigures::vat4Bas,   &SummaryFigures::vat4Val,
          &SummaryFigures::vat5Bas,   &SummaryFigures::vat5Val,   &SummaryFigures::vat12Bas,
          &SummaryFigures::vat12Val,  &SummaryFigures::vatOthBas, &SummaryFigures::vatOthVal,
          &SummaryFigures::cstBas,    &SummaryFigures::cstVal,    &SummaryFigures::totTax,
          &SummaryFigures::fdisc1,    &SummaryFigures::footerAdd, &SummaryFigures::footerLess,
          &SummaryFigures::addAmt,    &SummaryFigures::lessAmt,   &SummaryFigures::roundAmt,
          &SummaryFigures::netAmt})
        this->*m += o.*m;
    totQty += o.totQty;
    totFreeQty += o.totFreeQty;
    exciseDPer += o.exciseDPer;
    return *this;
}

// Null and a pointer to zero mean different things: null sends figure() on to the quantities and
// rates, while the shared zero is a real amount for figures that are not kept. The other pointers
// lead into this object and last only as long as it does.
const double* SummaryFigures::money(SummaryFigure f) const {
    using F = SummaryFigure;
    // No document of these reports carries service tax, a second footer
    // discount or market charges.
    static const double none = 0;
    switch (f) {
        case F::TotQty:
        case F::TotFreeQty:
        case F::ExciseDPer:
        case F::Text:
        case F::Count:
            return nullptr;
        case F::TotPack:
            return &totPack;
        case F::Amt:
            return &amt;
        case F::Disc1Val:
            return &disc1;
        case F::Disc2Val:
            return &disc2;
        case F::AddVal1:
        case F::AddVal:
            return &addVal;
        case F::ExciseDBas:
            return &exciseBas;
        case F::ExciseDVal:
            return &exciseVal;
        case F::ECessVal:
            return &ecess;
        case F::HseVal:
            return &hse;
        case F::Vat0Bas:
            return &vat0Bas;
        case F::Vat4Bas:
            return &vat4Bas;
        case F::Vat4Val:
            return &vat4Val;
        case F::Vat5Bas:
            return &vat5Bas;
        case F::Vat5Val:
            return &vat5Val;
        case F::Vat12Bas:
            return &vat12Bas;
        case F::Vat12Val:
            return &vat12Val;
        case F::VatOthBas:
            return &vatOthBas;
        case F::VatOthVal:
            return &vatOthVal;
        case F::CSTBas:
            return &cstBas;
        case F::CSTVal:
            return &cstVal;
        case F::TotTaxVal:
            return &totTax;
        case F::FDisc1Val:
            return &fdisc1;
        case F::FooterAdd:
            return &footerAdd;
        case F::FooterLess:
            return &footerLess;
        case F::AddAmt:
            return &addAmt;
        case F::LessAmt:
            return &lessAmt;
        case F::RoundAmt:
            return &roundAmt;
        case F::NetAmt:
            return &netAmt;
        default:
            return &none;
    }
}

// Text and Count have neither an amount nor a quantity behind them and come out as 0.
double SummaryFigures::figure(SummaryFigure f) const {
    if (const double* m = money(f)) return *m;
    switch (f) {
        case SummaryFigure::TotQty:
            return totQty;
        case SummaryFigure::TotFreeQty:
            return totFreeQty;
        case SummaryFigure::ExciseDPer:
            return exciseDPer;
        default:
            return 0;
    }
}

QString SummaryFigures::text(SummaryFigure f) const {
    return FormatAmount(figure(f), 0);
}

QChar lineTaxType(const SummaryLine& line) {
    return lineTaxType(line.prdExt5, line.disc2Rate);
}

// A Null PrdExt5 gives no type, even with a second discount. With a second discount rate of 2,
// both "" and "0" give '1', but "2" stays '2'. Without that rate "0" gives '0' and "" gives no
// type.
QChar lineTaxType(const QVariant& prdExt5, double disc2Rate) {
    if (prdExt5.isNull()) return {};
    const QString ext = prdExt5.toString();
    if (disc2Rate > 0 && ext.compare(QLatin1String("0")) <= 0) return QLatin1Char('1');
    return ext.isEmpty() ? QChar() : ext.at(0);
}

// Ten pieces at 100 with a first discount of 50 and excise of 20 give a gross of 1000 and an
// amount of 970; with tax of 48.50 the line adds 1018.50 to the net. The second discount and Add1
// are summed for their own columns but enter neither the amount nor the net.
void AddSummaryLine(SummaryFigures& doc, const SummaryLine& l, const RateClasses& classes) {
    const double gross = l.qty * l.rate;
    const double amount = gross - l.disc1 + l.edVal + l.ecess + l.hecess + l.packChrg;
    const double tax = l.taxVal + l.sgst + l.igst;
    doc.totPack += l.packChrg;
    doc.totQty += l.qty;
    doc.totFreeQty += l.freeQty;

    // An invalid date counts as before GST. From the start date on, the tax type no longer matters
    // and lines go to the rate pairs, so the CST branch below serves earlier documents only.
    const bool gst = l.docDate.isValid() && l.docDate >= kGstStart;
    const QChar type = lineTaxType(l);
    if (gst || type == QLatin1Char('1')) {
        // A true zero rate has a base but no tax figure of its own. A Null rate is not zero: it
        // skips the class search and lands in the fourth pair.
        if (!l.taxRateNull && sameRate(l.taxRate, 0)) {
            doc.vat0Bas += amount;
        } else {
            // The first three classes by their rate; the fourth takes the rest.
            int pair = 3;
            // The fourth class rate is never compared. An unset class is passed over, and of two
            // equal classes the first wins. A class of 18 matches a line rate of 18 before GST and
            // 9 from its start.
            for (int n = 0; n < 3 && !l.taxRateNull; ++n) {
                const QVariant& rate = classes.rates[size_t(n)];
                if (rate.isNull() || !rate.isValid()) continue;
                const double classRate = gst ? rate.toDouble() / 2 : rate.toDouble();
                if (sameRate(l.taxRate, classRate)) {
                    pair = n;
                    break;
                }
            }
            // Both arrays follow the order of the class rates. The numbers in the field names do
            // not decide anything: vat4Bas collects whatever rate the first class holds.
            double* bases[] = {&doc.vat4Bas, &doc.vat5Bas, &doc.vat12Bas, &doc.vatOthBas};
            double* values[] = {&doc.vat4Val, &doc.vat5Val, &doc.vat12Val, &doc.vatOthVal};
            *bases[pair] += amount;
            *values[pair] += tax;
        }
    } else if (type == QLatin1Char('2')) {
        doc.cstBas += amount;
        doc.cstVal += tax;
    }
    doc.exciseBas += gross - l.disc1;
    doc.exciseDPer += l.edRate;
    doc.exciseVal += l.edVal;
    doc.ecess += l.ecess;
    doc.hse += l.hecess;
    doc.amt += gross;
    doc.disc1 += l.disc1;
    doc.disc2 += l.disc2;
    doc.totTax += tax;
    doc.addVal += l.add1;
    // Every line counts in the net, whatever its tax class.
    doc.netAmt += amount + tax;
}

// Call once per document, after its last line, because the net is added to while the other figures
// are simply set. Lines netting 1018.50 with a TOTVal of 20, a footer discount of 10 and a
// rounding of 0.50 finish at 1029.00.
void FinishSummaryDocument(SummaryFigures& doc, const SummaryFooter& f) {
    doc.footerAdd = f.addOthVal;
    doc.footerLess = f.lessOthVal;
    doc.fdisc1 = f.discVal;
    doc.addAmt = f.totVal + f.addOthVal;
    doc.lessAmt = f.discVal + f.lessOthVal;
    doc.roundAmt = f.roundUp;
    doc.netAmt += doc.addAmt + doc.roundAmt - doc.lessAmt;
}

TaxListReport BuildSummaryReport(Session& session, const SummaryRequest& request,
                                 bool marketCharges, const FillProgress& progress) {
    TaxListReport report;
    report.view.tag = summaryHeading(request) + QLatin1Char('~');
    TaxColumnChoice choice;
    if (request.rg1) {
        WriteRG1ColumnChoice(choice);
    } else {
        std::optional<TaxColumnChoice> stored =
            ReadTaxDetails(session.cnDat2, QStringLiteral("(Designng) "), report.told);
        if (!stored) {
            // An empty result has two causes. If told is still ok, nothing was stored and the user
            // is asked to choose columns; otherwise the read failed and told is returned as it
            // stands. The flag must be taken before fail() is called.
            report.noColumnChoice = report.told.ok;
            if (report.noColumnChoice)
                report.told.fail(
                    UserMessage{kNoColumnChoiceMessage, kTaxReportTitle, MsgIcon::Information});
            return report;
        }
        choice = *stored;
    }

    SummaryBuilder builder(session, request, choice, marketCharges, report);
    builder.DesignSummaryColumns();

    // FillSummaryRows: one joined scan of the period's lines, in document order.
    QVariantList values;
    // The count and the scan share this condition and its values, so the progress maximum covers
    // the same selection as the rows. The comma join below has no condition of its own and depends
    // on this text to tie lines to headers.
    const QString where = summaryConditions(session, request, &values);
    // A count that fails is noted in told but does not stop the fill.
    if (progress.setMaximum)
        progress.setMaximum(countDocuments(session, where, values, report.told));
    // The fields are read by position below, 0 to 31. Add a new one at the end, or renumber the
    // reads that follow it.
    const QString sql = QStringLiteral(
        "SELECT S.SPId, S.DocId, S.DocDate, S.BillDate, S.BillNo, S.DocPref, S.DocNo, S.Act1Id, "
        "S.Act2Id, S.cntid, S.TOTVal, S.AddOthVal, S.LessOthVal, S.DiscVal, S.RoundUp, "
        "D.Qty, D.Qty3, D.Rate, D.Disc1Val, D.Disc2Rate, D.Disc2Val, D.EDRate, D.EDVal, "
        "D.ECessVal, D.HECessVal, D.STax1Rate, D.STax1Val, D.SGSTVal, D.IGSTVal, D.Add1Val, "
        "D.PrdExt5, D.PackChrgVal FROM SP AS S, SPDet AS D WHERE ");
    // A year's lines are read straight through SQLite: Qt's value conversions
    // would cost more than the reading.
    RawRows rows(session.cnDat2, sql + where + summaryOrder(request), values);
    // Returns the report as far as it got: the columns and the documents already finished stay in
    // it, without a total row.
    const auto fail = [&] {
        report.told.fail(fillFailure(rows.error().number, rows.error().description));
        return report;
    };
    if (!rows.ok()) return fail();

    SummaryHeader header;
    SummaryFigures doc;
    SummaryLine line;
    int documents = 0;
    const auto amount = [&rows](int column) { return rows.real(column); };
    // Keeps the first ten characters, so a stored time is dropped: "2017-07-01 00:00:00" reads as
    // 1 July 2017. Text that is no ISO date gives an invalid date.
    const auto date = [&rows](int column) {
        return QDate::fromString(rows.text(column).left(10), Qt::ISODate);
    };
    // Clearing the figures here is what keeps one document's amounts out of the next.
    const auto finish = [&] {
        FinishSummaryDocument(doc, header.footer);
        builder.AddSummaryRow(header, doc);
        doc = SummaryFigures();
        if (progress.setValue) progress.setValue(++documents);
    };
    while (rows.next()) {
        const long long spId = rows.int64(0);
        // The previous document is finished while its header is still in place; only then is the
        // header overwritten. On the first row there is none to finish.
        if (spId != header.spId) {
            if (header.spId != 0) finish();
            header.spId = spId;
            header.docId = int(rows.int64(1));
            header.docDate = date(2);
            header.billDate = date(3);
            header.billNo = rows.text(4);
            header.docPref = rows.text(5);
            header.docNo = rows.text(6);
            header.act1 = rows.int64(7);
            header.act2 = rows.int64(8);
            header.cnt = rows.int64(9);
            // Filled by position: columns 10 to 14 must match the member order of SummaryFooter.
            header.footer = {amount(10), amount(11), amount(12), amount(13), amount(14)};
        }
        // The same line object serves the whole scan, so set each field on every pass, or the
        // value of the line before stays in it.
        line.docDate = header.docDate;
        line.qty = rows.real(15);
        line.freeQty = rows.real(16);
        line.rate = rows.real(17);
        line.disc1 = amount(18);
        line.disc2Rate = rows.real(19);
        line.disc2 = amount(20);
        line.edRate = rows.real(21);
        line.edVal = amount(22);
        line.ecess = amount(23);
        line.hecess = amount(24);
        line.taxRateNull = rows.isNull(25);
        line.taxRate = rows.real(25);
        line.taxVal = amount(26);
        line.sgst = amount(27);
        line.igst = amount(28);
        line.add1 = amount(29);
        // Null is kept apart from empty text because lineTaxType treats them differently when
        // there is a second discount.
        line.prdExt5 = rows.isNull(30) ? QVariant() : QVariant(rows.text(30));
        line.packChrg = amount(31);
        AddSummaryLine(doc, line, builder.classes());
    }
    // The loop also ends when reading fails, so this check comes before the last document is
    // finished; otherwise a partly read document would be listed as complete.
    if (!rows.ok()) return fail();
    // No change of SPId follows the last document, so it is closed here; with no rows at all there
    // is nothing to close.
    if (header.spId != 0) finish();
    builder.AddSummaryTotalRow();
    return report;
}

}  // namespace hal::tax
