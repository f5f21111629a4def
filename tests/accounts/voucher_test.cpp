// Payment and receipt vouchers without a screen: the number series, the
// account look-ups, the cheque and cash checks, the save with its bill-wise
// step and activity log, the protections of tied receipts, the delete and
// the search list.
#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "security/passwords.h"
#include "voucher_fixture.h"
#include "vouchers/voucher_save.h"
#include "vouchers/voucher_search_screen.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

// Shared ground for the voucher tests: two banks, an expense account and a supplier on top of the
// base fixture's cash account. The tests build a Voucher in memory, hand it to the voucher
// functions with the session, then compare what the prompter was told and what the tables hold.
// The bank's name "A" matters, as the cheque refusal quotes it.
class VoucherTest : public test::VoucherFixture {
  protected:
    // A save's result, with what it told after its commit shown as the
    // voucher screen shows it.
    vouchers::PostResult shownPost(vouchers::PostResult r) {
        // PostVoucher puts its messages in the result and does not show them, so they are passed
        // to the prompter here. The result is handed back so that a test can go on to read saved,
        // file1Id or docNo.
        r.told.show(prompter());
        return r;
    }
    void SetUp() override {
        VoucherFixture::SetUp();
        bankA = addAccount(QStringLiteral("A"), bankGrp, QStringLiteral("BA"));
        bankB = addAccount(QStringLiteral("B"), bankGrp, QStringLiteral("BB"));
        rent = addAccount(QStringLiteral("Rent"), expGrp, QStringLiteral("E1"));
        supplier = addAccount(QStringLiteral("Mehta Steels"), supGrp, QStringLiteral("AB12"));
        // Tests count the messages or read the first one, so nothing told while the accounts were
        // added may remain in the list.
        prompter().clear();
    }

    // Builds a voucher in memory without saving it; each line pairs an account id with an amount.
    // The prefix is PV whatever kind the voucher is later checked as, so a receipt built here
    // carries PV too. The cheque date starts equal to the voucher date, which lets a test see when
    // a check replaces it.
    Voucher payment(long long own, long long grp, const QList<std::pair<long long, double>>& lines,
                    const QString& chqNo = {}) {
        Voucher v = voucherOf(QStringLiteral("PV"), own, grp, lines);
        v.chqNo = chqNo;
        v.chqDate = v.docDate;
        return v;
    }

    // Reads one value and shows a read error in the prompter. Counts and row ids come back as
    // double too, which is exact for whole numbers of this size.
    double number(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
        return shownRead(prompter(),
                         [&](WriteResult& st) { return GetSqlNumber(db, sql, values, st); });
    }

    long long bankA = 0, bankB = 0, rent = 0, supplier = 0;
};

// Forty-one payments numbered 1 to 41 make 42 the next number for "pv ", since the prefix is
// compared without its outer blanks and in any case. The same prefix starts at 1 for receipts,
// because each kind has its own series, and a prefix not used before also starts at 1.
TEST_F(VoucherTest, NumbersFollowThePrefixTrimmedInAnyCase) {
    for (int n = 1; n <= 41; ++n)
        addVoucher(QDate(2023, 5, 1), {cash, cashGrp, "2", 1}, {{rent, expGrp, "1", 1}}, 68,
                   QStringLiteral("PV"), n);
    const VoucherKind& k = paymentKind();
    WriteResult read;
    EXPECT_EQ(nextVoucherNo(*session, k, QStringLiteral("pv "), read), 42);
    EXPECT_EQ(nextVoucherNo(*session, k, QStringLiteral("CV"), read), 1);
    EXPECT_EQ(nextVoucherNo(*session, receiptKind(), QStringLiteral("PV"), read), 1);
    // The number is compared as a number, so "007" finds voucher 7. A voucher that does not exist
    // gives id 0, as 42 does below.
    EXPECT_GT(
        findVoucher(*session, k, QStringLiteral(" pv"), QStringLiteral("007").toLongLong(), read),
        0);
    EXPECT_EQ(findVoucher(*session, k, QStringLiteral("PV"), 42, read), 0);
    EXPECT_EQ(proposedVoucherPrefix(*session, k, read), QStringLiteral("PV"));
    // One result collects the outcome of all these look-ups. It must still be ok here, which shows
    // that finding no voucher is an answer and not a read error.
    EXPECT_TRUE(read.ok);
}

