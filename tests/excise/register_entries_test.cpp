// The reel and CT-3 register entries as the reports and the CT-3 picker read
// them, and the balance of an excise trading register entry.
#include <QDir>
#include <QFile>

#include "accounts_fixture.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "excise/ct3_list_reports.h"
#include "excise/reel_ct3_report.h"
#include "excise/register_entries.h"
#include "printing/csv_export.h"
#include "printing/list_print.h"
#include "stock/ct3_picker.h"
#include "stock/excise_quantities.h"
#include "stock/register_balance.h"

using namespace hal;
using namespace hal::excise;

namespace {

// Tests write rows straight into the data database and then ask the reports, the picker and the
// balance routines what they make of them. A test first adds a register entry and a document, then
// joins them with `move`, because a movement copies its kind, prefix, number and date from the
// stored document. Quantities go in positive, and the kind of the document decides whether one
// counts as received or issued. Messages land in the prompter, so a test can check both the
// figures and what the user was told.
class RegisterEntriesTest : public test::AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        const long long main = addMainGroup(QStringLiteral("Paper"), QStringLiteral("PA"));
        const long long sub = addSubGroup(main, QStringLiteral("Kraft"), QStringLiteral("KR"));
        // The blanks around the code are deliberate: the CT-3 lists are expected to print it as
        // "KP1", so the trimming is tested along the way.
        paper = addProduct(sub, QStringLiteral("Kraft Paper"), QStringLiteral(" KP1 "));
        board = addProduct(sub, QStringLiteral("Duplex Board"), QStringLiteral("DB2"));
        party = addAccount(QStringLiteral("Ajay Traders"), addGroup(QStringLiteral("Debtors")));
        // Several tests compare the complete list of messages, so anything told during the set-up
        // has to be gone before they start.
        prompter().clear();
    }

    // The report as the form takes it: its messages shown once.
    ReelCt3Outcome reelReport(const ReelCt3Request& r) {
        // The messages gathered in `told` come before the refusal, and both reach the same
        // prompter. A refused report still returns its outcome, so a test can look at the focus
        // field and the empty list.
        ReelCt3Outcome out = BuildReelCt3Report(*session, r);
        out.told.show(prompter());
        if (out.refusal) out.refusal->message.showOn(prompter());
        return out;
    }

    QDate day(int month, int d) const {
        // Places a day inside the financial year that starts in April: months 4 to 12 fall in the
        // starting calendar year, months 1 to 3 in the next one. With a start in year Y, day(5,
        // 10) is 10 May of Y and day(2, 1) would be 1 February of Y + 1.
        return QDate(month >= 4 ? yearStart().year() : yearStart().year() + 1, month, d);
    }

    // The size is stored in PrdExt3 and the reel number in PrdExt4, so the order of the bound
    // values differs from the order of the parameters. Neither is trimmed here, which lets a test
    // store a reel number with a trailing blank.
    long long addEntry(long long prdId, const QString& entryNo, const QString& reelNo = {},
                       const QString& pageNo = {}, const QString& size = {}) {
        const long long id = ++lastEntry;
        exec(session->cnDat,
             QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo, PrdExt3, "
                            "PrdExt4, PrdExt5, MOut, WID) values (?, ?, ?, ?, ?, ?, '', 0, 0)"),
             {id, prdId, entryNo, pageNo, size, reelNo});
        return id;
    }

    // A document of `kind` with its party, order number and whether it
    // updated stock; returns its SPId.
    long long addDocument(int kind, const QString& pref, long long no, const QDate& date,
                          const QString& upStk = QStringLiteral("1"), const QString& poNo = {}) {
        // Ids are counted here rather than read back from the database, so the caller can use the
        // result at once in `move` or `addLine`. Every document belongs to the fixture's company,
        // year and party.
        const long long id = ++lastDocument;
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "Act1Id, UpStk, PONo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, kind, companyId, yearId, pref, no, date.toString(Qt::ISODate), party, upStk,
              poNo});
        return id;
    }

    // The two cesses are fixed at 1 and 0.5, so a line's duty with cess is `duty` + 1.5: a duty of
    // 8 gives 9.50 in the detail list.
    long long addLine(long long spId, double duty) {
        const long long id = ++lastLine;
        exec(session->cnDat,
             QStringLiteral("Insert into SPDet (SPDetId, SPId, EDVal, ECessVal, HECessVal) values "
                            "(?, ?, ?, 1, 0.5)"),
             {id, spId, duty});
        return id;
    }

    // A movement of the entry by the document (its kind, prefix, number and
    // date as the document has them).
    void move(long long entry, long long spId, double qty, double rate = 0, long long spDetId = 0) {
        // Insert from a Select keeps the movement in step with its document. The document must
        // already exist: with an unknown SPId the Select yields no row and nothing is inserted.
        // Quantity and rate are each bound twice, since the same figures go into the Prd and the
        // Bas columns.
        exec(session->cnDat,
             QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, SPDetId, "
                            "DocDate, DocPref, DocNo, PrdQty, PrdRate, BasQty, BasRate) Select ?, "
                            "?, DocId, SPId, ?, DocDate, DocPref, DocNo, ?, ?, ?, ? From SP Where "
                            "SPId = ?"),
             {++lastMove, entry, spDetId, qty, rate, qty, rate, spId});
    }

    // The period is May unless a test changes it. Movements dated in April therefore lie before
    // it, and those in June after it.
    ReelCt3Request request(RegisterChoice reg, ReportForm form,
                           ReportScope scope = ReportScope::AllProducts) const {
        ReelCt3Request r;
        r.reg = reg;
        r.form = form;
        r.scope = scope;
        r.from = day(5, 1);
        r.to = day(5, 31);
        return r;
    }

    // Gives the row's texts as one list, so comparing it checks the number of cells as well as
    // their contents.
    static QStringList cells(const ListRow& row) { return ListViewModel::texts(row); }

    long long paper = 0, board = 0, party = 0;
    // The last id used in each table. They are raised before use, so the first row gets id 1, and
    // as each test has its own fixture object the numbering starts afresh.
    long long lastEntry = 0, lastDocument = 0, lastLine = 0, lastMove = 0;
};

