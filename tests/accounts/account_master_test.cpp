// Saving accounts: the checks, the rows written (account, limit, details,
// shares), the regrouping of the selected year, and one unit of work.
#include "accounts/account_master.h"
#include "accounts_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"

namespace hal::test {
namespace {

// Saves accounts through SaveAccount, the routine under test, while the inherited addAccount
// writes rows directly and passes no checks. Tests use addAccount for what must already exist and
// save() for what is being examined.
class AccountMasterTest : public AccountsTest {
  protected:
    // The id stays at its default; save() fills it in when adding, and a test that rewrites an
    // account sets it itself.
    Account party(const QString& name, long long group = 4) {
        Account a;
        a.name = name;
        a.groupId = group;
        return a;
    }
    // Takes the account by value, so the proposed id stays in the copy and the caller must set
    // a.id before a second save. previous is the group the account was in before, 0 for a new one.
    // EXPECT is used because a function that returns a value cannot hold a fatal assertion.
    long long save(Account a, bool adding = true, long long previous = 0,
                   const std::optional<QList<ProfitShare>>& shares = std::nullopt) {
        if (adding) a.id = ProposedAccountId(*session);
        const AccountSave s = SaveAccount(*session, a, adding, previous, shares);
        EXPECT_TRUE(s.result.ok) << s.result.message().toStdString();
        EXPECT_FALSE(s.refusal);
        return s.id;
    }
    // A column name cannot be bound as a parameter, so it is set into the text; the account id is
    // bound.
    QString detail(long long id, const char* column) {
        return shownRead(appPrompter(), [&](WriteResult& st) {
            return GetSqlText(
                mst(),
                QStringLiteral("SELECT %1 FROM ActDet WHERE ActId = ?").arg(QLatin1String(column)),
                {id}, st);
        });
    }
};

TEST_F(AccountMasterTest, ChecksInTheirOrder) {
    // The id is kept for the last row of the table, where the account meets its own name and code
    // and must pass. The second account has no code, so an empty code does have a stored equal.
    const long long patil = addAccount(QStringLiteral("Patil Traders"), 4, QStringLiteral("PT01"));
    addAccount(QStringLiteral("Joshi & Sons"), 4);  // no code
    struct Case {
        Account a;
        const char* message;
        const char* focus;
    };
    // With id 0 the account matches no stored row, so an equal name or code belongs to somebody
    // else. The last row passes patil and is compared with itself.
    auto make = [&](const char* name, long long group, const char* code, long long id = 0) {
        Account a = party(QString::fromUtf8(name), group);
        a.code = QString::fromUtf8(code);
        a.id = id;
        return a;
    };
    const Case cases[] = {
        {make(" ", 4, ""), "Please enter Account name", "txtActName"},
        {make("Kulkarni", 0, ""), "Please select account group.", "cmbGrp"},
        {make("PATIL traders ", 4, ""), "This account name already exists.", "txtActName"},
        {make("Kulkarni", 4, "pt01"), "This code already exists.", "txtActCode"},
        {make("Kulkarni", 4, ""), "", "txtActName"},                  // two empty codes pass
        {make("Patil Traders", 4, "PT01", patil), "", "txtActName"},  // itself
    };
    for (const Case& c : cases) {
        WriteResult read;
        const std::optional<Refusal> r = CheckAccount(*session, c.a, read);
        EXPECT_TRUE(read.ok);
        if (!*c.message) {
            EXPECT_FALSE(r) << c.a.name.toStdString();
            continue;
        }
        // Stops the test here when there is no refusal, since r is dereferenced below.
        ASSERT_TRUE(r) << c.message;
        EXPECT_EQ(r->message.text, QString::fromLatin1(c.message));
        EXPECT_EQ(r->message.title, "Validation message");
        EXPECT_EQ(r->focus, QString::fromLatin1(c.focus));
    }
}

TEST_F(AccountMasterTest, ADuplicateCheckThatCannotBeReadStopsTheSave) {
    // With the table renamed the duplicate lookup fails. CheckAccount then returns no refusal,
    // which here means the answer is unknown, and read.ok must say so.
    exec(mst(), QStringLiteral("ALTER TABLE ActMst RENAME TO ActMstAway"));
    WriteResult read;
    EXPECT_FALSE(CheckAccount(*session, party(QStringLiteral("Kulkarni")), read));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.message().contains("ActMst")) << read.message().toStdString();
    exec(mst(), QStringLiteral("ALTER TABLE ActMstAway RENAME TO ActMst"));
}

TEST_F(AccountMasterTest, SaveWritesTheAccountItsLimitAndItsDetailsCut) {
    Account a = party(QStringLiteral("Patil Traders"));
    a.code = QStringLiteral("PT01");
    // 25000.5 has an exact binary form, so the test for equality after the round trip through the
    // database holds.
    a.creditAmount = 25000.5;
    a.creditDays = 30;
    a.mstts = kMsttsNonModvate;
    a.gstStateCode = QStringLiteral("27");
    a.gstStateName = QStringLiteral("27-Maharashtra");
    // Three values are longer than their columns: 80 letters for 50 places, 20 digits for 15 and
    // 50 letters for 20. The save must cut them from the right and still succeed; the mobile
    // number keeps its first 15 digits, 982201234567890.
    a.details.add1 = QString(80, QLatin1Char('A'));
    a.details.mobile = QStringLiteral("98220123456789012345");
    a.details.eccNo = QString(50, QLatin1Char('E'));
    // Stored as the code "3" in MType and turned back into the word by ReadAccount, so both the
    // raw column and the account read back are checked below.
    a.partyType = QStringLiteral("Supplier");
    const long long id = save(a);
    EXPECT_EQ(id, 31);
    QSqlQuery q = runQuery(mst(), QStringLiteral("SELECT ActName, ActUsrCode1, ActGrpId, Mstts, "
                                                 "GSTStateCode, ActType, ActUsrCode2, NewId "
                                                 "FROM ActMst WHERE ActId = 31"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Patil Traders");
    EXPECT_EQ(q.value(1).toString(), "PT01");
    EXPECT_EQ(q.value(2).toInt(), 4);
    // The number behind kMsttsNonModvate as it is stored. It is unrelated to the group, which
    // happens to be 4 as well.
    EXPECT_EQ(q.value(3).toInt(), 4);
    EXPECT_EQ(q.value(4).toString(), "27");
    EXPECT_EQ(q.value(5).toString(), "");
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toInt(), companyId);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(
                                mst(), "SELECT ActLimitDr FROM ActLimit WHERE ActId = 31", {}, st);
                        }),
              25000.5);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(
                                mst(), "SELECT ActLimitDays FROM ActLimit WHERE ActId = 31", {},
                                st);
                        }),
              30);
    EXPECT_EQ(detail(id, "MAdd1").size(), 50);
    EXPECT_EQ(detail(id, "MMobile"), "982201234567890");
    EXPECT_EQ(detail(id, "EccNo").size(), 20);
    EXPECT_EQ(detail(id, "MType"), "3");
    EXPECT_EQ(detail(id, "MPhoneO1"), "");
    // The columns the screen leaves empty hold empty text, which a query
    // comparing with '' finds, not Null.
    EXPECT_EQ(count(mst(), "ActMst", "ActId = ? AND ActType = ''", {id}), 1);
    EXPECT_EQ(count(mst(), "ActDet",
                    "ActId = ? AND MName = '' AND MSirName = '' AND MWLL = '' AND MPhoneO1 = '' "
                    "AND MPhoneO2 = '' AND MPhoneO3 = '' AND MPhoneO4 = '' AND MFax = ''",
                    {id}),
              1);

    // Reads through the program's own routine, so the writing and the reading side must agree on
    // where the limit and the party type are kept.
    const std::optional<Account> back = ReadAccount(*session, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->creditDays, 30);
    EXPECT_EQ(back->partyType, "Supplier");
}

