#include "store/last_values.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <utility>

#include "core/query.h"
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

QString dayText(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

void reportQueryFailure(Prompter& prompter, const QString& label, const QString& title,
                        MsgIcon icon, const QSqlQuery& q, const QSqlDatabase& cn) {
    const DbError e = DbError::from(q.lastError(), cn);
    ShowLabelledError(prompter, label, title, icon, e.number, e.description, e.source);
}

// --- GetLastDocValue

// The SPDet column that a column number reads in every mode (empty for the
// numbers with their own rule or none).
QString lineColumn(int column) {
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
        case kLastDocTaxKind:
            return QStringLiteral("SPDet.PrdExt5");
        default:
            return {};
    }
}

// The leading number of a text, as the legacy Val reads it ("2x" is 2,
// "x" and "" are 0).
double leadingNumber(const QString& text) {
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit() || (c == QLatin1Char('.') && !digits.contains(QLatin1Char('.'))) ||
            (digits.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            digits += c;
        else
            break;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0;
}

// The first value of the query's first row as a number; 0 without a row;
// "(Fun 01/18) " and 0 for a Null or a failing read. amount: read to the paisa.
// firstCharacter: the number in the value's first character.
double firstLastDocValue(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                         const QVariantList& values, bool amount = false,
                         bool firstCharacter = false) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        reportQueryFailure(prompter, kLastDocValueLabel, kTitleInformation, MsgIcon::Information, q,
                           cn);
        return 0;
    }
    if (!q.next()) return 0;
    const QVariant v = q.value(0);
    if (v.isNull()) {
        ShowLabelledError(prompter, kLastDocValueLabel, kTitleInformation, MsgIcon::Information,
                          kErrInvalidNull, kNullText, QStringLiteral("GetLastDocValue"));
        return 0;
    }
    if (firstCharacter) return leadingNumber(v.toString().left(1));
    if (amount) return Money::fromVariant(v).toDouble();
    if (v.typeId() == QMetaType::QString) return leadingNumber(v.toString());
    return v.toDouble();
}

}  // namespace

double GetLastDocValue(const QSqlDatabase& cn, long long prdId, int kind, int companyId, int yearId,
                       int mode, int column, Prompter& prompter, const QDate& date) {
    if (mode != kLastDocLatest && mode != kLastDocEarliest && mode != kLastDocOnDate) return 0;
    const bool latest = mode == kLastDocLatest;

    if (latest && kind == kOpeningStockKind &&
        (column == kLastDocTaxKind || column == kLastDocExRate)) {
        const QString col =
            column == kLastDocTaxKind ? QStringLiteral("TaxType") : QStringLiteral("TaxRate");
        return firstLastDocValue(prompter, cn,
                                 QStringLiteral("Select ") + col +
                                     QStringLiteral(" From OpStk Where NewId = ? AND PrdId = ? "
                                                    "And OldId = ? And DocId = ?"),
                                 {companyId, prdId, yearId, kind});
    }
    if (column == kLastDocOrderRate) {
        if (!latest) return 0;
        return firstLastDocValue(
            prompter, cn,
            QStringLiteral("Select SpOrdDet.Rate From SpOrd, SpOrdDet Where SpOrd.SpOrdID = "
                           "SpOrdDet.SpOrdId And SpOrd.NewId = ? AND SpOrdDet.PrdId = ? And "
                           "SpOrd.OldId = ? And SpOrd.DocId = ? Order By SPOrd.DocDate DESC"),
            {companyId, prdId, yearId, kind});
    }

    QString col = lineColumn(column);
    if (col.isEmpty() && latest && column == kLastDocExRate) col = QStringLiteral("SPDet.ExRate");
    if (col.isEmpty() && latest && column == kLastDocExPUnit) col = QStringLiteral("SPDet.ExPUnit");
    if (col.isEmpty()) return 0;

    QString sql = QStringLiteral("Select ") + col +
                  QStringLiteral(
                      " From Sp, SpDet Where Sp.SpID = SpDet.SpId And Sp.NewId = ? AND "
                      "SpDet.PrdId = ? And Sp.OldId = ? And Sp.DocId = ?");
    QVariantList values{companyId, prdId, yearId, kind};
    if (mode == kLastDocLatest) {
        sql += QStringLiteral(" Order By SP.DocDate DESC");
    } else if (mode == kLastDocEarliest) {
        sql += QStringLiteral(" Order By SP.DocDate ASC");
    } else {
        sql += QStringLiteral(" And Format(Sp.DocDate,'yyyyMMdd') = ?");
        values << dayText(date);
    }
    return firstLastDocValue(prompter, cn, sql, values,
                             column == kLastDocDisc1Val || column == kLastDocDisc2Val,
                             column == kLastDocTaxKind);
}

