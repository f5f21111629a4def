/*
 * Maps the kinds of amount on a bill to ledger accounts through two tables, a TaxSet1 header per
 * effective day and TaxSet2 rows under it. One constant table, kKinds, ties a row's ValType and
 * STaxType to an array index, and the readers and the save both go by it. Posting lookups first
 * find the header in force on a day, then load its accounts, then fill missing GST accounts from a
 * lender kind. The screen-side reads return whole definitions or headers, while the save and the
 * copy into another year write through a RowWriter. Failures travel in a WriteResult, which has to
 * be checked before a result of 0 or nothing is taken to mean that no definition exists.
 */
#include "accounts/posting_definitions.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "core/row_writer.h"
#include "platform/database.h"
#include "platform/raw_rows.h"

namespace hal {

namespace {

using K = PostingKind;

// The entries must stand in the order of the PostingKind enum: postingKindInfo indexes the table
// by the enum value, and kindIndexOf returns a position here that others use as an index into
// per-kind arrays. A new kind needs its enum value, its entry at the same place and a higher
// kPostingKindCount. ValType 2 is shared by ten kinds, so there the tax type alone tells them
// apart.
const std::array<PostingKindInfo, kPostingKindCount> kKinds = {{
    {K::VAT, "cboVAT", "VAT", 2, "1"},
    {K::CST, "cboCST", "CST", 2, "2"},
    {K::LST, "cboLST", "LST", 2, "3"},
    {K::RST, "cboRST", "RST", 2, "4"},
    {K::Discount, "cboDisc", "Discount", 1, ""},
    {K::TOT, "cboTOT", "TOT", 3, ""},
    {K::Surcharge, "cboSur", "Surcharge", 4, ""},
    {K::AddOther, "cboAddOth", "Add Other", 5, ""},
    {K::LessOther, "cboLessOth", "Less Other", 6, ""},
    {K::ServiceTax, "cboST", "Service Tax", 2, "5"},
    {K::Excise, "cboEx", "Excise Duty", 2, "12"},
    {K::EduCess, "cboEC", "Education Cess", 2, "13"},
    {K::HECess, "cboHECess", "H.E Cess", 2, "14"},
    {K::Insurance, "cmbIns", "Insurance ", 7, ""},
    {K::CGST, "cboCGST", "CGST", 2, "16"},
    {K::SGST, "cboSGST", "SGST", 2, "17"},
    {K::IGST, "cboIGST", "IGST", 2, "18"},
    {K::GSTCess, "cboGSTCess", "GST Cess", 2, "19"},
}};

// Gives yyyy-MM-dd, ten characters, to match the substr(TaxDt, 1, 10) of the queries. In this form
// the order of the text is also the order of the days, which the <= and ORDER BY of
// definitionInForce depend on.
QString dayText(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// The kind of a stored row; -1 for a row of no kind the screen knows.
int kindIndexOf(int valType, const QString& sTaxType) {
    // Padding around a stored type must not hide the kind; the save trims in its SQL condition for
    // the same reason.
    const QString t = sTaxType.trimmed();
    // The tax type counts only under ValType 2. For example, (2, " 16 ") gives index 14, CGST,
    // while (7, any text) gives 13, Insurance, and (2, "99") gives -1.
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].valType == valType &&
            (valType != 2 || t == QLatin1String(kKinds[i].sTaxType)))
            return int(i);
    return -1;
}

// A query that ran stays active even when it returns no rows, so an empty result is not a failure
// here. True means st now carries the database error and the caller must stop.
bool readFailed(const QSqlQuery& q, const QSqlDatabase& db, WriteResult& st) {
    if (q.isActive()) return false;
    st.fail(DbError::from(q.lastError(), db));
    return true;
}

// The header row alone; nothing when missing.
std::optional<PostingDefinition> readHeader(const QSqlDatabase& cnSet, const QString& where,
                                            const QVariantList& values, WriteResult& st) {
    // The condition is joined into the SQL as text, so callers pass fixed fragments with
    // placeholders and hand over the actual values separately for binding.
    QSqlQuery h = runQuery(
        cnSet, QStringLiteral("SELECT TaxSet1Id, DocId, TaxDt FROM TaxSet1 WHERE ") + where,
        values);
    // Nothing is returned both for a failed read and for a missing row; only st tells the two
    // apart.
    if (readFailed(h, cnSet, st) || !h.next()) return std::nullopt;
    PostingDefinition def;
    def.id = h.value(0).toLongLong();
    def.docId = h.value(1).toInt();
    // Only the first ten characters are parsed, so a stored time after the day does no harm.
    def.taxDt = QDate::fromString(h.value(2).toString().left(10), Qt::ISODate);
    return def;
}

// The header row and its TaxSet2 rows; nothing when missing or without rows.
std::optional<PostingDefinition> readDefinition(const QSqlDatabase& cnSet, const QString& where,
                                                const QVariantList& values, WriteResult& st) {
    std::optional<PostingDefinition> header = readHeader(cnSet, where, values, st);
    if (!header) return std::nullopt;
    PostingDefinition& def = *header;
    QSqlQuery r = runQuery(
        cnSet,
        QStringLiteral("SELECT ValType, STaxType, ValActId FROM TaxSet2 WHERE TaxSet1Id = ?"),
        {def.id});
    if (readFailed(r, cnSet, st)) return std::nullopt;
    bool any = false;
    while (r.next()) {
        // Set before the kind is looked up: a definition whose rows are all of unknown kinds still
        // counts as found, with every entry of rows empty.
        any = true;
        const int k = kindIndexOf(r.value(0).toInt(), r.value(1).toString());
        // An entry is an optional, so a stored account of 0 stays distinct from a kind without a
        // row.
        if (k >= 0) def.rows[size_t(k)] = r.value(2).toLongLong();
    }
    if (!any) return std::nullopt;
    return header;
}

}  // namespace

