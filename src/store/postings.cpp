/*
 * Turns a module document into its engine records, which are stock documents (a header with lines)
 * or account vouchers (a header, lines and per-person memos), and later rewrites or removes them.
 * A tie row in MdlsDefM joins the document to its engine header. The post functions look that tie
 * up first, then create or rewrite the header, bring the lines up to date and refresh the tie
 * last, because it holds the header's id. Failures collect in the shared WriteResult, so callers
 * test it as well as the returned id. No function here begins or rolls back a transaction, so
 * statements that ran before a failure are not undone here.
 */
#include "store/postings.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "store/in_place.h"

namespace hal {
namespace {

// The table and column names in which the engines differ, so that one set of stock functions
// serves them all. These names are joined into SQL text rather than bound, so they must come from
// tablesOf and not from input.
struct EngineTables {
    QString header, headerKey, headerExt, lines, lineKey, lineExt;
};

// An engine other than the two tested here falls through to the SF1 and SF2 tables, so a new
// engine needs its own branch.
EngineTables tablesOf(PostingEngine e) {
    if (e == PostingEngine::WorkInProcess)
        return {QStringLiteral("PSF1"), QStringLiteral("PSF1Id"), QStringLiteral("PSF1Ext"),
                QStringLiteral("PSF2"), QStringLiteral("PSF2Id"), QStringLiteral("PSF2Ext")};
    if (e == PostingEngine::Accounts)
        return {QStringLiteral("File1"), QStringLiteral("File1Id"), QStringLiteral("File1Ext"),
                QStringLiteral("File2"), QStringLiteral("File2Id"), QStringLiteral("File2Ext")};
    return {QStringLiteral("SF1"), QStringLiteral("SF1Id"), QStringLiteral("SF1Ext"),
            QStringLiteral("SF2"), QStringLiteral("SF2Id"), QStringLiteral("SF2Ext")};
}

// Pairs position by position with stockHeaderValues, 15 entries each, so a column added here needs
// its value at the same place there. The key is left out because updates use the list as it
// stands, while writeStockHeader puts the key in front.
QStringList stockHeaderColumns(const EngineTables& t) {
    return {QStringLiteral("DocPrefix"), QStringLiteral("DocNo"),   QStringLiteral("NewId"),
            QStringLiteral("OldId"),     QStringLiteral("LocId"),   QStringLiteral("SManId"),
            QStringLiteral("GdnId"),     QStringLiteral("SttsId"),  QStringLiteral("DocId"),
            QStringLiteral("DocDate"),   QStringLiteral("PartyId"), QStringLiteral("LinkId"),
            QStringLiteral("CostId"),    QStringLiteral("UserId"),  t.headerExt};
}

// The zeros fall on SManId, GdnId, LinkId and CostId. As updates use the same list, rewriting a
// header sets those four to 0 again.
QVariantList stockHeaderValues(const StockHeader& h) {
    return {h.docPrefix, h.docNo, h.newId,  h.oldId,  h.locId,
            0,           0,       h.sttsId, h.docId,  isoDateOrNull(h.docDate),
            h.partyId,   0,       0,        h.userId, h.ext};
}

// The columns of a stock line after its key and header, and their values.
QStringList stockLineColumns(const EngineTables& t) {
    // Seven columns, in the order appendStockLineValues adds its values.
    return {QStringLiteral("SrNo"),     QStringLiteral("PrdId"), QStringLiteral("Qty"),
            QStringLiteral("UnitId"),   QStringLiteral("Rate"),  t.lineExt,
            QStringLiteral("BatchSize")};
}

// Adds one line's seven values to a flat list that has no row marks, so the count and order must
// match stockLineColumns. The extension text comes from the caller and is the same for each line
// of a document.
void appendStockLineValues(const StockLine& l, const QString& lineExt, QVariantList& values) {
    values << l.srNo << l.prdId << l.qty << l.unitId << l.rate << lineExt << l.batchSize;
}

// Inserts the lines in one call, with ids counted up from a single key read. Each row takes nine
// values (line id, header id and the seven of the line), so three lines give a list of 27.
bool writeStockLines(DocStore& store, const EngineTables& t, long long headerId,
                     const QList<StockLine>& lines, WriteResult& st,
                     const QString& lineExt = QString()) {
    // With no lines nothing is written, but a failure already in st still comes back as false.
    if (lines.isEmpty()) return st.ok;
    long long id = store.nextKey(t.lines, t.lineKey, st);
    const QStringList cols = QStringList{t.lineKey, t.headerKey} + stockLineColumns(t);
    if (!st) return false;
    QVariantList values;
    values.reserve(lines.size() * cols.size());
    for (const StockLine& l : lines) {
        values << id++ << headerId;
        appendStockLineValues(l, lineExt, values);
    }
    return store.insertRows(t.lines, cols, values, st);
}

// Returns the new header's id, or 0 when the insert fails. The id goes in front of both lists to
// keep columns and values aligned.
long long writeStockHeader(DocStore& store, const EngineTables& t, const StockHeader& h,
                           WriteResult& st) {
    long long id = store.nextKey(t.header, t.headerKey, st);
    if (!store.insertRow(t.header, QStringList{t.headerKey} + stockHeaderColumns(t),
                         QVariantList{id} + stockHeaderValues(h), st))
        return 0;
    return id;
}

// Removes the lines by header key, whatever their number. Most callers ignore the result and rely
// on st.
bool deleteStockLines(DocStore& store, const EngineTables& t, long long headerId, WriteResult& st) {
    return store.exec(QStringLiteral("Delete from ") + t.lines + QStringLiteral(" where ") +
                          t.headerKey + QStringLiteral(" = ?"),
                      {headerId}, st);
}

// Pairs with voucherValues, 22 entries each. DocId, DocPref and DocNo must stay the first three,
// because rewriteVoucher leaves them alone by skipping three entries of both lists.
const QStringList kVoucherColumns = {
    QStringLiteral("DocId"),     QStringLiteral("DocPref"), QStringLiteral("DocNo"),
    QStringLiteral("NewId"),     QStringLiteral("OldId"),   QStringLiteral("SttsId"),
    QStringLiteral("SManId"),    QStringLiteral("LocId"),   QStringLiteral("DocDate"),
    QStringLiteral("DocTime"),   QStringLiteral("GrpId"),   QStringLiteral("ActId"),
    QStringLiteral("ActEffect"), QStringLiteral("DocAmt"),  QStringLiteral("DocRmk"),
    QStringLiteral("ChqNo"),     QStringLiteral("ChqDate"), QStringLiteral("DrawnBank"),
    QStringLiteral("LnId"),      QStringLiteral("LinkId"),  QStringLiteral("PaidTo"),
    QStringLiteral("UserId")};

// The zeros fall on SManId and LnId. A null PaidTo becomes empty text, since Qt would bind a null
// string as NULL. Other text is cut to 100 characters before it is trimmed, so 120 characters that
// begin with three blanks leave at most 97.
QVariantList voucherValues(const AccountHeader& h) {
    return {h.docId,
            h.docPref,
            h.docNo,
            h.newId,
            h.oldId,
            h.sttsId,
            0,
            h.locId,
            isoDateOrNull(h.docDate),
            QStringLiteral("00:00"),
            h.grpId,
            h.actId,
            h.actEffect,
            h.docAmt.toVariant(),
            h.docRmk,
            h.chqNo,
            isoDateOrNull(h.chqDate),
            h.drawnBank,
            0,
            h.linkId,
            h.paidTo.isNull() ? QStringLiteral("") : h.paidTo.left(100).trimmed(),
            h.userId};
}

// The header columns an edit rewrites: all but the key, kind, prefix and number.
QStringList rewrittenColumns() {
    // The offset must equal the one rewriteVoucher applies to voucherValues, or the values shift
    // against their columns.
    return kVoucherColumns.mid(3);
}

// Writes one File2 row per line and, for a line with a person, a File3 memo naming both the line
// and the voucher. Line ids count up from one key read, and the first failing statement ends the
// loop.
bool writeVoucherLines(DocStore& store, long long file1Id, const QList<AccountLine>& lines,
                       WriteResult& st) {
    if (lines.isEmpty()) return st.ok;
    long long id = store.nextKey(QStringLiteral("File2"), QStringLiteral("File2Id"), st);
    const QStringList cols = {QStringLiteral("File2Id"),   QStringLiteral("File1Id"),
                              QStringLiteral("GrpId"),     QStringLiteral("ActId"),
                              QStringLiteral("ActEffect"), QStringLiteral("Amt"),
                              QStringLiteral("ChqNo"),     QStringLiteral("ChqDate"),
                              QStringLiteral("DrawnBank"), QStringLiteral("DocRmk")};
    const QString sql = store.insertSql(QStringLiteral("File2"), cols, st);
    QString memoSql;
    long long memoId = 0;
    for (const AccountLine& l : lines) {
        if (!store.exec(sql,
                        {id, file1Id, l.grpId, l.actId, l.actEffect, l.amt.toVariant(), l.chqNo,
                         isoDateOrNull(l.chqDate), l.drawnBank, l.docRmk},
                        st))
            return false;
        if (l.persId > 0) {
            // The empty memoSql marks that no memo has been prepared yet. The File3 key is read at
            // the first line with a person, and a voucher without such lines does not touch File3.
            if (memoSql.isEmpty()) {
                memoId = store.nextKey(QStringLiteral("File3"), QStringLiteral("File3Id"), st);
                memoSql = store.insertSql(
                    QStringLiteral("File3"),
                    {QStringLiteral("File3Id"), QStringLiteral("File2Id"),
                     QStringLiteral("File1Id"), QStringLiteral("PersId"),
                     QStringLiteral("ActEffect"), QStringLiteral("Amt"), QStringLiteral("ChqNo"),
                     QStringLiteral("ChqDate"), QStringLiteral("DrawnBank")},
                    st);
                if (!st) return false;
            }
            // A memo takes the effect, amount and cheque date of its line, but its ChqNo is blank
            // and its DrawnBank is 0 whatever the line holds.
            if (!store.exec(memoSql,
                            {memoId++, id, file1Id, l.persId, l.actEffect, l.amt.toVariant(),
                             QStringLiteral(""), isoDateOrNull(l.chqDate), 0},
                            st))
                return false;
        }
        // Moves on only after the memo is written, because the memo stores the id of the line it
        // belongs to.
        ++id;
    }
    return st.ok;
}

// Both deletes go by the voucher id, so memos are removed without looking up their lines. The
// header row stays.
bool deleteVoucherLines(DocStore& store, long long file1Id, WriteResult& st) {
    store.exec(QStringLiteral("Delete from File3 where File1Id = ?"), {file1Id}, st);
    store.exec(QStringLiteral("Delete from File2 where File1Id = ?"), {file1Id}, st);
    return st.ok;
}

// The tag of a stored line: the first two characters of its ChqNo, trimmed.
QString storedLineTag(const QString& chqNo) {
    // The cut comes before the trim: "1 xyz" gives "1", and " 12" also gives "1", not "12".
    return chqNo.left(2).trimmed();
}

// A voucher's lines of the tags in `ownTags` brought to `lines`: a stored
// line of a tag takes the new line of that tag in place, a stored line
// whose tag has no new line goes, a new line without a stored one is
// added; lines of any other tag stay as they are.
bool mergeVoucherLines(DocStore& store, long long file1Id, const QList<AccountLine>& lines,
                       const QStringList& ownTags, WriteResult& st) {
    // The order by File2Id decides which line is kept when a tag is stored twice: the one with the
    // lowest id.
    QSqlQuery q = runQuery(
        store.db(),
        QStringLiteral("Select File2Id, ChqNo from File2 where File1Id = ? Order By File2Id"),
        {file1Id});
    // This read does not go through the store, so its error has to be put into st here.
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), store.db()));
        return false;
    }
    // `stored` holds the first line id of each own tag, and `gone` collects the ids to delete.
    QHash<QString, long long> stored;
    QList<long long> gone;
    while (q.next()) {
        const QString tag = storedLineTag(q.value(1).toString());
        if (!ownTags.contains(tag)) continue;
        // A further line of a tag already seen is surplus and goes, leaving one stored line per
        // own tag.
        if (stored.contains(tag))
            gone << q.value(0).toLongLong();
        else
            stored.insert(tag, q.value(0).toLongLong());
    }
    // Ends the read of File2 before the same table is updated.
    q.finish();
    QList<AccountLine> added;
    for (const AccountLine& l : lines) {
        // Taking the entry out means a stored line is used once, so a second new line of the same
        // tag is added instead. An absent tag gives 0. The new line's whole ChqNo is compared, so
        // it must be the bare tag to match.
        const long long id = stored.take(l.chqNo);
        if (id == 0) {
            added << l;
            continue;
        }
        // Only these four columns change. The line keeps its id, cheque details and remark.
        RowValues v;
        v.set(QStringLiteral("GrpId"), QVariant(l.grpId))
            .set(QStringLiteral("ActId"), QVariant(l.actId))
            .set(QStringLiteral("ActEffect"), l.actEffect)
            .set(QStringLiteral("Amt"), l.amt);
        if (!store.updateRow(QStringLiteral("File2"), QStringLiteral("File2Id"), id, v, st))
            return false;
    }
    gone += stored.values();
    for (const long long id : gone) {
        store.exec(QStringLiteral("Delete from File3 where File2Id = ?"), {id}, st);
        store.exec(QStringLiteral("Delete from File2 where File2Id = ?"), {id}, st);
    }
    // A failed delete stops the additions, because st is tested first.
    return st && writeVoucherLines(store, file1Id, added, st);
}