// --- the excise trading entry's balance

TEST_F(RegisterEntriesTest, EntryBalanceCountsStockDocumentsUpToTheDay) {
    // One receipt of 40 on 10 May and one issue of 15 on 20 May on the same entry. The two sides
    // are asked for separately, so the issued figure is 15 and not the difference of 25.
    const long long entry = addEntry(paper, QStringLiteral("RG/1"), {}, QStringLiteral("4"));
    move(entry, addDocument(1, QStringLiteral("PV"), 1, day(5, 10)), 40);
    move(entry, addDocument(2, QStringLiteral("SV"), 1, day(5, 20)), 15);
    // A voucher saved without updating stock never counts.
    move(entry, addDocument(1, QStringLiteral("PV"), 2, day(5, 5), QStringLiteral("0")), 99);

    // "Op" counts what lies before the day and "Cl" includes the day itself. The receipt of 10 May
    // thus gives 0 as "Op" and 40 as "Cl" on that day, and 40 as "Op" on 11 May. A kind other than
    // the two constants, a mode in other letter case and an empty mode are expected to give 0.
    struct Case {
        int kind;
        QDate date;
        const char* mode;
        double expected;
    } cases[] = {
        {kRGEntryReceived, day(5, 10), "Op", 0},
        {kRGEntryReceived, day(5, 10), "Cl", 40},
        {kRGEntryReceived, day(5, 11), "Op", 40},
        {kRGEntryIssued, day(5, 20), "Op", 0},
        {kRGEntryIssued, day(5, 20), "Cl", 15},
        {1, day(6, 30), "Cl", 0},
        {4, day(6, 30), "Cl", 0},
        {kRGEntryReceived, day(6, 30), "CL", 0},
        {kRGEntryReceived, day(6, 30), "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownRead(prompter(),
                            [&](WriteResult& st) {
                                return GetRGEntryBalance(session->cnDat, c.kind, entry, c.date,
                                                         QString::fromLatin1(c.mode), st);
                            }),
                  c.expected)
            << c.kind << " " << c.mode << " " << c.date.toString(Qt::ISODate).toStdString();
    // No entry has the id after the last one added. The balance is then 0 and not an error.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetRGEntryBalance(session->cnDat, kRGEntryReceived, entry + 1,
                                                     day(6, 30), QStringLiteral("Cl"), st);
                        }),
              0);
    // Unknown kinds, modes and entries have to stay silent too, so the whole run leaves no
    // message.
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(RegisterEntriesTest, AssignmentBalanceIsItsQuantityLessItsIssues) {
    // Two assignments of the same product and year, told apart by their entry number. Both rows go
    // in with one statement, hence the company, year and product bound twice.
    exec(session->cnDat,
         QStringLiteral("Insert into RGAgnst (RgAgnstId, NewId, OldId, RGEntNo, PrdId, FinYrsId, "
                        "Qty) values (1, ?, ?, 'A1', ?, 7, 50), (2, ?, ?, 'A2', ?, 7, 12.5)"),
         {companyId, yearId, paper, companyId, yearId, paper});
    // Both issues belong to assignment 1. Assignment 2 is left without rows to check that a
    // missing sum counts as nothing issued.
    exec(session->cnDat,
         QStringLiteral("Insert into RGAgnstD (RGAgnstId, Qty) values (1, 10), (1, 5.5)"));
    // Product, company and year stay fixed, so the cases differ in entry number and financial year
    // id alone.
    auto balance = [&](const char* entryNo, long long finYrsId) {
        return shownRead(prompter(), [&](WriteResult& st) {
            return GetRGAgnstBalance(paper, companyId, yearId, QString::fromLatin1(entryNo),
                                     finYrsId, session->cnDat, st);
        });
    };
    // 50 assigned less the issues of 10 and 5.5 leaves 34.5.
    EXPECT_EQ(balance("A1", 7), 34.5);
    EXPECT_EQ(balance("A2", 7), 12.5);  // nothing issued yet
    EXPECT_EQ(balance("A1", 8), 0);     // no such assignment
}

