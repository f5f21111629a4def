// The bill-wise adjustment of a document (the dialog's grid and the save of
// its answers), the account-wise matching of a party's items and the reset
// of a party.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts/bill_account_adjust.h"
#include "accounts/bill_adjust.h"
#include "accounts_fixture.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal::test {

namespace {

// DocId values for the documents in these tests. Together with prefix and number they tie items
// and adjustments to a document. Sales and payments are given effect "1" (Dr) here, purchases and
// receipts "2" (Cr).
constexpr int kSalesKind = 161;
constexpr int kPurchaseKind = 170;
constexpr int kPaymentKind = 68;
constexpr int kReceiptKind = 67;

}  // namespace

// Fixture with one party in group 5. Tests write AgA1 items and AgA2 adjustments directly, run a
// save, a match or a reset, and compare both tables as lines of text through items() and
// adjustments(). Comparing whole tables also catches rows that should not have been written.
class BillAdjustTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        party = addAccount(QStringLiteral("ACME"), 5, QStringLiteral("AC"));
    }

    // Takes the calendar year in which the financial year starts, so a month before the start
    // month would fall ahead of the year.
    QDate day(int month, int d) const { return QDate(yearStart().year(), month, d); }

    // An open item of the party.
    long long addItem(int docId, const QString& pref, long long no, const QDate& date,
                      const QString& effect, double amount, long long file1Id = 1,
                      const QString& ext = QStringLiteral("        ")) {
        // Ids come from nextId, so listing by id shows items in the order the test added them.
        // DocAmt is stored as given: what others have adjusted is not taken off it, it sits in
        // AgA2. The due date equals the document date.
        const long long id = nextId("AgA1", "AgA1Id");
        exec(session->cnDat,
             QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                            "DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, "
                            "AgA1Ext) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 5, ?, ?, ?, '', ?)"),
             {id, companyId, yearId, docId, pref, no, date.toString(Qt::ISODate),
              date.toString(Qt::ISODate), file1Id, party, effect, amount, ext});
        return id;
    }
    // An adjustment of an item by a document of the party.
    long long addAdjustment(long long agA1Id, int docId, const QString& pref, long long no,
                            const QString& effect, double docAmt, double adjAmt,
                            long long file1Id = 1) {
        // docAmt is the adjusting document's amount and adjAmt the part of it used on this item.
        // The effect is the adjusting document's, so it is the opposite of the item's. No AgA1 row
        // is touched, so a test has to set up both tables to agree.
        const long long id = nextId("AgA2", "AgA2Id");
        exec(
            session->cnDat,
            QStringLiteral("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                           "DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, "
                           "AdjAmt, AgA2Ext) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 5, ?, ?, "
                           "?, ?, '')"),
            {id, agA1Id, companyId, yearId, docId, pref, no, day(5, 2).toString(Qt::ISODate),
             day(5, 2).toString(Qt::ISODate), file1Id, party, effect, docAmt, adjAmt});
        return id;
    }
    // One above the highest key, or 1 on an empty table, where MAX gives NULL and COALESCE turns
    // it into 0.
    long long nextId(const char* table, const char* key) {
        QSqlQuery q = runQuery(session->cnDat, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 "
                                                              "FROM %2")
                                                   .arg(QLatin1String(key), QLatin1String(table)));
        return q.next() ? q.value(0).toLongLong() : 1;
    }

    // Builds the document as a posting screen would hand it over. The opposite effect follows from
    // the own one: "1" gives "2", anything else gives "1". File1Id 77 differs from the 1 that
    // addItem writes by default, so a test can see whether a save put the new header on the item.
    BillWiseDoc document(int docId, const QString& pref, long long no, const QString& ownEffect,
                         double amount, const QDate& date) const {
        BillWiseDoc d;
        d.newId = companyId;
        d.oldId = yearId;
        d.actId = party;
        d.ownEffect = ownEffect;
        d.oppositeEffect =
            ownEffect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        d.docId = docId;
        d.docPref = pref;
        d.docNo = no;
        d.docDate = date;
        d.dueDate = date;
        d.file1Id = 77;
        d.amount = Money::fromDouble(amount);
        return d;
    }

    // The save of a document's account as a posting document runs it: its
    // transaction, PopGrid with the dialog's answers, commit or roll back.
    WriteResult save(const BillWiseDoc& doc, PopGridMode mode, const BillWiseAnswers& answers) {
        // PopGrid finds the answers through the scope, not through an argument, so the scope is
        // set up first and outlives the call. When PopGrid returns false, tx is left uncommitted
        // and rolls back as it goes out of scope, and st carries the message to the test.
        WriteResult st;
        BillWiseAnswerScope scope(answers);
        Transaction tx(session->cnDat);
        RowWriter year(session->cnDat);
        if (PopGrid(year, mst(), doc, mode, st)) tx.commit();
        return st;
    }
    // Hands the grid's amounts over without calling validate(), so a test can send a badly spread
    // grid on to see that PopGrid refuses it too.
    WriteResult save(const AdjustmentGrid& grid, PopGridMode mode) {
        BillWiseAnswers answers;
        answers.add(grid.answer());
        return save(grid.document(), mode, answers);
    }
    // Fills a grid as the dialog would. EXPECT is used because the function returns a value, and
    // ASSERT works only in functions returning void; after a failed fill the grid is still
    // returned.
    AdjustmentGrid grid(const BillWiseDoc& doc, PopGridMode mode) {
        AdjustmentGrid g;
        WriteResult st;
        EXPECT_TRUE(g.fill(session->cnDat, mst(), doc, mode, st)) << st.message().toStdString();
        return g;
    }

    // "Pref No Effect DocAmt" of every item, by id.
    QStringList items() {
        // An open bill P1 of 600 reads "P1 2 600.00". The amounts are printed with two decimals so
        // that doubles compare as exact text.
        return rows(
            QStringLiteral("SELECT DocPref || DocNo, TRIM(ActEffect), printf('%.2f', "
                           "DocAmt) FROM AgA1 ORDER BY AgA1Id"));
    }
    // "item Pref No Effect DocAmt AdjAmt" of every adjustment, by id.
    QStringList adjustments() {
        // "P1 PV9 1 1000.00 600.00" says that the payment PV9 of 1000 settles 600 of the item P1.
        // The item's name is looked up by AgA1Id, so the line also proves which item the
        // adjustment hangs on.
        return rows(QStringLiteral(
            "SELECT (SELECT I.DocPref || I.DocNo FROM AgA1 I WHERE I.AgA1Id = A.AgA1Id), "
            "A.DocPref || A.DocNo, TRIM(A.ActEffect), printf('%.2f', A.DocAmt), printf('%.2f', "
            "A.AdjAmt) FROM AgA2 A ORDER BY A.AgA2Id"));
    }
    // Joins the cells of a row with single blanks; a NULL comes out as an empty cell. Without an
    // ORDER BY in the statement the order of the lines is not fixed.
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q = runQuery(session->cnDat, sql);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c) cells << q.value(c).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    // Id of the ACME account, set in SetUp and used by the helpers for each item, adjustment and
    // document.
    long long party = 0;
};

