/*
 * Brings the databases of the selected company and year up to the declared structure and mends
 * rows that the structure alone does not cover. RunStructureUpdate runs the steps in a fixed
 * order; each adds its failures to one shared UpgradeResult, and later steps run even after a
 * failure. UpdateDatabaseStructure turns that result into a message for the user, and
 * CreateSPDetQtyTable applies a single table on its own.
 */
#include "admin/structure_upgrade.h"

#include <QDate>
#include <QSqlQuery>

#include "core/row_writer.h"
#include "platform/database.h"
#include "schema/schema_internal.h"

namespace hal {

using schema::Role;
using schema::UpgradeResult;

namespace {

// Records a failed read; the overload below does the same for a failed write. Both clear ok and
// add a line such as "OpBal: " followed by the error text.
void fail(UpgradeResult& result, const QString& what, const QSqlError& error) {
    result.ok = false;
    result.failures.append(what + QStringLiteral(": ") + error.text());
}

void fail(UpgradeResult& result, const QString& what, const WriteResult& st) {
    result.ok = false;
    result.failures.append(what + QStringLiteral(": ") + st.error.description);
}

// Rows the update owns in the year data file beyond the declared defaults.
void repairYearRows(const QSqlDatabase& cnDat, UpgradeResult& result) {
    if (!cnDat.isOpen()) return;  // already reported by the structure step
    struct Repair {
        QString table;
        QString column;
        QVariant value;
        QString where;
    };
    // Taken once, so that both date columns get the same day even if the run passes midnight.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Each condition picks just the rows without a usable value, so dates already entered are left
    // alone.
    const QList<Repair> repairs = {
        {QStringLiteral("SPDet"), QStringLiteral("MfgDate"), today,
         QStringLiteral("MfgDate IS NULL")},
        {QStringLiteral("SPDet"), QStringLiteral("ExpDate"), today,
         QStringLiteral("ExpDate IS NULL")},
        {QStringLiteral("OpStk"), QStringLiteral("ActId"), 0,
         QStringLiteral("ActId IS NULL OR ActId = '' OR ActId < 0")},
    };
    RowWriter w(cnDat);
    for (const Repair& r : repairs) {
        WriteResult st;
        // The repairs are independent: one that fails is recorded and the next is still tried.
        if (!w.updateWhere(r.table, RowValues().set(r.column, r.value), r.where, {}, st))
            fail(result, r.table + QLatin1Char('.') + r.column, st);
    }
}

// Every opening balance of the selected company and year carries the group of
// its account; an account that no longer exists gives group 0.
void fillOpeningBalanceGroups(Session& s, UpgradeResult& result) {
    // Both files are needed: the balances are in the year data, the accounts' groups in the
    // masters.
    if (!s.cnDat.isOpen() || !s.cnMst.isOpen()) return;
    QSqlQuery rows = runQuery(
        s.cnDat, QStringLiteral("SELECT OpBalId, ActId FROM OpBal WHERE NewId = ? AND OldId = ?"),
        {s.intSelNewId, s.intSelOldId});
    if (!rows.isActive()) return fail(result, QStringLiteral("OpBal"), rows.lastError());
    // The balances are copied into a list first, so that no row is updated while the query is
    // still stepping through the same table.
    QList<QPair<QVariant, QVariant>> balances;
    while (rows.next()) balances.append({rows.value(0), rows.value(1)});

    Transaction tx(s.cnDat);
    if (!tx.active()) {
        result.ok = false;
        result.failures.append(tx.error().description);
        return;
    }
    RowWriter w(s.cnDat);
    for (const auto& [opBalId, actId] : balances) {
        QSqlQuery group = runQuery(
            s.cnMst, QStringLiteral("SELECT ActGrpId FROM ActMst WHERE ActId = ?"), {actId});
        // A failed lookup ends the whole step before the commit, unlike an account that is merely
        // absent.
        if (!group.isActive()) return fail(result, QStringLiteral("ActMst"), group.lastError());
        // An account with no row gives 0, and so does one whose group is NULL, since a null value
        // converts to 0.
        const long long groupId = group.next() ? group.value(0).toLongLong() : 0;
        WriteResult st;
        if (!w.updateRow(QStringLiteral("OpBal"), QStringLiteral("OpBalId"), opBalId,
                         RowValues().set(QStringLiteral("ActGrpId"), groupId), st))
            return fail(result, QStringLiteral("OpBal"), st);
    }
    if (!tx.commit()) {
        result.ok = false;
        result.failures.append(tx.error().description);
    }
}

// The sales-invoice layouts 1 to 6 are rewritten for the selected company:
// deleted and inserted again in one transaction, so that a failure never
// leaves the company without them.
void rewriteInvoiceLayouts(Session& s, UpgradeResult& result) {
    if (!s.cnSet.isOpen()) return;
    // The new rows are prepared before the transaction starts, so nothing has been deleted yet
    // while they are built.
    const schema::detail::SeedRows layouts = schema::detail::docWFrmtRows(s.intSelNewId);
    Transaction tx(s.cnSet);
    if (!tx.active()) {
        result.ok = false;
        result.failures.append(tx.error().description);
        return;
    }
    RowWriter w(s.cnSet);
    WriteResult st;
    const QString del =
        QStringLiteral("DELETE FROM DocWFrmt WHERE DocWFrmtId IN (1, 2, 3, 4, 5, 6)");
    // A failed delete is reported with its statement and a failed insert with the table name,
    // which shows the half that went wrong. Either one returns before the commit.
    if (!w.exec(del, {}, st)) return fail(result, del, st);
    for (const QVariantList& row : layouts.rows)
        if (!w.insertRow(layouts.table, layouts.columns, row, st))
            return fail(result, layouts.table, st);
    if (!tx.commit()) {
        result.ok = false;
        result.failures.append(tx.error().description);
    }
}

}  // namespace

// The year data structure comes before the two steps that write to that file, because they may
// need columns it has just added. For the same reason the settings structure comes before the
// invoice layouts.
UpgradeResult RunStructureUpdate(Session& s) {
    UpgradeResult result;
    result.merge(schema::applySchema(s.cnDat, Role::YearData, s.intSelNewId));
    repairYearRows(s.cnDat, result);
    fillOpeningBalanceGroups(s, result);
    result.merge(schema::applySchema(s.cnSet, Role::CompanySettings, s.intSelNewId));
    rewriteInvoiceLayouts(s, result);
    result.merge(schema::applySchema(s.cnMst, Role::Masters, s.intSelNewId));
    result.merge(schema::applySchema(s.cnSys2, Role::System, s.intSelNewId));
    result.merge(schema::applySchema(s.cnCode, Role::Codes, s.intSelNewId));
    return result;
}

// Returns the full result in done and the message to show in told; nothing is displayed here.
StructureUpdate UpdateDatabaseStructure(Session& session) {
    StructureUpdate out{RunStructureUpdate(session), {}};
    const UpgradeResult& result = out.done;
    if (result.ok) {
        out.told.note(
            UserMessage{kStructureCompletedMessage, kTitleInformative, MsgIcon::Information});
    } else {
        // The first failures tell what went wrong; a long list would not fit the box.
        constexpr int kShown = 10;
        QStringList lines = result.failures.mid(0, kShown);
        // With 13 failures the box shows ten lines and "(3 more)"; with exactly ten there is no
        // extra line.
        if (result.failures.size() > kShown)
            lines.append(QStringLiteral("(%1 more)").arg(result.failures.size() - kShown));
        out.told.fail(
            UserMessage{kStructureFailedMessage + QStringLiteral("\n\n") + lines.join(u'\n'),
                        kTitleCritical, MsgIcon::Critical});
    }
    return out;
}

// Only success or failure is passed on; the failure texts stay behind in the discarded result.
bool CreateSPDetQtyTable(const QSqlDatabase& cnDat) {
    return schema::applyTable(cnDat, Role::YearData, QStringLiteral("SPDetQty")).ok;
}

}  // namespace hal
