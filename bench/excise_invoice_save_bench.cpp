// The excise trading sales invoice going to and from the year file: checking
// and saving a twenty-line invoice (header, lines, stock issue, register
// movements drawing on the purchase entries, account voucher and ties) into
// a year of 100,000 purchase vouchers with 200,000 register movements,
// against the same into an empty year; and showing a saved invoice again
// (each line's entry balance on the day) against one grouped raw scan of
// its entries' movements, timed in turns.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <memory>

#include "bench_prompter.h"
#include "company_year.h"
#include "in_turns.h"
#include "platform/database.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"
#include "sales/excise_invoice_save.h"
#include "sql_replay.h"
#include "targets.h"

using namespace hal;
using namespace hal::sales;

namespace {

struct InvoiceYear : bench::GeneratedCompany {
    bench::BenchPrompter prompter;
    long long nextNo = 1;
    long long shown = 0;  // a saved invoice to show again
};

constexpr long long kCustomer = 1001;  // the first generated party
constexpr int kLines = 20;
const QDate kDay(2024, 9, 30);

// What the generator leaves out of a year of purchase vouchers: a register
// entry and a receipt per line; and twenty entries of products 1 to 20
// ("S1" to "S20", page 1) that the invoices draw on, each of a large
// purchase. Set-based, in one transaction.
void addRegisterRows(const QSqlDatabase& db) {
    const QStringList steps = {
        QStringLiteral("Update SP set UpStk = '1'"),
        QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo) Select D.SPDetId, "
                       "D.PrdId, S.DocNo, '1' from SPDet D Join SP S On S.SPId = D.SPId"),
        QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, SPDetId, "
                       "DocDate, PrdQty) Select D.SPDetId, D.SPDetId, 1, D.SPId, D.SPDetId, "
                       "S.DocDate, D.Qty from SPDet D Join SP S On S.SPId = D.SPId"),
        QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                       "UpStk) Select coalesce(max(SPId), 0) + 1, 1, 1, 1, 'STOCK', 1, "
                       "'2024-04-01', '1' from SP"),
        // Products 1 to 20 (the products are in the masters file).
        QStringLiteral("With Recursive P(PrdId) As (Select 1 Union All Select PrdId + 1 from P "
                       "where PrdId < 20) Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo) "
                       "Select B.Id + P.PrdId, P.PrdId, 'S' || P.PrdId, '1' from P, (Select "
                       "coalesce(max(PrdEntId), 0) As Id from PrdEnt) B"),
        QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, DocDate, "
                       "PrdQty) Select B.Id + E.PrdEntId, E.PrdEntId, 1, (Select max(SPId) from "
                       "SP), '2024-04-01', 1000000000 from PrdEnt E, (Select "
                       "coalesce(max(PrdEntDetId), 0) As Id from PrdEntDet) B where E.RgEntNo "
                       "Like 'S%'"),
    };
    Transaction t(db);
    for (const QString& step : steps) {
        QSqlError error;
        if (!execSql(db, step, {}, &error))
            qFatal("Could not add the register rows: %s", qPrintable(error.text()));
    }
    if (!t.commit()) qFatal("Could not add the register rows");
}

InvoiceYear& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<InvoiceYear>> years;
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<InvoiceYear>();
    bench::GeneratorOptions o;
    o.docId = 1;
    o.linesPerDocument = 2;
    bench::makeGeneratedCompany(*y, QStringLiteral("benchExciseInvoice%1").arg(documents),
                                documents, o);
    addRegisterRows(y->session->cnDat);
    // A posting definition in force, as a working company has one.
    const Session& s = *y->session;
    if (!execSql(s.cnSet,
                 QStringLiteral("Insert into TaxSet1 (TaxSet1Id, NewId, OldId, TaxDt, DocId) "
                                "values (1, ?, ?, '2024-04-01', ?)"),
                 {s.intSelNewId, s.intSelOldId, kExciseInvoiceDocId}))
        qFatal("Could not define the postings");
    return *y;
}

