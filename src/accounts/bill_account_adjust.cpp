#include "accounts/bill_account_adjust.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "store/postings.h"

namespace hal {

namespace {

const QString kPartyGroupTest =
    QStringLiteral("ActGrpType NOT IN ('CASH','BANK','EXPN','PURC','SALE','INCO')");

QDate itemDate(const QString& text) {
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// The failure of a write on this screen in its report form: the context,
// then the description.
void reportAs(const QString& context, WriteResult& st) {
    if (st || st.report) return;
    if (!st.refusal.isEmpty())
        st.refusal = context + st.refusal;
    else
        st.report =
            UserMessage{context + st.error.description, kTitleInformation, MsgIcon::Information};
}

// Runs `work` in one transaction on the year connection; a failure rolls it
// all back and is reported under `context`.
template <class Work>
bool inOneTransaction(const QSqlDatabase& cnDat, const QString& context, WriteResult& st,
                      Work work) {
    Transaction tx(cnDat);
    if (!tx.active()) {
        st.fail(tx.error());
    } else {
        RowWriter year(cnDat);
        if (work(year) && st && !tx.commit()) st.fail(tx.error());
    }
    if (!st) {
        tx.rollback();
        reportAs(context, st);
        return false;
    }
    return true;
}

// The amounts changed since the lists were read.
bool changedMeanwhile(WriteResult& st) {
    st.refuse(QStringLiteral("The open items of the party have changed meanwhile.") +
              kConcurrencySuffix);
    return false;
}

long long partyWhere(const QSqlDatabase& cnMst, int newId, const QString& column,
                     const QString& typed, WriteResult& st) {
    // Only fixed column names reach the text.
    QSqlQuery q = runQuery(
        cnMst,
        QStringLiteral("SELECT M.ActId FROM ActMst M JOIN ActGrpMst G ON G.ActGrpId = M.ActGrpId "
                       "WHERE M.NewId = ? AND UPPER(TRIM(M.%1)) = ? AND ")
                .arg(column) +
            kPartyGroupTest + QStringLiteral(" ORDER BY M.ActId LIMIT 1"),
        {newId, typed.trimmed().toUpper()});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnMst));
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The item as the adjusting side of an adjustment: its key and dates.
struct ItemRow {
    int oldId = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QVariant docDate, dueDate, file1Id, grpId;
    long long actId = 0;
    QString effect;
    Money amount;
    Money pending;
};

std::optional<ItemRow> readItem(RowWriter& year, long long agA1Id, WriteResult& st) {
    const auto r = year.firstRow(
        QStringLiteral("SELECT OldId, DocId, COALESCE(DocPref, ''), DocNo, DocDate, DueDate, "
                       "File1Id, GrpId, ActId, TRIM(ActEffect), DocAmt, DocAmt - (SELECT "
                       "COALESCE(SUM(X.AdjAmt), 0) FROM AgA2 X WHERE X.AgA1Id = AgA1.AgA1Id) "
                       "FROM AgA1 WHERE AgA1Id = ?"),
        {agA1Id}, st);
    if (!r) return std::nullopt;
    const QVariantList& v = *r;
    return ItemRow{v[0].toInt(),
                   v[1].toInt(),
                   v[2].toString(),
                   v[3].toLongLong(),
                   v[4],
                   v[5],
                   v[6],
                   v[7],
                   v[8].toLongLong(),
                   v[9].toString(),
                   Money::fromVariant(v[10]),
                   Money::fromVariant(v[11])};
}

// Algorithm of both directions: the target's side is `targetEffect`, the
// adjusting items' the other one.
bool adjustItem(const YearContext& session, const QSqlDatabase& cnDat, long long targetId,
                Money targetAmount, const QList<AdjustingItem>& items, const QString& targetEffect,
                WriteResult& st) {
    const QString adjustingEffect = targetEffect == kDebit ? kCredit : kDebit;
    return inOneTransaction(cnDat, QStringLiteral("(Saving) "), st, [&](RowWriter& year) {
        const auto target = readItem(year, targetId, st);
        if (!st) return false;
        Money sum;
        for (const AdjustingItem& c : items) sum += c.amount;
        if (!target || target->effect != targetEffect || target->pending < sum ||
            target->pending != targetAmount)
            return changedMeanwhile(st);
        for (const AdjustingItem& c : items) {
            const auto item = readItem(year, c.agA1Id, st);
            if (!st) return false;
            if (!item || item->actId != target->actId || item->effect != adjustingEffect ||
                c.amount <= Money() || item->pending < c.amount)
                return changedMeanwhile(st);
            const auto found = year.firstRow(
                QStringLiteral("SELECT AgA2Id, AdjAmt FROM AgA2 WHERE NewId = ? AND OldId = ? AND "
                               "AgA1Id = ? AND DocId = ? AND DocNo = ? AND "
                               "UPPER(TRIM(COALESCE(DocPref, ''))) = ? AND TRIM(ActEffect) = ?"),
                {session.intSelNewId, item->oldId, targetId, item->docId, item->docNo,
                 item->docPref.trimmed().toUpper(), adjustingEffect},
                st);
            if (!st) return false;
            RowValues row;
            row.set(QStringLiteral("AgA1Id"), targetId)
                .set(QStringLiteral("LocId"), session.intLocId)
                .set(QStringLiteral("DocId"), item->docId)
                .set(QStringLiteral("DocPref"), storedText(item->docPref))
                .set(QStringLiteral("DocNo"), item->docNo)
                .set(QStringLiteral("DocDate"), item->docDate)
                .set(QStringLiteral("DueDate"), item->dueDate)
                .set(QStringLiteral("File1Id"), item->file1Id)
                .set(QStringLiteral("GrpId"), item->grpId)
                .set(QStringLiteral("ActId"), item->actId)
                .set(QStringLiteral("ActEffect"), adjustingEffect)
                .set(QStringLiteral("AgA2Ext"), storedText({}));
            if (found) {
                row.set(QStringLiteral("AdjAmt"), Money::fromVariant((*found)[1]) + c.amount);
                if (!year.updateRow(QStringLiteral("AgA2"), QStringLiteral("AgA2Id"), (*found)[0],
                                    row, st))
                    return false;
            } else {
                const long long id =
                    year.nextKey(QStringLiteral("AgA2"), QStringLiteral("AgA2Id"), st);
                if (!st) return false;
                row.set(QStringLiteral("AgA2Id"), id)
                    .set(QStringLiteral("NewId"), session.intSelNewId)
                    .set(QStringLiteral("OldId"), item->oldId)
                    .set(QStringLiteral("DocAmt"), target->pending)
                    .set(QStringLiteral("AdjAmt"), c.amount);
                if (!year.insertRow(QStringLiteral("AgA2"), row, st)) return false;
            }
            const Money left = item->amount - c.amount;
            if (left.isZero()) {
                if (!year.exec(QStringLiteral("DELETE FROM AgA1 WHERE AgA1Id = ?"), {c.agA1Id}, st))
                    return false;
            } else {
                RowValues amount;
                amount.set(QStringLiteral("DocAmt"), left);
                if (!year.updateRow(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), c.agA1Id,
                                    amount, st))
                    return false;
            }
        }
        return true;
    });
}

// A row from the columns date, kind, prefix, number, amount and key.
OpenItemRow rowOf(const RawRows& q) {
    OpenItemRow r;
    r.docDate = itemDate(q.text(0));
    r.docId = int(q.int64(1));
    r.docPref = q.text(2);
    r.docNo = q.int64(3);
    r.amount = r.original = Money::fromDouble(q.real(4));
    r.key = q.int64(5);
    return r;
}

QList<OpenItemRow> listRows(RawRows& q) {
    QList<OpenItemRow> out;
    while (q.next()) out << rowOf(q);
    return out;
}

}  // namespace

