// A company "Shree Ganesh Traders" with its year 2017-18, selected, and users
// to log in with.
#pragma once

#include "company/company_select.h"
#include "company_fixture.h"
#include "security/passwords.h"

namespace hal::test {

class SelectedCompany : public CompanyFolder {
  public:
    SelectedCompany() {
        create(QStringLiteral("Shree Ganesh Traders"));
        SelectCompanyYear(*session, 1, 1);
        data.prompter().clear();
    }

    // A company user with the given password (kept as the program keeps it).
    void addUser(int userId, const QString& name, const QString& password) {
        execSql(session->cnSec,
                QStringLiteral("INSERT INTO UserMst (UserId, NewID, UserName, UserPass) "
                               "VALUES (?, 1, ?, ?)"),
                {userId, name, HashPassword(password)});
    }
    void grant(int userId, const QString& item, const QString& rights = QStringLiteral("1"),
               const QString& caption = QStringLiteral("Halcyra 2.3.2")) {
        execSql(session->cnSec,
                QStringLiteral("INSERT INTO UserRights (UserId, NewID, SecCd, MenuName, Rights) "
                               "VALUES (?, 1, ?, ?, ?)"),
                {userId, caption, item, rights});
    }
};

}  // namespace hal::test
