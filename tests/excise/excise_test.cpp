// The excise entries without a screen: the challan with its PLA credit row,
// the debit entry with its EX1 and PLA rows, the pickers' lists, the
// opening CENVAT credit and the PLA balance.
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts_fixture.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "excise/debit_entry.h"
#include "excise/excise_opening.h"
#include "excise/excise_search.h"
#include "excise/tr6_challan.h"
#include "platform/database.h"
#include "printing/report_runner.h"

using namespace hal;
using namespace hal::excise;
using vouchers::Voucher;
using vouchers::VoucherLine;

namespace {

// Runs the excise checks, posts, deletes, loads, lists and prints against the fixture's data, then
// reads the tables back with plain SQL to compare what was written. SetUp adds the accounts,
// challan() and debitEntry() build an acceptable entry, and a test changes the one thing it is
// about before validating or posting it. The posting functions hand their messages back in the
// result, so shown, shownPost and posted pass them to the prompter, whose texts the tests then
// compare. A key filled in by a post is what later steps use to edit, load or delete the same
// entry.
class ExciseTest : public test::AccountsTest {
  protected:
    // A save's result, with what it told after its commit shown as the
    // voucher screen shows it.
    vouchers::PostResult shownPost(vouchers::PostResult r) {
        r.told.show(prompter());
        return r;
    }
    // The base set-up has to run first, since the groups and accounts are added to the data it
    // prepares. The 24 passed for the cess account is a group key, as cashGrp is in the calls
    // above it; the 24 expected among the challan's opening lines is an account key, so the two
    // must not be mixed up.
    void SetUp() override {
        AccountsTest::SetUp();
        cashGrp = addGroup(QStringLiteral("Cash"), QStringLiteral("CASH"));
        bankGrp = addGroup(QStringLiteral("Banks"), QStringLiteral("BANK"));
        cash = addAccount(QStringLiteral("Cash In Hand"), cashGrp, QStringLiteral("CS"));
        bank = addAccount(QStringLiteral("State Bank"), bankGrp, QStringLiteral("SB"));
        shCess = addAccount(QStringLiteral("S and H Cess"), 24, QStringLiteral("SH"));
        // The reserve number is set by a direct update because addAccount takes no such value. The
        // challan's opening lines are expected to offer this account in third place.
        exec(mst(), QStringLiteral("Update ActMst set ActReserve = 31 where ActId = ?"), {shCess});
        // Several tests compare the prompter's whole list of texts, so anything told during set-up
        // must be gone before they start.
        prompter().clear();
    }

    // A write's outcome as its window shows it.
    bool shown(const WriteResult& st) {
        st.show(prompter());
        return st.ok;
    }

    // A debit entry posted as its window posts it: what it tells shown.
    bool posted(DebitEntry& e) {
        // The entry is passed by reference because posting writes back into it: the tests read
        // ex1Id, plaId and a possibly changed docNo from the same object afterwards. Posting a
        // temporary or a copy would lose them.
        const DebitEntryPosted p = PostDebitEntry(*session, e);
        p.told.show(prompter());
        return p.saved;
    }

    // A TR challan paid in cash with the amounts on the opening lines.
    Voucher challan(const QList<double>& amounts, long long docNo = 1) {
        Voucher v;
        v.docPref = QStringLiteral("TR");
        v.docNo = QString::number(docNo);
        v.docDate = yearStart().addDays(30);
        v.actId = cash;
        v.grpId = cashGrp;
        // The lines come from the same call that opens a new challan, so their accounts and order
        // are the real ones and an amount's position decides its duty account.
        const QList<ChallanOpeningLine> open = shownRead(
            prompter(), [&](WriteResult& st) { return challanOpeningLines(*session, st); });
        // Amounts are matched by position and missing ones become zero: challan({100}) gives four
        // lines of 100, 0, 0 and 0. Amounts beyond the number of opening lines are ignored.
        for (int i = 0; i < open.size(); ++i)
            v.lines << VoucherLine{open[i].actId, 0, QString(),
                                   Money::fromDouble(i < amounts.size() ? amounts[i] : 0)};
        return v;
    }