// --- CT-3 certificates

class Ct3Certificates : public RegisterEntriesTest {
  protected:
    // Certificate C1 receives 100 on 20 April by a document of kind 221 and gives out 30 and 20 in
    // May by kind 165, which leaves 50. The receipt lies before the default period and the sales
    // inside it, and the tests below depend on that split. The reel's 500 would show up plainly if
    // it were counted as a certificate.
    void SetUp() override {
        RegisterEntriesTest::SetUp();
        c1 = addEntry(paper, QStringLiteral("C1"));
        move(c1, addDocument(221, QStringLiteral("PF"), 1, day(4, 20)), 100);
        move(c1, addDocument(165, QStringLiteral("INV"), 1, day(5, 2)), 30);
        move(c1, addDocument(165, QStringLiteral("INV"), 2, day(5, 9)), 20);
        // A reel of the same product is no certificate.
        move(addEntry(paper, QStringLiteral("16"), QStringLiteral("R1"), QStringLiteral("120")),
             addDocument(170, QStringLiteral("PB"), 1, day(5, 3)), 500);
    }
    long long c1 = 0;
};

TEST_F(Ct3Certificates, PickerListsCertificatesWithTheirBalance) {
    // The reel entry of the same product must not add a second row, hence exactly one.
    const QList<Ct3PickRow> rows =
        shownRead(prompter(), [&](WriteResult& st) { return ct3PickRows(*session, paper, st); });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ct3, QStringLiteral("C1"));
    // The stock is text, ready for display: 100 received less 30 and 20 sold.
    EXPECT_EQ(rows[0].stock, QStringLiteral("50"));
    EXPECT_EQ(rows[0].prdEntId, c1);
    EXPECT_EQ(rows[0].prdId, paper);

    // A product whose only certificate is used up lists nothing.
    const long long used = addEntry(board, QStringLiteral("C9"));
    move(used, addDocument(221, QStringLiteral("PF"), 2, day(4, 21)), 5);
    move(used, addDocument(165, QStringLiteral("INV"), 3, day(4, 22)), 5);
    EXPECT_TRUE(shownRead(prompter(), [&](WriteResult& st) {
                    return ct3PickRows(*session, board, st);
                }).isEmpty());
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(Ct3Certificates, PickerAnswersOnlyARowTaken) {
    // The choice keeps the rows it was built with and remembers which one was taken. `enter` hands
    // back that row, or an empty pick with id 0 while there is none.
    Ct3Choice choice(
        shownRead(prompter(), [&](WriteResult& st) { return ct3PickRows(*session, paper, st); }));
    const Ct3Pick none = choice.enter();  // Enter before any row was taken
    EXPECT_TRUE(none.ct3.isEmpty());
    EXPECT_TRUE(none.stock.isEmpty());
    EXPECT_EQ(none.prdEntId, 0);
    // An index past the end must be harmless: the next `enter` still answers with an empty pick.
    choice.take(5);  // no such row
    EXPECT_TRUE(choice.enter().ct3.isEmpty());
    choice.take(0);
    const Ct3Pick taken = choice.enter();
    EXPECT_EQ(taken.ct3, QStringLiteral("C1"));
    EXPECT_EQ(taken.stock, QStringLiteral("50"));
    EXPECT_EQ(taken.prdEntId, c1);
    // Leaving by Escape needs no choice object and yields an empty pick, whatever was taken
    // before.
    EXPECT_TRUE(Ct3Choice::escape().ct3.isEmpty());
}