// Twenty lines, one a product, each drawing on its product's entry, with
// duty, cess and VAT; a footer with a discount and VAT.
void fill(ExciseInvoiceModel& m, ExciseInvoiceFooter& f) {
    m.clear();
    m.date = kDay;
    WriteResult entered;
    for (int row = 1; row <= kLines; ++row) {
        m.setText(row, scol::PrdId, QString::number(row));
        m.setText(row, scol::UnitId, QStringLiteral("1"));
        m.setText(row, scol::EntryNo, QStringLiteral("S%1").arg(row));
        m.setText(row, scol::PageNo, QStringLiteral("1"));
        m.setText(row, scol::ExPerUnit, QStringLiteral("2"));
        m.setText(row, scol::ECessRate, QStringLiteral("2"));
        m.appendRowAfterFilled(scol::PrdId);
        m.enter(row, scol::Rate, QString::number(10.25 + row % 113), entered);
        m.enter(row, scol::Qty, QString::number(1 + row % 17), entered);
        m.setText(row, scol::TaxCode, QStringLiteral("1"));
        m.enter(row, scol::TaxPct, QStringLiteral("4"), entered);
    }
    f.text[kInvDiscRate] = QStringLiteral("2");
    f.text[kInvVatRate] = QStringLiteral("4");
    WriteResult told;
    f.calc(m, kInvDiscRate, told);
}

ExciseInvoiceHeader header(InvoiceYear& y) {
    ExciseInvoiceHeader h;
    h.docPref = QStringLiteral("BENCH");
    h.docNo = QString::number(y.nextNo++);
    h.docDate = h.dueDate = h.issDate = h.remvDate = kDay;
    h.partyId = kCustomer;
    return h;
}

long long saveOne(InvoiceYear& y, ExciseInvoiceModel& m, ExciseInvoiceFooter& f) {
    const ExciseInvoiceHeader h = header(y);
    WriteResult told;
    if (ValidExciseInvoice(*y.session, m, f, h, 0, told)) return 0;
    const ExciseInvoiceSaveResult r = SaveExciseInvoice(*y.session, m, f, h, {}, y.prompter);
    return r.saved ? r.ids.spId : 0;
}

void BM_SaveExciseInvoice(benchmark::State& state) {
    InvoiceYear& y = yearWith(state.range(0));
    ExciseInvoiceModel m;
    m.session = y.session.get();
    ExciseInvoiceFooter f;
    fill(m, f);
    for (auto _ : state)
        if (saveOne(y, m, f) == 0) state.SkipWithError("the check or the save failed");
}
BENCHMARK(BM_SaveExciseInvoice)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

long long shownInvoice(InvoiceYear& y) {
    if (y.shown > 0) return y.shown;
    ExciseInvoiceModel m;
    m.session = y.session.get();
    ExciseInvoiceFooter f;
    fill(m, f);
    y.shown = saveOne(y, m, f);
    if (y.shown == 0) qFatal("Could not save the invoice to show");
    return y.shown;
}

// The Show, timed in turns with the receipts and issues of the twenty
// entries up to the day, grouped by entry and kind: what the balances need,
// read at once.
void BM_ShowExciseInvoice(benchmark::State& state) {
    InvoiceYear& y = yearWith(100000);
    const long long spId = shownInvoice(y);
    QVariantList values;
    QSqlQuery entries = runQuery(
        y.session->cnDat,
        QStringLiteral("Select PrdEntId from PrdEnt where RgEntNo Like 'S%' Order By PrdEntId"));
    while (entries.next()) values << entries.value(0);
    if (values.size() != kLines) qFatal("The invoice's entries are not there");
    values << QStringLiteral("2024-10-01");
    bench::RawStatements raw(
        y.session->cnDat,
        {{QStringLiteral("Select D.PrdEntId, D.DocId, total(D.PrdQty) from PrdEntDet D Join SP S "
                         "On S.SPId = D.SPId where D.PrdEntId In (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?) And S.UpStk = '1' And D.DocDate < ? "
                         "Group By D.PrdEntId, D.DocId"),
          values}});
    ExciseInvoiceModel m;
    ExciseInvoiceFooter f;
    ExciseInvoiceHeader h;
    DocumentIds ids;
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult told;
            return LoadExciseInvoice(*y.session, spId, m, f, h, ids, told)
                       ? QString()
                       : QStringLiteral("the invoice was not shown");
        },
        [&] { return raw.run(); });
}
BENCHMARK(BM_ShowExciseInvoice)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Check and save of a 20-line excise trading sales invoice into 100,000 vouchers",
          "BM_SaveExciseInvoice/100000", "BM_SaveExciseInvoice/0", "the same into an empty year",
          1.5},
         {"Showing a 20-line excise trading sales invoice with its entries' balances",
          "BM_ShowExciseInvoice/min_time:0.500",
          bench::rawOf("BM_ShowExciseInvoice/min_time:0.500"),
          "one grouped raw scan of its entries' movements", 3.0}});
}
