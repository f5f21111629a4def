// For screen tests that need no main window: a data folder with one company
// and its first year created and selected, the session made current.
// Header only: the test target links kv_company.
#pragma once

#include <QDate>
#include <memory>

#include "company/company.h"
#include "company/company_select.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

namespace hal::test {

struct SelectedCompany {
    TempData data;
    std::unique_ptr<Session> session = data.newSession();

    explicit SelectedCompany(const QDate& from = QDate(2023, 4, 1),
                             const QDate& to = QDate(2024, 3, 31)) {
        schema::provideShippedDatabases(data.path());
        session->OpenSystemConnections();
        CompanyInfo info;
        info.NewName = QStringLiteral("Shree Ganesh Traders");
        info.from = from;
        info.to = to;
        const CreateResult r = CreateCompany(*session, info);
        SelectCompanyYear(*session, r.newId, r.oldId);
        data.prompter().clear();
        Session::setCurrent(session.get());
    }
    ~SelectedCompany() { Session::setCurrent(nullptr); }
    SelectedCompany(const SelectedCompany&) = delete;
    SelectedCompany& operator=(const SelectedCompany&) = delete;
};

// Posting definitions of the selected year, in force from `from`, for the
// given kinds: a header of its own each and no account (every amount stays
// on the bill's main line), as a company that has set its postings up has,
// so that a save does not ask about them.
inline void definePostings(const Session& s, std::initializer_list<int> kinds, const QDate& from) {
    for (int kind : kinds)
        execSql(s.cnSet,
                QStringLiteral("INSERT INTO TaxSet1 (TaxSet1Id, NewId, OldId, TaxDt, DocId) VALUES "
                               "((SELECT coalesce(max(TaxSet1Id), 0) + 1 FROM TaxSet1), ?, ?, ?, "
                               "?)"),
                {s.intSelNewId, s.intSelOldId, from, kind});
}

}  // namespace hal::test
