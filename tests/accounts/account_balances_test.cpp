// Balances and debit/credit totals of accounts and groups, from opening
// balances, document headers and their lines.
#include "accounts/account_balances.h"
#include "accounts_fixture.h"

namespace hal::test {
namespace {

class BalanceTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        party = addAccount(QStringLiteral("Patil Traders"), kDebtors);
        // Opening -500; a sale of 800 debited to the party by its header on
        // the first day; a receipt of 200 credited to it by a line on 10 May.
        addOpening(party, kDebtors, -500);
        addVoucher(yearStart(), {party, kDebtors, "1", 800}, {{2, 6, "2", 800}}, 165,
                   QStringLiteral("INV"), 1);
        addVoucher(QDate(2023, 5, 10), {1, 2, "1", 200}, {{party, kDebtors, "2", 200}}, 67,
                   QStringLiteral("RC"), 1);
    }
    Money bal(const QDate& d, const QString& mode) {
        WriteResult st;
        const Money m = GetActBal(party, d, mode, session->cnDat, companyId, yearId, st);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        return m;
    }
    static constexpr long long kDebtors = 4;
    long long party = 0;
};

TEST_F(BalanceTest, OpeningPlusHeadersAndLinesByTheirOwnEffect) {
    struct Case {
        QDate date;
        const char* mode;
        qint64 paise;
    } cases[] = {
        {QDate(2024, 3, 31), "CL", 10000},  // -500 + 800 - 200
        {QDate(2023, 4, 1), "OP", -50000},  // the opening alone
        {QDate(2023, 4, 1), "CL", 30000},   // adds the sale of that day
        {QDate(2023, 4, 1), "Cl", 30000},   // mode compared in upper case
        {QDate(2023, 5, 10), "OP", 30000},  // the receipt dated that day is left out
        {QDate(2023, 5, 10), "cl", 10000},
        {QDate(2023, 4, 1), "XX", 10000},  // an unknown mode counts the whole year
        {QDate(2023, 4, 1), "", 10000},
        {QDate(2023, 4, 1), " CL", 10000},  // not trimmed: unknown, whole year
    };
    for (const Case& c : cases)
        EXPECT_EQ(bal(c.date, QString::fromLatin1(c.mode)).paise(), c.paise)
            << c.mode << " " << c.date.toString(Qt::ISODate).toStdString();
}

TEST_F(BalanceTest, OtherCompaniesAndYearsDoNotCountButEveryStatusDoes) {
    addOpening(party, kDebtors, 999, companyId + 1);
    exec(session->cnDat,
         QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) "
                        "VALUES (900, ?, ?, ?, 777)"),
         {companyId, yearId + 1, party});
    exec(session->cnDat, QStringLiteral("UPDATE File1 SET SttsId = '3'"));
    EXPECT_EQ(bal(QDate(2024, 3, 31), QStringLiteral("CL")).paise(), 10000);
}

TEST_F(BalanceTest, HeaderAndLineOfOneDocumentBothCount) {
    addVoucher(QDate(2023, 6, 1), {party, kDebtors, "1", 50}, {{party, kDebtors, "2", 20}});
    EXPECT_EQ(bal(QDate(2024, 3, 31), QStringLiteral("CL")).paise(), 13000);
}

TEST_F(BalanceTest, UnknownAccountIsZeroAndAFailureIsReported) {
    WriteResult st;
    EXPECT_TRUE(GetActBal(999, yearStart(), "CL", session->cnDat, companyId, yearId, st).isZero());
    EXPECT_TRUE(GetActDrCr(999, yearStart(), session->dtFinYrTo, "DR", session->cnDat, companyId,
                           yearId, 1, yearStart(), st)
                    .isZero());
    EXPECT_TRUE(st.ok);
    exec(session->cnDat, QStringLiteral("ALTER TABLE File2 RENAME TO File2Gone"));
    EXPECT_TRUE(
        GetActBal(party, yearStart(), "CL", session->cnDat, companyId, yearId, st).isZero());
    EXPECT_FALSE(st.ok);
    EXPECT_FALSE(st.message().isEmpty());
}

