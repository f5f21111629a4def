// The payment advice without its screen: a payment settling a party's
// pending bills saved with its split in one go, its checks, its number, an
// edit that keeps or changes the party, a voucher tied to a commission entry,
// the delete, and the advice to the party.
#include <QSqlQuery>
#include <functional>
#include <tuple>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "recording_presenter.h"
#include "voucher_fixture.h"
#include "vouchers/payment_advice.h"
#include "vouchers/voucher_save.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

// The DocId given to the bills' open items. It differs from the payment's 68, which is how the
// queries below tell the two kinds of item apart; the advice prints it as "PURC".
constexpr int kPurchaseBill = 170;

// GoogleTest builds a new fixture for each test, so each one begins with two creditors, a bank, an
// expense account and ACME's two unpaid bills, and no test depends on the rows of another.
class PaymentAdviceTest : public test::VoucherFixture {
  protected:
    // The base SetUp has to run first, since the session and the groups bankGrp and expGrp used
    // below come from it.
    void SetUp() override {
        VoucherFixture::SetUp();
        creditors = addGroup(QStringLiteral("Sundry Creditors"), QStringLiteral("LIAB"));
        acme = addAccount(QStringLiteral("ACME"), creditors, QStringLiteral("AC"));
        beta = addAccount(QStringLiteral("BETA"), creditors, QStringLiteral("BT"));
        bank1 = addAccount(QStringLiteral("BANK1"), bankGrp, QStringLiteral("B1"));
        rent = addAccount(QStringLiteral("Rent"), expGrp, QStringLiteral("E1"));
        // The 600 bill is dated before the 300 one and also gets the lower id. The tests count on
        // both: the older bill is settled first, and adjustments() lists it first.
        bill600 = addBill(acme, 11, QDate(2023, 4, 1), 600);
        bill300 = addBill(acme, 12, QDate(2023, 4, 5), 300);
        // Whatever the preparation asked or told is dropped, so that a test can expect an empty
        // list of messages.
        prompter().clear();
    }