    // Returns the first row of the result as a list of its columns, with the values bound in order
    // to the question marks. When no row matches, the list is empty, so a comparison with expected
    // values fails instead of reading stale data. Further rows are not looked at; tests that care
    // about their number use count().
    QVariantList row(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = runQuery(session->cnDat, sql, values);
        QVariantList out;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i) out << q.value(i);
        return out;
    }

    // Builds an entry that passes validation. Its two keys keep their defaults, so posting it
    // makes a new entry; the CENVAT and PLA amounts differ, so a mix-up between the two tables
    // would show.
    DebitEntry debitEntry() {
        DebitEntry e;
        e.docPref = QStringLiteral("DE");
        e.docNo = 7;
        e.docDate = yearStart().addDays(40);
        // The trailing blank is deliberate test data: the PLA row is later expected to hold the
        // prefix without it.
        e.frDocPref = QStringLiteral("INV ");
        e.frDocNo = 1;
        e.toDocPref = QStringLiteral("INV");
        e.toDocNo = 20;
        e.frDate = yearStart();
        e.toDate = yearStart().addDays(30);
        e.cenvat = {Money::fromDouble(500), Money::fromDouble(10), Money::fromDouble(5)};
        e.pla = {Money::fromDouble(200), Money::fromDouble(4), Money::fromDouble(2)};
        return e;
    }

    // Filled by SetUp. GoogleTest makes a new fixture object for each test, so keys do not carry
    // over from one test to the next.
    long long cashGrp = 0, bankGrp = 0, cash = 0, bank = 0, shCess = 0;
};

TEST_F(ExciseTest, ChallanOpensWithTheFourDutyAccounts) {
    QList<long long> ids;
    for (const ChallanOpeningLine& l :
         shownRead(prompter(), [&](WriteResult& st) { return challanOpeningLines(*session, st); }))
        ids << l.actId;
    // The order matters as well as the content, because challan() and the tests address these
    // lines by index.
    EXPECT_EQ(ids, (QList<long long>{11, 12, shCess, 24}));
}

TEST_F(ExciseTest, ChallanSavesVoucherAndPlaCreditAndKeepsThemOnEdit) {
    // Seeds a row with key 40 and serial 9 for this company and year, so the challan's own row
    // must get 41 and 10. Using different numbers for the two shows that key and serial are
    // counted separately.
    exec(session->cnDat,
         QStringLiteral("Insert into PLA (PLAId, NewId, OldId, PLASrNo) values "
                        "(40, ?, ?, 9)"),
         {companyId, yearId});
    Voucher v = challan({100, 20, 10});
    // The check returns an empty optional when it has nothing to refuse, so false here means that
    // the challan is accepted.
    ASSERT_FALSE(shownRead(prompter(), [&](WriteResult& st) {
        return ValidateChallan(*session, v, QStringLiteral("CASH"), st);
    }));
    const vouchers::PostResult r = shownPost(PostChallan(*session, v));
    ASSERT_TRUE(r.saved);
    EXPECT_TRUE(prompter().showed(QStringLiteral("Voucher Saved.")));
    // The header's amount is the sum of the lines: 100 + 20 + 10 + 0 = 130.
    EXPECT_EQ(row(QStringLiteral("Select DocId, ActEffect, DocAmt from File1 where File1Id = ?"),
                  {r.file1Id}),
              (QVariantList{QStringLiteral("176"), QStringLiteral("2"), 130.0}));
    // Four rows are expected although three amounts were given, so the line left at zero is
    // written too.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2"),
                    QStringLiteral("File1Id = ? And ActEffect = '1'"), {r.file1Id}),
              4);
    // Descending keys make row() return the line written last, which has to be the fourth one with
    // its zero amount.
    EXPECT_EQ(row(QStringLiteral("Select Amt from File2 where File1Id = ? Order By File2Id Desc"),
                  {r.file1Id}),
              QVariantList{0.0});
    const QString plaSql = QStringLiteral(
        "Select PLAId, PLASrNo, CrAmtEX, CrAmtET, CrAmtHe, DrAmtEX, DrAmtET, DrAmtHe, DocType "
        "from PLA where File1Id = ?");
    const QVariantList pla = row(plaSql, {r.file1Id});
    // The line amounts land in the three credit columns and the debit columns stay zero. DocType
    // is blank here, whereas a debit entry's row carries SALE.
    EXPECT_EQ(pla, (QVariantList{41, 10, 100.0, 20.0, 10.0, 0.0, 0.0, 0.0, QString("")}));

    // Setting file1Id on the copy is what turns the next post into an edit of the saved voucher;
    // without it a second challan would be made.
    Voucher edit = v;
    edit.file1Id = r.file1Id;
    edit.lines[0].amt = Money::fromDouble(150);
    ASSERT_TRUE(shownPost(PostChallan(*session, edit)).saved);
    const QVariantList again = row(plaSql, {r.file1Id});
    // The row keeps its key 41 and serial 10 while the excise credit moves from 100 to 150.
    EXPECT_EQ(again.mid(0, 3), (QVariantList{41, 10, 150.0}));
    // The two rows are the seeded one and the challan's, so the edit has replaced or updated its
    // row without leaving another behind.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("PLA")), 2);
}

