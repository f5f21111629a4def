// A data folder with the shipped files and an open session: what the program
// has once its main window has loaded, before any company exists.
#pragma once

#include <QDate>
#include <memory>

#include "company/company.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

namespace hal::test {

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
        return CreateCompany(*session, info, data.prompter());
    }

    QSqlDatabase& sys() { return session->cnSys; }

    TempData data;
    std::unique_ptr<Session> session;
};

}  // namespace hal::test
