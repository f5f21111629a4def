// Cash deposits and withdrawals without a screen: the note counts, the
// checks, the rows a save writes, an edit, the reading of a saved deposit and
// the delete.
#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts_fixture.h"
#include "platform/database.h"
#include "vouchers/cash_deposit.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own bank and an empty
// prompter. The voucher functions return their messages as data, and the helpers here show them on
// the prompter, where the tests can compare them.
class CashDepositTest : public test::AccountsTest {
  protected:
    // A save's result, with what it told after its commit shown as the
    // voucher screen shows it.
    vouchers::PostResult shownPost(vouchers::PostResult r) {
        // The result is passed through unchanged, so a call can be wrapped in this and its saved
        // flag and id still be used.
        r.told.show(prompter());
        return r;
    }
    // The base set-up comes first, since the group and the account are added through what it
    // prepares. The prompter is cleared last, so messages from adding them do not count in a test.
    void SetUp() override {
        AccountsTest::SetUp();
        bankGrp = addGroup(QStringLiteral("Banks"), QStringLiteral("BANK"));
        bank = addAccount(QStringLiteral("State Bank"), bankGrp, QStringLiteral("SB"));
        prompter().clear();
    }

    // Builds a voucher that passes the checks for a deposit: bank, date in the year, and amount.
    // Counts are given as pairs of note and number, such as {"500", 10}. It has no cheque number,
    // so a withdrawal must add one.
    CashVoucher deposit(double amount, const QList<std::pair<QString, double>>& counts = {}) {
        CashVoucher v;
        v.docPref = QStringLiteral("CD");
        v.docNo = QStringLiteral("1");
        v.docDate = yearStart().addDays(61);
        v.actId = bank;
        v.grpId = bankGrp;
        v.amount = Money::fromDouble(amount);
        // The voucher starts with the full list of denominations, as a new one on the screen does,
        // and the loop fills in the counts named by the caller. A note that is not in the list
        // matches nothing and is left out.
        v.notes = denominations();
        for (const auto& [note, count] : counts)
            for (NoteCount& n : v.notes)
                if (n.note == note) n.count = count;
        return v;
    }

    // The checks before a save, their messages shown as the window shows them.
    std::optional<Refusal> validated(const VoucherKind& kind, CashVoucher& v) {
        // Messages can come by two ways: st carries what happened while the data was being read,
        // and the returned refusal says why the voucher may not be saved. An empty return means
        // that it passed.
        WriteResult st;
        const std::optional<Refusal> r = ValidateCashVoucher(*session, kind, v, st);
        st.show(prompter());
        if (r) r->message.showOn(prompter());
        return r;
    }

    // The company's denominations, a failed read shown as the window shows it.
    QList<NoteCount> denominations() {
        WriteResult read;
        const QList<NoteCount> notes = noteDenominations(*session, read);
        read.show(prompter());
        return notes;
    }

    // File4 rows of a voucher: note and count, in order.
    QList<std::pair<QString, double>> counts(long long file1Id) {
        // Sorted by File4Id, the rows come in the order of their ids, so the tests can compare
        // order as well as content. The note is the stored text, which is "-1" for coins.
        QList<std::pair<QString, double>> out;
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select Note, Nos from File4 where File1Id = ? "
                                              "Order By File4Id"),
                               {file1Id});
        while (q.next()) out << std::pair{q.value(0).toString(), q.value(1).toDouble()};
        return out;
    }

    // Returns the first row of the result as a list of its columns. It is empty if the query finds
    // nothing, so a missing row shows up as a failed comparison.
    QVariantList row(const QString& sql, const QVariantList& values) {
        QSqlQuery q = runQuery(session->cnDat, sql, values);
        QVariantList out;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i) out << q.value(i);
        return out;
    }

    // Ids given by the database in SetUp. The tests compare stored rows with these and not with
    // fixed numbers.
    long long bankGrp = 0, bank = 0;
};