// A code or name must match in full once blanks and case are set aside: " ab12 " finds AB12, while
// AB1 and "Cash In" are mere beginnings and find nothing. The list of group types after the text
// narrows the search, and an empty one does not. Not finding an account leaves the read result ok.
TEST_F(VoucherTest, AccountsAreFoundByExactCodeOrNameAndLinesRefuseRepeats) {
    WriteResult read;
    auto found = findAccount(*session, AccountBy::Code, QStringLiteral(" ab12 "), {},
                             {QStringLiteral("PERS")}, read);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->actId, supplier);
    EXPECT_FALSE(findAccount(*session, AccountBy::Code, QStringLiteral("AB1"), {}, {}, read));
    EXPECT_TRUE(findAccount(*session, AccountBy::Name, QStringLiteral("cash in hand"),
                            paymentKind().ownGroupTypes, {}, read));
    EXPECT_FALSE(findAccount(*session, AccountBy::Name, QStringLiteral("Cash In"), {}, {}, read));
    // The own account list takes only cash and bank accounts.
    EXPECT_FALSE(findAccount(*session, AccountBy::Code, QStringLiteral("E1"),
                             paymentKind().ownGroupTypes, {}, read));
    EXPECT_TRUE(read.ok);

    // The supplier stands on row 0 and rent on row 1, so row 2 below is the line being entered,
    // one past the last stored one.
    const Voucher v = payment(bankA, bankGrp, {{supplier, 1}, {rent, 2}});
    EXPECT_EQ(lineAccountRefusal(paymentKind(), v, 2, bankA)->message.text, kOwnAccountSelected);
    EXPECT_EQ(lineAccountRefusal(paymentKind(), v, 2, supplier)->message.text, kAccountRepeated);
    EXPECT_EQ(lineAccountRefusal(receiptKind(), v, 2, rent)->message.title,
              QStringLiteral("validation Message"));
    // Row 0 already holds the supplier. Entering it there again is no repeat, because a row is not
    // compared with itself.
    EXPECT_FALSE(lineAccountRefusal(paymentKind(), v, 0, supplier));
    // The journal and the notes take one account on several lines, never
    // the own account.
    for (const VoucherKind* k : {&journalKind(), &debitNoteKind(), &creditNoteKind()}) {
        EXPECT_FALSE(lineAccountRefusal(*k, v, 2, supplier)) << k->screenName.toStdString();
        EXPECT_EQ(lineAccountRefusal(*k, v, 2, bankA)->message.text, kOwnAccountSelected);
    }
}

// These checks need no session, so the test runs without the fixture. The message names the side
// the line is posted to, opposite to the own account: debit for a payment, credit for a receipt.
// For a journal the choice decides, so own effect "1" gives a credit line and "2" a debit line. A
// negative amount is refused with the words for zero, and 0.01 is enough to pass.
TEST(VoucherLineRows, ARowLeftNeedsItsAmountAndAPersonalLineItsUnderAccount) {
    // A copy of the kind is changed, so the payment kind that other tests use keeps refusing zero
    // lines.
    VoucherKind keepsZero = paymentKind();
    keepsZero.zeroLinesAllowed = true;
    auto line = [](double amount, const char* grpType = "EXPN", long long under = 0) {
        VoucherLine l;
        l.actId = 7;
        l.amt = Money::fromDouble(amount);
        l.grpType = QString::fromLatin1(grpType);
        l.underActId = under;
        return l;
    };
    struct Case {
        const VoucherKind* kind;
        QString ownEffect;  // the journal's Dr/Cr choice
        VoucherLine line;
        QString text;  // empty: the row passes
        QString title;
    };
    const QString zeroDebit = QStringLiteral("Debit Amount should not be zero.");
    const QString zeroCredit = QStringLiteral("Credit Amount should not be zero.");
    const QString noUnder = QStringLiteral("Enter Under Account name.");
    for (const Case& c : {
             Case{&paymentKind(), {}, line(0), zeroDebit, kTitleValidation},
             Case{&receiptKind(), {}, line(-5), zeroCredit, kTitleValidation},
             Case{&journalKind(), QStringLiteral("1"), line(0), zeroCredit, kTitleValidation},
             Case{&journalKind(), QStringLiteral("2"), line(0), zeroDebit, kTitleValidation},
             Case{&keepsZero, {}, line(0), {}, {}},
             Case{&paymentKind(), {}, line(10, "PERS"), noUnder, kTitleValidationUpper},
             Case{&paymentKind(), {}, line(10, "PERS", 9), {}, {}},
             Case{&paymentKind(), {}, line(0.01), {}, {}},
         }) {
        Voucher v;
        v.ownEffect = c.ownEffect;
        const std::optional<Refusal> r = lineRowRefusal(*c.kind, v, c.line);
        // A row that passes gives no refusal, which is turned into an empty text here so that
        // passing and refused cases share one comparison.
        EXPECT_EQ(r ? r->message.text : QString(), c.text) << c.kind->screenName.toStdString();
        EXPECT_EQ(r ? r->message.title : QString(), c.title);
    }
}

