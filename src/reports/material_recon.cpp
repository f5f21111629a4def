#include "reports/material_recon.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "printing/print_run.h"
#include "printing/product_rates.h"
#include "reports/year_run.h"
#include "stock/movement_qty.h"
#include "stock/party_stock.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {

namespace {

// The input line of the newest bill of a finished product that lists it.
struct ReconBillInput {
    long long billId = 0;
    QString billName;  // prefix and number, for a message
    double ipQty = 0;
    double opQty = 0;
};

struct ReconProductInfo {
    QString name;
    long long groupId = 0;
    long long mainGroupId = 0;
    QString unit;
};

QString reconShownDate(const QDate& d) {
    return d.toString(QStringLiteral("dd-MMM-yyyy"));
}

// Everything the run reads before it writes: a failure ends the run with it.
struct ReconReadError {
    bool failed = false;
    DbError error;
    void take(const QSqlQuery& q, const QSqlDatabase& db) {
        if (failed || !q.lastError().isValid()) return;
        failed = true;
        error = DbError::from(q.lastError(), db);
    }
    void take(const DbError& e) {
        if (failed || (e.number == 0 && e.description.isEmpty())) return;
        failed = true;
        error = e;
    }
};

// The source lines of the mode: the sales invoices and rejections of the
// party, or the production receipts; the conditions on the year's SP
// (H) and SPDet (D), their values appended.
QString sourceWhere(const MaterialReconRequest& rq, QVariantList& values) {
    values << stock::isoDate(rq.from) << stock::isoDate(rq.to);
    if (rq.mode == MaterialReconMode::Party) {
        values << rq.partyId;
        return QStringLiteral(
            " WHERE H.DocDate >= ? AND H.DocDate <= ? AND H.Act1Id = ? AND H.DocId IN (199, 165, "
            "161)");
    }
    return QStringLiteral(" WHERE H.DocDate >= ? AND H.DocDate <= ? AND H.DocId IN (180, 182)");
}

// The order of the source lines: date, document, line.
const QString kSourceOrder = QStringLiteral("H.DocDate, H.SPId, D.SPDetId");

// The products of the source lines (of the finished list, when one is
// given), in the order of their first line.
QList<long long> readSourceProducts(const Session& s, const MaterialReconRequest& rq,
                                    const QSet<long long>& finished, ReconReadError& err) {
    QVariantList values;
    const QString sql = QStringLiteral("SELECT D.PrdId FROM SP H JOIN SPDet D ON D.SPId = H.SPId") +
                        sourceWhere(rq, values) + QStringLiteral(" ORDER BY ") + kSourceOrder;
    QList<long long> out;
    QSet<long long> seen;
    // A year's lines are many: stepped straight through SQLite.
    RawRows q(s.cnDat, sql, values);
    while (q.next()) {
        const long long prdId = q.int64(0);
        if (seen.contains(prdId)) continue;
        seen.insert(prdId);
        if (!finished.isEmpty() && !finished.contains(prdId)) continue;
        out << prdId;
    }
    if (!q.ok()) err.take(q.error());
    return out;
}

// The bills dated on or before the from-date of the finished products, each
// pair of finished product and input with the newest bill that lists it;
// `inputs` gets the inputs in id order.
QHash<QPair<long long, long long>, ReconBillInput> readBills(const Session& s, const QDate& from,
                                                             const QSet<long long>& finished,
                                                             const QSet<long long>& inputList,
                                                             QList<long long>& inputs,
                                                             ReconReadError& err) {
    QHash<QPair<long long, long long>, ReconBillInput> out;
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral(
                     "SELECT B.BOM1Id, B.OPPrdId, B.OpQty, B.DocPref, B.DocNo, I.IPPrdId, I.IPQty "
                     "FROM BOM1 B JOIN BOM2 I ON I.BOM1Id = B.BOM1Id WHERE B.NewId = ? AND "
                     "B.LocId = ? AND B.DocDate <= ? ORDER BY B.DocDate DESC, B.BOM1Id DESC, "
                     "I.BOM2Id"),
                 {s.intSelNewId, s.intLocId, stock::isoDate(from)});
    err.take(q, s.cnMst);
    QSet<long long> seen;
    while (q.next()) {
        const long long output = q.value(1).toLongLong();
        const long long input = q.value(5).toLongLong();
        if (!finished.contains(output)) continue;
        if (!inputList.isEmpty() && !inputList.contains(input)) continue;
        const QPair<long long, long long> key{output, input};
        if (out.contains(key)) continue;
        out.insert(key, {q.value(0).toLongLong(),
                         q.value(3).toString().trimmed() + q.value(4).toString().trimmed(),
                         q.value(6).toDouble(), q.value(2).toDouble()});
        if (!seen.contains(input)) {
            seen.insert(input);
            inputs << input;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return out;
}

// The products of the company with their groups and first unit.
QHash<long long, ReconProductInfo> readProducts(const Session& s, ReconReadError& err) {
    QHash<long long, ReconProductInfo> out;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT P.PrdId, P.PrdName, P.PrdGrpId, G.PrdGrpMnId, U.UnitSName FROM "
                       "PrdMst P LEFT JOIN PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId LEFT JOIN "
                       "UnitMst U ON U.UnitId = P.PrdUnit1Id WHERE P.NewId = ?"),
        {s.intSelNewId});
    err.take(q, s.cnMst);
    while (q.next())
        out.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toLongLong(),
                                             q.value(3).toLongLong(), q.value(4).toString()});
    return out;
}