TEST_F(AccountMasterTest, DetailsRowOnlyWhileADetailOrThePanIsGiven) {
    Account a = party(QStringLiteral("Patil Traders"));
    const long long id = save(a);
    EXPECT_EQ(count(mst(), "ActDet", "ActId = ?", {id}), 0);
    // The limit row is written even when no credit was given, with 0 in it, whereas the details
    // row waits for something to hold.
    EXPECT_EQ(count(mst(), "ActLimit", "ActId = ? AND ActLimitDr = 0", {id}), 1);
    a.id = id;
    // The PAN is a field of the account and not of its details, yet alone it is enough to create
    // the details row; clearing it takes the row away again.
    a.pan = QStringLiteral("AAAPL1234C");
    // The previous group equals the present one, so this save moves the account nowhere.
    save(a, false, 4);
    EXPECT_EQ(count(mst(), "ActDet", "ActId = ?", {id}), 1);
    a.pan.clear();
    save(a, false, 4);
    EXPECT_EQ(count(mst(), "ActDet", "ActId = ?", {id}), 0);
    EXPECT_EQ(count(mst(), "ActLimit", "ActId = ?", {id}), 1);  // rewritten, not added
}

TEST_F(AccountMasterTest, ASavedAccountGoneMeanwhileIsNotWrittenAgain) {
    Account a = party(QStringLiteral("Patil Traders"));
    // No account 77 was ever stored, which looks to the save just like one deleted by somebody
    // else. It must stop at the account row, as a limit row for 77 would belong to no account.
    a.id = 77;
    const AccountSave s = SaveAccount(*session, a, false, 4);
    EXPECT_FALSE(s.result.ok);
    EXPECT_TRUE(s.result.deletedMeanwhile);
    EXPECT_EQ(count(mst(), "ActLimit", "ActId = 77"), 0);
}

