/*
 * Compares each product's balance on a date with its minimum and maximum level and stores the
 * result as a run in the work database. BuildStockPositionRun() reads the products and their
 * balances, filters them and writes the rows under a run id. ReadStockPositionRun() fetches them
 * by that id for StockPositionList(), while StockPositionReportRun() points the printed template
 * at the same id. The run therefore has to be built before it can be listed or printed.
 */
#include "reports/stock_position.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/money.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "stock/store_stock.h"

namespace hal {

namespace {

// A product of the position run with its levels as stored.
struct PositionProduct {
    long long prdId = 0;
    QString code, name, group, mainGroup, unit;
    // Kept as QVariant so that a missing level stays distinct from a level of 0;
    // StockPositionShortfall() treats the two differently.
    QVariant minLevel, maxLevel;
};

// The caller has to pass at least one group, because an empty list would give "IN ()", which is
// not valid SQL. Returns false with st set when the query fails.
bool readPositionProducts(const Session& s, const StockPositionRequest& rq,
                          QList<PositionProduct>& out, WriteResult& st) {
    QStringList marks;
    // The values have to follow the order of the question marks: the NewId first, then one for
    // each group, then the source if one is chosen. Three groups and a source make five values.
    QVariantList values{s.intSelNewId};
    for (long long id : rq.groupIds) {
        marks << QStringLiteral("?");
        values << id;
    }
    // The left joins keep a product whose group, main group or unit is missing; its names then
    // come back as NULL and pass through ZTISNullStr.
    QString sql = QStringLiteral(
                      "SELECT P.PrdId, P.PrdCode, P.PrdName, G.PrdGrpName, M.PrdGrpMnName, "
                      "U.UnitSName, P.PrdMinLevel, P.PrdMaxLevel FROM PrdMst P LEFT JOIN "
                      "PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId LEFT JOIN PrdGrpMn M ON "
                      "M.PrdGrpMnId = G.PrdGrpMnId LEFT JOIN UnitMst U ON U.UnitId = "
                      "P.PrdUnit1Id WHERE P.NewId = ? AND P.PrdGrpId IN (") +
                  marks.join(QStringLiteral(", ")) + u')';
    if (rq.sourceId > 0) {
        // EXISTS rather than a join, so a product with several matching source rows still appears
        // once.
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM PrdSource S WHERE S.PrdId = P.PrdId AND S.ActId = ?)");
        values << rq.sourceId;
    }
    QSqlQuery q = runQuery(s.cnMst, sql + QStringLiteral(" ORDER BY P.PrdId"), values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    // The columns are taken in the order of the PositionProduct fields, so the SELECT and the
    // struct have to change together. The levels are passed on unconverted to keep NULL visible.
    while (q.next())
        out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1)).trimmed(),
                    ZTISNullStr(q.value(2)).trimmed().toUpper(),
                    ZTISNullStr(q.value(3)).trimmed().toUpper(),
                    ZTISNullStr(q.value(4)).trimmed().toUpper(), ZTISNullStr(q.value(5)),
                    q.value(6), q.value(7)});
    return true;
}

// NULL and blank text both mean that no level was set; a stored 0 is a level.
bool emptyLevel(const QVariant& level) {
    return level.isNull() || level.toString().trimmed().isEmpty();
}

// The order has to match the values appended for each product in BuildStockPositionRun(). StkPosId
// has to stay first, because the run id is filled in at the start of each row.
const QStringList kPositionColumns = {
    QStringLiteral("StkPosId"), QStringLiteral("PrdId"),     QStringLiteral("PrdCode"),
    QStringLiteral("PrdName"),  QStringLiteral("PrdSubGrp"), QStringLiteral("PrdMnGrp"),
    QStringLiteral("BalStk"),   QStringLiteral("MinLevel"),  QStringLiteral("MaxLevel"),
    QStringLiteral("Dificit"),  QStringLiteral("OverStk"),   QStringLiteral("DocId"),
    QStringLiteral("MdlId"),    QStringLiteral("Unit")};

QString positionFigure(double value) {
    return FormatAmount(value, 2);
}

}  // namespace

// At most one of the two figures is set, the minimum being tested first. With levels 10 and 50, a
// balance of 4 gives a dificit of 6, a balance of 60 an overStk of 10, and 10 or 50 exactly gives
// neither.
StockShortfall StockPositionShortfall(double balance, const QVariant& minLevel,
                                      const QVariant& maxLevel) {
    StockShortfall r;
    if (!emptyLevel(minLevel) && balance < ZTISNullNum(minLevel))
        r.dificit = ZTISNullNum(minLevel) - balance;
    else if (!emptyLevel(maxLevel) && balance > ZTISNullNum(maxLevel))
        r.overStk = balance - ZTISNullNum(maxLevel);
    return r;
}

