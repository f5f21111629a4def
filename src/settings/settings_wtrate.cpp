#include "settings/settings_wtrate.h"

#include "settings/settings_sql.h"
#include "core/query.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal::settings {

namespace {

const QString kFindPair = QStringLiteral(
    "Select WTRateDocSetID from WTRateDocSet where DocId = ? and Trim(ERPDocType) = ?");

}  // namespace

const QList<WTDocFamily>& wtDocFamilies() {
    static const QList<WTDocFamily> families = {
        {QStringLiteral("Buying requision"), QStringLiteral("2"), {5}},
        {QStringLiteral("Purchase Voucher"), QStringLiteral("1"), {170}},
        {QStringLiteral("(GRN) Goods Received Note"),
         QStringLiteral("1"),
         {172, 169, 125, 167, 126, 127, 168, 166, 177}},
        {QStringLiteral("Sales Order"), QStringLiteral("2"), {1}},
        {QStringLiteral("Sales Invoice"), QStringLiteral("1"), {161, 165}},
        {QStringLiteral("(GDN) Goods Gispatch Note"),
         QStringLiteral("1"),
         {157, 130, 152, 159, 173, 156, 131, 158, 128, 178}},
        {QStringLiteral("Purchase Order"), QStringLiteral("2"), {2}},
        {QStringLiteral("Purchase Order Shedule"), QStringLiteral("3"), {2}},
        {QStringLiteral("Receipt From Production"), QStringLiteral("1"), {180, 182}},
        {QStringLiteral("Issue To Production"), QStringLiteral("1"), {181, 179}},
        {QStringLiteral("Sales Order Schedule"), QStringLiteral("3"), {1}},
    };
    return families;
}

QList<bool> loadWTDocSettings(const QSqlDatabase& cnSet) {
    QList<bool> ticked;
    for (const WTDocFamily& f : wtDocFamilies()) {
        bool on = false;
        for (int docId : f.docIds) on = GetSqlNumber(cnSet, kFindPair, {docId, f.erpDocType}) > 0;
        ticked << on;
    }
    return ticked;
}

bool saveWTDocSettings(const QSqlDatabase& cnSet, const QList<bool>& ticked, Prompter& prompter) {
    auto fail = [&prompter](const DbError& e) {
        if (!e.description.isEmpty())
            prompter.message(saveErrorMessage(e), kTitleInformation, MsgIcon::Critical);
        return false;
    };
    DbError err;
    Transaction t(cnSet);
    if (!t.active()) return fail(transactionError(t));
    const QList<WTDocFamily>& families = wtDocFamilies();
    for (int box = 0; box < families.size(); ++box) {
        const WTDocFamily& f = families.at(box);
        for (int docId : f.docIds) {
            if (!ticked.value(box)) {
                // Trimmed as on loading, so that no row the box showed survives an untick.
                if (!execStep(cnSet,
                              QStringLiteral("Delete from WTRateDocSet where DocId = ? and "
                                             "Trim(ERPDocType) = ?"),
                              {docId, f.erpDocType}, &err))
                    return fail(err);
                continue;
            }
            QSqlQuery q;
            if (!selectStep(cnSet, kFindPair, {docId, f.erpDocType}, &q, &err)) return fail(err);
            const bool stored = q.next() && q.value(0).toLongLong() > 0;
            q.finish();
            if (stored) continue;
            const long long id =
                GetNextId(cnSet, QStringLiteral("Select Max(WTRateDocSetID) from WTRateDocSet "), appPrompter());
            if (id <= 0) return fail(DbError{});
            if (!execStep(
                    cnSet,
                    QStringLiteral("Insert into WTRateDocSet (WTRateDocSetID, DocId, ERPDocType) "
                                   "Values (?, ?, ?)"),
                    {id, docId, f.erpDocType}, &err))
                return fail(err);
        }
    }
    if (!t.commit()) return fail(t.error());
    prompter.message(kWTSettingsSavedMessage, kTitleInformative, MsgIcon::Information);
    return true;
}

}  // namespace hal::settings
