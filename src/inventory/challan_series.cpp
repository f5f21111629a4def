/*
 * Reads and writes which dispatch kinds a company numbers in one common series, kept as GDNSr rows
 * found by company and document id. Read and save both walk the same fixed table of offered kinds,
 * so a row of a kind outside it is neither reported nor touched. The settings window ticks what
 * the read returns and hands the ticked ids to the save, which writes only the differences.
 */
#include "inventory/challan_series.h"

#include "core/query.h"
#include "core/session.h"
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
        // An invalid value, or one whose text differs from the id asked for, leaves the kind out,
        // and the loop goes on to the next one.
        if (v.isValid() && v.toString() == QString::number(b.docId)) out << b.docId;
    }
    return out;
}

WriteResult saveSeriesKinds(const Session& s, const QList<int>& ticked) {
    return writeInTransaction(s.cnSet, [&](RowWriter& w, WriteResult& st) {
        for (const SeriesKindBox& b : seriesKindBoxes()) {
            // Looked up again inside the transaction, not taken from what the window loaded, so a
            // kind already listed gets no second row.
            const bool listed =
                w.firstRow(
                     QStringLiteral("Select GDNSrId from GDNSr where NewId = ? and GDNDocId = ?"),
                     {s.intSelNewId, b.docId}, st)
                    .has_value();
            if (!st) return;
            const bool wanted = ticked.contains(b.docId);
            if (!listed && wanted) {
                const long long id =
                    w.nextKey(QStringLiteral("GDNSr"), QStringLiteral("GDNSrId"), st);
                // Without a key there is nothing to insert under, so the save stops here.
                if (!st) return;
                w.insertRow(QStringLiteral("GDNSr"),
                            RowValues({QStringLiteral("GDNSrId"), QStringLiteral("NewId"),
                                       QStringLiteral("GDNDocId"), QStringLiteral("GDNExt1"),
                                       QStringLiteral("GDNExt2")},
                                      {id, s.intSelNewId, b.docId, 0, QStringLiteral(" ")}),
                            st);
            } else if (listed && !wanted) {
                // Deletes by company and kind, not by GDNSrId, so duplicate rows of an unticked
                // kind go together.
                w.exec(QStringLiteral("Delete from GDNSr where NewId = ? and GDNDocId = ?"),
                       {s.intSelNewId, b.docId}, st);
            }
            if (!st) return;
        }
    });
}

}  // namespace hal::inventory