bool isDefinableKind(int docId) {
    return docId == kSalesInvoiceKind || docId == kPurchaseInvoiceKind;
}

const std::array<PostingKindInfo, kPostingKindCount>& postingKinds() {
    return kKinds;
}

const PostingKindInfo& postingKindInfo(PostingKind kind) {
    return kKinds[size_t(kind)];
}

// An id of 0 or below counts as no account, the same test that saveDefinition uses to drop a row.
bool PostingAccounts::any() const {
    for (long long id : ids)
        if (id > 0) return true;
    return false;
}

// Picks the newest header not later than the bill. With definitions from 2024-04-01 and
// 2024-07-01, a bill of 2024-06-30 gets the April one, a bill of 2024-07-01 the July one, and a
// bill of 2024-03-31 gets 0.
long long definitionInForce(const QSqlDatabase& cnSet, int newId, int oldId, int docId,
                            const QDate& date, WriteResult& st) {
    // Every save of a posted document asks it: read on a kept statement.
    RowWriter reader(cnSet);
    const std::optional<QVariantList> row =
        reader.firstRow(QStringLiteral("SELECT TaxSet1Id FROM TaxSet1 WHERE NewId = ? AND "
                                       "OldId = ? AND DocId = ? AND substr(TaxDt, 1, 10) <= ? "
                                       "ORDER BY substr(TaxDt, 1, 10) DESC LIMIT 1"),
                        {newId, oldId, docId, dayText(date)}, st);
    return row && !row->isEmpty() ? row->first().toLongLong() : 0;
}

PostingAccounts accountsOf(const QSqlDatabase& cnSet, long long taxSet1Id, WriteResult& st) {
    PostingAccounts accounts;
    // An id of 0 needs no query. This also lets callers nest definitionInForce in the call: when
    // that read fails it yields 0, and no second read follows the failure.
    if (taxSet1Id <= 0) return accounts;
    RowWriter reader(cnSet);
    reader.eachRow(
        QStringLiteral("SELECT ValType, STaxType, ValActId FROM TaxSet2 WHERE TaxSet1Id = ?"),
        {taxSet1Id}, st, [&](const RawRows& r) {
            const int k = kindIndexOf(int(r.int64(0)), r.text(1));
            // Rows of unknown kinds are passed over, and kinds without a row stay at 0.
            if (k >= 0) accounts.ids[size_t(k)] = r.int64(2);
        });
    return accounts;
}

