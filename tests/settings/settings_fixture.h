// A company with a system database and a company settings database, as the
// settings screens and routines work on them.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "core/session.h"
#include "platform/write_result.h"
#include "test_support.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace hal::test {

class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a company row to NewMst.
    void addCompany(int newId, const QString& newRes1, const QString& newRes2 = {});
    QString newRes(int newId, int which) const;
    // The single value of a query on the company settings database.
    QVariant setValue(const QString& sql, const QVariantList& values = {}) const;
    int setCount(const QString& table) const;
    // Makes a company settings file (the template one, another company's) at
    // path and opens it under a connection of this session.
    QSqlDatabase makeCompanySettingsFile(const QString& path, const QString& role) const;
    // Shows a routine's result on the data's prompter, as its window does;
    // true when it went through.
    bool shown(const WriteResult& st) {
        st.show(data.prompter());
        return st.ok;
    }

    TempData data;
    std::unique_ptr<Session> session;
};

}  // namespace hal::test
