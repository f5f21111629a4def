// A ten-line sales invoice whose amount the clerk splits over twenty of the
// party's pending receipts in the adjustment dialog: its save (document,
// stock, accounts, the twenty adjustments and its own open item, in one
// transaction) judged against the same statements straight through SQLite.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "bench_prompter.h"
#include "company_year.h"
#include "in_turns.h"
#include "platform/database.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_save.h"
#include "targets.h"

using namespace hal;
using namespace hal::sales;

namespace {

constexpr long long kCustomer = 1001;  // the first generated party
constexpr int kLines = 10;
// Twenty receipts of ten come to 200, while the ten lines come to 1106.25 before tax, so the
// receipts cannot cover the whole invoice and part of it stays open.
constexpr int kSplit = 20;
constexpr int kInvoiceKind = 165;
// Falls after the posting definition dated 2024-04-01, and the receipts are dated 1 to 20 days
// earlier, from 29 back to 10 September.
const QDate kDay(2024, 9, 30);

// Everything one save needs, built once by year() and reused by each pass. save() reads the model
// and the answers, and undo() reads the marks, which stand in the order of kSavedTables.
struct SplitYear : bench::GeneratedCompany {
    bench::BenchPrompter prompter{MsgAnswer::Yes};
    InvoiceModel model;
    BillWiseAnswers answers;
    // The largest rowid of each table the save writes, before any save:
    // what lies above goes again after each one.
    QList<long long> marks;
};

// The tables of the year file such a save writes, each with the statements
// that read its largest rowid and delete the rows above a mark.
struct SavedTable {
    const char* maxRowid;
    const char* deleteAbove;
};
// rowMarks() and dropAbove() pair a mark with its table by position, so one list serves both. A
// table that the save starts to write must be added here, or its rows pile up from pass to pass.
constexpr SavedTable kSavedTables[] = {
    {"SELECT coalesce(max(rowid), 0) FROM SP", "DELETE FROM SP WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM SPDet", "DELETE FROM SPDet WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM SF1", "DELETE FROM SF1 WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM SF2", "DELETE FROM SF2 WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM EX1", "DELETE FROM EX1 WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM MdlsDefM", "DELETE FROM MdlsDefM WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM File1", "DELETE FROM File1 WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM File2", "DELETE FROM File2 WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM File3", "DELETE FROM File3 WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM AgA1", "DELETE FROM AgA1 WHERE rowid > ?"},
    {"SELECT coalesce(max(rowid), 0) FROM AgA2", "DELETE FROM AgA2 WHERE rowid > ?"},
};

// Gives one mark per entry of kSavedTables, in the same order. An empty table gives 0 through the
// coalesce, so that dropAbove() later clears it whole.
QList<long long> rowMarks(const QSqlDatabase& db) {
    QList<long long> marks;
    for (const SavedTable& t : kSavedTables) {
        QSqlQuery q = runQuery(db, QString::fromLatin1(t.maxRowid));
        // An aggregate without GROUP BY yields exactly one row even on an empty table, so no row
        // here means the query itself failed.
        if (!q.next()) qFatal("Could not read %s", t.maxRowid);
        marks << q.value(0).toLongLong();
    }
    return marks;
}

// Removes rows added since the marks were taken. It does not restore values changed in older rows,
// and it stops at the first delete that fails, leaving the later tables as they are.
bool dropAbove(const QSqlDatabase& db, const QList<long long>& marks) {
    for (qsizetype i = 0; i < marks.size(); ++i)
        if (!execSql(db, QString::fromLatin1(kSavedTables[i].deleteAbove), {marks[i]}))
            return false;
    return true;
}

// Builds the company on the first call and returns the same one afterwards. The receipts go in
// before the marks are read, and the marks are read before any save.
SplitYear& year() {
    static SplitYear* y = [] {
        auto* made = new SplitYear;
        bench::makeGeneratedCompany(*made, QStringLiteral("benchBillSplit"), 1000,
                                    bench::GeneratorOptions());
        const Session& s = *made->session;
        // A posting definition in force, as a working company has one.
        if (!execSql(s.cnSet,
                     QStringLiteral("INSERT INTO TaxSet1 (TaxSet1Id, NewId, OldId, TaxDt, DocId) "
                                    "VALUES ((SELECT coalesce(max(TaxSet1Id), 0) + 1 FROM "
                                    "TaxSet1), ?, ?, '2024-04-01', ?)"),
                     {s.intSelNewId, s.intSelOldId, kInvoiceKind}))
            qFatal("Could not define the postings");
        // The party's receipts left on account, ten rupees each.
        BillWiseChoice answer;
        answer.actId = kCustomer;
        answer.ownEffect = QStringLiteral("1");
        for (int i = 1; i <= kSplit; ++i) {
            // The ids run from 900001 to 900020. The same id goes into the stored row and into the
            // choice below, which is how the answer points at its receipt.
            const long long id = 900000 + i;
            if (!execSql(s.cnDat,
                         QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, "
                                        "DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, "
                                        "ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES (?, ?, ?, ?, "
                                        "67, 'R', ?, ?, ?, 0, 4, ?, '2', 10, '', '        ')"),
                         {id, s.intSelNewId, s.intSelOldId, s.intLocId, i, kDay.addDays(-i),
                          kDay.addDays(-i), kCustomer}))
                qFatal("Could not add the receipts");
            AdjustmentChoice c;
            c.agA1Id = id;
            // Both amounts equal the DocAmt of 10 stored above, so each receipt is used up in
            // full.
            c.pending = c.adjusted = Money::fromDouble(10);
            answer.rows << c;
        }
        made->answers.add(answer);
        InvoiceModel& m = made->model;
        m.clear();
        m.settings.roundStepCode = QStringLiteral("6");
        m.settings.roundStyle = 1;
        for (int row = 1; row <= kLines; ++row) {
            InvoiceLine& l = m.line(row);
            // With ten rows the remainders never wrap: row 10 gets product 11, quantity 11 and
            // rate 20.25.
            l.prdId = 1 + row % 400;
            l.name = QStringLiteral("PRODUCT %1").arg(row);
            l.unitId = 1;
            l.qty = 1 + row % 17;
            l.rate = 10.25 + row % 113;
            l.taxTypeId = 4;
            l.tax1Rate = 9;
            l.tax2Rate = 9;
        }
        for (int row = 1; row <= kLines; ++row) (void)m.CalcLine(row, col::Qty);
        // Taken after the receipts are inserted, so their rows lie at or below the mark and
        // survive each undo.
        made->marks = rowMarks(s.cnDat);
        // The static pointer keeps its value after this delete, so year() must not be called once
        // the release has run.
        bench::releaseAfterRun([made] { delete made; });
        return made;
    }();
    return *y;
}