// The lines' table of a run.
const WorkTable kMaterialReconLines{QStringLiteral("MR2"), QStringLiteral("RptId")};

// The figures of one input's MR1 row.
struct ReconInputFigures {
    double opening = 0, received = 0, closing = 0, issued = 0;
};

QHash<long long, ReconInputFigures> readInputFigures(const Session& s,
                                                     const MaterialReconRequest& rq,
                                                     const QList<long long>& inputs,
                                                     ReconReadError& err) {
    QHash<long long, ReconInputFigures> out;
    const int newId = s.intSelNewId, oldId = s.intSelOldId;
    if (rq.mode == MaterialReconMode::Party) {
        DbError e;
        const QHash<long long, double> op = partyStockByProduct(
            s, rq.from, rq.from, s.cnDat, QStringLiteral("OP"), newId, oldId, rq.partyId, &e);
        err.take(e);
        const QHash<long long, double> cl = partyStockByProduct(
            s, rq.from, rq.to, s.cnDat, QStringLiteral("CL"), newId, oldId, rq.partyId, &e);
        err.take(e);
        std::optional<DbError> me;
        const QHash<long long, double> iss =
            movementQtyByProduct(rq.from, rq.to, s.cnDat, QStringLiteral("ISS"), newId, oldId, &me);
        if (me) err.take(*me);
        for (long long id : inputs) {
            ReconInputFigures f{op.value(id), 0, cl.value(id), iss.value(id)};
            f.received = GetPrtyRecIssQty(rq.from, rq.to, id, s.cnDat, QStringLiteral("REC"),
                                          rq.partyId, newId, oldId, &e);
            err.take(e);
            out.insert(id, f);
        }
        return out;
    }
    // The stock routines tell their failures on a prompter: collect them.
    ScriptedPrompter failures;
    const QHash<long long, double> op = storeStockOfProducts(
        s, rq.from, rq.from, inputs, s.cnDat, QStringLiteral("OP"), newId, oldId, failures);
    const QHash<long long, double> cl = storeStockOfProducts(
        s, rq.from, rq.to, inputs, s.cnDat, QStringLiteral("CL"), newId, oldId, failures);
    if (!failures.shown().isEmpty())
        err.take(DbError{-1, failures.shown().first().text, QStringLiteral("GetOpenCloseStock")});
    std::optional<DbError> me;
    const QHash<long long, double> rec =
        movementQtyByProduct(rq.from, rq.to, s.cnDat, QStringLiteral("REC"), newId, oldId, &me);
    if (me) err.take(*me);
    for (long long id : inputs) out.insert(id, {op.value(id), rec.value(id), cl.value(id), 0});
    return out;
}

