#include "inventory/challan_series.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal::inventory {

const QList<SeriesKindBox>& seriesKindBoxes() {
    static const QList<SeriesKindBox> boxes = {
        {QStringLiteral("chkSales"), QStringLiteral("GDN - Sales"), 128},
        {QStringLiteral("chkRet"), QStringLiteral("GDN - Returnable"), 158},
        {QStringLiteral("chkProcess"), QStringLiteral("GDN - For process"), 130},
        {QStringLiteral("chkProcRet"), QStringLiteral("GDN - Process Return"), 173},
        {QStringLiteral("chkCharge"), QStringLiteral("GRN - Chargable"), 157},
        {QStringLiteral("chkRej"), QStringLiteral("GDN - Rejection"), 156},
        {QStringLiteral("chkLnRej"), QStringLiteral("GDN - Line Rejection"), 152},
        {QStringLiteral("chkOnLoan"), QStringLiteral("GDN - On Loan"), 159},
        {QStringLiteral("chkResale"), QStringLiteral("GDN - Resale"), 131},
    };
    return boxes;
}

QList<int> readSeriesKinds(const Session& s, WriteResult& st) {
    QList<int> out;
    for (const SeriesKindBox& b : seriesKindBoxes()) {
        const QVariant v = GetSqlValueNoted(
            s.cnSet, QStringLiteral("Select GDNDocId from GDNSr where NewId = ? and GDNDocId = ?"),
            {s.intSelNewId, b.docId}, st);
        if (v.isValid() && v.toString() == QString::number(b.docId)) out << b.docId;
    }
    return out;
}

WriteResult saveSeriesKinds(const Session& s, const QList<int>& ticked) {
    Transaction t(s.cnSet);
    auto failed = [](const QString& text) {
        WriteResult st;
        st.refuse(text);
        return st;
    };
    if (!t.active()) return failed(t.error().description);
    for (const SeriesKindBox& b : seriesKindBoxes()) {
        QSqlQuery q = runQuery(
            s.cnSet, QStringLiteral("Select GDNSrId from GDNSr where NewId = ? and GDNDocId = ?"),
            {s.intSelNewId, b.docId});
        if (!q.isActive()) return failed(q.lastError().text());
        const bool listed = q.next();
        const bool wanted = ticked.contains(b.docId);
        QSqlError e;
        if (!listed && wanted) {
            QSqlQuery max = runQuery(s.cnSet, QStringLiteral("Select Max(GDNSrId) from GDNSr"));
            if (!max.isActive()) return failed(max.lastError().text());
            const long long id = (max.next() ? max.value(0).toLongLong() : 0) + 1;
            if (!execSql(s.cnSet,
                         QStringLiteral("Insert into GDNSr (GDNSrId, NewId, GDNDocId, GDNExt1, "
                                        "GDNExt2) values (?, ?, ?, 0, ' ')"),
                         {id, s.intSelNewId, b.docId}, &e))
                return failed(e.text());
        } else if (listed && !wanted) {
            if (!execSql(s.cnSet,
                         QStringLiteral("Delete from GDNSr where NewId = ? and GDNDocId = ?"),
                         {s.intSelNewId, b.docId}, &e))
                return failed(e.text());
        }
    }
    if (!t.commit()) return failed(t.error().description);
    return {};
}

}  // namespace hal::inventory