QStringList OpenItemRow::cells(int index) const {
    return {QString::number(index + 1), docDate.toString(QStringLiteral("dd-MM-yyyy")),
            docId == kOpeningItemKind ? QString() : docPref + QString::number(docNo),
            GetDocTypeCode(docId), amount.toString()};
}

Money PartyItems::totalDebit() const {
    Money t;
    for (const OpenItemRow& r : debit) t += r.amount;
    return t;
}

Money PartyItems::totalCredit() const {
    Money t;
    for (const OpenItemRow& r : credit) t += r.amount;
    return t;
}

std::optional<QString> adjustRefusal(bool debitTarget, Money targetAmount,
                                     const QList<AdjustingItem>& ticked) {
    if (ticked.isEmpty()) return QStringLiteral("You have not selected any record for adjustment.");
    Money sum;
    for (const AdjustingItem& c : ticked) sum += c.amount;
    if (sum > targetAmount)
        return debitTarget ? QStringLiteral("Total of Cr amount is more than Adjusted Dr Amount.")
                           : QStringLiteral("Total of Dr amount is more than Adjusted Cr Amount.");
    return std::nullopt;
}

std::optional<QString> adjustingAmountRefusal(bool debitTarget, Money value, Money original,
                                              Money otherTicked, Money targetAmount) {
    if (value.isZero()) return QStringLiteral("Amount can not be zero.");
    if (value > original) return QStringLiteral("Amount can not be more than original amount.");
    if (value + otherTicked > targetAmount)
        return debitTarget ? QStringLiteral(
                                 "Total Amount can not be more than selected Adjusted Dr amount.")
                           : QStringLiteral(
                                 "Total Amount can not be more than selected Adjusted Cr amount.");
    return std::nullopt;
}