    // A purchase bill's open item on the party (credit), numbered "PB".
    long long addBill(long long party, long long no, const QDate& date, double amount) {
        // Max is NULL while the table is empty, and Coalesce then makes the first id 1.
        const long long id =
            number(QStringLiteral("Select Coalesce(Max(AgA1Id), 0) + 1 from AgA1"));
        // Effect '2' is the credit side, against '1' on the payment's own item. No AgA2 row is
        // added, so the bill starts with its full amount pending.
        exec(session->cnDat,
             QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                            "DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, "
                            "AgA1Ext) values (?, ?, ?, 0, ?, 'PB', ?, ?, ?, 0, ?, ?, '2', ?, '', "
                            "'        ')"),
             {id, companyId, yearId, kPurchaseBill, no, date.toString(Qt::ISODate),
              date.toString(Qt::ISODate), creditors, party, amount});
        return id;
    }

    // Reads one number and passes the outcome of the read to the prompter, so a query that fails
    // can show up among the messages and not just as an odd value.
    double number(const QString& sql, const QVariantList& values = {}) {
        return shownRead(prompter(), [&](WriteResult& st) {
            return GetSqlNumber(session->cnDat, sql, values, st);
        });
    }
    // What is still to pay of a bill.
    double pending(long long agA1Id) {
        // Takes everything adjusted against the item, by whichever document, off its amount. Sum
        // over no rows is NULL, so without Coalesce an untouched bill would give NULL instead of
        // its full 600. It works for the payment's own item too: 100 less 40 gives 60.
        return number(QStringLiteral("Select I.DocAmt - Coalesce((Select Sum(AdjAmt) from AgA2 "
                                     "where AgA1Id = I.AgA1Id), 0) from AgA1 I where AgA1Id = ?"),
                      {agA1Id});
    }
    // The payment's adjustments: bill item, adjusted amount, the payment's amount.
    QList<std::tuple<long long, double, double>> adjustments() {
        // The filter on DocId 68 keeps out adjustments made by other documents, such as the debit
        // note of a later test. Ordering by the bill's id makes the list comparable as a whole.
        QList<std::tuple<long long, double, double>> out;
        QSqlQuery q =
            runQuery(session->cnDat, QStringLiteral("Select AgA1Id, AdjAmt, DocAmt from AgA2 where "
                                                    "DocId = 68 Order By AgA1Id"));
        while (q.next())
            out.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
        return out;
    }
    // The payment's own open item on account; -1 when it has none.
    double ownItem(long long party) {
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select DocAmt from AgA1 where DocId = 68 And ActId "
                                              "= ? And Trim(ActEffect) = '1'"),
                               {party});
        // -1 cannot be mistaken for an amount, so a missing item is told apart from one of zero. A
        // payment used up entirely by bills has no such item.
        return q.next() ? q.value(0).toDouble() : -1;
    }

    // A valid new voucher paid from BANK1, dated after both ACME bills. Tests change a single
    // field of it to get the case they need. The number is only a proposal, which saving may
    // replace.
    AdviceVoucher advice(double amount, long long party) {
        AdviceVoucher v;
        v.docPref = QStringLiteral("PV");
        v.docNo = QStringLiteral("1");
        v.docDate = QDate(2023, 4, 10);
        v.payById = bank1;
        v.payByGrpId = bankGrp;
        v.chqNo = QStringLiteral("000123");
        v.chqDate = QDate(2023, 4, 10);
        v.narration = QStringLiteral("Bills of April");
        v.partyId = party;
        v.amount = Money::fromDouble(amount);
        return v;
    }

    // The party's pending bills as Show puts them in the grid (mode "1"),
    // or a saved voucher's split (mode "2").
    AdjustmentGrid shown(const AdviceVoucher& v, PopGridMode mode) {
        AdjustmentGrid g;
        WriteResult st;
        // The check is an EXPECT because an ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(g.fill(session->cnDat, session->cnMst, adviceBillWise(*session, v), mode, st))
            << st.message().toStdString();
        return g;
    }

    // PV 1 of 1000 to ACME after Show: the first voucher of the tests.
    long long saveFirst() {
        // Show splits the 1000 into 600 and 300 and leaves 100 on account; many of the expected
        // figures below start from this split. The returned id is what the tests load, edit and
        // delete by.
        const AdviceVoucher v = advice(1000, acme);
        const AdviceSaved r = SaveAdviceVoucher(*session, v, shown(v, PopGridMode::NewDocument));
        // The save collects its messages in the result and shows none itself, so they are passed
        // to the prompter here to appear in the text of a failure.
        r.told.show(prompter());
        EXPECT_TRUE(r.saved) << prompter().texts().join(u'|').toStdString();
        return r.file1Id;
    }

    AdviceVoucher loaded(long long file1Id) {
        AdviceVoucher v;
        WriteResult read;
        // The return value tells whether a voucher came back and the WriteResult whether the
        // reading worked, so both are checked.
        EXPECT_TRUE(LoadAdviceVoucher(*session, file1Id, v, read));
        EXPECT_TRUE(read.ok) << read.message().toStdString();
        return v;
    }

    long long creditors = 0, acme = 0, beta = 0, bank1 = 0, rent = 0;
    long long bill600 = 0, bill300 = 0;
};