// Deletes one document of an engine, lines first.
void deleteEngineDocument(DocStore& store, const EngineTables& t, const QVariant& headerId,
                          WriteResult& st) {
    // Lines and header both carry the header key column, so one condition serves both tables.
    for (const QString& table : {t.lines, t.header})
        store.exec(QStringLiteral("Delete from ") + table + QStringLiteral(" where ") +
                       t.headerKey + QStringLiteral(" = ?"),
                   {headerId}, st);
}

// What a tie holds of the document's date and its engine header.
const QStringList kTieRefreshColumns = {QStringLiteral("MdlFrDate"), QStringLiteral("MdlToDate"),
                                        QStringLiteral("EngnFrTrnId"),
                                        QStringLiteral("EngnToTrnId")};

// A tie made here covers a single document and a single header, so each from and to pair gets the
// same value. The order follows kTieRefreshColumns.
QVariantList tieRefreshValues(const QDate& date, long long headerId) {
    return {isoDateOrNull(date), isoDateOrNull(date), headerId, headerId};
}

// Brings a tie up to a (possibly new) header id and the document's date.
bool refreshTie(DocStore& store, long long mdlDefMId, const QDate& date, long long headerId,
                WriteResult& st) {
    // A header id of 0 is stored as given. postDocumentStock uses it for a document that moves no
    // stock.
    return store.updateRow(QStringLiteral("MdlsDefM"), QStringLiteral("MdlDefMId"), mdlDefMId,
                           kTieRefreshColumns, tieRefreshValues(date, headerId), st);
}

}  // namespace