QStringList PartyNames(const QSqlDatabase& cnMst, int newId, WriteResult& st) {
    QStringList names;
    QSqlQuery q =
        runQuery(cnMst,
                 QStringLiteral("SELECT M.ActName FROM ActMst M JOIN ActGrpMst G ON G.ActGrpId = "
                                "M.ActGrpId WHERE M.NewId = ? AND ") +
                     kPartyGroupTest + QStringLiteral(" ORDER BY M.ActName"),
                 {newId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnMst));
        return names;
    }
    while (q.next()) names << q.value(0).toString();
    return names;
}

long long PartyByName(const QSqlDatabase& cnMst, int newId, const QString& name, WriteResult& st) {
    return partyWhere(cnMst, newId, QStringLiteral("ActName"), name, st);
}

long long PartyByCode(const QSqlDatabase& cnMst, int newId, const QString& code, WriteResult& st) {
    return partyWhere(cnMst, newId, QStringLiteral("ActUsrCode1"), code, st);
}

bool LoadOpenItems(const QSqlDatabase& cnDat, int newId, int oldId, long long party,
                   PartyItems& out, WriteResult& st) {
    out = PartyItems{};
    RawRows q(
        cnDat,
        QStringLiteral("SELECT I.DocDate, I.DocId, COALESCE(I.DocPref, ''), I.DocNo, I.DocAmt, "
                       "I.AgA1Id, TRIM(I.ActEffect), COALESCE(A.Adjusted, 0) FROM AgA1 I LEFT JOIN "
                       "(SELECT AgA1Id, SUM(AdjAmt) AS Adjusted FROM AgA2 WHERE NewId = ? GROUP BY "
                       "AgA1Id) A ON A.AgA1Id = I.AgA1Id WHERE I.NewId = ? AND I.OldId = ? AND "
                       "I.ActId = ? ORDER BY I.DocDate, I.AgA1Id"),
        {newId, newId, oldId, party});
    while (q.next()) {
        OpenItemRow r = rowOf(q);
        const Money docAmt = r.amount;
        const Money adjusted = Money::fromDouble(q.real(7));
        const Money pending = docAmt - adjusted;
        if (pending.isNegative()) {
            out.negatives << QStringLiteral("Negative differnce found for ") + r.docPref +
                                 QString::number(r.docNo);
            continue;
        }
        if (pending > Money()) {
            r.amount = r.original = pending;
            if (q.text(6) == kDebit) out.debit << r;
            if (q.text(6) == kCredit) out.credit << r;
        }
        if (docAmt != pending) {
            r.amount = adjusted;
            r.original = docAmt;
            out.adjusted << r;
        }
    }
    if (!q.ok()) {
        st.fail(q.error());
        return false;
    }
    return true;
}