TEST_F(Ct3Certificates, ShortFormListsEveryMovementWithWholeYearFigures) {
    // The certificate lies before the period; its sales inside it.
    const ReelCt3Outcome out = reelReport(request(RegisterChoice::Ct3, ReportForm::Short));
    // One row comes for each of the two sales in May; the receipt of 20 April lies outside and
    // gets none. Its 100 still shows in the received column, since the figures cover the year and
    // not just the period: 100 received, 50 issued, 50 left.
    EXPECT_EQ(out.list.columns.size(), 6);
    ASSERT_EQ(out.list.rows.size(), 2);
    for (const ListRow& row : out.list.rows)
        EXPECT_EQ(cells(row), (QStringList{"", "Kraft Paper", "C1", "100", "50", "50"}));
}

TEST_F(Ct3Certificates, DetailFormOpensTotalsAndNamesTheParty) {
    ReelCt3Request r = request(RegisterChoice::Ct3, ReportForm::Detail);
    // Moving the start to 1 April brings the receipt into the period. The five rows are then the
    // opening, the order, the two sales and the total.
    r.from = day(4, 1);
    const ReelCt3Outcome out = reelReport(r);
    ASSERT_EQ(out.list.rows.size(), 5);
    EXPECT_EQ(cells(out.list.rows[0]), (QStringList{"", "", "", "", "Opening", "100"}));
    EXPECT_EQ(cells(out.list.rows[1]),
              (QStringList{"", QStringLiteral("20-04-%1").arg(yearStart().year()), "Order", "C1",
                           "Ajay Traders", "100", "50", "50"}));
    // The received cell is blank on a sale row, which matters for the total: the 100 is added
    // once.
    EXPECT_EQ(cells(out.list.rows[2]).mid(2, 4), (QStringList{"Sale", "C1", "Ajay Traders", ""}));
    // The totals add up the cells of the movement rows. Received is 100 from the order row alone,
    // while issued and balance stand as 50 on all three rows and so come to 150 each.
    EXPECT_EQ(cells(out.list.rows[4]), (QStringList{"", "", "", "", "Total", "100", "150", "150"}));
}

TEST_F(Ct3Certificates, NumberScopeAndEmptyPeriods) {
    ReelCt3Request r = request(RegisterChoice::Ct3, ReportForm::Short, ReportScope::Number);
    r.number = QStringLiteral("C1");
    EXPECT_EQ(reelReport(r).list.rows.size(), 2);
    r.number = QStringLiteral("C2");
    EXPECT_TRUE(reelReport(r).list.rows.isEmpty());
    // Exactly one message: the search for C1 found rows and said nothing, the one for C2 told that
    // there is no record.
    EXPECT_EQ(prompter().texts(), QStringList{kNoRecord});
    EXPECT_EQ(prompter().titles(), QStringList{kInformationMessage});

    // Nothing in the period: the reel short form stays silent, the CT-3
    // short form says so, the detail forms show their empty opening row.
    prompter().clear();
    // No movement is dated 1 December, so a one-day period there is empty for both registers.
    auto empty = [&](RegisterChoice reg, ReportForm form) {
        ReelCt3Request e = request(reg, form);
        e.from = e.to = day(12, 1);
        return reelReport(e);
    };
    EXPECT_TRUE(empty(RegisterChoice::Reel, ReportForm::Short).list.rows.isEmpty());
    EXPECT_TRUE(prompter().texts().isEmpty());
    EXPECT_TRUE(empty(RegisterChoice::Ct3, ReportForm::Short).list.rows.isEmpty());
    EXPECT_EQ(prompter().texts(), QStringList{kNoRecord});
    const ReelCt3Outcome detail = empty(RegisterChoice::Reel, ReportForm::Detail);
    // The opening row is built even with nothing to open. It ends after its label, so the
    // comparison expects five cells and no figures.
    ASSERT_EQ(detail.list.rows.size(), 1);
    EXPECT_EQ(cells(detail.list.rows[0]), (QStringList{"", "", "", "", "Opening"}));
}