// The result is part of the key by which ties are found again. Moving a kind to another module
// would leave its existing ties unfound, and the next posting would write a second engine
// document.
int moduleOfKind(int docId) {
    return (docId == 1 || docId == 2) ? kExciseTradingModule : kStoreModule;
}

// The party is the document's first account (act1Id). The two extension texts are not set here;
// postStock and postStockInPlace fill them in.
StockHeader stockHeaderOf(const DocumentHeader& doc) {
    StockHeader h;
    h.docPrefix = doc.docPref;
    h.docNo = doc.docNo;
    h.newId = doc.newId;
    h.oldId = doc.oldId;
    h.locId = doc.locId;
    h.sttsId = doc.sttsId;
    h.docId = doc.docId;
    h.docDate = doc.docDate;
    h.partyId = doc.act1Id;
    h.userId = doc.userId;
    return h;
}

// `index` is the line's zero-based place in the document and counts only when the line has no
// serial number: the first such line gets 1.
StockLine stockLineOf(const DocumentLine& line, int index) {
    StockLine s;
    // The same number as the line's SPDet row, by which the re-rating
    // finds the stock line again.
    s.srNo = line.srNo > 0 ? line.srNo : index + 1;
    s.prdId = line.prdId;
    // Both quantities move stock, so 10 and 2 post as 12 while the rate stays that of the line.
    s.qty = line.qty + line.qty1;
    s.unitId = line.unitId;
    s.rate = line.rate;
    return s;
}