TEST_F(ExciseTest, ChallanCreditsFollowTheAccountNotTheLine) {
    Voucher v = challan({100, 20, 10});
    v.lines.removeAt(1);  // the education cess line deleted before the save
    const vouchers::PostResult r = shownPost(PostChallan(*session, v));
    ASSERT_TRUE(r.saved);
    // With the second line gone, the amount 10 sits at index 1, where the education cess used to
    // be. It must still go to CrAmtHe and leave CrAmtET at zero; crediting by position would give
    // 100, 10, 0.
    EXPECT_EQ(row(QStringLiteral("Select CrAmtEX, CrAmtET, CrAmtHe from PLA where File1Id = ?"),
                  {r.file1Id}),
              (QVariantList{100.0, 0.0, 10.0}));
}

TEST_F(ExciseTest, ChallanChecksInTheirOrder) {
    struct Case {
        std::function<void(Voucher&)> change;
        QString grpType, message;
    };
    // Each case breaks one thing in a challan that is otherwise acceptable. The cheque case
    // changes nothing in the voucher: the group type passed in alone makes a cheque number
    // necessary. The last case puts the voucher's own cash account on its fourth line, which
    // counts as selecting an account twice.
    const QList<Case> cases = {
        {[](Voucher& v) { v.actId = 0; }, QStringLiteral("CASH"),
         QStringLiteral("Enter Account name.")},
        {[](Voucher&) {}, QStringLiteral("BANK"), QStringLiteral("Enter Cheque No.")},
        {[](Voucher& v) { v.lines.clear(); }, QStringLiteral("CASH"),
         QStringLiteral("Enter atleast one debit transaction.")},
        {[](Voucher& v) {
             for (VoucherLine& l : v.lines) l.amt = Money();
         },
         QStringLiteral("CASH"), QStringLiteral("Enter amount for atleast one entry.")},
        {[this](Voucher& v) { v.lines[3].actId = cash; }, QStringLiteral("CASH"),
         QStringLiteral("Account Name already selected.")},
    };
    for (const Case& c : cases) {
        // Clearing comes before challan() is built, so the exact comparison below also proves that
        // reading the opening lines and validating told nothing themselves. The refusal's text
        // reaches the prompter only through showOn.
        prompter().clear();
        Voucher v = challan({100});
        c.change(v);
        const std::optional<Refusal> refusal = shownRead(prompter(), [&](WriteResult& st) {
            return ValidateChallan(*session, v, c.grpType, st);
        });
        ASSERT_TRUE(refusal) << c.message.toStdString();
        refusal->message.showOn(prompter());
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
    }
}