TEST_F(Ct3Certificates, MissingNumberOrProductStopsShow) {
    // The request helper sets neither number nor product, which is just what these cases need. The
    // expected texts are matched to the letter, including the blank at the end of "Please Enter
    // CT3 No ".
    struct Case {
        RegisterChoice reg;
        ReportForm form;
        ReportScope scope;
        QString message;  // empty: the reel short form searches the empty number
    } cases[] = {
        {RegisterChoice::Reel, ReportForm::Short, ReportScope::Number, ""},
        {RegisterChoice::Reel, ReportForm::Detail, ReportScope::Number, "Please Enter CT3"},
        {RegisterChoice::Ct3, ReportForm::Short, ReportScope::Number, "Please Enter CT3 No "},
        {RegisterChoice::Ct3, ReportForm::Detail, ReportScope::Number, "Please Enter CT3"},
        {RegisterChoice::Ct3, ReportForm::Short, ReportScope::Product, kSelectProduct},
        {RegisterChoice::Reel, ReportForm::Detail, ReportScope::Product, kSelectProduct},
    };
    for (const Case& c : cases) {
        // Each case expects one message of its own, so those of the case before have to be
        // cleared.
        prompter().clear();
        const ReelCt3Outcome out = reelReport(request(c.reg, c.form, c.scope));
        if (c.message.isEmpty()) {
            EXPECT_EQ(prompter().texts(), QStringList{kNoRecord});  // no reel without a number
            continue;
        }
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
        // An assertion rather than an expectation, because the next check reads through `refusal`.
        ASSERT_TRUE(out.refusal);
        // A missing number sends the user back to its field; a missing product names no field to
        // go to.
        EXPECT_EQ(out.refusal->focus,
                  c.scope == ReportScope::Number ? QStringLiteral("txtNo") : QString());
        EXPECT_TRUE(out.list.rows.isEmpty());
    }
}

// --- reels

class Reels : public RegisterEntriesTest {
  protected:
    // Reel R1 receives 100 on 3 May and gives out 30 and 20 later that month. Everything falls
    // inside the default period, so its opening is 0 and its balance 50.
    void SetUp() override {
        RegisterEntriesTest::SetUp();
        r1 = addEntry(paper, QStringLiteral("16"), QStringLiteral("R1"), QStringLiteral("120"),
                      QStringLiteral("36"));
        move(r1, addDocument(170, QStringLiteral("PB"), 4, day(5, 3)), 100);
        move(r1, addDocument(79, QStringLiteral("IS"), 1, day(5, 10)), 30);
        move(r1, addDocument(79, QStringLiteral("IS"), 2, day(5, 12)), 20);
    }
    long long r1 = 0;
};