TEST_F(VoucherTest, BalancesShowTheirSideAndPhotoKeysRunTogether) {
    addOpening(supplier, supGrp, -250);
    EXPECT_EQ(balanceText(*session, supplier, QDate(2023, 6, 1)), QStringLiteral("250.00 Cr"));
    EXPECT_EQ(balanceText(*session, rent, QDate(2023, 6, 1)), QStringLiteral("0.00 Dr"));
    EXPECT_EQ(voucherPhotoKey(1, 2, 68, QStringLiteral(" PV "), 7), QStringLiteral("1268PV7"));
    EXPECT_EQ(payeePhotoKey(1, 57), QStringLiteral("157"));
}

// A cheque number is unique within its bank, not across banks. With 123456 used by PV5 of bank A,
// a new voucher of bank A is refused, one of bank B passes, and PV5 itself passes because a
// voucher under edit is not compared with its own stored row.
TEST_F(VoucherTest, AChequeOfABankIsIssuedOnce) {
    const long long pv5 = addVoucher(QDate(2023, 4, 2), {bankA, bankGrp, "2", 10},
                                     {{rent, expGrp, "1", 10}}, 68, QStringLiteral("PV"), 5);
    // The cheque number is written straight into the header row, because the voucher was added
    // above without one.
    exec(session->cnDat, QStringLiteral("Update File1 set ChqNo = '123456' where File1Id = ?"),
         {pv5});
    struct Case {
        long long bank;
        long long file1Id;
        bool refused;
    };
    for (const Case& c : {Case{bankA, 0, true}, Case{bankB, 0, false}, Case{bankA, pv5, false}}) {
        prompter().clear();
        Voucher v = payment(c.bank, bankGrp, {{rent, 10}}, QStringLiteral("123456"));
        v.file1Id = c.file1Id;
        const std::optional<Refusal> a = validated(paymentKind(), v);
        EXPECT_EQ(a.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(prompter().texts().value(0),
                      QStringLiteral("The cheque number 123456 of bank A has already been issued "
                                     "in payment voucher PV5 dated 02-Apr-2023"));
            EXPECT_EQ(prompter().titles().value(0), QStringLiteral("Cheque already issued"));
        }
    }
}

// Each of the four vouchers fails in one place, and validated must answer with exactly one message
// and the name of the field to return to. A voucher without an own account has id 0 for it.
TEST_F(VoucherTest, TheChecksBeforeASaveComeInTheirOrder) {
    struct Case {
        Voucher v;
        QString message;
        QString focus;
    };
    Voucher noLines = payment(cash, cashGrp, {});
    Voucher zero = payment(cash, cashGrp, {{rent, 10}, {supplier, 0}});
    Voucher noCheque = payment(bankA, bankGrp, {{rent, 10}});
    Voucher noAccount = payment(0, 0, {{rent, 10}});
    // The cases are copied in the loop because validated takes a voucher it may change, as the
    // cash payment below shows.
    for (Case c : {Case{noAccount, QStringLiteral("Enter Account name."), "txtActCode"},
                   Case{noCheque, QStringLiteral("Enter Cheque No."), "txtChqNo"},
                   Case{noLines, QStringLiteral("Enter atleast one debit transaction."), "Fg"},
                   Case{zero, QStringLiteral("Debit Amount should not be zero."), "Fg"}}) {
        prompter().clear();
        const std::optional<Refusal> a = validated(paymentKind(), c.v);
        ASSERT_TRUE(a);
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
        EXPECT_EQ(a->focus, c.focus);
    }
    // The refused row counts from zero: the supplier's zero amount is on the second line, so the
    // row is 1.
    EXPECT_EQ(validated(paymentKind(), zero)->row, 1);

    // A cash payment keeps no cheque; a bank receipt needs the drawn-on bank.
    Voucher fromCash = payment(cash, cashGrp, {{rent, 10}}, QStringLiteral("999"));
    // The check passes and changes the voucher it was given: the number 999 is cleared and the
    // cheque date, which payment had set to the voucher date, becomes today. A caller must
    // therefore save the voucher that was checked, not an earlier copy.
    EXPECT_FALSE(validated(paymentKind(), fromCash));
    EXPECT_EQ(fromCash.chqNo, QString());
    EXPECT_EQ(fromCash.chqDate, QDate::currentDate());
    prompter().clear();
    // The receipt has a cheque number, so it gets past that check and stops at the missing bank
    // name.
    Voucher receipt = payment(bankA, bankGrp, {{rent, 10}}, QStringLiteral("77"));
    EXPECT_TRUE(validated(receiptKind(), receipt));
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Enter Bank Name.")});
}