// Keeps the document's line order, on which the fallback serial numbers depend.
QList<StockLine> stockLinesOf(const Document& doc) {
    QList<StockLine> out;
    out.reserve(doc.lines.size());
    for (int i = 0; i < doc.lines.size(); ++i) out << stockLineOf(doc.lines[i], i);
    return out;
}

// Writes header and lines but no tie; postStock adds that itself. Returns 0 if either part fails,
// even though the header may already have been inserted.
long long writeStockDocument(DocStore& store, PostingEngine engine, const StockHeader& header,
                             const QList<StockLine>& lines, WriteResult& st) {
    const EngineTables t = tablesOf(engine);
    long long id = writeStockHeader(store, t, header, st);
    if (!st || !writeStockLines(store, t, id, lines, st, header.lineExt)) return 0;
    return id;
}

// Rewrites a stock document under its known header id. Unlike postStock, it treats a missing
// header as a failure and does not write a new one. The old lines are deleted and the new ones get
// fresh keys.
bool rewriteStockDocument(DocStore& store, PostingEngine engine, long long headerId,
                          const StockHeader& header, const QList<StockLine>& lines,
                          WriteResult& st) {
    const EngineTables t = tablesOf(engine);
    int n = 0;
    store.updateRow(t.header, t.headerKey, headerId, stockHeaderColumns(t),
                    stockHeaderValues(header), st, &n);
    // An update that succeeded but met no row means the header is gone. Stopping here keeps lines
    // from being written under a header that does not exist.
    if (st && n == 0) st.failDeleted();
    if (!st) return false;
    deleteStockLines(store, t, headerId, st);
    return writeStockLines(store, t, headerId, lines, st, header.lineExt);
}

