// Journal vouchers and debit and credit notes without a screen: the effects
// they store, the header amount the lines must match, the bill-wise steps of
// the own account, the tie of a journal to a sales bill, the credit note's
// activity log, the tie of a generated journal, and a failed delete.
#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "voucher_fixture.h"
#include "vouchers/voucher_save.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

// Each test runs on its own instance, so the accounts made in SetUp are fresh every time. The
// prompter keeps what was told in order; the tests compare either the whole list or its last
// entry, which decides where it has to be cleared first.
class JournalTest : public test::VoucherFixture {
  protected:
    // A save's result, with what it told after its commit shown as the
    // voucher screen shows it.
    vouchers::PostResult shownPost(vouchers::PostResult r) {
        r.told.show(prompter());
        return r;
    }
    // The base SetUp must run first: the session and the bank, expense and supplier groups used
    // below come from it. The two new groups must likewise exist before the accounts that are put
    // in them.
    void SetUp() override {
        VoucherFixture::SetUp();
        incGrp = addGroup(QStringLiteral("Income"), QStringLiteral("INCO"));
        cusGrp = addGroup(QStringLiteral("Customers"), QStringLiteral("SDBT"));
        bank = addAccount(QStringLiteral("State Bank"), bankGrp, QStringLiteral("BA"));
        rent = addAccount(QStringLiteral("Rent"), expGrp, QStringLiteral("E1"));
        interest = addAccount(QStringLiteral("Interest"), incGrp, QStringLiteral("I1"));
        supplier = addAccount(QStringLiteral("Mehta Steels"), supGrp, QStringLiteral("S1"));
        customer = addAccount(QStringLiteral("Rao Traders"), cusGrp, QStringLiteral("C1"));
        // Starts every test with an empty list, which the tests that compare all the texts at
        // their end depend on.
        prompter().clear();
    }

    // A credit note of 20 from the customer to the supplier, saved and read
    // back as the window holds it.
    Voucher savedCreditNote() {
        const PostResult r = shownPost(PostVoucher(
            *session, creditNoteKind(), voucher(customer, cusGrp, 20, {{supplier, 20}})));
        Voucher v;
        // A fatal gtest assertion returns from a void function, and this one returns a Voucher, so
        // the assertions sit in a void lambda. A failure leaves just the lambda and v comes back
        // unfilled; callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE to stop there.
        [&] {
            ASSERT_TRUE(r.saved);
            WriteResult read;
            ASSERT_TRUE(LoadVoucher(*session, creditNoteKind(), r.file1Id, v, read))
                << read.message().toStdString();
        }();
        return v;
    }

    // The header amount is given apart from the lines so that a test can make the two disagree, as
    // in 500 against 200 + 299.99. An empty effect leaves the side to the voucher's kind.
    Voucher voucher(long long own, long long grp, double amount,
                    const QList<std::pair<long long, double>>& lines, const QString& effect = {}) {
        Voucher v = voucherOf(QStringLiteral("JV"), own, grp, lines);
        v.ownEffect = effect;
        v.amount = Money::fromDouble(amount);
        return v;
    }