QList<OpenItemRow> ShowAdjustments(const QSqlDatabase& cnDat, int newId, long long agA1Id,
                                   WriteResult& st) {
    RawRows q(cnDat,
              QStringLiteral("SELECT DocDate, DocId, COALESCE(DocPref, ''), DocNo, AdjAmt, AgA2Id "
                             "FROM AgA2 WHERE NewId = ? AND AgA1Id = ? ORDER BY DocDate, AgA2Id"),
              {newId, agA1Id});
    QList<OpenItemRow> rows = listRows(q);
    if (!q.ok()) st.fail(q.error());
    return rows;
}

bool AdjustDebitItem(const YearContext& session, const QSqlDatabase& cnDat, long long targetId,
                     Money targetAmount, const QList<AdjustingItem>& credits, WriteResult& st) {
    return adjustItem(session, cnDat, targetId, targetAmount, credits, kDebit, st);
}

bool AdjustCreditItem(const YearContext& session, const QSqlDatabase& cnDat, long long targetId,
                      Money targetAmount, const QList<AdjustingItem>& debits, WriteResult& st) {
    return adjustItem(session, cnDat, targetId, targetAmount, debits, kCredit, st);
}

bool RemoveAdjustedBills(const QSqlDatabase& cnDat, const QList<long long>& agA1Ids,
                         WriteResult& st) {
    return inOneTransaction(cnDat, QStringLiteral("(Saving) "), st, [&](RowWriter& year) {
        for (long long bill : agA1Ids) {
            const QVariantList adjustments = year.column(
                QStringLiteral("SELECT AgA2Id FROM AgA2 WHERE AgA1Id = ? ORDER BY AgA2Id"), {bill},
                st);
            if (!st) return false;
            for (const QVariant& id : adjustments)
                if (!RestoreOpenItem(year, id.toLongLong(), st)) return false;
            if (!year.exec(QStringLiteral("DELETE FROM AgA2 WHERE AgA1Id = ?"), {bill}, st))
                return false;
        }
        return true;
    });
}

bool RemoveAdjustments(const QSqlDatabase& cnDat, const QList<long long>& agA2Ids,
                       WriteResult& st) {
    return inOneTransaction(cnDat, QStringLiteral("(Saving) "), st, [&](RowWriter& year) {
        for (long long id : agA2Ids) {
            if (!RestoreOpenItem(year, id, st) ||
                !year.exec(QStringLiteral("DELETE FROM AgA2 WHERE AgA2Id = ?"), {id}, st))
                return false;
        }
        return true;
    });
}