// CheckCash weighs the amount typed on one row, together with the voucher's other lines, against
// the cash balance. Paying out the whole balance is allowed: with 800 in hand, 800 passes and 1000
// is refused.
TEST_F(VoucherTest, CashMayNotBeIssuedBeyondItsBalance) {
    addOpening(cash, cashGrp, 800);
    auto cashPasses = [this](const Voucher& v, int row, Money amount) {
        const WriteResult st = CheckCash(*session, v, row, amount);
        st.show(prompter());
        return st.ok;
    };
    Voucher v = payment(cash, cashGrp, {});
    EXPECT_FALSE(cashPasses(v, 0, Money::fromDouble(1000)));
    EXPECT_EQ(prompter().texts().value(0),
              QStringLiteral("You are issuing cash more than balance.\n\nCash balance is 800.00 "
                             "Dr\nAnd you are issueing 1000.00 Dr"));
    EXPECT_EQ(prompter().titles().value(0), QStringLiteral("Cash control message"));
    EXPECT_TRUE(cashPasses(v, 0, Money::fromDouble(800)));

    addOpening(cash, cashGrp, 100);  // 900 now
    // The stored line of 500 sits on row 0. Typing 500 on row 1 makes 1000 against a balance of
    // 900 and is refused. Typing 900 on row 0 passes, because the typed amount takes the place of
    // that row's stored 500 and is not added to it.
    v.lines << VoucherLine{rent, 0, QString(), Money::fromDouble(500)};
    EXPECT_FALSE(cashPasses(v, 1, Money::fromDouble(500)));
    EXPECT_TRUE(cashPasses(v, 0, Money::fromDouble(900)));  // line 1 itself
    // A bank pays without the check; a cash account in credit pays nothing.
    EXPECT_TRUE(cashPasses(payment(bankA, bankGrp, {}), 0, Money::fromDouble(1e6)));
    // The openings now add up to 800 + 100 - 1000 = -100, shown as 100.00 Cr. With no cash in hand
    // even an amount of 1 is refused, and with a different opening sentence.
    addOpening(cash, cashGrp, -1000);
    prompter().clear();
    EXPECT_FALSE(cashPasses(v, 1, Money::fromDouble(1)));
    EXPECT_TRUE(prompter().texts().value(0).startsWith(
        QStringLiteral("There is not enough cash balance of this account.\n\nCash balance is "
                       "100.00 Cr")));

    // A balance that cannot be read refuses with the read's error, not as a
    // balance of nothing.
    exec(session->cnDat, QStringLiteral("ALTER TABLE File2 RENAME TO File2Gone"));
    const WriteResult unread = CheckCash(*session, v, 1, Money::fromDouble(1));
    EXPECT_FALSE(unread.ok);
    EXPECT_TRUE(unread.message().contains(QStringLiteral("File2")))
        << unread.message().toStdString();
    EXPECT_FALSE(unread.message().contains(QStringLiteral("cash balance")));
}

// A saved payment under edit is counted once, as typed: the balance leaves
// its stored amount out, whether the edit raises or lowers it.
TEST_F(VoucherTest, AnEditedCashPaymentIsCheckedAgainstTheBalanceOfTheOthers) {
    // Receipts of 1000 less payments of 500 and 400 leave 100 for a new payment. Editing the first
    // payment leaves its 500 out, so 1000 - 400 = 600 may be paid; editing the second leaves 1000
    // - 500 = 500. The limit itself passes and one paisa more, 600.01, is refused.
    addVoucher(QDate(2023, 5, 2), {cash, cashGrp, "1", 1000}, {{supplier, supGrp, "2", 1000}}, 67,
               QStringLiteral("RV"), 1);
    const long long pv1 = addVoucher(QDate(2023, 5, 3), {cash, cashGrp, "2", 500},
                                     {{rent, expGrp, "1", 500}}, 68, QStringLiteral("PV"), 1);
    const long long pv2 = addVoucher(QDate(2023, 5, 4), {cash, cashGrp, "2", 400},
                                     {{rent, expGrp, "1", 400}}, 68, QStringLiteral("PV"), 2);
    struct Case {
        long long file1Id;  // 0: a new payment
        double amount;
        const char* refusedWith;  // the balance shown, nullptr: it passes
    };
    for (const Case& c : {
             Case{0, 100, nullptr},
             Case{0, 150, "100.00 Dr"},
             Case{pv1, 600, nullptr},  // up, within what the others leave
             Case{pv1, 300, nullptr},  // down
             Case{pv1, 600.01, "600.00 Dr"},
             Case{pv2, 500, nullptr},
             Case{pv2, 550, "500.00 Dr"},
         }) {
        prompter().clear();
        // The amount stands both in the voucher's line and in the argument for row 0. It counts
        // once, since the row being typed is left out of the stored lines.
        Voucher v = payment(cash, cashGrp, {{rent, c.amount}});
        v.file1Id = c.file1Id;
        const WriteResult st = CheckCash(*session, v, 0, Money::fromDouble(c.amount));
        st.show(prompter());
        EXPECT_EQ(st.ok, c.refusedWith == nullptr) << c.file1Id << " " << c.amount;
        if (c.refusedWith) {
            EXPECT_TRUE(prompter().texts().value(0).contains(QStringLiteral("Cash balance is ") +
                                                             QLatin1String(c.refusedWith)))
                << prompter().texts().value(0).toStdString();
        }
    }
}

