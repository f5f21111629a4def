/*
 * Reads single figures back out of saved documents, registers and targets: a column of a product's
 * last line, a net rate worked from such a line, a register's balance before a date, a sum of
 * targets. The public functions turn their codes into fixed column names and flags, and the
 * helpers in the unnamed namespaces build the statement, run it and do the arithmetic. Column and
 * table names are spliced into the SQL text, while ids, kinds and dates are bound in the order of
 * their placeholders. A result of 0 can mean no row, an unsupported code or a failed step; the
 * failures the helpers report go to the caller's WriteResult, so the number alone does not tell
 * these cases apart.
 */
#include "store/last_values.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <utility>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {
namespace {

// The numbers and texts of the arithmetic failures the rate steps report.
constexpr int kErrOverflow = 6;
constexpr int kErrDivisionByZero = 11;
constexpr int kErrInvalidNull = 94;
const QString kOverflowText = QStringLiteral("Overflow");
const QString kDivisionText = QStringLiteral("Division by zero");
const QString kNullText = QStringLiteral("Invalid use of Null");

// Has to keep the pattern of the Format(...,'yyyyMMdd') calls in lastLineValue and latestLine,
// since both sides are compared as text. With the year first and zeros kept in front, text order
// is date order, which the <= in latestLine needs. An invalid date gives an empty text.
QString dayText(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// --- GetLastDocValue

// The SPDet column that a column number reads in every mode (empty for the
// numbers with their own rule or none).
QString lineColumn(int column) {
    // The names go into the statement as they stand, so they have to be fixed text. An empty
    // result sends GetLastDocValue on to its latest-only columns, and to 0 when none of those fits
    // either.
    switch (column) {
        case kLastDocQty:
            return QStringLiteral("SPDet.Qty");
        case kLastDocRate:
            return QStringLiteral("SPDet.Rate");
        case kLastDocUnitId:
            return QStringLiteral("SPDet.UnitId");
        case kLastDocDisc1Rate:
            return QStringLiteral("SPDet.Disc1Rate");
        case kLastDocDisc1Val:
            return QStringLiteral("SPDet.Disc1Val");
        case kLastDocDisc2Rate:
            return QStringLiteral("SPDet.Disc2Rate");
        case kLastDocDisc2Val:
            return QStringLiteral("SPDet.Disc2Val");
        case kLastDocMRPRate:
            return QStringLiteral("SPDet.MRPRate");
        case kLastDocQty3:
            return QStringLiteral("SPDet.Qty3");
        case kLastDocExumRate:
            return QStringLiteral("SPDet.ExumRate");
        // Holds a code at the head of a text; GetLastDocValue asks for its first character alone.
        case kLastDocTaxKind:
            return QStringLiteral("SPDet.PrdExt5");
        default:
            return {};
    }
}

// The leading number of a text, as the legacy Val reads it ("2x" is 2,
// "x" and "" are 0).
double leadingNumber(const QString& text) {
    // Collects the longest start that looks like a number: a sign counts only as the first
    // character and a second point ends the scan. "-1.5.2" gives -1.5 and "1-2" gives 1.
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit() || (c == QLatin1Char('.') && !digits.contains(QLatin1Char('.'))) ||
            (digits.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            digits += c;
        else
            break;
    }
    // The scan can end with a lone sign or point, which does not convert and so counts as 0.
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0;
}

// How a failing read of a last document value is told.
struct LastDocReport {
    // Kept together so that a caller can swap the whole wording of a report at once, as
    // GetPrtyLastDocValue does through LineValueRead.
    QString label;
    QString title;
    MsgIcon icon;
};
const LastDocReport kLastDocReport{kLastDocValueLabel, kTitleInformation, MsgIcon::Information};

// What part of the read value counts.
enum class ValueForm { Whole, Amount, FirstCharacter, FirstTwoCharacters };

// The first value of the query's first row as a number; 0 without a row;
// the report and 0 for a Null or a failing read.
double firstLastDocValue(WriteResult& told, const QSqlDatabase& cn, const QString& sql,
                         const QVariantList& values, ValueForm form = ValueForm::Whole,
                         const LastDocReport& report = kLastDocReport) {
    QSqlQuery q = runQuery(cn, sql, values);
    // A statement that failed leaves the query inactive; this has to be told apart from a query
    // that ran and found no row, which is a silent 0 below.
    if (!q.isActive()) {
        told.note(LabelledErrorMessage(report.label, report.title, report.icon, q, cn));
        return 0;
    }
    if (!q.next()) return 0;
    const QVariant v = q.value(0);
    // Tested before any conversion, because a Null would otherwise turn into a plain 0 and the
    // report would be lost.
    if (v.isNull()) {
        told.note(LabelledErrorMessage(report.label, report.title, report.icon, kErrInvalidNull,
                                       kNullText, QStringLiteral("GetLastDocValue")));
        return 0;
    }
    // The two character forms cut the text before reading it, so "12" is 1 as FirstCharacter and
    // 12 as FirstTwoCharacters, and "5-" is 5 in both.
    switch (form) {
        case ValueForm::FirstCharacter:
            return leadingNumber(v.toString().left(1));
        case ValueForm::FirstTwoCharacters:
            return leadingNumber(v.toString().left(2));
        case ValueForm::Amount:
            return Money::fromVariant(v).toDouble();
        case ValueForm::Whole:
            break;
    }
    // QVariant's own conversion gives 0 for a text that is not wholly a number; leadingNumber
    // keeps the 2 of "2x".
    if (v.typeId() == QMetaType::QString) return leadingNumber(v.toString());
    return v.toDouble();
}

// One column of a line of the product in the company and year, of the
// documents `kinds` accepts (with its values) and `filter` (" And ...",
// with its values), from the latest (or earliest, or of one date) document.
struct LineValueRead {
    QString column;
    // An SQL condition that follows an "And", so it must not be empty. It needs one placeholder
    // for each entry of kindValues, in the same order; the same holds for filter and filterValues.
    QString kinds;
    QVariantList kindValues;
    QString filter = {};
    QVariantList filterValues = {};
    ValueForm form = ValueForm::Whole;
    LastDocReport report = kLastDocReport;
};

// Joins the headers to their lines, narrows them by company, product, year, kinds and filter, and
// leaves the reading of the first row to firstLastDocValue. The date matters only when mode is
// neither latest nor earliest.
double lastLineValue(WriteResult& told, const QSqlDatabase& cn, long long prdId, int companyId,
                     int yearId, int mode, const LineValueRead& r, const QDate& date = {}) {
    QString sql = QStringLiteral("Select ") + r.column +
                  QStringLiteral(
                      " From Sp, SpDet Where Sp.SpID = SpDet.SpId And Sp.NewId = ? AND "
                      "SpDet.PrdId = ? And Sp.OldId = ? And ") +
                  r.kinds + r.filter;
    // Follows the placeholders from left to right: company, product, year, then those of the
    // kinds, then those of the filter. The date of the last branch is appended after them because
    // its condition is added at the end of the text.
    QVariantList values{companyId, prdId, yearId};
    values << r.kindValues << r.filterValues;
    if (mode == kLastDocLatest) {
        sql += QStringLiteral(" Order By SP.DocDate DESC limit 1");
    } else if (mode == kLastDocEarliest) {
        // Takes every other mode as "on the date", so callers have to refuse unknown modes first.
        // GetLastDocValue does so at its start, and GetPrtyLastDocValue lets only latest and
        // earliest through.
        sql += QStringLiteral(" Order By SP.DocDate ASC limit 1");
    } else {
        sql += QStringLiteral(" And Format(Sp.DocDate,'yyyyMMdd') = ?");
        values << dayText(date);
    }
    return firstLastDocValue(told, cn, sql, values, r.form, r.report);
}

// Carries exactly one placeholder, so the kind values that go with it must be a list of one.
const QString kOneKind = QStringLiteral("Sp.DocId = ?");

}  // namespace

// Picks the source of the value in steps: the opening stock table for two columns, the order
// tables for the order rate, and the document lines for the rest. The order of the tests matters,
// as the first two cases return before lineColumn is asked.
double GetLastDocValue(const QSqlDatabase& cn, long long prdId, int kind, int companyId, int yearId,
                       int mode, int column, WriteResult& told, const QDate& date) {
    // An unknown mode is refused silently; passed on, lastLineValue would treat it as a read by
    // date.
    if (mode != kLastDocLatest && mode != kLastDocEarliest && mode != kLastDocOnDate) return 0;
    const bool latest = mode == kLastDocLatest;

    // For the opening stock kind these two values come from OpStk instead of the document lines.
    // The tax type is read whole here, not cut to its first character as it is for a line. In the
    // other modes the request falls through to the line columns below.
    if (latest && kind == kOpeningStockKind &&
        (column == kLastDocTaxKind || column == kLastDocExRate)) {
        const QString col =
            column == kLastDocTaxKind ? QStringLiteral("TaxType") : QStringLiteral("TaxRate");
        return firstLastDocValue(told, cn,
                                 QStringLiteral("Select ") + col +
                                     QStringLiteral(" From OpStk Where NewId = ? AND PrdId = ? "
                                                    "And OldId = ? And DocId = ?"),
                                 {companyId, prdId, yearId, kind});
    }
    // Orders have their own header and line tables and are read only in the latest mode. The
    // statement has no limit; the descending date puts the latest order first and
    // firstLastDocValue fetches just that row.
    if (column == kLastDocOrderRate) {
        if (!latest) return 0;
        return firstLastDocValue(
            told, cn,
            QStringLiteral("Select SpOrdDet.Rate From SpOrd, SpOrdDet Where SpOrd.SpOrdID = "
                           "SpOrdDet.SpOrdId And SpOrd.NewId = ? AND SpOrdDet.PrdId = ? And "
                           "SpOrd.OldId = ? And SpOrd.DocId = ? Order By SPOrd.DocDate DESC"),
            {companyId, prdId, yearId, kind});
    }

    // lineColumn covers the columns valid in each mode, and the two tests after it add columns for
    // the latest mode alone. Asking for kLastDocExRate in the earliest mode therefore leaves the
    // name empty and returns 0 without a query.
    QString col = lineColumn(column);
    if (col.isEmpty() && latest && column == kLastDocExRate) col = QStringLiteral("SPDet.ExRate");
    if (col.isEmpty() && latest && column == kLastDocExPUnit) col = QStringLiteral("SPDet.ExPUnit");
    if (col.isEmpty()) return 0;

    // Discount values pass through Money, as amounts; the other columns apart from the tax kind
    // are taken as plain numbers.
    const ValueForm form = column == kLastDocDisc1Val || column == kLastDocDisc2Val
                               ? ValueForm::Amount
                           : column == kLastDocTaxKind ? ValueForm::FirstCharacter
                                                       : ValueForm::Whole;
    // The braces fill LineValueRead by position: column, kinds, kind values, two empty filter
    // members, form. The report keeps its default. A member inserted before form would shift these
    // values.
    return lastLineValue(told, cn, prdId, companyId, yearId, mode,
                         {col, kOneKind, {kind}, {}, {}, form}, date);
}

namespace {

// The line column of a value code of GetPrtyLastDocValue, and whether the
// party-id argument filters its documents by party (Act1Id) or salesman.
struct PartyValueColumn {
    // An empty column marks an unknown code. An empty partyFilter with a column set means that the
    // party id is ignored for that value.
    QString column;
    QString partyFilter;
};
PartyValueColumn partyValueColumn(int code, bool salesRateColumn) {
    const QString byParty = QStringLiteral(" And SP.Act1Id = ?");
    switch (code) {
        case kPrtyDocRate:
            return {QStringLiteral("SPDet.Rate"), byParty};
        case kPrtyDocDisc1Rate:
            return {QStringLiteral("SPDet.Disc1Rate"), byParty};
        case kPrtyDocDisc2Rate:
            return {QStringLiteral("SPDet.Disc2Rate"), byParty};
        // No party filter: the MRP is looked up over the documents of all parties, even when a
        // party id is given.
        case kPrtyDocMRPRate:
            return {QStringLiteral("SPDet.MRPRate"), QString()};
        case kPrtyDocTaxKind:
            return {QStringLiteral("SPDet.PrdExt5"), byParty};
        case kPrtyDocSalesRate:
            // Two columns can hold the sales rate, and the caller's flag chooses between them. The
            // same flag also switches off the fall-back to the previous year in
            // GetPrtyLastDocValue.
            return {salesRateColumn ? QStringLiteral("SPDet.SalesRate")
                                    : QStringLiteral("SPDet.SalRate"),
                    byParty};
        // Here the party id argument is compared with the salesman of the document, not with its
        // account.
        case kPrtyDocSubRate:
            return {QStringLiteral("SPDet.SubRate"), QStringLiteral(" And SP.SManId = ?")};
        case kPrtyDocExRate:
            return {QStringLiteral("SPDet.ExRate"), byParty};
        case kPrtyDocExVal:
            return {QStringLiteral("SPDet.ExVal"), byParty};
        case kPrtyDocEduRate:
            return {QStringLiteral("SPDet.EduRate"), byParty};
        case kPrtyDocEduVal:
            return {QStringLiteral("SPDet.EduVal"), byParty};
        default:
            return {};
    }
}

}  // namespace

// Builds one LineValueRead from the code, then adjusts which documents it accepts: a list of
// kinds, one kind with a possible fall-back to the previous year, or one kind narrowed by party or
// salesman. The result is read by lastLineValue, as in GetLastDocValue.
double GetPrtyLastDocValue(const QSqlDatabase& cn, long long prdId, int kind, int companyId,
                           int yearId, int mode, int code, long long partyId,
                           const QString& kindList, bool salesRateColumn, WriteResult& told,
                           const PreviousYearReader& previousYear) {
    const LastDocReport report{QStringLiteral("(01/17) Getting product information "),
                               kTitleInformative, MsgIcon::Exclamation};
    // Earliest is answered for the MRP alone, and the next test refuses a read by date. No date
    // reaches this function, so that mode would have nothing to compare with.
    if (mode == kLastDocEarliest && code != kPrtyDocMRPRate) return 0;
    if (mode != kLastDocLatest && mode != kLastDocEarliest) return 0;
    const PartyValueColumn c = partyValueColumn(code, salesRateColumn);
    if (c.column.isEmpty()) return 0;

    LineValueRead r{c.column, kOneKind, {kind}};
    // Two characters are read here where GetLastDocValue reads one from the same column: a stored
    // "12" is 12 here and 1 there.
    r.form = code == kPrtyDocTaxKind ? ValueForm::FirstTwoCharacters : ValueForm::Whole;
    r.report = report;
    bool fallBack = false;
    // The sales rate without a party is the one case that can span several document kinds or look
    // into the previous year. With a party id of 1 or more it is filtered like the other codes.
    if (code == kPrtyDocSalesRate && partyId < 1) {
        if (kind < 1) {
            QString marks;
            QVariantList kinds;
            if (!BindNumberList(kindList, &marks, &kinds)) {
                told.note(LabelledErrorMessage(
                    report.label, report.title, report.icon, -1,
                    QStringLiteral("The document kinds are not a list of numbers: ") + kindList,
                    QStringLiteral("GetPrtyLastDocValue")));
                return 0;
            }
            // An empty list would produce "IN ()", which is not a valid condition; no kind listed
            // means no document, hence 0.
            if (marks.isEmpty()) return 0;
            r.kinds = QStringLiteral("Sp.DocId IN (") + marks + QStringLiteral(")");
            r.kindValues = kinds;
        } else {
            // Needs a usable previousYear callback as well as the standard sales rate column.
            // r.kinds and r.filter stay as they were set above, which the probe below relies on.
            fallBack = !salesRateColumn && previousYear;
        }
    } else if (partyId >= 1 && !c.partyFilter.isEmpty()) {
        r.filter = c.partyFilter;
        r.filterValues = {partyId};
    }

    // Whether the year holds such a line decides the fall-back, not its value.
    if (fallBack) {
        // Binds a single kind, which fits because fallBack is set only where r.kinds is still
        // kOneKind. The filter is left out for the same reason: it is empty in that branch.
        QSqlQuery any = runQuery(cn,
                                 QStringLiteral("Select 1 From Sp, SpDet Where Sp.SpID = "
                                                "SpDet.SpId And Sp.NewId = ? AND SpDet.PrdId = ? "
                                                "And Sp.OldId = ? And ") +
                                     r.kinds + QStringLiteral(" limit 1"),
                                 {companyId, prdId, yearId, kind});
        // A probe that failed does not count as "no line": the fall-back is skipped and the read
        // at the end runs against the current year. A line found with a rate of 0 also keeps the
        // current year, so its 0 is the answer.
        if (any.isActive() && !any.next()) {
            double value = 0;
            // The callback receives the other connection and fills value by reference, so value
            // counts only when previousYear returns true. On false, control drops to the read of
            // the current year.
            const bool read = previousYear([&](const QSqlDatabase& previous) {
                // yearId belongs to the current database. The year id of the previous one is taken
                // from one of its own documents, or the condition on Sp.OldId would look for the
                // wrong year there.
                const int previousYearId = static_cast<int>(ZTISNullNum(GetSqlValueNoted(
                    previous, QStringLiteral("Select OldId from SP limit 1"), {}, told)));
                value = lastLineValue(told, previous, prdId, companyId, previousYearId, mode, r);
            });
            if (read) return value;
        }
    }
    return lastLineValue(told, cn, prdId, companyId, yearId, mode, r);
}

namespace {

// --- the revised rates

// The steps of one rate computation: a step whose input is Null, or that
// divides by 0, counts as 0 and is reported under the routine's label
// (0 divided by 0 silently when quietOverflow).
class RateSteps {
  public:
    // Keeps a reference to told, so the object must not outlive the caller's WriteResult; here it
    // lives inside one call.
    RateSteps(WriteResult& told, QString label, bool quietOverflow, QString source,
              QString title = kTitleInformative, MsgIcon icon = MsgIcon::Exclamation)
        : told_(told),
          label_(std::move(label)),
          quietOverflow_(quietOverflow),
          source_(std::move(source)),
          title_(std::move(title)),
          icon_(icon) {}

