/*
 * Recalculates the stored values of a family of documents and carries the new amounts into their
 * accounting entries. RecalcDocuments reads the whole family at once, then for each document
 * computes the lines, the header from the line totals, and the posting amounts, before it writes
 * anything. The writes go in the order lines, header, accounts, inside a unit of the document's
 * own, nested in a Batch that commits several documents together. RunLookups is shared by the
 * whole run and remembers definitions and account groups. The first failure ends the run, with the
 * reason in the outcome's status.
 */
#include "stock/recalc_run.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <array>
#include <optional>

#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/raw_rows.h"
#include "platform/write_unit.h"
#include "store/docstore.h"

namespace hal {

namespace {

using K = PostingKind;

// One SPDet row: the input for recalcLine beside the values now stored, so that writeLines can
// tell whether anything changed.
struct LineRow {
    long long spDetId = 0;
    RecalcLineInput in;
    // The values as stored: Disc1Val, Add1Val, ECessVal, HECessVal, STax1Val, EDVal.
    std::array<Money, 6> stored{};
    bool unknownTax = false;  // GST, or a sales tax of no VAT or CST kind
};

// One SP row with its lines. The rates in header feed recalcHeader; the account ids, number and
// dates are needed later for the posting and the bill-wise entry.
struct DocRow {
    long long spId = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    int dueDays = 0;
    long long act1Id = 0, act2Id = 0;
    RecalcHeaderInput header;
    QList<LineRow> lines;
};

// Returns the documents in order of SPId, each with at least one line: the join drops a header
// that has none, so such a document is not counted either. A refused list or a failed read gives
// an empty list and a failed st.
QList<DocRow> readDocuments(DocStore& store, const Session& s, const QString& kinds,
                            WriteResult& st) {
    QList<DocRow> docs;
    QString marks;
    // The two ids go in first and the kinds are appended after them, which is the order of the
    // question marks in the statement.
    QVariantList values{s.intSelNewId, s.intSelOldId};
    if (!BindNumberList(kinds, &marks, &values)) {
        st.refuse(QStringLiteral("Kinds list is not valid: ") + kinds);
        return docs;
    }
    // Every line of the family is read: straight through SQLite.
    RawRows q(store.db(),
        QStringLiteral(
            "SELECT SP.SPId, SP.DocId, SP.DocPref, SP.DocNo, SP.DocDate, SP.DueDays, SP.Act1Id, "
            "SP.Act2Id, SP.DiscRate, SP.STaxRate, SP.AddOthRate, SP.TOTRate, SP.LessOthRate, "
            "SP.SurRate, D.SPDetId, D.Qty, D.Rate, D.Disc1Rate, D.Add1Rate, D.EDRate, "
            "D.ECessRate, D.HECessRate, D.STax1Rate, D.PackChrgVal, D.PrdExt5, D.STax1Val, "
            "D.SGSTVal, D.IGSTVal, D.CESSVal, D.SGSTRate, D.IGSTRate, D.CESSRate, D.Disc1Val, "
            "D.Add1Val, D.ECessVal, D.HECessVal, D.EDVal "
            "FROM SP JOIN SPDet D ON D.SPId = SP.SPId WHERE SP.NewId = ? AND SP.OldId = ? AND "
            "SP.DocId IN (") +
            marks + QStringLiteral(") ORDER BY SP.SPId, D.SrNo, D.SPDetId"),
        values);
    // Columns are read by their position in the SELECT. A column added in the middle shifts every
    // number after it; the header rates are 8 to 13 and the line starts at 14.
    auto num = [&](int i) { return q.real(i); };
    while (q.next()) {
        const long long spId = q.int64(0);
        // Relies on the ORDER BY: the lines of one document come together, so a new SPId means a
        // new document. In another order, one document could be split into several with partial
        // totals.
        if (docs.isEmpty() || docs.last().spId != spId) {
            DocRow d;
            d.spId = spId;
            d.docId = int(q.int64(1));
            d.docPref = q.text(2);
            d.docNo = q.int64(3);
            // The first ten characters are the date, so a time after it is ignored: "2024-05-10
            // 00:00:00" gives 10 May 2024.
            d.docDate = QDate::fromString(q.text(4).left(10), Qt::ISODate);
            // Blank or non-numeric text gives 0 days, which makes the due date the document date.
            d.dueDays = q.text(5).trimmed().toInt();
            d.act1Id = q.int64(6);
            d.act2Id = q.int64(7);
            d.header = {num(8), num(9), num(10), num(11), num(12), num(13)};
            docs.append(d);
        }
        LineRow l;
        l.spDetId = q.int64(14);
        l.in.qty = num(15);
        l.in.rate = num(16);
        l.in.disc1Rate = num(17);
        l.in.add1Rate = num(18);
        l.in.edRate = num(19);
        l.in.eCessRate = num(20);
        l.in.heCessRate = num(21);
        l.in.sTax1Rate = num(22);
        l.in.packChrgVal = Money::fromDouble(num(23));
        // The first character alone carries the kind: "1" and "2" are the VAT and CST kinds.
        l.in.taxKind = q.text(24).left(1);
        const bool vatOrCst =
            l.in.taxKind == QLatin1String("1") || l.in.taxKind == QLatin1String("2");
        const bool gst = num(26) != 0 || num(27) != 0 || num(28) != 0 || num(29) != 0 ||
                         num(30) != 0 || num(31) != 0;
        // A GST value or rate marks the line whatever its kind. Otherwise the line is marked when
        // its kind is neither "1" nor "2" and it has a sales tax: kind "3" with a rate of 5 is
        // unknown, kind "3" with rate and value 0 is not.
        l.unknownTax = gst || (!vatOrCst && (num(25) != 0 || num(22) != 0));
        // Same order as the list that writeLines compares with; position 25, the sales tax value,
        // comes fifth. A changed order would compare different fields.
        l.stored = {Money::fromDouble(num(32)), Money::fromDouble(num(33)),
                    Money::fromDouble(num(34)), Money::fromDouble(num(35)),
                    Money::fromDouble(num(25)), Money::fromDouble(num(36))};
        docs.last().lines.append(l);
    }
    // A read that breaks off midway may have left the last document without some of its lines, so
    // nothing of it is used.
    if (!q.ok()) {
        st.fail(q.error());
        docs.clear();
    }
    return docs;
}

// Entry i of values belongs to line i of the document, so the two lists must have the same length
// and order. Stops at the first failed write, and the caller then rolls the document back.
bool writeLines(DocStore& store, const DocRow& d, const QList<RecalcLineValues>& values,
                WriteResult& st) {
    for (int i = 0; i < d.lines.size(); ++i) {
        const RecalcLineValues& v = values[i];
        // A line whose values come out as stored needs no write.
        if (d.lines[i].stored == std::array<Money, 6>{v.disc1Val, v.add1Val, v.eCessVal,
                                                       v.heCessVal, v.sTax1Val, v.edVal})
            continue;
        if (!store.exec(QStringLiteral("UPDATE SPDet SET Disc1Val = ?, Add1Val = ?, ECessVal = ?, "
                                       "HECessVal = ?, STax1Val = ?, EDVal = ? WHERE SPDetId = ?"),
                        {v.disc1Val.toVariant(), v.add1Val.toVariant(), v.eCessVal.toVariant(),
                         v.heCessVal.toVariant(), v.sTax1Val.toVariant(), v.edVal.toVariant(),
                         d.lines[i].spDetId},
                        st))
            return false;
    }
    return true;
}

// Unlike the lines, the header is written without comparing it with what is stored. The surcharge
// value is set for document kind 1 alone and left untouched for the others.
bool writeHeader(DocStore& store, const DocRow& d, const RecalcHeaderValues& h, WriteResult& st) {
    RowValues row;
    row.set(QStringLiteral("DiscVal"), h.discVal)
        .set(QStringLiteral("STaxVal"), h.sTaxVal)
        .set(QStringLiteral("AddOthVal"), h.addOthVal)
        .set(QStringLiteral("TOTVal"), h.totVal)
        .set(QStringLiteral("LessOthVal"), h.lessOthVal)
        .set(QStringLiteral("RoundUp"), h.roundUp);
    if (d.docId == 1) row.set(QStringLiteral("SurVal"), h.surVal);
    return store.updateRow(QStringLiteral("SP"), QStringLiteral("SPId"), d.spId, row, st);
}

BillAmounts amountsOf(const RecalcTotals& t, const RecalcHeaderValues& h) {
    BillAmounts a;
    a.net = h.roundedNet;
    a.roundUp = h.roundUp;
    a[K::Discount] = h.discVal + t.lineDisc;
    a[K::VAT] = t.vat + h.sTaxVal;
    a[K::CST] = t.cst;
    a[K::Excise] = t.excise;
    a[K::EduCess] = t.eduCess;
    a[K::HECess] = t.heCess;
    a[K::AddOther] = h.addOthVal;
    a[K::LessOther] = h.lessOthVal;
    return a;
}

// The definition is consulted only for a bill with a discount, VAT, add-other
// or less-other amount.
bool consultsDefinition(const BillAmounts& a) {
    return a[K::Discount] > Money() || a[K::VAT] > Money() || a[K::AddOther] > Money() ||
           a[K::LessOther] > Money();
}

// A party account whose group is of one of these types gets no bill-wise entry.
const QStringList kNoBillWiseTypes = {QStringLiteral("CASH"), QStringLiteral("BANK"),
                                      QStringLiteral("INCO"), QStringLiteral("EXPN"),
                                      QStringLiteral("SALE"), QStringLiteral("PURC")};

// Has to give the modules that readHeaders asks for, as the result is half of the key into
// headers.
int moduleOf(int docId) {
    return (docId == 1 || docId == 2) ? kExciseTradingModule : kStoreModule;
}

// What a run reads once instead of once per document: the documents'
// accounting headers, the definitions in force and the parties' groups.
struct RunLookups {
    // (module, SPId) -> the File1Id of each accounting header, in tie order.
    QHash<QPair<int, long long>, QList<long long>> headers;
    // Keyed by document kind and date, since the definition in force can differ by either.
    QHash<QPair<int, QDate>, PostingAccounts> accounts;
    // This and billWise are keyed by account id and kept for the run, so a change made to an
    // account meanwhile is not noticed.
    QHash<long long, long long> groups;
    QHash<long long, bool> billWise;

