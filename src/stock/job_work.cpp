#include "stock/job_work.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>
#include <vector>

#include "core/session.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "stock/stock_kinds.h"
#include "stock/stock_sums.h"

namespace hal {

bool jobwork::isAcceptedQtyKind(int kind) {
    for (int k : {125, 126, kPurchaseBillKind, 172, 199})
        if (k == kind) return true;
    return false;
}

bool jobwork::movesAcceptedQty(int kind) {
    return kind != kPurchaseBillKind && isAcceptedQtyKind(kind);
}

UserMessage jobwork::failureMessage(const QString& label, const DbError& e) {
    return {stock::labelledText(label, e), kTitleInformation, MsgIcon::Information};
}

using namespace jobwork;
using stock::KindList;
using stock::ProductScope;

namespace {

// Receipts less issues of the party's document lines in the period, both
// days included; a failure is told through st under its label and counts 0.
// A line counts its quantity (SPDet.Qty); a receipt-note line counts its
// accepted quantity (Qty3): pieces rejected at the receipt stay with the
// party.
double partySum(const YearContext& s, long long prdId, long long partyId, const QDate& from,
                const QDate& to, const QSqlDatabase& cn, const stock::KindLists& kinds,
                const QString& label, WriteResult& st) {
    std::vector<int> lists[2][2];  // [accepted][0 receipts, 1 issues]
    for (int side = 0; side < 2; ++side)
        for (int kind : side == 0 ? kinds.receipts : kinds.issues)
            lists[movesAcceptedQty(kind) ? 1 : 0][side].push_back(kind);
    double total = 0.0;
    for (int accepted = 0; accepted < 2; ++accepted) {
        if (lists[accepted][0].empty() && lists[accepted][1].empty()) continue;
        stock::MovementRequest r;
        r.quantity = accepted ? stock::Quantity::Accepted : stock::Quantity::Document;
        r.products = ProductScope::one(prdId);
        r.newId = s.intSelNewId;
        r.oldId = s.intSelOldId;
        r.from = from;
        r.until = to.addDays(1);
        r.kinds = {lists[accepted][0], lists[accepted][1]};
        r.party = partyId;
        const stock::Sums sums = stock::movementSums(cn, r);
        if (sums.error) {
            failAgain(st, stock::labelledReport(label, *sums.error));
            return 0.0;
        }
        total += stock::totalOf(sums.byProduct);
    }
    return total;
}

stock::KindLists sentLessReceived() {
    return {stock::jobWorkKinds().issues, stock::jobWorkKinds().receipts};
}

// The input per output unit of the newest bill making `outputPrdId` from the
// input; nothing when no bill does, or when the bill's output quantity is 0
// (after saying so).
std::optional<double> inputPerOutput(const YearContext& s, long long outputPrdId,
                                     long long inputPrdId, const QSqlDatabase& cnMst,
                                     const QString& label, WriteResult& st) {
    QSqlQuery q = runQuery(cnMst,
                           QStringLiteral("SELECT B1.OpQty, B2.IPQty, B1.BOM1Id FROM BOM1 B1 JOIN "
                                          "BOM2 B2 ON B2.BOM1Id = B1.BOM1Id WHERE B1.OPPrdId = ? "
                                          "AND B2.IPPrdId = ? AND B1.NewId = ? "
                                          "ORDER BY B1.BOM1Id DESC, B2.BOM2Id LIMIT 1"),
                           {outputPrdId, inputPrdId, s.intSelNewId});
    if (!q.isActive()) {
        failAgain(st, stock::labelledReport(label, DbError::from(q.lastError(), cnMst)));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    const double opQty = q.value(0).toDouble();
    if (opQty == 0.0) {
        tellOnTheWay(st, {label + QStringLiteral("The bill of material %1 has an output "
                                                 "quantity of 0; its lines are left out.")
                                      .arg(q.value(2).toLongLong()),
                          kTitleInformation, MsgIcon::Information});
        return std::nullopt;
    }
    return q.value(1).toDouble() / opQty;
}

double consumption(const YearContext& s, long long inputPrdId, long long partyId, const QDate& from,
                   const QDate& to, const QSqlDatabase& cn, const QSqlDatabase& cnMst,
                   KindList kinds, bool acceptedQty, const QString& label, WriteResult& st) {
    QVariantList values{s.intSelNewId, s.intSelOldId, partyId, stock::isoDate(from),
                        stock::isoDate(to.addDays(1))};
    const QString sql =
        QStringLiteral(
            "SELECT D.PrdId, H.DocId, D.Qty, D.Qty3 FROM SP H JOIN SPDet D ON D.SPId = "
            "H.SPId WHERE H.NewId = ? AND H.OldId = ? AND H.Act1Id = ? AND H.DocDate "
            ">= ? AND H.DocDate < ? AND H.DocId IN (") +
        stock::kindPlaceholders(kinds, &values) + QStringLiteral(") ORDER BY H.DocDate, D.SPDetId");
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        failAgain(st, stock::labelledReport(label, DbError::from(q.lastError(), cn)));
        return 0.0;
    }
    QHash<long long, std::optional<double>> perOutput;  // one bill lookup per product
    double total = 0.0;
    while (q.next()) {
        const long long prd = q.value(0).toLongLong();
        auto it = perOutput.find(prd);
        if (it == perOutput.end())
            it = perOutput.insert(prd, inputPerOutput(s, prd, inputPrdId, cnMst, label, st));
        if (!*it) continue;
        const int kind = q.value(1).toInt();
        const bool accepted = acceptedQty && isAcceptedQtyKind(kind);
        const double qty = q.value(accepted ? 3 : 2).toDouble();
        total += qty * **it;
    }
    return total;
}

}  // namespace

double GetPrtyNetIssue(const YearContext& s, long long prdId, long long partyId, const QDate& from,
                       const QDate& to, const QSqlDatabase& cn, WriteResult& st) {
    return partySum(s, prdId, partyId, from, to, cn, sentLessReceived(), kLabelNetIssue, st);
}

double GetPrtyNetReceipt(const YearContext& s, long long prdId, long long partyId,
                         const QDate& from, const QDate& to, const QSqlDatabase& cn,
                         WriteResult& st) {
    return partySum(s, prdId, partyId, from, to, cn, stock::jobWorkKinds(), kLabelNetReceipt, st);
}

double GetRMConsIss(const YearContext& s, long long inputPrdId, long long partyId,
                    const QDate& from, const QDate& to, const QSqlDatabase& cn,
                    const QSqlDatabase& cnMst, WriteResult& st) {
    return consumption(s, inputPrdId, partyId, from, to, cn, cnMst, stock::jobWorkKinds().issues,
                       false, kLabelConsIss, st);
}

double GetRMConsRec(const YearContext& s, long long inputPrdId, long long partyId,
                    const QDate& from, const QDate& to, const QSqlDatabase& cn,
                    const QSqlDatabase& cnMst, WriteResult& st) {
    return consumption(s, inputPrdId, partyId, from, to, cn, cnMst, stock::jobWorkKinds().receipts,
                       true, kLabelConsRec, st);
}

double GetPrtyOpBal(const YearContext& s, long long prdId, long long partyId, const QDate& from,
                    const QDate&, const QSqlDatabase& cn, const QSqlDatabase& cnMst,
                    WriteResult& st) {
    static constexpr int kOpening[] = {kVendorOpeningKind};
    const double opening =
        partySum(s, prdId, partyId, QDate(1, 1, 1), from, cn, {kOpening, {}}, kLabelNetIssue, st);
    const QDate before = from.addDays(-1);
    const double issued = GetPrtyNetIssue(s, prdId, partyId, s.dtFinYrFr, before, cn, st);
    return roundHalfAway(
        opening + issued - GetRMConsRec(s, prdId, partyId, s.dtFinYrFr, before, cn, cnMst, st), 2);
}

double GetPrtyOpStk(const YearContext& s, long long prdId, long long partyId, const QDate& from,
                    const QDate&, const QSqlDatabase& cn, const QSqlDatabase& cnMst,
                    WriteResult& st) {
    double opening = 0.0;
    const stock::Sums sums = stock::partyOpeningSums(cn, ProductScope::one(prdId), s.intSelNewId,
                                                     s.intSelOldId, partyId);
    if (sums.error)
        failAgain(st, stock::labelledReport(kLabelOpStk, *sums.error));
    else
        opening = stock::totalOf(sums.byProduct);
    const QDate before = from.addDays(-1);
    const double received = GetPrtyNetReceipt(s, prdId, partyId, s.dtFinYrFr, before, cn, st);
    return roundHalfAway(
        opening + received - GetRMConsIss(s, prdId, partyId, s.dtFinYrFr, before, cn, cnMst, st),
        2);
}

}  // namespace hal