TEST_F(VoucherTest, APaymentIsSavedToThePaisaAndAnEditRewritesItInPlace) {
    SetEditDeletePassword(session->cnSys, companyId, QStringLiteral("x"));
    // 0.10 and 0.20 do not add up to exactly 0.30 as doubles, so the header amount is compared
    // below as Money of 30 paise, which must match to the paisa.
    Voucher v = payment(bankA, bankGrp, {{supplier, 0.10}, {rent, 0.20}}, QStringLiteral("42"));
    // A name of 120 characters is longer than what is kept: the save cuts it to 100 and does not
    // fail.
    v.paidTo = QString(120, QLatin1Char('p'));
    ASSERT_FALSE(validated(paymentKind(), v));
    const PostResult r = shownPost(PostVoucher(*session, paymentKind(), v));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("Voucher Saved."));
    const QSqlDatabase& dat = session->cnDat;
    QSqlQuery q = runQuery(dat,
                           QStringLiteral("Select DocId, ActEffect, DocAmt, PaidTo, ChqNo "
                                          "from File1 where File1Id = ?"),
                           {r.file1Id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("68"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2"));
    EXPECT_EQ(Money::fromVariant(q.value(2)), Money::fromPaise(30));
    EXPECT_EQ(q.value(3).toString(), QString(100, QLatin1Char('p')));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("42"));
    // Ends the open select, so that its cursor does not hold a read lock on the year file while
    // the edit is written further down.
    q.finish();
    EXPECT_EQ(number(dat,
                     QStringLiteral("Select Count(*) from File2 where File1Id = ? And "
                                    "ActEffect = '1'"),
                     {r.file1Id}),
              2);
    EXPECT_NEAR(
        number(dat, QStringLiteral("Select Sum(Amt) from File2 where File1Id = ?"), {r.file1Id}),
        0.30, 1e-9);
    // Bill-wise: the supplier's line only.
    EXPECT_EQ(count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ?"), {supplier}), 1);
    EXPECT_EQ(count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ?"), {rent}), 0);

    Voucher loaded;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, paymentKind(), r.file1Id, loaded, read))
            << read.message().toStdString();
    }
    // The loaded voucher remembers the total it was stored with. After the edit the activity log
    // must show this 0.30 as the old amount, beside the new 0.10.
    EXPECT_EQ(loaded.loadedTotal, Money::fromPaise(30));
    // The highest line id before the edit. An edit keeps the header row and its id but replaces
    // the lines, so afterwards even the lowest line id must be above this one. Code that holds on
    // to a File2Id across an edit would point to a row that is gone.
    const long long oldLine = qint64(number(dat, QStringLiteral("Select Max(File2Id) from File2")));
    loaded.lines.removeLast();
    prompter().clear();
    ASSERT_TRUE(shownPost(PostVoucher(*session, paymentKind(), loaded)).saved);
    EXPECT_EQ(count(dat, QStringLiteral("File1")), 1);
    EXPECT_GT(number(dat, QStringLiteral("Select Min(File2Id) from File2 where File1Id = ?"),
                     {r.file1Id}),
              oldLine);
    EXPECT_NEAR(number(dat, QStringLiteral("Select DocAmt from File1")), 0.10, 1e-9);
    QSqlQuery log = runQuery(session->cnChng, QStringLiteral("Select DocType, Action, AmtOld, "
                                                             "AmtNew, DocPref, DocNo from "
                                                             "ActivityLog"));
    // The log holds exactly one row, for the edit: the first save of the voucher added none.
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), QStringLiteral("PMNT"));
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("Edited"));
    EXPECT_DOUBLE_EQ(log.value(2).toDouble(), 0.30);
    EXPECT_DOUBLE_EQ(log.value(3).toDouble(), 0.10);
    EXPECT_FALSE(log.next());
}

