/*
 * Makes the stock ledger by way of a work table: a run is built, then read back or printed by its
 * run id. BuildStockLedgerRun gathers what the builders share, the direction of each document kind
 * and the opening rates, and passes the work to the builder of the requested style.
 * ReadStockLedgerRun and StockLedgerReportRun pick rows by run id, so the build must come first.
 * Errors travel in a WriteResult, which the failure functions turn into a message.
 */
#include "reports/stock_ledger.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "printing/report_frame.h"
#include "reports/stock_ledger_run.h"

namespace hal {

namespace stock_ledger {

// The SQL must select the id first and the name second. A failed read and a read that finds
// nothing both give an empty list, so the caller has to look at `st` to tell them apart.
QList<QPair<long long, QString>> readProductNames(const Session& s, const QString& sql,
                                                  const QVariantList& values, WriteResult& st) {
    QList<QPair<long long, QString>> products;
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return products;
    }
    while (q.next()) products.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1))});
    return products;
}

}  // namespace stock_ledger

namespace {

// The rate of each product's first opening stock row of the year.
QHash<long long, double> openingRates(const Session& s, WriteResult& st) {
    QHash<long long, double> rates;
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral(
                     "SELECT PrdId, Rate FROM OpStk WHERE NewId = ? AND OldId = ? ORDER BY rowid"),
                 {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return rates;
    }
    // Rows come in rowid order and later ones are passed over: rates of 12.5 and then 14 for one
    // product leave 12.5. A product without an opening row is missing from the result.
    while (q.next())
        if (!rates.contains(q.value(0).toLongLong()))
            rates.insert(q.value(0).toLongLong(), ZTISNullNum(q.value(1)));
    return rates;
}

}  // namespace

// Maps each document kind to its stock direction, leaving out families 2 and 3. The coalesce in
// the condition is needed because a null compared with NOT IN is not true, and such rows would
// drop out.
QHash<int, QString> StockLedgerDirections(const QSqlDatabase& cnDatSet, WriteResult& st) {
    QHash<int, QString> directions;
    QHash<int, bool> fromDocumentRow;
    // An empty or missing family is read as '0', a document's, without
    // writing it back to the catalogue.
    QSqlQuery q = runQuery(
        cnDatSet, QStringLiteral("SELECT DocId, DocStkType, trim(coalesce(ERPDocType, '')) FROM "
                                 "DocIdDef WHERE trim(coalesce(ERPDocType, '')) NOT IN ('2', '3') "
                                 "ORDER BY rowid"));
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnDatSet));
        return directions;
    }
    while (q.next()) {
        const int kind = q.value(0).toInt();
        const bool document = q.value(2).toString() == QLatin1String("1");
        // For a kind listed more than once the first row stays, except that a row of family 1
        // replaces one that is not. Families 0, 1, 1 for the same kind leave the direction of the
        // second row.
        if (directions.contains(kind) && (fromDocumentRow.value(kind) || !document)) continue;
        directions.insert(kind, ZTISNullStr(q.value(1)).trimmed().toUpper());
        fromDocumentRow.insert(kind, document);
    }
    return directions;
}

WriteResult BuildStockLedgerRun(const Session& s, const StockLedgerRequest& r, long long& runId,
                                const RunProgress& progress) {
    WriteResult st;
    const QHash<int, QString> directions = StockLedgerDirections(s.cnDatSet, st);
    if (!st) return st;
    // The party builder takes no rates, so this style leaves before the opening stock is read.
    if (r.style == StockLedgerStyle::Party)
        return stock_ledger::buildPartyLedger(s, r, directions, runId, progress);
    const QHash<long long, double> rates = openingRates(s, st);
    if (!st) return st;
    if (r.style == StockLedgerStyle::Product)
        return stock_ledger::buildProductLedger(s, r, directions, rates, runId, progress);
    // The styles left over, Tree and Listed among them, share the group builder.
    return stock_ledger::buildGroupLedger(s, r, directions, rates, runId, progress);
}

UserMessage StockLedgerFailure(const WriteResult& st) {
    return ReportRunFailure(QStringLiteral("(Printing) "), st);
}

namespace {

// "<label><description> <number> <source>" under "Information message".
UserMessage ledgerFailure(const QString& label, const WriteResult& st) {
    // A ready-made report message takes precedence over the database error. Otherwise the parts
    // are joined with spaces: description "locked", number 5 and source "work" give "(Printing)
    // locked 5 work".
    if (st.report) return {label + st.report->text, kTitleInformation, MsgIcon::Information};
    return {label + st.error.description + u' ' + QString::number(st.error.number) + u' ' +
                st.error.source,
            kTitleInformation, MsgIcon::Information};
}

}  // namespace

UserMessage ProductLedgerFailure(const WriteResult& st) {
    return ledgerFailure(QStringLiteral("(Printing) "), st);
}

UserMessage PartyLedgerFailure(const WriteResult& st) {
    return ledgerFailure(QStringLiteral("(Generating report) "), st);
}

bool ReadStockLedgerRun(const Session& s, long long runId, QList<StockLedgerRow>& out,
                        WriteResult& st) {
    // Emptied before the query, so a failed read leaves no rows of an earlier run behind.
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, DocDate, DocNo, DocType, PartyName, OpQty, RctQty, "
                       "IsuQty, ClStk, Rate, Location FROM StkLdgr WHERE SLId = ? ORDER BY "
                       "TempId"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockLedgerRow row;
        row.prdId = q.value(0).toLongLong();
        row.prdName = ZTISNullStr(q.value(1));
        row.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        row.docNo = ZTISNullStr(q.value(3));
        row.docType = ZTISNullStr(q.value(4));
        row.partyName = ZTISNullStr(q.value(5));
        row.opQty = ZTISNullNum(q.value(6));
        // These three stay variants, so an empty cell can still be told from a zero; the opening
        // quantity and the rate go through ZTISNullNum instead.
        row.rctQty = q.value(7);
        row.isuQty = q.value(8);
        row.clStk = q.value(9);
        row.rate = ZTISNullNum(q.value(10));
        row.location = ZTISNullStr(q.value(11));
        out.append(row);
    }
    return true;
}

ReportRunSettings StockLedgerReportRun(const Session& s, long long runId, const QDate& from,
                                       const QDate& to, bool toFile, StockLedgerStyle style) {
    ReportRunSettings run;
    // The viewer options maximise the preview; the party ledger applies none
    // and keeps the viewer as it stands.
    run.windowState = style == StockLedgerStyle::Party ? 0 : 2;
    // The work table can hold several runs; this condition keeps the print to the one asked for.
    run.selectionFormula = QStringLiteral("{StkLdgr.SLId} = ") + QString::number(runId);
    const bool tree = style == StockLedgerStyle::Tree || style == StockLedgerStyle::Listed;
    run.reportFileName =
        templatePath(s, tree                               ? kStockLedgerTreeTemplate
                        : style == StockLedgerStyle::Party ? kStockLedgerPartyTemplate
                                                           : kStockLedgerTemplate);
    if (toFile) {
        run.destination = ReportDestination::File;
        run.printFileName = kStockLedgerFile;
    }
    // The formula is text in single quotes with the day first, such as DateValues = 'From date :
    // 01/04/2024    To Date : 30/04/2024'. The last character added closes the quote.
    run.formulas.insert(0, QStringLiteral("DateValues = 'From date : ") +
                               from.toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral("    To Date : ") +
                               to.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 0);
    // The master data files are added for the tree template alone; the other two templates are
    // given just the work file.
    if (tree) addDataFiles(run.dataFiles, s, DataFile::Masters, 1, 3);
    return run;
}

}  // namespace hal