    // The first entry joins the header's DocId and effect, the rest are the line effects in the
    // order the lines were stored. A default journal with two lines gives "69:2", "1", "1".
    QStringList effects(long long file1Id) {
        QStringList out{shownRead(prompter(), [&](WriteResult& st) {
            return GetSqlText(session->cnDat,
                              QStringLiteral("Select DocId || ':' || ActEffect from File1 "
                                             "where File1Id = ?"),
                              {file1Id}, st);
        })};
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select ActEffect from File2 where File1Id = ? "
                                              "Order By File2Id"),
                               {file1Id});
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    // For queries that yield a single value. The sales bill tests read SP without a condition,
    // which works because they store one bill.
    double number(const QString& sql, const QVariantList& values = {}) {
        return shownRead(prompter(), [&](WriteResult& st) {
            return GetSqlNumber(session->cnDat, sql, values, st);
        });
    }

    // A sales bill SB 12 worth 1180.40: one line of 1000 and tax of 180.40.
    void addBill(long long linkId = 0) {
        // SurRate 4 and SurVal 50 are starting marks: a test sees which of the two a journal
        // touched by which one has moved. A linkId other than 0 does the same for the bill's
        // LinkId.
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, DocPref, DocNo, NewId, OldId, DiscVal, "
                            "STaxVal, AddOthVal, SurRate, SurVal, LinkId) values (7, 165, 'SB', "
                            "12, ?, ?, 0, 180.40, 0, 4, 50, ?)"),
             {companyId, yearId, linkId});
        // Rate 500 times quantity 2, less no discount, is the 1000 that the tax of 180.40 is added
        // to.
        exec(session->cnDat,
             QStringLiteral("Insert into SPDet (SPDetId, SPId, Rate, Qty, Disc1Val) "
                            "values (1, 7, 500, 2, 0)"));
    }

    // A saved journal tied to bill 7 with the LinkId.
    Voucher tiedJournal(long long linkId) {
        // Written straight to the tables by the fixture, not through PostVoucher, so the voucher
        // exists before any tie does.
        const long long id =
            addVoucher(QDate(2023, 6, 1), {customer, cusGrp, "1", 100},
                       {{interest, incGrp, "2", 100}}, 69, QStringLiteral("JV"), 1);
        // This LinkId selects the field of the bill that the journal drives: in the tests below 3
        // goes with SurRate, 4 with SurVal and 5 with the bill's own LinkId.
        exec(session->cnDat, QStringLiteral("Update File1 set LinkId = ? where File1Id = ?"),
             {linkId, id});
        // This row joins bill 7 to the journal. Its id is fixed at 3, so a second call in one test
        // counts on the earlier journal having been deleted together with its row.
        exec(session->cnDat,
             QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, EngnId, "
                            "MdlFrTrnId, EngnFrTrnId) values (3, 3, 1, 7, ?)"),
             {id});
        Voucher v;
        {
            // EXPECT rather than ASSERT, since this function returns a value; a failed load is
            // reported and the test goes on with what was read.
            WriteResult read;
            EXPECT_TRUE(LoadVoucher(*session, journalKind(), id, v, read))
                << read.message().toStdString();
        }
        return v;
    }

    // Ids of the groups and accounts, zero until SetUp has filled them. Zero also serves as "no
    // account" in the check for a missing own account.
    long long incGrp = 0, cusGrp = 0;
    long long bank = 0, rent = 0, interest = 0, supplier = 0, customer = 0;
};