// A payment that settled two bills, edited: the dialog shows its saved
// adjustments first and what the clerk leaves there is saved; a dialog
// closed unsaved keeps them as they were.
TEST_F(VoucherTest, AnEditedPaymentSavesWhatItsAdjustmentDialogAnswers) {
    // Two open bills of 600 and 300, 900 together, which the payment below covers exactly.
    const long long b1 = addOpenItem(supplier, supGrp, 170, QStringLiteral("PB"), 1,
                                     QDate(2023, 5, 1), QStringLiteral("2"), 600);
    const long long b2 = addOpenItem(supplier, supGrp, 170, QStringLiteral("PB"), 2,
                                     QDate(2023, 5, 10), QStringLiteral("2"), 300);
    const QSqlDatabase& dat = session->cnDat;
    // The part of the payment not set against a bill, kept as the supplier's debit item under
    // DocId 68. Coalesce turns a sum over no rows into 0, so 0 means that nothing is left on
    // account, whether or not an item row exists.
    auto ownItem = [&] {
        return number(dat,
                      QStringLiteral("Select Coalesce(Sum(DocAmt), 0) from AgA1 where DocId = 68 "
                                     "And ActId = ? And ActEffect = '1'"),
                      {supplier});
    };
    QList<AdjustmentGrid> shown;
    // The answer leaves the grid untouched, yet both bills end up settled, so a new document's
    // dialog comes with its amounts already proposed.
    const PostResult r = postAnswered(
        paymentKind(), payment(bankA, bankGrp, {{supplier, 900}}, QStringLiteral("7")),
        [](AdjustmentGrid&) {}, &shown);
    ASSERT_TRUE(r.saved);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].newDocument());
    EXPECT_EQ(pendingOf(b1) + pendingOf(b2), Money());
    EXPECT_EQ(ownItem(), 0.0);

    Voucher v;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, paymentKind(), r.file1Id, v, read))
            << read.message().toStdString();
    }
    // The reloaded payment shows its saved 600 and 300 with nothing available. Setting the second
    // row to zero frees 300, so that bill is open again, its AgA2 row is gone and the payment
    // keeps 300 on account. A failed ASSERT inside the lambda leaves the lambda alone, not the
    // test.
    ASSERT_TRUE(postAnswered(paymentKind(), v, [&](AdjustmentGrid& g) {
                    ASSERT_FALSE(g.newDocument());
                    ASSERT_EQ(g.rowCount(), 2);
                    EXPECT_EQ(g.row(0).choice.agA1Id, b1);
                    EXPECT_EQ(g.cell(0, AdjustmentGrid::kSavedAmount), "600.00");
                    EXPECT_EQ(g.cell(1, AdjustmentGrid::kSavedAmount), "300.00");
                    EXPECT_EQ(g.available(), Money());
                    g.setAdjusted(1, Money());
                    EXPECT_EQ(g.available(), Money::fromDouble(300));
                }).saved);
    EXPECT_EQ(pendingOf(b1), Money());
    EXPECT_EQ(pendingOf(b2), Money::fromDouble(300));
    EXPECT_EQ(count(dat, QStringLiteral("AgA2"), QStringLiteral("AgA1Id = ?"), {b2}), 0);
    EXPECT_EQ(ownItem(), 300.0);

    // Raised to 1000 with the dialog closed: the bill it settles stays settled,
    // the other stays open and the rest is on account.
    v.lines[0].amt = Money::fromDouble(1000);
    // A null answer stands for the dialog closed unsaved. The 600 for the first bill is kept, and
    // of the new 1000 the remaining 400 goes on account instead of to the open second bill.
    ASSERT_TRUE(postAnswered(paymentKind(), v, nullptr).saved);
    EXPECT_EQ(pendingOf(b1), Money());
    EXPECT_EQ(pendingOf(b2), Money::fromDouble(300));
    EXPECT_EQ(ownItem(), 400.0);
}

// Number 1 is taken under PV, so the save moves on to 2 and reports it in docNo. The prefix " pv"
// counts as PV when numbers are compared, but is stored just as it was typed.
TEST_F(VoucherTest, ANumberTakenMeanwhileGivesTheNextFreeOne) {
    addVoucher(QDate(2023, 5, 1), {cash, cashGrp, "2", 1}, {{rent, expGrp, "1", 1}}, 68,
               QStringLiteral("PV"), 1);
    Voucher v = payment(cash, cashGrp, {{rent, 5}});
    v.docPref = QStringLiteral(" pv");
    const PostResult r = shownPost(PostVoucher(*session, paymentKind(), v));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.docNo, 2);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetSqlText(
                                session->cnDat,
                                QStringLiteral("Select DocPref from File1 where File1Id = ?"),
                                {r.file1Id}, st);
                        }),
              QStringLiteral(" pv"));
}

