#include "reports/production_report.h"

#include <QSet>
#include <QSqlQuery>
#include <string>
#include <unordered_map>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "production/bom.h"
#include "reports/product_names.h"
#include "stock/party_stock.h"
#include "stock/stock_sums.h"

namespace hal {

namespace {

const QStringList kPrdn1Columns = {QStringLiteral("ReportId"), QStringLiteral("Id1"),
                                   QStringLiteral("DocDate"),  QStringLiteral("DocNo"),
                                   QStringLiteral("PrdId"),    QStringLiteral("PrdName"),
                                   QStringLiteral("Qty"),      QStringLiteral("Rate")};
const QStringList kPrdn2Columns = {
    QStringLiteral("ReportId"), QStringLiteral("Id1"),   QStringLiteral("DocDate"),
    QStringLiteral("DocNo"),    QStringLiteral("PrdId"), QStringLiteral("PrdName"),
    QStringLiteral("Qty"),      QStringLiteral("Rate"),  QStringLiteral("OpStk"),
    QStringLiteral("RctQty"),   QStringLiteral("BOMQty")};

constexpr int kBomReceiptKind = 182;

struct PrdnLine {
    long long id1 = 0;
    QDate date;
    QString docNo;
    long long prdId = 0;
    double qty = 0, rate = 0, opStk = 0, bomQty = 0;
};

// The production lines of the kinds in the period, in date order.
QList<PrdnLine> productionLines(const Session& s, const ProductionChoice& c, bool receipts,
                                WriteResult& st) {
    QVariantList values{s.intSelNewId, s.intSelOldId, stock::isoDate(c.from),
                        stock::isoDate(c.to.addDays(1))};
    QString sql = QStringLiteral(
        "SELECT SP.DocId, substr(SP.DocDate, 1, 10), SP.DocPref, SP.DocNo, SPDet.PrdId, "
        "SPDet.Qty, SPDet.Qty3, SPDet.Rate FROM SP JOIN SPDet ON SPDet.SPId = SP.SPId WHERE "
        "SP.NewId = ? AND SP.OldId = ? AND SP.DocDate >= ? AND SP.DocDate < ? AND SP.DocId IN ");
    sql += receipts ? QStringLiteral("(180, 182)") : QStringLiteral("(179, 181)");
    if (receipts && c.prdId != 0) {
        sql += QStringLiteral(" AND SPDet.PrdId = ?");
        values << c.prdId;
    }
    if (c.partyId != 0) {
        sql += QStringLiteral(" AND SP.Act1Id = ?");
        values << c.partyId;
    }
    sql += QStringLiteral(" ORDER BY SP.DocDate, SP.SPId, SPDet.SPDetId");
    RawRows q(s.cnDat, sql, values);
    QList<PrdnLine> out;
    std::unordered_map<std::string, QDate> days;  // each stored day read once
    while (q.next()) {
        PrdnLine l;
        const QLatin1StringView day = q.latin1(1);
        const std::string key(day.data(), size_t(day.size()));
        auto known = days.find(key);
        if (known == days.end())
            known = days.emplace(key, QDate::fromString(QString(day), Qt::ISODate)).first;
        l.date = known->second;
        l.docNo = (q.text(2) + q.text(3)).trimmed();
        l.prdId = q.int64(4);
        // A receipt by bill of material keeps its accepted quantity in Qty.
        const bool byBill = q.int64(0) == kBomReceiptKind;
        l.qty = q.real(receipts && !byBill ? 6 : 5);
        l.rate = q.real(7);
        out << l;
    }
    if (!q.ok()) st.fail(q.error());
    return out;
}

QString companyFormula(const QString& name, const QString& value) {
    return name + QStringLiteral(" = '") + value + u'\'';
}

}  // namespace

std::optional<PeriodRefusal> CheckProductionPeriod(const Session& s, const QDate& from,
                                                   const QDate& to) {
    const UserMessage outOfYear{kOutOfYearMessage, QStringLiteral("Validation Message"),
                                MsgIcon::Information};
    if (from < s.dtFinYrFr || from > s.dtFinYrTo) return PeriodRefusal{outOfYear, true, false};
    if (to > s.dtFinYrTo) return PeriodRefusal{outOfYear, false, true};
    if (to < s.dtFinYrFr) return PeriodRefusal{outOfYear, true, false};
    if (from > to)
        return PeriodRefusal{
            {kFromAfterToMessage, kFromAfterToTitle, MsgIcon::Information}, false, false};
    return std::nullopt;
}

WriteResult BuildPrdnRun(const Session& s, const ProductionChoice& c, long long& runId,
                         const RunProgress& progress) {
    WriteResult st;
    QList<PrdnLine> receipts = productionLines(s, c, true, st);
    QList<PrdnLine> issues = productionLines(s, c, false, st);
    if (!st) return st;
    const int total = int(receipts.size());
    if (!issues.isEmpty()) {
        DbError error;
        const QHash<long long, double> stock =
            partyStockByProduct(s, c.from, c.to, s.cnDat, QStringLiteral("Op"), s.intSelNewId,
                                s.intSelOldId, c.partyId, &error);
        if (error.number != 0 || !error.description.isEmpty()) {
            st.fail(error);
            return st;
        }
        for (PrdnLine& l : issues) l.opStk = stock.value(l.prdId);
    }

    // The requirements, each to the first row of its material.
    production::BillFinder finder(s, c.from);
    QHash<long long, production::BillQuantities> bills;  // by product
    QHash<long long, int> firstRowOf;                    // material -> index in issues
    for (int i = 0; i < issues.size(); ++i)
        if (!firstRowOf.contains(issues[i].prdId)) firstRowOf.insert(issues[i].prdId, i);
    for (int r = 0; r < receipts.size(); ++r) {
        PrdnLine& receipt = receipts[r];
        receipt.id1 = r + 1;
        auto bill = bills.find(receipt.prdId);
        if (bill == bills.end()) {
            const long long bomId = finder.billOf(receipt.prdId);
            if (finder.failed()) {
                st.fail(finder.error());
                return st;
            }
            DbError error;
            production::BillQuantities q;
            if (bomId != 0) q = production::billQuantities(s.cnMst, bomId, &error);
            if (error.number != 0 || !error.description.isEmpty()) {
                st.fail(error);
                return st;
            }
            bill = bills.insert(receipt.prdId, q);
        }
        if (bill->found && bill->outQty != 0.0) {
            for (const production::BillQuantities::Row& line : bill->rows) {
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
                issues[*first].bomQty += need;
                issues[*first].id1 = receipt.id1;
            }
        }
        if (progress) progress(r + 1, total);
    }

    // Each product's name once, however many lines name it.
    QSet<long long> named;
    for (const PrdnLine& l : receipts) named.insert(l.prdId);
    for (const PrdnLine& l : issues)
        if (l.bomQty > 0) named.insert(l.prdId);
    const QHash<long long, QString> names =
        ProductNamesById(s.cnMst, QList<long long>(named.cbegin(), named.cend()));
    st = ReplaceWorkRun(
        s.cnWork, kPrdn1Table, runId, [&](RowWriter& w, long long run, WriteResult& rst) {
            if (runId != 0)
                w.exec(QStringLiteral("Delete from Prdn2 where ReportId = ?"), {runId}, rst);
            QVariantList rows;
            for (const PrdnLine& l : receipts)
                rows << run << l.id1 << stock::isoDate(l.date) << l.docNo << l.prdId
                     << names.value(l.prdId) << l.qty << l.rate;
            if (!rows.isEmpty()) w.insertRows(kPrdn1Table.table, kPrdn1Columns, rows, rst);
            rows.clear();
            for (const PrdnLine& l : issues) {
                if (l.bomQty <= 0) continue;
                rows << run << l.id1 << stock::isoDate(l.date) << l.docNo << l.prdId
                     << names.value(l.prdId) << l.qty << l.rate << l.opStk << l.opStk << l.bomQty;
            }
            if (!rows.isEmpty() && rst)
                w.insertRows(QStringLiteral("Prdn2"), kPrdn2Columns, rows, rst);
        });
    return st;
}

WriteResult DeletePrdnRun(const QSqlDatabase& cnWork, long long runId) {
    if (runId == 0) return {};
    return writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("Delete from Prdn1 where ReportId = ?"), {runId}, st);
        w.exec(QStringLiteral("Delete from Prdn2 where ReportId = ?"), {runId}, st);
    });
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
    r.subreportName = QStringLiteral("Consume");
    r.subreportSelection = QStringLiteral("{Prdn2.ReportId} = ") + QString::number(runId);
    addDataFiles(r.subreportDataFiles, s, DataFile::Work, 0, 0);
    return r;
}

}  // namespace hal
