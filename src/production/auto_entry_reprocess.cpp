#include "production/auto_entry_reprocess.h"

#include <QSqlQuery>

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

constexpr int kSalesInvoiceKind = 165, kSaleChallanKind = 128, kReceiptKind = 180;
constexpr int kCodeInvoice = 1, kCodeSaleChallan = 2, kCodeReceipt = 4;

const QString kReprocessUnit = QStringLiteral("autoentry");

struct SourceDoc {
    long long spId = 0;
    QString number;  // prefix and number, as the failures name it
    QDate date;
};

// The source documents of a kind dated in the period, oldest first; the
// company alone, or the company and year.
QList<SourceDoc> sourcesOf(Session& s, int kind, const QDate& from, const QDate& to, bool byYear,
                           QString& error) {
    QList<SourceDoc> out;
    QString sql = QStringLiteral(
        "Select SPId, Coalesce(DocPref, '') || Coalesce(DocNo, ''), DocDate from SP where "
        "NewId = ? And DocId = ? And substr(DocDate, 1, 10) Between ? And ?");
    QVariantList args{s.intSelNewId, kind, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    if (byYear) {
        sql += QStringLiteral(" And OldId = ?");
        args << s.intSelOldId;
    }
    sql += QStringLiteral(" Order By DocDate, SPId");
    QSqlQuery q = runQuery(s.cnDat, sql, args);
    if (!q.isActive()) {
        error = saveErrorMessage(DbError::from(q.lastError(), s.cnDat));
        return out;
    }
    while (q.next())
        out << SourceDoc{q.value(0).toLongLong(), q.value(1).toString(),
                         QDate::fromString(q.value(2).toString().left(10), Qt::ISODate)};
    return out;
}

QString failureOf(const SourceDoc& d, const QString& reason) {
    return d.number + QStringLiteral(" of ") + d.date.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(": ") + reason;
}

// Runs `work` on each source document in its own unit inside one
// transaction; the failures are named in the run.
AutoEntryRun runEach(Session& s, const QList<SourceDoc>& docs, const AutoEntryProgress& progress,
                     const std::function<void(const SourceDoc&, WriteResult&)>& work) {
    AutoEntryRun run;
    run.found = int(docs.size());
    if (docs.isEmpty()) return run;
    Transaction tx(s.cnDat);
    if (!tx.active()) {
        run.failures << saveErrorMessage(tx.error());
        return run;
    }
    int done = 0;
    for (const SourceDoc& d : docs) {
        WriteUnit unit(s.cnDat, kReprocessUnit);
        WriteResult st;
        if (!unit.active()) st.fail(unit.error());
        if (st) work(d, st);
        if (st && !unit.commit()) st.fail(unit.error());
        if (!st) {
            unit.rollback();
            run.failures << failureOf(d, st.message());
        }
        if (progress) progress(++done, run.found);
    }
    if (!tx.commit()) {
        run.failures.clear();
        run.failures << saveErrorMessage(tx.error());
    }
    return run;
}

void showFailures(const AutoEntryRun& run, const QString& heading, Prompter& prompter) {
    prompter.message(heading + QStringLiteral("\n") + run.failures.join(QLatin1Char('\n')),
                     kTitleInformation, MsgIcon::Exclamation);
}

}  // namespace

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
    QString error;
    const QList<SourceDoc> invoices = sourcesOf(session, kSalesInvoiceKind, from, to, false, error);
    if (!error.isEmpty()) return AutoEntryRun{0, {error}};
    DocStore& store = docStoreOf(session);
    AutoProductionMode mode;
    mode.issue = true;
    return runEach(session, invoices, progress, [&](const SourceDoc& d, WriteResult& st) {
        const std::optional<Document> invoice = store.loadDocument(d.spId);
        if (!invoice) {
            st.failDeleted();
            return;
        }
        // The lines with their own serials (a loaded document numbers its lines anew).
        QList<AutoSource> lines;
        QSqlQuery q = runQuery(session.cnDat,
                               QStringLiteral("Select SrNo, PrdId, Qty, UnitId, Rate, PrdExt3 from "
                                              "SPDet where SPId = ? Order By SrNo, SPDetId"),
                               {d.spId});
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), session.cnDat));
            return;
        }
        while (q.next())
            lines << AutoSource{q.value(0).toInt(),
                                q.value(1).toLongLong(),
                                q.value(2).toDouble(),
                                q.value(3).toLongLong(),
                                q.value(4).toDouble(),
                                q.value(5).toString(),
                                QString(),
                                0};
        AutoProductionPlan plan;
        QString refusal;
        if (!planAutoProduction(session, mode, lines, invoice->header.docDate, plan, refusal)) {
            st.refuse(refusal);
            return;
        }
        writeAutoProduction(store, plan, invoice->header,
                            invoice->header.more.value(QStringLiteral("DocRmk")).toString(), false,
                            st);
    });
}