// --- the document's dialog and its save

TEST_F(BillAdjustTest, ANewPaymentSettlesTheOldestBillsFirstAndLeavesTheRestOnAccount) {
    // Bills of 600 and 300 against a payment of 1000. The spread starts at the earliest date: 600,
    // then 300, and 1000 - 900 = 100 is left over.
    addItem(kPurchaseKind, QStringLiteral("P"), 1, day(4, 1), QStringLiteral("2"), 600);
    addItem(kPurchaseKind, QStringLiteral("P"), 2, day(4, 5), QStringLiteral("2"), 300);
    const BillWiseDoc pay =
        document(kPaymentKind, QStringLiteral("PV"), 9, QStringLiteral("1"), 1000, day(5, 1));

    AdjustmentGrid g = grid(pay, PopGridMode::NewDocument);
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, AdjustmentGrid::kDate), day(4, 1).toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(g.cell(0, AdjustmentGrid::kDocNo), QStringLiteral("P1"));
    // Effect "2" is shown as Cr.
    EXPECT_EQ(g.cell(0, AdjustmentGrid::kDrCr), QStringLiteral("Cr"));
    EXPECT_EQ(g.cell(0, AdjustmentGrid::kAdjusted), QStringLiteral("600.00"));
    EXPECT_EQ(g.cell(1, AdjustmentGrid::kAdjusted), QStringLiteral("300.00"));
    // A saved id of 0 marks a row for which this document has no stored adjustment yet.
    EXPECT_EQ(g.cell(1, AdjustmentGrid::kSavedId), QStringLiteral("0"));
    EXPECT_EQ(g.available().toString(), QStringLiteral("100.00"));

    // The copy keeps the grid as it was filled, before the first save, for the second half of the
    // test.
    AdjustmentGrid onAccount = g;
    // validate() returns the refusal, so false means that there is nothing to object to.
    ASSERT_FALSE(g.validate());
    const WriteResult st = save(g, PopGridMode::NewDocument);
    ASSERT_TRUE(st.ok) << st.message().toStdString();
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("P1 PV9 1 1000.00 600.00"),
                                          QStringLiteral("P2 PV9 1 1000.00 300.00")}));
    // What the payment did not use becomes its own open item, carrying the payment's effect.
    EXPECT_EQ(items().last(), QStringLiteral("PV9 1 100.00"));

    // The same payment with its whole amount on account, on a fresh file.
    exec(session->cnDat, QStringLiteral("DELETE FROM AgA2"));
    // Both tables go back to the two untouched bills the copy was filled from; otherwise the save
    // would find them already settled.
    exec(session->cnDat, QStringLiteral("DELETE FROM AgA1 WHERE DocId = ?"), {kPaymentKind});
    onAccount.setOnAccount(true);
    // On account the payment settles no bill, so all 1000 is available and the save writes one
    // item of 1000 and no adjustment.
    EXPECT_EQ(onAccount.available().toString(), QStringLiteral("1000.00"));
    ASSERT_TRUE(save(onAccount, PopGridMode::NewDocument).ok);
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(items().last(), QStringLiteral("PV9 1 1000.00"));
}