    // Must run before the first repost: without the ties each document would look as if it had no
    // accounting entry and be skipped there. The join leaves out ties whose File1 row no longer
    // exists.
    bool readHeaders(DocStore& store, WriteResult& st) {
        QSqlQuery* q = store.run(
            QStringLiteral("SELECT M.MdlId, M.MdlFrTrnId, M.EngnFrTrnId FROM MdlsDefM M JOIN File1 "
                           "F ON F.File1Id = M.EngnFrTrnId WHERE M.MdlId IN (?, ?) AND M.EngnId = ? "
                           "ORDER BY M.MdlDefMId"),
            {kExciseTradingModule, kStoreModule, int(PostingEngine::Accounts)}, st);
        if (!q) return false;
        while (q->next())
            headers[{q->value(0).toInt(), q->value(1).toLongLong()}].append(
                q->value(2).toLongLong());
        // Ends the read, so that no open result is left behind when the writing starts.
        q->finish();
        return true;
    }

    bool accountsFor(const Session& session, const DocRow& d, PostingAccounts* out,
                     WriteResult& st) {
        const QPair<int, QDate> key{d.docId, d.docDate};
        if (auto it = accounts.constFind(key); it != accounts.constEnd()) {
            *out = *it;
            return true;
        }
        // A failed lookup is not remembered; only a definition that was read goes into the cache.
        DbError error;
        *out = accountsInForce(session.cnSet, session.intSelNewId, session.intSelOldId, d.docId,
                               d.docDate, &error);
        if (error.number != 0 || !error.description.isEmpty()) {
            st.fail(error);
            return false;
        }
        accounts.insert(key, *out);
        return true;
    }