TEST_F(Reels, ShortFormRepeatsTheReelsFiguresPerMovement) {
    const ReelCt3Outcome out = reelReport(request(RegisterChoice::Reel, ReportForm::Short));
    // The receipt and both issues give a row each, and every row carries the figures of the whole
    // reel: opening 0, received 100, issued 50, balance 50. None of them is a running balance.
    ASSERT_EQ(out.list.rows.size(), 3);
    for (const ListRow& row : out.list.rows)
        EXPECT_EQ(cells(row), (QStringList{"", "Kraft Paper", "16", "120", "36", "R1", "0", "100",
                                           "50", "50"}));
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(Reels, GroupedFiguresMatchTheSingleReelRoutines) {
    // A second entry of the same reel, a receipt before the period, a reel
    // number stored with blanks and another product's reel of that number.
    const long long again = addEntry(paper, QStringLiteral("16"), QStringLiteral("R1"));
    move(again, addDocument(170, QStringLiteral("PB"), 5, day(4, 15)), 7.5);
    const long long blank = addEntry(paper, QStringLiteral("18"), QStringLiteral("R2 "));
    move(blank, addDocument(170, QStringLiteral("PB"), 6, day(5, 4)), 11);
    const long long other = addEntry(board, QStringLiteral("20"), QStringLiteral("R1"));
    move(other, addDocument(170, QStringLiteral("PB"), 7, day(5, 5)), 3);
    // The issue of 1 June lies one day past the end of the period, which tests the upper limit in
    // both ways of reading.
    move(other, addDocument(79, QStringLiteral("IS"), 3, day(6, 1)), 1);

    const QDate from = day(5, 1), to = day(5, 31);
    WriteResult read;
    // Reads the figures for all reels together; `reel` then looks one up by product and reel
    // number. The loop checks each figure against the routine that works out the same figure for a
    // single reel.
    const RegisterFigures figures =
        RegisterFigures::reels(session->cnDat, yearStart(), from, to, read);
    // The reel number is passed with its trailing blank, as stored. Paper and board share the
    // number R1, so a lookup that ignored the product would mix their figures.
    for (const auto& [prdId, reelNo] :
         {std::pair{paper, QStringLiteral("R1")}, std::pair{paper, QStringLiteral("R2 ")},
          std::pair{board, QStringLiteral("R1")}}) {
        const ReelFigures f = figures.reel(prdId, reelNo);
        const QSqlDatabase& cn = session->cnDat;
        EXPECT_EQ(f.opening, shownRead(prompter(), [&](WriteResult& st) {
                      return OptQtyReel(*session, prdId, reelNo, from, cn, st);
                  }));
        EXPECT_EQ(f.received, shownRead(prompter(), [&](WriteResult& st) {
                      return RCTQtyReel(prdId, reelNo, from, to, cn, st);
                  }));
        EXPECT_EQ(f.issued, shownRead(prompter(), [&](WriteResult& st) {
                      return IssuQtyReel(prdId, reelNo, from, to, cn, st);
                  }));
        EXPECT_EQ(f.balance, shownRead(prompter(), [&](WriteResult& st) {
                      return BalQtyReel(*session, prdId, reelNo, to, cn, st);
                  }));
    }
    // Fixed numbers back up the comparison, which would also pass if both ways were wrong alike.
    // The balance is 7.5 + 100 - 30 - 20 = 57.5.
    EXPECT_EQ(figures.reel(paper, QStringLiteral("R1")).opening, 7.5);
    EXPECT_EQ(figures.reel(paper, QStringLiteral("R1")).balance, 57.5);
}

TEST_F(Reels, DetailFormGroupsByReelNumber) {
    // Reel A7 is added after R1 but expected before it, so the groups follow the reel number and
    // not the order of entry.
    const long long a7 = addEntry(board, QStringLiteral("18"), QStringLiteral("A7"));
    move(a7, addDocument(170, QStringLiteral("PB"), 9, day(5, 20)), 12.5);
    const ReelCt3Outcome out = reelReport(request(RegisterChoice::Reel, ReportForm::Detail));
    QStringList party;
    // Column 4 holds the party on movement rows and the label on the others, so reading it alone
    // shows the structure: four rows for A7, then six for R1. The two blanks are the issues, which
    // print no party.
    for (const ListRow& row : out.list.rows) party << ListViewModel::cell(row, 4);
    EXPECT_EQ(party, (QStringList{"ReelNo", "Opening", "Ajay Traders", "Total", "ReelNo", "Opening",
                                  "Ajay Traders", "", "", "Total"}));
    EXPECT_EQ(cells(out.list.rows[0]), (QStringList{"", "", "", "", "ReelNo", "A7"}));
    EXPECT_EQ(cells(out.list.rows[5]), (QStringList{"", "", "", "", "Opening", "100", "", "0"}));
    EXPECT_EQ(cells(out.list.rows[7]),
              (QStringList{"", QStringLiteral("10-05-%1").arg(yearStart().year()), "Issue", "1", "",
                           "100", "50", "50"}));
    // As the reel's figures repeat on its three movement rows, the total adds them three times: 3
    // x 100 = 300 and 3 x 50 = 150.
    EXPECT_EQ(cells(out.list.rows[9]), (QStringList{"", "", "", "", "Total", "300", "150", "150"}));
}

// --- the CT-3 list reports

class Ct3Lists : public RegisterEntriesTest {
  protected:
    // Runs one of the list reports by its member name, over the whole financial year unless the
    // request brings its own dates. The request is taken by value, so the dates filled in here do
    // not reach the caller's copy. The name must be a known one, as the result of the lookup is
    // dereferenced unchecked.
    ListViewModel show(const char* member, Ct3ListRequest r = {}) {
        if (!r.from.isValid()) r.from = yearStart();
        if (!r.to.isValid()) r.to = session->dtFinYrTo;
        return shownRead(prompter(), [&](WriteResult& st) {
            return BuildCt3List(*session, *ct3ListMember(QString::fromLatin1(member)), r, st);
        });
    }
};

TEST_F(Ct3Lists, RunningBalanceKeepsItsDecimals) {
    const long long c = addEntry(paper, QStringLiteral("C5"));
    // The order number 77/A is expected as "77" in the detail list, without the part from the
    // slash on.
    move(c, addDocument(221, QStringLiteral("PF"), 3, day(5, 1), "1", QStringLiteral("77/A")),
         10.5);
    const long long noPrefix =
        addDocument(165, QString(), 7, day(5, 2), "1", QStringLiteral(" P9 "));
    // A first line with a duty of 100 that no movement refers to. If the report took the duty from
    // the document instead of the movement's own line, it would show here.
    addLine(noPrefix, 100);
    move(c, noPrefix, 4, 25, addLine(noPrefix, 8));  // the invoice's second line
    move(c, addDocument(165, QStringLiteral("INV"), 8, day(5, 3)), 40000, 1);

    const ListViewModel detail = show("frmRptCT3Detail");
    ASSERT_EQ(detail.rows.size(), 3);
    // The product code stored as " KP1 " comes out without its blanks.
    EXPECT_EQ(cells(detail.rows[0]).mid(1, 6),
              (QStringList{"C5", QStringLiteral("01-05-%1").arg(yearStart().year()), "KP1", "10.5",
                           "77", ""}));
    // After the receipt of 10.5, the sale of 4 leaves 6.5. The document without a prefix shows its
    // bare number 7, the value is 4 x 25 = 100.00, and the duty of the second line with its cesses
    // is 8 + 1 + 0.5 = 9.50.
    EXPECT_EQ(cells(detail.rows[1]).mid(8), (QStringList{"4", "6.5", "7", "100.00", "9.50"}));
    // 6.5 less 40000: the balance goes below zero and keeps its half.
    EXPECT_EQ(ListViewModel::cell(detail.rows[2], 9), QStringLiteral("-39993.5"));
    EXPECT_EQ(ListViewModel::cell(detail.rows[2], 10), QStringLiteral("INV 8"));

    const ListViewModel wise = show("FrmRptCT3Wise");
    // The same sale in the certificate-wise list, where the order number stored as " P9 " appears
    // trimmed.
    EXPECT_EQ(cells(wise.rows[1]).mid(5),
              (QStringList{"4", kAreNo, QStringLiteral("02-05-%1").arg(yearStart().year()), "P9",
                           "6.5"}));
    const ListViewModel product = show("frmRptProductWiseCT3");
    EXPECT_EQ(
        cells(product.rows[0]).mid(1, 4),
        (QStringList{"KP1", "C5", QStringLiteral("01-05-%1").arg(yearStart().year()), "10.5"}));
    EXPECT_EQ(ListViewModel::cell(product.rows[1], 8), QStringLiteral("7"));
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(Ct3Lists, FiltersAndTheEmptyPeriod) {
    const long long c = addEntry(paper, QStringLiteral("C5"));
    move(c, addDocument(221, QStringLiteral("PF"), 3, day(5, 1)), 10);
    const long long d = addEntry(board, QStringLiteral("A2"));
    move(d, addDocument(221, QStringLiteral("PF"), 4, day(5, 1)), 3);
    move(d, addDocument(165, QStringLiteral("INV"), 9, day(5, 6)), 1);

    // The numbers come sorted, and A2 is listed twice: it has two movements against the one of C5,
    // and the list does not merge them.
    EXPECT_EQ(
        shownRead(prompter(), [&](WriteResult& st) { return ct3FilterNumbers(*session, st); }),
        (QStringList{"A2", "A2", "C5"}));
    Ct3ListRequest r;
    r.filterOn = true;
    r.ct3No = QStringLiteral("C5");
    EXPECT_EQ(show("FrmRptCT3Wise", r).rows.size(), 1);
    // The certificate number is still C5 while the product is now the one of A2. Two rows come
    // back, the movements of A2, so the product-wise list goes by the product and not by the
    // number.
    r.prdId = board;
    EXPECT_EQ(show("frmRptProductWiseCT3", r).rows.size(), 2);
    // With the filter on and no product, the product-wise list asks for one instead of listing
    // everything.
    r.prdId = 0;
    EXPECT_TRUE(show("frmRptProductWiseCT3", r).rows.isEmpty());
    EXPECT_EQ(prompter().texts(), QStringList{kSelectProduct});

    prompter().clear();
    // A fresh request drops the filter, so nothing but the date range can leave the list empty.
    r = {};
    r.from = r.to = day(9, 1);
    const ListViewModel none = show("frmRptCT3Detail", r);
    EXPECT_TRUE(none.rows.isEmpty());
    // An empty list still gets its columns, so its headings can be shown.
    EXPECT_EQ(none.columns.size(), 13);
    EXPECT_EQ(prompter().texts(), QStringList{kNoRecordList});
}

// Returns the stored bytes to compare with. When HALCYRA_UPDATE_GOLDEN is set it writes `actual`
// as the new golden file and returns it, so the comparison passes on such a run. When the file
// cannot be opened for reading, the result is a text with its path, so the failed comparison shows
// which one is wanted.
QByteArray goldenBytes(const QString& name, const QByteArray& actual) {
    const QString path = QStringLiteral(EXCISE_GOLDEN_DIR "/") + name;
    QFile f(path);
    if (qEnvironmentVariableIsSet("HALCYRA_UPDATE_GOLDEN")) {
        if (f.open(QIODevice::WriteOnly)) f.write(actual);
        return actual;
    }
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing " + path.toUtf8());
}

TEST_F(Ct3Lists, MonthWiseListsSalesInDateOrder) {
    const long long c = addEntry(paper, QStringLiteral("C5"));
    const long long lut = addEntry(board, QStringLiteral("LUT/7"));
    // The receipt must not be listed: four movements go in and three rows come out. The sale of
    // June is added before those of April and May, so the order by date cannot come from the order
    // of entry.
    move(c, addDocument(221, QStringLiteral("PF"), 3, day(4, 2)), 100);
    move(c, addDocument(165, QStringLiteral("INV"), 12, day(6, 9)), 5, 12.5);
    move(lut, addDocument(165, QString(), 3, day(4, 28)), 2.5, 40);
    move(c, addDocument(165, QStringLiteral("INV"), 11, day(5, 30)), 10, 12.5);

    const ListViewModel list = show("frmRptCT3MonthWise");
    ASSERT_EQ(list.rows.size(), 3);
    // The row starts with a serial number, and the value is 2.5 x 40 = 100.00.
    EXPECT_EQ(cells(list.rows[0]),
              (QStringList{"1", QStringLiteral("28-04-%1").arg(yearStart().year()), "2.5", "100.00",
                           "3", "LUT/7"}));
    EXPECT_EQ(ListViewModel::cell(list.rows[1], 0), QStringLiteral("2"));
    EXPECT_EQ(ListViewModel::cell(list.rows[2], 4), QStringLiteral("INV 12"));

    const QByteArray csv = csvBytes(list);
    EXPECT_EQ(csv, goldenBytes(QStringLiteral("ct3_month_wise.csv"), csv));
    // The printed text is compared byte for byte, so the company's name is fixed here before
    // printing.
    session->strCompName = QStringLiteral("Shree Ganesh Papers");
    PrintListView(*session, list, kListPrintText, 1).show(prompter());
    // The print is read back from the file it leaves in the data folder.
    QFile print(QDir(session->dataFolder()).filePath(kListPrintFile));
    ASSERT_TRUE(print.open(QIODevice::ReadOnly));
    const QByteArray printed = print.readAll();
    EXPECT_EQ(printed, goldenBytes(QStringLiteral("ct3_month_wise_LvwPrint.txt"), printed));
}

}  // namespace
