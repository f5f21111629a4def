/*
 * Builds the production report from two work tables filled as one run. BuildPrdnRun reads the
 * first issue of each material with its opening stock, copies the period's receipts into Prdn1
 * with one SQL statement and reads them back. It then works out what each receipt requires from
 * the bill of its product, adds this up per material and writes the result to Prdn2. PrdnReportRun
 * selects both tables by the same run id, so the build has to succeed before the report is
 * produced. DeletePrdnRun clears the run afterwards.
 */
#include "reports/production_report.h"

#include <QSet>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "printing/report_error.h"
#include "production/bom.h"
#include "reports/product_names.h"
#include "reports/year_run.h"
#include "stock/party_stock.h"
#include "stock/stock_sums.h"

namespace hal {

namespace {

// The rows are handed to insertRows as one flat list, so BuildPrdnRun has to push eleven values
// per row in exactly this order.
const QStringList kPrdn2Columns = {
    QStringLiteral("ReportId"), QStringLiteral("Id1"),   QStringLiteral("DocDate"),
    QStringLiteral("DocNo"),    QStringLiteral("PrdId"), QStringLiteral("PrdName"),
    QStringLiteral("Qty"),      QStringLiteral("Rate"),  QStringLiteral("OpStk"),
    QStringLiteral("RctQty"),   QStringLiteral("BOMQty")};

const WorkTable kPrdn2Table{QStringLiteral("Prdn2"), QStringLiteral("ReportId")};

constexpr int kBomReceiptKind = 182;

// Used in two ways: as a material row on its way to Prdn2, and as a receipt read back from Prdn1,
// which fills only id1, prdId and qty.
struct PrdnLine {
    long long id1 = 0;
    QDate date;
    QString docNo;
    long long prdId = 0;
    double qty = 0, rate = 0, opStk = 0, bomQty = 0;
};

// The conditions the production lines of the period share: company, year,
// dates, the kinds and, when chosen, the product and the party; the values
// after `values`' own.
QString productionWhere(const Session& s, const ProductionChoice& c, bool receipts,
                        const QString& header, const QString& line, QVariantList& values) {
    // The values are appended in the order of the question marks below. The upper bound is the day
    // after the end date and is itself excluded: an end on the 10th gives DocDate < the 11th,
    // which keeps documents of the 10th that carry a time.
    values << s.intSelNewId << s.intSelOldId << stock::isoDate(c.from)
           << stock::isoDate(c.to.addDays(1));
    QString where = QStringLiteral(" WHERE ") + header + QStringLiteral(".NewId = ? AND ") +
                    header + QStringLiteral(".OldId = ? AND ") + header +
                    QStringLiteral(".DocDate >= ? AND ") + header +
                    QStringLiteral(".DocDate < ? AND ") + header + QStringLiteral(".DocId IN ") +
                    (receipts ? QStringLiteral("(180, 182)") : QStringLiteral("(179, 181)"));
    // Only receipts are narrowed by product. The choice names the product received, while the
    // issues are of the materials that went into it.
    if (receipts && c.prdId != 0) {
        where += QStringLiteral(" AND ") + line + QStringLiteral(".PrdId = ?");
        values << c.prdId;
    }
    if (c.partyId != 0) {
        where += QStringLiteral(" AND ") + header + QStringLiteral(".Act1Id = ?");
        values << c.partyId;
    }
    return where;
}

// The first issue of each material in the period, in date order: the one
// row of the material a requirement can reach.
QList<PrdnLine> firstIssues(const Session& s, const ProductionChoice& c, WriteResult& st) {
    QVariantList values;
    const QString sql =
        QStringLiteral(
            "SELECT substr(SP.DocDate, 1, 10), SP.DocPref, SP.DocNo, SPDet.PrdId, SPDet.Qty, "
            "SPDet.Rate FROM SP JOIN SPDet ON SPDet.SPId = SP.SPId") +
        productionWhere(s, c, false, QStringLiteral("SP"), QStringLiteral("SPDet"), values) +
        QStringLiteral(" ORDER BY SP.DocDate, SP.SPId, SPDet.SPDetId");
    RawRows q(s.cnDat, sql, values);
    QList<PrdnLine> out;
    QSet<long long> seen;
    while (q.next()) {
        const long long prdId = q.int64(3);
        // The rows come in date order, so the first one met for a material is its earliest issue.
        // Later issues are skipped, and their quantities are not added to it.
        if (seen.contains(prdId)) continue;
        seen.insert(prdId);
        PrdnLine l;
        l.date = QDate::fromString(q.text(0), Qt::ISODate);
        l.docNo = (q.text(1) + q.text(2)).trimmed();
        l.prdId = prdId;
        l.qty = q.real(4);
        l.rate = q.real(5);
        out << l;
    }
    // Rows read before a failure are still returned, so the caller has to test st before using
    // them.
    if (!q.ok()) st.fail(q.error());
    return out;
}

// Writes the receipts of the period into Prdn1 under `run` straight from the
// year file, numbered 1, 2, … in Id1 in date order; a receipt by bill of
// material keeps its accepted quantity in Qty, any other in Qty3. The number
// of rows goes to *count.
bool writeReceipts(RowWriter& w, const Session& s, const ProductionChoice& c, long long run,
                   int* count, WriteResult& st) {
    // The run id comes first because it binds the question mark in the SELECT list;
    // productionWhere appends its own values behind it.
    QVariantList values{run};
    // Shared by row_number and the final ORDER BY, so the numbering and the insert order agree.
    // The two ids settle the order of lines with the same date.
    const QString order = QStringLiteral("H.DocDate, H.SPId, D.SPDetId");
    // The trim also takes off tabs and line breaks (characters 9 to 13), and null texts or amounts
    // become empty or zero. The left join keeps a receipt whose product is not in PrdMst, with an
    // empty name.
    const QString sql =
        QStringLiteral(
            "INSERT INTO Prdn1 (ReportId, Id1, DocDate, DocNo, PrdId, PrdName, Qty, "
            "Rate) SELECT ?, row_number() OVER (ORDER BY ") +
        order +
        QStringLiteral(
            "), substr(H.DocDate, 1, 10), trim(coalesce(H.DocPref, '') || coalesce(H.DocNo, ''), "
            "' ' || char(9, 10, 11, 12, 13)), D.PrdId, coalesce(P.PrdName, ''), CASE WHEN "
            "H.DocId = ") +
        QString::number(kBomReceiptKind) +
        QStringLiteral(
            " THEN coalesce(D.Qty, 0) ELSE coalesce(D.Qty3, 0) END, coalesce(D.Rate, 0) FROM ") +
        kRunYearSchema + QStringLiteral(".SP H JOIN ") + kRunYearSchema +
        QStringLiteral(".SPDet D ON D.SPId = H.SPId LEFT JOIN ") + kRunMastersSchema +
        QStringLiteral(".PrdMst P ON P.PrdId = D.PrdId") +
        productionWhere(s, c, true, QStringLiteral("H"), QStringLiteral("D"), values) +
        QStringLiteral(" ORDER BY ") + order;
    return w.exec(sql, values, st, count);
}

// The receipts of a run as the requirements take them, in Id1 order.
QList<PrdnLine> writtenReceipts(const QSqlDatabase& cnWork, long long run, int count,
                                WriteResult& st) {
    // Id1 runs from 1 to count without gaps, so each row goes straight to place Id1 - 1 and the
    // query needs no ORDER BY.
    QList<PrdnLine> out(count);
    RawRows q(cnWork, QStringLiteral("SELECT Id1, PrdId, Qty FROM Prdn1 WHERE ReportId = ?"),
              {run});
    while (q.next()) {
        const long long id1 = q.int64(0);
        if (id1 < 1 || id1 > count) continue;  // numbered by the insert: never
        PrdnLine& l = out[id1 - 1];
        l.id1 = id1;
        l.prdId = q.int64(1);
        l.qty = q.real(2);
    }
    if (!q.ok()) st.fail(q.error());
    return out;
}

QString companyFormula(const QString& name, const QString& value) {
    return name + QStringLiteral(" = '") + value + u'\'';
}

}  // namespace

// The first failed test decides the refusal. When both dates lie in the year but in the wrong
// order, it names no control for the focus.
std::optional<Refusal> CheckProductionPeriod(const Session& s, const QDate& from, const QDate& to) {
    const UserMessage outOfYear{kOutOfYearMessage, QStringLiteral("Validation Message"),
                                MsgIcon::Information};
    const QString start = QStringLiteral("dtpStartDate");
    if (from < s.dtFinYrFr || from > s.dtFinYrTo) return Refusal{outOfYear, start};
    if (to > s.dtFinYrTo) return Refusal{outOfYear, QStringLiteral("dtpEndDate")};
    if (to < s.dtFinYrFr) return Refusal{outOfYear, start};
    if (from > to)
        return Refusal{{kFromAfterToMessage, kFromAfterToTitle, MsgIcon::Information}, {}};
    return std::nullopt;
}

// Issues and stock are read before the run is replaced, so a failure there returns with the
// previous run untouched. The issues then stay in memory to the end, because the receipts add
// their requirements to them.
WriteResult BuildPrdnRun(const Session& s, const ProductionChoice& c, long long& runId,
                         const RunProgress& progress) {
    WriteResult st;
    QList<PrdnLine> issues = firstIssues(s, c, st);
    if (!st) return st;
    // Without issues there is no stock to look up. Rows added later for materials that were not
    // issued keep an opStk of 0.
    if (!issues.isEmpty()) {
        const QHash<long long, double> stock =
            partyStockByProduct(s, c.from, c.to, s.cnDat, QStringLiteral("Op"), s.intSelNewId,
                                s.intSelOldId, c.partyId, st);
        if (!st) {
            return st;
        }
        for (PrdnLine& l : issues) l.opStk = stock.value(l.prdId);
    }

    // The receipts go into Prdn1 inside the run's transaction; their
    // requirements, each to the first row of its material, into Prdn2.
    st = ReplaceWorkRunFromYear(
        s, kPrdn1Table, runId, true, [&](RowWriter& w, long long run, WriteResult& rst) {
            // runId names the run being replaced, run the one being written.
            // ReplaceWorkRunFromYear is given only the Prdn1 table, so the old rows of Prdn2 have
            // to be deleted here.
            if (runId != 0 && !DeleteRunRows(w, kPrdn2Table, runId, rst)) return;
            int total = 0;
            if (!writeReceipts(w, s, c, run, &total, rst)) return;
            const QList<PrdnLine> receipts = writtenReceipts(s.cnWork, run, total, rst);
            if (!rst) return;

            production::BillFinder finder(s, c.from);
            // Each product's bill is looked up once. A product without a bill is remembered too,
            // as a default entry, so its further receipts cost no more reads.
            QHash<long long, production::BillQuantities> bills;  // by product
            QHash<long long, int> firstRowOf;                    // material -> index in issues
            // firstIssues gives one row per material, so no id overwrites another. Indexes are
            // kept rather than pointers because issues grows below and may move its rows.
            for (int i = 0; i < issues.size(); ++i) firstRowOf.insert(issues[i].prdId, i);
            for (int r = 0; r < receipts.size(); ++r) {
                const PrdnLine& receipt = receipts[r];
                auto bill = bills.find(receipt.prdId);
                if (bill == bills.end()) {
                    const long long bomId = finder.billOf(receipt.prdId);
                    if (finder.failed()) {
                        rst.fail(finder.error());
                        return;
                    }
                    // A WriteResult tests true as long as nothing has failed, so !error below is
                    // the failure case.
                    WriteResult error;
                    production::BillQuantities q;
                    if (bomId != 0) q = production::billQuantities(s.cnMst, bomId, error);
                    if (!error) {
                        rst.fail(error.error);
                        return;
                    }
                    bill = bills.insert(receipt.prdId, q);
                }
                // outQty is the divisor below, so a bill with zero output is passed over like a
                // missing one. The receipt stays in Prdn1 but requires no material.
                if (bill->found && bill->outQty != 0.0) {
                    for (const production::BillQuantities::Row& line : bill->rows) {
                        // The bill's line scaled to the quantity received: 50 received on a bill
                        // that makes 10 from 3 of the material needs 50 * 3 / 10 = 15.
                        const double need = receipt.qty * line.qty / bill->outQty;
                        auto first = firstRowOf.constFind(line.prdId);
                        if (first == firstRowOf.cend()) {
                            PrdnLine added;
                            added.date = c.from;
                            added.docNo = QStringLiteral(" ");
                            added.prdId = line.prdId;
                            first = firstRowOf.insert(line.prdId, int(issues.size()));
                            issues << added;
                        }
                        // The need adds up while id1 is overwritten: receipts 1 and 4 needing 15
                        // and 5 leave a bomQty of 20 and an id1 of 4.
                        issues[*first].bomQty += need;
                        issues[*first].id1 = receipt.id1;
                    }
                }
                if (progress) progress(r + 1, total);
            }

            // Each material's name once.
            QList<long long> named;
            // Uses the same limit as the loop that writes the rows, so names are asked for just
            // those materials. A product not found is written with an empty name.
            for (const PrdnLine& l : issues)
                if (l.bomQty > 0) named << l.prdId;
            const QHash<long long, QString> names = ProductNamesById(s.cnMst, named);
            QVariantList rows;
            for (const PrdnLine& l : issues) {
                if (l.bomQty <= 0) continue;
                rows << run << l.id1 << stock::isoDate(l.date) << l.docNo << l.prdId
                     << names.value(l.prdId) << l.qty << l.rate << l.opStk << l.opStk << l.bomQty;
            }
            if (!rows.isEmpty()) w.insertRows(kPrdn2Table.table, kPrdn2Columns, rows, rst);
        });
    return st;
}

WriteResult DeletePrdnRun(const QSqlDatabase& cnWork, long long runId) {
    if (runId == 0) return {};
    // Both deletes share one transaction, and a failure on Prdn1 leaves Prdn2 untried.
    return writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
        if (DeleteRunRows(w, kPrdn1Table, runId, st)) DeleteRunRows(w, kPrdn2Table, runId, st);
    });
}