const QStringList kMR1Columns{
    QStringLiteral("MR1Id"),     QStringLiteral("RptId"),   QStringLiteral("DocType"),
    QStringLiteral("DocId"),     QStringLiteral("DocDate"), QStringLiteral("DocNo"),
    QStringLiteral("PartyName"), QStringLiteral("PrdName"), QStringLiteral("PrdId"),
    QStringLiteral("GrpId"),     QStringLiteral("GrpMnId"), QStringLiteral("QtyOp"),
    QStringLiteral("QtyRct"),    QStringLiteral("QtyCns"),  QStringLiteral("Rate"),
    QStringLiteral("Weight"),    QStringLiteral("Unit"),    QStringLiteral("QtyCls"),
    QStringLiteral("QtyRet")};

// The pairs of finished product and input a run sets against each other,
// with the input's MR1 row and the ratio of its bill (Null for a bill that
// makes nothing), for the statement that writes MR2. A table of the work
// connection's own, emptied by every run.
const QString kBillPairs = QStringLiteral("TmpMRBill");
const QStringList kBillPairColumns{QStringLiteral("OutPrdId"), QStringLiteral("InPrdId"),
                                   QStringLiteral("MR1Id"), QStringLiteral("Ratio")};

bool prepareBillPairs(RowWriter& w, WriteResult& st) {
    return w.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + kBillPairs +
                      QStringLiteral(" (OutPrdId INTEGER, InPrdId INTEGER, MR1Id INTEGER, Ratio "
                                     "REAL, PRIMARY KEY (OutPrdId, InPrdId))"),
                  {}, st) &&
           w.exec(QStringLiteral("DELETE FROM ") + kBillPairs, {}, st);
}

// Writes the MR2 rows of the run straight from the year file (attached as
// RunYear) and the masters (RunMasters): one row per source line under each
// input its product's bill lists, the inputs in MR1 order and the lines in
// date order under each, numbered on from `firstId`. A rejection (199)
// shows nothing dispatched and its quantity rejected; in house the rejected
// quantity is Qty2. The consumption is the quantity by the bill's ratio:
// of the dispatched quantity (not for a rejection), and of the rejected one
// for a rejection or in house; a bill that makes nothing gives none.
bool writeLineRows(RowWriter& w, const Session& s, const MaterialReconRequest& rq, long long run,
                   long long firstId, WriteResult& st) {
    const bool party = rq.mode == MaterialReconMode::Party;
    const QString ws = QStringLiteral("' ' || char(9, 10, 11, 12, 13)");
    const QString qty = QStringLiteral("coalesce(D.Qty, 0.0)");
    const QString rejected =
        QStringLiteral("CASE WHEN H.DocId = 199 THEN ") + qty + QStringLiteral(" ELSE ") +
        (party ? QStringLiteral("0.0") : QStringLiteral("coalesce(D.Qty2, 0.0)")) +
        QStringLiteral(" END");
    const QString rejectedConsumed =
        party ? QStringLiteral("CASE WHEN H.DocId = 199 THEN ") + qty +
                    QStringLiteral(" * B.Ratio END")
              : QStringLiteral("(") + rejected + QStringLiteral(") * B.Ratio");
    const QString& y = kRunYearSchema;
    const QString& m = kRunMastersSchema;
    QVariantList values{firstId, run, party ? QStringLiteral("0") : QStringLiteral("RPRD"),
                        s.intSelNewId, s.intSelNewId};
    const QString sql =
        QStringLiteral(
            "INSERT INTO MR2 (MR2Id, MR1Id, RptId, DocType, DocId, DocDate, DocNo, PartyName, "
            "PrdName, PrdId, GrpId, GrpMnId, QtyDsp, QtyRej, Rate, Weight, Unit, QtyCls, QtyCns, "
            "QtyRejCns) SELECT ? - 1 + row_number() OVER (ORDER BY B.MR1Id, ") +
        kSourceOrder +
        QStringLiteral("), B.MR1Id, ?, ?, H.DocId, H.DocDate, trim(coalesce(H.DocPref, ''), ") +
        ws + QStringLiteral(") || trim(coalesce(H.DocNo, ''), ") + ws +
        QStringLiteral(
            "), coalesce(A.ActName, ''), coalesce(P.PrdName, ''), coalesce(D.PrdId, 0), "
            "coalesce(P.PrdGrpId, 0), coalesce(G.PrdGrpMnId, 0), CASE WHEN H.DocId = "
            "199 THEN 0.0 ELSE ") +
        qty + QStringLiteral(" END, ") + rejected +
        QStringLiteral(
            ", coalesce(D.Rate, 0.0), 0.0, coalesce(U.UnitSName, ''), 0.0, CASE WHEN "
            "H.DocId = 199 THEN NULL ELSE ") +
        qty + QStringLiteral(" * B.Ratio END, ") + rejectedConsumed + QStringLiteral(" FROM ") + y +
        QStringLiteral(".SP H JOIN ") + y + QStringLiteral(".SPDet D ON D.SPId = H.SPId JOIN ") +
        kBillPairs + QStringLiteral(" B ON B.OutPrdId = coalesce(D.PrdId, 0) LEFT JOIN ") + m +
        QStringLiteral(".PrdMst P ON P.PrdId = coalesce(D.PrdId, 0) AND P.NewId = ? LEFT JOIN ") +
        m + QStringLiteral(".PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId LEFT JOIN ") + m +
        QStringLiteral(".UnitMst U ON U.UnitId = coalesce(D.UnitId, 0) LEFT JOIN ") + m +
        QStringLiteral(".ActMst A ON A.ActId = coalesce(H.Act1Id, 0) AND A.NewId = ?") +
        sourceWhere(rq, values) + QStringLiteral(" ORDER BY B.MR1Id, ") + kSourceOrder;
    return w.exec(sql, values, st);
}

}  // namespace

