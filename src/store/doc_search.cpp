/*
 * Looks up documents in SP and orders in SPOrd, each within the session's selected NewId, OldId
 * and one kind. The picker's rows are gathered in two steps, documents from the year connection
 * and party names from the masters one, then turned into text cells. Prefixes are folded by
 * normalizedPrefix before they are compared with SP, while a typed order number is matched as one
 * joined text.
 */
#include "store/doc_search.h"

#include <QHash>
#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "platform/database.h"
#include "store/docstore.h"

namespace hal {

QList<DocSearchRow> searchDocuments(const YearContext& session, int docId, WriteResult& told) {
    QList<DocSearchRow> out;
    // The excise trading purchase voucher keeps its supplier in Act2Id (Act1Id
    // is the purchase account).
    QSqlQuery q = runQuery(session.cnDat,
                           QStringLiteral("Select SPId, DocPref, DocNo, DocDate, Case When DocId = "
                                          "1 Then Act2Id Else Act1Id End from SP where NewId = ? "
                                          "And OldId = ? And DocId = ? Order By DocPref, DocNo"),
                           {session.intSelNewId, session.intSelOldId, docId});
    // Whatever a look-up gives is kept, even an empty name, so a failed one is neither repeated
    // nor noted again for the party's next document.
    QHash<long long, QString> names;
    QList<long long> parties;
    while (q.next()) {
        DocSearchRow r;
        r.spId = q.value(0).toLongLong();
        r.docPref = q.value(1).toString();
        r.docNo = q.value(2).toLongLong();
        // The first ten characters drop a time part: "2024-04-01 00:00:00" reads as 1 April 2024.
        // Text that is not an ISO date gives an invalid date.
        r.docDate = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
        r.act1Id = q.value(4).toLongLong();
        parties << r.act1Id;
        out << r;
    }
    // The names live in the masters file: one look-up per party.
    for (int i = 0; i < out.size(); ++i) {
        const long long act = parties[i];
        if (!names.contains(act))
            names.insert(
                act, GetSqlTextNoted(session.cnMst,
                                     QStringLiteral("Select ActName from ActMst where ActId = ?"),
                                     {act}, told));
        out[i].party = names.value(act);
    }
    return out;
}

long long findDocument(const YearContext& session, int docId, const QString& prefix,
                       long long docNo, WriteResult& st) {
    // Should two documents share prefix and number, the lowest SPId wins. No row leaves an empty
    // value, which converts to 0.
    return GetSqlValue(
               session.cnDat,
               QStringLiteral("Select SPId from SP where NewId = ? And OldId = ? And DocId "
                              "= ? And upper(trim(coalesce(DocPref,''))) = ? And DocNo = ? "
                              "Order By SPId Limit 1"),
               {session.intSelNewId, session.intSelOldId, docId, normalizedPrefix(prefix), docNo},
               st)
        .toLongLong();
}

long long nextDocumentNo(const YearContext& session, int docId, const QString& prefix,
                         WriteResult& st) {
    const long long no =
        docStoreOf(session).nextDocNo(session.intSelNewId, session.intSelOldId, docId, prefix, st);
    return st ? no : 0;
}

QList<long long> documentSeries(const YearContext& session, int docId, const QString& prefix) {
    QString sql = QStringLiteral("Select SPId from SP where NewId = ? And OldId = ? And DocId = ?");
    QVariantList values{session.intSelNewId, session.intSelOldId, docId};
    // The condition and its value are added together, as values bind by position. A blank prefix
    // adds neither, so the whole kind is walked.
    if (!prefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" And upper(trim(coalesce(DocPref,''))) = ?");
        values << normalizedPrefix(prefix);
    }
    QList<long long> out;
    QSqlQuery q = runQuery(session.cnDat, sql + QStringLiteral(" Order By SPId"), values);
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

long long findOrderByTypedNumber(const YearContext& session, int orderKind, const QString& typed,
                                 WriteResult& st) {
    QString key = typed.trimmed().toUpper();
    key.remove(QLatin1Char(' '));
    // Typed "so 4" becomes "SO4" and meets prefix "So" with number 4. The cast keeps a number
    // stored as 4.0 from reading "4.0". Prefix "A1" with 23 and "A" with 123 both read "A123"; the
    // lower SPOrdId comes first.
    return GetSqlText(session.cnDat,
                      QStringLiteral("Select SPOrdId from SPOrd where NewId = ? And OldId = ? And "
                                     "DocId = ? And replace(upper(coalesce(DocPref,'')), ' ', '') "
                                     "|| cast(DocNo as integer) = ? Order By SPOrdId"),
                      {session.intSelNewId, session.intSelOldId, orderKind, key}, st)
        .toLongLong();
}

QStringList searchCells(const DocSearchRow& r) {
    // As text, 02/Jan/2025 sorts after 01/Apr/2025; the last cell's 2025/01/02 and 2025/04/01 sort
    // by time.
    return {r.docPref + QStringLiteral("  ") + QString::number(r.docNo),
            r.docDate.toString(QStringLiteral("dd/MMM/yyyy")), r.party, QString::number(r.spId),
            r.docDate.toString(QStringLiteral("yyyy/MM/dd"))};
}

}  // namespace hal