// Creates or rewrites the stock document of a module document and returns its header id, or 0 on
// failure. The tie decides: without one everything is new, and with one the header keeps its id
// and its lines are replaced.
long long postStock(DocStore& store, PostingEngine engine, const DocumentHeader& doc,
                    const QList<StockLine>& lines, WriteResult& st, const QString& lineExt,
                    const QString& headerExt) {
    if (!st) return 0;
    const EngineTables t = tablesOf(engine);
    const int mdlId = moduleOfKind(doc.docId);
    StockHeader h = stockHeaderOf(doc);
    h.ext = headerExt;
    h.lineExt = lineExt;
    std::optional<Tie> tie = findTie(store, mdlId, engine, doc.spId, st);
    if (!st) return 0;
    if (!tie) {
        // The header comes before the tie because the tie stores its id.
        long long id = writeStockDocument(store, engine, h, lines, st);
        if (!st) return 0;
        writeTie(store, mdlId, doc.spId, doc.docDate, engine, id, st);
        return st ? id : 0;
    }
    long long id = tie->engineHeaderId;
    int n = 0;
    store.updateRow(t.header, t.headerKey, id, stockHeaderColumns(t), stockHeaderValues(h), st, &n);
    if (!st) return 0;
    if (n == 0) {
        // The tie named a header that is gone: its lines go with it, the
        // header is written again and the tie mended.
        deleteStockLines(store, t, id, st);
        // From here on `id` is the new header, so the lines and the tie refresh below both follow
        // it.
        id = writeStockHeader(store, t, h, st);
        if (!st) return 0;
    }
    // After a mended header this clears lines that already carry the new id; otherwise it removes
    // the previous posting's lines.
    deleteStockLines(store, t, id, st);
    writeStockLines(store, t, id, lines, st, h.lineExt);
    refreshTie(store, tie->mdlDefMId, doc.docDate, id, st);
    return st ? id : 0;
}

// Does the work of postStock through updateChangedColumns and rewriteRowsInPlace, without deleting
// and inserting the lines itself. It needs an existing tie and header; when either is missing,
// postStock takes over.
long long postStockInPlace(DocStore& store, PostingEngine engine, const DocumentHeader& doc,
                           const QList<StockLine>& lines, WriteResult& st, const QString& lineExt,
                           const QString& headerExt) {
    if (!st) return 0;
    const EngineTables t = tablesOf(engine);
    const std::optional<Tie> tie = findTie(store, moduleOfKind(doc.docId), engine, doc.spId, st);
    if (!st) return 0;
    if (!tie) return postStock(store, engine, doc, lines, st, lineExt, headerExt);
    const long long id = tie->engineHeaderId;
    StockHeader h = stockHeaderOf(doc);
    h.ext = headerExt;
    h.lineExt = lineExt;
    bool found = false;
    // A false result is a failure, while `found` separately tells whether the header exists.
    if (!updateChangedColumns(store, t.header, t.headerKey, id, stockHeaderColumns(t),
                              stockHeaderValues(h), st, &found))
        return 0;
    // postStock looks up the same tie again, finds the header missing, writes a new one and mends
    // the tie.
    if (!found) return postStock(store, engine, doc, lines, st, lineExt, headerExt);
    QVariantList values;
    // Seven values per line without ids, because the key and header columns are passed separately
    // to rewriteRowsInPlace.
    for (const StockLine& l : lines) appendStockLineValues(l, lineExt, values);
    rewriteRowsInPlace(store, t.lines, t.lineKey, t.headerKey, id, stockLineColumns(t), values, st);
    updateChangedColumns(store, QStringLiteral("MdlsDefM"), QStringLiteral("MdlDefMId"),
                         tie->mdlDefMId, kTieRefreshColumns, tieRefreshValues(doc.docDate, id), st);
    return st ? id : 0;
}

