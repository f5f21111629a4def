/*
 * Reads and writes the opening duty amounts of the company and year selected in the session. Load
 * and save look the row up by the same two ids in ExOpBalId order, so with duplicates the row that
 * was shown is also the one updated. A save runs in one transaction, and its outcome travels back
 * in the WriteResult.
 */
#include "excise/excise_opening.h"

#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "store/docstore.h"

namespace hal::excise {

ExciseOpening LoadExciseOpening(Session& session, WriteResult& st) {
    ExciseOpening o;
    o.opDate = session.dtFinYrFr;
    auto row = docStoreOf(session).firstRow(
        QStringLiteral("Select OpDate, ExAmt, ETAmt, HECessAmt from EXOpBal where NewId = ? And "
                       "OldId = ? Order By ExOpBalId"),
        {session.intSelNewId, session.intSelOldId}, st);
    if (!row) return o;
    // The first ten characters drop a time part, so "2024-04-01 00:00:00" reads as 2024-04-01. An
    // empty or unreadable date leaves the year's first day in place.
    const QDate d = QDate::fromString((*row)[0].toString().left(10), Qt::ISODate);
    if (d.isValid()) o.opDate = d;
    o.amounts = {Money::fromVariant((*row)[1]), Money::fromVariant((*row)[2]),
                 Money::fromVariant((*row)[3])};
    return o;
}

WriteResult SaveExciseOpening(Session& session, const ExciseOpening& opening) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    // Every later step tests st, so a transaction that did not start falls through to the rollback
    // without writing.
    if (!tx.active()) st.fail(tx.error());
    std::optional<QVariantList> row;
    if (st)
        row = store.firstRow(QStringLiteral("Select ExOpBalId from EXOpBal where NewId = ? And "
                                            "OldId = ? Order By ExOpBalId"),
                             {session.intSelNewId, session.intSelOldId}, st);
    RowValues r;
    r.set(QStringLiteral("LocId"), session.intLocId)
        .set(QStringLiteral("CostId"), 0)
        .set(QStringLiteral("OpDate"), opening.opDate)
        .set(QStringLiteral("ExAmt"), opening.amounts.ex)
        .set(QStringLiteral("ETAmt"), opening.amounts.et)
        .set(QStringLiteral("HECessAmt"), opening.amounts.he);
    if (st && row) {
        store.updateRow(QStringLiteral("EXOpBal"), QStringLiteral("ExOpBalId"), (*row)[0], r, st);
    } else if (st) {
        const long long id =
            store.nextKey(QStringLiteral("EXOpBal"), QStringLiteral("ExOpBalId"), st);
        // Set for a new row alone; an update leaves its key and ids untouched.
        r.set(QStringLiteral("ExOpBalId"), id)
            .set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("OldId"), session.intSelOldId);
        if (st) store.insertRow(QStringLiteral("EXOpBal"), r, st);
    }
    if (st && !tx.commit()) st.fail(tx.error());
    if (!st) {
        tx.rollback();
        return st;
    }
    st.note(UserMessage{QStringLiteral("Record Saved"), kAppTitle, MsgIcon::Information});
    return st;
}

// Codes 43 to 57 run unbroken from "+" to "9", which is why one range is enough.
bool openingAmountKey(QChar c) {
    const ushort u = c.unicode();
    return (u >= 43 && u <= 57) || u == 8 || u == 13;
}

}  // namespace hal::excise