// The editor's check has separate limits for the row, the document and the sum of all rows, and
// setAdjusted applies none of them. That is why validate() and the save must each catch a grid
// that went over.
TEST_F(BillAdjustTest, TheEditorRefusesAmountsBeyondTheRowOrTheDocument) {
    addItem(kPurchaseKind, QStringLiteral("P"), 1, day(4, 1), QStringLiteral("2"), 600);
    addItem(kPurchaseKind, QStringLiteral("P"), 2, day(4, 5), QStringLiteral("2"), 300);
    addItem(kPurchaseKind, QStringLiteral("P"), 3, day(4, 7), QStringLiteral("2"), 400);
    addItem(kPurchaseKind, QStringLiteral("P"), 4, day(4, 9), QStringLiteral("2"), 800);
    const auto pay = [&](double amount) {
        return grid(
            document(kPaymentKind, QStringLiteral("PV"), 9, QStringLiteral("1"), amount, day(5, 1)),
            PopGridMode::NewDocument);
    };
    // A payment of 1000 opens as 600, 300, 100 and 0. 700 breaks the first bill's 600. 600 fits
    // the fourth bill's 800 but not a payment of 500. 400 fits both the third bill and the
    // payment, yet 600 + 300 + 400 = 1300 is above 1000.
    const struct {
        double payment;
        int row;
        double typed;
        const char* message;
    } cases[] = {
        {1000, 0, 700, "Adjusted amount can not be more than Doc Amount."},
        {500, 3, 600, "Adjusted amount can not be more than Total Amount."},
        {1000, 2, 400, "Total Adjusted amount can not be more than Total Amount."},
        {1000, 2, -5, "Adjusted amount can not be less than zero."},
    };
    for (const auto& c : cases) {
        const AdjustmentGrid g = pay(c.payment);
        const auto refusal = g.checkAdjusted(c.row, Money::fromDouble(c.typed));
        // Asserted because the refusal is dereferenced right after; an empty one would end the run
        // instead of failing the case.
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->message.text, QString::fromLatin1(c.message));
        EXPECT_EQ(refusal->message.title, QStringLiteral("Validation Message"));
    }
    AdjustmentGrid g = pay(1000);
    // 600 + 300 + 50 = 950 stays within the 1000, so an amount that leaves something over is
    // accepted.
    EXPECT_FALSE(g.checkAdjusted(2, Money::fromDouble(50)));

    // Adjusted beyond the amount: refused by the grid and by the save alike.
    g.setAdjusted(2, Money::fromDouble(400));
    // setAdjusted stores the 400 unchecked, and what is available goes below zero: 1000 - 1300.
    EXPECT_EQ(g.available().toString(), QStringLiteral("-300.00"));
    ASSERT_TRUE(g.validate());
    EXPECT_EQ(g.validate()->message.text, QStringLiteral("Amount is not adjusted properly"));
    // The tables are noted before the save so that the refusal can be shown to have written
    // nothing.
    const QStringList before = items();
    const WriteResult st = save(g, PopGridMode::NewDocument);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message(), QStringLiteral("Amount is not adjusted properly"));
    EXPECT_EQ(items(), before);
    EXPECT_TRUE(adjustments().isEmpty());

    // Auto Adjust spreads again; on account it settles nothing until unticked.
    g.autoAdjust();
    // The spread starts over from the first bill: 600 + 300 leaves 100 for the third, and nothing
    // remains.
    EXPECT_EQ(g.available().toString(), QStringLiteral("0.00"));
    EXPECT_EQ(g.cell(2, AdjustmentGrid::kAdjusted), QStringLiteral("100.00"));
}

TEST_F(BillAdjustTest, AnotherCopySettlingABillMeanwhileRollsTheWholeSaveBack) {
    const long long bill =
        addItem(kPurchaseKind, QStringLiteral("P"), 1, day(4, 1), QStringLiteral("2"), 600);
    addItem(kPurchaseKind, QStringLiteral("P"), 2, day(4, 5), QStringLiteral("2"), 300);
    const BillWiseDoc pay =
        document(kPaymentKind, QStringLiteral("PV"), 9, QStringLiteral("1"), 1000, day(5, 1));
    // From here the grid holds 600 for the first bill, taken while that bill was still open.
    const AdjustmentGrid g = grid(pay, PopGridMode::NewDocument);

    // Between the dialog and the save another payment settles the 600 bill.
    addAdjustment(bill, kPaymentKind, QStringLiteral("PV"), 8, QStringLiteral("1"), 600, 600);
    // Noted after the other payment's row went in, so the comparison below expects that row to
    // survive the rollback.
    const QStringList itemsBefore = items(), adjustmentsBefore = adjustments();

    // The second bill is still free for its 300, but the save must not write that part alone.
    const WriteResult st = save(g, PopGridMode::NewDocument);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message(),
              QStringLiteral("(Saving bill wise) Someone else on network is working on same bill "
                             "OR same data. Please save this bill after some time. "));
    // The refusal brings a report with a title of its own in addition to the message; it is
    // asserted before it is dereferenced.
    ASSERT_TRUE(st.report);
    EXPECT_EQ(st.report->title, QStringLiteral("Help message - Save bill after some time"));
    EXPECT_EQ(items(), itemsBefore);
    EXPECT_EQ(adjustments(), adjustmentsBefore);
}

// A payment settling more bills than one statement checks or writes: each
// bill is checked, a bill far down the list settled meanwhile still rolls
// the save back, and each adjustment is written once, in the grid's order.
TEST_F(BillAdjustTest, APaymentOfManyBillsChecksAndWritesEveryOne) {
    // Seventy bills of 10 make 700 of the payment's 750, so 50 is left on account.
    constexpr int kBills = 70;
    QList<long long> bills;
    for (int i = 1; i <= kBills; ++i)
        bills << addItem(kPurchaseKind, QStringLiteral("P"), i, day(4, 1).addDays(i),
                         QStringLiteral("2"), 10);
    const AdjustmentGrid g =
        grid(document(kPaymentKind, QStringLiteral("PV"), 9, QStringLiteral("1"), 750, day(7, 1)),
             PopGridMode::NewDocument);
    ASSERT_EQ(g.rowCount(), kBills);

    // Index 66 is bill P67. With 4 of its 10 settled, 6 is open, less than the 10 the grid holds
    // for it. A check that covered only the start of the list would miss it.
    const long long meanwhile =
        addAdjustment(bills[66], kPaymentKind, QStringLiteral("PV"), 8, QStringLiteral("1"), 4, 4);
    const QStringList itemsBefore = items(), adjustmentsBefore = adjustments();
    const WriteResult refused = save(g, PopGridMode::NewDocument);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message().left(47),
              QStringLiteral("(Saving bill wise) Someone else on network is w"));
    EXPECT_EQ(items(), itemsBefore);
    EXPECT_EQ(adjustments(), adjustmentsBefore);

    // With the other payment's row gone the grid's amounts are true again, so the same grid can be
    // saved without being filled anew.
    exec(session->cnDat, QStringLiteral("DELETE FROM AgA2 WHERE AgA2Id = ?"), {meanwhile});
    const WriteResult st = save(g, PopGridMode::NewDocument);
    ASSERT_TRUE(st.ok) << st.message().toStdString();
    QStringList expected;
    for (int i = 1; i <= kBills; ++i) expected << QStringLiteral("P%1 PV9 1 750.00 10.00").arg(i);
    // The full list is compared, so a bill left out, written twice or written out of order where
    // one batch ends and the next begins would show.
    EXPECT_EQ(adjustments(), expected);
    EXPECT_EQ(items().last(), QStringLiteral("PV9 1 50.00"));
}

