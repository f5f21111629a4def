/*
 * Adds up the taxable base or the tax of document lines in SQL. taxSum answers for one kind and
 * rate with a single number; the Halcyra and ZT routines choose base or tax and pass the query on.
 * taxSumsByRate reads all rate combinations of a period in one grouped statement. Both use the
 * same base expression, so a single figure and a grouped one are made alike. Placeholders are
 * positional, so values must be bound in the order of the text.
 */
#include "tax/tax_sums.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal::gst {
namespace {

// Null columns count 0, so that one empty column never drops a whole line.
const QString kBaseSum = QStringLiteral(
    "sum(coalesce(SPDet.Qty, 0) * coalesce(SPDet.Rate, 0) - coalesce(SPDet.Disc1Val, 0) + "
    "coalesce(SPDet.Add1Val, 0) + coalesce(SPDet.PackChrgVal, 0) + coalesce(SPDet.ECessVal, 0) + "
    "coalesce(SPDet.HECessVal, 0) + coalesce(SPDet.EDVal, 0))");

enum class SumPart { Base, Tax };

double taxSum(Session& session, WriteResult& notes, const TaxSumQuery& q, SumPart part) {
    const QString label =
        part == SumPart::Base ? QStringLiteral("(BasicHalcyra) ") : QStringLiteral("(TaxHalcyra) ");
    QString kinds;
    QVariantList values;
    // The list is needed for a single document too, because the kinds limit that form as well.
    if (!BindNumberList(q.docKinds, &kinds, &values)) {
        notes.note(LabelledErrorMessage(
            label, kTitleInformation, MsgIcon::Information, -1,
            QStringLiteral("The list of document kinds is not a list of numbers."), q.docKinds));
        return 0;
    }
    TaxColumns cols{};
    // For the base of an unknown kind cols keeps its null pointers. The valueColumn made from them
    // goes unused, because the base reads kBaseSum and its rate test is left out.
    const bool known = taxColumnsOf(q.kind, &cols);
    // An unknown kind reads the CGST pair for its tax, and no rate for its base.
    if (!known && part == SumPart::Tax) taxColumnsOf(QStringLiteral("CGST"), &cols);
    const QString valueColumn =
        QStringLiteral("coalesce(SPDet.%1, 0)").arg(QLatin1String(cols.value));
    // A line of Qty 10 at Rate 5 with Disc1Val 2 and EDVal 4 adds 50 - 2 + 4 = 52 to the base.
    QString sql = QStringLiteral("SELECT ") +
                  (part == SumPart::Base ? kBaseSum : QStringLiteral("sum(") + valueColumn + u')') +
                  QStringLiteral(" FROM SP JOIN SPDet ON SP.SPId = SPDet.SPId WHERE ");
    const bool oneDocument = q.docId > 0;
    QVariantList bound;
    if (oneDocument) {
        // SPId names the document and DocId its kind, so a document whose kind is not in docKinds
        // gives 0.
        sql += QStringLiteral("SP.SPId = ?");
        bound << q.docId;
    } else {
        sql += QStringLiteral("SP.DocDate >= ? AND SP.DocDate <= ?");
        // Bound as yyyy-MM-dd text, a form in which text order is also date order.
        bound << q.from.toString(Qt::ISODate) << q.to.toString(Qt::ISODate);
    }
    sql += QStringLiteral(" AND SP.DocId IN (") + kinds + QStringLiteral(") AND SP.NewId = ?");
    // The id or the two dates come first, then the kinds, then NewId, and last the rate added
    // below.
    bound << values << session.intSelNewId;
    // The tax of one document at rate 0 is its whole tax of the kind.
    const bool rateTest = part == SumPart::Base ? known : (!oneDocument || q.rate > 0);
    // For the base of a known kind, rate 0 is tested even within one document: it gives the base
    // of the lines at rate 0, not of the whole document.
    if (rateTest) {
        sql += QStringLiteral(" AND coalesce(SPDet.%1, 0) = ?").arg(QLatin1String(cols.rate));
        bound << q.rate;
    }
    if (q.lines == TaxLines::WithoutIgst)
        sql += QStringLiteral(" AND coalesce(SPDet.IGSTRate, 0) = 0");
    // Kept prepared: the returns and a bill's exports ask the same sums
    // again and again.
    WriteResult read;
    const std::optional<QVariant> v = firstKeptValue(session.cnDat, sql, bound, read);
    if (!read) {
        notes.note(LabelledErrorMessage(label, kTitleInformation, MsgIcon::Information,
                                        read.error.number, read.error.description,
                                        read.error.source));
        return 0;
    }
    return v ? ZTISNullNum(*v) : 0;
}

}  // namespace

