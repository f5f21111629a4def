// A company with its first year, selected, as the master screens find it
// after a user has chosen company and year; helpers to put rows in the
// masters file and in year files.
#pragma once

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <memory>

#include "core/session.h"
#include "masters/product_groups.h"
#include "platform/database.h"
#include "test_support.h"

namespace hal::test {

class MastersTest : public ::testing::Test {
  protected:
    void SetUp() override;

    ScriptedPrompter& prompter() { return data.prompter(); }
    // The outcome of a routine that asks on its way, after what it hands
    // back has been shown on the test's prompter, as its window shows it.
    template <typename Outcome>
    Outcome shownOutcome(const AskedResult<Outcome>& r) {
        r.st.show(prompter());
        return r.outcome;
    }
    const QSqlDatabase& mst() const { return session->cnMst; }

    // Runs a statement on db and expects it to succeed.
    void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    long long count(const QSqlDatabase& db, const QString& table, const QString& where = {},
                    const QVariantList& values = {});

    long long addMainGroup(const QString& name, const QString& code, int company = 0);
    long long addSubGroup(long long mainId, const QString& name, const QString& code,
                          int company = 0);
    long long addProduct(long long groupId, const QString& name, const QString& code,
                         int company = 0, int unitId = 0);

    // A second year of the company, listed in the system database, with its
    // data file made (unless made is false). Returns the year's id.
    int addYear(const QString& dbName, bool made = true);
    // A connection to a year file of the company, by its file name.
    QSqlDatabase yearFile(const QString& dbName);

    TempData data;
    std::unique_ptr<Session> session;
    int companyId = 0;
    int yearId = 0;
    QString yearDbName;
};

}  // namespace hal::test
