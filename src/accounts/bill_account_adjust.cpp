#include "accounts/bill_account_adjust.h"

#include <QMultiHash>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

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
bool adjustItem(const Session& session, const QSqlDatabase& cnDat, long long targetId,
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

bool AdjustDebitItem(const Session& session, const QSqlDatabase& cnDat, long long targetId,
                     Money targetAmount, const QList<AdjustingItem>& credits, WriteResult& st) {
    return adjustItem(session, cnDat, targetId, targetAmount, credits, kDebit, st);
}

bool AdjustCreditItem(const Session& session, const QSqlDatabase& cnDat, long long targetId,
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

// What a rebuilt open item holds, as one text: an item standing with the
// same text need not be written again (a blank marker is as good as none).
struct RebuiltItemFields {
    long long locId;
    long long docId;
    QString docPref;
    long long docNo;
    QString docDate;
    QString dueDate;
    long long file1Id;
    long long grpId;
    QString effect;
    Money amount;
    QString remark;
    QString marker;
};
QString rebuiltItemKey(const RebuiltItemFields& f) {
    const QChar bar = QLatin1Char('|');
    return QString::number(f.locId) + bar + QString::number(f.docId) + bar + f.docPref + bar +
           QString::number(f.docNo) + bar + f.docDate.left(10) + bar + f.dueDate.left(10) + bar +
           QString::number(f.file1Id) + bar + QString::number(f.grpId) + bar + f.effect + bar +
           f.amount.toString() + bar + f.remark + bar + f.marker.trimmed();
}

}  // namespace

QString resetQuestion(const QString& partyName) {
    return QStringLiteral("This will remove all bill adjustment of ") + partyName +
           QStringLiteral(".\rDo you want to continue?");
}

bool ResetAdjustments(const Session& session, const QSqlDatabase& cnDat, long long party,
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

        // The year's posted documents of the party: a document whose own
        // account is the party gives one item of its whole amount; otherwise
        // each line posted to the party gives one.
        struct Rebuilt {
            RowValues row;
            int docId = 0;
            QString docPref;
            long long docNo = 0;
            QDate docDate;
            // The order of the postings: date as stored, header, line.
            QString storedDate;
            long long file1Id = 0;
            long long file2Id = 0;
        };
        QList<Rebuilt> items;
        {
            // The headers of the party with a line, then the lines of the
            // party under another account's header, each by the party's index.
            RawRows q(
                year.db(),
                QStringLiteral(
                    "SELECT H.File1Id, H.DocId, COALESCE(H.DocPref, ''), H.DocNo, H.DocDate, "
                    "H.GrpId, TRIM(H.ActEffect), H.DocAmt, COALESCE(H.DocRmk, ''), 0 FROM File1 H "
                    "WHERE H.ActId = ? AND +H.NewId = ? AND +H.OldId = ? AND TRIM(H.SttsId) = '1' "
                    "AND EXISTS (SELECT 1 FROM File2 L WHERE L.File1Id = H.File1Id) "
                    "UNION ALL SELECT H.File1Id, H.DocId, COALESCE(H.DocPref, ''), H.DocNo, "
                    "H.DocDate, L.GrpId, TRIM(L.ActEffect), L.Amt, COALESCE(L.DocRmk, ''), "
                    "L.File2Id FROM File2 L JOIN File1 H ON H.File1Id = L.File1Id WHERE L.ActId = "
                    "? AND +H.NewId = ? AND +H.OldId = ? AND TRIM(H.SttsId) = '1' AND H.ActId IS "
                    "NOT ?"),
                {party, newId, oldId, party, newId, oldId, party});
            while (q.next()) {
                const Money amount = Money::fromDouble(q.real(7));
                if (amount <= Money()) continue;
                Rebuilt r;
                r.file1Id = q.int64(0);
                r.docId = q.text(1).trimmed().toInt();
                r.docPref = q.text(2);
                r.docNo = q.int64(3);
                r.storedDate = q.text(4);
                r.docDate = itemDate(r.storedDate);
                r.file2Id = q.int64(9);
                r.row.set(QStringLiteral("File1Id"), r.file1Id)
                    .set(QStringLiteral("GrpId"), q.int64(5))
                    .set(QStringLiteral("ActId"), party)
                    .set(QStringLiteral("ActEffect"), q.text(6))
                    .set(QStringLiteral("DocAmt"), amount)
                    .set(QStringLiteral("DocRmk"), storedText(q.text(8)));
                items << r;
            }
            if (!q.ok()) {
                st.fail(q.error());
                return false;
            }
            std::sort(items.begin(), items.end(), [](const Rebuilt& a, const Rebuilt& b) {
                return std::tie(a.storedDate, a.file1Id, a.file2Id) <
                       std::tie(b.storedDate, b.file1Id, b.file2Id);
            });
        }
        // The bills' due days, read once: a bill is due its own days after
        // its date, a voucher on its date.
        QHash<QString, QDate> dueOfBill;
        {
            RawRows q(year.db(),
                      QStringLiteral("SELECT DocId, DocNo, UPPER(TRIM(COALESCE(DocPref, ''))), "
                                     "DocDate, DueDays FROM SP WHERE NewId = ? AND OldId = ?"),
                      {newId, oldId});
            while (q.next()) {
                const QString key = q.text(0).trimmed() + QLatin1Char('|') +
                                    QString::number(q.int64(1)) + QLatin1Char('|') + q.text(2);
                if (!dueOfBill.contains(key))
                    dueOfBill.insert(key, itemDate(q.text(3)).addDays(qRound(q.real(4))));
            }
            if (!q.ok()) {
                st.fail(q.error());
                return false;
            }
        }
        // The party's posted items as they stand: one that the postings give
        // again unchanged stays as it is, so that the reset writes only what
        // differs; the rest go.
        QMultiHash<QString, long long> standing;
        {
            RawRows q(year.db(),
                      QStringLiteral("SELECT AgA1Id, LocId, DocId, DocPref, DocNo, DocDate, "
                                     "DueDate, File1Id, GrpId, ActEffect, DocAmt, DocRmk, AgA1Ext "
                                     "FROM AgA1 WHERE NewId = ? AND OldId = ? AND ActId = ? AND "
                                     "DocId <> ? AND COALESCE(File1Id, 0) <> 0"),
                      {newId, oldId, party, kOpeningItemKind});
            while (q.next())
                standing.insert(
                    rebuiltItemKey({q.int64(1), q.int64(2), q.text(3), q.int64(4), q.text(5),
                                    q.text(6), q.int64(7), q.int64(8), q.text(9),
                                    Money::fromDouble(q.real(10)), q.text(11), q.text(12)}),
                    q.int64(0));
            if (!q.ok()) {
                st.fail(q.error());
                return false;
            }
        }
        QList<Rebuilt*> added;
        for (Rebuilt& r : items) {
            const QString key = QString::number(r.docId) + QLatin1Char('|') +
                                QString::number(r.docNo) + QLatin1Char('|') +
                                r.docPref.trimmed().toUpper();
            const QDate due = dueOfBill.value(key, r.docDate);
            const auto kept = standing.find(rebuiltItemKey(
                {session.intLocId, r.docId, r.docPref, r.docNo, r.docDate.toString(Qt::ISODate),
                 due.toString(Qt::ISODate), r.row.value(QStringLiteral("File1Id")).toLongLong(),
                 r.row.value(QStringLiteral("GrpId")).toLongLong(),
                 r.row.value(QStringLiteral("ActEffect")).toString(),
                 Money::fromVariant(r.row.value(QStringLiteral("DocAmt"))),
                 r.row.value(QStringLiteral("DocRmk")).toString(), QString()}));
            if (kept != standing.end()) {
                standing.erase(kept);
                continue;
            }
            r.row.set(QStringLiteral("NewId"), newId)
                .set(QStringLiteral("OldId"), oldId)
                .set(QStringLiteral("LocId"), session.intLocId)
                .set(QStringLiteral("DocId"), r.docId)
                .set(QStringLiteral("DocPref"), storedText(r.docPref))
                .set(QStringLiteral("DocNo"), r.docNo)
                .set(QStringLiteral("DocDate"), r.docDate)
                .set(QStringLiteral("DueDate"), due)
                .set(QStringLiteral("AgA1Ext"), storedText({}));
            added << &r;
        }
        for (const long long gone : standing)
            if (!year.exec(QStringLiteral("DELETE FROM AgA1 WHERE AgA1Id = ?"), {gone}, st))
                return false;
        if (added.isEmpty()) return true;
        // New ids follow the largest one: the transaction holds the file.
        long long id = year.nextKey(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
        if (!st) return false;
        QStringList columns{QStringLiteral("AgA1Id")};
        columns += added.first()->row.columns();
        QVariantList values;
        values.reserve(added.size() * columns.size());
        for (const Rebuilt* r : added) {
            values << id++;
            values += r->row.values();
        }
        return year.insertRows(QStringLiteral("AgA1"), columns, values, st);
    });
}

}  // namespace hal