    // A failing read of the line: always reported.
    void failRead(int number, const QString& description) const {
        told_.note(LabelledErrorMessage(label_, title_, icon_, number, description, source_));
    }

    void fail(int number, const QString& description) const {
        // Drops only the 0 / 0 case. 5 / 0 carries kErrDivisionByZero and is reported under either
        // setting, and so is a Null.
        if (number == kErrOverflow && quietOverflow_) return;
        told_.note(LabelledErrorMessage(label_, title_, icon_, number, description, source_));
    }

    // True (after the report) when one of the stored inputs is Null.
    bool anyNull(std::initializer_list<QVariant> inputs) const {
        // Stops at the first Null, so a step is reported once even when several of its inputs are
        // empty. Steps that share an input each report it: a Null Rate reaches fail in five steps
        // of GetRevisedRate.
        for (const QVariant& v : inputs) {
            if (v.isNull()) {
                fail(kErrInvalidNull, kNullText);
                return true;
            }
        }
        return false;
    }

    // numerator / denominator, or 0 after the report when the denominator is 0.
    double divide(double numerator, double denominator) const {
        // Tested before dividing, since floating-point division by 0 would give an infinity or a
        // not-a-number that spreads through the later sums instead of stopping anything.
        if (denominator == 0) {
            if (numerator == 0)
                fail(kErrOverflow, kOverflowText);
            else
                fail(kErrDivisionByZero, kDivisionText);
            return 0;
        }
        return numerator / denominator;
    }