// Two lines of 200 and 300 make up a header of 500, so validation passes and the case turns on the
// sides alone. The lines take the side opposite to the own account: own "2" gives lines "1".
TEST_F(JournalTest, EachKindStoresItsOwnAndTheOppositeLineEffects) {
    struct Case {
        const VoucherKind* kind;
        QString chosen;
        QStringList stored;  // "DocId:own effect", then each line's effect
        QString title;       // the grid's amount column
    };
    // A journal follows the chosen side and falls back to "2" when none is chosen. The notes keep
    // their fixed side: the debit note is asked for "2" and stores "1", the credit note is asked
    // for "1" and stores "2".
    const QList<Case> cases = {
        {&journalKind(), QString(), {"69:2", "1", "1"}, "Debit Amount"},
        {&journalKind(), QStringLiteral("1"), {"69:1", "2", "2"}, "Credit Amount"},
        {&debitNoteKind(), QStringLiteral("2"), {"70:1", "2", "2"}, "Credit Amount"},
        {&creditNoteKind(), QStringLiteral("1"), {"71:2", "1", "1"}, "Debit Amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->screenName.toStdString() + " " + c.chosen.toStdString());
        Voucher v = voucher(bank, bankGrp, 500, {{rent, 200}, {rent, 300}}, c.chosen);
        // An empty result means that nothing was refused.
        ASSERT_FALSE(validated(*c.kind, v));
        const PostResult r = shownPost(PostVoucher(*session, *c.kind, v));
        ASSERT_TRUE(r.saved);
        EXPECT_EQ(effects(r.file1Id), c.stored);
        EXPECT_DOUBLE_EQ(
            number(QStringLiteral("Select DocAmt from File1 where File1Id = ?"), {r.file1Id}), 500);
        // The title follows this voucher's side, so the second journal case reads "Credit Amount".
        EXPECT_EQ(amountColumnTitle(lineEffectOf(*c.kind, v)), c.title);
        // The kind's grid format is fixed and is held against the kind's default line effect, not
        // the chosen one; both journal cases therefore test the same title here.
        EXPECT_TRUE(c.kind->gridFormat.contains(QStringLiteral(">") +
                                                amountColumnTitle(c.kind->lineEffect())));
    }
    // Compares everything told since SetUp, one text per case in case order. A message from
    // validation or from reading the tables back would break the match.
    EXPECT_EQ(prompter().texts(), (QStringList{"Voucher Saved.", "Voucher Saved.",
                                               "Debit Note Saved.", "Credit Note Saved."}));
}

TEST_F(JournalTest, TheChecksBeforeASaveComeInTheirOrder) {
    struct Case {
        const VoucherKind* kind;
        Voucher v;
        QString message, title, focus;
    };
    const QString upper = QStringLiteral("Validation Message");
    const QList<Case> cases = {
        {&journalKind(), voucher(0, 0, 500, {{rent, 500}}), "Enter Account name.", upper,
         "txtActCode"},
        {&journalKind(), voucher(bank, bankGrp, 0, {}), "Amount can not be zero.", upper, "txtAmt"},
        {&journalKind(), voucher(bank, bankGrp, 500, {{rent, 200}, {rent, 299.99}}),
         "Total Amount is not matching with entered Amount.", upper, "txtAmt"},
        {&journalKind(), voucher(bank, bankGrp, 100, {}),
         "Total Amount is not matching with entered Amount.", upper, "txtAmt"},
        {&debitNoteKind(), voucher(bank, bankGrp, 500, {{rent, 200}, {rent, 299.99}}),
         "Total Amount is not matching with entered Amout.", upper, "txtAmt"},
        {&journalKind(), voucher(bank, bankGrp, 10, {{rent, 10}, {rent, 0}}),
         "Debit Amount should not be zero.", "Validation message", "Fg"},
        {&journalKind(), voucher(bank, bankGrp, 10, {{rent, 10}, {rent, 0}}, "1"),
         "Credit Amount should not be zero.", "Validation message", "Fg"},
        {&creditNoteKind(), voucher(bank, bankGrp, 10, {{rent, 10}, {rent, 0}}),
         "Debit Amount should not be zero.", upper, "Fg"},
    };
    // Taken by value because the list is const while validated is handed a voucher that is not.
    for (Case c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The comparisons below take the whole list, so the previous case's refusal has to go.
        prompter().clear();
        const std::optional<Refusal> a = validated(*c.kind, c.v);
        // validated has shown the message by the time it returns; the refusal is used here for the
        // field that should get the focus.
        ASSERT_TRUE(a);
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
        EXPECT_EQ(prompter().titles(), QStringList{c.title});
        EXPECT_EQ(a->focus, c.focus);
    }
}

TEST_F(JournalTest, AnyAccountButCashIsTheOwnAndLinesMayRepeat) {
    const VoucherKind& k = journalKind();
    // One status serves all the lookups, and it must still be ok at the end: an account that is
    // not offered is a plain "not found", not a failed read.
    WriteResult read;
    for (const char* code : {"BA", "E1", "I1", "S1"})
        EXPECT_TRUE(
            findAccount(*session, AccountBy::Code, code, k.ownGroupTypes, k.ownExceptTypes, read))
            << code;
    // Cash is kept out by code, by name and from the list of names, so none of the ways to pick an
    // own account lets it in.
    EXPECT_FALSE(findAccount(*session, AccountBy::Code, QStringLiteral("cs"), k.ownGroupTypes,
                             k.ownExceptTypes, read));
    EXPECT_FALSE(findAccount(*session, AccountBy::Name, QStringLiteral("Cash In Hand"),
                             k.ownGroupTypes, k.ownExceptTypes, read));
    EXPECT_FALSE(accountNames(*session, k.ownGroupTypes, k.ownExceptTypes, read)
                     .contains(QStringLiteral("Cash In Hand")));
    EXPECT_TRUE(read.ok);

    // Rent already stands on both lines, so offering it once more for row 2 shows that repeats are
    // accepted. The bank is the own account and is refused as a line for all three kinds.
    const Voucher v = voucher(bank, bankGrp, 30, {{rent, 10}, {rent, 20}});
    for (const VoucherKind* kind : {&journalKind(), &debitNoteKind(), &creditNoteKind()}) {
        EXPECT_FALSE(lineAccountRefusal(*kind, v, 2, rent));
        EXPECT_EQ(lineAccountRefusal(*kind, v, 2, bank)->message.text, kOwnAccountSelected);
    }
}

TEST_F(JournalTest, PartiesOnBothSidesAreAdjustedAndReleasedOwnAccountFirst) {
    const QSqlDatabase& dat = session->cnDat;
    // Counts the bill-wise items of an account on one side. Both are needed, as turning a journal
    // moves an account's item from one effect to the other.
    auto items = [&](long long act, const QString& effect) {
        return count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ? And ActEffect = ?"),
                     {act, effect});
    };
    // With no side chosen the own account gets "2" and the lines "1". Customer and supplier each
    // gain an item on their side; rent is an expense account and gains none.
    Voucher v = voucher(customer, cusGrp, 300, {{supplier, 200}, {rent, 100}});
    const PostResult r = shownPost(PostVoucher(*session, journalKind(), v));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(items(customer, "2"), 1);
    EXPECT_EQ(items(supplier, "1"), 1);
    EXPECT_EQ(count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ?"), {rent}), 0);

    // Switched to "Debit": every stored line leaves, then adjusts again.
    Voucher shown;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, journalKind(), r.file1Id, shown, read))
            << read.message().toStdString();
    }
    // The voucher was saved with an empty effect, yet it loads as "2": the side that was settled
    // at the save is what is stored.
    EXPECT_EQ(shown.ownEffect, QStringLiteral("2"));
    EXPECT_EQ(shown.amount, Money::fromDouble(300));
    shown.ownEffect = QStringLiteral("1");
    ASSERT_TRUE(shownPost(PostVoucher(*session, journalKind(), shown)).saved);
    // The sum is zero only if both old items are gone. Had the edit added items without releasing
    // the stored ones, the old sides would still count here.
    EXPECT_EQ(items(customer, "2") + items(supplier, "1"), 0);
    EXPECT_EQ(items(customer, "1"), 1);
    EXPECT_EQ(items(supplier, "2"), 1);

    // Another own account: the stored one leaves its item.
    {
        WriteResult read;
        // Read again before the next change, so that the edit starts from what the last save
        // stored.
        ASSERT_TRUE(LoadVoucher(*session, journalKind(), r.file1Id, shown, read))
            << read.message().toStdString();
    }
    shown.actId = bank;
    shown.grpId = bankGrp;
    ASSERT_TRUE(shownPost(PostVoucher(*session, journalKind(), shown)).saved);
    EXPECT_EQ(count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ?"), {customer}), 0);

    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, journalKind(), r.file1Id, shown, read))
            << read.message().toStdString();
    }
    // Back to the customer, so that the delete has an item to release for the own account as well
    // as for the supplier's line.
    shown.actId = customer;
    shown.grpId = cusGrp;
    ASSERT_TRUE(shownPost(PostVoucher(*session, journalKind(), shown)).saved);
    ASSERT_TRUE(showsOk(DeleteVoucher(*session, journalKind(), shown)));
    // Counted over the whole table, so an item left behind by any of the three edits would show up
    // here too.
    EXPECT_EQ(count(dat, QStringLiteral("AgA1")), 0);
    EXPECT_EQ(count(dat, QStringLiteral("File1")) + count(dat, QStringLiteral("File2")), 0);
    EXPECT_EQ(prompter().texts().last(), kVoucherDeleted);
}