// Puts one account of group 4 into each place of the selected year that repeats the account's
// group, and into one voucher of the year before. Tests then move the account to group 5 and count
// which rows followed.
class RegroupTest : public AccountMasterTest {
  protected:
    void SetUp() override {
        AccountMasterTest::SetUp();
        id = addAccount(QStringLiteral("Patil Traders"), 4);
        addOpening(id, 4, 100);
        // The header and its one line both carry the group, giving a row in File1 and one in
        // File2.
        addVoucher(QDate(2023, 5, 1), {id, 4, "1", 50}, {{id, 4, "2", 50}});
        const QSqlDatabase& d = session->cnDat;
        exec(d, "INSERT INTO AgA1 (AgA1Id, NewId, OldId, GrpId, ActId) VALUES (1, ?, ?, 4, ?)",
             {companyId, yearId, id});
        exec(d, "INSERT INTO AgA2 (AgA2Id, NewId, OldId, GrpId, ActId) VALUES (1, ?, ?, 4, ?)",
             {companyId, yearId, id});
        // The account stands on both sides of this row, so the row holds the group twice and
        // counts as two in stamped().
        exec(d,
             "INSERT INTO SP (SPId, NewId, OldId, Grp1Id, Act1Id, Grp2Id, Act2Id) "
             "VALUES (1, ?, ?, 4, ?, 4, ?)",
             {companyId, yearId, id, id});
        exec(d, "INSERT INTO SPOrd (SPOrdId, NewId, OldId, GrpId, ActId) VALUES (1, ?, ?, 4, ?)",
             {companyId, yearId, id});
        yearBefore = addYearFile(QStringLiteral("T1prev.sdb"), QDate(2022, 4, 1),
                                 QDate(2023, 3, 31), &before);
        // The earlier year gets its own connection and its own year id; without them the row would
        // go into the selected year and upset the count of 8. It has no lines.
        addVoucher(QDate(2022, 5, 1), {id, 4, "1", 70}, {}, 69, QStringLiteral("JV"), 1, before,
                   yearBefore);
    }
    // Rows of the selected year still stamped with the group.
    long long stamped(long long group, const QSqlDatabase& db) {
        // Each entry is a table and its group column, split at the bar. SP appears twice because
        // it has two such columns. After SetUp the sum for group 4 is 8: one for each of the six
        // other tables and two for SP.
        long long n = 0;
        for (const char* where : {"AgA1|GrpId", "AgA2|GrpId", "File1|GrpId", "File2|GrpId",
                                  "OpBal|ActGrpId", "SP|Grp1Id", "SP|Grp2Id", "SPOrd|GrpId"}) {
            const QStringList tc = QString::fromLatin1(where).split(u'|');
            n += count(db, tc[0], tc[1] + QStringLiteral(" = ?"), {group});
        }
        return n;
    }
    long long id = 0;
    int yearBefore = 0;
    QSqlDatabase before;
};

TEST_F(RegroupTest, MovingToAnotherGroupRestampsTheSelectedYearOnly) {
    // Dereferenced without a test because SetUp has just stored this account.
    Account a = *ReadAccount(*session, id);
    a.groupId = 5;
    // 4 is the group being left and a.groupId the one being entered. All eight stamps must change
    // from 4 to 5, while the voucher of the year before keeps its 4.
    save(a, false, 4);
    EXPECT_EQ(stamped(4, session->cnDat), 0);
    EXPECT_EQ(stamped(5, session->cnDat), 8);
    EXPECT_EQ(count(before, "File1", "GrpId = 4"), 1);
}