TEST_F(PaymentAdviceTest, APaymentSettlesTheOldestBillsAndLeavesTheRestOnAccount) {
    const long long id = saveFirst();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(prompter().texts().isEmpty());
    QSqlQuery h = runQuery(session->cnDat,
                           QStringLiteral("Select DocId, DocPref, DocNo, ActId, ActEffect, DocAmt, "
                                          "DocTime, SManId, ChqNo from File1 where File1Id = ?"),
                           {id});
    // The header carries the paying side: the bank with effect '2' for the full 1000. The party
    // stands on the line with effect '1', which balances it.
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString().trimmed(), QStringLiteral("68"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("PV"));
    EXPECT_EQ(h.value(2).toLongLong(), 1);
    EXPECT_EQ(h.value(3).toLongLong(), bank1);
    EXPECT_EQ(h.value(4).toString().trimmed(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 1000);
    // An advice voucher has no time or salesman of its own, so the header gets 00:00 and 0.
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(h.value(7).toLongLong(), 0);
    EXPECT_EQ(h.value(8).toString(), QStringLiteral("000123"));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2"),
                    QStringLiteral("File1Id = ? And ActId = ? And Trim(ActEffect) = '1' And Amt "
                                   "= 1000"),
                    {id, acme}),
              1);
    // The count above looks for the right line; this one has no filter and proves that there is no
    // second line beside it.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2")), 1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File3"),
                    QStringLiteral("File1Id = ? And PersId = ? And Trim(ActEffect) = '1' And Amt "
                                   "= 1000"),
                    {id, acme}),
              1);
    // The line and its memo are dated today, not on the cheque, carry the
    // party's group and empty texts where nothing was typed for them; so
    // does the payment's own item.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2"),
                    QStringLiteral("GrpId = ? And ChqNo = '' And DocRmk = '' And ChqDate = ? And "
                                   "DrawnBank = 0"),
                    {creditors, today}),
              1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File3"),
                    QStringLiteral("ChqNo = '' And ChqDate = ? And DrawnBank = 0"), {today}),
              1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                    QStringLiteral("DocId = 68 And DocRmk = '' And AgA1Ext = '        ' And "
                                   "GrpId = ? And DueDate = ?"),
                    {creditors, today}),
              1);
    // The adjustment rows carry an empty text here, unlike the eight blanks in AgA1Ext of the open
    // item.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA2"), QStringLiteral("AgA2Ext = ''")), 2);
    using Adj = std::tuple<long long, double, double>;
    // The third figure is the whole payment, repeated on both rows, and not what was left when the
    // bill's turn came.
    EXPECT_EQ(adjustments(), (QList<Adj>{{bill600, 600, 1000}, {bill300, 300, 1000}}));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA2"), QStringLiteral("DueDate = ?"),
                    {QDate::currentDate().toString(Qt::ISODate)}),
              2);
    // 1000 less 600 less 300 leaves 100, kept as an open item that a later document can settle.
    EXPECT_DOUBLE_EQ(ownItem(acme), 100);

    // The payment voucher screen reads it as one payment of 1000 to ACME.
    Voucher pv;
    {
        WriteResult read;
        ASSERT_TRUE(LoadVoucher(*session, paymentKind(), id, pv, read))
            << read.message().toStdString();
    }
    // An ASSERT, because the next checks read the first line and must not run on an empty list.
    ASSERT_EQ(pv.lines.size(), 1);
    EXPECT_EQ(pv.lines[0].postedAccount(), acme);
    EXPECT_EQ(pv.total(), Money::fromDouble(1000));
    const AdviceVoucher back = loaded(id);
    EXPECT_EQ(back.partyId, acme);
    EXPECT_EQ(back.amount, Money::fromDouble(1000));
    EXPECT_EQ(back.payById, bank1);
}

TEST_F(PaymentAdviceTest, WithoutShowTheWholeAmountStaysOnAccount) {
    const AdviceVoucher v = advice(700, acme);
    AdjustmentGrid notShown;
    // The grid was never filled, so it has a total but no bills to put it against. The pending
    // bills are not settled unasked: the full 700 becomes the payment's own item.
    notShown.setTotal(v.amount);
    ASSERT_TRUE(SaveAdviceVoucher(*session, v, notShown).saved);
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_DOUBLE_EQ(ownItem(acme), 700);
}

