/*
 * Rebuilds or deletes automatic production documents by walking the source documents of a period
 * inside one transaction. Both jobs go through runEach: a load callback reads the sources, then a
 * work callback handles each source in its own unit. The outcome of a source travels in a
 * WriteResult, and a failure becomes a line of text in AutoEntryRun. Reprocessing picks its
 * sources by company alone, deletion by company and year. The two commands at the end turn the
 * code chosen in the window into runs, and the runs into messages.
 */
#include "production/auto_entry_reprocess.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/write_unit.h"
#include "production/auto_production.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal::production {
namespace {

// Values of SP.DocId. They are separate from the codes below, which identify the choices in the
// window's lists; DeleteAutoEntriesOf maps one to the other.
constexpr int kSalesInvoiceKind = 165, kSaleChallanKind = 128, kReceiptKind = 180;
constexpr int kCodeInvoice = 1, kCodeSaleChallan = 2, kCodeReceipt = 4;

const QString kReprocessUnit = QStringLiteral("autoentry");

struct SourceDoc {
    QString number;         // prefix and number, as the failures name it
    DocumentHeader header;  // the columns the automatic documents copy
    QString remark;
};

// The source documents of a kind dated in the period, oldest first; the
// company alone, or the company and year.
QList<SourceDoc> sourcesOf(Session& s, int kind, const QDate& from, const QDate& to, bool byYear,
                           QString& error) {
    QList<SourceDoc> out;
    QString sql = QStringLiteral(
        "Select SPId, Coalesce(DocPref, '') || Coalesce(DocNo, ''), DocDate, NewId, OldId, LocId, "
        "Grp1Id, Act1Id, UserId, DocRmk from SP where NewId = ? And DocId = ? And "
        "substr(DocDate, 1, 10) Between ? And ?");
    // The SQL compares the first ten characters of DocDate as text, which orders correctly because
    // ISO dates are year first. Both ends of the period are included, and a time after the date is
    // ignored.
    QVariantList args{s.intSelNewId, kind, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    if (byYear) {
        sql += QStringLiteral(" And OldId = ?");
        args << s.intSelOldId;
    }
    // SPId settles the order of documents with the same date, so that runs over the same data
    // visit them in the same sequence.
    sql += QStringLiteral(" Order By DocDate, SPId");
    // An inactive query means that the statement failed, and the error text tells the caller so;
    // an empty list with no error means that the period holds no such document.
    QSqlQuery q = runQuery(s.cnDat, sql, args);
    if (!q.isActive()) {
        error = saveErrorMessage(DbError::from(q.lastError(), s.cnDat));
        return out;
    }
    while (q.next()) {
        SourceDoc d;
        d.number = q.value(1).toString();
        DocumentHeader& h = d.header;
        h.spId = q.value(0).toLongLong();
        h.docId = kind;
        // A stored "2024-04-05 10:30:00" is cut to "2024-04-05" before parsing, the same ten
        // characters that the filter compares.
        h.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        h.newId = q.value(3).toInt();
        h.oldId = q.value(4).toInt();
        h.locId = q.value(5).toInt();
        h.grp1Id = q.value(6).toLongLong();
        h.act1Id = q.value(7).toLongLong();
        h.userId = q.value(8).toInt();
        d.remark = q.value(9).toString();
        out << d;
    }
    return out;
}

// The lines of the company's documents of a kind dated in the period, with
// their own serials, by document.
QHash<long long, QList<AutoSource>> linesOf(Session& s, int kind, const QDate& from,
                                            const QDate& to, QString& error) {
    QHash<long long, QList<AutoSource>> out;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select D.SPId, D.SrNo, D.PrdId, D.Qty, D.PrdExt3 from SP S join SPDet D "
                       "on D.SPId = S.SPId where S.NewId = ? And S.DocId = ? And "
                       "substr(S.DocDate, 1, 10) Between ? And ? Order By D.SPId, D.SrNo, "
                       "D.SPDetId"),
        {s.intSelNewId, kind, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    if (!q.isActive()) {
        error = saveErrorMessage(DbError::from(q.lastError(), s.cnDat));
        return out;
    }
    // Points at the list of the document being read. The rows come ordered by SPId, so a
    // document's lines are contiguous and the hash is looked up once per document. An insertion
    // may move the hash's entries, so the pointer is taken again at every change of document and
    // not used across one.
    QList<AutoSource>* lines = nullptr;
    long long current = 0;
    while (q.next()) {
        const long long spId = q.value(0).toLongLong();
        if (!lines || spId != current) {
            current = spId;
            lines = &out[spId];
        }
        AutoSource a;
        a.srNo = q.value(1).toInt();
        a.prdId = q.value(2).toLongLong();
        a.qty = q.value(3).toDouble();
        a.remark = q.value(4).toString();
        *lines << a;
    }
    return out;
}

// Prefix "SI-", number "12" and 5 April 2024 give "SI-12 of 05-04-2024: " followed by the reason.
QString failureOf(const SourceDoc& d, const QString& reason) {
    return d.number + QStringLiteral(" of ") +
           d.header.docDate.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(": ") + reason;
}

// A run rewrites many documents in one transaction. With SQLite's small
// default page cache the pages it changes spill to the file long before the
// commit, and are read back and written again; for the run the cache holds
// them (up to kRunCacheKiB), and the connection's own size comes back after.
constexpr int kRunCacheKiB = 256 * 1024;

// Scope guard around the connection's cache size. SQLite reads a negative cache_size as KiB and a
// positive one as pages, so -262144 asks for 256 MiB, while the old value goes back in the form it
// was read.
class RunPageCache {
  public:
    explicit RunPageCache(const QSqlDatabase& db) : db_(db) {
        QSqlQuery q = runQuery(db_, QStringLiteral("PRAGMA cache_size"));
        if (!q.next()) return;
        own_ = q.value(0).toLongLong();
        q.finish();
        set(-kRunCacheKiB);
    }
    ~RunPageCache() {
        if (own_) set(*own_);
    }
    // A copy would restore the size a second time, possibly while the run still needs the large
    // cache.
    RunPageCache(const RunPageCache&) = delete;
    RunPageCache& operator=(const RunPageCache&) = delete;

  private:
    // A number of the program's own, never a value typed by a user.
    void set(long long pages) { execSql(db_, QStringLiteral("PRAGMA cache_size = %1").arg(pages)); }

    QSqlDatabase db_;
    // Empty when the present size could not be read; then the size is neither changed nor
    // restored.
    std::optional<long long> own_;
};

// Runs `work` on each source document that `load` finds, in its own unit
// inside one transaction; the failures are named in the run. The sources
// are read inside the transaction, so that what each unit rewrites is what
// was read.
AutoEntryRun runEach(Session& s, const std::function<QList<SourceDoc>(QString&)>& load,
                     const AutoEntryProgress& progress,
                     const std::function<void(const SourceDoc&, WriteResult&)>& work) {
    AutoEntryRun run;
    // Declared before the transaction and therefore destroyed after it, so the large cache lasts
    // until the transaction has ended.
    const RunPageCache cache(s.cnDat);
    Transaction tx(s.cnDat);
    if (!tx.active()) {
        run.failures << saveErrorMessage(tx.error());
        return run;
    }
    QString error;
    const QList<SourceDoc> docs = load(error);
    // The error is checked before the list, because load can return documents together with an
    // error, as when the invoices were read but their lines were not.
    if (!error.isEmpty()) {
        run.failures << error;
        return run;
    }
    // Set before the early return. A count of 0 with no failures is how ReprocessAutoEntries
    // recognises an empty period.
    run.found = int(docs.size());
    if (docs.isEmpty()) return run;
    int done = 0;
    for (const SourceDoc& d : docs) {
        WriteUnit unit(s.cnDat, kReprocessUnit);
        // Each step runs only while st is still good: open the unit, do the work, commit.
        // Whichever step fails first leaves its message in st, the unit is rolled back, and the
        // loop goes on to the next document.
        WriteResult st;
        if (!unit.active()) st.fail(unit.error());
        if (st) work(d, st);
        if (st && !unit.commit()) st.fail(unit.error());
        if (!st) {
            unit.rollback();
            run.failures << failureOf(d, st.message());
        }
        // Documents that failed are counted too, so the last call reports done equal to total.
        if (progress) progress(++done, run.found);
    }
    // When the outer commit fails no document's change stands, so the reasons of single documents
    // give way to the one that explains the whole run.
    if (!tx.commit()) {
        run.failures.clear();
        run.failures << saveErrorMessage(tx.error());
    }
    return run;
}

UserMessage failuresMessage(const AutoEntryRun& run, const QString& heading) {
    return {heading + QStringLiteral("\n") + run.failures.join(QLatin1Char('\n')),
            kTitleInformation, MsgIcon::Exclamation};
}

UserMessage information(const QString& text) {
    return {text, kTitleInformation, MsgIcon::Information};
}

}  // namespace

// The codes travel with the texts as item data, so the order of the entries may change freely but
// a code may not. Code 3 has no branch in either command, and both answer it with
// kOptionNotAvailable.
const QList<AutoEntrySource>& autoEntrySources() {
    static const QList<AutoEntrySource> sources = {
        {QStringLiteral("Sales Invoice"), kCodeInvoice},
        {QStringLiteral("GDN - Sales"), kCodeSaleChallan},
        {QStringLiteral("GDN - Chargeable"), 3},
        {QStringLiteral("Receipt From Production"), kCodeReceipt},
    };
    return sources;
}

AutoEntryRun ReprocessAutoIssues(Session& session, const QDate& from, const QDate& to,
                                 const AutoEntryProgress& progress) {
    DocStore& store = docStoreOf(session);
    AutoProductionMode mode;
    mode.issue = true;
    AutoPlanner planner(session, mode);  // each bill read once for the run
    // Filled by load and read by the work callback. Both capture it by reference, which holds
    // because runEach calls them before it returns.
    QHash<long long, QList<AutoSource>> lines;
    const auto load = [&](QString& error) {
        QList<SourceDoc> invoices = sourcesOf(session, kSalesInvoiceKind, from, to, false, error);
        if (error.isEmpty() && !invoices.isEmpty())
            lines = linesOf(session, kSalesInvoiceKind, from, to, error);
        return invoices;
    };
    return runEach(session, load, progress, [&](const SourceDoc& d, WriteResult& st) {
        AutoProductionPlan plan;
        QString refusal;
        // An invoice without lines is not in the hash, and value() then hands the planner an empty
        // list. A refused plan returns before anything is written for that invoice.
        if (!planner.plan(lines.value(d.header.spId), d.header.docDate, plan, refusal)) {
            st.refuse(refusal);
            return;
        }
        writeAutoProduction(store, plan, d.header, d.remark, false, st);
    });
}

AutoEntryRun DeleteAutoEntries(Session& session, int srcKind, int dstKind, const QDate& from,
                               const QDate& to, const AutoEntryProgress& progress) {
    DocStore& store = docStoreOf(session);
    const auto load = [&](QString& error) {
        return sourcesOf(session, srcKind, from, to, true, error);
    };
    return runEach(session, load, progress, [&](const SourceDoc& d, WriteResult& st) {
        // A source without a generated document gives no positive id; it is still counted as found
        // and passes without a deletion.
        const long long generated = autoDocumentOf(store, d.header.spId, srcKind, dstKind, st);
        if (st && generated > 0) st = store.deleteDocumentChain(generated);
    });
}

WriteResult ReprocessAutoEntries(Session& session, int code, const QDate& from, const QDate& to,
                                 const AutoEntryProgress& progress) {
    WriteResult st;
    // A missing choice is told apart from a choice this command does not handle, so each gets its
    // own message and neither starts a run.
    if (code <= 0) {
        st.fail(
            information(QStringLiteral("(Reprocess) No source of automatic entries is selected.")));
        return st;
    }
    if (code != kCodeInvoice) {
        st.fail(information(kOptionNotAvailable));
        return st;
    }
    const AutoEntryRun run = ReprocessAutoIssues(session, from, to, progress);
    if (run.found == 0 && run.failures.isEmpty())
        st.note(information(QStringLiteral("Not found any record!")));
    if (!run.failures.isEmpty()) {
        st.fail(failuresMessage(
            run, QStringLiteral("(Reprocess) These invoices kept their automatic entries:")));
        return st;
    }
    st.note(information(QStringLiteral("Reprocess of auto entries from sales are completed.")));
    return st;
}

WriteResult DeleteAutoEntriesOf(Session& session, int code, const QDate& from, const QDate& to,
                                Prompter& prompter, const AutoEntryProgress& progress) {
    WriteResult st;
    if (code <= 0) {
        st.fail(UserMessage{QStringLiteral("Please select option for to delete"),
                            QStringLiteral("Help message"), MsgIcon::Information});
        return st;
    }
    // Pairs of source kind and generated kind. An invoice or a sale challan is cleared of both
    // automatic issues and receipts, a receipt of automatic issues alone.
    QList<std::pair<int, int>> pairs;
    if (code == kCodeInvoice)
        pairs = {{kSalesInvoiceKind, kAutoIssueKind}, {kSalesInvoiceKind, kAutoReceiptKind}};
    else if (code == kCodeSaleChallan)
        pairs = {{kSaleChallanKind, kAutoIssueKind}, {kSaleChallanKind, kAutoReceiptKind}};
    else if (code == kCodeReceipt)
        pairs = {{kReceiptKind, kAutoIssueKind}};
    if (pairs.isEmpty()) {
        st.fail(information(kOptionNotAvailable));
        return st;
    }
    // Asked after the code is checked and before the first run. On No the result goes back without
    // a message and the database is untouched.
    if (!prompter.confirm(QStringLiteral("This will start process of deleting automatic entries of "
                                         "'Issue to production'\rDo you want to proceed?"),
                          kAppTitle, true))
        return st;
    // Each pair is a run with its own transaction, so what the first one committed stands even if
    // the second fails. The failures of all runs are joined into one message, where a document can
    // appear once per pair, and progress starts again from 1 with each run.
    AutoEntryRun all;
    for (const auto& [src, dst] : pairs) {
        const AutoEntryRun run = DeleteAutoEntries(session, src, dst, from, to, progress);
        all.found += run.found;
        all.failures += run.failures;
    }
    if (!all.failures.isEmpty()) {
        st.fail(failuresMessage(
            all, QStringLiteral("(Deleting) These documents kept their automatic entries:")));
        return st;
    }
    st.note(UserMessage{QStringLiteral("Deleted enteries as per your selection."),
                        QStringLiteral("Auto Entries are deleted"), MsgIcon::Information});
    return st;
}

}  // namespace hal::production
