// The stock ledger's run: a product's opening quantity of a period and then
// each of its stock lines of the period in date order, with its receipt or
// issue and the running balance after it; one row per line in the work table
// StkLdgr under the report window's run number. The ledgers of ticked groups
// and of one party's goods are the same computation over other lines.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"
#include "reports/stock_movement.h"

namespace hal {

class Session;

inline const WorkTable kStockLedgerTable{QStringLiteral("StkLdgr"), QStringLiteral("SLId")};

// The stock ledger's print file, in the data folder.
inline const QString kStockLedgerFile = QStringLiteral("StkLdgr.odt");

inline const QString kStockLedgerTemplate = QStringLiteral("RptStkLdgr.rpt");
inline const QString kStockLedgerTreeTemplate = QStringLiteral("RptStkLdgrTree.rpt");
inline const QString kStockLedgerPartyTemplate = QStringLiteral("RptStkLdgrPrty.rpt");

inline const QString kSelectProductForLedgerText =
    QStringLiteral("Please select a product for Ledger");
inline const QString kLedgerStartAfterEndText =
    QStringLiteral("Start Date should not be greater than end date");
inline const QString kBillingTitle = QStringLiteral("Billing..");

// What the ledgers differ in. Product: one product, its location on every
// row, production by its class ("Receipt from production"). Tree: every
// product of the ticked groups, by id, each line with its own rate, no
// location, production by its kind ("Receive from production").
// Party: the lines of one party's documents (an issue to departments names
// a department, never a party), every kind listed, each product opening
// with the party's net quantity before the period.
// Listed: the products given, in their order, each once at its first place;
// every row with the product's group, main group and first unit, each line
// with its document, kind and unit, the opening row with the opening
// stock's kind and unit; a line's party is its account whatever its kind.
enum class StockLedgerStyle { Product, Tree, Party, Listed };

struct StockLedgerRequest {
    QDate from, to;
    long long prdId = 0;        // Product
    QList<long long> groupIds;  // Tree: the ticked groups; none gives an empty run
    QList<long long> prdIds;    // Listed: the products, ids of other companies passed over
    long long partyId = 0;      // Party; with prdId above 0 that product alone
    QString partyName;
    StockLedgerStyle style = StockLedgerStyle::Product;
};

// The direction of each document kind as the catalogue (DocIdDef on
// cnDatSet) gives it, trimmed and in capitals ("IN", "OUT" or another word):
// the kind's row outside the order and schedule families, its document row
// when it has several. A row without a family counts as a document's.
QHash<int, QString> StockLedgerDirections(const QSqlDatabase& cnDatSet, WriteResult& st);

// The party's net quantity of a product from its documents of the session's
// company and year: receipts from it less issues to it, each kind classed as
// StockLedgerDirections does; mode "OP" counts those dated before `from`,
// "CL" those up to `to`. Issues to departments never count.
double GetPartyOpeningQty(const Session& session, const QDate& from, const QDate& to,
                          long long partyId, long long prdId, const QString& mode, WriteResult& st);

// Replaces the window's run `runId` by a new one (core/work_run.h). Every
// figure is read before the work table's transaction opens; a failed read or
// write leaves the previous run. The catalogue is only read.
WriteResult BuildStockLedgerRun(const Session& session, const StockLedgerRequest& request,
                                long long& runId, const RunProgress& progress = {});

// "(Printing) <number> <description>" under "Information Message".
UserMessage StockLedgerFailure(const WriteResult& st);
// The one-product ledger tells a failed run as it tells a failed print:
// "(Printing) <description> <number> <source>" under "Information message".
UserMessage ProductLedgerFailure(const WriteResult& st);
// The party ledger's computation tells its failure the same way:
// "(Generating report) <description> <number> <source>".
UserMessage PartyLedgerFailure(const WriteResult& st);

// One row of a run, in the order it was written.
struct StockLedgerRow {
    long long prdId = 0;
    QString prdName, docNo, docType, partyName, location;
    QDate docDate;
    double opQty = 0, rate = 0;
    // Empty (null) in a line whose kind moves no stock.
    QVariant rctQty, isuQty, clStk;
};
bool ReadStockLedgerRun(const Session& session, long long runId, QList<StockLedgerRow>& out,
                        WriteResult& st);

// The template run over a run: "{StkLdgr.SLId} = <run>", the period as
// formula 0, the work database as data file 0; "File" writes "StkLdgr.odt"
// into the data folder. The tree ledger's template ("RptStkLdgrTree.rpt")
// reads the masters file as data files 1 to 3, as does the listed ledger's
// print through that template.
ReportRunSettings StockLedgerReportRun(const Session& session, long long runId, const QDate& from,
                                       const QDate& to, bool toFile,
                                       StockLedgerStyle style = StockLedgerStyle::Product);

// The date-wise stock movement: for each ticked product, every date of the
// period on which it was received or issued, with the stock before that
// date, the day's receipts and issues and the stock after them; a product
// that neither received nor issued anything in the period opens with its
// stock before the period. One row per product and date in the work table
// StkMntDtPrd under the window's run number.
inline const WorkTable kStockDateWiseTable{QStringLiteral("StkMntDtPrd"), QStringLiteral("StdId")};
inline const QString kStockDateWiseTemplate = QStringLiteral("rptStkMntDtPrd.rpt");
// Its print file, as text in the data folder.
inline const QString kStockDateWiseFile = QStringLiteral("StkLdgr.txt");
inline const QString kDateWiseStartAfterEndText =
    QStringLiteral("Start Date should be less than end date");

// A ticked product: its id and name as listed.
struct DateWiseProduct {
    long long prdId = 0;
    QString prdName;
};

// Replaces the window's run `runId` by a new one (core/work_run.h). The
// receipts and issues of each day are those GetMovementQty counts ("Rec",
// "Iss"), the stock before it what GetOpenCloseStock "OP" gives, all from
// one read of the period's lines, not a read per product and day. A date
// whose lines neither receive nor issue gives no row; a product without
// lines and without stock gives none.
WriteResult BuildStockDateWiseRun(const Session& session, const QDate& from, const QDate& to,
                                  const QList<DateWiseProduct>& products, long long& runId,
                                  const RunProgress& progress = {});

struct StockDateWiseRow {
    long long prdId = 0;
    QString prdName;
    QDate docDate;
    double opQty = 0, rctQty = 0, isuQty = 0, clStk = 0;
};
// The rows of a run by product name, product and date.
bool ReadStockDateWiseRun(const Session& session, long long runId, QList<StockDateWiseRow>& out,
                          WriteResult& st);

// The template run over a run: "{StkMntDtPrd.StdId} = <run>", the period as
// formula 0, the work database as data file 0; "File" writes "StkLdgr.txt"
// into the data folder.
ReportRunSettings StockDateWiseReportRun(const Session& session, long long runId, const QDate& from,
                                         const QDate& to, bool toFile);

}  // namespace hal
