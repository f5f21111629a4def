#include "tax/bill_amounts.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/line_value.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/write_result.h"

namespace hal::gst {
namespace {

const QString kBillTitle = QStringLiteral("Information message'");

// The terms of one table, every column read through coalesce so that an
// empty column counts 0 and the line still counts.
QString termsSum(const QString& table, const QStringList& plus, const QStringList& minus) {
    QString out;
    for (const QString& c : plus)
        out += (out.isEmpty() ? QString() : QStringLiteral(" + ")) + QStringLiteral("coalesce(") +
               table + u'.' + c + QStringLiteral(", 0)");
    for (const QString& c : minus)
        out += QStringLiteral(" - coalesce(") + table + u'.' + c + QStringLiteral(", 0)");
    return out;
}

// A line's basic value is its taxable value; what it adds to that for its
// share of the bill: duties and GST. The columns after Qty, Rate, Disc1Val
// and the taxable additions in billLineColumns(), in the same order.
const QStringList kShareTerms = {QStringLiteral("ECessVal"), QStringLiteral("HECessVal"),
                                 QStringLiteral("EDVal"),    QStringLiteral("AdlDuty"),
                                 QStringLiteral("STax1Val"), QStringLiteral("SGSTVal"),
                                 QStringLiteral("IGSTVal"),  QStringLiteral("CESSVal")};

struct AmountSql {
    QString lines;
    QString header;
};

AmountSql billSql() {
    return {QStringLiteral("SELECT sum(") + billLineExpression() +
                QStringLiteral(") FROM SPDet WHERE SPId = ?"),
            QStringLiteral("SELECT ") + billHeaderExpression() +
                QStringLiteral(" FROM SP WHERE SPId = ?")};
}

AmountSql basicSql() {
    // The second deduction LOVal2 is taken off, as a deduction is.
    return {QStringLiteral("SELECT sum(") + lineTaxableValueSql(QStringLiteral("SPDet")) +
                QStringLiteral(") FROM SPDet WHERE SPId = ?"),
            QStringLiteral("SELECT ") +
                termsSum(QStringLiteral("SP"),
                         {"SurVal", "STaxVal", "TOTVal", "AddOthVal", "RoundUp", "AOVal2"},
                         {"DiscVal", "LessOthVal", "LOVal2"}) +
                QStringLiteral(" FROM SP WHERE SPId = ?")};
}

// The statement is kept prepared: a bill's amounts are read at every print,
// export and check of it.
double readPart(const QSqlDatabase& cn, const QString& sql, long long spId, const QString& label,
                WriteResult& notes, bool* failed) {
    WriteResult read;
    const std::optional<QVariant> v = firstKeptValue(cn, sql, {spId}, read);
    if (!read) {
        notes.note(UserMessage{label + read.error.description, kBillTitle, MsgIcon::Information});
        *failed = true;
        return 0;
    }
    return v ? ZTISNullNum(*v) : 0;
}

double amountOf(const QSqlDatabase& cn, long long spId, const AmountSql& sql, const QString& label,
                WriteResult& notes) {
    bool failed = false;
    const double lines = readPart(cn, sql.lines, spId, label, notes, &failed);
    bool headerFailed = false;
    const double header = readPart(cn, sql.header, spId, label, notes, &headerFailed);
    // A header that cannot be read leaves no amount to stand on.
    return headerFailed ? 0 : lines + header;
}

}  // namespace

QString billLineExpression() {
    return lineTaxableValueSql(QStringLiteral("SPDet")) + QStringLiteral(" + ") +
           termsSum(QStringLiteral("SPDet"), kShareTerms, {});
}

const QStringList& billLineColumns() {
    static const QStringList columns =
        QStringList{QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Disc1Val")} +
        lineTaxableAdditions() + kShareTerms;
    return columns;
}

// Each step rounds as SQLite's own does: the product before the discount is
// taken off, then one term at a time from the left.
double billLineBasic(const double* values) {
    const double product = values[0] * values[1];
    double sum = product - values[2];
    for (qsizetype i = 0; i < lineTaxableAdditions().size(); ++i) sum += values[3 + i];
    return sum;
}

double billLineShare(const double* values) {
    double sum = billLineBasic(values);
    const qsizetype from = 3 + lineTaxableAdditions().size();
    for (qsizetype i = 0; i < kShareTerms.size(); ++i) sum += values[from + i];
    return sum;
}

QString billHeaderExpression() {
    return termsSum(
        QStringLiteral("SP"),
        {"SurVal", "STaxVal", "TOTVal", "AddOthVal", "PackChrgVal", "TransIns", "RoundUp"},
        {"DiscVal", "LessOthVal"});
}

double ZTGetBillAmtVOK(const QSqlDatabase& cnDat, long long spId, WriteResult& notes) {
    return amountOf(cnDat, spId, billSql(), QStringLiteral("(ZTGetBillAmtVOK) "), notes);
}

double ZTGetTaxBasicAmtVOK(const QSqlDatabase& cnDat, long long spId, WriteResult& notes) {
    return amountOf(cnDat, spId, basicSql(), QStringLiteral("(ZTGetTaxBasicAmtVOK) "), notes);
}

double ZTGetBillAmt(const QSqlDatabase& cnDat, long long spId, WriteResult& notes) {
    return Money::fromDouble(ZTGetBillAmtVOK(cnDat, spId, notes)).toDouble();
}

}  // namespace hal::gst
