// Deleting an account: reserved ids, the usage check over every year file
// and the company's defaults, and the rows the delete takes with it.
#include "accounts/account_delete.h"
#include "accounts_fixture.h"
#include "core/query.h"

namespace hal::test {
namespace {

class AccountDeleteTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        id = addAccount(QStringLiteral("Patil Traders"), 4);
    }
    bool mayDelete() { return showsOk(AccountMayBeDeleted(*session, id)); }
    long long id = 0;
};

TEST_F(AccountDeleteTest, ReservedIdsAreRefused) {
    const std::optional<Refusal> r = ReservedAccountRefusal(25);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message.text,
              "Upto 30 are reserved accounts, those cannot be deleted, it can be edited "
              "but can not be deleted.");
    EXPECT_EQ(r->message.title, "Validation message");
    EXPECT_FALSE(ReservedAccountRefusal(31));
}

TEST_F(AccountDeleteTest, AJournalLineOfAnEarlierYearNamesItsDocument) {
    QSqlDatabase old;
    const int oldId =
        addYearFile(QStringLiteral("T1old.sdb"), QDate(2017, 4, 1), QDate(2018, 3, 31), &old);
    addVoucher(QDate(2017, 6, 1), {1, 2, "1", 10}, {{id, 4, "2", 10}}, 69, QStringLiteral("JV"), 7,
               old, oldId);
    EXPECT_FALSE(mayDelete());
    EXPECT_EQ(prompter().texts(),
              QStringList({"JV prefix JV number 7 contains this account in financial year "
                           "01-04-2017 - 31-03-2018 , therefore it can't be delete",
                           kPostedToAccount}));
    EXPECT_EQ(prompter().titles(), QStringList({kDeletionTitle, kDeletionTitle}));
}

TEST_F(AccountDeleteTest, EveryKindOfUseRefuses) {
    const QSqlDatabase& d = session->cnDat;
    const QVariantList y{companyId, yearId};
    // Statement, and whether a document is named before the general refusal.
    const QList<std::pair<QString, bool>> uses = {
        {"INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, cntid) VALUES (1, ?, ?, 165, "
         "'INV', 4, ?)",
         true},
        {"INSERT INTO File1 (File1Id, NewId, OldId, DocId, DocPref, DocNo, SManId) VALUES (1, ?, "
         "?, '67', 'RC', 2, ?)",
         true},
        {"INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocPrefix, DocNo, PartyId) VALUES (1, ?, ?, "
         "125, 'GRN', 3, ?)",
         true},
        {"INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, ?, ?, ?, 10)", false},
        {"INSERT INTO AgA1 (AgA1Id, NewId, OldId, ActId) VALUES (1, ?, ?, ?)", false},
        {"INSERT INTO AgA2 (AgA2Id, NewId, OldId, ActId) VALUES (1, ?, ?, ?)", false},
        {"INSERT INTO SPOrd (SPOrdId, NewId, OldId, ActId) VALUES (1, ?, ?, ?)", false},
        {"INSERT INTO OpStkPrty (OpStkPrtyId, NewId, OldId, ActId) VALUES (1, ?, ?, ?)", false},
        {"INSERT INTO Book1 (Book1Id, NewId, OldId, ActId) VALUES (1, ?, ?, ?)", false},
    };
    for (const auto& [sql, named] : uses) {
        exec(d, sql, y + QVariantList{id});
        prompter().clear();
        EXPECT_FALSE(mayDelete()) << sql.toStdString();
        // A row without a document is told in the general words, then refused.
        ASSERT_EQ(prompter().texts().size(), 2) << sql.toStdString();
        EXPECT_EQ(prompter().texts().first() == kPostedToAccount, !named) << sql.toStdString();
        EXPECT_EQ(prompter().texts().last(), kPostedToAccount);
        EXPECT_EQ(prompter().titles(), QStringList({kDeletionTitle, kDeletionTitle}));
        const QString table = sql.section(u' ', 2, 2);
        exec(d, QStringLiteral("DELETE FROM ") + table);
    }
    // The same rows of another company do not count.
    exec(d, "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt) VALUES (1, ?, ?, ?, 10)",
         {companyId + 1, yearId, id});
    exec(mst(), "INSERT INTO ActDef2 (NewId, CrdActId1, CrdActId2) VALUES (?, 0, ?)",
         {companyId + 1, id});
    EXPECT_TRUE(mayDelete());
    exec(mst(), "INSERT INTO ActDef1 (NewId, SupActId, ByDnActId) VALUES (?, 0, ?)",
         {companyId, id});
    prompter().clear();
    EXPECT_FALSE(mayDelete());
    EXPECT_EQ(prompter().texts(), QStringList({kPostedToAccount, kPostedToAccount}));
}