TEST_F(BillAdjustTest, AnEditedDocumentKeepsWhatOthersAdjustedAndLosesAnEmptyOwnItem) {
    // A sales bill of 1000: 300 adjusted by a receipt, 700 on account.
    const long long own =
        addItem(kSalesKind, QStringLiteral("S"), 5, day(4, 2), QStringLiteral("1"), 1000);
    // This row is what another document did to the bill. The edit may not touch it, and it limits
    // how much the bill can still settle itself.
    addAdjustment(own, kReceiptKind, QStringLiteral("RV"), 1, QStringLiteral("2"), 300, 300);
    addItem(kReceiptKind, QStringLiteral("RV"), 2, day(4, 3), QStringLiteral("2"), 500);
    const BillWiseDoc bill =
        document(kSalesKind, QStringLiteral("S"), 5, QStringLiteral("1"), 800, day(4, 2));

    AdjustmentGrid g = grid(bill, PopGridMode::Edited);
    // Of the edited 800, the receipt holds 300, so 500 is free to settle other items.
    EXPECT_EQ(g.adjustedBy().toString(), QStringLiteral("300.00"));
    EXPECT_EQ(g.available().toString(), QStringLiteral("500.00"));
    // The single row is RV2; the bill's own item is not offered to itself.
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.cell(0, AdjustmentGrid::kAdjusted),
              QStringLiteral("0.00"));  // nothing pre-adjusted
    g.autoAdjust();                     // the receipt's 500 takes what is left
    ASSERT_TRUE(save(g, PopGridMode::Edited).ok);
    // The own item is the bill less what it settles itself: 800 - 500 = 300. It has to stay
    // because RV1's 300 hangs on it. RV2 keeps its full 500, as the use of it is recorded in AgA2.
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("S5 1 300.00"), QStringLiteral("RV2 2 500.00")}));
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("S5 RV1 2 300.00 300.00"),
                                          QStringLiteral("RV2 S5 1 800.00 500.00")}));

    // Edited again: its saved adjustment first, even where nothing is pending.
    AdjustmentGrid again = grid(bill, PopGridMode::Edited);
    // RV2 has nothing open for others now, yet it is offered with 500 because the bill's own saved
    // share counts as available to the bill.
    ASSERT_EQ(again.rowCount(), 1);
    EXPECT_EQ(again.cell(0, AdjustmentGrid::kAmount), QStringLiteral("500.00"));
    EXPECT_EQ(again.cell(0, AdjustmentGrid::kSavedAmount), QStringLiteral("500.00"));
    // A saved adjustment set to zero is deleted at the save, and the 500 goes back into the bill's
    // own item, 300 + 500 = 800.
    again.setAdjusted(0, Money());
    ASSERT_TRUE(save(again, PopGridMode::Edited).ok);
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("S5 1 800.00"), QStringLiteral("RV2 2 500.00")}));
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("S5 RV1 2 300.00 300.00")}));
}

TEST_F(BillAdjustTest, AnEditedDocumentLeftOnAccountTakesItsNewDatesAndHeader) {
    // A bill of 1000, 300 of it settled by a receipt, edited to a new date,
    // due date and posting header: what stays open is the bill as saved now.
    const long long own = addItem(kSalesKind, QStringLiteral("S"), 5, day(4, 2),
                                  QStringLiteral("1"), 1000, 1, QStringLiteral("12      XYZ"));
    addAdjustment(own, kReceiptKind, QStringLiteral("RV"), 1, QStringLiteral("2"), 300, 300);
    BillWiseDoc bill =
        document(kSalesKind, QStringLiteral("S"), 5, QStringLiteral("1"), 1000, day(4, 9));
    bill.dueDate = day(6, 8);
    // The same edit runs once through the dialog's grid and once with no answers, as when nobody
    // is asked. Both ways must leave the same item.
    for (const bool unattended : {false, true}) {
        // Puts the old dates and header back before each pass, so the second cannot pass on what
        // the first one wrote. The file holds a single item, so no WHERE is needed.
        exec(session->cnDat,
             QStringLiteral("UPDATE AgA1 SET DocDate = ?, DueDate = ?, File1Id = 1"),
             {day(4, 2).toString(Qt::ISODate), day(4, 2).toString(Qt::ISODate)});
        if (unattended)
            ASSERT_TRUE(save(bill, PopGridMode::Edited, {}).ok);
        else
            ASSERT_TRUE(save(grid(bill, PopGridMode::Edited), PopGridMode::Edited).ok);
        // DocAmt stays at the full 1000 although 300 is settled, since the receipt's share is held
        // in AgA2. The brackets make the trailing blanks of AgA1Ext visible in the comparison.
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT DocDate, DueDate, File1Id, printf('%.2f', DocAmt), '[' || AgA1Ext || "
                      "']' FROM AgA1")),
                  (QStringList{day(4, 9).toString(Qt::ISODate) + QLatin1Char(' ') +
                               day(6, 8).toString(Qt::ISODate) +
                               QStringLiteral(" 77 1000.00 [12      ]")}))
            << (unattended ? "unattended" : "from the dialog");
    }
}

