#include "stock/register_balance.h"

#include "core/query.h"
#include "stock/stock_sums.h"

namespace hal {

double GetRGEntryBalance(const QSqlDatabase& cn, int kind, long long prdEntId, const QDate& date,
                         const QString& mode, Prompter& prompter) {
    const bool opening = mode == QLatin1String("Op");
    if (!opening && mode != QLatin1String("Cl")) return 0.0;
    // Receipts are kinds 1, 3, 174 and 202, issues kinds 2 and 4.
    static const QString kReceived = QStringLiteral(
        "Select total(D.PrdQty) from PrdEntDet D Join SP S On S.SPId = D.SPId where D.DocId In "
        "(1, 3, 174, 202) And D.PrdEntId = ? And S.UpStk = '1' And D.DocDate < ?");
    static const QString kIssued = QStringLiteral(
        "Select total(D.PrdQty) from PrdEntDet D Join SP S On S.SPId = D.SPId where D.DocId In "
        "(2, 4) And D.PrdEntId = ? And S.UpStk = '1' And D.DocDate < ?");
    if (kind != kRGEntryReceived && kind != kRGEntryIssued) return 0.0;
    // "Op" counts up to the day before, "Cl" the day itself as well.
    const QDate end = opening ? date : date.addDays(1);
    return GetSqlNumber(prompter, cn, kind == kRGEntryReceived ? kReceived : kIssued,
                        {prdEntId, stock::isoDate(end)});
}

double GetRGAgnstBalance(long long prdId, int companyId, int yearId, const QString& entryNo,
                         long long finYrsId, const QSqlDatabase& cn, Prompter& prompter) {
    const QVariant first = GetSqlValue(
        prompter, cn,
        QStringLiteral("Select RgAgnstId from RGAgnst where NewId = ? And OldId = ? And RGEntNo "
                       "= ? And PrdId = ? And FinYrsId = ? Order By RgAgnstId"),
        {companyId, yearId, entryNo, prdId, finYrsId});
    if (!first.isValid() || first.toString().isEmpty()) return 0.0;
    const double qty = GetSqlNumber(
        prompter, cn, QStringLiteral("Select Qty from RGAgnst where RgAgnstId = ?"), {first});
    const double issued = GetSqlNumber(
        prompter, cn, QStringLiteral("Select total(Qty) from RGAgnstD where RGAgnstId = ?"),
        {first});
    return qty - issued;
}

}  // namespace hal