TEST_F(RegroupTest, AFailingStatementChangesNeitherFile) {
    // The trigger aborts as soon as the regrouping reaches the SPOrd row put there by SetUp.
    // Anything already written in the year file or the master file must then be undone.
    exec(session->cnDat,
         "CREATE TRIGGER NoOrders BEFORE UPDATE ON SPOrd "
         "BEGIN SELECT RAISE(ABORT, 'orders are locked'); END");
    Account a = *ReadAccount(*session, id);
    a.groupId = 5;
    // The new name and the city give the master file something to undo as well; with the group
    // alone, a half-kept save would show in fewer places.
    a.name = QStringLiteral("Patil Traders Pvt Ltd");
    a.details.city = QStringLiteral("Nashik");
    const AccountSave s = SaveAccount(*session, a, false, 4);
    EXPECT_FALSE(s.result.ok);
    EXPECT_TRUE(s.result.message().contains("orders are locked"))
        << s.result.message().toStdString();
    EXPECT_EQ(stamped(4, session->cnDat), 8);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(mst(), "SELECT ActName FROM ActMst WHERE ActId = ?",
                                              {id}, st);
                        }),
              "Patil Traders");
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(
                                mst(), "SELECT ActGrpId FROM ActMst WHERE ActId = ?", {id}, st);
                        }),
              4);
    // addAccount wrote neither a details nor a limit row, so counts of 0 show that the failed save
    // left none behind.
    EXPECT_EQ(count(mst(), "ActDet", "ActId = ?", {id}), 0);
    EXPECT_EQ(count(mst(), "ActLimit", "ActId = ?", {id}), 0);
}

TEST_F(AccountMasterTest, CapitalSharesAreListedAsTheyWillBeAndSavedWithTheAccount) {
    const long long ravi = addAccount(QStringLiteral("Ravi Capital"), 1);
    const long long sunil = addAccount(QStringLiteral("Sunil Capital"), 1);
    // Ravi holds the whole 100 before the new account comes in, so adding a third owner means
    // sharing it out again.
    exec(mst(), "INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (1, ?, 100)", {ravi});
    Account a = party(QStringLiteral("Anil Capital"), 1);
    a.id = ProposedAccountId(*session);
    WriteResult read;
    // Anil is not stored yet, but the list must already show him, so his proposed id and typed
    // name are passed in. He comes last and is marked as self.
    QList<ProfitShare> shares = CapitalSharesFor(*session, a.id, a.name, read);
    ASSERT_EQ(shares.size(), 3);
    EXPECT_EQ(shares[0].share, 100.0);
    EXPECT_EQ(shares[1].actId, sunil);
    EXPECT_TRUE(shares[2].self);
    EXPECT_EQ(shares[2].name, "Anil Capital");

    // 60 + 30 + 0 makes 90 and is refused, with the focus going to the grid Fg.
    shares[0].share = 60;
    shares[1].share = 30;
    shares[2].share = 0;
    ASSERT_TRUE(CheckShareTotal(shares));
    EXPECT_EQ(CheckShareTotal(shares)->message.text,
              "Please make total of all profit share as 100");
    EXPECT_EQ(CheckShareTotal(shares)->focus, "Fg");
    // Thirds do not divide 100 evenly, so the last owner takes the odd hundredth: 33.33 + 33.33 +
    // 33.34 = 100.00. A sum of plain doubles could miss 100 by a rounding error.
    shares[0].share = 33.33;
    shares[1].share = 33.33;
    shares[2].share = 33.34;
    EXPECT_EQ(ShareTotal(shares).toString(), "100.00");
    EXPECT_FALSE(CheckShareTotal(shares));
    // save() proposes an id again. Nothing was added since a.id was taken, so it gets the same
    // number and the row marked self belongs to the account saved.
    const long long id = save(a, true, 0, shares);
    QSqlQuery q = runQuery(mst(), QStringLiteral("SELECT ActId, CapShare, Message, ActExtExt3, "
                                                 "ActExtExt4 FROM ActExt ORDER BY ActId"));
    QList<std::pair<long long, double>> stored;
    while (q.next()) {
        stored.append({q.value(0).toLongLong(), q.value(1).toDouble()});
        // Empty texts, not Null.
        for (int text : {2, 3, 4}) {
            EXPECT_FALSE(q.value(text).isNull()) << text;
            EXPECT_EQ(q.value(text).toString(), "");
        }
    }
    // Exactly three rows are expected, so Ravi's old row of 100 must have been replaced by 33.33
    // and not joined by a second one. The query's order by id fixes the sequence.
    const QList<std::pair<long long, double>> expected = {
        {ravi, 33.33}, {sunil, 33.33}, {id, 33.34}};
    EXPECT_EQ(stored, expected);

    // An account of the group keeps its place, with its name as typed.
    shares = CapitalSharesFor(*session, sunil, QStringLiteral("Sunil K Capital"), read);
    EXPECT_TRUE(read.notes.isEmpty());
    ASSERT_EQ(shares.size(), 3);
    EXPECT_TRUE(shares[1].self);
    EXPECT_EQ(shares[1].name, "Sunil K Capital");
}

}  // namespace
}  // namespace hal::test
