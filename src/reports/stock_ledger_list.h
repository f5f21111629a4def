// What the ledger list window (LVWStkLdg, "Ledger") shows of a stock ledger
// run: its lines under main group, group and product headings, with the
// receipts and issues totalled per product, group and main group.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/row_writer.h"
#include "printing/list_view_model.h"

namespace hal {

class Session;

// A line of a run as the list reads it.
struct StockLedgerListLine {
    long long prdId = 0;
    QString prdName, subGroup, mainGroup, docNo, docType, partyName;
    QDate docDate;
    double opQty = 0, rate = 0;
    // Empty (null) in a line whose kind moves no stock.
    QVariant rctQty, isuQty, clStk;
    QVariant trnId, docId, mdlId;
    long long tempId = 0;  // the order the run wrote it in
};

// The lines of a run by main group, group, product name and the order they
// were written in. False and st on a failed read.
bool ReadStockLedgerList(const Session& session, long long runId, QList<StockLedgerListLine>& out,
                         WriteResult& st);

// " Stock Ledger  From : <dd/MM/yyyy> To : <dd/MM/yyyy>  ".
QString StockLedgerListHeading(const QDate& from, const QDate& to);

enum class LedgerListStyle {
    Line,
    Blank,
    MainGroup,     // bold
    Group,         // bold magenta
    Product,       // blue
    ProductTotal,  // "Product Total", blue
    GroupTotal,    // "Sub Group Total", bold magenta
    MainTotal,     // "Main Group Total", bold
};

struct StockLedgerList {
    ListViewModel model;
    QList<LedgerListStyle> styles;  // one per row of the model
};

// The list: twelve columns (date, document, type, particulars, receipt
// quantity and rate, issue quantity and rate, balance, and the hidden
// transaction, kind and module), a blank line before each change of
// product or group after the first line, and the totals after each
// product, group and main group. Groups are told apart by name only.
StockLedgerList StockLedgerListOf(const QList<StockLedgerListLine>& lines, const QString& heading);

}  // namespace hal