  private:
    WriteResult& told_;
    QString label_;
    bool quietOverflow_;
    QString source_;
    QString title_;
    MsgIcon icon_;
};

// Shared by the three statements of latestLine and read back by column name. A name dropped here
// gives an invalid QVariant, which the rate steps would take for a Null in the data.
const QString kRateColumns = QStringLiteral(
    "SPDet.Qty, SPDet.Rate, SPDet.Disc1Rate, SPDet.Disc1Val, SPDet.Disc2Rate, SPDet.Disc2Val, "
    "SPDet.Disc3Rate, SPDet.ExRate, SPDet.EduRate, SPDet.InsVal, SP.DiscRate, SP.STaxRate, "
    "SP.AddOthRate, SP.LessOthRate, SP.TOTRate");

// Which of the product's lines in one given document a rate is worked from.
enum class LineInDocument { Last, FirstOfSelectedYear };

// The product's latest line as the revised-rate routines read it: positioned
// on the row, or not active/without a row. false (after the report) when the
// read failed.
bool latestLine(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                long long prdId, const QString& kinds, long long docId, const RateSteps& steps,
                QSqlQuery* row, LineInDocument which = LineInDocument::Last) {
    // Has three ways to choose the line: by date and kinds when docId is below 1, otherwise the
    // product's first or last line in that one document. On success the query stands before its
    // first row, so callers test the return value, then isActive, then next().
    QString sql;
    QVariantList values;
    if (docId < 1) {
        QString marks;
        // These four come before the kinds because the marks of the IN list stand last in the
        // statement.
        values = {prdId, session.intSelNewId, session.intSelOldId, dayText(date)};
        if (!BindNumberList(kinds, &marks, &values)) {
            steps.failRead(
                -1, QStringLiteral("The document kinds are not a list of numbers: ") + kinds);
            return false;
        }
        // Leaves *row untouched, so the caller's fresh query is still inactive; that is how "no
        // line" differs from a failed read here.
        if (marks.isEmpty()) return true;  // no kind listed: no line
        // The given day itself is included. Ties go to the highest SPId and then to the highest
        // SPDetId: of documents 7 and 9 on one day, the last line of 9 is taken.
        sql = QStringLiteral("Select ") + kRateColumns +
              QStringLiteral(
                  " from SP, SPDet where SP.SPId = SPDet.SPId And SPDet.PrdId = ? And "
                  "SP.NewId = ? And SP.OldId = ? And "
                  "Format(SP.DocDate,'yyyyMMdd') <= ? And SP.DocId IN (") +
              marks +
              QStringLiteral(
                  ") order by SP.DocDate desc, SP.SPId desc, SPDet.SPDetId desc "
                  "limit 1");
    } else if (which == LineInDocument::FirstOfSelectedYear) {
        // The net rate in a document is the rate of the product's first line
        // there, and only of a document of the selected company and year.
        sql = QStringLiteral("Select ") + kRateColumns +
              QStringLiteral(
                  " from SP, SPDet where SP.SPId = SPDet.SPId and SP.SPId = ? and "
                  "SPDet.PrdId = ? and SP.NewId = ? and SP.OldId = ? order by SPDet.SPDetId "
                  "limit 1");
        values = {docId, prdId, session.intSelNewId, session.intSelOldId};
    } else {
        // The document id alone decides here: date, kinds, company and year are not looked at. A
        // product entered on several lines is read from the one with the highest SPDetId.
        sql = QStringLiteral("Select ") + kRateColumns +
              QStringLiteral(
                  " from SP, SPDet where SP.SPId = SPDet.SPId and SP.SPId = ? and "
                  "SPDet.PrdId = ? order by SPDet.SPDetId desc limit 1");
        values = {docId, prdId};
    }
    *row = runQuery(cn, sql, values);
    if (!row->isActive()) {
        const DbError e = DbError::from(row->lastError(), cn);
        steps.failRead(e.number, e.description);
        return false;
    }
    return true;
}

// A Null gives 0. GetRevisedRate relies on this for Disc3Rate and EduRate, which it does not pass
// through anyNull.
double number(const QVariant& v) {
    return v.toDouble();
}

}  // namespace

// Builds the rate per unit in two stages, first from the line's own percentages and then from
// those of the header. It works in plain doubles without rounding between steps, unlike
// netLineRate. A step that cannot be worked leaves its part at 0 and the rest goes on, so a report
// may come with a result other than 0.
double GetRevisedRate(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                      long long prdId, const QString& kinds, long long docId, WriteResult& told) {
    const RateSteps s(told, kRevisedRateLabel, true, QStringLiteral("GetRevisedRate"));
    QSqlQuery q;
    if (!latestLine(session, cn, date, prdId, kinds, docId, s, &q) || !q.isActive() || !q.next())
        return 0;
    const QVariant qty = q.value(QStringLiteral("Qty")), rate = q.value(QStringLiteral("Rate")),
                   disc1 = q.value(QStringLiteral("Disc1Rate")),
                   disc2 = q.value(QStringLiteral("Disc2Rate")),
                   disc3 = q.value(QStringLiteral("Disc3Rate")),
                   exRate = q.value(QStringLiteral("ExRate")),
                   eduRate = q.value(QStringLiteral("EduRate")),
                   insVal = q.value(QStringLiteral("InsVal")),
                   discRate = q.value(QStringLiteral("DiscRate")),
                   taxRate = q.value(QStringLiteral("STaxRate")),
                   addRate = q.value(QStringLiteral("AddOthRate")),
                   lessRate = q.value(QStringLiteral("LessOthRate")),
                   totRate = q.value(QStringLiteral("TOTRate"));
    const double r = number(rate);

    // The third discount, the education cess rate and the insurance of a
    // line belong to an older design of the line that no document of this
    // program writes: left empty they count 0, as nothing to add.
    double d1 = 0, d3 = 0, ex = 0, edu = 0, d2 = 0, ins = 0, base = 0;
    // Each step works on the value left by those before it, so their order is part of the result.
    // With Rate 100, Disc1Rate 10, ExRate 10, Disc2Rate 10, InsVal 20, Qty 10 and the rest 0: d1
    // is 10, ex is 10% of 90 = 9, d2 is 10% of 99 = 9.9 and is added, ins is 2, and base is 110.9.
    if (!s.anyNull({rate, disc1})) d1 = r * number(disc1) / 100;
    if (!s.anyNull({rate})) d3 = (r - d1) * number(disc3) / 100;
    if (!s.anyNull({rate, exRate})) ex = (r - d1 - d3) * number(exRate) / 100;
    edu = ex * number(eduRate) / 100;
    if (!s.anyNull({rate, disc2})) d2 = (r - d1 - d3 + ex + edu) * number(disc2) / 100;
    // An empty InsVal is skipped without a report, whatever the quantity. InsVal 0 with Qty 0 is 0
    // / 0 and stays silent under this function's quiet setting; InsVal 20 with Qty 0 is reported.
    if (!insVal.isNull() && !s.anyNull({qty})) ins = s.divide(number(insVal), number(qty));
    if (!s.anyNull({rate})) base = r - d1 - d3 + ex + edu + d2 + ins;

    double disc = 0, addOth = 0, tax = 0, lessOth = 0, tot = 0;
    // With base 200, discount 10, additions 5, tax 10, deductions 10 and TOT 1 percent: disc is
    // 20, addOth 9 and tax 18, both on 180; lessOth is 20.7 on 207, tot is 1.863 on 186.3, and the
    // result is 188.163. The additions leave the tax out of their base, while netLineRate includes
    // it when its rates are chained.
    if (!s.anyNull({discRate})) disc = base * number(discRate) / 100;
    if (!s.anyNull({addRate})) addOth = (base - disc) * number(addRate) / 100;
    if (!s.anyNull({taxRate})) tax = (base - disc) * number(taxRate) / 100;
    if (!s.anyNull({lessRate})) lessOth = (base - disc + tax + addOth) * number(lessRate) / 100;
    if (!s.anyNull({totRate})) tot = (base - disc + tax + addOth - lessOth) * number(totRate) / 100;
    return base - disc + tax + addOth - lessOth + tot;
}

namespace {

// How a net line rate is formed from the line value L (quantity times rate
// less discount 1, discount 2 added or subtracted) and the header's
// discount, tax, other additions and other deductions.
struct NetRateForm {
    // With a line value of 500, discount 1 of 20 and discount 2 of 10, false gives 490 and true
    // gives 470.
    bool subtractDisc2 = false;
    // Each header rate applied to L itself; else each to the value left
    // after the charges before it.
    bool ratesOnLineValue = false;
    // A quantity of 0 or below divides by 1; else it is a division failure.
    bool quantityAtLeastOne = false;
    // Passed on to latestLine, where it counts only when a document id is given.
    LineInDocument line = LineInDocument::Last;
};

// Works the value of the whole line and divides by the quantity at the very end. With v 1000,
// discount 10, tax 10, additions 5 and deductions 10 percent on a quantity of 10: chained rates
// give 1000 - 100 + 90 + 49.50 = 1039.50, less 103.95, so 93.555 each; rates on v give 1000 - 100
// + 100 + 50 - 100 = 950, so 95 each.
double netLineRate(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                   long long prdId, const QString& kinds, long long docId, const RateSteps& s,
                   const NetRateForm& form) {
    QSqlQuery q;
    if (!latestLine(session, cn, date, prdId, kinds, docId, s, &q, form.line) || !q.isActive() ||
        !q.next())
        return 0;
    const QVariant qty = q.value(QStringLiteral("Qty")), rate = q.value(QStringLiteral("Rate")),
                   disc1Val = q.value(QStringLiteral("Disc1Val")),
                   disc2Val = q.value(QStringLiteral("Disc2Val")),
                   discRate = q.value(QStringLiteral("DiscRate")),
                   taxRate = q.value(QStringLiteral("STaxRate")),
                   addRate = q.value(QStringLiteral("AddOthRate")),
                   lessRate = q.value(QStringLiteral("LessOthRate"));

    // The line value and the header's charges are amounts: kept to the paisa.
    Money v, disc, tax, addOth, lessOth;
    // One Null among the four leaves v at 0, and the percentages worked from v then come to 0 as
    // well.
    if (!s.anyNull({qty, rate, disc1Val, disc2Val})) {
        const Money disc2 = Money::fromVariant(disc2Val);
        v = Money::fromDouble(number(qty) * number(rate)) - Money::fromVariant(disc1Val) +
            (form.subtractDisc2 ? -disc2 : disc2);
    }
    const bool flat = form.ratesOnLineValue;
    if (!s.anyNull({discRate})) disc = v.percent(number(discRate));
    if (!s.anyNull({taxRate})) tax = (flat ? v : v - disc).percent(number(taxRate));
    if (!s.anyNull({addRate})) addOth = (flat ? v : v - disc + tax).percent(number(addRate));
    const Money c = v - disc + tax + addOth;
    if (!s.anyNull({lessRate})) lessOth = (flat ? v : c).percent(number(lessRate));
    // Tested apart from the division: number() would turn a Null quantity into 0 and report a
    // division failure, or divide by 1, in place of the Null.
    if (s.anyNull({qty})) return 0;
    // Only 0 and negative quantities take the divisor 1; a quantity of 0.5 still divides by 0.5.
    if (form.quantityAtLeastOne && number(qty) <= 0) return (c - lessOth).toDouble();
    return s.divide((c - lessOth).toDouble(), number(qty));
}

}  // namespace

// The empty braces keep the defaults of NetRateForm: discount 2 added, header rates chained, a
// quantity of 0 reported. With quietOverflow false, 0 divided by 0 is reported too.
double GetRevisedRate2(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                       long long prdId, const QString& kinds, long long docId, WriteResult& told) {
    const RateSteps s(told, kRevisedRate2Label, false, QStringLiteral("GetRevisedRate2"));
    return netLineRate(session, cn, date, prdId, kinds, docId, s, {});
}

double GetLastRevisedRate(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                          long long prdId, const QString& kinds, WriteResult& told) {
    const RateSteps s(told, QStringLiteral("Get revised rate "), true,
                      QStringLiteral("GetLastRevisedRate"));
    // The document id 0 makes latestLine search by date and kinds. The flags subtract discount 2
    // and apply each header rate to the line value; a quantity of 0 still goes to divide, where 0
    // / 0 passes silently.
    return netLineRate(session, cn, date, prdId, kinds, 0, s, {true, true, false});
}

double GetPrdNetRateInDoc(const YearContext& session, long long spId, long long prdId,
                          const QSqlDatabase& cn, WriteResult& told) {
    // Needed before the call below: an id under 1 would turn latestLine to its search by date, and
    // the date and kinds passed here are empty because a read by document does not use them.
    if (spId < 1) return 0;
    const RateSteps s(told, QStringLiteral("(01/16) "), false, QStringLiteral("GetPrdNetRateInDoc"),
                      kTitleInformation, MsgIcon::Information);
    return netLineRate(session, cn, QDate(), prdId, QString(), spId, s,
                       {true, true, true, LineInDocument::FirstOfSelectedYear});
}

namespace {

// One duty of a register of the year before a date: the first total less
// the second. Names come from the fixed tables below.
struct RegisterSums {
    QString table, dateColumn;
    // The balance is the total of the first less that of the second, so their order sets the sign.
    QString columns[2];  // the column of each total
    QString kindColumn;  // when set, each total takes the rows of its own kind
    int kinds[2] = {0, 0};
};

// Both totals run over the same PLA rows and differ in the column, so no kind is set and the two
// zeros are not used.
RegisterSums plaSums(const QString& drColumn, const QString& crColumn) {
    return {QStringLiteral("PLA"), QStringLiteral("PLADate"), {drColumn, crColumn}, {}, {0, 0}};
}

// The excise register: entries of kind 225 add, excise debits (226) subtract.
RegisterSums exciseSums(const QString& column) {
    // The reverse of plaSums: one column read twice, told apart by the entry kind. Entries of 500
    // of the adding kind and 120 of the subtracting kind leave 380.
    return {QStringLiteral("Ex1"),
            QStringLiteral("ExDocDate"),
            {column, column},
            QStringLiteral("ExDocId"),
            {kExciseOpeningAddKind, kExciseOpeningSubtractKind}};
}

// The balance before the date; 0 after the report when either total cannot
// be read (never one total without the other).
Money registerBalance(const YearContext& session, const QDate& date, const RegisterSums& r,
                      const QString& label, WriteResult& st) {
    Money sums[2];
    for (int i = 0; i < 2; ++i) {
        // The comparison below is strictly "before", so entries of the given day are left out of
        // the opening balance. The date pattern has to match the one in the statement.
        QVariantList values{session.intSelNewId, session.intSelOldId,
                            date.toString(QStringLiteral("yyyy-MM-dd"))};
        QString sql = QStringLiteral(
                          "Select sum(%1) from %2 where NewId = ? and OldId = ? and "
                          "Format(%3,'yyyy-MM-dd') < ?")
                          .arg(r.columns[i], r.table, r.dateColumn);
        // The condition and its value are both added last, which keeps the placeholders and the
        // values in step.
        if (!r.kindColumn.isEmpty()) {
            sql += QStringLiteral(" and %1 = ?").arg(r.kindColumn);
            values << r.kinds[i];
        }
        QSqlQuery q = runQuery(session.cnDat2, sql, values);
        if (!q.isActive()) {
            // Recorded with fail, where the rate and last-value readers above use note.
            st.fail(LabelledErrorMessage(label, kTitleInformation, MsgIcon::Information, q,
                                         session.cnDat2));
            return Money();
        }
        if (q.next()) sums[i] = Money::fromVariant(q.value(0));
    }
    // Reached only when both statements ran.
    return sums[0] - sums[1];
}

}  // namespace

Money GetPlaOpeningEX(const YearContext& session, const QDate& date, WriteResult& st) {
    return registerBalance(session, date,
                           plaSums(QStringLiteral("DrAmtEX"), QStringLiteral("CrAmtEX")),
                           kPlaExLabel, st);
}

Money GetPlaOpeningET(const YearContext& session, const QDate& date, WriteResult& st) {
    return registerBalance(session, date,
                           plaSums(QStringLiteral("DrAmtET"), QStringLiteral("CrAmtET")),
                           kPlaECessLabel, st);
}

Money GetPlaOpeningHE(const YearContext& session, const QDate& date, WriteResult& st) {
    return registerBalance(session, date,
                           plaSums(QStringLiteral("DrAmtHE"), QStringLiteral("CrAmtHE")),
                           kPlaHELabel, st);
}

// Serves all three duties of the PLA register, chosen by `duty`, and not only the one in its name.
// An unknown duty gives a zero amount without a report.
Money GetPlaOpeningHECess(const YearContext& session, int duty, const QDate& date,
                          WriteResult& st) {
    switch (duty) {
        case kPlaDutyExcise:
            return GetPlaOpeningEX(session, date, st);
        case kPlaDutyECess:
            return GetPlaOpeningET(session, date, st);
        case kPlaDutyHECess:
            return GetPlaOpeningHE(session, date, st);
        default:
            return Money();
    }
}

Money GetExOpDuty(const YearContext& session, const QDate& date, WriteResult& st) {
    return registerBalance(session, date, exciseSums(QStringLiteral("ExAmt")), kExOpDutyLabel, st);
}

Money GetExOpCess(const YearContext& session, const QDate& date, WriteResult& st) {
    return registerBalance(session, date, exciseSums(QStringLiteral("ETAmt")), kExOpCessLabel, st);
}

Money GetExOpHECess(const YearContext& session, const QDate& date, WriteResult& st) {
    return registerBalance(session, date, exciseSums(QStringLiteral("HEAmt")), kExOpHECessLabel,
                           st);
}

// Takes the same duty codes as GetPlaOpeningHECess but reads the excise register; an unknown part
// is a silent zero here too.
Money GetExOpeningBal(const YearContext& session, int part, const QDate& date, WriteResult& st) {
    switch (part) {
        case kPlaDutyExcise:
            return GetExOpDuty(session, date, st);
        case kPlaDutyECess:
            return GetExOpCess(session, date, st);
        case kPlaDutyHECess:
            return GetExOpHECess(session, date, st);
        default:
            return Money();
    }
}

// Adds up the targets whose whole period lies between the two dates. Asked for 1 April to 30 June,
// it counts a target for May but not one running from 1 June to 31 July.
double GetTarget(const QSqlDatabase& cn, const QDate& from, const QDate& to, long long id,
                 int accountLevel, int productLevel, long long productSideId, WriteResult& st) {
    // Indexed by level minus one: account level 2 is ActGrpId, product level 3 is PrdGrpMnId.
    // Another level needs an entry here and a wider range in the test below.
    static const QString accountColumns[] = {QStringLiteral("ActId"), QStringLiteral("ActGrpId")};
    static const QString productColumns[] = {QStringLiteral("PrdId"), QStringLiteral("PrdGrpId"),
                                             QStringLiteral("PrdGrpMnId")};
    // Also keeps the array indexes in bounds. Product level 0 is valid and means no product
    // condition, while an account level is required.
    if (accountLevel < 1 || accountLevel > 2 || productLevel < 0 || productLevel > 3) return 0;
    const QString iso = QStringLiteral("yyyy-MM-dd");
    QString sql = QStringLiteral(
        "select sum(TrgtVal) from Target where Format(FrDt,'yyyy-MM-dd') >= ? and "
        "Format(ToDt,'yyyy-MM-dd') <= ?");
    QVariantList values{from.toString(iso), to.toString(iso)};
    // The product condition comes before the account one, and each value is appended together with
    // its condition; moving one without the other would bind the ids to the wrong columns.
    if (productLevel > 0) {
        sql += QStringLiteral(" and %1 = ?").arg(productColumns[productLevel - 1]);
        values << productSideId;
    }
    sql += QStringLiteral(" and %1 = ?").arg(accountColumns[accountLevel - 1]);
    values << id;
    return GetSqlNumber(cn, sql, values, st);
}

}  // namespace hal
