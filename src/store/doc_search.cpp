#include "store/doc_search.h"

#include <QHash>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

QList<DocSearchRow> searchDocuments(const Session& session, int docId, Prompter& prompter) {
    QList<DocSearchRow> out;
    QSqlQuery q = runQuery(session.cnDat,
                           QStringLiteral("Select SPId, DocPref, DocNo, DocDate, Act1Id from SP "
                                          "where NewId = ? And OldId = ? And DocId = ? Order By "
                                          "DocPref, DocNo"),
                           {session.intSelNewId, session.intSelOldId, docId});
    QHash<long long, QString> names;
    QList<long long> parties;
    while (q.next()) {
        DocSearchRow r;
        r.spId = q.value(0).toLongLong();
        r.docPref = q.value(1).toString();
        r.docNo = q.value(2).toLongLong();
        r.docDate = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
        parties << q.value(4).toLongLong();
        out << r;
    }
    // The names live in the masters file: one look-up per party.
    for (int i = 0; i < out.size(); ++i) {
        const long long act = parties[i];
        if (!names.contains(act))
            names.insert(act, GetSqlText(prompter, session.cnMst,
                                         QStringLiteral("Select ActName from ActMst where ActId = ?"),
                                         {act}));
        out[i].party = names.value(act);
    }
    return out;
}

}  // namespace hal
