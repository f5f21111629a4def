/*
 * Loads and saves which document kinds count towards the weighted-average rate, as one tick per
 * family. The family table drives both directions: its order is the order of the ticks, and each
 * kind in a family stands for one stored row, identified by kind and type together. Saving
 * compares the ticks with the stored rows and adds or deletes only what differs, inside one
 * transaction.
 */
#include "settings/settings_wtrate.h"

#include "core/query.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "settings/settings_sql.h"

namespace hal::settings {

namespace {

// Trim is applied to the stored type, so a value padded with spaces still matches. The key comes
// first in the result because both the load and the save test it for being above zero.
const QString kFindPair = QStringLiteral(
    "Select WTRateDocSetID from WTRateDocSet where DocId = ? and Trim(ERPDocType) = ?");

}  // namespace

// The position in this list ties a family to its box, so reordering it moves captions and ticks
// together. A kind may appear in two families: kind 1 with type 2 is the sales order, and with
// type 3 its schedule.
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

QList<bool> loadWTDocSettings(const QSqlDatabase& cnSet, WriteResult& st) {
    QList<bool> ticked;
    for (const WTDocFamily& f : wtDocFamilies()) {
        bool on = false;
        // Each pass overwrites the answer of the one before. For the sales invoice, with kinds 161
        // and 165, a row for 161 alone leaves the box unticked, while a row for 165 alone ticks
        // it.
        for (int docId : f.docIds)
            on = GetSqlNumberNoted(cnSet, kFindPair, {docId, f.erpDocType}, st) > 0;
        ticked << on;
    }
    return ticked;
}

WriteResult saveWTDocSettings(const QSqlDatabase& cnSet, const QList<bool>& ticked) {
    WriteResult st;
    // A failure without a report of its own is told with this title and icon.
    auto fail = [&st]() {
        if (!st.report) st.report = UserMessage{st.message(), kTitleInformation, MsgIcon::Critical};
        return st;
    };
    Transaction t(cnSet);
    // The comma runs st.fail first, so that fail() finds the error text when it builds the report.
    if (!t.active()) return st.fail(transactionError(t)), fail();
    {
        RowWriter w(cnSet);
        const QList<WTDocFamily>& families = wtDocFamilies();
        for (int box = 0; box < families.size() && st; ++box) {
            const WTDocFamily& f = families.at(box);
            for (int docId : f.docIds) {
                // A position beyond the end of the list reads as false, so a list that is too
                // short would delete the rows of the remaining families.
                if (!ticked.value(box)) {
                    // Trimmed as on loading, so that no row the box showed survives an untick.
                    if (!w.exec(QStringLiteral("Delete from WTRateDocSet where DocId = ? and "
                                               "Trim(ERPDocType) = ?"),
                                {docId, f.erpDocType}, st))
                        break;
                    continue;
                }
                const auto found = w.firstRow(kFindPair, {docId, f.erpDocType}, st);
                if (!st) break;
                if (found && found->value(0).toLongLong() > 0) continue;
                // The key is asked for again before each insert because the previous one has used
                // it: with 40 as the largest key, two new rows get 41 and 42.
                const long long id =
                    w.nextKey(QStringLiteral("WTRateDocSet"), QStringLiteral("WTRateDocSetID"), st);
                if (!st || !w.insertRow(QStringLiteral("WTRateDocSet"),
                                        RowValues()
                                            .set(QStringLiteral("WTRateDocSetID"), id)
                                            .set(QStringLiteral("DocId"), docId)
                                            .set(QStringLiteral("ERPDocType"), f.erpDocType),
                                        st))
                    break;
            }
        }
    }
    if (!st) return fail();
    if (!t.commit()) return st.fail(t.error()), fail();
    // The note is added only after the commit, so the saved message cannot accompany a failed
    // save.
    st.note(UserMessage{kWTSettingsSavedMessage, kTitleInformative, MsgIcon::None});
    return st;
}

}  // namespace hal::settings