namespace {

QList<RegisterChoice> reconChoices(const Session& s, const QString& sql,
                                   const QVariantList& values) {
    QList<RegisterChoice> out;
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

}  // namespace

QList<RegisterChoice> MaterialReconParties(const Session& s) {
    return reconChoices(
        s,
        QStringLiteral("SELECT A.ActId, A.ActName FROM ActMst A JOIN ActGrpMst G ON G.ActGrpId = "
                       "A.ActGrpId WHERE A.NewId = ? AND G.ActGrpType IN ('ASST', 'LIAB', "
                       "'EMPY', 'PRTY') ORDER BY A.ActName"),
        {s.intSelNewId});
}

QList<RegisterChoice> MaterialReconProducts(const Session& s) {
    return reconChoices(s,
                        QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? AND "
                                       "PrdType = '1' ORDER BY PrdName"),
                        {s.intSelNewId});
}

QList<RegisterChoice> ProductMainGroups(const Session& s) {
    return reconChoices(s,
                        QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn WHERE NewId "
                                       "= ? ORDER BY PrdGrpMnName"),
                        {s.intSelNewId});
}

QList<RegisterChoice> ProductSubGroups(const Session& s, long long mainId) {
    return reconChoices(s,
                        QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE NewId = "
                                       "? AND PrdGrpMnId = ? ORDER BY PrdGrpName"),
                        {s.intSelNewId, mainId});
}

QList<long long> GroupChoiceProducts(const Session& s, const ProductGroupChoice& choice) {
    QList<long long> out;
    if (choice.mainId <= 0) return out;
    QSqlQuery q =
        choice.subId > 0
            ? runQuery(s.cnMst,
                       QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND PrdGrpId = ? "
                                      "ORDER BY PrdId"),
                       {s.intSelNewId, choice.subId})
            : runQuery(s.cnMst,
                       QStringLiteral("SELECT P.PrdId FROM PrdMst P JOIN PrdGrpMst G ON "
                                      "G.PrdGrpId = P.PrdGrpId WHERE P.NewId = ? AND "
                                      "G.PrdGrpMnId = ? ORDER BY P.PrdId"),
                       {s.intSelNewId, choice.mainId});
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