// The dialog of an edit that turns the journal's side reads the account as
// the save finds it: the journal's own item on the old side already gone.
TEST_F(JournalTest, AnEditedJournalsDialogShowsTheAccountAsItsSaveFindsIt) {
    // The bill stands on side "2" with 600 open. The journal first posts 500 on that same side, so
    // it does not settle the bill but leaves an item of its own beside it.
    const long long bill = addOpenItem(supplier, supGrp, 170, QStringLiteral("PB"), 1,
                                       QDate(2023, 5, 1), QStringLiteral("2"), 600);
    const PostResult r = postAnswered(
        journalKind(), voucher(supplier, supGrp, 500, {{rent, 500}}, "2"), [](AdjustmentGrid&) {});
    ASSERT_TRUE(r.saved);
    Voucher shown;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, journalKind(), r.file1Id, shown, read))
            << read.message().toStdString();
    }
    // On side "1" the journal can now be set against items on side "2". Without the early release
    // its own 500 would be listed there next to the bill.
    shown.ownEffect = QStringLiteral("1");
    ASSERT_TRUE(postAnswered(journalKind(), shown, [&](AdjustmentGrid& g) {
                    // One row, and it is the bill. A fatal failure here leaves the callback alone,
                    // not the whole test.
                    ASSERT_EQ(g.rowCount(), 1);
                    EXPECT_EQ(g.row(0).choice.agA1Id, bill);
                    g.setAdjusted(0, Money::fromDouble(500));
                }).saved);
    // 600 less the 500 set in the dialog. As the bill took the full amount, no item remains for
    // the journal itself.
    EXPECT_EQ(pendingOf(bill), Money::fromDouble(100));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"), QStringLiteral("DocId = 69")), 0);
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("Voucher Saved."));
}