TEST_F(BalanceTest, EveryAccountAtOnceGivesEachAccountsOwnBalanceToThePaisa) {
    // A tax account credited and debited with amounts kept to a fraction of a
    // paisa: 10.002 twice on sales, 5.006 back on a return. Its balance is
    // -14.998, so -15.00; each side rounded first would give 5.01 - 20.00.
    const long long tax = addAccount(QStringLiteral("Output Tax"), 9);
    addVoucher(QDate(2023, 6, 1), {party, kDebtors, "1", 10.002}, {{tax, 9, "2", 10.002}});
    addVoucher(QDate(2023, 6, 2), {party, kDebtors, "1", 10.002}, {{tax, 9, "2", 10.002}});
    addVoucher(QDate(2023, 7, 1), {party, kDebtors, "2", 5.006}, {{tax, 9, "1", 5.006}});
    const QDate end = session->dtFinYrTo;
    struct Case {
        QDate from;  // a null date: every document up to the end
        bool withOpenings;
    } cases[] = {{QDate(), true}, {yearStart(), true}};
    for (const Case& c : cases) {
        WriteResult st;
        const QHash<long long, AccountSides> all =
            AllAccountSides(session->cnDat, companyId, yearId, c.from, end, c.withOpenings, st);
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        for (const long long id : {party, tax}) {
            EXPECT_EQ(all.value(id).net().paise(),
                      GetActBal(id, end, "CL", session->cnDat, companyId, yearId).paise())
                << id;
            EXPECT_EQ(all.value(id).debit.paise(),
                      GetActDrCr(id, yearStart(), end, "DR", session->cnDat, companyId, yearId, 1,
                                 yearStart())
                          .paise())
                << id;
            EXPECT_EQ(all.value(id).credit.paise(),
                      GetActDrCr(id, yearStart(), end, "CR", session->cnDat, companyId, yearId, 1,
                                 yearStart())
                          .paise())
                << id;
        }
        EXPECT_EQ(all.value(tax).net().paise(), -1500);
    }
}

class GroupTotalsTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        grp = addGroup(QStringLiteral("Loans"), QStringLiteral("LIAB"));
        a = addAccount(QStringLiteral("Bank Loan"), grp);
        b = addAccount(QStringLiteral("Car Loan"), grp);
        addOpening(a, grp, 100);
        addOpening(b, grp, -30);
        addVoucher(QDate(2023, 4, 2), {a, grp, "1", 40}, {{1, 2, "2", 40}});
        addVoucher(QDate(2023, 5, 3), {1, 2, "1", 15}, {{b, grp, "2", 15}});
    }
    Money grpTotal(const QDate& from, const QString& side, int mode = 1) {
        return GetGrpDrCr(grp, from, session->dtFinYrTo, side, session->cnDat, companyId, yearId,
                          mode, yearStart());
    }
    long long grp = 0, a = 0, b = 0;
};

TEST_F(GroupTotalsTest, OpeningPartsStayWholeWhileTheBalanceNetsThem) {
    EXPECT_EQ(grpTotal(yearStart(), "DR").paise(), 14000);  // 100 + 40
    EXPECT_EQ(grpTotal(yearStart(), "CR").paise(), 4500);   // 30 + 15
    EXPECT_EQ(GetGrpBal(grp, yearStart(), "OP", session->cnDat, companyId, yearId).paise(), 7000);
    EXPECT_EQ(GetGrpBal(grp, session->dtFinYrTo, "CL", session->cnDat, companyId, yearId).paise(),
              9500);  // 70 + 40 - 15
}

TEST_F(GroupTotalsTest, SidesAndPeriodModes) {
    const QDate second = yearStart().addDays(1);
    auto act = [&](long long id, const QDate& from, const QDate& to, const char* side, int mode) {
        return GetActDrCr(id, from, to, QString::fromLatin1(side), session->cnDat, companyId,
                          yearId, mode, yearStart())
            .paise();
    };
    const QDate end = session->dtFinYrTo;
    EXPECT_EQ(act(a, second, end, "DR", 1), 4000);         // the opening left out
    EXPECT_EQ(act(a, yearStart(), end, "dr ", 1), 14000);  // trimmed, upper-cased
    EXPECT_EQ(act(a, yearStart(), end, "XX", 1), 0);
    EXPECT_EQ(act(a, second, second, "DR", 1), 4000);  // one day
    EXPECT_EQ(act(a, yearStart().addDays(2), end, "DR", 1), 0);
    EXPECT_EQ(act(b, QDate(2023, 5, 20), QDate(), "CR", 2), 1500);  // the month of the from-date
    EXPECT_EQ(act(b, yearStart(), QDate(), "CR", 2), 3000);         // April carries the opening
    EXPECT_EQ(act(b, QDate(2023, 6, 1), QDate(), "CR", 2), 0);
    EXPECT_EQ(act(b, QDate(2023, 6, 1), QDate(), "CR", 7), 1500);  // no period bound
}

}  // namespace
}  // namespace hal::test