TEST_F(ExciseTest, ChallanTakenNumberMovesOnAndDeleteRemovesPla) {
    const vouchers::PostResult first = shownPost(PostChallan(*session, challan({50})));
    const vouchers::PostResult second = shownPost(PostChallan(*session, challan({60})));
    ASSERT_TRUE(first.saved && second.saved);
    // Both challans ask for number 1. The second is saved under 2 instead of being refused, and
    // the number really used is returned in the result, not to be taken from the voucher passed
    // in.
    EXPECT_EQ(second.docNo, 2);
    EXPECT_EQ(row(QStringLiteral("Select PLASrNo from PLA where File1Id = ?"), {second.file1Id}),
              QVariantList{2});

    prompter().clear();
    const WriteResult deleted = DeleteChallan(*session, first.file1Id);
    deleted.show(prompter());
    ASSERT_TRUE(deleted.ok);
    EXPECT_TRUE(prompter().showed(QStringLiteral("Voucher Deleted.")));
    // Deleting the voucher has to take its PLA credit and its File2 lines along, or the PLA
    // balance would still count a challan that no longer exists.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("PLA"), QStringLiteral("File1Id = ?"),
                    {first.file1Id}),
              0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("File2"), QStringLiteral("File1Id = ?"),
                    {first.file1Id}),
              0);

    // Deleted by another copy meanwhile: nothing is reported deleted, and a
    // save of it writes nothing.
    prompter().clear();
    const WriteResult again = DeleteChallan(*session, first.file1Id);
    again.show(prompter());
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(prompter().showed(QStringLiteral("Voucher Deleted.")));
    Voucher gone = challan({70});
    // The key points to a voucher already deleted. Posting must fail here and not fall back to
    // inserting a new challan.
    gone.file1Id = first.file1Id;
    EXPECT_FALSE(shownPost(PostChallan(*session, gone)).saved);
    // The one remaining row belongs to the second challan, so neither the repeated delete nor the
    // failed save touched it.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("PLA")), 1);
}

TEST_F(ExciseTest, ChallanPrintRun) {
    const vouchers::PostResult saved = shownPost(PostChallan(*session, challan({100, 20, 10.5})));
    ASSERT_TRUE(saved.saved);
    const ReportRunSettings r = shownRead(
        prompter(), [&](WriteResult& st) { return challanPrintRun(*session, saved.file1Id, st); });
    EXPECT_TRUE(r.reportFileName.endsWith(QStringLiteral("RptTR6Challan.rpt")));
    EXPECT_EQ(r.selectionFormula,
              QStringLiteral("{File1.File1Id} = ") + QString::number(saved.file1Id));
    // The total 100 + 20 + 10.5 = 130.5 is spelled digit by digit, with the trailing zero of the
    // decimals dropped.
    EXPECT_EQ(r.formulas.value(10),
              QStringLiteral("AmtInWords= '** One Three Zero Point Five **'"));
    EXPECT_TRUE(r.formulas.value(9).startsWith(QStringLiteral("valECCNo = '")));
    EXPECT_EQ(r.formulas.value(1), QStringLiteral("CompName='") + session->strCompName + u'\'');
    EXPECT_TRUE(r.formulas.value(2).startsWith(QStringLiteral("CompAdd1= '")));
    // Ten formulas are held and number 10 is among them, so they are looked up by formula number
    // and not by a position counted from zero.
    EXPECT_EQ(r.formulas.size(), 10);
    EXPECT_EQ(r.dataFiles.size(), 3);
}

