// The bank stock statement's run: per product of the ticked groups, its
// closing stock at the end of a period, its receipts and issues in it and
// the opening stock they imply, optionally with a rate by one of five
// methods raised or lowered by a percentage; one row per shown product in
// the stock movement report's work table under the window's own run. Every
// figure is read once for all products.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"
#include "printing/print_run.h"
#include "reports/stock_movement.h"

namespace hal {

class Session;

struct BankStockRequest {
    QDate from, to;
    QList<long long> groupIds;  // the ticked groups, in tree order
    // ZeroOrBelow, AboveZero or All.
    ClosingFilter closing = ClosingFilter::All;
    bool withRate = false;  // "Print with &Rate"
    // LastPurchase to RevisedPurchase.
    ValueMethod method = ValueMethod::LastPurchase;
    double markUp = 0;  // percent added to the rate
};

// The percentage of the mark-up box: the leading number of its text, 0 for
// none.
double BankMarkUpPercent(const QString& text);

// The statement's revised purchase rate of every product at once, as of
// `date`: the newest line (by date, then document) of the listed kinds, net
// of its two discount values, with the header's discount, tax and other
// additions and deductions each applied to that net, per unit. A newest line
// of quantity 0 gives 0. A failed read gives nothing and fails st.
QHash<long long, double> bankRevisedRates(const Session& session, const QSqlDatabase& cnYear,
                                          const QDate& date, const QString& kinds, WriteResult& st);

// Replaces the window's run `runId` by a new one in StkMnt (core/work_run.h).
// Every product of the ticked groups is computed; a supplier narrows only the
// printed report. A failed read or write rolls everything back.
WriteResult BuildBankStockRun(const Session& session, const BankStockRequest& request,
                              long long& runId, const RunProgress& progress = {});

// "\rptBnkStVal.rpt" with the rate, else "\rptBnkStkSt.rpt": the selection
// ("{StkMnt.StkId} = <run>" and " And {PrdSource.ActId} = <supplier>"), the
// period as formula 0, the company as 1 to 5, the supplier as 6 and its id
// for the template's join as 7; the masters at 0 to 2, 4 and 5, the work
// database at 3; "&File" writes "StockMVRpt.txt" into the data folder.
struct BankStockPrint {
    long long runId = 0;
    QDate from, to;
    bool withRate = false;
    long long sourceId = 0;
    QString sourceText;
    PrintOutput output;
};
ReportRunSettings BankStockReportRun(const Session& session, const BankStockPrint& print);

}  // namespace hal
