#include "stock/stock_adjustment.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/save_failure.h"
#include "core/session.h"
#include "platform/database.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal {
namespace {

bool adjustmentReadFailed(QSqlQuery& q, const QSqlDatabase& db, WriteResult& st) {
    if (q.isActive()) return false;
    st.fail(DbError::from(q.lastError(), db));
    return true;
}

const QString kSeriesWhere = QStringLiteral(
    "NewId = ? And OldId = ? And DocId = ? And upper(trim(coalesce(DocPrefix,''))) = ?");

QVariantList seriesValues(const YearContext& s, int docId, const QString& prefix) {
    return {s.intSelNewId, s.intSelOldId, docId, normalizedPrefix(prefix)};
}

// The rows every save writes: no party, status, link or godown, one blank
// in the extension columns.
StockHeader adjustmentHeader(const YearContext& s, const StockAdjustment& doc) {
    StockHeader h;
    h.docPrefix = doc.docPrefix;
    h.docNo = doc.docNo;
    h.newId = s.intSelNewId;
    h.oldId = s.intSelOldId;
    h.locId = s.intLocId;
    h.sttsId = QStringLiteral("0");
    h.docId = doc.docId;
    h.docDate = doc.docDate;
    h.partyId = 0;
    h.userId = s.intUserId;
    h.ext = QStringLiteral(" ");
    h.lineExt = QStringLiteral(" ");
    return h;
}

QList<StockLine> adjustmentLines(const StockAdjustment& doc) {
    QList<StockLine> out;
    int srNo = 0;
    for (const StockAdjustmentLine& l : doc.lines) {
        StockLine s;
        s.srNo = ++srNo;
        s.prdId = l.prdId;
        s.qty = l.qty;
        s.unitId = l.unitId;
        s.rate = l.rate;
        out << s;
    }
    return out;
}

}  // namespace

const StockAdjustmentKind& stockAdjustmentKind(int docId) {
    static const StockAdjustmentKind shortage{kShortageKind,
                                              QStringLiteral("FrmShortStk"),
                                              QStringLiteral("Shortage of Stock"),
                                              2,
                                              true,
                                              QStringLiteral("Are you sure to delete the bill?"),
                                              false};
    static const StockAdjustmentKind excess{
        kExcessKind,
        QStringLiteral("FrmExcsStk"),
        QStringLiteral("Excess Of Stock"),
        1,
        false,
        QStringLiteral("Are you sure to delete the stock entry?"),
        true};
    return docId == kExcessKind ? excess : shortage;
}

QString adjustmentProposedPrefix(const YearContext& s, int docId) {
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral("Select DocPrefix from SF1 where NewId = ? And OldId = ? "
                                "And DocId = ? order by DocDate Desc, SF1Id Desc limit 1"),
                 {s.intSelNewId, s.intSelOldId, docId});
    if (!q.isActive()) return {};
    return q.next() ? q.value(0).toString() : QString();
}

long long adjustmentNextNo(const YearContext& s, int docId, const QString& prefix) {
    QSqlQuery q =
        runQuery(s.cnDat, QStringLiteral("Select Max(DocNo) from SF1 where ") + kSeriesWhere,
                 seriesValues(s, docId, prefix));
    if (!q.isActive()) return 0;
    return (q.next() ? q.value(0).toLongLong() : 0) + 1;
}

long long adjustmentFind(const YearContext& s, int docId, const QString& prefix, long long docNo) {
    QVariantList values = seriesValues(s, docId, prefix);
    values << docNo;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select SF1Id from SF1 where ") + kSeriesWhere +
                               QStringLiteral(" And DocNo = ?"),
                           values);
    if (!q.isActive()) return 0;
    return q.next() ? q.value(0).toLongLong() : 0;
}