// Posts the stock, or withdraws it when the document's UpStk says that no stock moves. In the
// second case 0 is returned on success too, so only st tells a failure.
long long postDocumentStock(DocStore& store, PostingEngine engine, const DocumentHeader& h,
                            const QList<StockLine>& lines, WriteResult& st, const QString& lineExt,
                            const QString& headerExt) {
    if (h.upStk.trimmed() != kNoStockMovement)
        return postStock(store, engine, h, lines, st, lineExt, headerExt);
    // No stock movement: the stock document written before goes, and the
    // document keeps its tie to the engine, naming no stock document.
    if (!st) return 0;
    const EngineTables t = tablesOf(engine);
    const int mdlId = moduleOfKind(h.docId);
    const std::optional<Tie> tie = findTie(store, mdlId, engine, h.spId, st);
    if (!st) return 0;
    if (!tie) {
        // The tie is written even though nothing was posted. If the document moves stock later,
        // postStock finds this tie, meets no header under 0, writes one and puts its id in the
        // tie.
        writeTie(store, mdlId, h.spId, h.docDate, engine, 0, st);
        return 0;
    }
    // A tie that already names 0 has no stock document to delete.
    if (tie->engineHeaderId > 0) deleteEngineDocument(store, t, tie->engineHeaderId, st);
    refreshTie(store, tie->mdlDefMId, h.docDate, 0, st);
    return 0;
}

// Posts to the Store engine whatever the document's kind; the kind affects only the module number
// in the tie.
long long postDocumentStock(DocStore& store, const Document& doc, WriteResult& st) {
    return postDocumentStock(store, PostingEngine::Store, doc.header, stockLinesOf(doc), st);
}

// Deletes the engine documents of all matching ties, not only the first as findTie would give, and
// then the ties themselves.
bool removePosting(DocStore& store, PostingEngine engine, long long spId, int docId,
                   WriteResult& st) {
    if (!st) return false;
    // Without the tie table no posting can be found, which counts as success.
    if (!store.hasTable(QStringLiteral("MdlsDefM"))) return true;
    const EngineTables t = tablesOf(engine);
    const int mdlId = moduleOfKind(docId);
    // The header ids must be read before the ties are deleted, as the ties are what leads to them.
    const QVariantList headers = store.column(
        QStringLiteral("Select EngnFrTrnId from MdlsDefM where MdlId = ? And EngnId = ? And "
                       "MdlFrTrnId = ?"),
        {mdlId, static_cast<int>(engine), spId}, st);
    for (const QVariant& h : headers) deleteEngineDocument(store, t, h, st);
    store.exec(
        QStringLiteral("Delete from MdlsDefM where MdlId = ? And EngnId = ? And MdlFrTrnId = ?"),
        {mdlId, static_cast<int>(engine), spId}, st);
    return st.ok;
}

// The status is set to normal, not taken from the document. The kind is stored as text, the form
// ownAccountsTie compares. Amount, effect, remark and cheque fields are left for the caller to
// fill.
AccountHeader accountHeaderOf(const DocumentHeader& doc) {
    AccountHeader h;
    h.docId = QString::number(doc.docId);
    h.docPref = doc.docPref;
    h.docNo = doc.docNo;
    h.newId = doc.newId;
    h.oldId = doc.oldId;
    h.locId = doc.locId;
    h.sttsId = kStatusNormal;
    h.docDate = doc.docDate;
    h.grpId = doc.grp1Id;
    h.actId = doc.act1Id;
    h.userId = doc.userId;
    return h;
}

// Writes the header and then its lines, which need its id. No tie is written; postAccounts does
// that.
long long writeVoucher(DocStore& store, const AccountHeader& header,
                       const QList<AccountLine>& lines, WriteResult& st) {
    long long id = store.nextKey(QStringLiteral("File1"), QStringLiteral("File1Id"), st);
    if (!store.insertRow(QStringLiteral("File1"),
                         QStringList{QStringLiteral("File1Id")} + kVoucherColumns,
                         QVariantList{id} + voucherValues(header), st))
        return 0;
    if (!writeVoucherLines(store, id, lines, st)) return 0;
    return id;
}

namespace {

// The document's own accounts tie: the one naming a voucher of the
// document's kind (a document may have other vouchers tied to it, a TDS
// journal of its own kind), else one naming a voucher that is gone.
// `present` tells which.
std::optional<Tie> ownAccountsTie(DocStore& store, const DocumentHeader& doc, bool& present,
                                  WriteResult& st) {
    // The left join keeps ties whose voucher is gone, and the ordering puts them last: with ties
    // to a missing voucher 5 and an existing voucher 9 of the document's kind, the tie to 9 comes
    // first. The literal 1 has to agree with the number of PostingEngine::Accounts that writeTie
    // stores.
    auto row = store.firstRow(
        QStringLiteral("Select M.MdlDefMId, M.EngnFrTrnId, F.File1Id Is Not Null from MdlsDefM M "
                       "Left Join File1 F On F.File1Id = M.EngnFrTrnId where M.MdlId = ? And "
                       "M.EngnId = 1 And M.MdlFrTrnId = ? And (F.File1Id Is Null Or "
                       "Trim(F.DocId) = ?) Order By F.File1Id Is Null, M.MdlDefMId"),
        {moduleOfKind(doc.docId), doc.spId, QString::number(doc.docId)}, st);
    // False both for no tie and for a tie without its voucher; the returned value tells these
    // apart.
    present = row && (*row)[2].toBool();
    if (!row) return std::nullopt;
    return Tie{(*row)[0].toLongLong(), (*row)[1].toLongLong()};
}

}  // namespace