// The limits are inclusive here but not in StockPositionShortfall(): with a minimum of 10, a
// balance of 10 is listed under MinimumOnly with a dificit of 0. A product whose minimum is 0 is
// left out of that filter.
bool StockPositionShown(const StockPositionRequest& rq, double balance, const QVariant& minLevel,
                        const QVariant& maxLevel) {
    const double minimum = ZTISNullNum(minLevel), maximum = ZTISNullNum(maxLevel);
    switch (rq.filter) {
        case PositionFilter::ZeroOrBelow:
            return balance <= 0;
        case PositionFilter::AboveZero:
            return balance > 0;
        case PositionFilter::All:
            return true;
        case PositionFilter::Compare:
            switch (rq.comparison) {
                case QtyComparison::EqualTo:
                    return balance == rq.filterQty;
                case QtyComparison::LessThan:
                    return balance < rq.filterQty;
                case QtyComparison::GreaterThan:
                    return balance > rq.filterQty;
            }
            return true;
        case PositionFilter::MinimumOnly:
            return minimum > 0 && balance <= minimum;
        case PositionFilter::ExcessOnly:
            // A maximum of 0 is a level too: every balance from 0 up is excess.
            return balance >= maximum;
    }
    return true;
}

// Reads and filters everything before touching the work table, so a failed read returns with the
// stored runs as they were. A selection that matches nothing still goes on to ReplaceWorkRun(),
// with no rows to insert.
WriteResult BuildStockPositionRun(const Session& s, const StockPositionRequest& rq,
                                  long long& runId, const RunProgress& progress) {
    WriteResult st;
    QList<PositionProduct> products;
    if (!rq.groupIds.isEmpty() && !readPositionProducts(s, rq, products, st)) return st;
    QVariantList rows;
    // Without products there is nothing to compare, so the stock is not read at all.
    if (!products.isEmpty()) {
        WriteResult read;
        const QHash<long long, double> closing =
            storeStockByProduct(s, rq.asOn, rq.asOn, s.cnDat, QStringLiteral("Cl"), s.intSelNewId,
                                s.intSelOldId, false, read);
        if (!read) {
            st.fail(read.error);
            return st;
        }
        const int total = int(products.size());
        int done = 0;
        for (const PositionProduct& p : products) {
            // Called before the filter, so products left out count as well. Three products report
            // 0, 1 and 2 of 3, and the call after the loop reports 3 of 3.
            if (progress) progress(done++, total);
            // A product without an entry in the stock counts as a balance of 0 and still goes
            // through the filter, so ZeroOrBelow lists it.
            const double balance = closing.value(p.prdId, 0.0);
            if (!StockPositionShown(rq, balance, p.minLevel, p.maxLevel)) continue;
            const StockShortfall sf = StockPositionShortfall(balance, p.minLevel, p.maxLevel);
            // The rows form one flat list of 14 values per product. The leading 0 holds the place
            // of the run id, which is not known until ReplaceWorkRun() hands it to the callback.
            rows << 0 << p.prdId << p.code << p.name << p.group << p.mainGroup << balance
                 << p.minLevel << p.maxLevel << sf.dificit << sf.overStk << 0 << 0 << p.unit;
        }
        if (progress) progress(total, total);
    }
    return ReplaceWorkRun(s.cnWork, kStockPositionTable, runId,
                          [&](RowWriter& work, long long run, WriteResult& w) {
                              if (rows.isEmpty()) return;
                              const int width = int(kPositionColumns.size());
                              // Steps from row to row over the flat list and puts the run id in
                              // StkPosId: with 14 columns these are the indexes 0, 14, 28 and so
                              // on.
                              for (int i = 0; i < rows.size(); i += width) rows[i] = run;
                              work.insertRows(kStockPositionTable.table, kPositionColumns, rows, w);
                          });
}

// The list is emptied first, so after a failure it holds no rows of an earlier run. The sorting
// brings the products of a main group and subgroup together for the grouped list.
bool ReadStockPositionRun(const Session& s, long long runId, QList<StockPositionRow>& out,
                          WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, PrdSubGrp, PrdMnGrp, Unit, BalStk, MinLevel, "
                       "MaxLevel, Dificit, OverStk FROM StkPos WHERE StkPosId = ? ORDER BY "
                       "PrdMnGrp, PrdSubGrp, PrdName"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockPositionRow r;
        r.prdId = q.value(0).toLongLong();
        r.prdName = ZTISNullStr(q.value(1));
        r.subGroup = ZTISNullStr(q.value(2));
        r.mainGroup = ZTISNullStr(q.value(3));
        r.unit = ZTISNullStr(q.value(4));
        r.balStk = ZTISNullNum(q.value(5));
        // Here a missing level becomes a plain number, so the list can no longer tell it from 0;
        // StockPositionList() leaves both blank.
        r.minLevel = ZTISNullNum(q.value(6));
        r.maxLevel = ZTISNullNum(q.value(7));
        r.dificit = ZTISNullNum(q.value(8));
        r.overStk = ZTISNullNum(q.value(9));
        out.append(r);
    }
    return true;
}