// The challan's print of a saved challan, as the golden file has it.
TEST_F(ExciseTest, ChallanPrintMatchesGolden) {
    Voucher v = challan({100, 20, 10.5});
    v.narration = QStringLiteral("Duty for May");
    const vouchers::PostResult saved = shownPost(PostChallan(*session, v));
    ASSERT_TRUE(saved.saved);
    // The run's settings are applied to the runner before rendering, so this covers the path from
    // the saved voucher to the finished lines, beyond the settings checked in the test above.
    ReportRunner runner;
    shownRead(prompter(), [&](WriteResult& st) {
        return challanPrintRun(*session, saved.file1Id, st);
    }).applyTo(runner);
    RenderedReport out;
    const ReportError e = runner.render(&out);
    ASSERT_FALSE(e.failed()) << e.description.toStdString();
    QFile golden(QStringLiteral(EXCISE_GOLDEN_DIR "/tr6_challan.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Joining puts a line feed between the lines but none after the last, so one is added to match
    // a file ending in a line feed. The file is opened without text translation, so carriage
    // returns in it would make the comparison fail.
    EXPECT_EQ(out.lines().join(u'\n') + u'\n', QString::fromUtf8(golden.readAll()));
}

TEST_F(ExciseTest, DebitEntryWritesEx1AndPlaRows) {
    DebitEntry e = debitEntry();
    ASSERT_FALSE(shownRead(prompter(),
                           [&](WriteResult& st) { return ValidateDebitEntry(*session, e, st); }));
    ASSERT_TRUE(posted(e));
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Excise Debit Entry is Saved")});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Information Message")});
    // The CENVAT amounts 500, 10 and 5 go to EX1; the PLA amounts of the same entry go to the row
    // checked next.
    EXPECT_EQ(row(QStringLiteral("Select ExDocId, DocType, ExSrNo, ExAmt, ETAmt, HEAmt, ExDocPref, "
                                 "ExDocNo, FrDocNo, ToDocNo from EX1 where Ex1Id = ?"),
                  {e.ex1Id}),
              (QVariantList{226, QStringLiteral("SALE"), 0, 500.0, 10.0, 5.0, QStringLiteral("DE"),
                            7, 1, 20}));
    // This row is tied to its entry by Ex1Id and has File1Id 0, as no voucher stands behind it.
    // The amounts are debits, and the prefix given as "INV " is stored without its blank.
    EXPECT_EQ(row(QStringLiteral("Select Ex1Id, PLASrNo, File1Id, DrAmtEX, DrAmtET, DrAmtHe, "
                                 "CrAmtEX, FrDocPref, DocType from PLA where PLAId = ?"),
                  {e.plaId}),
              (QVariantList{e.ex1Id, 0, 0, 200.0, 4.0, 2.0, 0.0, QStringLiteral("INV"),
                            QStringLiteral("SALE")}));

    // An edit keeps both keys; the PLA balance counts the debit.
    const long long ex1Id = e.ex1Id, plaId = e.plaId;
    auto loaded =
        shownRead(prompter(), [&](WriteResult& st) { return LoadDebitEntry(*session, ex1Id, st); });
    ASSERT_TRUE(loaded);
    // The PLA amounts are kept in another table than the entry itself, so this shows that loading
    // by the EX1 key brings both parts back.
    EXPECT_EQ(loaded->pla, e.pla);
    loaded->pla.ex = Money::fromDouble(300);
    ASSERT_TRUE(posted(*loaded));
    EXPECT_EQ(loaded->ex1Id, ex1Id);
    EXPECT_EQ(loaded->plaId, plaId);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("PLA")), 1);
    // The balance is credits less debits. There are no credits, and the edit raised the debit from
    // 200 to 300, giving -300. The date asked for is the entry's own, so that day is included.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return plaBalance(*session, DutyHead::Excise, e.docDate, st);
                        }),
              Money::fromDouble(-300));
    // One day earlier the debit does not count yet, and with nothing else in the table the balance
    // is zero.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return plaBalance(*session, DutyHead::Excise, e.docDate.addDays(-1),
                                              st);
                        }),
              Money());

    // The delete is given the EX1 key alone and must remove the matching PLA row as well.
    ASSERT_TRUE(DeleteDebitEntry(*session, ex1Id));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("EX1")), 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("PLA")), 0);

    // Deleted meanwhile by another copy: a save of it and a second delete
    // change nothing.
    prompter().clear();
    // The loaded copy still carries the old keys, so the save is an edit of a missing entry and
    // must not insert it anew.
    EXPECT_FALSE(posted(*loaded));
    EXPECT_FALSE(DeleteDebitEntry(*session, ex1Id));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("EX1")), 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("PLA")), 0);
    EXPECT_FALSE(prompter().showed(kDebitEntrySaved));
}