// A party on two lines of a journal is settled once, for both amounts.
TEST_F(JournalTest, APartyOnTwoLinesIsAdjustedOnceForTheirSum) {
    const long long bill = addOpenItem(supplier, supGrp, 170, QStringLiteral("PB"), 1,
                                       QDate(2023, 5, 1), QStringLiteral("2"), 600);
    QList<AdjustmentGrid> shown;
    // The callback changes nothing, so the 500 found below is what the grid proposed by itself.
    // Each grid that was opened is collected in shown.
    const PostResult r = postAnswered(
        journalKind(), voucher(bank, bankGrp, 500, {{supplier, 200}, {supplier, 300}}),
        [](AdjustmentGrid&) {}, &shown);
    ASSERT_TRUE(r.saved);
    // One grid for 200 + 300; settling line by line would have opened two.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].total(), Money::fromDouble(500));
    EXPECT_EQ(pendingOf(bill), Money::fromDouble(100));
    Voucher v;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, journalKind(), r.file1Id, v, read))
            << read.message().toStdString();
    }
    // The supplier's lines now come to 200 + 400 = 600. The edit gives back the earlier 500 before
    // it adjusts, so the bill's full 600 is open again and ends at nothing pending.
    v.lines[1].amt = Money::fromDouble(400);
    ASSERT_TRUE(postAnswered(journalKind(), v, [](AdjustmentGrid& g) { g.autoAdjust(); }).saved);
    EXPECT_EQ(pendingOf(bill), Money());
    EXPECT_EQ(number(QStringLiteral("Select Sum(DocAmt) from AgA1 where DocId = 69")), 0.0);
}

TEST_F(JournalTest, AJournalTiedToASalesBillKeepsItsSurchargeInStep) {
    addBill();
    struct Case {
        long long linkId;
        double amount;
        double surRate, surVal;
    };
    // The bill's base is 1181 (1180.40 taken up to the rupee); 100 of it is
    // 8.47 %.
    for (const Case& c :
         {Case{3, 118.10, 10.0, 50}, Case{3, 100, 8.47, 50}, Case{4, 118.10, 4, 118.10}}) {
        SCOPED_TRACE(c.linkId);
        // The delete that ends each round sets one of these to 0, so both are put back before the
        // next journal is tied.
        exec(session->cnDat, QStringLiteral("Update SP set SurRate = 4, SurVal = 50"));
        Voucher v = tiedJournal(c.linkId);
        EXPECT_EQ(v.tie.sourceText, QStringLiteral("SB12"));
        // The edit is allowed but limited to the amounts, and the user is told that the bill will
        // follow.
        EXPECT_EQ(
            shownRead(prompter(),
                      [&](WriteResult& told) { return CheckEditTie(journalKind(), v, told); }),
            EditGrant::AmountsOnly);
        EXPECT_EQ(prompter().texts().last(),
                  QStringLiteral("This voucher is entered from Sales Bill 'SB12' ; Editing this "
                                 "amount, will also change amount in Bill."));
        // Header and line change together, as the lines must add up to the header.
        v.amount = Money::fromDouble(c.amount);
        v.lines[0].amt = v.amount;
        ASSERT_TRUE(shownPost(PostVoucher(*session, journalKind(), v)).saved);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("Select SurRate from SP")), c.surRate);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("Select SurVal from SP")), c.surVal);

        // Set before the call, because CheckDeleteTie asks its question through the prompter.
        prompter().answer(MsgAnswer::Yes);
        WriteResult tie;
        ASSERT_TRUE(CheckDeleteTie(journalKind(), v, prompter(), tie));
        EXPECT_TRUE(tie.ok);
        EXPECT_EQ(prompter().texts().last(),
                  QStringLiteral("This Voucher is entered from Sales Bill 'SB12' ; Deleting this "
                                 "will also change amount in Bill.\n Continue Process?"));
        ASSERT_TRUE(showsOk(DeleteVoucher(*session, journalKind(), v)));
        // Deleting clears the field that this journal drove, the rate for LinkId 3 and the value
        // for LinkId 4.
        EXPECT_DOUBLE_EQ(number(c.linkId == 3 ? QStringLiteral("Select SurRate from SP")
                                              : QStringLiteral("Select SurVal from SP")),
                         0);
        // The joining row must go with the journal; the next round inserts it again under the same
        // id.
        EXPECT_EQ(count(session->cnDat, QStringLiteral("MdlsDefM")), 0);
    }
}

