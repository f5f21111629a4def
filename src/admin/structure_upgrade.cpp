#include "admin/structure_upgrade.h"

#include <QDate>
#include <QSqlQuery>

#include "schema/schema_internal.h"
#include "platform/database.h"

namespace hal {

using schema::Role;
using schema::UpgradeResult;

namespace {

void fail(UpgradeResult& result, const QString& what, const QSqlError& error) {
    result.ok = false;
    result.failures.append(what + QStringLiteral(": ") + error.text());
}

// Rows the update owns in the year data file beyond the declared defaults.
void repairYearRows(const QSqlDatabase& cnDat, UpgradeResult& result) {
    if (!cnDat.isOpen()) return;  // already reported by the structure step
    struct Statement {
        QString sql;
        QVariantList values;
    };
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QList<Statement> statements = {
        {QStringLiteral("UPDATE SPDet SET MfgDate = ? WHERE MfgDate IS NULL"), {today}},
        {QStringLiteral("UPDATE SPDet SET ExpDate = ? WHERE ExpDate IS NULL"), {today}},
        {QStringLiteral(
             "UPDATE OpStk SET ActId = 0 WHERE ActId IS NULL OR ActId = '' OR ActId < 0"),
         {}},
    };
    for (const Statement& st : statements) {
        QSqlError error;
        if (!execSql(cnDat, st.sql, st.values, &error)) fail(result, st.sql, error);
    }
}

// Every opening balance of the selected company and year carries the group of
// its account; an account that no longer exists gives group 0.
void fillOpeningBalanceGroups(Session& s, UpgradeResult& result) {
    if (!s.cnDat.isOpen() || !s.cnMst.isOpen()) return;
    QSqlQuery rows = runQuery(
        s.cnDat, QStringLiteral("SELECT OpBalId, ActId FROM OpBal WHERE NewId = ? AND OldId = ?"),
        {s.intSelNewId, s.intSelOldId});
    if (!rows.isActive()) return fail(result, QStringLiteral("OpBal"), rows.lastError());
    QList<QPair<QVariant, QVariant>> balances;
    while (rows.next()) balances.append({rows.value(0), rows.value(1)});

    Transaction tx(s.cnDat);
    if (!tx.active()) {
        result.ok = false;
        result.failures.append(tx.error().description);
        return;
    }
    for (const auto& [opBalId, actId] : balances) {
        QSqlQuery group = runQuery(
            s.cnMst, QStringLiteral("SELECT ActGrpId FROM ActMst WHERE ActId = ?"), {actId});
        if (!group.isActive()) return fail(result, QStringLiteral("ActMst"), group.lastError());
        const long long groupId = group.next() ? group.value(0).toLongLong() : 0;
        QSqlError error;
        if (!execSql(s.cnDat, QStringLiteral("UPDATE OpBal SET ActGrpId = ? WHERE OpBalId = ?"),
                     {groupId, opBalId}, &error))
            return fail(result, QStringLiteral("OpBal"), error);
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
    const schema::detail::SeedRows layouts = schema::detail::docWFrmtRows(s.intSelNewId);
    Transaction tx(s.cnSet);
    if (!tx.active()) {
        result.ok = false;
        result.failures.append(tx.error().description);
        return;
    }
    QSqlError error;
    const QString del =
        QStringLiteral("DELETE FROM DocWFrmt WHERE DocWFrmtId IN (1, 2, 3, 4, 5, 6)");
    if (!execSql(s.cnSet, del, {}, &error)) return fail(result, del, error);
    const QString insert = QStringLiteral(
        "INSERT INTO DocWFrmt (DocWFrmtId, NewId, DocId, DocName, RptName) VALUES (?, ?, ?, ?, ?)");
    for (const QVariantList& row : layouts.rows)
        if (!execSql(s.cnSet, insert, row, &error)) return fail(result, insert, error);
    if (!tx.commit()) {
        result.ok = false;
        result.failures.append(tx.error().description);
    }
}

}  // namespace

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

UpgradeResult UpdateDatabaseStructure(Session& session, Prompter& prompter) {
    const UpgradeResult result = RunStructureUpdate(session);
    if (result.ok) {
        prompter.message(kStructureCompletedMessage, kTitleInformative, MsgIcon::Information);
    } else {
        // The first failures tell what went wrong; a long list would not fit the box.
        constexpr int kShown = 10;
        QStringList lines = result.failures.mid(0, kShown);
        if (result.failures.size() > kShown)
            lines.append(QStringLiteral("(%1 more)").arg(result.failures.size() - kShown));
        prompter.message(kStructureFailedMessage + QStringLiteral("\n\n") + lines.join(u'\n'),
                         kTitleCritical, MsgIcon::Critical);
    }
    return result;
}

bool CreateSPDetQtyTable(const QSqlDatabase& cnDat) {
    return schema::applyTable(cnDat, Role::YearData, QStringLiteral("SPDetQty")).ok;
}

}  // namespace hal