// A line for a person is posted to the account it stands under. File2 carries the supplier, so the
// ledger and the bill-wise step see the supplier, while File3 keeps the person beside that line.
// Loading has to join the two again, or a second save would lose the person.
TEST_F(VoucherTest, AMemoLineIsPostedToItsUnderAccountAndReadBack) {
    const long long persGrp = addGroup(QStringLiteral("Persons"), QStringLiteral("PERS"));
    const long long person = addAccount(QStringLiteral("Ramesh"), persGrp, QStringLiteral("P1"));
    Voucher v = payment(cash, cashGrp, {});
    v.lines << VoucherLine{person, supplier, QStringLiteral("PERS"), Money::fromDouble(75)};
    const PostResult r = shownPost(PostVoucher(*session, paymentKind(), v));
    ASSERT_TRUE(r.saved);
    const QSqlDatabase& dat = session->cnDat;
    EXPECT_EQ(number(dat, QStringLiteral("Select ActId from File2 where File1Id = ?"), {r.file1Id}),
              supplier);
    EXPECT_EQ(number(dat,
                     QStringLiteral("Select PersId from File3 where File2Id = (Select "
                                    "File2Id from File2 where File1Id = ?)"),
                     {r.file1Id}),
              person);
    // The bill-wise step knows the line by the account it is posted to.
    EXPECT_EQ(count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ?"), {supplier}), 1);
    Voucher back;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, paymentKind(), r.file1Id, back, read))
            << read.message().toStdString();
    }
    ASSERT_EQ(back.lines.size(), 1);
    EXPECT_EQ(back.lines[0].actId, person);
    EXPECT_EQ(back.lines[0].underActId, supplier);
    EXPECT_EQ(back.lines[0].grpType, QStringLiteral("PERS"));
    // Saved again unchanged: still one adjustment item, memo rewritten.
    ASSERT_TRUE(shownPost(PostVoucher(*session, paymentKind(), back)).saved);
    EXPECT_EQ(count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ?"), {supplier}), 1);
    EXPECT_EQ(count(dat, QStringLiteral("File3")), 1);
    // Deleting releases the supplier's items with the rows.
    ASSERT_TRUE(showsOk(DeleteVoucher(*session, paymentKind(), back)));
    EXPECT_EQ(count(dat, QStringLiteral("AgA1"), QStringLiteral("ActId = ?"), {supplier}), 0);
    EXPECT_EQ(count(dat, QStringLiteral("File3")) + count(dat, QStringLiteral("File2")), 0);
    EXPECT_EQ(prompter().texts().last(), kVoucherDeleted);
}

TEST_F(VoucherTest, ReceiptsTiedToASalesBillAreProtected) {
    const QSqlDatabase& dat = session->cnDat;
    // The bill, row 7 of SP, holds the 500 received against it. The MdlsDefM row below ties bill 7
    // to the receipt by their two ids, and loading the receipt then finds the bill and names it
    // "SB 12".
    exec(dat,
         QStringLiteral("Insert into SP (SPId, DocId, DocPref, DocNo, NewId, OldId, AmtRct) "
                        "values (7, 165, 'SB', 12, ?, ?, 500)"),
         {companyId, yearId});
    const long long id = addVoucher(QDate(2023, 6, 1), {cash, cashGrp, "1", 500},
                                    {{supplier, supGrp, "2", 500}}, 67, QStringLiteral("RV"), 1);
    exec(dat,
         QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, EngnId, MdlFrTrnId, "
                        "EngnFrTrnId) values (3, 3, 1, 7, ?)"),
         {id});
    Voucher v;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, receiptKind(), id, v, read))
            << read.message().toStdString();
    }
    EXPECT_EQ(v.tie.sourceText, QStringLiteral("SB 12"));

    // LinkId 15: neither edited nor deleted.
    v.linkId = kLinkIdLockedReceipt;
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) { return CheckEditTie(receiptKind(), v, told); }),
              EditGrant::Refused);
    WriteResult tie;
    // A refused delete returns false and leaves its message in the result, so it must be shown
    // separately. The prompter is passed in for the tie that asks a question, as further down.
    EXPECT_FALSE(CheckDeleteTie(receiptKind(), v, prompter(), tie));
    tie.show(prompter());
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Can't Edit/Delete. This Voucher is entered from Sales Bill 'SB 12' ; "
                             "Deleting this will also change amount in Bill."));
    // Another tie: edit asks no delete question and changes amounts only.
    v.linkId = 0;
    // Cleared so that the first message read below is the one from this check, which offers an Ok
    // button and no choice.
    prompter().clear();
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) { return CheckEditTie(receiptKind(), v, told); }),
              EditGrant::AmountsOnly);
    EXPECT_EQ(prompter().shown().value(0).buttons, MsgButtons::Ok);
    v.lines[0].amt = Money::fromDouble(450);
    ASSERT_TRUE(shownPost(PostVoucher(*session, receiptKind(), v)).saved);
    // Saving the tied receipt carries its new amount into the bill, so the 500 received becomes
    // 450. The two would disagree if the save left the bill alone.
    EXPECT_DOUBLE_EQ(number(dat, QStringLiteral("Select AmtRct from SP where SPId = 7")), 450);

    // The answer is queued before the check runs, because the check asks its question at once and
    // goes on with what it gets.
    prompter().answer(MsgAnswer::Yes);
    WriteResult asked;
    ASSERT_TRUE(CheckDeleteTie(receiptKind(), v, prompter(), asked));
    EXPECT_TRUE(asked.ok);
    ASSERT_TRUE(showsOk(DeleteVoucher(*session, receiptKind(), v)));
    // The delete takes the receipt's amount back out of the bill and removes the tie row, but the
    // bill itself stays.
    EXPECT_DOUBLE_EQ(number(dat, QStringLiteral("Select AmtRct from SP where SPId = 7")), 0);
    EXPECT_EQ(count(dat, QStringLiteral("File1")) + count(dat, QStringLiteral("File2")) +
                  count(dat, QStringLiteral("MdlsDefM")),
              0);
}