TEST_F(PaymentAdviceTest, EachCheckRefusesWithItsMessageAndNothingIsWritten) {
    struct Case {
        const char* name;
        // Breaks one field of a voucher that is otherwise valid, so that the message can come only
        // from the check under test.
        std::function<void(AdviceVoucher&)> spoil;
        QString message, focus;
    };
    const QList<Case> cases = {
        {"no party", [](AdviceVoucher& v) { v.partyId = 0; },
         QStringLiteral("Please select the Account properly"), QStringLiteral("cmbAct")},
        {"amount 0", [](AdviceVoucher& v) { v.amount = Money(); },
         QStringLiteral("Amount should not be zero."), QStringLiteral("txtAmount")},
        {"no pay-by", [](AdviceVoucher& v) { v.payById = v.payByGrpId = 0; },
         QStringLiteral("Please select the Account Name"), QStringLiteral("cmbActName")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter().clear();
        AdviceVoucher v = advice(100, acme);
        c.spoil(v);
        AdjustmentGrid g;
        // The total is taken after the voucher was spoiled, so grid and voucher agree on the
        // amount and no mismatch between them gets in the way.
        g.setTotal(v.amount);
        WriteResult st;
        const std::optional<Refusal> refusal = ValidateAdviceVoucher(*session, v, g, st);
        // A failed read is reported apart from a refusal. Showing it first means it would turn up
        // as an extra text and break the comparison below.
        st.show(prompter());
        ASSERT_TRUE(refusal);
        refusal->message.showOn(prompter());
        // The focus is the object name of the widget the screen has to go to, so these texts must
        // match the names used there.
        EXPECT_EQ(refusal->focus, c.focus);
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
        EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Validation Message")});
    }
    // A bill adjusted beyond what it leaves to pay is refused on its row.
    AdviceVoucher v = advice(1000, acme);
    AdjustmentGrid g = shown(v, PopGridMode::NewDocument);
    g.setTotal(Money::fromDouble(1000));
    // Row 1 is the 300 bill, as rows count from 0. 400 is more than it leaves to pay, although the
    // payment of 1000 could cover it.
    g.setAdjusted(1, Money::fromDouble(400));
    prompter().clear();
    WriteResult st;
    const std::optional<Refusal> refusal = ValidateAdviceVoucher(*session, v, g, st);
    st.show(prompter());
    ASSERT_TRUE(refusal);
    refusal->message.showOn(prompter());
    EXPECT_EQ(refusal->focus, QStringLiteral("Fg"));
    EXPECT_EQ(refusal->row, 1);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Amount is greater than Doc Amount.")});
    // Checking writes nothing, whether it passes or refuses; the rows come with the save.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 0);
}

TEST_F(PaymentAdviceTest, ANumberTakenMeanwhileGivesTheNextOneOfTheSeriesUnsaid) {
    // Another copy saved "A " 7 after this one proposed 7 for prefix "a".
    AdviceVoucher other = advice(50, beta);
    // "A " and "a" count as one series: neither the trailing blank nor the case makes a prefix
    // different, so number 7 is already taken for the second voucher.
    other.docPref = QStringLiteral("A ");
    other.docNo = QStringLiteral("7");
    ASSERT_TRUE(SaveAdviceVoucher(*session, other, AdjustmentGrid()).saved);
    AdviceVoucher v = advice(1000, acme);
    v.docPref = QStringLiteral("a");
    v.docNo = QStringLiteral("7");
    const AdviceSaved r = SaveAdviceVoucher(*session, v, shown(v, PopGridMode::NewDocument));
    ASSERT_TRUE(r.saved);
    // The caller learns the number actually used from the result, since 7 was asked for and 8 was
    // stored.
    EXPECT_EQ(r.docNo, 8);
    EXPECT_TRUE(prompter().texts().isEmpty());
    // The split follows the number the voucher was stored under.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA2"), QStringLiteral("DocNo = 8")), 2);
}

TEST_F(PaymentAdviceTest, AnEditReSplitsTheSavedVoucherAndADeleteGivesTheBillsBack) {
    const long long id = saveFirst();
    AdviceVoucher v = loaded(id);
    // Edited mode brings back the voucher's own split. Both bills appear although this payment has
    // settled them in full and nothing of them is pending.
    AdjustmentGrid g = shown(v, PopGridMode::Edited);
    ASSERT_EQ(g.rowCount(), 2);
    v.amount = Money::fromDouble(800);
    // The total has to be set before autoAdjust, which spreads it over the bills again: 600 goes
    // to the first and the remaining 200 to the second.
    g.setTotal(v.amount);
    g.autoAdjust();
    ASSERT_TRUE(SaveAdviceVoucher(*session, v, g).saved);
    using Adj = std::tuple<long long, double, double>;
    EXPECT_EQ(adjustments(), (QList<Adj>{{bill600, 600, 800}, {bill300, 200, 800}}));
    // The bills now take the whole 800, so the old item of 100 must be removed and not just left
    // standing.
    EXPECT_DOUBLE_EQ(ownItem(acme), -1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("Select DocAmt from File1 where File1Id = ?"), {id}),
                     800);

    prompter().clear();
    // The first attempt is declined and must return false. The second one finds the voucher still
    // there and deletes it.
    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(DeleteAdviceVoucher(*session, id, prompter()));
    EXPECT_EQ(prompter().texts(), QStringList{paymentKind().deleteQuestion});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Confirmation Message")});
    EXPECT_EQ(prompter().shown()[0].buttons, MsgButtons::YesNoDefaultNo);
    prompter().clear();
    prompter().answer(MsgAnswer::Yes);
    EXPECT_TRUE(DeleteAdviceVoucher(*session, id, prompter()));
    EXPECT_TRUE(prompter().showed(QStringLiteral("Voucher Deleted.")));
    // Nothing is written back to the bills themselves: they are pending in full again because the
    // payment's rows in AgA2 are gone.
    EXPECT_DOUBLE_EQ(pending(bill600), 600);
    EXPECT_DOUBLE_EQ(pending(bill300), 300);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2")), 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File3")), 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"), QStringLiteral("DocId = 68")), 0);
    // A delete made here writes no activity row.
    EXPECT_EQ(count(session->cnChng, QStringLiteral("ActivityLog")), 0);
}