TEST_F(JournalTest, AJournalThatIsTheBillsLinkIsNotEditedButMayBeDeleted) {
    // The 9 is there to be told apart from the 0 that the delete should leave.
    addBill(9);
    Voucher v = tiedJournal(5);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) { return CheckEditTie(journalKind(), v, told); }),
              EditGrant::Refused);
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Can't Edit. This voucher is entered from Sales Bill 'SB12'"));
    EXPECT_EQ(prompter().titles().last(), QStringLiteral("Edit Message"));
    // Declining makes CheckDeleteTie return false while the status stays ok: the user's "no" is
    // not an error.
    prompter().answer(MsgAnswer::No);
    WriteResult tie;
    EXPECT_FALSE(CheckDeleteTie(journalKind(), v, prompter(), tie));
    EXPECT_TRUE(tie.ok);
    // DeleteVoucher does not ask again; the question belongs to CheckDeleteTie, so the delete goes
    // through here in spite of the "No" above.
    ASSERT_TRUE(showsOk(DeleteVoucher(*session, journalKind(), v)));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("Select LinkId from SP")), 0);
    // The surcharge keeps its starting rate, since this tie concerns the bill's LinkId and not its
    // amounts.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("Select SurRate from SP")), 4);
}

TEST_F(JournalTest, ACreditNoteLogsItsEditAndDelete) {
    Voucher v = voucher(customer, cusGrp, 1000, {{interest, 1000}});
    const PostResult r = shownPost(PostVoucher(*session, creditNoteKind(), v));
    ASSERT_TRUE(r.saved);
    Voucher shown;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, creditNoteKind(), r.file1Id, shown, read))
            << read.message().toStdString();
    }
    // The edit and the delete each start from a fresh load, so the amounts in the log can be
    // followed: 1000 to 800, then 800 to 0.
    shown.amount = Money::fromDouble(800);
    shown.lines[0].amt = shown.amount;
    ASSERT_TRUE(shownPost(PostVoucher(*session, creditNoteKind(), shown)).saved);
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, creditNoteKind(), r.file1Id, shown, read))
            << read.message().toStdString();
    }
    ASSERT_TRUE(showsOk(DeleteVoucher(*session, creditNoteKind(), shown)));
    // The log is in a database of its own, reached through cnChng. Sorting by rowid within a type
    // gives the order of writing.
    QSqlQuery log = runQuery(session->cnChng, QStringLiteral("Select DocType, Action, AmtOld, "
                                                             "AmtNew from ActivityLog Order By 1, "
                                                             "rowid"));
    QStringList rows;
    while (log.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(log.value(0).toString(), log.value(1).toString())
                    .arg(log.value(2).toDouble())
                    .arg(log.value(3).toDouble());
    // Two rows for three actions: the first save of a credit note is not logged. A delete has 0 as
    // its new amount.
    EXPECT_EQ(rows, (QStringList{"CRNT Edited 1000 800", "CRNT Deleted 800 0"}));

    // A debit note logs nothing.
    const PostResult d = shownPost(
        PostVoucher(*session, debitNoteKind(), voucher(supplier, supGrp, 5, {{rent, 5}})));
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, debitNoteKind(), d.file1Id, shown, read))
            << read.message().toStdString();
    }
    ASSERT_TRUE(showsOk(DeleteVoucher(*session, debitNoteKind(), shown)));
    // Still the two rows of the credit note, after a debit note was both saved and deleted.
    EXPECT_EQ(count(session->cnChng, QStringLiteral("ActivityLog")), 2);
}