bool FillMaterialRecon(const Session& s, const MaterialReconRequest& rq, long long& runId,
                       Prompter& prompter) {
    const bool party = rq.mode == MaterialReconMode::Party;
    QSet<long long> finishedList, inputList;
    if (!party) {
        const QList<long long> finished = GroupChoiceProducts(s, rq.finished);
        finishedList = QSet<long long>(finished.cbegin(), finished.cend());
        if (finishedList.isEmpty())
            prompter.message(kNoGroupProductsText, kTitleInformative, MsgIcon::Exclamation);
        const QList<long long> inputs = GroupChoiceProducts(s, rq.inputs);
        inputList = QSet<long long>(inputs.cbegin(), inputs.cend());
    }

    auto failed = [&prompter](const ReconReadError& err) {
        prompter.message(err.error.description + u' ' + QString::number(err.error.number) + u' ' +
                             err.error.source,
                         kTitleInformative, MsgIcon::Exclamation);
        return false;
    };

    ReconReadError err;
    const QList<long long> sourceOrder = readSourceProducts(s, rq, finishedList, err);
    if (err.failed) return failed(err);
    if (sourceOrder.isEmpty()) {
        const QString period = QStringLiteral(" from ") + reconShownDate(rq.from) +
                               QStringLiteral(" to ") + reconShownDate(rq.to);
        prompter.message(
            party ? QStringLiteral("Nothing has been dispatched to ") + rq.partyName + period
                  : QStringLiteral("There is no production of inhouse material") + period,
            QStringLiteral("Informtive message"), MsgIcon::Information);
        return false;
    }

    const QSet<long long> sourceProducts(sourceOrder.cbegin(), sourceOrder.cend());
    QList<long long> inputs;
    const QHash<QPair<long long, long long>, ReconBillInput> bills =
        readBills(s, rq.from, sourceProducts, inputList, inputs, err);
    const QHash<long long, ReconProductInfo> products = readProducts(s, err);
    const QHash<long long, ReconInputFigures> figures = readInputFigures(s, rq, inputs, err);
    QHash<long long, double> rates;
    for (long long id : inputs) {
        DbError e;
        rates.insert(id, GetProductRate(s, rq.from, id, 0, kRatePurchase, &e));
        err.take(e);
    }
    if (err.failed) return failed(err);

    // Each input's MR1 row follows the inputs' order; the bills that cannot
    // give a ratio are named once each after the run, as the lines meet
    // them: by input, then by the first line of the product.
    QHash<long long, int> inputIndex, firstLine;
    for (int i = 0; i < inputs.size(); ++i) inputIndex.insert(inputs[i], i);
    for (int i = 0; i < sourceOrder.size(); ++i) firstLine.insert(sourceOrder[i], i);
    struct ZeroPair {
        int input, line;
        long long billId, output;
        bool operator<(const ZeroPair& o) const {
            return std::tie(input, line) < std::tie(o.input, o.line);
        }
    };
    QList<ZeroPair> zeroPairs;
    for (auto it = bills.cbegin(); it != bills.cend(); ++it)
        if (it->opQty == 0)
            zeroPairs << ZeroPair{inputIndex.value(it.key().second),
                                  firstLine.value(it.key().first), it->billId, it.key().first};
    std::sort(zeroPairs.begin(), zeroPairs.end());
    QList<long long> zeroBills;
    QStringList zeroBillNames;
    for (const ZeroPair& z : zeroPairs) {
        if (zeroBills.contains(z.billId)) continue;
        zeroBills << z.billId;
        zeroBillNames << bills.value({z.output, inputs[z.input]}).billName +
                             QStringLiteral(" of ") + products.value(z.output).name;
    }

    const QString today = stock::isoDate(QDate::currentDate());
    long long previous = runId;
    const WriteResult written = ReplaceWorkRunFromYear(
        s, kMaterialReconRun, previous, true, [&](RowWriter& w, long long run, WriteResult& st) {
            if (runId != 0 && !DeleteRunRows(w, kMaterialReconLines, runId, st)) return;
            const long long mr1Id = w.nextKey(QStringLiteral("MR1"), QStringLiteral("MR1Id"), st);
            if (!st) return;
            const long long mr2Id = w.nextKey(QStringLiteral("MR2"), QStringLiteral("MR2Id"), st);
            if (!st || !prepareBillPairs(w, st)) return;
            // A column the kind does not assign is written as the table's
            // default (Null).
            const QVariant unassigned;
            QVariantList heads, pairs;
            for (long long input : inputs) {
                const ReconProductInfo p = products.value(input);
                const ReconInputFigures f = figures.value(input);
                heads << mr1Id + inputIndex.value(input) << run << QStringLiteral("0") << 0 << today
                      << QStringLiteral(" ") << QStringLiteral(" ") << p.name << input << p.groupId
                      << p.mainGroupId << f.opening << f.received << 0.0 << rates.value(input)
                      << 0.0 << p.unit << f.closing << (party ? QVariant(f.issued) : unassigned);
            }
            for (auto it = bills.cbegin(); it != bills.cend(); ++it)
                pairs << it.key().first << it.key().second
                      << mr1Id + inputIndex.value(it.key().second)
                      << (it->opQty == 0 ? unassigned : QVariant(it->ipQty / it->opQty));
            if (!heads.isEmpty() && !w.insertRows(QStringLiteral("MR1"), kMR1Columns, heads, st))
                return;
            if (!pairs.isEmpty() && !w.insertRows(kBillPairs, kBillPairColumns, pairs, st)) return;
            if (writeLineRows(w, s, rq, run, mr2Id, st))
                w.exec(QStringLiteral("DELETE FROM ") + kBillPairs, {}, st);
        });
    if (!written) {
        written.show(prompter, kTitleInformative, MsgIcon::Exclamation);
        return false;
    }
    runId = previous;
    if (!zeroBillNames.isEmpty())
        prompter.message(
            QStringLiteral("The output quantity of these bills of material is 0, so the lines "
                           "of their products show no consumption: ") +
                zeroBillNames.join(QStringLiteral(", ")),
            kTitleInformative, MsgIcon::Exclamation);
    return true;
}