namespace {

// --- the revised rates

// The steps of one rate computation: a step whose input is Null, or that
// divides by 0, counts as 0 and is reported under the routine's label
// (0 divided by 0 silently when quietOverflow).
class RateSteps {
  public:
    RateSteps(Prompter& prompter, QString label, bool quietOverflow, QString source)
        : prompter_(prompter),
          label_(std::move(label)),
          quietOverflow_(quietOverflow),
          source_(std::move(source)) {}

    // A failing read of the line: always reported.
    void failRead(int number, const QString& description) const {
        ShowLabelledError(prompter_, label_, kTitleInformative, MsgIcon::Exclamation, number,
                          description, source_);
    }

    void fail(int number, const QString& description) const {
        if (number == kErrOverflow && quietOverflow_) return;
        ShowLabelledError(prompter_, label_, kTitleInformative, MsgIcon::Exclamation, number,
                          description, source_);
    }

    // True (after the report) when one of the stored inputs is Null.
    bool anyNull(std::initializer_list<QVariant> inputs) const {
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
    Prompter& prompter_;
    QString label_;
    bool quietOverflow_;
    QString source_;
};

const QString kRateColumns = QStringLiteral(
    "SPDet.Qty, SPDet.Rate, SPDet.Disc1Rate, SPDet.Disc1Val, SPDet.Disc2Rate, SPDet.Disc2Val, "
    "SPDet.Disc3Rate, SPDet.ExRate, SPDet.EduRate, SPDet.InsVal, SP.DiscRate, SP.STaxRate, "
    "SP.AddOthRate, SP.LessOthRate, SP.TOTRate");

// The product's latest line as the revised-rate routines read it: positioned
// on the row, or not active/without a row. false (after the report) when the
// read failed.
bool latestLine(const Session& session, const QSqlDatabase& cn, const QDate& date, long long prdId,
                const QString& kinds, long long docId, const RateSteps& steps, QSqlQuery* row) {
    QString sql;
    QVariantList values;
    if (docId < 1) {
        QString marks;
        values = {prdId, session.intSelNewId, session.intSelOldId, dayText(date)};
        if (!BindNumberList(kinds, &marks, &values)) {
            steps.failRead(
                -1, QStringLiteral("The document kinds are not a list of numbers: ") + kinds);
            return false;
        }
        if (marks.isEmpty()) return true;  // no kind listed: no line
        sql = QStringLiteral("Select ") + kRateColumns +
              QStringLiteral(
                  " from SP, SPDet where SP.SPId = SPDet.SPId And SPDet.PrdId = ? And "
                  "SP.NewId = ? And SP.OldId = ? And "
                  "Format(SP.DocDate,'yyyyMMdd') <= ? And SP.DocId IN (") +
              marks +
              QStringLiteral(
                  ") order by SP.DocDate desc, SP.SPId desc, SPDet.SPDetId desc "
                  "limit 1");
    } else {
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

double number(const QVariant& v) {
    return v.toDouble();
}

}  // namespace

double GetRevisedRate(const Session& session, const QSqlDatabase& cn, const QDate& date,
                      long long prdId, const QString& kinds, long long docId, Prompter& prompter) {
    const RateSteps s(prompter, kRevisedRateLabel, true, QStringLiteral("GetRevisedRate"));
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

    double d1 = 0, d3 = 0, ex = 0, edu = 0, d2 = 0, ins = 0, base = 0;
    if (!s.anyNull({rate, disc1})) d1 = r * number(disc1) / 100;
    if (!s.anyNull({rate, disc3})) d3 = (r - d1) * number(disc3) / 100;
    if (!s.anyNull({rate, exRate})) ex = (r - d1 - d3) * number(exRate) / 100;
    if (!s.anyNull({eduRate})) edu = ex * number(eduRate) / 100;
    if (!s.anyNull({rate, disc2})) d2 = (r - d1 - d3 + ex + edu) * number(disc2) / 100;
    if (!s.anyNull({insVal, qty})) ins = s.divide(number(insVal), number(qty));
    if (!s.anyNull({rate})) base = r - d1 - d3 + ex + edu + d2 + ins;

    double disc = 0, addOth = 0, tax = 0, lessOth = 0, tot = 0;
    if (!s.anyNull({discRate})) disc = base * number(discRate) / 100;
    if (!s.anyNull({addRate})) addOth = (base - disc) * number(addRate) / 100;
    if (!s.anyNull({taxRate})) tax = (base - disc) * number(taxRate) / 100;
    if (!s.anyNull({lessRate})) lessOth = (base - disc + tax + addOth) * number(lessRate) / 100;
    if (!s.anyNull({totRate})) tot = (base - disc + tax + addOth - lessOth) * number(totRate) / 100;
    return base - disc + tax + addOth - lessOth + tot;
}

double GetRevisedRate2(const Session& session, const QSqlDatabase& cn, const QDate& date,
                       long long prdId, const QString& kinds, long long docId, Prompter& prompter) {
    const RateSteps s(prompter, kRevisedRate2Label, false, QStringLiteral("GetRevisedRate2"));
    QSqlQuery q;
    if (!latestLine(session, cn, date, prdId, kinds, docId, s, &q) || !q.isActive() || !q.next())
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
    if (!s.anyNull({qty, rate, disc1Val, disc2Val}))
        v = Money::fromDouble(number(qty) * number(rate)) - Money::fromVariant(disc1Val) +
            Money::fromVariant(disc2Val);
    if (!s.anyNull({discRate})) disc = v.percent(number(discRate));
    if (!s.anyNull({taxRate})) tax = (v - disc).percent(number(taxRate));
    if (!s.anyNull({addRate})) addOth = (v - disc + tax).percent(number(addRate));
    const Money c = v - disc + tax + addOth;
    if (!s.anyNull({lessRate})) lessOth = c.percent(number(lessRate));
    if (s.anyNull({qty})) return 0;
    return s.divide((c - lessOth).toDouble(), number(qty));
}

namespace {

// Debits less credits of one PLA duty before the date; 0 after the report
// when either sum cannot be read (never one sum without the other).
Money plaBalance(const Session& session, const QDate& date, const QString& drColumn,
                 const QString& crColumn, const QString& label, Prompter& prompter) {
    const QVariantList values{session.intSelNewId, session.intSelOldId,
                              date.toString(QStringLiteral("yyyy-MM-dd"))};
    Money sums[2];
    const QString columns[2] = {drColumn, crColumn};
    for (int i = 0; i < 2; ++i) {
        QSqlQuery q = runQuery(session.cnDat2,
                               QStringLiteral("Select sum(") + columns[i] +
                                   QStringLiteral(") from PLA where NewId = ? and OldId = ? and "
                                                  "Format(PLADate,'yyyy-MM-dd') < ?"),
                               values);
        if (!q.isActive()) {
            reportQueryFailure(prompter, label, kTitleInformation, MsgIcon::Information, q,
                               session.cnDat2);
            return Money();
        }
        if (q.next()) sums[i] = Money::fromVariant(q.value(0));
    }
    return sums[0] - sums[1];
}

}  // namespace

Money GetPlaOpeningEX(const Session& session, const QDate& date, Prompter& prompter) {
    return plaBalance(session, date, QStringLiteral("DrAmtEX"), QStringLiteral("CrAmtEX"),
                      kPlaExLabel, prompter);
}

Money GetPlaOpeningET(const Session& session, const QDate& date, Prompter& prompter) {
    return plaBalance(session, date, QStringLiteral("DrAmtET"), QStringLiteral("CrAmtET"),
                      kPlaECessLabel, prompter);
}

Money GetPlaOpeningHE(const Session& session, const QDate& date, Prompter& prompter) {
    return plaBalance(session, date, QStringLiteral("DrAmtHE"), QStringLiteral("CrAmtHE"),
                      kPlaHELabel, prompter);
}

Money GetPlaOpeningHECess(const Session& session, int duty, const QDate& date, Prompter& prompter) {
    switch (duty) {
        case kPlaDutyExcise:
            return GetPlaOpeningEX(session, date, prompter);
        case kPlaDutyECess:
            return GetPlaOpeningET(session, date, prompter);
        case kPlaDutyHECess:
            return GetPlaOpeningHE(session, date, prompter);
        default:
            return Money();
    }
}

}  // namespace hal