QList<long long> adjustmentSeries(const YearContext& s, int docId, const QString& prefix) {
    QList<long long> out;
    const bool every = prefix.trimmed().isEmpty();
    QSqlQuery q =
        every ? runQuery(s.cnDat,
                         QStringLiteral("Select SF1Id from SF1 where NewId = ? And OldId = ? And "
                                        "DocId = ? order by DocNo, SF1Id"),
                         {s.intSelNewId, s.intSelOldId, docId})
              : runQuery(s.cnDat,
                         QStringLiteral("Select SF1Id from SF1 where ") + kSeriesWhere +
                             QStringLiteral(" order by DocNo, SF1Id"),
                         seriesValues(s, docId, prefix));
    if (!q.isActive()) return out;
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

std::optional<StockAdjustment> loadStockAdjustment(const YearContext& s, long long sf1Id,
                                                   WriteResult& st) {
    QSqlQuery h = runQuery(
        s.cnDat, QStringLiteral("Select DocId, DocPrefix, DocNo, DocDate from SF1 where SF1Id = ?"),
        {sf1Id});
    if (adjustmentReadFailed(h, s.cnDat, st) || !h.next()) return std::nullopt;
    StockAdjustment doc;
    doc.sf1Id = sf1Id;
    doc.docId = h.value(0).toInt();
    doc.docPrefix = h.value(1).toString();
    doc.docNo = h.value(2).toLongLong();
    doc.docDate = QDate::fromString(h.value(3).toString().left(10), Qt::ISODate);
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral(
            "Select PrdId, Qty, UnitId, Rate from SF2 where SF1Id = ? order by SrNo, SF2Id"),
        {sf1Id});
    if (adjustmentReadFailed(q, s.cnDat, st)) return std::nullopt;
    while (q.next())
        doc.lines << StockAdjustmentLine{q.value(0).toLongLong(), q.value(1).toDouble(),
                                         q.value(2).toLongLong(), q.value(3).toDouble()};
    return doc;
}

std::optional<StockAdjustment> loadStockAdjustment(const YearContext& s, long long sf1Id) {
    WriteResult untold;
    return loadStockAdjustment(s, sf1Id, untold);
}

std::optional<Refusal> checkStockAdjustment(const QList<StockAdjustmentLine>& lines) {
    const QString grid = QStringLiteral("Fg");
    if (lines.isEmpty())
        return Refusal{{kSelectOneProduct, kTitleValidation, MsgIcon::Information}, grid};
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].qty <= 0.0)
            return Refusal{
                {kQuantityNotZero, QStringLiteral("Validation Message"), MsgIcon::Information},
                grid,
                i};
    return std::nullopt;
}

SaveOutcome saveStockAdjustment(const YearContext& session, StockAdjustment& doc) {
    DocStore& store = docStoreOf(session);
    StockAdjustment written = doc;
    SaveRecipe recipe;
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        if (written.sf1Id == 0) {
            auto taken = store.firstRow(
                QStringLiteral("Select SF1Id from SF1 where ") + kSeriesWhere +
                    QStringLiteral(" And DocNo = ?"),
                seriesValues(session, written.docId, written.docPrefix) << written.docNo, st);
            if (st && taken)
                written.docNo =
                    store.nextId(QStringLiteral("Select Max(DocNo) from SF1 where ") + kSeriesWhere,
                                 seriesValues(session, written.docId, written.docPrefix), st);
            return;
        }
        auto row =
            store.firstRow(QStringLiteral("Select DocPrefix, DocNo from SF1 where SF1Id = ?"),
                           {written.sf1Id}, st);
        if (st && !row) st.failDeleted();
        if (!st) return;
        written.docPrefix = (*row)[0].toString();
        written.docNo = (*row)[1].toLongLong();
    });
    recipe.add(SaveStage::Document, [&](WriteResult& st) {
        const StockHeader h = adjustmentHeader(session, written);
        if (written.sf1Id == 0)
            written.sf1Id =
                writeStockDocument(store, PostingEngine::Store, h, adjustmentLines(written), st);
        else
            rewriteStockDocument(store, PostingEngine::Store, written.sf1Id, h,
                                 adjustmentLines(written), st);
    });
    SaveOutcome out = recipe.run(session.cnDat);
    if (out.saved) {
        doc = written;
        out.docNo = written.docNo;
        out.docPref = written.docPrefix;
    }
    return out;
}

WriteResult deleteStockAdjustment(const YearContext& session, long long sf1Id) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    store.exec(QStringLiteral("Delete from SF2 where SF1Id = ?"), {sf1Id}, st);
    store.exec(QStringLiteral("Delete from SF1 where SF1Id = ?"), {sf1Id}, st);
    if (st && !tx.commit()) st.fail(tx.error());
    if (!st) tx.rollback();
    return st;
}

QList<StockDocRow> stockAdjustmentRows(const YearContext& s, int docId, WriteResult& st) {
    QList<StockDocRow> out;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select SF1Id, DocPrefix, DocNo, DocDate from SF1 where "
                                          "DocId = ? And NewId = ? And OldId = ? order by SF1Id"),
                           {docId, s.intSelNewId, s.intSelOldId});
    if (adjustmentReadFailed(q, s.cnDat, st)) return out;
    while (q.next())
        out << StockDocRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(),
                           QDate::fromString(q.value(3).toString().left(10), Qt::ISODate)};
    return out;
}

}  // namespace hal