TEST_F(JournalTest, AGeneratedJournalTakesItsTieAlongWhenDeleted) {
    const long long autoJv = addVoucher(QDate(2023, 6, 1), {supplier, supGrp, "1", 20},
                                        {{rent, expGrp, "2", 20}}, 69, QStringLiteral("Auto"), 1);
    // A second journal of the same series, there to show that the delete is confined to its own
    // tie.
    const long long other = addVoucher(QDate(2023, 6, 2), {supplier, supGrp, "1", 30},
                                       {{rent, expGrp, "2", 30}}, 69, QStringLiteral("Auto"), 2);
    // Each tie names its journal in DstId with document type 69. The source id is 40 more than the
    // journal's, so the two columns cannot be mistaken for each other.
    for (const long long id : {autoJv, other})
        exec(session->cnDat,
             QStringLiteral("Insert into System (SystemId, ScrType, ScrId, ScrDocId, "
                            "DstType, DstId, DstDocId) values (?, '1', ?, 170, "
                            "'3', ?, 69)"),
             {id, 40 + id, id});
    {
        WriteResult read;
        // The prefix is stored as "Auto" and found as "auto", so the lookup ignores case.
        EXPECT_GT(findVoucher(*session, journalKind(), QStringLiteral("auto"), 1, read), 0);
    }
    Voucher v;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, journalKind(), autoJv, v, read))
            << read.message().toStdString();
    }
    ASSERT_TRUE(showsOk(DeleteVoucher(*session, journalKind(), v)));
    // One of the two ties is left, and the next check shows that it is the other journal's.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("System")), 1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("System"), QStringLiteral("DstId = ?"), {other}),
              1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 1);
}

TEST_F(JournalTest, ADeleteThatFailsHalfWayLeavesEverythingAndSaysSo) {
    const QSqlDatabase& dat = session->cnDat;
    Voucher v;
    ASSERT_NO_FATAL_FAILURE(v = savedCreditNote());
    // The header refuses to go after the adjustments and lines went.
    exec(dat, QStringLiteral("Create Trigger KeepHeader Before Delete On File1 Begin Select "
                             "Raise(Abort, 'kept'); End"));
    // Drops the texts of the save, so that the single message expected below can be the failure
    // alone.
    prompter().clear();
    EXPECT_FALSE(showsOk(DeleteVoucher(*session, creditNoteKind(), v)));
    exec(dat, QStringLiteral("Drop Trigger KeepHeader"));
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_TRUE(prompter().texts()[0].contains(QStringLiteral("kept")));
    // Header, line and both bill-wise items are back, which shows that the delete is undone as a
    // whole. There are two items because customer and supplier are both parties.
    EXPECT_EQ(count(dat, QStringLiteral("File1")), 1);
    EXPECT_EQ(count(dat, QStringLiteral("File2")), 1);
    EXPECT_EQ(count(dat, QStringLiteral("AgA1")), 2);
    // No entry either: a delete that did not stand must not appear in the log.
    EXPECT_EQ(count(session->cnChng, QStringLiteral("ActivityLog")), 0);
}

TEST_F(JournalTest, ADeleteWhoseLogCannotBeWrittenStandsAndSaysSoBeforeItsMessage) {
    Voucher v;
    ASSERT_NO_FATAL_FAILURE(v = savedCreditNote());
    // Blocks the log's database alone; the voucher's own tables can still be changed.
    exec(session->cnChng, QStringLiteral("Create Trigger NoLog Before Insert On ActivityLog Begin "
                                         "Select Raise(Abort, 'no log'); End"));
    prompter().clear();
    // Kept instead of being passed straight to showsOk, so that the status and the tables can be
    // checked before anything is shown.
    const WriteResult st = DeleteVoucher(*session, creditNoteKind(), v);
    EXPECT_TRUE(st.ok);
    // The voucher is gone although its log entry failed; a failure in the log does not bring it
    // back or turn the status to failed.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 0);
    st.show(prompter());
    ASSERT_EQ(prompter().texts().size(), 2) << prompter().texts().join('|').toStdString();
    // The log's failure comes first and names the step it arose in; the usual message about the
    // delete follows it.
    EXPECT_TRUE(prompter().texts()[0].startsWith(QStringLiteral("(SaveActivityLog) ")));
    EXPECT_TRUE(prompter().texts()[0].contains(QStringLiteral("no log")));
    EXPECT_EQ(prompter().texts()[1], kVoucherDeleted);
}

}  // namespace