PostingAccounts accountsInForce(const QSqlDatabase& cnSet, int newId, int oldId, int docId,
                                const QDate& date, WriteResult& st) {
    PostingAccounts accounts =
        accountsOf(cnSet, definitionInForce(cnSet, newId, oldId, docId, date, st), st);
    // Lending runs only after a clean read, since accounts left at 0 by a failure would otherwise
    // look like accounts that were never set.
    if (st) lendGstAccounts(cnSet, newId, oldId, docId, date, accounts, st);
    return accounts;
}

int gstLenderKind(int docId) {
    return docId == 228 || docId == 259 ? kSalesInvoiceKind : 0;
}

// Fills gaps only and never replaces an account the bill's own definition has. If that gives CGST
// 40 and SGST 0 and the lender has 50 and 51, the result is 40 and 51. The lender's accounts come
// from accountsOf, not accountsInForce, so lending does not chain.
void lendGstAccounts(const QSqlDatabase& cnSet, int newId, int oldId, int docId, const QDate& date,
                     PostingAccounts& accounts, WriteResult& st) {
    const int lender = gstLenderKind(docId);
    constexpr K kGstParts[] = {K::CGST, K::SGST, K::IGST, K::GSTCess};
    if (lender == 0 || std::all_of(std::begin(kGstParts), std::end(kGstParts),
                                   [&](K k) { return accounts[k] > 0; }))
        return;
    // The lender is read under its own result, and accounts are touched only once both of its
    // reads have succeeded; on failure just the error passes to st.
    WriteResult read;
    const PostingAccounts lent =
        accountsOf(cnSet, definitionInForce(cnSet, newId, oldId, lender, date, read), read);
    if (!read) {
        st.fail(read.error);
        return;
    }
    for (K k : kGstParts)
        if (accounts[k] <= 0) accounts[k] = lent[k];
}

std::optional<PostingDefinition> definitionOn(const QSqlDatabase& cnSet, int newId, int oldId,
                                              int docId, const QDate& day, WriteResult& st) {
    return readDefinition(cnSet,
                          QStringLiteral("NewId = ? AND OldId = ? AND DocId = ? AND "
                                         "substr(TaxDt, 1, 10) = ?"),
                          {newId, oldId, docId, dayText(day)}, st);
}

// The result is local, so a caller cannot tell a failed read from a missing definition. Company
// and year are part of the condition, so an id belonging to another year finds nothing.
std::optional<PostingDefinition> definitionById(const QSqlDatabase& cnSet, int newId, int oldId,
                                                long long taxSet1Id) {
    WriteResult st;  // a failed read finds nothing
    return readDefinition(cnSet, QStringLiteral("NewId = ? AND OldId = ? AND TaxSet1Id = ?"),
                          {newId, oldId, taxSet1Id}, st);
}

std::optional<PostingDefinition> definitionHeaderById(const QSqlDatabase& cnSet, int newId,
                                                      int oldId, long long taxSet1Id) {
    WriteResult st;  // a failed read finds nothing
    return readHeader(cnSet, QStringLiteral("NewId = ? AND OldId = ? AND TaxSet1Id = ?"),
                      {newId, oldId, taxSet1Id}, st);
}

// Fills the headers only; rows stays empty in each entry, and definitionById is the way to the
// accounts. Headers without rows are listed too, though definitionById returns nothing for them.
QList<PostingDefinition> listDefinitions(const QSqlDatabase& cnSet, int newId, int oldId) {
    WriteResult st;  // a failed read lists nothing
    QList<PostingDefinition> out;
    QSqlQuery q = runQuery(cnSet,
                           QStringLiteral("SELECT TaxSet1Id, DocId, TaxDt FROM TaxSet1 WHERE "
                                          "NewId = ? AND OldId = ? ORDER BY TaxDt, TaxSet1Id"),
                           {newId, oldId});
    if (readFailed(q, cnSet, st)) return out;
    while (q.next()) {
        PostingDefinition def;
        def.id = q.value(0).toLongLong();
        def.docId = q.value(1).toInt();
        def.taxDt = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        out.append(def);
    }
    return out;
}

