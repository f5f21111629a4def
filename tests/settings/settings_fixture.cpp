/*
 * Gives each settings test its own session with the system and company settings databases open,
 * and small helpers that add or read rows through it. SetUp must succeed before a helper is used,
 * since they all work on the session's connections.
 */
#include "settings_fixture.h"

#include <QSqlQuery>

#include "platform/database.h"
#include "settings_test_databases.h"

namespace hal::test {

void SettingsFixture::SetUp() {
    session = data.newSession();
    ASSERT_TRUE(openSettingsDatabases(*session));
}

QSqlDatabase SettingsFixture::makeCompanySettingsFile(const QString& path,
                                                      const QString& role) const {
    // The test:: prefix is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return test::makeCompanySettingsFile(*session, path, role);
}

void SettingsFixture::TearDown() {
    // The connections are closed while the session that owns them still exists.
    session->CloseAllConnections();
    session.reset();
}

void SettingsFixture::addCompany(int newId, const QString& newRes1, const QString& newRes2) {
    ASSERT_TRUE(execSql(session->cnSys,
                        QStringLiteral("Insert into NewMst (NewId, NewName, NewRes1, NewRes2) "
                                       "values (?, ?, ?, ?)"),
                        {newId, QStringLiteral("Test Company"), newRes1, newRes2}));
}

QString SettingsFixture::newRes(int newId, int which) const {
    QSqlQuery q =
        runQuery(session->cnSys,
                 which == 1 ? QStringLiteral("Select NewRes1 from NewMst where NewId = ?")
                            : QStringLiteral("Select NewRes2 from NewMst where NewId = ?"),
                 {newId});
    // The marker tells a missing company from one whose field is empty.
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

QVariant SettingsFixture::setValue(const QString& sql, const QVariantList& values) const {
    QSqlQuery q = runQuery(session->cnSet, sql, values);
    // No row gives an invalid QVariant, which toInt() turns into 0.
    return q.next() ? q.value(0) : QVariant();
}

int SettingsFixture::setCount(const QString& table) const {
    return setValue(QStringLiteral("Select count(*) from ") + table).toInt();
}

}  // namespace hal::test