QString PrdnFailureText(const ReportError& e, const ReportRunSettings&) {
    return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}

void ProductionCompanyFormulas(const Session& s, QMap<int, QString>& f) {
    f.insert(0, companyFormula(QStringLiteral("CompName"), s.strCompName));
    f.insert(1, companyFormula(QStringLiteral("CompAdd1"), s.strCompAdd1));
    f.insert(2, companyFormula(QStringLiteral("CompAdd2"), s.strCompAdd2));
    f.insert(3, companyFormula(QStringLiteral("CompCity"), s.strCompCity));
    f.insert(4, companyFormula(QStringLiteral("CompPin"), s.strCompPin));
    f.insert(5,
             companyFormula(QStringLiteral("CompPhone"), s.strCompPhone + u',' + s.strCompPhone2));
}

ReportRunSettings PrdnReportRun(const Session& s, const ProductionChoice& c,
                                const QString& partyName, bool detail, long long runId,
                                const PrintOutput& output) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    r.reportFileName =
        templatePath(s, detail ? QStringLiteral("RptPrdn.rpt") : QStringLiteral("RptPrdnSum.rpt"));
    setReportDestination(output, r, false);
    ProductionCompanyFormulas(s, r.formulas);
    const QString fmt = QStringLiteral("dd-MMM-yyyy");
    r.formulas.insert(6, c.partyId != 0
                             ? QStringLiteral("RptHdng= 'Production report from ") +
                                   c.from.toString(fmt) + QStringLiteral(" to ") +
                                   c.to.toString(fmt) + QStringLiteral(" for ") + partyName + u'\''
                             : QStringLiteral("RptHdng= 'Production report in house from ") +
                                   c.from.toString(fmt) + QStringLiteral(" to ") +
                                   c.to.toString(fmt) + u'\'');
    r.selectionFormula = QStringLiteral("{Prdn1.ReportId} = ") + QString::number(runId);
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 0);
    // The subreport reads Prdn2 and has its own selection and data files. Without the run id here
    // it would not be limited to the materials of this run.
    r.subreportName = QStringLiteral("Consume");
    r.subreportSelection = QStringLiteral("{Prdn2.ReportId} = ") + QString::number(runId);
    addDataFiles(r.subreportDataFiles, s, DataFile::Work, 0, 0);
    return r;
}

}  // namespace hal
