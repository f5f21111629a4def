// A data folder with the shipped files and an open session: what the program
// has once its main window has loaded, before any company exists.
#pragma once

#include <QDate>
#include <memory>

#include "company/company.h"
#include "company/company_select.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

namespace hal::test {

// One value of a test's check read straight from a file (Null reads as
// empty or 0, as the program's reads give it).
inline QString readText(const QSqlDatabase& db, const QString& sql,
                        const QVariantList& values = {}) {
    WriteResult st;
    return GetSqlText(db, sql, values, st);
}
inline double readNumber(const QSqlDatabase& db, const QString& sql,
                         const QVariantList& values = {}) {
    WriteResult st;
    return GetSqlNumber(db, sql, values, st);
}

class CompanyFolder {
  public:
    CompanyFolder() : session(data.newSession()) {
        schema::provideShippedDatabases(data.path());
        session->OpenSystemConnections();
    }

    CreateResult create(const QString& name, const QDate& from = QDate(2017, 4, 1),
                        const QDate& to = QDate(2018, 3, 31)) {
        CompanyInfo info;
        info.NewName = name;
        info.from = from;
        info.to = to;
        return create(info);
    }
    // The creation as the screen makes it: what it tells shown on the prompter.
    CreateResult create(const CompanyInfo& info) {
        const CreateResult r = CreateCompany(*session, info);
        r.told.show(data.prompter());
        return r;
    }

    // A selection as the screen makes it: what it tells shown on the prompter.
    SelectOutcome select(int newId, int oldId) {
        const Selection s = SelectCompanyYear(*session, newId, oldId);
        s.told.show(data.prompter());
        return s.outcome;
    }

    QSqlDatabase& sys() { return session->cnSys; }

    TempData data;
    std::unique_ptr<Session> session;
};

}  // namespace hal::test