TEST_F(ExciseTest, DebitEntryChecksAndNumbers) {
    struct Case {
        std::function<void(DebitEntry&)> change;
        QString message;
    };
    // Each case empties one field of a valid entry. The duty cases clear CENVAT amounts while the
    // PLA amounts stay filled, so a PLA amount does not make up for a missing CENVAT one.
    const QList<Case> cases = {
        {[](DebitEntry& e) { e.docNo = 0; }, QStringLiteral("Please enter the document number.")},
        {[](DebitEntry& e) { e.frDocNo = 0; },
         QStringLiteral("Please enter the From document number.")},
        {[](DebitEntry& e) { e.toDocNo = 0; },
         QStringLiteral("Please enter the To document number.")},
        {[](DebitEntry& e) { e.cenvat.ex = Money(); },
         QStringLiteral("Please enter the Excise Duty.")},
        {[](DebitEntry& e) { e.cenvat.et = Money(); },
         QStringLiteral("Please enter the Education Cess.")},
        {[](DebitEntry& e) { e.cenvat.he = Money(); },
         QStringLiteral("Please enter the Secondary & Higher Secondary Education Cess.")},
    };
    for (const Case& c : cases) {
        prompter().clear();
        DebitEntry e = debitEntry();
        c.change(e);
        const std::optional<Refusal> refusal = shownRead(
            prompter(), [&](WriteResult& st) { return ValidateDebitEntry(*session, e, st); });
        ASSERT_TRUE(refusal) << c.message.toStdString();
        refusal->message.showOn(prompter());
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
    }
    // A taken number moves on to the next free one.
    DebitEntry a = debitEntry(), b = debitEntry();
    ASSERT_TRUE(posted(a));
    // The prefix differs in case and has a leading blank, yet counts as the same series as DE.
    // Number 7 is therefore taken and the entry is saved as 8, which posting writes back into b.
    b.docPref = QStringLiteral(" de");
    ASSERT_TRUE(posted(b));
    EXPECT_EQ(b.docNo, 8);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return nextDebitEntryNo(*session, QStringLiteral("DE"), st);
                        }),
              9);
    // Looking up an entry ignores case and outer blanks in the prefix too, so "de " with 7 finds
    // the first entry.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return findDebitEntry(*session, QStringLiteral("de "), 7, st);
                        }),
              a.ex1Id);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) { return proposedDebitEntryPrefix(*session, st); }),
              QStringLiteral("DE"));
}

TEST_F(ExciseTest, PickersListInQueryOrder) {
    EXPECT_TRUE(shownRead(prompter(), [&](WriteResult& st) {
                    return debitEntryRows(*session, st);
                }).isEmpty());
    DebitEntry e = debitEntry();
    ASSERT_TRUE(posted(e));
    const QList<DebitEntryPickRow> debits =
        shownRead(prompter(), [&](WriteResult& st) { return debitEntryRows(*session, st); });
    ASSERT_EQ(debits.size(), 1);
    EXPECT_EQ(debits[0].cells[0], QStringLiteral("DE7"));
    EXPECT_EQ(debits[0].ex1Id, e.ex1Id);

    // Each row shows its own day, also when the days alternate.
    const QDate first = e.docDate;
    QStringList shown{first.toString(QStringLiteral("dd-MMM-yyyy"))};
    int no = 7;
    // The days go up, back and up again, so the expected dates run 0, 1, 0, 1 from the first
    // entry's day. A list sorted by date would give 0, 0, 1, 1 and fail. Document numbers rise
    // with the order of saving, so the rows are expected in that order.
    for (int day : {1, 0, 1}) {
        DebitEntry n = debitEntry();
        n.docNo = ++no;
        n.docDate = first.addDays(day);
        ASSERT_TRUE(posted(n));
        shown << n.docDate.toString(QStringLiteral("dd-MMM-yyyy"));
    }
    const QList<DebitEntryPickRow> all =
        shownRead(prompter(), [&](WriteResult& st) { return debitEntryRows(*session, st); });
    ASSERT_EQ(all.size(), shown.size());
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].cells[1], shown[i]) << i;
        EXPECT_EQ(all[i].cells[2], QString::number(all[i].ex1Id)) << i;
    }

    // The challans are listed by the voucher search of kind 176.
    ASSERT_TRUE(shownPost(PostChallan(*session, challan({5}, 7))).saved);
    // Saved after TR 7, this challan must still be listed before it, so the order of saving does
    // not decide the list.
    Voucher other = challan({5}, 3);
    other.docPref = QStringLiteral("AB");
    ASSERT_TRUE(shownPost(PostChallan(*session, other)).saved);
    WriteResult read;
    const QList<vouchers::VoucherSearchRow> challans =
        vouchers::searchVouchers(*session, kChallanKind, read);
    ASSERT_EQ(challans.size(), 2);
    EXPECT_EQ(challans[0].docPref, QStringLiteral("AB"));
    EXPECT_EQ(challans[1].docNo, 7);
}