WriteResult DeleteMaterialReconRun(const Session& s, long long runId) {
    if (runId == 0) return {};
    return writeInTransaction(s.cnWork, [&](RowWriter& w, WriteResult& st) {
        if (DeleteRunRows(w, kMaterialReconRun, runId, st))
            DeleteRunRows(w, kMaterialReconLines, runId, st);
    });
}

QString MaterialReconTemplate(MaterialReconMode mode, bool summary) {
    if (mode == MaterialReconMode::InHouse)
        return summary ? QStringLiteral("RptMR2Sum.rpt") : QStringLiteral("RptMR2.rpt");
    return summary ? QStringLiteral("RptMR1Sum.rpt") : QStringLiteral("RptMR1.rpt");
}

QString MaterialReconHeading(const MaterialReconRequest& rq) {
    const QString period = QStringLiteral(" from ") + reconShownDate(rq.from) +
                           QStringLiteral(" to ") + reconShownDate(rq.to) + u'\'';
    if (rq.mode == MaterialReconMode::InHouse)
        return QStringLiteral("RptHdng=' Material reconciliation In house") + period;
    return QStringLiteral("RptHdng=' Material reconciliation for ") + rq.partyName + period;
}

ReportRunSettings MaterialReconReportRun(const Session& s, const MaterialReconRequest& rq,
                                         bool summary, long long runId) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, MaterialReconTemplate(rq.mode, summary));
    // The run number enters the formula as a number only.
    run.selectionFormula = QStringLiteral("{MR1.RptId} = ") + QString::number(runId);
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(7, MaterialReconHeading(rq));
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 1);
    return run;
}

}  // namespace hal