// The bill of 400 takes 400 of the receipt's 500. Nothing is left of it and no other document
// hangs on its item, so the item is deleted, unlike in the test above where a receipt still needed
// it.
TEST_F(BillAdjustTest, AnEditedInvoiceSettledWhollyLosesItsOwnItem) {
    addItem(kSalesKind, QStringLiteral("S"), 5, day(4, 2), QStringLiteral("1"), 400);
    addItem(kReceiptKind, QStringLiteral("RV"), 2, day(4, 3), QStringLiteral("2"), 500);
    AdjustmentGrid g =
        grid(document(kSalesKind, QStringLiteral("S"), 5, QStringLiteral("1"), 400, day(4, 2)),
             PopGridMode::Edited);
    g.autoAdjust();
    ASSERT_TRUE(save(g, PopGridMode::Edited).ok);
    EXPECT_EQ(items(), (QStringList{QStringLiteral("RV2 2 500.00")}));
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("RV2 S5 1 400.00 400.00")}));
}

TEST_F(BillAdjustTest, ABillShrunkBelowWhatReceiptsAdjustedCutsTheLastOneBack) {
    // The bill stood at 160: 110 in its own item, used by the receipts' 40 + 70, and 50 settled on
    // the credit note.
    const long long own =
        addItem(kSalesKind, QStringLiteral("S"), 5, day(4, 2), QStringLiteral("1"), 110);
    addAdjustment(own, kReceiptKind, QStringLiteral("RV"), 1, QStringLiteral("2"), 40, 40);
    addAdjustment(own, kReceiptKind, QStringLiteral("RV"), 2, QStringLiteral("2"), 70, 70);
    // The bill itself had settled a credit note.
    const long long note =
        addItem(kReceiptKind, QStringLiteral("CN"), 1, day(4, 1), QStringLiteral("2"), 50);
    addAdjustment(note, kSalesKind, QStringLiteral("S"), 5, QStringLiteral("1"), 160, 50);
    const BillWiseDoc bill =
        document(kSalesKind, QStringLiteral("S"), 5, QStringLiteral("1"), 100, day(4, 2));

    const AdjustmentGrid g = grid(bill, PopGridMode::Edited);
    // With less than the receipts adjusted, no spread can balance. The grid flags this, and the
    // answer built from it lets the save cut the receipts back.
    EXPECT_TRUE(g.needsSaveNegative());  // 100 is below the 110 the receipts adjusted
    BillWiseAnswers answers;
    answers.add(g.answer());
    ASSERT_TRUE(save(bill, PopGridMode::Edited, answers).ok);
    // 110 - 100 = 10 is too much and is taken from the later receipt, 70 down to 60, while the
    // first keeps its 40. The bill has nothing left to settle others with, so its 50 on the credit
    // note goes too.
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("S5 RV1 2 40.00 40.00"),
                                          QStringLiteral("S5 RV2 2 70.00 60.00")}));
    // RV2 gets its 10 back as a new open item; it had none before.
    EXPECT_EQ(items(), (QStringList{QStringLiteral("S5 1 100.00"), QStringLiteral("CN1 2 50.00"),
                                    QStringLiteral("RV2 2 10.00")}));
}

TEST_F(BillAdjustTest, ADroppedBillGivesEachPaymentBackWhatItAdjusted) {
    const long long bill =
        addItem(kPurchaseKind, QStringLiteral("P"), 1, day(4, 1), QStringLiteral("2"), 1000);
    // PV1 is a payment of 450, of which 400 went to the bill and 50 stayed open. PV2 is a payment
    // of 300 used wholly on the bill, so it has no open item.
    addItem(kPaymentKind, QStringLiteral("PV"), 1, day(4, 9), QStringLiteral("1"), 50);
    addAdjustment(bill, kPaymentKind, QStringLiteral("PV"), 1, QStringLiteral("1"), 450, 400);
    addAdjustment(bill, kPaymentKind, QStringLiteral("PV"), 2, QStringLiteral("1"), 300, 300);
    ASSERT_TRUE(
        save(document(kPurchaseKind, QStringLiteral("P"), 1, QStringLiteral("2"), 1000, day(4, 1)),
             PopGridMode::Dropped, {})
            .ok);
    // The bill's item and its adjustments are gone. PV1's item grows to 50 + 400 = 450, and PV2
    // gets a new item of 300.
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("PV1 1 450.00"), QStringLiteral("PV2 1 300.00")}));
    EXPECT_TRUE(adjustments().isEmpty());
    // DocNo 2 is PV2, whose item was written anew: its AgA1Ext must be eight blanks, the same as
    // addItem writes by default.
    EXPECT_EQ(rows(QStringLiteral("SELECT '[' || AgA1Ext || ']' FROM AgA1 WHERE DocNo = 2")),
              (QStringList{QStringLiteral("[        ]")}));
}

// --- account-wise matching