StockMovementList StockPositionList(const QList<StockPositionRow>& rows, const QDate& asOn) {
    GroupedListShape shape;
    shape.columns = {{QStringLiteral("Product"), 5300, kAlignLeft},
                     {QStringLiteral("Unit"), 800, kAlignLeft},
                     {QStringLiteral("Bal Stock"), 1100, kAlignRight},
                     {QStringLiteral("Min level"), 900, kAlignRight},
                     {QStringLiteral("Dificit"), 1000, kAlignRight},
                     {QStringLiteral("Max level"), 900, kAlignRight},
                     {QStringLiteral("Over stock"), 1000, kAlignRight},
                     {QStringLiteral("PrdId"), 0, kAlignLeft}};
    // Has to equal the number of figures given with each line below: balance, dificit and over
    // stock, in that order.
    shape.figures = 3;
    // Returns the seven cells after the Product column. The sums t[0], t[1] and t[2] land under
    // Bal Stock, Dificit and Over stock; unit, levels and PrdId stay blank, as adding those up
    // would mean nothing.
    shape.total = [](const QList<double>& t) {
        return QStringList{QString(), positionFigure(t[0]), QString(), positionFigure(t[1]),
                           QString(), positionFigure(t[2]), QString()};
    };
    // Levels and differences show only above 0. The balance is tested against 0 instead, so a
    // negative stock stays visible.
    const auto above = [](double v) { return v > 0 ? positionFigure(v) : QString(); };
    QList<GroupedListRow> lines;
    for (const StockPositionRow& r : rows)
        // The group heading shows the name trimmed; grouping trims anyway.
        lines.append({r.mainGroup,
                      r.subGroup.trimmed(),
                      r.prdName,
                      0,
                      0,
                      QStringList{r.unit, r.balStk != 0 ? positionFigure(r.balStk) : QString(),
                                  above(r.minLevel), above(r.dificit), above(r.maxLevel),
                                  above(r.overStk), QString::number(r.prdId)},
                      {r.balStk, r.dificit, r.overStk}});
    return GroupedStockList(lines, shape,
                            QStringLiteral(" Stock position ") + QStringLiteral(" As On Date : ") +
                                asOn.toString(QStringLiteral("dd/MM/yyyy")));
}

// Prepares the settings without running anything; the run id in p has to be that of a run already
// built.
ReportRunSettings StockPositionReportRun(const Session& s, const StockPositionPrint& p) {
    ReportRunSettings run;
    run.windowState = 2;  // the viewer options: a maximised preview
    // Ids enter the selection as numbers only.
    run.selectionFormula = QStringLiteral("{StkPos.StkPosId} = ") + QString::number(p.runId);
    // Source 0 means all and adds no condition. Run 7 with source 12 gives "{StkPos.StkPosId} = 7
    // And {PrdSource.ActId} = 12".
    if (p.sourceId > 0)
        run.selectionFormula +=
            QStringLiteral(" And {PrdSource.ActId} = ") + QString::number(p.sourceId);
    run.reportFileName = templatePath(s, QStringLiteral("RptStkPos.rpt"));
    // The file name is set for file output alone; otherwise the settings keep their default
    // destination.
    if (p.output.destination == OutputDestination::File) {
        run.destination = ReportDestination::File;
        run.printFileName = p.output.fileName.trimmed();
    }
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    // The quotes are part of the formula, as the template takes it as text: 5 March gives a
    // heading that starts 'As On Date 05/03/.
    run.formulas.insert(6, QStringLiteral("RptHdng= 'As On Date ") +
                               p.asOn.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
    run.formulas.insert(7,
                        formulaSlot(QStringLiteral("PrdSource"),
                                    QStringLiteral("Source of the Product/Supplier : ") +
                                        (p.sourceId > 0 ? p.sourceText : QStringLiteral("All"))));
    run.formulas.insert(8, QStringLiteral("Note = ''"));
    run.formulas.insert(9, QStringLiteral("SourceId= ") + QString::number(p.sourceId));
    addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 1);
    addDataFiles(run.dataFiles, s, DataFile::Work, 2, 2);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 3, 4);
    return run;
}

}  // namespace hal