    // A failure shows in st, not in the result, so the caller has to look at st before it uses the
    // group.
    long long groupOf(const Session& session, long long actId, WriteResult& st) {
        auto it = groups.constFind(actId);
        if (it == groups.constEnd())
            it = groups.insert(actId, AccountGroupOf(session.cnMst, actId, st));
        return *it;
    }

    bool isBillWise(const Session& session, long long actId, Prompter& prompter) {
        auto it = billWise.constFind(actId);
        if (it == billWise.constEnd())
            it = billWise.insert(actId,
                                 !IsActInGroupType(session.cnMst, actId, kNoBillWiseTypes, prompter));
        return *it;
    }
};

// The accounts and bill-wise step of one document, for each tie it has.
bool repost(Session& session, DocStore& store, RunLookups& lookups, const DocRow& d,
            PartySide side, const BillAmounts& amounts, WriteResult& st, Prompter& prompter) {
    // No tie means nothing was posted for the document, which counts as success: its lines and
    // header are still recalculated.
    const QList<long long> headers = lookups.headers.value({moduleOf(d.docId), d.spId});
    if (headers.isEmpty()) return true;
    PostingAccounts accounts;
    // When the definition is not needed, accounts stays as constructed and the lookup is saved.
    if (consultsDefinition(amounts) && !lookups.accountsFor(session, d, &accounts, st))
        return false;
    MainAccount main;
    // The main account is the first one for kind 1 and the second for the rest, whereas the
    // bill-wise entry below uses the first in each case.
    main.actId = d.docId == 1 ? d.act1Id : d.act2Id;
    main.grpId = lookups.groupOf(session, main.actId, st);
    // The lines are built once and written to each tied header, since they depend on the document
    // and not on the header.
    const QList<AccountLine> lines =
        billPostingLines(amounts, accounts, side, main, session.cnMst, QDate::currentDate(), st,
                         [&](long long act) { return lookups.groupOf(session, act, st); });
    // Catches a failed group lookup too, including those made from inside the callback, before any
    // accounting row is changed.
    if (!st) return false;
    const bool billWise = lookups.isBillWise(session, d.act1Id, prompter);
    for (const long long file1Id : headers) {
        RowValues amt;
        amt.set(QStringLiteral("DocAmt"), amounts.net);
        if (!store.updateRow(QStringLiteral("File1"), QStringLiteral("File1Id"), file1Id, amt, st))
            return false;
        if (!replaceVoucherLines(store, file1Id, lines, st)) return false;
        // The amount and voucher lines are already replaced at this point; just the bill-wise step
        // is left out.
        if (!billWise) continue;
        BillWiseDoc b;
        b.newId = session.intSelNewId;
        b.oldId = session.intSelOldId;
        b.actId = d.act1Id;
        // The bill's own effect follows the party's side, and the opposite effect is the reverse:
        // a sales family debits the party, a purchase family credits it.
        b.ownEffect = side == PartySide::Debited ? kDebit : kCredit;
        b.oppositeEffect = side == PartySide::Debited ? kCredit : kDebit;
        b.locId = session.intLocId;
        b.docId = d.docId;
        b.docPref = d.docPref;
        b.docNo = d.docNo;
        b.docDate = d.docDate;
        // A document of 10 May with 30 due days falls due on 9 June.
        b.dueDate = d.docDate.addDays(d.dueDays);
        b.file1Id = file1Id;
        b.amount = amounts.net;
        b.grpId = lookups.groupOf(session, d.act1Id, st);
        if (!ReadjustDocument(store, session.cnMst, b, st)) return false;
    }
    return true;
}

// Documents are committed in batches so that a long run does not wait on
// the disk once per document; each document is a unit of its own inside the
// batch, so a failure takes back that document only, and the documents
// before it are committed. Nothing in the run asks the user anything (the
// rounding rule was checked with the settings), so no question ever waits
// while a batch is open.
class Batch {
  public:
    explicit Batch(const QSqlDatabase& db) : db_(db) {}