TEST_F(BillAdjustTest, AReceiptsSettleABillByHandAndComeBackWhenRemoved) {
    const long long bill =
        addItem(kSalesKind, QStringLiteral("S"), 1, day(4, 1), QStringLiteral("1"), 1000);
    const long long r1 =
        addItem(kReceiptKind, QStringLiteral("RV"), 1, day(4, 5), QStringLiteral("2"), 400);
    const long long r2 =
        addItem(kReceiptKind, QStringLiteral("RV"), 2, day(4, 6), QStringLiteral("2"), 700);
    // The party's open items are split by effect: the bill on the debit side, both receipts on the
    // credit side with 400 + 700 = 1100.
    PartyItems loaded;
    WriteResult st;
    ASSERT_TRUE(LoadOpenItems(session->cnDat, companyId, yearId, party, loaded, st));
    ASSERT_EQ(loaded.debit.size(), 1);
    ASSERT_EQ(loaded.credit.size(), 2);
    EXPECT_EQ(loaded.totalCredit().toString(), QStringLiteral("1100.00"));

    const Money target = Money::fromDouble(1000);
    // What a clerk would tick: the first receipt whole and 600 of the second, exactly the target's
    // 1000.
    const QList<AdjustingItem> ticked{{r1, Money::fromDouble(400)}, {r2, Money::fromDouble(600)}};
    // The flag says that the target is a debit, which the message naming Cr against Dr reflects.
    // An empty choice is refused, and so is 400 + 700 = 1100 against 1000.
    EXPECT_EQ(adjustRefusal(true, target, {}),
              QStringLiteral("You have not selected any record for adjustment."));
    EXPECT_EQ(
        adjustRefusal(true, target, {{r1, Money::fromDouble(400)}, {r2, Money::fromDouble(700)}}),
        QStringLiteral("Total of Cr amount is more than Adjusted Dr Amount."));
    // The 800 typed is above the receipt's own 700.
    EXPECT_EQ(adjustingAmountRefusal(true, Money::fromDouble(800), Money::fromDouble(700),
                                     Money::fromDouble(400), target),
              QStringLiteral("Amount can not be more than original amount."));
    EXPECT_FALSE(adjustRefusal(true, target, ticked));

    ASSERT_TRUE(AdjustDebitItem(*session, session->cnDat, bill, target, ticked, st))
        << st.message().toStdString();
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("S1 RV1 2 1000.00 400.00"),
                                          QStringLiteral("S1 RV2 2 1000.00 600.00")}));
    // The settled bill keeps its item at the full 1000, while the receipts' items shrink by what
    // was used: RV1 reaches zero and is deleted, RV2 is left with 100.
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("S1 1 1000.00"), QStringLiteral("RV2 2 100.00")}));
    ASSERT_TRUE(LoadOpenItems(session->cnDat, companyId, yearId, party, loaded, st));
    // With 1000 settled of 1000 the bill now counts as adjusted, and its two adjustments can be
    // listed.
    ASSERT_EQ(loaded.adjusted.size(), 1);
    EXPECT_EQ(loaded.adjusted[0].amount.toString(), QStringLiteral("1000.00"));
    EXPECT_EQ(ShowAdjustments(session->cnDat, companyId, bill, st).size(), 2);

    // Shown amounts that no longer stand roll the adjust back whole.
    st = WriteResult{};
    // The call claims 700 for RV2, which now stands at 100. The mismatch is found inside the save,
    // and nothing is changed. st is renewed first so that the message is this call's own.
    EXPECT_FALSE(AdjustCreditItem(*session, session->cnDat, r2, Money::fromDouble(700),
                                  {{bill, Money::fromDouble(100)}}, st));
    EXPECT_TRUE(st.message().startsWith(QStringLiteral("(Saving) ")));
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("S1 1 1000.00"), QStringLiteral("RV2 2 100.00")}));

    st = WriteResult{};
    ASSERT_TRUE(RemoveAdjustedBills(session->cnDat, {bill}, st));
    EXPECT_TRUE(adjustments().isEmpty());
    // RV2 still had an item, which grows from 100 to 700. RV1's item was deleted, so it is written
    // again and comes last by id.
    EXPECT_EQ(items(), (QStringList{QStringLiteral("S1 1 1000.00"), QStringLiteral("RV2 2 700.00"),
                                    QStringLiteral("RV1 2 400.00")}));
    // The recreated item must carry the receipt's original date, not the day of the removal.
    EXPECT_EQ(rows(QStringLiteral("SELECT DueDate FROM AgA1 WHERE DocNo = 1 AND DocId = 67")),
              (QStringList{day(4, 5).toString(Qt::ISODate)}));
}

TEST_F(BillAdjustTest, TheSameReceiptAdjustingTheSameBillTwiceGrowsOneRow) {
    const long long bill =
        addItem(kSalesKind, QStringLiteral("S"), 1, day(4, 1), QStringLiteral("1"), 1000);
    const long long r1 =
        addItem(kReceiptKind, QStringLiteral("RV"), 1, day(4, 5), QStringLiteral("2"), 700);
    WriteResult st;
    // The second call passes 700 as the bill's amount, since the first one used 300 of the 1000.
    // The second 200 is added to the existing row, giving 500, and the row's DocAmt stays 1000.
    ASSERT_TRUE(AdjustDebitItem(*session, session->cnDat, bill, Money::fromDouble(1000),
                                {{r1, Money::fromDouble(300)}}, st));
    ASSERT_TRUE(AdjustDebitItem(*session, session->cnDat, bill, Money::fromDouble(700),
                                {{r1, Money::fromDouble(200)}}, st));
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("S1 RV1 2 1000.00 500.00")}));
    // A single adjustment removed goes back to the receipt's own item.
    const long long adjId = ShowAdjustments(session->cnDat, companyId, bill, st).at(0).key;
    // Removing that one row returns all 500 to the receipt's item, which had 200 left: 700 again.
    ASSERT_TRUE(RemoveAdjustments(session->cnDat, {adjId}, st));
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("S1 1 1000.00"), QStringLiteral("RV1 2 700.00")}));
}