TEST_F(CashDepositTest, DenominationsRunFromTheLargestNoteToTheCoins) {
    const QList<NoteCount> notes = denominations();
    // This stops the test on a short list, since the first, the last and later the third entry are
    // read without further checks.
    ASSERT_GE(notes.size(), 3);
    EXPECT_EQ(notes.first().note, QStringLiteral("2000"));
    EXPECT_EQ(notes.last().shown(), QStringLiteral("Coins"));
    // Amounts: whole notes times their value; the coins are rupees to the paisa.
    EXPECT_EQ((NoteCount{QStringLiteral("500"), 3}.amount()), Money::fromDouble(1500));
    // Coins are stored under a special note value that is not multiplied: 12.5 means 12.50 rupees,
    // whereas three notes of 500 above make 1500.
    EXPECT_EQ((NoteCount{kCoinsNote, 12.5}.amount()), Money::fromDouble(12.50));
    // A saved count completed for an edit: what it lacks comes at the end.
    const QList<NoteCount> saved = {{QStringLiteral("500"), 4}, {kCoinsNote, 37}};
    const QList<NoteCount> done = completeDenominations(saved, notes);
    // The size equals the full list, so the two saved denominations were not added a second time.
    EXPECT_EQ(done.size(), notes.size());
    EXPECT_EQ(done[0].note, QStringLiteral("500"));
    EXPECT_EQ(done[1].shown(), QStringLiteral("Coins"));
    // The 2000 note is the first one missing from the saved count, so it follows the two saved
    // rows, with a count of zero.
    EXPECT_EQ(done[2].note, QStringLiteral("2000"));
    EXPECT_EQ(done[2].count, 0);
}

