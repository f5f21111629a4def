#include "stock/register_balance.h"

#include <QStringList>

#include "core/query.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "stock/stock_sums.h"

namespace hal {

double GetRGEntryBalance(const QSqlDatabase& cn, int kind, long long prdEntId, const QDate& date,
                         const QString& mode, WriteResult& st) {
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
    return GetSqlNumber(cn, kind == kRGEntryReceived ? kReceived : kIssued,
                        {prdEntId, stock::isoDate(end)}, st);
}

QHash<long long, double> RGEntryClosingBalances(const QSqlDatabase& cn,
                                                const QList<long long>& prdEntIds,
                                                const QDate& date, WriteResult& st) {
    QHash<long long, double> out;
    if (prdEntIds.isEmpty()) return out;
    QStringList ids;
    for (const long long id : prdEntIds) ids << QString::number(id);
    // The kinds and the documents counted as GetRGEntryBalance counts them.
    QSqlQuery q = runQuery(
        cn,
        QStringLiteral("Select D.PrdEntId, total(Case When D.DocId In (1, 3, 174, 202) Then "
                       "D.PrdQty Else -D.PrdQty End) from PrdEntDet D Join SP S On S.SPId = "
                       "D.SPId where D.PrdEntId In (Select value from json_each(?)) And D.DocId "
                       "In (1, 2, 3, 4, 174, 202) And S.UpStk = '1' And D.DocDate < ? Group By "
                       "D.PrdEntId"),
        {QStringLiteral("[%1]").arg(ids.join(QLatin1Char(','))), stock::isoDate(date.addDays(1))});
    if (QueryFailed(q)) {
        st.fail(LabelledErrorMessage(QStringLiteral("(Register entry balances) "),
                                     kTitleInformation, MsgIcon::Information, q, cn));
        return out;
    }
    while (q.next()) out.insert(q.value(0).toLongLong(), q.value(1).toDouble());
    return out;
}

double GetRGAgnstBalance(long long prdId, int companyId, int yearId, const QString& entryNo,
                         long long finYrsId, const QSqlDatabase& cn, WriteResult& st) {
    const QVariant first = GetSqlValue(
        cn,
        QStringLiteral("Select RgAgnstId from RGAgnst where NewId = ? And OldId = ? And RGEntNo "
                       "= ? And PrdId = ? And FinYrsId = ? Order By RgAgnstId"),
        {companyId, yearId, entryNo, prdId, finYrsId}, st);
    if (!first.isValid() || first.toString().isEmpty()) return 0.0;
    // Each read that fails is told, in turn, and counts 0.
    WriteResult read;
    const double qty = GetSqlNumber(
        cn, QStringLiteral("Select Qty from RGAgnst where RgAgnstId = ?"), {first}, read);
    failAgain(st, read);
    read = WriteResult();
    const double issued = GetSqlNumber(
        cn, QStringLiteral("Select total(Qty) from RGAgnstD where RGAgnstId = ?"), {first}, read);
    failAgain(st, read);
    return qty - issued;
}

}  // namespace hal
