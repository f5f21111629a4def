/*
 * Finds, for every product billed in a period, the tax type and rate defined in the masters, and
 * stores the answers as one run in TempTax. ReverseTaxLookup collects the products, asks the user,
 * looks each product up with lookUpProductTax and hands the rows to ReplaceWorkRun. A shared
 * WriteResult carries the first failure through these steps and stops the later ones.
 * DeleteReverseTaxRun removes a run by its number.
 */
#include "tax/reverse_tax.h"

#include "core/session.h"
#include "core/work_run.h"
#include "platform/prompter.h"

namespace hal::tax {

namespace {

// The work table and the column that holds its run number; writing and deleting a run both use
// this pair.
const WorkTable kTempTax{QStringLiteral("TempTax"), QStringLiteral("TempId")};

// The rate row of one level: the id it is defined for and its DefType.
const QString kLevelRateSql = QStringLiteral(
    "SELECT TaxType, TaxRate FROM PrtyWRate WHERE PrdId = ? AND NewId = ? AND RateDate <= ? "
    "AND TaxRate > 0 AND DefType = ? ORDER BY RateDate DESC, PrtyWRateId DESC LIMIT 1");

// The failure as the register window tells it.
WriteResult lookupOutcome(const WriteResult& st) {
    // Keeps only the message text of a failure and gives it this window's title and icon.
    WriteResult out;
    if (!st.ok) out.fail(UserMessage{st.message(), kTitleInformative, MsgIcon::Exclamation});
    return out;
}

}  // namespace

QString reverseLookupQuestion(int products) {
    return QStringLiteral("You have asked to calculate in reverse fashion. \r\r") +
           QStringLiteral(
               "This is used when you had not given tax type and tax rate in bills, and, you want "
               "software to calculate tax as per definition in product master.\r") +
           QStringLiteral("Now it will start searching tax definition for ") +
           QString::number(products) +
           QStringLiteral(" products, and time taken will depend of the speed of computer.\r") +
           QStringLiteral("Do you want to continue?");
}

// Both ends of the period are included, and the bills are limited to the session's selected NewId
// and OldId. Each product comes once, in ascending order.
QList<long long> periodProducts(const Session& s, const QDate& from, const QDate& to,
                                WriteResult& st) {
    RowWriter reader(s.cnDat2);
    const QVariantList ids = reader.column(
        QStringLiteral("SELECT DISTINCT D.PrdId FROM SP S, SPDet D WHERE S.SPId = D.SPId AND "
                       "S.NewId = ? AND S.OldId = ? AND S.DocDate >= ? AND S.DocDate <= ? "
                       "ORDER BY D.PrdId"),
        {s.intSelNewId, s.intSelOldId, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, st);
    QList<long long> out;
    for (const QVariant& id : ids)
        if (!id.isNull()) out << id.toLongLong();
    return out;
}

// Tries the product's own rate, then its group's, then its main group's, and takes the first
// found. An empty result means either no definition or a failed read; only `st` tells them apart.
std::optional<ReverseTaxRow> lookUpProductTax(RowWriter& r, int newId, long long prdId,
                                              const QDate& on, WriteResult& st) {
    const QString date = on.toString(Qt::ISODate);
    // Takes the newest rate dated on or before `on`, the higher PrtyWRateId winning on equal
    // dates. With rates dated 1 April and 1 July, 15 June gets the April one. A null id or an
    // earlier failure skips the query.
    auto level = [&](const QVariant& id, const char* defType) -> std::optional<QVariantList> {
        if (id.isNull() || !st.ok) return std::nullopt;
        return r.firstRow(kLevelRateSql, {id, newId, date, QLatin1String(defType)}, st);
    };
    ReverseTaxRow row;
    row.prdId = prdId;
    // The group is read even if the product has a rate of its own, because the stored row carries
    // the group id as well.
    std::optional<QVariantList> group =
        r.firstRow(QStringLiteral("SELECT PrdGrpId FROM PrdMst WHERE PrdId = ?"), {prdId}, st);
    if (group) row.prdGrpId = group->value(0);
    std::optional<QVariantList> found = level(prdId, "1");
    if (!found) found = level(row.prdGrpId, "2");
    // The main group is reached through the group, so a product without a group ends its search
    // here.
    if (!found && !row.prdGrpId.isNull() && st.ok) {
        std::optional<QVariantList> main =
            r.firstRow(QStringLiteral("SELECT PrdGrpMnId FROM PrdGrpMst WHERE PrdGrpId = ?"),
                       {row.prdGrpId}, st);
        if (main) found = level(main->value(0), "3");
    }
    if (!found) return std::nullopt;
    row.taxType = found->value(0);
    row.taxRate = found->value(1);
    return row;
}

// Without products no question is asked. In that case, as after a No, `rows` stays empty and the
// run is still replaced, by one without rows.
WriteResult ReverseTaxLookup(Session& s, const QDate& from, const QDate& to, long long& runId,
                             Prompter& asker, const ReverseTaxProgress& progress) {
    WriteResult st;
    const QList<long long> products = periodProducts(s, from, to, st);
    QList<ReverseTaxRow> rows;
    if (st.ok && !products.isEmpty()) {
        // The bar's range is set before the question, so it is ready when the search starts.
        if (progress.setMaximum) progress.setMaximum(int(products.size()));
        if (asker.message(reverseLookupQuestion(int(products.size())), kReverseLookupTitle,
                          MsgIcon::Question, MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes) {
            RowWriter masters(s.cnMst2);
            int done = 0;
            for (long long prdId : products) {
                // Rates are those in force on the first day of the period, for all its bills. A
                // product without a definition gets no row.
                if (std::optional<ReverseTaxRow> r =
                        lookUpProductTax(masters, s.intSelNewId, prdId, from, st))
                    rows << *r;
                if (!st.ok) break;
                // Comes after the failure check, so the bar counts only products whose lookup went
                // through, with or without a rate.
                if (progress.setValue) progress.setValue(++done);
            }
        }
    }
    // A failed read returns before ReplaceWorkRun, leaving the work table and runId as they were.
    if (!st.ok) return lookupOutcome(st);
    // The answers are in before the work table is written.
    st = ReplaceWorkRun(
        s.cnWork, kTempTax, runId, [&rows](RowWriter& work, long long run, WriteResult& w) {
            QVariantList values;
            // One flat list, five values per row in the order of the column names below; two rows
            // give ten values. Changing one order means changing the other.
            for (const ReverseTaxRow& r : rows)
                values << run << r.prdId << r.taxType << r.taxRate << r.prdGrpId;
            // With no rows there is nothing to insert, and the callback leaves `w` as it is.
            if (!values.isEmpty())
                work.insertRows(
                    QStringLiteral("TempTax"),
                    {QStringLiteral("TempId"), QStringLiteral("PrdId"), QStringLiteral("TaxType"),
                     QStringLiteral("TaxRate"), QStringLiteral("PrdGrpId")},
                    values, w);
        });
    return lookupOutcome(st);
}

// Reports a failure in the same form as the lookup, so the register window can treat both alike.
WriteResult DeleteReverseTaxRun(Session& s, long long runId) {
    return lookupOutcome(DeleteWorkRun(s.cnWork, kTempTax, runId));
}

}  // namespace hal::tax