TEST_F(PaymentAdviceTest, AnEditKeepsWhatOthersAdjustedAgainstItsOwnItem) {
    const long long id = saveFirst();
    // A debit note of ACME settled 40 of the payment's 100 on account.
    const long long own = number(QStringLiteral("Select AgA1Id from AgA1 where DocId = 68"));
    exec(session->cnDat,
         QStringLiteral("Insert into AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                        "DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, "
                        "AdjAmt, AgA2Ext) values (99, ?, ?, ?, 0, 70, 'DN', 1, '2023-04-20', "
                        "'2023-04-20', 0, ?, ?, '2', 40, 40, '')"),
         {own, companyId, yearId, creditors, acme});
    AdviceVoucher v = loaded(id);
    AdjustmentGrid g = shown(v, PopGridMode::Edited);
    // The grid keeps apart what other documents have taken from this voucher's item; these 40 are
    // not part of its own split of 900.
    EXPECT_EQ(g.adjustedBy(), Money::fromDouble(40));
    v.narration = QStringLiteral("Corrected");
    ASSERT_TRUE(SaveAdviceVoucher(*session, v, g).saved);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA2"), QStringLiteral("AgA2Id = 99")), 1);
    // Its split adds up to its total: 600 + 300 adjusted, 100 its own item.
    EXPECT_DOUBLE_EQ(ownItem(acme), 100);
    // The lookup uses the id from before the edit. 100 less 40 gives 60 only if the save kept the
    // item under that id and left the debit note's row tied to it.
    EXPECT_DOUBLE_EQ(pending(own), 60);
}

TEST_F(PaymentAdviceTest, AChangedPartyGivesTheOldBillsBackAndSplitsTheNewParty) {
    const long long id = saveFirst();
    const long long betaBill = addBill(beta, 21, QDate(2023, 4, 2), 2000);
    AdviceVoucher v = loaded(id);
    v.partyId = beta;
    // The new party has no saved split on this voucher, so the grid is filled with its pending
    // bills as for a new document.
    const AdjustmentGrid g = shown(v, PopGridMode::NewDocument);
    ASSERT_TRUE(SaveAdviceVoucher(*session, v, g).saved);
    EXPECT_DOUBLE_EQ(pending(bill600), 600);
    EXPECT_DOUBLE_EQ(pending(bill300), 300);
    // The old party's item on account has to go too; otherwise ACME would keep 100 from a payment
    // that is now BETA's.
    EXPECT_DOUBLE_EQ(ownItem(acme), -1);
    // The payment covers 1000 of the 2000, so half of the bill stays open and nothing is left on
    // account.
    EXPECT_DOUBLE_EQ(pending(betaBill), 1000);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2"), QStringLiteral("ActId = ?"), {beta}),
              1);
}

TEST_F(PaymentAdviceTest, AnEditOfAVoucherDeletedMeanwhileSavesNothing) {
    const long long id = saveFirst();
    AdviceVoucher v = loaded(id);
    AdjustmentGrid g = shown(v, PopGridMode::Edited);
    // Removes just the header, after the voucher and grid were loaded, and leaves the split in
    // place so that the test can see whether the failed save touched it.
    exec(session->cnDat, QStringLiteral("Delete from File1 where File1Id = ?"), {id});
    v.amount = Money::fromDouble(800);
    g.setTotal(v.amount);
    g.autoAdjust();
    prompter().clear();
    const AdviceSaved r = SaveAdviceVoucher(*session, v, g);
    r.told.show(prompter());
    EXPECT_FALSE(r.saved);
    // The flag lets a caller tell this case from other failures without comparing the message.
    EXPECT_TRUE(r.failure.deletedMeanwhile);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Can't save. Somebody else has deleted this record.")});
    using Adj = std::tuple<long long, double, double>;
    // The amounts are still those of the 1000 payment; nothing of the new split of 600 and 200 was
    // written, and the next check shows that the header was not put back either.
    EXPECT_EQ(adjustments(), (QList<Adj>{{bill600, 600, 1000}, {bill300, 300, 1000}}));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 0);
}