WriteResult saveDefinition(const QSqlDatabase& cnSet, int newId, int oldId, int docId,
                           const QDate& day, const PostingAccounts& accounts, long long* savedId) {
    // Lives outside the lambda so that the id found or drawn inside the transaction is still at
    // hand for savedId afterwards.
    long long headerId = 0;
    WriteResult r = writeInTransaction(cnSet, [&](RowWriter& w, WriteResult& st) {
        const auto found = w.firstRow(
            QStringLiteral("SELECT TaxSet1Id FROM TaxSet1 WHERE NewId = ? AND OldId = ? AND "
                           "DocId = ? AND substr(TaxDt, 1, 10) = ?"),
            {newId, oldId, docId, dayText(day)}, st);
        if (!st) return;
        // Saving again for the same kind and day reuses the header, which keeps its id and other
        // columns; only its rows change.
        if (found) {
            headerId = found->value(0).toLongLong();
        } else {
            headerId = w.nextKey(QStringLiteral("TaxSet1"), QStringLiteral("TaxSet1Id"), st);
            if (!st) return;
            RowValues row;
            row.set("TaxSet1Id", QVariant(headerId))
                .set("NewId", newId)
                .set("OldId", oldId)
                .set("TaxDt", day)
                .set("DocId", docId)
                .set("TaxRmk", "")
                .set("TaxExt", "");
            if (!w.insertRow(QStringLiteral("TaxSet1"), row, st)) return;
        }
        for (const PostingKindInfo& k : kKinds) {
            const QString type = QString::fromLatin1(k.sTaxType);
            // A NULL tax type is matched as an empty one and padding is ignored, so older rows
            // stored either way are updated instead of being doubled. The type is part of the
            // condition because VAT and CST, for instance, differ only in it.
            const QString cond = QStringLiteral(
                "TaxSet1Id = ? AND ValType = ? AND "
                "coalesce(trim(STaxType), '') = ?");
            const QVariantList keys{headerId, k.valType, type};
            const long long account = accounts[k.kind];
            // Clearing an account removes its row. Saving VAT 0 and CST 25 over a definition that
            // holds only VAT deletes the VAT row, finds no CST row to update and inserts one.
            if (account <= 0) {
                if (!w.exec(QStringLiteral("DELETE FROM TaxSet2 WHERE ") + cond, keys, st)) return;
                continue;
            }
            int changed = 0;
            RowValues set;
            set.set("ValActId", QVariant(account));
            if (!w.updateWhere(QStringLiteral("TaxSet2"), set, cond, keys, st, &changed)) return;
            // Update comes first and insert only when nothing was changed, which keeps one row per
            // kind across repeated saves.
            if (changed > 0) continue;
            const long long rowId =
                w.nextKey(QStringLiteral("TaxSet2"), QStringLiteral("TaxSet2Id"), st);
            if (!st) return;
            RowValues row;
            row.set("TaxSet2Id", QVariant(rowId))
                .set("TaxSet1Id", QVariant(headerId))
                .set("ValType", k.valType)
                .set("STaxType", type)
                .set("ValActId", QVariant(account))
                .set("TaxSet2Ext1", 0)
                .set("TaxSet2Ext2", "");
            if (!w.insertRow(QStringLiteral("TaxSet2"), row, st)) return;
        }
    });
    // The caller's variable is written only after success; on failure it keeps its former value.
    if (r && savedId) *savedId = headerId;
    return r;
}