    // Can be called for each document: an open batch is kept, and the clock starts only when a new
    // one opens. After a failure nothing is open.
    bool begin(WriteResult& st) {
        if (open_) return true;
        open_.emplace(db_);
        if (!open_->active()) {
            st.fail(open_->error());
            open_.reset();
            return false;
        }
        since_.start();
        return true;
    }
    void add() { ++pending_; }
    // Measures from the opening of the batch and not from the last document, so it needs a begin
    // before it.
    bool due() const { return since_.elapsed() >= kBatchMilliseconds; }

    // Commits what the batch holds and counts it as recalculated.
    void finish(WriteResult& st, RecalcOutcome& out) {
        // With no batch open there is nothing to commit or count, so calling it again does no
        // harm.
        if (!open_) return;
        // The count grows after the commit succeeds, so documents of a failed batch are not
        // reported as recalculated. A commit error is recorded only if st holds none yet;
        // otherwise the failure that ended the run would be lost.
        if (open_->commit()) {
            out.recalculated += pending_;
        } else if (st) {
            st.fail(open_->error());
        }
        pending_ = 0;
        open_.reset();
    }

  private:
    static constexpr qint64 kBatchMilliseconds = 250;
    QSqlDatabase db_;
    std::optional<Transaction> open_;
    QElapsedTimer since_;
    int pending_ = 0;
};

}  // namespace

// Built on the first call and then shared, so the returned reference stays valid for the program's
// life. The side given here decides the posting and the bill-wise effect in repost.
const RecalcFamily& salesFamily() {
    static const RecalcFamily f{
        QStringLiteral("5,7,14,87,93,108,110,112,114,116,118,120,122,124,135,141,142,146,148,162,"
                       "163,165,186,210,224,228"),
        PartySide::Debited};
    return f;
}

const RecalcFamily& purchaseFamily() {
    static const RecalcFamily f{
        QStringLiteral("6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, "
                       "151, 170, 225, 229"),
        PartySide::Credited};
    return f;
}

// The excise-trading kinds 2 and 1 have families of their own; moduleOf sends these two kinds to
// the other module.
const RecalcFamily& exciseSalesFamily() {
    static const RecalcFamily f{QStringLiteral("2"), PartySide::Debited};
    return f;
}

const RecalcFamily& excisePurchaseFamily() {
    static const RecalcFamily f{QStringLiteral("1"), PartySide::Credited};
    return f;
}

// On a run that ends well, documents equals recalculated plus leftUnchanged. On a failure the
// counts tell how far it came, because the documents committed before it remain.
RecalcOutcome RecalcDocuments(Session& session, const RecalcFamily& family,
                              const RecalcSettings& settings, Prompter& prompter,
                              const std::function<void(int, int)>& progress) {
    RecalcOutcome out;
    DocStore& store = docStoreOf(session);
    const QList<DocRow> docs = readDocuments(store, session, family.kinds, out.status);
    if (!out.status) return out;
    out.documents = int(docs.size());
    RunLookups lookups;
    if (!lookups.readHeaders(store, out.status)) return out;
    Batch batch(store.db());
    int done = 0;
    for (const DocRow& d : docs) {
        // Progress is reported before the work on a document and includes those then left
        // unchanged.
        if (progress) progress(++done, out.documents);
        bool unknownTax = false;
        // One line with an unknown tax leaves the whole document alone, because the header is
        // worked out from the totals of all its lines.
        for (const LineRow& l : d.lines) unknownTax = unknownTax || l.unknownTax;
        if (unknownTax) {
            ++out.leftUnchanged;
            continue;
        }
        // Everything is computed before the document's transaction opens:
        // the rounding may have to say something.
        QList<RecalcLineValues> values;
        RecalcTotals totals;
        for (const LineRow& l : d.lines) {
            values.append(recalcLine(l.in, d.docId, settings));
            totals.add(values.last());
        }
        // Needs the totals of all lines, so it has to follow the loop above.
        const RecalcHeaderValues header =
            recalcHeader(totals, d.header, d.docId, settings, prompter);
        const BillAmounts amounts = amountsOf(totals, header);

        WriteResult& st = out.status;
        if (!batch.begin(st)) return out;
        WriteUnit unit(store.db(), QStringLiteral("recalc_document"));
        if (!unit.active()) {
            st.fail(unit.error());
            batch.finish(st, out);
            return out;
        }
        // Evaluation stops at the first step that fails, so later steps do not run on a document
        // that is about to be rolled back.
        if (!writeLines(store, d, values, st) || !writeHeader(store, d, header, st) ||
            !repost(session, store, lookups, d, family.side, amounts, st, prompter)) {
            unit.rollback();  // this document only
            // Commits the documents completed before this one. If the fourth document of a batch
            // fails, the first three are kept and counted.
            batch.finish(st, out);
            return out;
        }
        if (!unit.commit()) {
            st.fail(unit.error());
            batch.finish(st, out);
            return out;
        }
        // Counted only after the unit's own commit, so a document rolled back never enters the
        // total.
        batch.add();
        if (batch.due()) batch.finish(st, out);
        // The batch commit just above may have failed; going on would open another batch after an
        // error.
        if (!st) return out;
    }
    // Commits the documents since the last timed commit, which would otherwise stay uncounted.
    batch.finish(out.status, out);
    return out;
}

// Sets the tax type on every SP row of the given document kind, in one transaction; the condition
// names no company or year.
WriteResult MarkVatTaxType(Session& session, int docId) {
    return writeInTransaction(session.cnDat, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("UPDATE SP SET STaxType = '1' WHERE DocId = ?"), {docId}, st);
    });
}

}  // namespace hal