TEST_F(PaymentAdviceTest, AVoucherOfACommissionEntryFollowsItAndGoesWithIt) {
    const long long id = saveFirst();
    exec(session->cnDat,
         QStringLiteral("Insert into CommEnt (CommEntId, Commission, CommDate) values (5, 1000, "
                        "'2023-04-05')"));
    // The link row joins the two: MdlFrTrnId holds the commission entry's id 5 and EngnFrTrnId the
    // voucher's id. Loading the voucher finds its tie through this row.
    exec(session->cnDat,
         QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) "
                        "values (3, 17, 5, 1, ?)"),
         {id});
    AdviceVoucher v = loaded(id);
    ASSERT_TRUE(v.tie.isCommission());
    AdjustmentGrid g = shown(v, PopGridMode::Edited);
    v.amount = Money::fromDouble(750);
    g.setTotal(v.amount);
    g.autoAdjust();
    // Saving the voucher also writes its new amount to the commission entry, so the two cannot
    // drift apart: 1000 becomes 750 in both.
    ASSERT_TRUE(SaveAdviceVoucher(*session, v, g).saved);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("Select Commission from CommEnt where CommEntId = 5")),
                     750);

    // The date is that of the commission entry, 2023-04-05 shown day first, and not the voucher's
    // 10 April.
    const QString warning = QStringLiteral(
        "This Voucher is entered from Commission of Date '05/04/2023' ; Deleting this will also "
        "delete commission entry.\n Continue Process?");
    prompter().clear();
    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(DeleteAdviceVoucher(*session, id, prompter()));
    // A No to the warning ends the matter at once: one message was shown, and the ordinary delete
    // question never came.
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, warning);
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(prompter().shown()[0].buttons, MsgButtons::YesNoDefaultNo);
    // Two answers are queued, since a Yes to the warning is followed by a further question before
    // anything is deleted.
    prompter().answer(MsgAnswer::Yes);
    prompter().answer(MsgAnswer::Yes);
    EXPECT_TRUE(DeleteAdviceVoucher(*session, id, prompter()));
    // The commission entry and the link row go with the voucher, so no link is left pointing at a
    // missing one.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("CommEnt")), 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("MdlsDefM")), 0);
}

TEST_F(PaymentAdviceTest, APaymentOfAnExpenseShowsNoPartyAndDeletesWithoutTheSplit) {
    // A payment as another screen may save it: the bank on the credit side and Rent, an expense
    // account, on the debit side, with no split at all.
    const long long id =
        addVoucher(QDate(2023, 4, 9), {bank1, bankGrp, QStringLiteral("2"), 250},
                   {{rent, expGrp, QStringLiteral("1"), 250}}, 68, QStringLiteral("PV"), 3);
    const AdviceVoucher v = loaded(id);
    // Rent is not a party that bills are settled for, so the party is 0, while the amount is still
    // read.
    EXPECT_EQ(v.partyId, 0);
    EXPECT_EQ(v.amount, Money::fromDouble(250));
    prompter().answer(MsgAnswer::Yes);
    EXPECT_TRUE(DeleteAdviceVoucher(*session, id, prompter()));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File1")), 0);
    EXPECT_DOUBLE_EQ(pending(bill600), 600);
}