QList<TaxRateGroup> taxSumsByRate(Session& session, const QDate& from, const QDate& to,
                                  const QString& docKinds, const QString& label, WriteResult& st) {
    QList<TaxRateGroup> out;
    QString kinds;
    // The dates stand before the kinds, as in the statement; the kinds are collected apart and
    // appended below.
    QVariantList values{from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    QVariantList kindValues;
    if (!BindNumberList(docKinds, &kinds, &kindValues)) {
        st.fail(LabelledErrorMessage(
            label, kTitleInformation, MsgIcon::Information, -1,
            QStringLiteral("The list of document kinds is not a list of numbers."), docKinds));
        return out;
    }
    values << kindValues << session.intSelNewId;
    // GROUP BY and ORDER BY name the rates by their place in the select list, and the loop reads
    // by index, so a changed column order must be followed in both. Null rates become 0 before the
    // grouping, so those lines join the group at rate 0.
    QSqlQuery r = runQuery(
        session.cnDat,
        QStringLiteral("SELECT coalesce(SPDet.STax1Rate, 0), coalesce(SPDet.SGSTRate, 0), "
                       "coalesce(SPDet.IGSTRate, 0), coalesce(SPDet.CESSRate, 0), ") +
            kBaseSum +
            QStringLiteral(", sum(coalesce(SPDet.STax1Val, 0)), sum(coalesce(SPDet.SGSTVal, 0)), "
                           "sum(coalesce(SPDet.IGSTVal, 0)), sum(coalesce(SPDet.CESSVal, 0)) FROM "
                           "SP JOIN SPDet ON SP.SPId = SPDet.SPId WHERE SP.DocDate >= ? AND "
                           "SP.DocDate <= ? AND SP.DocId IN (") +
            kinds + QStringLiteral(") AND SP.NewId = ? GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"),
        values);
    if (!r.isActive()) {
        st.fail(
            LabelledErrorMessage(label, kTitleInformation, MsgIcon::Information, r, session.cnDat));
        return out;
    }
    while (r.next()) {
        TaxRateGroup g;
        g.cgstRate = r.value(0).toDouble();
        g.sgstRate = r.value(1).toDouble();
        g.igstRate = r.value(2).toDouble();
        g.cessRate = r.value(3).toDouble();
        g.base = ZTISNullNum(r.value(4));
        g.cgst = ZTISNullNum(r.value(5));
        g.sgst = ZTISNullNum(r.value(6));
        g.igst = ZTISNullNum(r.value(7));
        g.cess = ZTISNullNum(r.value(8));
        out << g;
    }
    return out;
}

// VAT and CGST read the same pair of columns. For an unknown kind out is left as it was, and
// taxSum relies on that.
bool taxColumnsOf(const QString& kind, TaxColumns* out) {
    static const struct {
        const char* kind;
        TaxColumns cols;
    } kKinds[] = {
        {"VAT", {"STax1Rate", "STax1Val"}}, {"CGST", {"STax1Rate", "STax1Val"}},
        {"SGST", {"SGSTRate", "SGSTVal"}},  {"IGST", {"IGSTRate", "IGSTVal"}},
        {"CESS", {"CESSRate", "CESSVal"}},
    };
    for (const auto& k : kKinds)
        if (kind == QLatin1String(k.kind)) {
            *out = k.cols;
            return true;
        }
    return false;
}

double BasicHalcyra(Session& session, const TaxSumQuery& q, WriteResult& notes) {
    return taxSum(session, notes, q, SumPart::Base);
}

double TaxHalcyra(Session& session, const TaxSumQuery& q, WriteResult& notes) {
    return taxSum(session, notes, q, SumPart::Tax);
}

double ZTBasic(Session& session, const QString& layout, const TaxSumQuery& q, WriteResult& notes) {
    return layout == kTaxLayout ? BasicHalcyra(session, q, notes) : 0;
}

double ZTTax(Session& session, const QString& layout, const TaxSumQuery& q, WriteResult& notes) {
    if (layout != kTaxLayout) return 0;
    TaxSumQuery exclusive = q;
    exclusive.mode = QStringLiteral("E");
    return TaxHalcyra(session, exclusive, notes);
}

}  // namespace hal::gst