TEST_F(CashDepositTest, ChecksRefuseInTheirOrder) {
    // Each case starts from a sound voucher of 1000, spoils one thing through change, and names
    // the expected message and the field that should get the focus.
    struct Case {
        const char* what;
        std::function<void(CashVoucher&)> change;
        const VoucherKind* kind;
        QString message, focus;
    };
    const QList<Case> cases = {
        {"no bank", [](CashVoucher& v) { v.actId = 0; }, &cashDepositKind(),
         QStringLiteral("Enter Account name."), QStringLiteral("txtBnkCode")},
        {"no amount", [](CashVoucher& v) { v.amount = {}; }, &cashDepositKind(),
         QStringLiteral("Amount can not be zero."), QStringLiteral("txtAmt")},
        {"counts of 900 on 1000",
         [](CashVoucher& v) {
             // One note of 500 and 400 in coins make 900, which does not match 1000. Index 1 is
             // the 500 note because the list runs downwards from 2000, and the last entry is the
             // coins.
             v.amount = Money::fromDouble(1000);
             v.notes[1].count = 1;  // 500
             v.notes.last().count = 400;
         },
         &cashDepositKind(), QStringLiteral("Total Amount is not matching."),
         QStringLiteral("txtAmt")},
        {"withdrawal without cheque", [](CashVoucher& v) { v.chqNo.clear(); }, &cashWithdrawKind(),
         QStringLiteral("Enter Cheque No."), QStringLiteral("txtChq")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter().clear();
        // A new voucher for each case keeps the change of one case from reaching the next.
        CashVoucher v = deposit(1000);
        c.change(v);
        const std::optional<Refusal> a = validated(*c.kind, v);
        // The refusal must exist before its focus field is read.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->focus, c.focus);
        ASSERT_EQ(prompter().texts(), QStringList{c.message});
        EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Validation Message")});
    }
    // No counts at all pass.
    CashVoucher v = deposit(1000);
    // All denominations are present with a count of zero. That is taken as no count given, so the
    // total of 0 is not held against the amount of 1000.
    EXPECT_FALSE(validated(cashDepositKind(), v));
}

TEST_F(CashDepositTest, DepositStoresTheBankTheCashLineAndTheCounts) {
    // The count agrees with the amount: 10 x 500 + 150 = 5150.
    const PostResult r =
        shownPost(PostCashVoucher(*session, cashDepositKind(),
                                  deposit(5150, {{QStringLiteral("500"), 10}, {kCoinsNote, 150}})));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Voucher Saved.")});
    // File1 holds the bank's side of the deposit with effect 1. The cash account's line in File2,
    // checked next, has the opposite effect 2 and the same amount.
    EXPECT_EQ(row(QStringLiteral("Select DocId, ActId, GrpId, ActEffect, DocAmt, ChqNo from File1 "
                                 "where File1Id = ?"),
                  {r.file1Id}),
              (QVariantList{QStringLiteral("62"), bank, bankGrp, QStringLiteral("1"), 5150.0,
                            QStringLiteral("")}));
    // The count of 1 is what makes the Max values meaningful: with a single row they are simply
    // that row's account, group and effect.
    EXPECT_EQ(row(QStringLiteral("Select Count(*), Max(ActId), Max(GrpId), Max(ActEffect), "
                                 "Sum(Amt) from File2 where File1Id = ?"),
                  {r.file1Id}),
              (QVariantList{1, 1, 2, QStringLiteral("2"), 5150.0}));
    // The denominations without a count are not written, and the coins are stored as "-1".
    EXPECT_EQ(counts(r.file1Id), (QList<std::pair<QString, double>>{{QStringLiteral("500"), 10},
                                                                    {QStringLiteral("-1"), 150}}));
    EXPECT_EQ(r.amountInWords.endsWith(QStringLiteral(" Only")), true);

    // Without counts: the one placeholder row.
    CashVoucher bare = deposit(700);
    // The first voucher already has number 1 under the same prefix, so this one takes 2.
    bare.docNo = QStringLiteral("2");
    const PostResult r2 = shownPost(PostCashVoucher(*session, cashDepositKind(), bare));
    ASSERT_TRUE(r2.saved);
    // A deposit always has at least one row in File4. Without a count it is the coins row with 0.
    EXPECT_EQ(counts(r2.file1Id), (QList<std::pair<QString, double>>{{QStringLiteral("-1"), 0}}));
}

TEST_F(CashDepositTest, EditReplacesTheCountsAndReadingShowsThem) {
    // Four notes of 500 and 37 in coins make 2037.
    const PostResult r =
        shownPost(PostCashVoucher(*session, cashDepositKind(),
                                  deposit(2037, {{QStringLiteral("500"), 4}, {kCoinsNote, 37}})));
    ASSERT_TRUE(r.saved);
    WriteResult read;
    const std::optional<CashVoucher> loaded = LoadCashVoucher(*session, r.file1Id, read);
    ASSERT_TRUE(loaded);
    CashVoucher saved = *loaded;
    // Reading gives the stored rows and does not add the other denominations. That is the separate
    // step of completeDenominations.
    ASSERT_EQ(saved.notes.size(), 2);
    EXPECT_EQ(saved.notes[0].shown(), QStringLiteral("500"));
    EXPECT_EQ(saved.notes[0].amount(), Money::fromDouble(2000));
    EXPECT_EQ(saved.notes[1].shown(), QStringLiteral("Coins"));
    EXPECT_EQ(saved.notes[1].amount(), Money::fromDouble(37));
    EXPECT_EQ(countTotal(saved.notes), Money::fromDouble(2037));

    // The amount and the count are changed together, since a count that does not add up to the
    // amount is refused. The loaded voucher still belongs to its stored row, so posting it changes
    // that row.
    saved.amount = Money::fromDouble(100);
    saved.notes = {{QStringLiteral("100"), 1}};
    saved.docPref = QStringLiteral("XX");  // an edit keeps the stored number
    ASSERT_TRUE(shownPost(PostCashVoucher(*session, cashDepositKind(), saved)).saved);
    // The old rows for the 500 note and the coins are gone, and the new count stands alone under
    // the same id.
    EXPECT_EQ(counts(r.file1Id), (QList<std::pair<QString, double>>{{QStringLiteral("100"), 1}}));
    EXPECT_EQ(
        row(QStringLiteral("Select DocPref, DocAmt from File1 where File1Id = ?"), {r.file1Id}),
        (QVariantList{QStringLiteral("CD"), 100.0}));
    // One line of 100 shows that the edit replaced the cash line. A second line left beside it
    // would give a count of 2 and a sum of 2137.
    EXPECT_EQ(
        row(QStringLiteral("Select Count(*), Sum(Amt) from File2 where File1Id = ?"), {r.file1Id}),
        (QVariantList{1, 100.0}));
}

TEST_F(CashDepositTest, WithdrawalCreditsTheBankWithItsCheque) {
    // The helper's voucher has no counts, and the cheque number is the one thing a withdrawal
    // needs in addition.
    CashVoucher v = deposit(300);
    v.chqNo = QStringLiteral("000123");
    const PostResult r = shownPost(PostCashVoucher(*session, cashWithdrawKind(), v));
    ASSERT_TRUE(r.saved);
    // The cheque number is kept as text, so its leading zeros survive. The helper sets no cheque
    // date, and today's date is expected in its place.
    EXPECT_EQ(row(QStringLiteral("Select DocId, ActEffect, ChqNo, ChqDate from File1 where File1Id "
                                 "= ?"),
                  {r.file1Id}),
              (QVariantList{QStringLiteral("63"), QStringLiteral("2"), QStringLiteral("000123"),
                            QDate::currentDate().toString(Qt::ISODate)}));
    // The effects are the reverse of a deposit: 2 for the bank in File1 and 1 for the cash account
    // here.
    EXPECT_EQ(row(QStringLiteral("Select ActId, GrpId, ActEffect from File2 where File1Id = ?"),
                  {r.file1Id}),
              (QVariantList{1, 2, QStringLiteral("1")}));
    // A withdrawal stores no note count, not even the placeholder row that a deposit without
    // counts gets.
    EXPECT_TRUE(counts(r.file1Id).isEmpty());
}

TEST_F(CashDepositTest, DeleteRemovesEverythingOrNothing) {
    const PostResult r = shownPost(
        PostCashVoucher(*session, cashDepositKind(), deposit(1000, {{QStringLiteral("500"), 2}})));
    ASSERT_TRUE(r.saved);
    // A failure inside the transaction: nothing goes, and it is said.
    exec(session->cnDat,
         QStringLiteral("Create Trigger NoLineDelete Before Delete On File2 Begin Select "
                        "Raise(Abort, 'locked'); End"));
    // Cleared so that the single text expected below is the failure and not the message from the
    // save.
    prompter().clear();
    // The trigger aborts the deletion of the File2 line. The delete must then report failure, and
    // the count in File4 must still be there, whichever table is emptied first.
    EXPECT_FALSE(showsOk(DeleteCashVoucher(*session, r.file1Id)));
    EXPECT_FALSE(prompter().showed(QStringLiteral("Voucher Deleted.")));
    EXPECT_EQ(prompter().texts().size(), 1);
    EXPECT_EQ(counts(r.file1Id).size(), 1);
    // The trigger has to go before the second try, which would otherwise fail in the same way.
    exec(session->cnDat, QStringLiteral("Drop Trigger NoLineDelete"));

    prompter().clear();
    EXPECT_TRUE(showsOk(DeleteCashVoucher(*session, r.file1Id)));
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Voucher Deleted.")});
    // Each table that holds part of the voucher is checked by its id. A table name cannot be bound
    // as a query value, so it is put into the text, and it is also printed if the check fails.
    for (const char* table : {"File1", "File2", "File4"})
        EXPECT_EQ(row(QStringLiteral("Select Count(*) from %1 where File1Id = ?")
                          .arg(QString::fromLatin1(table)),
                      {r.file1Id}),
                  QVariantList{0})
            << table;
}

}  // namespace
