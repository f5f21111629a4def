// The masters fixture's company and year, with helpers that put account
// groups, accounts, opening balances and accounting documents in place.
#pragma once

#include <QDate>
#include <QList>

#include "masters_fixture.h"
#include "platform/write_result.h"

namespace hal::test {

class AccountsTest : public MastersTest {
  protected:
    // One posting: an account with its group, debit ("1") or credit ("2").
    struct Posting {
        long long actId = 0;
        long long grpId = 0;
        QString effect;
        double amount = 0.0;
    };

    QDate yearStart() const { return session->dtFinYrFr; }
    // Shows a routine's result on the prompter as its window does; its ok.
    bool showsOk(const WriteResult& st) {
        st.show(prompter());
        return st.ok;
    }

    long long addGroup(const QString& name, const QString& type = QStringLiteral("ASST"),
                       const QString& code = {}, long long id = 0);
    long long addAccount(const QString& name, long long groupId, const QString& code = {},
                         long long id = 0, int company = 0);
    // An opening balance row of the selected year (signed: + debit, - credit).
    void addOpening(long long actId, long long grpId, double amount, int company = 0);
    // A File1 header with its lines, dated `date`; returns File1Id.
    long long addVoucher(const QDate& date, const Posting& header, const QList<Posting>& lines,
                         int docId = 69, const QString& prefix = QStringLiteral("JV"),
                         long long docNo = 1, const QSqlDatabase& db = {}, int oldId = 0);
    // Another year of the company, listed with its dates and its file made;
    // returns its id and its connection in *db.
    int addYearFile(const QString& dbName, const QDate& from, const QDate& to, QSqlDatabase* db);
};

}  // namespace hal::test