// Uses the same document number each time, which works because undo() removes the previous invoice
// first.
bool save(SplitYear& y) {
    InvoiceHeader h;
    h.docId = kInvoiceKind;
    h.docPref = QStringLiteral("SPLIT");
    h.docNo = QStringLiteral("1");
    h.docDate = h.dueDate = kDay;
    h.partyId = kCustomer;
    // Must be a named object that lives until SaveInvoice returns; a temporary would end before
    // the save could find the answers.
    const BillWiseAnswerScope scope(y.answers);
    return SaveInvoice(*y.session, y.model, h, {}, y.prompter).saved;
}

bool undo(SplitYear& y) {
    return dropAbove(y.session->cnDat, y.marks);
}

void BM_SaveSplitInvoice(benchmark::State& state) {
    SplitYear& y = year();
    bench::timeSaveAgainstRaw(
        state, y.session->cnDat, y.session->cnMst, [&] { return save(y); },
        [&] { return undo(y); });
}
BENCHMARK(BM_SaveSplitInvoice)->Unit(benchmark::kMillisecond);

}  // namespace

// The Qt application object must exist before any database connection is opened, and the
// connections are first opened inside the run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a 10-line invoice split over 20 pending receipts", "BM_SaveSplitInvoice",
          bench::rawOf("BM_SaveSplitInvoice"), "raw SQLite, same statements", 1.5}});
}
