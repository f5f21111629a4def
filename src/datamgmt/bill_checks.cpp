/*
 * Finds open items (AgA1) and adjustments (AgA2) that disagree with the SP documents, the
 * File1/File2 postings or the OpBal balances, and deletes, returns or rewrites them.
 * CheckBillAdjustments drives the twelve steps: one to nine and the closing remainder pass go
 * through forEachRow, ten to twelve through forEachLine. Both walkers read the keys that meet an
 * SQL condition, then correct each key in its own runCorrection, testing the condition again
 * there. Returning an item turns the adjustments set against it into open items of the adjusting
 * documents, so a step can make rows for a later one and the order matters.
 * RemoveLastYearBillAdjustments shares that return but lists its items itself.
 */
#include "datamgmt/bill_checks.h"

#include <cmath>

#include "core/session.h"
#include "datamgmt/kind_lists.h"
#include "platform/money.h"
#include "platform/sql_functions.h"
#include "store/docstore.h"

namespace hal::datamgmt {

namespace {

constexpr int kOpeningKind = -1;  // opening-balance items
// The kind that CheckBillAdjustments passes to steps 10 to 12; the three checks themselves take
// the kind as a parameter.
constexpr int kPostingLineKind = 90;

// The two documents' prefixes compared trimmed and upper-cased.
const QString kSamePrefix =
    QStringLiteral("upper(trim(coalesce(%1.DocPref,''))) = upper(trim(coalesce(%2.DocPref,'')))");

// What every step of the bill-wise checks works with.
struct BillCheckRun {
    // The run holds references, so the session, the progress and the caller's WriteResult must
    // outlive it. The form is its own copy.
    Session& session;
    DocStore& store;
    CheckProgress& progress;
    WriteResult& told;  // each failure, in order; the check goes on
    FailureForm form;
};

// How steps 1 to 9 and the remainder pass report a failure; steps 10 to 12 report through lineForm
// instead.
FailureForm internalForm() {
    FailureForm f;
    f.title = kInternalErrorTitle;
    f.icon = MsgIcon::Critical;
    f.sourceFirst = true;
    return f;
}

// ISO text sorts in date order, so the SQL can compare it with < and >. An invalid date becomes a
// null variant rather than an empty text.
QVariant isoOf(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

void stepCaption(BillCheckRun& x, int step) {
    x.progress.caption(QStringLiteral("Checking step %1 of 12...").arg(step));
}

// A condition on AgA1 as I or AgA2 as A, with its bound values.
struct RowCondition {
    // The placeholders in sql and the entries of values must stand in the same order: forEachRow
    // joins two conditions and their values by simple concatenation.
    QString sql;
    QVariantList values;
};

// Walks the rows of the company, year and location that a step looks at
// (`walk`) and corrects those that meet `test`, in key order. The bar walks
// every row the step looks at, those needing no correction too; a step with
// no rows leaves it alone. Each row is looked at again inside its
// correction's transaction, so that a row that an earlier correction put
// right is left alone.
void forEachRow(BillCheckRun& x, bool items, const RowCondition& walk, const RowCondition& test,
                const std::function<void(long long, WriteResult&)>& correct) {
    const QString table = items ? QStringLiteral("AgA1 I") : QStringLiteral("AgA2 A");
    const QString key = items ? QStringLiteral("I.AgA1Id") : QStringLiteral("A.AgA2Id");
    const QString alias = items ? QStringLiteral("I") : QStringLiteral("A");
    // The parentheses matter: voucherWithoutPosting has an `or` at its top level, which would
    // otherwise let rows past the walk condition.
    const QString cond = QStringLiteral("(%1) and (%2)").arg(walk.sql, test.sql);
    const QVariantList condValues = walk.values + test.values;
    const QString from =
        QStringLiteral("from %1 where %2.NewId = ? and %2.OldId = ? and %2.LocId = ?")
            .arg(table, alias);
    // Bound before the condition's values, because the company, year and location placeholders
    // stand first in `from`.
    const QVariantList context{x.session.intSelNewId, x.session.intSelOldId, x.session.intLocId};
    WriteResult read;
    // Counts with the walk condition alone, without the test, to size the bar.
    const QList<long long> walked =
        idsOf(x.store, QStringLiteral("Select count(%1) %2 and (%3)").arg(key, from, walk.sql),
              context + walk.values, x.form, read);
    const int rowCount = walked.isEmpty() ? 0 : int(walked.first());
    // The keys are fixed before the first correction, so rows that a correction adds to the table
    // are not visited in this walk.
    const QList<long long> ids =
        idsOf(x.store, QStringLiteral("Select %1 %2 and %3 order by %1").arg(key, from, cond),
              context + condValues, x.form, read);
    x.told.noteFailure(read);
    if (rowCount > 0) x.progress.range(rowCount);
    // Leaves out the company, year and location, since the key already names one row that met
    // them. Its values are therefore the key followed by the condition's.
    const QString recheck =
        QStringLiteral("Select %1 from %2 where %1 = ? and %3").arg(key, table, cond);
    for (long long id : ids) {
        // One transaction for each row: a failure is noted and the loop goes on to the next key.
        x.told.noteFailure(runCorrection(x.store, x.form, [&](WriteResult& st) {
            if (x.store.firstRow(recheck, QVariantList{id} + condValues, st)) correct(id, st);
        }));
        x.progress.advance();
    }
    // Passes the rows that needed nothing. With 10 rows walked and 3 corrected, the loop advances
    // 3 and this line the other 7.
    if (rowCount > int(ids.size())) x.progress.advance(rowCount - int(ids.size()));
}

// Serves as a walk (step 6, the remainder pass) and as a test that each walked row meets (the kind
// 0 items in step 5).
const RowCondition kEveryRow{QStringLiteral("1 = 1"), {}};

// The rows of the listed kinds, on the alias.
RowCondition ofKinds(const QString& alias, std::span<const int> kinds) {
    RowCondition c;
    c.sql = QStringLiteral("%1.DocId in (%2)").arg(alias, bindKinds(kinds, &c.values));
    return c;
}

// Filled by position in braces, and all fields but the last two are QVariants, so two swapped
// values would still compile. Keep this order and the callers' lists in step.
struct NewOpenItem {
    QVariant newId, oldId, locId, docId, docPref, docNo, docDate, dueDate, file1Id, grpId, actId,
        actEffect;
    Money amount;
    QString ext;
};

// An item without remark or extension keeps empty texts there, not Null.
QString emptyIfNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Takes the next AgA1 key and writes the row. Callers run it inside a correction's transaction, so
// key and row belong to one unit of work.
void insertOpenItem(DocStore& store, const NewOpenItem& o, WriteResult& st) {
    const long long id = store.nextKey(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
    // Without a key there is nothing to insert; the failed result goes back to the caller's
    // transaction.
    if (!st) return;
    // Columns and values are matched by position, so a new column needs its value at the same
    // place in the second list.
    store.insertRow(QStringLiteral("AgA1"),
                    {QStringLiteral("AgA1Id"), QStringLiteral("NewId"), QStringLiteral("OldId"),
                     QStringLiteral("LocId"), QStringLiteral("DocId"), QStringLiteral("DocPref"),
                     QStringLiteral("DocNo"), QStringLiteral("DocDate"), QStringLiteral("DueDate"),
                     QStringLiteral("File1Id"), QStringLiteral("GrpId"), QStringLiteral("ActId"),
                     QStringLiteral("ActEffect"), QStringLiteral("DocAmt"),
                     QStringLiteral("DocRmk"), QStringLiteral("AgA1Ext")},
                    {id, o.newId, o.oldId, o.locId, o.docId, o.docPref.toString(), o.docNo,
                     o.docDate, o.dueDate, o.file1Id, o.grpId, o.actId, o.actEffect.toString(),
                     o.amount.toVariant(), QStringLiteral(""), emptyIfNull(o.ext)},
                    st);
}

// `was` is the amount the caller has just read. The sum is made in Money and written whole: 300
// with 200 more is stored as 500.
void addToOpenItem(DocStore& store, const QVariant& itemId, Money was, Money more,
                   WriteResult& st) {
    store.exec(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"),
               {(was + more).toVariant(), itemId}, st);
}

// Gives what other documents set against the open item back to them: each
// adjustment becomes, or is added to, the adjusting document's own open item
// (found with or without its account), and the adjustment goes.
void giveBackAdjustments(DocStore& store, long long itemId, bool byAccount, WriteResult& st) {
    // Gives the reference for the new items and shows that the item still exists; without it
    // nothing is given back.
    const auto item =
        store.firstRow(QStringLiteral("Select AgA1Ext from AgA1 where AgA1Id = ?"), {itemId}, st);
    if (!item) return;
    // The reference is a fixed field of eight characters: the first eight of the extension,
    // trimmed, then padded on the right. "  AB1234xyz" gives "AB1234  ", so the adjustment's own
    // extension starts at the ninth character of a new item.
    const QString reference =
        (*item)[0].toString().left(8).trimmed().leftJustified(8, QLatin1Char(' '), true);
    // The keys are collected first because the loop deletes from the table they come from.
    const QVariantList adjustments = store.column(
        QStringLiteral("Select AgA2Id from AgA2 where AgA1Id = ? order by AgA2Id"), {itemId}, st);
    for (const QVariant& adjustmentId : adjustments) {
        const auto a = store.firstRow(
            QStringLiteral("Select NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                           "File1Id, GrpId, ActId, ActEffect, AdjAmt, AgA2Ext from AgA2 where "
                           "AgA2Id = ?"),
            {adjustmentId}, st);
        if (!a) return;
        const QVariantList& r = *a;
        QString sql = QStringLiteral(
            "Select AgA1Id, DocAmt from AgA1 where NewId = ? and OldId = ? and DocId = ? and "
            "upper(trim(coalesce(DocPref,''))) = ? and DocNo = ? and LocId = ?");
        // The location comes last because its placeholder does, hence r[2] after r[5]. The prefix
        // has to be in the same form as the SQL side, trimmed and upper-cased.
        QVariantList values{r[0], r[1], r[3], normalizedPrefix(r[4].toString()), r[5], r[2]};
        if (byAccount) {
            // Appended last, so its value also goes at the end of the list. Without it, an open
            // item of the same document on another account is accepted.
            sql += QStringLiteral(" and ActId = ?");
            values << r[10];
        }
        const auto own = store.firstRow(sql + QStringLiteral(" order by AgA1Id"), values, st);
        // Keeps a failed read apart from "no item of its own". Taken for the latter, it would
        // insert a second open item beside the existing one.
        if (!st) return;
        const Money adjusted = Money::fromVariant(r[12]);
        if (own) {
            // The amount moves over but the extension of the existing item stays; the reference is
            // written on new items alone.
            addToOpenItem(store, (*own)[0], Money::fromVariant((*own)[1]), adjusted, st);
        } else {
            insertOpenItem(store,
                           {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10],
                            r[11], adjusted, reference + r[13].toString()},
                           st);
        }
        // The amount now stands on the adjusting document's open item, so leaving the adjustment
        // would count it twice.
        store.exec(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {adjustmentId}, st);
    }
}

// The return of an open item: what was set against it goes back to the
// adjusting documents, and the item goes.
void returnOpenItem(DocStore& store, long long itemId, WriteResult& st) {
    // Must come before the delete: giveBackAdjustments reads the item first and does nothing when
    // it is gone, which would leave the adjustments pointing to a deleted item.
    giveBackAdjustments(store, itemId, true, st);
    store.exec(QStringLiteral("Delete from AgA1 where AgA1Id = ?"), {itemId}, st);
}

// Removes the AgA2 row and nothing else; no open item's amount changes here.
void deleteAdjustment(DocStore& store, long long id, WriteResult& st) {
    store.exec(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {id}, st);
}

// A document of the record's kind, prefix and number in SP, and one of them
// with another party.
QString billMissingOrOtherParty(const QString& alias, bool trimmedPrefix) {
    // Trimmed, a record with "ab " matches a document with "AB"; untrimmed, it does not. In both
    // forms a null prefix equals an empty one.
    const QString prefix =
        trimmedPrefix
            ? kSamePrefix.arg(QStringLiteral("SP"), alias)
            : QStringLiteral("coalesce(SP.DocPref,'') = coalesce(%1.DocPref,'')").arg(alias);
    // The comparison inside min() yields 1 or 0 for each document. For account 5, documents of
    // parties 5 and 7 give min(1, 0) = 0, and the record is caught. With no document min() is
    // null, which coalesce turns into 0, so a missing document is caught too.
    const QString same =
        QStringLiteral("SP.DocId = %1.DocId and SP.DocNo = %1.DocNo and %2").arg(alias, prefix);
    // 1 only when documents exist and every one is the record's party's.
    return QStringLiteral(
               "coalesce((Select min(coalesce(SP.Act1Id,0) = coalesce(%2.ActId,0)) from SP where "
               "%1), 0) = 0")
        .arg(same, alias);
}

// A voucher record whose accounting document has no line, or (journals,
// debit and credit notes) neither line nor header, on the record's account.
QString voucherWithoutPosting(const QString& alias, QVariantList* values) {
    // The line must belong to the very voucher the record points to by File1Id, and carry the
    // record's account.
    const QString line =
        QStringLiteral(
            "exists (Select 1 from File1 F join File2 L on L.File1Id = F.File1Id where F.File1Id = "
            "%1.File1Id and L.ActId = %1.ActId)")
            .arg(alias);
    // The join to File2 stays here too, so a header on the account counts only when its voucher
    // has at least one line.
    const QString header =
        QStringLiteral(
            "exists (Select 1 from File1 F join File2 L on L.File1Id = F.File1Id where F.File1Id = "
            "%1.File1Id and F.ActId = %1.ActId)")
            .arg(alias);
    *values << 67 << 68 << 69 << 70 << 71;
    // The five placeholders stand in the order the values were appended: 67 and 68 need a line on
    // the account, 69 to 71 are content with a line or a header.
    return QStringLiteral(
               "(%1.DocId in (?, ?) and not %2) or (%1.DocId in (?, ?, ?) and not %2 and not %3)")
        .arg(alias, line, header);
}

// --- the posting lines of a kind (steps 10 to 12)

FailureForm lineForm(const QString& label) {
    // The label tells which check a failure came from; the title is the same for all of them.
    FailureForm f{label};
    f.title = kTitleInformative;
    return f;
}

// One File2 line with its File1 header: prefix, number and date come from the header, account,
// group, effect and amount from the line.
struct PostingLine {
    long long file1Id = 0;
    QVariant docPref, docNo, docDate, actId, grpId, actEffect;
    Money amt;
};

// The bill-wise records of a line (on AgA1 or AgA2 as X): same kind, prefix
// as stored, number, account and company.
QString recordsOfLine(const QString& x, int kind, int company, QVariantList* values) {
    *values << kind << company;
    // Refers to F and L of the surrounding query, so it can only stand inside a condition given to
    // forEachLine. Each call appends two values, kind then company.
    return QStringLiteral(
               "%1.DocId = ? and coalesce(%1.DocPref,'') = coalesce(F.DocPref,'') and %1.DocNo = "
               "F.DocNo and %1.ActId = L.ActId and %1.NewId = ?")
        .arg(x);
}

// A failed read of the lines is told under the check's own label
// (readLabel); a failed correction under the run's.
void forEachLine(BillCheckRun& x, int kind, const QString& cond, const QVariantList& condValues,
                 const QString& readLabel,
                 const std::function<void(const PostingLine&, WriteResult&)>& correct) {
    // Each row is one posting line, so a voucher with three lines is tested three times, each time
    // with the line's own account and amount.
    const QString from = QStringLiteral(
        "from File1 F join File2 L on L.File1Id = F.File1Id where F.NewId = ? and F.OldId = ? "
        "and F.DocId = ?");
    // The kind is bound as text for File1, whose DocId step 5 also compares as text. In AgA1 and
    // AgA2 it is bound as a number.
    QVariantList values{x.session.intSelNewId, x.session.intSelOldId, QString::number(kind)};
    WriteResult read;
    // The bar walks every posting line of the kind, not only the ones
    // needing a correction: the lines that need none are passed at the end.
    const QList<long long> all = idsOf(x.store, QStringLiteral("Select count(*) %1").arg(from),
                                       values, lineForm(readLabel), read);
    const int lineCount = all.isEmpty() ? 0 : int(all.first());
    // Added after the count, whose statement has no placeholders for them.
    values += condValues;
    const QList<long long> ids = idsOf(
        x.store, QStringLiteral("Select L.File2Id %1 and (%2) order by L.File2Id").arg(from, cond),
        values, lineForm(readLabel), read);
    x.told.noteFailure(read);
    if (lineCount > 0) x.progress.range(lineCount);
    if (ids.isEmpty()) {
        if (lineCount > 0) x.progress.advance(lineCount);
        return;
    }
    for (long long id : ids) {
        // Reads the line again with the full condition inside the transaction. If an earlier
        // line's correction has already settled its records, no row comes back and nothing is
        // written.
        x.told.noteFailure(runCorrection(x.store, x.form, [&](WriteResult& st) {
            // The key is bound last, after the condition's values, because its placeholder closes
            // the statement.
            const auto r = x.store.firstRow(
                QStringLiteral("Select F.File1Id, F.DocPref, F.DocNo, F.DocDate, L.ActId, "
                               "L.GrpId, L.ActEffect, L.Amt %1 and (%2) and L.File2Id = ?")
                    .arg(from, cond),
                values + QVariantList{id}, st);
            if (!r) return;
            const QVariantList& v = *r;
            correct(
                {v[0].toLongLong(), v[1], v[2], v[3], v[4], v[5], v[6], Money::fromVariant(v[7])},
                st);
        }));
        x.progress.advance();
    }
    if (lineCount > int(ids.size())) x.progress.advance(lineCount - int(ids.size()));
}

// Follows the line's voucher through MdlsDefM to an SP document and adds that document's due days
// to its date: 2024-04-15 with "30 Days" gives 2024-05-15. Without a tie, a document or a readable
// date, the due date is the line's own date.
QVariant dueDateOf(DocStore& store, const PostingLine& line, WriteResult& st) {
    const auto tie = store.firstRow(
        QStringLiteral("Select MdlFrTrnId from MdlsDefM where EngnId = 1 and EngnFrTrnId = ? "
                       "order by MdlDefMId"),
        {line.file1Id}, st);
    if (tie) {
        const auto doc = store.firstRow(
            QStringLiteral("Select DocDate, DueDays from SP where SPId = ?"), {(*tie)[0]}, st);
        if (doc) {
            // The first ten characters are the ISO date; a time after them would make the parse
            // fail.
            const QDate date = QDate::fromString((*doc)[0].toString().left(10), Qt::ISODate);
            // The due days are read as Val reads them ("30 Days" is 30); a
            // part of a day leaves the date where it falls.
            if (date.isValid())
                return isoOf(date.addDays(qint64(std::floor(accessVal((*doc)[1].toString())))));
        }
    }
    return line.docDate;
}

// The line's open item gets `amount` added (addWhenFound), or stays; without
// one a new item of `amount` is written.
void openItemForLine(BillCheckRun& x, int kind, const PostingLine& line, Money amount,
                     bool addWhenFound, WriteResult& st) {
    const auto item = x.store.firstRow(
        QStringLiteral("Select AgA1Id, DocAmt from AgA1 where NewId = ? and OldId = ? and LocId "
                       "= ? and DocId = ? and ActId = ? and coalesce(DocPref,'') = ? and DocNo = ? "
                       "order by AgA1Id"),
        {x.session.intSelNewId, x.session.intSelOldId, x.session.intLocId, kind, line.actId,
         line.docPref.toString(), line.docNo},
        st);
    // A failed lookup must not pass for "no item", or the line would get a second one.
    if (!st) return;
    if (item) {
        if (addWhenFound)
            addToOpenItem(x.store, (*item)[0], Money::fromVariant((*item)[1]), amount, st);
        return;
    }
    const QVariant due = dueDateOf(x.store, line, st);
    // The new item carries 0 as its File1Id; the line's voucher key serves just to find the due
    // date. The null extension is stored as an empty text.
    insertOpenItem(x.store,
                   {x.session.intSelNewId, x.session.intSelOldId, x.session.intLocId, kind,
                    line.docPref, line.docNo, line.docDate, due, 0, line.grpId, line.actId,
                    line.actEffect, amount, QString()},
                   st);
}

// Step 12's remainder pass: every document's open item is what its full
// amount leaves after all its adjustments.
void settleRemainders(BillCheckRun& x) {
    // Matches whole documents, without the account: adjustments of one document on different
    // accounts are summed together.
    const QString sameDoc = QStringLiteral(
        "%1.NewId = A.NewId and %1.OldId = A.OldId and %1.LocId = A.LocId and %1.DocId = A.DocId "
        "and coalesce(%1.DocPref,'') = coalesce(A.DocPref,'') and %1.DocNo = A.DocNo");
    // Takes the item with the smallest key, the same one the correction below updates.
    const QString item = QStringLiteral(
                             "(Select round(J.DocAmt * 100) from AgA1 J where %1 order by J.AgA1Id "
                             "limit 1)")
                             .arg(sameDoc.arg(QStringLiteral("J")));
    // X.R is the remainder in hundredths. A document of 500 with 300 adjusted gives 20000; an open
    // item of 150 (15000) differs and is caught. A missing item counts as -1, which no positive
    // remainder equals. Remainders of zero or less are left alone.
    const QString cond =
        QStringLiteral(
            "exists (Select 1 from (Select round((A.DocAmt - coalesce(sum(B.AdjAmt),0)) * 100) as "
            "R from AgA2 B where %1) X where X.R > 0 and coalesce(%2, -1) <> X.R)")
            .arg(sameDoc.arg(QStringLiteral("B")), item);
    // Several adjustments of one document can all be listed. Once the first has set the item
    // right, the recheck passes over the others that carry the same document amount.
    forEachRow(x, false, kEveryRow, {cond, {}}, [&](long long id, WriteResult& st) {
        const auto a = x.store.firstRow(
            QStringLiteral("Select NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                           "File1Id, GrpId, ActId, ActEffect, DocAmt from AgA2 where AgA2Id = ?"),
            {id}, st);
        if (!a) return;
        const QVariantList& r = *a;
        const QVariantList doc{r[0], r[1], r[2], r[3], r[4].toString(), r[5]};
        const auto sum = x.store.firstRow(
            QStringLiteral("Select sum(AdjAmt) from AgA2 where NewId = ? and OldId = ? and LocId "
                           "= ? and DocId = ? and coalesce(DocPref,'') = ? and DocNo = ?"),
            doc, st);
        const auto open = x.store.firstRow(
            QStringLiteral("Select AgA1Id from AgA1 where NewId = ? and OldId = ? and LocId = ? "
                           "and DocId = ? and coalesce(DocPref,'') = ? and DocNo = ? order by "
                           "AgA1Id"),
            doc, st);
        // A failed read must stop here: an absent sum counts as 0 and would make the rest the full
        // document amount.
        if (!st) return;
        const Money rest = Money::fromVariant(r[12]) - Money::fromVariant(sum ? (*sum)[0] : 0);
        // The amount is replaced, not added to: in the example above the item goes from 150 to
        // 200.
        if (open) {
            x.store.exec(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"),
                         {rest.toVariant(), (*open)[0]}, st);
            return;
        }
        insertOpenItem(x.store,
                       {x.session.intSelNewId, x.session.intSelOldId, x.session.intLocId, r[3],
                        r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], rest, QString()},
                       st);
    });
}

// Binds the run to the caller's `told`, which is why each check declares its result before its
// run.
BillCheckRun checkOf(Session& session, CheckProgress& progress, WriteResult& told,
                     FailureForm form) {
    return BillCheckRun{session, docStoreOf(session), progress, told, std::move(form)};
}

}  // namespace

// Step 10. What it removes can leave a line short or without records, which steps 11 and 12 then
// fill, so it has to run before them.
WriteResult CheckExcessAdjustments(Session& session, int kind, CheckProgress& progress) {
    WriteResult told;
    BillCheckRun x =
        checkOf(session, progress, told, lineForm(QStringLiteral("(Correcting Adj) ")));
    QVariantList values;
    // Both sides are rounded to whole hundredths, so a floating-point sum such as 0.1 + 0.2 does
    // not count as more than 0.3.
    const QString cond =
        QStringLiteral(
            "round(coalesce((Select sum(A.AdjAmt) from AgA2 A where %1),0) * 100) > "
            "round(L.Amt * 100)")
            .arg(recordsOfLine(QStringLiteral("A"), kind, session.intSelNewId, &values));
    forEachLine(x, kind, cond, values, QStringLiteral("(Checking excess adj) "),
                [&](const PostingLine& line, WriteResult& st) {
                    const QVariantList ids = x.store.column(
                        QStringLiteral(
                            "Select AgA2Id from AgA2 where NewId = ? and OldId = ? and LocId = ? "
                            "and DocId = ? and ActId = ? and coalesce(DocPref,'') = ? and DocNo = "
                            "? order by AgA2Id"),
                        {session.intSelNewId, session.intSelOldId, session.intLocId, kind,
                         line.actId, line.docPref.toString(), line.docNo},
                        st);
                    Money total;
                    bool passed = false;
                    // For a line of 100 with adjustments of 60, 30, 20 and 5, the total runs 60,
                    // 90, 110. The 20 goes because it passes 100, and the 5 goes with it, since
                    // `passed` stays set and the total is no longer read. 90 remains.
                    for (const QVariant& id : ids) {
                        if (!passed) {
                            const auto adj = x.store.firstRow(
                                QStringLiteral("Select AdjAmt from AgA2 where AgA2Id = ?"), {id},
                                st);
                            if (!adj) return;
                            total += Money::fromVariant((*adj)[0]);
                            passed = total > line.amt;
                        }
                        if (passed) deleteAdjustment(x.store, id.toLongLong(), st);
                    }
                });
    return told;
}

// Step 11 handles lines that have some record. One with nothing recorded fails the "> 0" test and
// is left to step 12.
WriteResult CheckShortAdjustments(Session& session, int kind, CheckProgress& progress) {
    WriteResult told;
    BillCheckRun x =
        checkOf(session, progress, told, lineForm(QStringLiteral("(Correcting short Adj) ")));
    QVariantList values;
    // C++ does not fix which of the two recordsOfLine calls runs first; this is harmless because
    // both append the same pair of values.
    QString recorded =
        QStringLiteral(
            "(coalesce((Select sum(I.DocAmt) from AgA1 I where %1),0) + "
            "coalesce((Select sum(A.AdjAmt) from AgA2 A where %2),0))")
            .arg(recordsOfLine(QStringLiteral("I"), kind, session.intSelNewId, &values),
                 recordsOfLine(QStringLiteral("A"), kind, session.intSelNewId, &values));
    // The condition below contains the recorded sum twice, so its four values are needed twice,
    // eight in all.
    const QVariantList once = values;
    values += once;
    const QString cond =
        QStringLiteral("round(%1 * 100) > 0 and round(%1 * 100) < round(L.Amt * 100)")
            .arg(recorded);
    forEachLine(x, kind, cond, values, QStringLiteral("(Checking short adj) "),
                [&](const PostingLine& line, WriteResult& st) {
                    // The same fields as recordsOfLine, so the shortfall is worked out over the
                    // records that the condition counted.
                    const QVariantList doc{kind, line.docPref.toString(), line.docNo, line.actId,
                                           session.intSelNewId};
                    const QString where = QStringLiteral(
                        "where DocId = ? and coalesce(DocPref,'') = ? and DocNo = ? and ActId = ? "
                        "and NewId = "
                        "?");
                    const auto open = x.store.firstRow(
                        QStringLiteral("Select sum(DocAmt) from AgA1 ") + where, doc, st);
                    const auto adjusted = x.store.firstRow(
                        QStringLiteral("Select sum(AdjAmt) from AgA2 ") + where, doc, st);
                    // A sum that could not be read would count as 0 and make the shortfall too
                    // large.
                    if (!st) return;
                    const Money recordedAmt = Money::fromVariant(open ? (*open)[0] : 0) +
                                              Money::fromVariant(adjusted ? (*adjusted)[0] : 0);
                    // A line of 100 with an item of 30 and adjustments of 50 is short by 20, so
                    // the item becomes 50. If there are only adjustments, a new item of 20 is
                    // written.
                    openItemForLine(x, kind, line, line.amt - recordedAmt, true, st);
                });
    return told;
}

// Step 12. A line whose single adjustment of 120 against 100 was removed in step 10 has no record
// left, is passed over by step 11 and gets its item of 100 here.
WriteResult CheckMissingOpenItems(Session& session, int kind, CheckProgress& progress) {
    WriteResult told;
    BillCheckRun x =
        checkOf(session, progress, told, lineForm(QStringLiteral("(Correcting short Adj) ")));
    QVariantList values;
    const QString cond =
        QStringLiteral(
            "not exists (Select 1 from AgA1 I where %1) and not exists (Select 1 from "
            "AgA2 A where %2)")
            .arg(recordsOfLine(QStringLiteral("I"), kind, session.intSelNewId, &values),
                 recordsOfLine(QStringLiteral("A"), kind, session.intSelNewId, &values));
    // The line's own amount: the header's amount would give every line of
    // a voucher with several party lines the whole voucher.
    forEachLine(x, kind, cond, values, QStringLiteral("(Checking missing adj) "),
                [&](const PostingLine& line, WriteResult& st) {
                    // With `false`, an item that the lookup does find keeps its amount.
                    openItemForLine(x, kind, line, line.amt, false, st);
                });
    return told;
}

// Runs the steps in a fixed order: records without a valid source go first, then contradictory
// ones, and amounts are settled last, on the records that remain.
WriteResult CheckBillAdjustments(Session& session, CheckProgress& progress) {
    WriteResult told;
    BillCheckRun x = checkOf(session, progress, told, internalForm());
    DocStore& store = x.store;
    const auto returnItem = [&](long long id, WriteResult& st) { returnOpenItem(store, id, st); };
    const auto dropAdjustment = [&](long long id, WriteResult& st) {
        deleteAdjustment(store, id, st);
    };

    stepCaption(x, 1);
    const RowCondition billAdjustments = ofKinds(QStringLiteral("A"), billKinds());
    const RowCondition billItems = ofKinds(QStringLiteral("I"), billKinds());
    // Runs before any item is returned, so that the adjustments it drops are not turned into open
    // items of bills that do not exist.
    forEachRow(x, false, billAdjustments, {billMissingOrOtherParty(QStringLiteral("A"), false), {}},
               dropAdjustment);

    stepCaption(x, 2);
    // Items are returned rather than just deleted, because other documents may have adjusted
    // against them.
    forEachRow(x, true, billItems, {billMissingOrOtherParty(QStringLiteral("I"), true), {}},
               returnItem);

    stepCaption(x, 3);
    RowCondition test;
    test.sql = voucherWithoutPosting(QStringLiteral("A"), &test.values);
    forEachRow(x, false, ofKinds(QStringLiteral("A"), voucherKinds()), test, dropAdjustment);

    stepCaption(x, 4);
    const RowCondition voucherItems = ofKinds(QStringLiteral("I"), voucherKinds());
    // voucherWithoutPosting appends to the list, so step 3's five values must be cleared or they
    // would be bound in front of step 4's.
    test = {};
    test.sql = voucherWithoutPosting(QStringLiteral("I"), &test.values);
    forEachRow(x, true, voucherItems, test, returnItem);

    stepCaption(x, 5);
    // Compares the debit or credit effect of the voucher's header with the item's, where both
    // stand on the same account. A null effect counts as empty.
    forEachRow(x, true, voucherItems,
               {QStringLiteral("exists (Select 1 from File1 F where F.DocId = cast(I.DocId as "
                               "text) and F.DocNo = I.DocNo and %1 and F.ActId = I.ActId and "
                               "coalesce(F.ActEffect,'') <> coalesce(I.ActEffect,''))")
                    .arg(kSamePrefix.arg(QStringLiteral("F"), QStringLiteral("I"))),
                {}},
               returnItem);
    // Still part of step 5: each item of kind 0 is returned without a further test.
    forEachRow(x, true, {QStringLiteral("I.DocId = 0"), {}}, kEveryRow, returnItem);

    stepCaption(x, 6);
    const QString own = QStringLiteral(
                            "from AgA2 A where %1 and A.DocNo = I.DocNo and A.ActId = "
                            "I.ActId and A.DocId = I.DocId")
                            .arg(kSamePrefix.arg(QStringLiteral("A"), QStringLiteral("I")));
    // D, the document amount of the first adjustment (the row of the
    // smallest key), and S, their sum, read in one pass.
    forEachRow(x, true, kEveryRow,
               {QStringLiteral("exists (Select 1 from (Select min(A.AgA2Id), round(A.DocAmt * "
                               "100) as D, sum(A.AdjAmt) as S %1) X where X.D > 0 and "
                               "round((I.DocAmt + X.S) * 100) > X.D)")
                    .arg(own),
                {}},
               returnItem);

    stepCaption(x, 7);
    // One adjustment on another account is enough for all those set against the item to be given
    // back. The item itself stays, and the adjusting document's own item is looked up without the
    // account.
    forEachRow(x, true, billItems,
               {QStringLiteral("exists (Select 1 from AgA2 A where A.AgA1Id = I.AgA1Id and "
                               "coalesce(A.ActId,0) <> coalesce(I.ActId,0))"),
                {}},
               [&](long long id, WriteResult& st) { giveBackAdjustments(store, id, false, st); });

    stepCaption(x, 8);
    const QString noOpening = QStringLiteral(
        "not exists (Select 1 from OpBal O where O.ActId = %1.ActId and O.OpBalId > 0)");
    // The kind is bound as a value, so walk and recheck each carry it in their value lists.
    const auto openings = [](const char* alias) {
        return RowCondition{QStringLiteral("%1.DocId = ?").arg(QLatin1String(alias)),
                            {kOpeningKind}};
    };
    // Opening adjustments go before the opening items in step 9; otherwise returning an item could
    // turn some of them into open items.
    forEachRow(x, false, openings("A"), {noOpening.arg(QStringLiteral("A")), {}}, dropAdjustment);

    stepCaption(x, 9);
    forEachRow(x, true, openings("I"), {noOpening.arg(QStringLiteral("I")), {}}, returnItem);

    stepCaption(x, 10);
    // The called check builds its own run and result, and take() brings its notes into this one in
    // step order.
    told.take(CheckExcessAdjustments(session, kPostingLineKind, progress));
    stepCaption(x, 11);
    told.take(CheckShortAdjustments(session, kPostingLineKind, progress));
    stepCaption(x, 12);
    told.take(CheckMissingOpenItems(session, kPostingLineKind, progress));
    // Comes last because the steps before it delete adjustments and change items, and the
    // remainder is worked out from what they leave.
    settleRemainders(x);
    return told;
}

// Selects by date alone, without the year's key (OldId), so an item filed under any year of the
// company and location is returned when its date lies outside the open year.
WriteResult RemoveLastYearBillAdjustments(Session& session, CheckProgress& progress) {
    WriteResult told;
    DocStore& store = docStoreOf(session);
    const FailureForm form{kLastYearItemsLabel};
    QVariantList values{session.intSelNewId, session.intLocId};
    // Must stand between the two value lines around it: the kinds' placeholders come after the
    // location and before the dates.
    const QString kinds = bindKinds(lastYearItemKinds(), &values);
    // Both limits belong to the year. For 2024-04-01 to 2025-03-31, an item of 2024-03-31 goes and
    // one of 2025-03-31 stays.
    values << isoOf(session.dtFinYrFr) << isoOf(session.dtFinYrTo);
    WriteResult read;
    // The keys are read once, so items written while adjustments are given back are not added to
    // this pass.
    const QList<long long> ids = idsOf(
        store,
        QStringLiteral("Select AgA1Id from AgA1 where NewId = ? and LocId = ? and DocId in (%1) "
                       "and (Format(DocDate,'yyyy-MM-dd') < ? or Format(DocDate,'yyyy-MM-dd') > ?) "
                       "order by AgA1Id")
            .arg(kinds),
        values, form, read);
    told.noteFailure(read);
    if (!ids.isEmpty()) progress.range(int(ids.size()));
    for (long long id : ids) {
        // An item whose amounts cannot all reach their documents stays whole.
        told.noteFailure(
            runCorrection(store, form, [&](WriteResult& st) { returnOpenItem(store, id, st); }));
        progress.advance();
    }
    // Noted on each run, also when no item was found or some returns failed; those failures stand
    // before it.
    told.note(UserMessage{kLastYearItemsRemoved, kTitleInformation, MsgIcon::Information});
    return told;
}

}  // namespace hal::datamgmt