TEST_F(VoucherTest, ALockHeldElsewhereWritesNothingAndSaysSo) {
    test::ShortBusyTimeout shortWait;
    // A second connection to the same year file is needed, since a connection is not blocked by
    // its own lock. BEGIN IMMEDIATE takes the write lock at once, without writing anything, so the
    // save meets it at its own first write.
    QSqlDatabase other =
        openDatabase(session->connectionName(QStringLiteral("lock")), session->pathOf(yearDbName));
    QSqlQuery lock(other);
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    const PostResult r =
        shownPost(PostVoucher(*session, paymentKind(), payment(cash, cashGrp, {{rent, 5}})));
    // The lock is released before the checks, so a failed ASSERT cannot leave the test with the
    // lock still held.
    lock.exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Someone else on network is working on same bill OR same data. Please "
                             "save this bill after some time."));
    EXPECT_EQ(prompter().shown()[0].title,
              QStringLiteral("Help message - Save bill after some time"));
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 0);
}

// A line the year file refuses after the header went in: the header goes
// too, and the clerk reads the database's words with the advice to save
// later, under "Informative message".
TEST_F(VoucherTest, AFailedLineUndoesTheWholeVoucherAndSaysWhy) {
    // Raise(Abort) undoes just the failing insert and leaves the transaction open, so the header
    // row would survive on its own. Finding File1 empty at the end shows that the save itself
    // rolled back.
    exec(session->cnDat,
         QStringLiteral("Create Trigger NoLines Before Insert On File2 Begin Select "
                        "Raise(Abort, 'lines refused'); End"));
    const PostResult r =
        shownPost(PostVoucher(*session, paymentKind(), payment(cash, cashGrp, {{rent, 5}})));
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(prompter().shown().size(), 1);
    const QString text = prompter().shown()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("(Saving): "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("lines refused"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Please save this bill after some time.")))
        << text.toStdString();
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Informative message"));
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 0);
}

// The vouchers are added as PV 1, PV 2, CV 1 and must be listed with CV first, so the order comes
// from prefix and number and not from the order of entry.
TEST_F(VoucherTest, TheSearchListsByPrefixAndNumberWithTheFirstLinesAccount) {
    for (const auto& [prefix, no] :
         {std::pair{QStringLiteral("PV"), 1}, {QStringLiteral("PV"), 2}, {QStringLiteral("CV"), 1}})
        addVoucher(QDate(2023, 6, no), {bankA, bankGrp, "2", 1}, {{supplier, supGrp, "1", 1}}, 68,
                   prefix, no);
    WriteResult read;
    const QList<SearchPickRow> rows =
        voucherPickRows(searchVouchers(*session, 68, read), VoucherPicker::WithAccount);
    QStringList texts;
    for (const SearchPickRow& r : rows) texts << r.cells[0];
    EXPECT_EQ(texts, (QStringList{"CV  1", "PV  1", "PV  2"}));
    EXPECT_EQ(rows[0].cells[1], QStringLiteral("01/Jun/2023"));
    // The same date with the year first, which sorts correctly as plain text; the shown form in
    // cell 1 would not.
    EXPECT_EQ(rows[0].cells[3], QStringLiteral("2023/06/01"));
    EXPECT_EQ(rows[0].cells[4], QStringLiteral("Mehta Steels"));
    // DocId 67 has no vouchers here. An empty list is a normal answer, so the read result stays
    // ok.
    EXPECT_TRUE(searchVouchers(*session, 67, read).isEmpty());
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(voucherSearchLayout(68, VoucherPicker::WithAccount).emptyMessage,
              QStringLiteral("There is no Payment Voucher (VQ)."));
}

}  // namespace