TEST_F(BillAdjustTest, APartyFoundByNameOrCodeIsAPartyOnly) {
    const long long quoted = addAccount(QStringLiteral("D'Souza & Sons"), 4, QStringLiteral("DS"));
    WriteResult st;
    // Blanks around the name and letter case are ignored, and the apostrophe does not upset the
    // lookup. This account is in group 4 and ACME in group 5; both count as parties.
    EXPECT_EQ(PartyByName(mst(), companyId, QStringLiteral(" d'souza & sons "), st), quoted);
    EXPECT_EQ(PartyByCode(mst(), companyId, QStringLiteral("ac"), st), party);
    // A name that is no party gives 0, and st stays ok: not found is not an error.
    EXPECT_EQ(PartyByName(mst(), companyId, QStringLiteral("Cash"), st), 0);
    EXPECT_TRUE(PartyNames(mst(), companyId, st).contains(QStringLiteral("D'Souza & Sons")));
    EXPECT_TRUE(st.ok);
}

// --- the reset

TEST_F(BillAdjustTest, AResetRebuildsTheYearsPostedItemsAndKeepsTheOpeningOnes) {
    EXPECT_EQ(resetQuestion(QStringLiteral("ACME")),
              QStringLiteral("This will remove all bill adjustment of ACME.\rDo you want to "
                             "continue?"));
    // An invoice of 1180 with three lines, due in 30 days, and a cancelled one.
    exec(session->cnDat,
         QStringLiteral("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, "
                        "DueDays) VALUES (1, ?, ?, 161, 'S', 7, ?, '30')"),
         {companyId, yearId, day(4, 10).toString(Qt::ISODate)});
    // The party is debited with 1180 in the voucher's first line, balanced by 1000 + 0.40 +
    // 179.60. The reset makes one item for the party, not one per line.
    addVoucher(day(4, 10), {party, 5, QStringLiteral("1"), 1180},
               {{2, 6, QStringLiteral("2"), 1000},
                {26, 8, QStringLiteral("2"), 0.4},
                {9, 3, QStringLiteral("2"), 179.6}},
               kSalesKind, QStringLiteral("S"), 7);
    const long long cancelled =
        addVoucher(day(4, 11), {party, 5, QStringLiteral("1"), 500},
                   {{2, 6, QStringLiteral("2"), 500}}, kSalesKind, QStringLiteral("S"), 8);
    // Status '3' marks the voucher as cancelled, so the reset must not make an item for S8.
    exec(session->cnDat, QStringLiteral("UPDATE File1 SET SttsId = '3' WHERE File1Id = ?"),
         {cancelled});
    // A receipt of 2 lines, one crediting the party.
    addVoucher(day(4, 12), {1, 1, QStringLiteral("1"), 300},
               {{party, 5, QStringLiteral("2"), 200}, {33, 5, QStringLiteral("2"), 100}},
               kReceiptKind, QStringLiteral("RV"), 3);
    // Before: a break-up bill of the opening, a stale item and an adjustment.
    const long long opening =
        addItem(kPurchaseKind, QStringLiteral("OB"), 4, yearStart(), QStringLiteral("2"), 250, 0,
                QString::number(party).leftJustified(8));
    // No voucher S99 exists, so the reset drops this item.
    const long long stale =
        addItem(kSalesKind, QStringLiteral("S"), 99, day(4, 1), QStringLiteral("1"), 70);
    // S99 had used 30 on the opening item, and the opening item had used 20 on S99. Only the
    // second took something off the opening item, so the reset gives 20 back: 250 + 20 = 270.
    addAdjustment(opening, kSalesKind, QStringLiteral("S"), 99, QStringLiteral("1"), 100, 30);
    addAdjustment(stale, kPurchaseKind, QStringLiteral("OB"), 4, QStringLiteral("2"), 250, 20, 0);
    // Another year's item of the party is not touched.
    exec(session->cnDat,
         QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, ActId, DocId, "
                        "DocPref, DocNo, ActEffect, DocAmt) VALUES (900, ?, ?, "
                        "?, 161, 'X', 1, '1', 5)"),
         {companyId, yearId + 50, party});

    WriteResult st;
    ASSERT_TRUE(ResetAdjustments(*session, session->cnDat, party, st))
        << st.message().toStdString();
    EXPECT_TRUE(adjustments().isEmpty());
    // Kept items come first with their ids, then the rebuilt ones in date order: the invoice of 10
    // April before the receipt of 12 April. S8 and S99 are missing.
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("OB4 2 270.00"), QStringLiteral("X1 1 5.00"),
                           QStringLiteral("S7 1 1180.00"), QStringLiteral("RV3 2 200.00")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DueDate FROM AgA1 WHERE DocNo IN (7, 3) ORDER BY "
                                  "DocNo DESC")),
              (QStringList{day(4, 10).addDays(30).toString(Qt::ISODate),
                           day(4, 12).toString(Qt::ISODate)}));

    // Reset again after the bill's item went wrong and a receipt settled it:
    // the bill's item is made again, the receipt's stands as it was.
    const QStringList receiptItem =
        rows(QStringLiteral("SELECT AgA1Id FROM AgA1 WHERE DocPref = 'RV' AND DocNo = 3"));
    const long long bill =
        rows(QStringLiteral("SELECT AgA1Id FROM AgA1 WHERE DocNo = 7")).value(0).toLongLong();
    // At 1000 the item no longer agrees with the voucher's 1180, so the reset replaces it. The
    // receipt's item still agrees and is left alone.
    exec(session->cnDat, QStringLiteral("UPDATE AgA1 SET DocAmt = 1000 WHERE AgA1Id = ?"), {bill});
    addAdjustment(bill, kReceiptKind, QStringLiteral("RV"), 3, QStringLiteral("2"), 200, 150);
    ASSERT_TRUE(ResetAdjustments(*session, session->cnDat, party, st))
        << st.message().toStdString();
    EXPECT_TRUE(adjustments().isEmpty());
    // S7 now stands behind RV3 because its new row got a higher id.
    EXPECT_EQ(items(),
              (QStringList{QStringLiteral("OB4 2 270.00"), QStringLiteral("X1 1 5.00"),
                           QStringLiteral("RV3 2 200.00"), QStringLiteral("S7 1 1180.00")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT AgA1Id FROM AgA1 WHERE DocPref = 'RV' AND DocNo = 3")),
              receiptItem);
    EXPECT_EQ(rows(QStringLiteral("SELECT DueDate FROM AgA1 WHERE DocNo = 7")),
              (QStringList{day(4, 10).addDays(30).toString(Qt::ISODate)}));
}

TEST_F(BillAdjustTest, EqualLinesOfAReceiptGiveAnItemEachAndStandAtTheNextReset) {
    // Two equal lines credit the party.
    addVoucher(day(6, 1), {1, 1, QStringLiteral("1"), 200},
               {{party, 5, QStringLiteral("2"), 100}, {party, 5, QStringLiteral("2"), 100}},
               kReceiptKind, QStringLiteral("RV"), 9);
    WriteResult st;
    ASSERT_TRUE(ResetAdjustments(*session, session->cnDat, party, st))
        << st.message().toStdString();
    const QString both = QStringLiteral(
        "SELECT AgA1Id, DocDate, DueDate, GrpId, printf('%.2f', DocAmt) FROM AgA1 WHERE DocNo = 9 "
        "ORDER BY AgA1Id");
    const QStringList first = rows(both);
    // Asserted because both rows are taken by index below.
    ASSERT_EQ(first.size(), 2);
    for (const QString& r : first)
        EXPECT_TRUE(r.endsWith(day(6, 1).toString(Qt::ISODate) + u' ' +
                               day(6, 1).toString(Qt::ISODate) + QStringLiteral(" 5 100.00")))
            << r.toStdString();

    // One of them marked, the other standing: the standing one keeps its id,
    // the marked one is written afresh.
    const long long firstId = first.at(0).section(u' ', 0, 0).toLongLong();
    const long long secondId = first.at(1).section(u' ', 0, 0).toLongLong();
    // With an X in AgA1Ext the second item no longer equals what the reset would write. The first
    // still matches one of the two lines, and may be counted for one line only, so the other line
    // needs a new item.
    exec(session->cnDat, QStringLiteral("UPDATE AgA1 SET AgA1Ext = 'X' WHERE AgA1Id = ?"),
         {secondId});
    ASSERT_TRUE(ResetAdjustments(*session, session->cnDat, party, st))
        << st.message().toStdString();
    const QStringList second =
        rows(QStringLiteral("SELECT AgA1Id, AgA1Ext FROM AgA1 WHERE DocNo = "
                            "9 ORDER BY AgA1Id"));
    ASSERT_EQ(second.size(), 2);
    // The kept item is recognised by its id. For the new one just the blank AgA1Ext is checked, as
    // its id is not part of the rule.
    EXPECT_EQ(second.at(0).section(u' ', 0, 0).toLongLong(), firstId);
    EXPECT_EQ(second.at(1).section(u' ', 1).trimmed(), QString());
    // A third reset finds both as it would write them: nothing changes.
    ASSERT_TRUE(ResetAdjustments(*session, session->cnDat, party, st));
    // Ids are part of the comparison, so a reset that deleted and rewrote equal items under new
    // ids would fail here.
    EXPECT_EQ(rows(QStringLiteral("SELECT AgA1Id, AgA1Ext FROM AgA1 WHERE DocNo = 9 ORDER BY "
                                  "AgA1Id")),
              second);
}

TEST_F(BillAdjustTest, AResetWritesItemsInTheOrderOfTheirStoredDatesAsText) {
    // Stored dates that are no dates: U+FF01 and U+1F600 come in one order
    // by their UTF-8 bytes and in the other as text (U+1F600 is a pair of
    // surrogates, below U+FF01). The items are written in the text's order.
    const long long fullWidth =
        addVoucher(day(6, 2), {1, 1, QStringLiteral("1"), 100},
                   {{party, 5, QStringLiteral("2"), 100}}, kReceiptKind, QStringLiteral("RV"), 21);
    const long long emoji =
        addVoucher(day(6, 1), {1, 1, QStringLiteral("1"), 100},
                   {{party, 5, QStringLiteral("2"), 100}}, kReceiptKind, QStringLiteral("RV"), 22);
    const long long plain =
        addVoucher(day(6, 3), {1, 1, QStringLiteral("1"), 100},
                   {{party, 5, QStringLiteral("2"), 100}}, kReceiptKind, QStringLiteral("RV"), 23);
    // Overwrites the date in File1 alone, the table the reset takes its order from here.
    for (const auto& [id, date] :
         {std::pair{fullWidth, QStringLiteral("\uFF01")},
          std::pair{emoji, QStringLiteral("\U0001F600")}, std::pair{plain, QStringLiteral("2")}})
        exec(session->cnDat, QStringLiteral("UPDATE File1 SET DocDate = ? WHERE File1Id = ?"),
             {date, id});
    WriteResult st;
    ASSERT_TRUE(ResetAdjustments(*session, session->cnDat, party, st))
        << st.message().toStdString();
    // "2" sorts first either way. As UTF-16 text U+1F600 starts with D83D, below FF01, so 22 comes
    // before 21. By UTF-8 bytes it starts with F0, above the EF of U+FF01, and a plain ORDER BY on
    // the bytes would give 23, 21, 22.
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM AgA1 WHERE DocPref = 'RV' ORDER BY AgA1Id")),
              (QStringList{QStringLiteral("23"), QStringLiteral("22"), QStringLiteral("21")}));
}
}  // namespace hal::test