namespace {

// The rows of a query, read whole before the caller writes; nothing and st
// failed when the read fails.
QList<QSqlRecord> recordsOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                            WriteResult& st) {
    QList<QSqlRecord> rows;
    QSqlQuery q = runQuery(db, sql, values);
    if (readFailed(q, db, st)) return rows;
    while (q.next()) rows << q.record();
    return rows;
}

// The record's columns as a row to insert, under a new key.
RowValues copiedRow(const QSqlRecord& r) {
    // Every column is taken over by name, including those this code never mentions. The caller
    // must then set the keys anew, or the copy would carry those of its source.
    RowValues row;
    for (int i = 0; i < r.count(); ++i) row.set(r.fieldName(i), r.value(i));
    return row;
}

}  // namespace

// Copies header by header, reading each list in full before writing to the same tables. It does
// not commit or roll back, so after a false return the caller's transaction may already hold some
// copies.
bool CopyDefinitions(RowWriter& w, int newId, int fromOldId, int toOldId, const QDate& toFirstDay,
                     const QDate& toLastDay, WriteResult& st) {
    const QList<QSqlRecord> headers =
        recordsOf(w.db(),
                  QStringLiteral("SELECT * FROM TaxSet1 WHERE NewId = ? AND OldId = ? ORDER BY "
                                 "substr(TaxDt, 1, 10), TaxSet1Id"),
                  {newId, fromOldId}, st);
    if (!st) return false;
    for (const QSqlRecord& h : headers) {
        const int docId = h.value(QStringLiteral("DocId")).toInt();
        QDate day =
            QDate::fromString(h.value(QStringLiteral("TaxDt")).toString().left(10), Qt::ISODate);
        // For a new year of 2023-04-01 to 2024-03-31, a source day of 2024-04-01 becomes
        // 2023-04-01. Days before the new year keep their date, since definitionInForce also
        // accepts definitions that began earlier.
        if (day > toLastDay) day = toFirstDay;
        // Looks for the adjusted day, and so also meets copies made earlier in this loop. If days
        // 2024-04-01 and 2024-07-01 of one kind both move to 2023-04-01, the ascending order of
        // headers lets the first in and the second is skipped.
        const auto held = w.firstRow(
            QStringLiteral("SELECT TaxSet1Id FROM TaxSet1 WHERE NewId = ? AND OldId = ? AND "
                           "DocId = ? AND substr(TaxDt, 1, 10) = ?"),
            {newId, toOldId, docId, dayText(day)}, st);
        if (!st) return false;
        if (held) continue;
        // The rows are looked up by the source header's id, before a new id is drawn for the copy.
        const QList<QSqlRecord> rows = recordsOf(
            w.db(), QStringLiteral("SELECT * FROM TaxSet2 WHERE TaxSet1Id = ? ORDER BY TaxSet2Id"),
            {h.value(QStringLiteral("TaxSet1Id"))}, st);
        if (!st) return false;
        const long long headerId =
            w.nextKey(QStringLiteral("TaxSet1"), QStringLiteral("TaxSet1Id"), st);
        RowValues header = copiedRow(h);
        header.set(QStringLiteral("TaxSet1Id"), QVariant(headerId))
            .set(QStringLiteral("OldId"), toOldId)
            .set(QStringLiteral("TaxDt"), day);
        // The check of st covers nextKey above: without it a header could be inserted under a key
        // that was never obtained.
        if (!st || !w.insertRow(QStringLiteral("TaxSet1"), header, st)) return false;
        for (const QSqlRecord& r : rows) {
            RowValues row = copiedRow(r);
            // Each row gets its own new key and is tied to the copied header; left at the old
            // TaxSet1Id it would add to the source year's definition.
            row.set(QStringLiteral("TaxSet2Id"),
                    QVariant(w.nextKey(QStringLiteral("TaxSet2"), QStringLiteral("TaxSet2Id"), st)))
                .set(QStringLiteral("TaxSet1Id"), QVariant(headerId));
            if (!st || !w.insertRow(QStringLiteral("TaxSet2"), row, st)) return false;
        }
    }
    return true;
}

}  // namespace hal