TEST_F(ExciseTest, DebitEntryListFailureShowsNumberAndDescription) {
    DebitEntry e = debitEntry();
    ASSERT_TRUE(posted(e));
    // Renaming the table makes the list's query fail with a real database error, whose text then
    // names EX1.
    QSqlQuery(session->cnDat2).exec(QStringLiteral("Alter Table EX1 Rename To EX1Gone"));
    // The post above has already told that the entry was saved; without this the count of one
    // message below would be wrong.
    prompter().clear();
    const QList<DebitEntryPickRow> rows =
        shownRead(prompter(), [&](WriteResult& st) { return debitEntryRows(*session, st); });
    // A failed read still returns a list, an empty one, so the error message is what distinguishes
    // it from having no entries.
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_EQ(prompter().texts().size(), 1);
    // "Form Activate ", the error number, a blank and the description.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Form Activate \\d+ \\S"))
                    .match(prompter().texts().first())
                    .hasMatch())
        << prompter().texts().first().toStdString();
    EXPECT_TRUE(prompter().texts().first().contains(QStringLiteral("EX1")));
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Information Message")});
}

TEST_F(ExciseTest, OpeningBalanceOneRowPerYear) {
    const ExciseOpening none =
        shownRead(prompter(), [&](WriteResult& st) { return LoadExciseOpening(*session, st); });
    // With no row saved yet, loading gives the first day of the year and zero amounts.
    EXPECT_EQ(none.opDate, yearStart());
    EXPECT_EQ(none.amounts, DutyAmounts{});
    ExciseOpening o{yearStart().addDays(5),
                    {Money::fromDouble(-1500), Money::fromDouble(30), Money::fromDouble(15)}};
    ASSERT_TRUE(shown(SaveExciseOpening(*session, o)));
    EXPECT_TRUE(prompter().showed(QStringLiteral("Record Saved")));
    const QVariantList first = row(QStringLiteral("Select ExOpBalId, CostId, ExAmt from EXOpBal"));
    // The key's value is not fixed, so it is skipped here and kept in first[0] to compare after
    // the second save. The negative amount must be stored with its sign.
    EXPECT_EQ(first.mid(1), (QVariantList{0, -1500.0}));
    o.amounts.et = Money::fromDouble(40);
    ASSERT_TRUE(shown(SaveExciseOpening(*session, o)));
    // The second save changes the existing row: the count stays at one, the key is the same and
    // the education cess goes from 30 to 40.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("EXOpBal")), 1);
    EXPECT_EQ(row(QStringLiteral("Select ExOpBalId, ETAmt from EXOpBal")),
              (QVariantList{first[0], 40.0}));
    const ExciseOpening back =
        shownRead(prompter(), [&](WriteResult& st) { return LoadExciseOpening(*session, st); });
    EXPECT_EQ(back.opDate, o.opDate);
    EXPECT_EQ(back.amounts, o.amounts);
    // The minus sign has to be accepted as a key because an opening amount can be negative, like
    // the -1500 above; letters are turned away.
    EXPECT_TRUE(openingAmountKey(QLatin1Char('-')));
    EXPECT_FALSE(openingAmountKey(QLatin1Char('a')));
}

}  // namespace