// A tie whose voucher is gone gives no result here, although postAccounts would still reuse that
// tie.
std::optional<Tie> postedVoucherOf(DocStore& store, const DocumentHeader& doc, WriteResult& st) {
    bool present = false;
    const std::optional<Tie> tie = ownAccountsTie(store, doc, present, st);
    return present ? tie : std::nullopt;
}

// Creates or rewrites the document's own voucher and returns its id, or 0 on failure. With no
// ownTags all lines are replaced; with tags, only lines bearing them are changed, and other lines
// of the voucher survive.
long long postAccounts(DocStore& store, const DocumentHeader& doc, const AccountHeader& header,
                       const QList<AccountLine>& lines, WriteResult& st,
                       const QStringList& ownTags) {
    if (!st) return 0;
    bool present = false;
    const std::optional<Tie> posted = ownAccountsTie(store, doc, present, st);
    if (!st) return 0;
    if (!present) {
        long long id = writeVoucher(store, header, lines, st);
        if (!st) return 0;
        // A voucher gone meanwhile is written afresh and its tie names the new one.
        if (posted)
            refreshTie(store, posted->mdlDefMId, doc.docDate, id, st);
        else
            writeTie(store, moduleOfKind(doc.docId), doc.spId, doc.docDate, PostingEngine::Accounts,
                     id, st);
        return st ? id : 0;
    }
    const long long tieId = posted->mdlDefMId;
    const long long id = posted->engineHeaderId;
    // Writes the full column list, so kind, prefix and number follow the header too, unlike in
    // rewriteVoucher.
    store.updateRow(QStringLiteral("File1"), QStringLiteral("File1Id"), id, kVoucherColumns,
                    voucherValues(header), st);
    if (ownTags.isEmpty()) {
        deleteVoucherLines(store, id, st);
        writeVoucherLines(store, id, lines, st);
    } else if (st) {
        // The merge begins with a read that does not consult st, hence the test before it.
        mergeVoucherLines(store, id, lines, ownTags, st);
    }
    refreshTie(store, tieId, doc.docDate, id, st);
    return st ? id : 0;
}

// Edits a voucher by its id, leaving its kind, prefix, number and tie as they are. A voucher that
// is no longer there is a failure, not a reason to write a new one. An empty line list removes the
// old lines and leaves the header alone.
bool rewriteVoucher(DocStore& store, long long file1Id, const AccountHeader& header,
                    const QList<AccountLine>& lines, WriteResult& st) {
    if (!st) return false;
    int rows = 0;
    if (!store.updateRow(QStringLiteral("File1"), QStringLiteral("File1Id"), file1Id,
                         rewrittenColumns(), voucherValues(header).mid(3), st, &rows))
        return false;
    if (rows == 0) {
        st.failDeleted();
        return false;
    }
    // The new lines go in first, so that their ids follow every id the
    // voucher had; then the old lines and their memos go.
    const long long firstNew =
        store.nextKey(QStringLiteral("File2"), QStringLiteral("File2Id"), st);
    if (!st || !writeVoucherLines(store, file1Id, lines, st)) return false;
    // Memos are chosen by the id of their line, so those just written for the new lines stay.
    store.exec(QStringLiteral("Delete from File3 where File1Id = ? And File2Id < ?"),
               {file1Id, firstNew}, st);
    store.exec(QStringLiteral("Delete from File2 where File1Id = ? And File2Id < ?"),
               {file1Id, firstNew}, st);
    return st.ok;
}

// Changes the lines only. The old ones go before the new keys are read, so the new ids are not
// held above the old ones as in rewriteVoucher.
bool replaceVoucherLines(DocStore& store, long long file1Id, const QList<AccountLine>& lines,
                         WriteResult& st) {
    if (!deleteVoucherLines(store, file1Id, st)) return false;
    return writeVoucherLines(store, file1Id, lines, st);
}