AutoEntryRun DeleteAutoEntries(Session& session, int srcKind, int dstKind, const QDate& from,
                               const QDate& to, const AutoEntryProgress& progress) {
    QString error;
    const QList<SourceDoc> docs = sourcesOf(session, srcKind, from, to, true, error);
    if (!error.isEmpty()) return AutoEntryRun{0, {error}};
    DocStore& store = docStoreOf(session);
    return runEach(session, docs, progress, [&](const SourceDoc& d, WriteResult& st) {
        const long long generated = autoDocumentOf(store, d.spId, srcKind, dstKind, st);
        if (st && generated > 0) st = store.deleteDocumentChain(generated);
    });
}

void ReprocessAutoEntries(Session& session, int code, const QDate& from, const QDate& to,
                          Prompter& prompter, const AutoEntryProgress& progress) {
    if (code <= 0) {
        prompter.inform(QStringLiteral("(Reprocess) No source of automatic entries is selected."));
        return;
    }
    if (code != kCodeInvoice) {
        prompter.inform(kOptionNotAvailable);
        return;
    }
    const AutoEntryRun run = ReprocessAutoIssues(session, from, to, progress);
    if (run.found == 0 && run.failures.isEmpty())
        prompter.inform(QStringLiteral("Not found any record!"));
    if (!run.failures.isEmpty()) {
        showFailures(run,
                     QStringLiteral("(Reprocess) These invoices kept their automatic entries:"),
                     prompter);
        return;
    }
    prompter.inform(QStringLiteral("Reprocess of auto entries from sales are completed."));
}

void DeleteAutoEntriesOf(Session& session, int code, const QDate& from, const QDate& to,
                         Prompter& prompter, const AutoEntryProgress& progress) {
    if (code <= 0) {
        prompter.inform(QStringLiteral("Please select option for to delete"),
                        QStringLiteral("Help message"));
        return;
    }
    QList<std::pair<int, int>> pairs;
    if (code == kCodeInvoice)
        pairs = {{kSalesInvoiceKind, kAutoIssueKind}, {kSalesInvoiceKind, kAutoReceiptKind}};
    else if (code == kCodeSaleChallan)
        pairs = {{kSaleChallanKind, kAutoIssueKind}, {kSaleChallanKind, kAutoReceiptKind}};
    else if (code == kCodeReceipt)
        pairs = {{kReceiptKind, kAutoIssueKind}};
    if (pairs.isEmpty()) {
        prompter.inform(kOptionNotAvailable);
        return;
    }
    if (!prompter.confirm(QStringLiteral("This will start process of deleting automatic entries of "
                                         "'Issue to production'\rDo you want to proceed?"),
                          kAppTitle, true))
        return;
    AutoEntryRun all;
    for (const auto& [src, dst] : pairs) {
        const AutoEntryRun run = DeleteAutoEntries(session, src, dst, from, to, progress);
        all.found += run.found;
        all.failures += run.failures;
    }
    if (!all.failures.isEmpty()) {
        showFailures(all,
                     QStringLiteral("(Deleting) These documents kept their automatic entries:"),
                     prompter);
        return;
    }
    prompter.inform(QStringLiteral("Deleted enteries as per your selection."),
                    QStringLiteral("Auto Entries are deleted"));
}

}  // namespace hal::production