namespace {

// A stored date as its first ten characters when they are a real ISO date
// (as QDate reads them), else Null; %1 is the column.
const QString kValidDate = QStringLiteral(
    "CASE WHEN date(substr(%1, 1, 10)) IS substr(%1, 1, 10) THEN substr(%1, 1, 10) END");

// The fields of an item a reset compares, as columns: kind, prefix, number,
// date, due date, posting, group, side, amount in paise and remark, each
// expression in its compared form.
constexpr int kItemFields = 10;

// An item's fields as one text, the same for a rebuilt item and for a
// standing one that holds the same: the columns from `first` on, each as
// SQLite gives it as text up to its first nul (Null as empty: an empty date
// or side is as good as none), joined by '|'. Built here from the columns,
// not by printf() in the statement, which costs more than the whole read.
QByteArray itemKey(const RawRows& q, int first) {
    QByteArray key;
    key.reserve(96);
    for (int c = first; c < first + kItemFields; ++c) {
        if (c != first) key.append('|');
        const char* text = q.latin1(c).data();
        key.append(text, qsizetype(qstrlen(text)));
    }
    return key;
}

// The party's items as the year's posted documents give them: a document
// whose own account is the party gives one item of its whole amount (when it
// has a line); otherwise each line posted to the party gives one. A bill is
// due its own days after its date (its header in the year: '' when that
// date is none), a voucher on its date. Both reads go by the party's indexes
// (the unary plus keeps the company and year columns, which every row
// shares, out of the plan); a bill's header is found by its series. Bound:
// party, company, year, three times. What follows reads P (or adds to WITH).
const QString kPostedItems = QStringLiteral(
    "WITH H AS (SELECT H.DocDate AS Stored, 0 AS File2Id, coalesce(CAST(trim(H.DocId) AS "
    "INTEGER), 0) AS DocId, coalesce(H.DocPref, '') AS DocPref, coalesce(CAST(H.DocNo AS "
    "INTEGER), 0) AS DocNo, %1 AS DocDate, H.File1Id AS File1Id, CAST(coalesce(H.GrpId, 0) AS "
    "INTEGER) AS GrpId, trim(H.ActEffect) AS ActEffect, Paise(H.DocAmt) AS AmtP, "
    "coalesce(H.DocRmk, '') AS DocRmk FROM File1 H WHERE H.ActId = ? AND +H.NewId = ? AND "
    "+H.OldId = ? AND trim(H.SttsId) = '1' AND EXISTS (SELECT 1 FROM File2 L WHERE L.File1Id = "
    "H.File1Id) "
    "UNION ALL SELECT H.DocDate, L.File2Id, coalesce(CAST(trim(H.DocId) AS INTEGER), 0), "
    "coalesce(H.DocPref, ''), coalesce(CAST(H.DocNo AS INTEGER), 0), %1, H.File1Id, "
    "CAST(coalesce(L.GrpId, 0) AS INTEGER), trim(L.ActEffect), Paise(L.Amt), "
    "coalesce(L.DocRmk, '') FROM File2 L JOIN File1 H ON H.File1Id = L.File1Id WHERE L.ActId = "
    "? AND +H.NewId = ? AND +H.OldId = ? AND trim(H.SttsId) = '1' AND H.ActId IS NOT ?), "
    "P AS (SELECT H.*, nullif(coalesce((SELECT CASE WHEN date(substr(S.DocDate, 1, 10)) IS "
    "substr(S.DocDate, 1, 10) THEN date(substr(S.DocDate, 1, 10), printf('%+d days', "
    "CAST(round(coalesce(S.DueDays, 0)) AS INTEGER))) ELSE '' END FROM SP S WHERE S.NewId = ? "
    "AND S.OldId = ? AND S.DocId = H.DocId AND upper(trim(coalesce(S.DocPref, ''))) = "
    "upper(trim(H.DocPref)) AND S.DocNo = H.DocNo LIMIT 1), H.DocDate), '') AS DueDate FROM H "
    "WHERE H.AmtP > 0)");

QString postedItems(const QString& query) {
    return kPostedItems.arg(kValidDate.arg(QStringLiteral("H.DocDate"))) + query;
}

// A posted item as the reset reads it first: its place and its fields.
struct PostedItem {
    std::string stored;  // the header's date as stored, its UTF-8 bytes
    long long file1Id = 0;
    long long file2Id = 0;  // 0 for a document's own item
    QByteArray key;
};

// The party's items rebuilt from the year's posted documents. A standing
// item with the same fields (and no marker) stays as it is, so that the reset
// writes only what differs: equal items are paired in order, the first
// rebuilt with the latest standing. The other standing items go, and the
// rest is written with new ids in the postings' order: date as stored,
// header, line. The fields are compared as SQL gives them, in one text.
bool rebuildPostedItems(RowWriter& year, const YearContext& session, long long party,
                        WriteResult& st) {
    const int newId = session.intSelNewId;
    const int oldId = session.intSelOldId;
    const QVariantList postedValues{party, newId, oldId, party, newId, oldId, party, newId, oldId};
    std::vector<PostedItem> posted;
    bool asciiDates = true;
    {
        RawRows q(year.db(),
                  postedItems(QStringLiteral(
                      " SELECT P.Stored, P.File1Id, P.File2Id, P.DocId, P.DocPref, P.DocNo, "
                      "P.DocDate, P.DueDate, P.File1Id, P.GrpId, P.ActEffect, P.AmtP, P.DocRmk "
                      "FROM P")),
                  postedValues);
        while (q.next()) {
            const QLatin1StringView stored = q.latin1(0);
            asciiDates = asciiDates && std::all_of(stored.begin(), stored.end(),
                                                   [](char c) { return uchar(c) < 0x80; });
            posted.push_back({std::string(stored.data(), size_t(stored.size())), q.int64(1),
                              q.int64(2), itemKey(q, 3)});
        }
        if (!q.ok()) {
            st.fail(q.error());
            return false;
        }
    }
    // The dates in the order of their texts as QString compares them (by
    // UTF-16 code unit). ASCII dates, as the program writes them, compare so
    // byte by byte; any other is compared as text.
    std::sort(posted.begin(), posted.end(), [asciiDates](const PostedItem& a, const PostedItem& b) {
        const int c = asciiDates ? a.stored.compare(b.stored)
                                 : QString::compare(QString::fromStdString(a.stored),
                                                    QString::fromStdString(b.stored));
        if (c != 0) return c < 0;
        return std::tie(a.file1Id, a.file2Id) < std::tie(b.file1Id, b.file2Id);
    });

    // The party's posted items as they stand, by id; one with a marker or of
    // another location has no key and never stands.
    QHash<QByteArray, std::vector<long long>> standing;
    std::vector<long long> gone;
    {
        RawRows q(year.db(),
                  QStringLiteral(
                      "SELECT A.AgA1Id, CAST(coalesce(A.LocId, 0) AS INTEGER) = ? AND "
                      "trim(coalesce(A.AgA1Ext, ''), ' ' || char(9, 10, 11, 12, 13)) = '', "
                      "CAST(coalesce(A.DocId, 0) AS INTEGER), coalesce(A.DocPref, ''), "
                      "CAST(coalesce(A.DocNo, 0) AS INTEGER), substr(A.DocDate, 1, 10), "
                      "substr(A.DueDate, 1, 10), CAST(coalesce(A.File1Id, 0) AS INTEGER), "
                      "CAST(coalesce(A.GrpId, 0) AS INTEGER), A.ActEffect, Paise(A.DocAmt), "
                      "coalesce(A.DocRmk, '') FROM AgA1 A WHERE A.ActId = ? AND +A.NewId = ? AND "
                      "+A.OldId = ? AND A.DocId <> ? AND coalesce(A.File1Id, 0) <> 0 ORDER BY "
                      "A.AgA1Id"),
                  {session.intLocId, party, newId, oldId, kOpeningItemKind});
        while (q.next()) {
            if (q.int64(1) == 0) {
                gone.push_back(q.int64(0));
                continue;
            }
            standing[itemKey(q, 2)].push_back(q.int64(0));
        }
        if (!q.ok()) {
            st.fail(q.error());
            return false;
        }
    }
    QVariantList added;  // File1Id, File2Id and place of each item to write
    for (const PostedItem& p : posted) {
        const auto kept = standing.find(p.key);
        if (kept != standing.end() && !kept->empty()) {
            kept->pop_back();
            continue;
        }
        added << p.file1Id << p.file2Id << qlonglong(added.size() / 3);
    }
    for (const std::vector<long long>& ids : std::as_const(standing))
        gone.insert(gone.end(), ids.begin(), ids.end());
    std::sort(gone.begin(), gone.end());
    for (const long long id : gone)
        if (!year.exec(QStringLiteral("DELETE FROM AgA1 WHERE AgA1Id = ?"), {id}, st)) return false;
    if (added.isEmpty()) return true;

    // The items to write, named by their postings (in a work table with typed
    // columns, which the postings' ids find by its key), then written from
    // the same read in their order; new ids follow the largest one: the
    // transaction holds the file.
    const long long id = year.nextKey(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
    if (!st) return false;
    for (const char* sql :
         {"CREATE TEMP TABLE IF NOT EXISTS BWResetItem (File1Id INTEGER, File2Id INTEGER, Place "
          "INTEGER, PRIMARY KEY (File1Id, File2Id)) WITHOUT ROWID",
          "DELETE FROM temp.BWResetItem"})
        if (!year.exec(QString::fromLatin1(sql), {}, st)) return false;
    QVariantList values = postedValues;
    values << id << newId << oldId << session.intLocId << party;
    return year.insertRows(
               QStringLiteral("BWResetItem"),
               {QStringLiteral("File1Id"), QStringLiteral("File2Id"), QStringLiteral("Place")},
               added, st) &&
           year.exec(QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, "
                                    "DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, "
                                    "ActEffect, DocAmt, DocRmk, AgA1Ext) ") +
                         postedItems(QStringLiteral(
                             ", N AS (SELECT (SELECT K.Place FROM temp.BWResetItem K WHERE "
                             "K.File1Id = P.File1Id AND K.File2Id = P.File2Id) AS Place, P.* FROM "
                             "P) SELECT ? + N.Place, ?, ?, ?, N.DocId, N.DocPref, N.DocNo, "
                             "N.DocDate, N.DueDate, N.File1Id, N.GrpId, ?, N.ActEffect, N.AmtP / "
                             "100.0, N.DocRmk, '' FROM N WHERE N.Place IS NOT NULL ORDER BY "
                             "N.Place")),
                     values, st) &&
           year.exec(QStringLiteral("DELETE FROM temp.BWResetItem"), {}, st);
}

}  // namespace