TEST_F(PaymentAdviceTest, TheAdviceListsTheBillsPaidAndLeavesNoRowsBehind) {
    const long long id = saveFirst();
    AdviceVoucher v = loaded(id);
    long long run = 0;
    // The run number comes back through the last argument. It marks the rows of this one advice in
    // the work table, and the report picks its rows by it.
    ASSERT_TRUE(FillAdviceRows(*session, v, run).ok);
    ASSERT_GT(run, 0);
    QSqlQuery q =
        runQuery(session->cnWork,
                 QStringLiteral("Select * from BWAdjR where BWAdjRId = ? Order By BillNo"), {run});
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        // Column 0 is the run itself; the checks below go by position, so a column added or moved
        // in BWAdjR shifts them.
        for (int i = 0; i < 13; ++i) r << q.value(i);
        rows << r;
    }
    ASSERT_EQ(rows.size(), 2);
    const QVariantList& first = rows[0];
    EXPECT_EQ(first[1].toString(), QStringLiteral("Reciept"));
    EXPECT_EQ(first[2].toString(), QStringLiteral("PV"));
    EXPECT_EQ(first[3].toLongLong(), 1);
    // The first ten characters are the date; a time that may follow it is left out of the
    // comparison.
    EXPECT_EQ(first[4].toString().left(10), QStringLiteral("2023-04-10"));
    EXPECT_DOUBLE_EQ(first[5].toDouble(), 1000);
    EXPECT_EQ(first[6].toString(), QStringLiteral("PURC"));
    EXPECT_EQ(first[7].toString(), QStringLiteral("PB"));
    EXPECT_EQ(first[8].toLongLong(), 11);
    EXPECT_EQ(first[9].toString().left(10), QStringLiteral("2023-04-01"));
    EXPECT_DOUBLE_EQ(first[10].toDouble(), 600);
    EXPECT_DOUBLE_EQ(first[11].toDouble(), 600);
    EXPECT_EQ(first[12].toLongLong(), acme);
    EXPECT_DOUBLE_EQ(rows[1][11].toDouble(), 300);

    // A second advice replaces the first run: one run's rows at a time.
    ASSERT_TRUE(FillAdviceRows(*session, v, run).ok);
    // Counted without the run, the table holds 2 rows and not 4; the next count shows that both
    // belong to the new run.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("BWAdjR")), 2);
    EXPECT_EQ(
        count(session->cnWork, QStringLiteral("BWAdjR"), QStringLiteral("BWAdjRId = ?"), {run}), 2);

    // The print: names with an apostrophe print whole; the run is gone after.
    test::RecordingPresenter presenter;
    setReportPresenter(&presenter);
    ReportRunner runner;
    // The printed names are handed in by the caller and not read from the voucher, so the test can
    // use one with an apostrophe that no account has.
    const AdviceNames names{QStringLiteral("ACME's Works"), QStringLiteral("BANK1")};
    const ReportRunSettings settings = adviceRunSettings(*session, v, names, run);
    EXPECT_EQ(settings.formulas.value(13), QStringLiteral("ChqBank='BANK1'"));
    // The apostrophe inside the name is neither doubled nor cut off, although the formula also
    // uses it as its quote mark.
    EXPECT_EQ(settings.formulas.value(14), QStringLiteral("Vendore = 'ACME's Works'"));
    // Limits the report to the rows of this run.
    EXPECT_EQ(settings.selectionFormula,
              QStringLiteral("{BWAdjR.BWadjRId} = ") + QString::number(run));
    PrintAdvice(*session, v, names, run, runner).show(prompter());
    // Reset before the local presenter goes out of scope, so that no later report is sent to a
    // destroyed object.
    setReportPresenter(nullptr);
    EXPECT_TRUE(prompter().texts().isEmpty()) << prompter().texts().join(u'|').toStdString();
    ASSERT_EQ(presenter.shown.size(), 1);
    EXPECT_EQ(presenter.previewStates, QList<int>{2});  // the preview maximised
    // The whole printed text is compared with the stored file. join() puts no line end after the
    // last line, so one is added to match a file that ends with a newline.
    test::expectGolden(QStringLiteral("payment_advice.txt"),
                       presenter.shown[0].lines().join(u'\n').toUtf8() + '\n');
    // Printing clears its own rows out of the work table, so nothing is left there for a later
    // advice.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("BWAdjR")), 0);
}

TEST_F(PaymentAdviceTest, AnAdviceOfAVoucherOnAccountPrintsNoBills) {
    const AdviceVoucher saved = advice(500, acme);
    AdjustmentGrid onAccount;
    onAccount.setTotal(saved.amount);
    ASSERT_TRUE(SaveAdviceVoucher(*session, saved, onAccount).saved);
    // Starts at 4 so that an untouched number can be seen: with no bills there are no rows, no run
    // is given out and the 4 stays.
    long long run = 4;
    ASSERT_TRUE(FillAdviceRows(*session, saved, run).ok);
    EXPECT_EQ(run, 4);
    EXPECT_EQ(count(session->cnWork, QStringLiteral("BWAdjR")), 0);
}

}  // namespace