// Leaves the MdlsDefM row in place. A later postAccounts sees a tie whose voucher is gone and
// reuses it for the new voucher.
bool deleteVoucher(DocStore& store, long long file1Id, WriteResult& st) {
    deleteVoucherLines(store, file1Id, st);
    store.exec(QStringLiteral("Delete from File1 where File1Id = ?"), {file1Id}, st);
    return st.ok;
}

// Takes the tie with the lowest id if there are several. An empty result alone does not rule out a
// failed read, so callers test st before treating the document as unposted.
std::optional<Tie> findTie(DocStore& store, int mdlId, PostingEngine engine, long long spId,
                           WriteResult& st) {
    auto row = store.firstRow(
        QStringLiteral("Select MdlDefMId, EngnFrTrnId from MdlsDefM where MdlId = ? And "
                       "EngnId = ? And MdlFrTrnId = ? Order By MdlDefMId"),
        {mdlId, static_cast<int>(engine), spId}, st);
    if (!row) return std::nullopt;
    return Tie{(*row)[0].toLongLong(), (*row)[1].toLongLong()};
}

// Does not look for an existing tie, so calling it twice for one document leaves two; callers
// check first. Returns the tie's id, or 0 when the insert fails.
long long writeTie(DocStore& store, int mdlId, long long spId, const QDate& docDate,
                   PostingEngine engine, long long engineHeaderId, WriteResult& st) {
    long long id = store.nextKey(QStringLiteral("MdlsDefM"), QStringLiteral("MdlDefMId"), st);
    const QStringList cols = {QStringLiteral("MdlDefMId"),   QStringLiteral("MdlId"),
                              QStringLiteral("MdlEntType"),  QStringLiteral("MdlFrDate"),
                              QStringLiteral("MdlToDate"),   QStringLiteral("MdlFrTrnId"),
                              QStringLiteral("MdlToTrnId"),  QStringLiteral("EngnId"),
                              QStringLiteral("EngnDat"),     QStringLiteral("EngnEntType"),
                              QStringLiteral("EngnFrTrnId"), QStringLiteral("EngnToTrnId")};
    if (!store.insertRow(QStringLiteral("MdlsDefM"), cols,
                         {id, mdlId, QStringLiteral("1"), isoDateOrNull(docDate),
                          isoDateOrNull(docDate), spId, spId, static_cast<int>(engine), kEngnDat,
                          QStringLiteral("1"), engineHeaderId, engineHeaderId},
                         st))
        return 0;
    return id;
}

// The way back from a voucher to its document. The module is not part of the search, so the id
// comes without telling which module it belongs to. 0 means that no tie was found.
long long documentOfVoucher(DocStore& store, long long file1Id, WriteResult& st) {
    auto row = store.firstRow(
        QStringLiteral("Select MdlFrTrnId from MdlsDefM where EngnId = 1 And EngnFrTrnId = ? "
                       "Order By MdlDefMId"),
        {file1Id}, st);
    return row ? (*row)[0].toLongLong() : 0;
}

// Records that one document was made from another. generatedDocuments reads such rows back, but
// only those whose ScrType is 1.
long long writeSystemTie(DocStore& store, const SystemTie& tie, WriteResult& st) {
    long long id = store.nextKey(QStringLiteral("System"), QStringLiteral("SystemId"), st);
    const QStringList cols = {QStringLiteral("SystemId"), QStringLiteral("ScrType"),
                              QStringLiteral("ScrId"),    QStringLiteral("ScrDocId"),
                              QStringLiteral("DstType"),  QStringLiteral("DstId"),
                              QStringLiteral("DstDocId"), QStringLiteral("SysExt")};
    if (!store.insertRow(QStringLiteral("System"), cols,
                         {id, tie.scrType, tie.scrId, tie.scrDocId, tie.dstType, tie.dstId,
                          tie.dstDocId, tie.sysExt},
                         st))
        return 0;
    return id;
}

// Lists the documents made from a source document in order of their System ids. An id recorded
// twice appears twice.
QList<long long> generatedDocuments(DocStore& store, long long srcSpId, int srcDocId, int dstDocId,
                                    const QString& dstType, WriteResult& st) {
    QList<long long> out;
    const QVariantList ids = store.column(
        QStringLiteral("Select DstId from System where DstDocId = ? And DstType = ? And "
                       "ScrType = '1' And ScrDocId = ? And ScrId = ? Order By SystemId"),
        {dstDocId, dstType, srcDocId, srcSpId}, st);
    for (const QVariant& v : ids) out << v.toLongLong();
    return out;
}

}  // namespace hal