// The defaults are asked with the first year, before a later year's file is
// opened: a journal there is not named.
TEST_F(AccountDeleteTest, TheDefaultsAreAskedBeforeTheNextYear) {
    QSqlDatabase later;
    const int laterId =
        addYearFile(QStringLiteral("T1later.sdb"), QDate(2026, 4, 1), QDate(2027, 3, 31), &later);
    addVoucher(QDate(2026, 6, 1), {1, 2, "1", 10}, {{id, 4, "2", 10}}, 69, QStringLiteral("JV"), 7,
               later, laterId);
    exec(mst(), "INSERT INTO ActDef2 (NewId, CrdActId1, CrdActId2) VALUES (?, 0, ?)",
         {companyId, id});
    EXPECT_FALSE(mayDelete());
    EXPECT_EQ(prompter().texts(), QStringList({kPostedToAccount, kPostedToAccount}));
}

TEST_F(AccountDeleteTest, AMissingYearFileRefusesAfterSayingSo) {
    exec(session->cnSys,
         "INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) "
         "VALUES (99, ?, '2021-04-01', '2022-03-31', 'T1gone.sdb')",
         {companyId});
    EXPECT_FALSE(mayDelete());
    EXPECT_EQ(prompter().texts(), QStringList({"File T1gone.sdb not found", kPostedToAccount}));
}

TEST_F(AccountDeleteTest, DefaultsThatCannotBeReadRefuseAfterTheReport) {
    exec(mst(), "DROP TABLE ActDef1");
    EXPECT_FALSE(mayDelete());
    ASSERT_EQ(prompter().texts().size(), 2);
    EXPECT_TRUE(prompter().texts().first().contains("ActDef1"));
    EXPECT_EQ(prompter().texts().last(), kPostedToAccount);
}

TEST_F(AccountDeleteTest, DeleteTakesTheAccountsOwnRowsAlong) {
    for (const char* sql :
         {"INSERT INTO ActDet (ActId, MCity) VALUES (?, 'Nashik')",
          "INSERT INTO ActLimit (ActLimitId, ActId, ActLimitDr) VALUES (5, ?, 1000)",
          "INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (5, ?, 50)",
          "INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (5, 1, ?)",
          "INSERT INTO PrtyWRate (PrtyWRateId, PrdId, ActId) VALUES (5, 1, ?)"})
        exec(mst(), QString::fromLatin1(sql), {id});
    const long long other = addAccount(QStringLiteral("Joshi & Sons"), 4);
    exec(mst(), "INSERT INTO ActLimit (ActLimitId, ActId, ActLimitDr) VALUES (6, ?, 1)", {other});
    ASSERT_TRUE(mayDelete());
    ASSERT_TRUE(DeleteAccount(*session, id).ok);
    for (const char* table : {"ActMst", "ActDet", "ActLimit", "ActExt", "PrdSource", "PrtyWRate"})
        EXPECT_EQ(count(mst(), QString::fromLatin1(table), "ActId = ?", {id}), 0) << table;
    EXPECT_EQ(count(mst(), "ActLimit", "ActId = ?", {other}), 1);
    const WriteResult again = DeleteAccount(*session, id);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.message(), "Please search again.\nCurrent record is deleted.");
}

}  // namespace
}  // namespace hal::test