QString resetQuestion(const QString& partyName) {
    return QStringLiteral("This will remove all bill adjustment of ") + partyName +
           QStringLiteral(".\rDo you want to continue?");
}

bool ResetAdjustments(const YearContext& session, const QSqlDatabase& cnDat, long long party,
                      WriteResult& st) {
    const int newId = session.intSelNewId;
    const int oldId = session.intSelOldId;
    return inOneTransaction(cnDat, QStringLiteral("(In reset) "), st, [&](RowWriter& year) {
        // Opening items (no posting header) are kept: what they adjusted goes
        // back to them, and every adjustment of the party goes.
        const QVariantList fromOpenings = year.column(
            QStringLiteral("SELECT AgA2Id FROM AgA2 WHERE NewId = ? AND OldId = ? AND ActId = ? "
                           "AND (DocId = ? OR COALESCE(File1Id, 0) = 0) ORDER BY AgA2Id"),
            {newId, oldId, party, kOpeningItemKind}, st);
        if (!st) return false;
        for (const QVariant& id : fromOpenings)
            if (!RestoreOpenItem(year, id.toLongLong(), st)) return false;
        // By the party's index and its items' (the unary plus keeps the
        // company and year columns, which every row shares, out of the plan).
        if (!year.exec(QStringLiteral("DELETE FROM AgA2 WHERE ActId = ? AND +NewId = ? AND +OldId "
                                      "= ?"),
                       {party, newId, oldId}, st) ||
            !year.exec(QStringLiteral("DELETE FROM AgA2 WHERE AgA1Id IN (SELECT AgA1Id FROM AgA1 "
                                      "WHERE ActId = ?) AND +NewId = ? AND +OldId = ?"),
                       {party, newId, oldId}, st))
            return false;
        return rebuildPostedItems(year, session, party, st);
    });
}

}  // namespace hal
