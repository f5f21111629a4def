// Stock with a party and on the production floor, the reel and CT-3
// quantities with the CENVAT balance, and the job-work reconciliation.
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "stock/excise_quantities.h"
#include "stock/job_work.h"
#include "stock/party_stock.h"
#include "stock/stock_sums.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

// Two parties with different ids, so that rows of the second can prove that the party filter
// works.
constexpr long long kParty = 7;
constexpr long long kOtherParty = 8;

// Adds rows for stock held by a party and for the production floor, and is the base of the excise
// and job-work fixtures below.
class PartyStockTest : public StockTest {
  protected:
    // Opening stock with a party has its own table, apart from the store's opening. The key comes
    // from nextKey, so a test may add several rows without numbering them.
    void addPartyOpening(long long party, long long prdId, double qty) {
        ASSERT_TRUE(
            execSql(cnDat,
                    QStringLiteral("Insert into OpStkPrty (OpStkPrtyId, NewId, OldId, ActId, "
                                   "PrdId, Qty) Values (?,?,?,?,?,?)"),
                    {nextKey(QStringLiteral("OpStkPrty"), QStringLiteral("OpStkPrtyId")), kCompany,
                     kYear, party, prdId, qty}));
    }
    // Writes a floor document as a header and one line. The header's key is read once and kept,
    // because nextKey would give a different number after the insert.
    void addFloor(int docId, const QDate& date, long long prdId, double qty) {
        const long long id = nextKey(QStringLiteral("PSF1"), QStringLiteral("PSF1Id"));
        ASSERT_TRUE(
            execSql(cnDat,
                    QStringLiteral("Insert into PSF1 (PSF1Id, NewId, OldId, DocId, DocDate) "
                                   "Values (?,?,?,?,?)"),
                    {id, kCompany, kYear, docId, stock::isoDate(date)}));
        ASSERT_TRUE(
            execSql(cnDat,
                    QStringLiteral("Insert into PSF2 (PSF2Id, PSF1Id, PrdId, Qty) Values "
                                   "(?,?,?,?)"),
                    {nextKey(QStringLiteral("PSF2"), QStringLiteral("PSF2Id")), id, prdId, qty}));
    }
    // Reads the balance of kParty for one product. Errors go to the shared st, so a test can make
    // several reads and check once that none failed.
    double party(const char* mode, const QDate& from, const QDate& to, long long prd = 1) {
        return GetPrtyStk(*session, from, to, prd, cnDat, QString::fromLatin1(mode), kCompany,
                          kYear, kParty, st);
    }

    WriteResult st;
};

// Opening with the party 50; receipts 10 (kind 1), 5 (200) and 6 (202),
// an issue of 4; a receipt of kind 199 the party lists leave out, and
// movements with another party or none.
TEST_F(PartyStockTest, PartyBalanceCountsOnlyThePartysMovementsOfItsKinds) {
    addPartyOpening(kParty, 1, 50);
    // The other party's opening of the same product; with it the first figure would be 80.
    addPartyOpening(kOtherParty, 1, 30);
    addMovement(1, day(5, 1), 1, 10, 0, kParty);
    addMovement(2, day(5, 2), 1, 4, 0, kParty);
    addMovement(200, day(5, 3), 1, 5, 0, kParty);
    addMovement(202, day(5, 3), 1, 6, 0, kParty);
    addMovement(199, day(5, 3), 1, 100, 0, kParty);
    addMovement(1, day(5, 2), 1, 1000, 0, kOtherParty);
    // Without a party argument the movement belongs to none, and the 2000 must not reach either
    // party's stock.
    addMovement(1, day(5, 2), 1, 2000);
    addMovement(1, day(5, 2), 2, 9, 0, kParty);

    EXPECT_DOUBLE_EQ(party("OP", day(4, 1), day(4, 1)), 50);
    // An opening excludes its own date, so the 5 and 6 of 3 May are missing. The mode is accepted
    // in small letters too.
    EXPECT_DOUBLE_EQ(party("op", day(5, 3), day(5, 3)), 56);  // before 3 May
    EXPECT_DOUBLE_EQ(party("CL", day(5, 1), day(5, 3)), 67);
    EXPECT_DOUBLE_EQ(party("cl", day(5, 1), day(5, 2)), 56);
    EXPECT_EQ(st.error.number, 0);
    EXPECT_TRUE(st.error.description.isEmpty());

    // One call gives the closing for all products at once. The comparison is exact, so a key too
    // many fails as well as a wrong quantity.
    const QHash<long long, double> all = partyStockByProduct(
        *session, day(5, 31), day(5, 31), cnDat, QStringLiteral("CL"), kCompany, kYear, kParty, st);
    EXPECT_EQ(all, (QHash<long long, double>{{1, 67.0}, {2, 9.0}}));

    // Holds the expected answer for both versions of the receipt and issue function, so a case
    // could state where they differ; in these cases they agree.
    struct Case {
        const char* category;
        QDate from, to;
        double expected, older;
    };
    const Case cases[] = {
        {"REC", day(5, 1), day(5, 3), 10, 10},  // 199, 200, 202 are no period receipts
        {"rec", day(5, 1), day(5, 1), 10, 10},  // both ends count
        {"REC", day(5, 2), day(5, 3), 0, 0},   {"ISS", day(5, 1), day(5, 2), 4, 4},
        {"Iss", day(5, 3), day(5, 31), 0, 0},
    };
    for (const Case& c : cases) {
        const QString category = QString::fromLatin1(c.category);
        EXPECT_DOUBLE_EQ(
            GetPrtyRecIssQty(c.from, c.to, 1, cnDat, category, kParty, kCompany, kYear, st),
            c.expected)
            << c.category;
        // The older version takes company and year before the party, the other one the party
        // first. These are plain numbers, so a swapped order may compile and quietly read the
        // wrong rows.
        EXPECT_DOUBLE_EQ(
            GetPrtyRecIssQty2(c.from, c.to, 1, cnDat, category, kCompany, kYear, kParty, st),
            c.older)
            << c.category;
    }
    EXPECT_TRUE(st.error.description.isEmpty());
}

// An unknown mode or category returns 0, which is also a valid quantity. The error text is what
// lets a caller tell the two apart.
TEST_F(PartyStockTest, AModeOrCategoryThatIsNoneFailsToTheCaller) {
    addPartyOpening(kParty, 1, 50);
    EXPECT_DOUBLE_EQ(party("XX", day(5, 1), day(5, 1)), 0);
    EXPECT_FALSE(st.error.description.isEmpty());
    // A fresh result, because st already carries the error of the mode and would satisfy the
    // second check by itself.
    WriteResult e;
    EXPECT_DOUBLE_EQ(GetPrtyRecIssQty(day(5, 1), day(5, 1), 1, cnDat, QStringLiteral("PDN"), kParty,
                                      kCompany, kYear, e),
                     0);
    EXPECT_FALSE(e.error.description.isEmpty());
}

// Opening 20 on the floor; issues to production 30 (179) and 5 (181) and a
// receipt from it of 12 (180) on 10 May, another receipt of 100 the next day.
TEST_F(PartyStockTest, FloorStockTakesIssuesToProductionInAndReceiptsOut) {
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into OpStkPdn (PrdId, NewId, OldId, Qty) Values "
                                       "(1, ?, ?, 20)"),
                        {kCompany, kYear}));
    addFloor(179, day(5, 10), 1, 30);
    addFloor(181, day(5, 10), 1, 5);
    addFloor(180, day(5, 10), 1, 12);
    addFloor(180, day(5, 11), 1, 100);
    // The store's side of the same transfers, in the table GetStkPdnQty is checked against. Kind
    // 181 has no row here, which is why the store's issue comes to 30 and not 35.
    addMovement(180, day(5, 10), 1, 12);
    addMovement(179, day(5, 10), 1, 30);
    WriteResult e;
    auto floor = [&](const char* mode) {
        return GetVOKStk(*session, day(5, 10), day(5, 10), 1, cnDat, QString::fromLatin1(mode),
                         kCompany, kYear, e);
    };
    // 20 + 30 + 5 - 12 = 43. The receipt of 100 is dated a day later and stays out.
    EXPECT_DOUBLE_EQ(floor("CL"), 43);
    // The opening of 10 May leaves out that day's own movements, so the bare 20 remains.
    EXPECT_DOUBLE_EQ(floor("OP"), 20);
    const QDate from = day(5, 1), to = day(5, 10);
    // Seen from the floor, issues to production are what it receives: 30 of kind 179 and 5 of kind
    // 181.
    EXPECT_DOUBLE_EQ(GetVOKPdnQty(from, to, 1, cnDat, QStringLiteral("REC"), kCompany, kYear, e),
                     35);
    EXPECT_DOUBLE_EQ(GetVOKPdnQty(from, to, 1, cnDat, QStringLiteral("ISS"), kCompany, kYear, e),
                     12);
    // Seen from the store the directions turn round: the 12 that came back from production are a
    // receipt and the 30 sent there an issue.
    EXPECT_DOUBLE_EQ(GetStkPdnQty(from, to, 1, cnDat, QStringLiteral("REC"), kCompany, kYear, e),
                     12);
    EXPECT_DOUBLE_EQ(GetStkPdnQty(from, to, 1, cnDat, QStringLiteral("ISS"), kCompany, kYear, e),
                     30);
    EXPECT_TRUE(e.error.description.isEmpty());
}

// Adds register entries with their movements, and duty entries, for the reel, CT-3 and CENVAT
// figures.
class ExciseQuantitiesTest : public PartyStockTest {
  protected:
    // Returns the key that addEntryMovement needs. It uses EXPECT because an ASSERT can leave a
    // function only if that function returns void.
    long long addEntry(long long prdId, const QString& reelNo, const QString& entryNo) {
        const long long id = nextKey(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"));
        EXPECT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, PrdExt4, RgEntNo) "
                                           "Values (?,?,?,?)"),
                            {id, prdId, reelNo, entryNo}));
        return id;
    }
    void addEntryMovement(long long entryId, int docId, const QDate& date, double qty) {
        EXPECT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, "
                                           "DocDate, PrdQty) Values (?,?,?,?,?)"),
                            {nextKey(QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId")),
                             entryId, docId, stock::isoDate(date), qty}));
    }
    // The two further amounts follow from the first as 2 and 1 percent: a duty of 2000 carries 40
    // and 20. One call thus feeds three balances with figures that cannot be mistaken for each
    // other.
    void addDuty(int exDocId, const QDate& date, const char* isPay, double amount) {
        EXPECT_TRUE(execSql(
            cnDat,
            QStringLiteral("Insert into EX1 (Ex1Id, ExDocId, ExDocDate, IsPay, "
                           "ExAmt, ETAmt, HEAmt) Values (?,?,?,?,?,?,?)"),
            {nextKey(QStringLiteral("EX1"), QStringLiteral("Ex1Id")), exDocId, stock::isoDate(date),
             QString::fromLatin1(isPay), amount, amount / 50, amount / 100}));
    }
};

// Reel R1 of product 40000 (past a 16-bit id): 100 received on the first
// day of the year, 500 on 15 May, 200 issued on 20 June.
TEST_F(ExciseQuantitiesTest, ReelQuantitiesRunFromTheYearStart) {
    // Above 32767, so an id squeezed into a signed 16-bit integer would find nothing.
    constexpr long long kPrd = 40000;
    const long long reel = addEntry(kPrd, QStringLiteral("R1"), QStringLiteral("11"));
    addEntryMovement(reel, kReelReceived, day(4, 1), 100);
    addEntryMovement(reel, kReelReceived, day(5, 15), 500);
    addEntryMovement(reel, kReelIssued, day(6, 20), 200);
    // A second reel of the same product, whose 7000 would show at once if the reel number were
    // ignored.
    const long long other = addEntry(kPrd, QStringLiteral("R2"), QStringLiteral("12"));
    addEntryMovement(other, kReelReceived, day(5, 15), 7000);

    // The blanks are deliberate: the stored number is R1 without them, and the reads must still
    // find it.
    const QString r1 = QStringLiteral(" R1 ");
    // shownRead passes a WriteResult to the read, and what the read reports in it goes to the
    // prompter. The test can therefore ask at the end whether anything was shown.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return RCTQtyReel(kPrd, r1, day(4, 1), day(2, 10), cnDat, st);
                               }),
                     600);
    // From and to are the same day, and the 500 of that day counts, so both ends belong to the
    // period.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return RCTQtyReel(kPrd, r1, day(5, 15), day(5, 15), cnDat, st);
                               }),
                     500);
    // The period ends one day before the issue of 20 June, so nothing has been issued yet.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return IssuQtyReel(kPrd, r1, day(4, 1), day(6, 19), cnDat, st);
                               }),
                     0);
    // The balance takes no start date and gives 100 + 500 - 200. 10 February falls in the later
    // calendar year of the accounting year, after all three movements.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return BalQtyReel(*session, kPrd, r1, day(2, 10), cnDat, st);
                               }),
                     400);
    // The opening at the year's first day is 0, because the 100 received that day is not yet part
    // of it.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return OptQtyReel(*session, kPrd, r1, day(4, 1), cnDat, st);
                               }),
                     0);
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return OptQtyReel(*session, kPrd, r1, day(4, 2), cnDat, st);
                               }),
                     100);
    // The day after the issue, the opening holds all three movements: 600 received less 200
    // issued.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return OptQtyReel(*session, kPrd, r1, day(6, 21), cnDat, st);
                               }),
                     400);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ExciseQuantitiesTest, Ct3BalanceIsRecordedLessIssued) {
    const long long entry = addEntry(3, QString(), QStringLiteral("21"));
    addEntryMovement(entry, kCt3Recorded, day(4, 5), 1000);
    addEntryMovement(entry, kCt3Issued, day(3, 5), 300);
    // An entry without an issue: the missing sum has to count as 0, so that the whole 80 is left.
    const long long unused = addEntry(3, QString(), QStringLiteral("22"));
    addEntryMovement(unused, kCt3Recorded, day(4, 5), 80);

    // The number is given with a trailing blank and still matches the stored 21.
    EXPECT_DOUBLE_EQ(
        shownRead(prompter,
                  [&](WriteResult& st) { return OrdqtyCT3(3, QStringLiteral("21 "), cnDat, st); }),
        1000);
    EXPECT_DOUBLE_EQ(
        shownRead(prompter,
                  [&](WriteResult& st) { return IssuQTyCT3(3, QStringLiteral("21"), cnDat, st); }),
        300);
    EXPECT_DOUBLE_EQ(
        shownRead(prompter,
                  [&](WriteResult& st) { return BalQtyCT3(3, QStringLiteral("21"), cnDat, st); }),
        700);
    EXPECT_DOUBLE_EQ(
        shownRead(prompter,
                  [&](WriteResult& st) { return BalQtyCT3(3, QStringLiteral("22"), cnDat, st); }),
        80);
    // Entry 21 belongs to product 3. Asked for product 4 it gives 0, so both product and entry
    // number have to match.
    EXPECT_DOUBLE_EQ(
        shownRead(prompter,
                  [&](WriteResult& st) { return BalQtyCT3(4, QStringLiteral("21"), cnDat, st); }),
        0);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Opening 5000 on 1 April; credit 2000 on 10 April; duty paid from CENVAT
// 1500 on 20 April and 800 on 2 May; duty not paid from CENVAT and a debit
// entry (226) never count.
TEST_F(ExciseQuantitiesTest, ExciseBalanceBroughtForwardToADate) {
    ASSERT_TRUE(
        execSql(cnDat,
                QStringLiteral("Insert into EXOpBal (ExOpBalId, NewId, OldId, OpDate, "
                               "ExAmt, ETAmt, HECessAmt) Values (1, ?, ?, ?, 5000, 100, 50)"),
                {kCompany, kYear, stock::isoDate(day(4, 1))}));
    // The credit is marked 0 and still counts, while the duty of 21 April with the same mark does
    // not: the mark decides for duty entries, not for credits.
    addDuty(170, day(4, 10), "0", 2000);
    addDuty(165, day(4, 20), "1", 1500);
    addDuty(165, day(5, 2), "1", 800);
    addDuty(165, day(4, 21), "0", 999);
    addDuty(226, day(4, 15), "1", 777);

    struct Case {
        const char* kind;
        QDate date;
        double expected;
    };
    // At 1 May the duty balance is 5000 + 2000 - 1500 = 5500, and at 3 May the 800 is gone too. On
    // 10 April that day's credit is not yet in. ET gives 100 + 40 - 30 = 110 and HEC 50 + 20 - 15
    // = 55. An unknown kind gives 0 without a message.
    const Case cases[] = {
        {"EX", day(5, 1), 5500},  {"ex ", day(5, 1), 5500}, {"EX", day(5, 3), 4700},
        {"EX", day(4, 10), 5000}, {"ET", day(5, 1), 110},   {"HEC", day(5, 1), 55},
        {"VAT", day(5, 1), 0},
    };
    // The results are compared as Money and not as doubles, so the match must be exact. The
    // streamed text names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(shownRead(prompter,
                            [&](WriteResult& st) {
                                return GetExOpBal(*session, cnDat, c.date,
                                                  QString::fromLatin1(c.kind), st);
                            }),
                  Money::fromDouble(c.expected))
            << c.kind << " " << c.date.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Adds bills of material and vendor documents, so that finished pieces can be turned back into the
// raw material they used.
class JobWorkTest : public PartyStockTest {
  protected:
    static constexpr long long kInput = 10;   // kg of X
    static constexpr long long kOutput = 20;  // pieces of Y

    // Writes a bill with one input: opQty pieces of the output take ipQty of the input. The same
    // id serves both rows, so it must be new for each bill.
    void addBill(long long id, long long output, double opQty, long long input, double ipQty) {
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into BOM1 (BOM1Id, NewId, OPPrdId, OpQty) "
                                           "Values (?,?,?,?)"),
                            {id, kCompany, output, opQty}));
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, IPPrdId, IPQty) "
                                           "Values (?,?,?,?)"),
                            {id, id, input, ipQty}));
    }
    // Writes a document of kParty with a single line. The update by SPId therefore reaches that
    // line alone and sets Qty3, the accepted quantity; 0 means that none is stored.
    void addLine(int docId, const QDate& date, long long prdId, double qty, double qty3 = 0) {
        const long long sp = addDocument(docId, date, kParty);
        addDocumentLine(sp, 1, prdId, qty, 0);
        ASSERT_TRUE(
            execSql(cnDat, QStringLiteral("Update SPDet set Qty3 = ? where SPId = ?"), {qty3, sp}));
    }
};

// 100 kg with the vendor; 500 sent (130), 20 back as they were (126), 300
// pieces of Y received (172, accepted 300 of 310) at 3 kg per 2 pieces.
TEST_F(JobWorkTest, ReconciliationOfMaterialWithAProcessor) {
    // By this bill 300 pieces would use 75 kg, by the next one 300 x 3 / 2 = 450. The expected 450
    // shows that the later bill is used.
    addBill(1, kOutput, 4, kInput, 1);  // an older bill for the same product
    addBill(2, kOutput, 2, kInput, 3);
    addLine(219, day(4, 1), kInput, 100);
    addLine(130, day(5, 5), kInput, 500);
    addLine(126, day(5, 10), kInput, 20, 20);
    // The consumption follows the 300 accepted pieces; the 310 of the line would give 465.
    addLine(172, day(5, 15), kOutput, 310, 300);
    addLine(130, day(5, 6), kInput, 999);
    // addLine books to kParty, so the document of 999 is moved to the other party afterwards. It
    // is the newest one and its key is one below the next free key, so this must follow its
    // addLine directly.
    execSql(cnDat, QStringLiteral("Update SP set Act1Id = ? where SPId = ?"),
            {kOtherParty, nextKey(QStringLiteral("SP"), QStringLiteral("SPId")) - 1});

    const QDate from = day(5, 1), to = day(5, 31);
    const QSqlDatabase& mst = session->cnMst;
    const double opening = shownRead(prompter, [&](WriteResult& st) {
        return GetPrtyOpBal(*session, kInput, kParty, from, to, cnDat, mst, st);
    });
    const double movement = shownRead(prompter, [&](WriteResult& st) {
        return GetPrtyNetIssue(*session, kInput, kParty, from, to, cnDat, st);
    });
    const double consumed = shownRead(prompter, [&](WriteResult& st) {
        return GetRMConsRec(*session, kInput, kParty, from, to, cnDat, mst, st);
    });
    EXPECT_DOUBLE_EQ(opening, 100);
    // 500 sent less the 20 that came back unprocessed. The finished pieces are not part of this
    // figure; they enter through the consumption.
    EXPECT_DOUBLE_EQ(movement, 480);
    EXPECT_DOUBLE_EQ(consumed, 450);
    // The vendor should still hold 130 kg: the opening and what was sent, less what the received
    // pieces used.
    EXPECT_DOUBLE_EQ(opening + movement - consumed, 130);
    // A month later the period's balance is the opening.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   // The opening has to take off the consumption itself to arrive
                                   // at 130. The end date lies before the start here, which does
                                   // not disturb the result.
                                   return GetPrtyOpBal(*session, kInput, kParty, day(6, 1), to,
                                                       cnDat, mst, st);
                               }),
                     130);
    // The net receipt is the same movement seen from the firm, 20 - 500, so it is the net issue
    // with its sign turned.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetPrtyNetReceipt(*session, kInput, kParty, from, to,
                                                            cnDat, st);
                               }),
                     -480);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// 30 castings sent for process. What comes back leaves the job worker, before
// and after the period: on a process return of 15, the 10 accepted (5 were
// rejected and taken back); on his purchase bill of 20, which stores no
// accepted quantity, the 20 billed.
TEST_F(JobWorkTest, WhatComesBackOnAReturnOrABillLeavesTheJobWorker) {
    // withHim is what the job worker still holds of the 30 sent: 30 - 10 accepted on the return,
    // or 30 - 20 billed where no accepted quantity is stored.
    struct Case {
        int kind;
        double qty, accepted, withHim;
    };
    const QSqlDatabase& mst = session->cnMst;
    for (const Case& c : {Case{126, 15, 10, 20}, Case{170, 20, 0, 10}}) {
        // Adds the document kind to each failure message, since both rounds fail on the same
        // lines.
        SCOPED_TRACE(c.kind);
        // Both rounds share one year file, so the first one's documents must go or its 30 would be
        // counted again. The lines are deleted before their headers.
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SPDet")));
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SP")));
        addLine(130, day(5, 5), kInput, 30);
        addLine(c.kind, day(5, 10), kInput, c.qty, c.accepted);
        // The same quantity is read in three ways: as net issue, as net receipt with the opposite
        // sign, and as the opening of the next month.
        EXPECT_DOUBLE_EQ(shownRead(prompter,
                                   [&](WriteResult& st) {
                                       return GetPrtyNetIssue(*session, kInput, kParty, day(5, 1),
                                                              day(5, 31), cnDat, st);
                                   }),
                         c.withHim);
        EXPECT_DOUBLE_EQ(shownRead(prompter,
                                   [&](WriteResult& st) {
                                       return GetPrtyNetReceipt(*session, kInput, kParty, day(5, 1),
                                                                day(5, 31), cnDat, st);
                                   }),
                         -c.withHim);
        // A June opening has to treat the May documents just as the May period did, or the two
        // reports would not join up.
        EXPECT_DOUBLE_EQ(shownRead(prompter,
                                   [&](WriteResult& st) {
                                       return GetPrtyOpBal(*session, kInput, kParty, day(6, 1),
                                                           day(6, 30), cnDat, mst, st);
                                   }),
                         c.withHim);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(JobWorkTest, PartysMaterialWithTheFirmAndABillWithoutOutputQuantity) {
    // Here the material belongs to the party and lies with the firm, so its opening comes from the
    // party opening table.
    addPartyOpening(kParty, kInput, 40);
    addBill(1, kOutput, 2, kInput, 3);
    // With an output quantity of 0 there is no input per piece to work out, as that would divide
    // by zero.
    addBill(2, 30, 0, kInput, 5);  // makes nothing: left out, with a word
    addLine(127, day(4, 5), kInput, 60);
    addLine(2, day(4, 10), kOutput, 10);
    addLine(2, day(4, 11), 30, 10);

    const QSqlDatabase& mst = session->cnMst;
    // At the year's first day nothing has moved yet, so the opening row of 40 is the answer. The
    // bill without output is not reported here.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetPrtyOpStk(*session, kInput, kParty, session->dtFinYrFr,
                                                       day(3, 31), cnDat, mst, st);
                               }),
                     40);
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The 10 pieces of Y sent back used 10 x 3 / 2 = 15 kg. The 10 pieces of product 30 add
    // nothing, as their bill cannot be used.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetRMConsIss(*session, kInput, kParty, day(4, 1),
                                                       day(4, 30), cnDat, mst, st);
                               }),
                     15);
    // The sum is still returned, and the skipped bill is told to the user in a single information
    // message. The test fixes the start of its text, not the wording after it.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("(ZTFUNVOK 04) ")));
    EXPECT_EQ(prompter.titles()[0], kTitleInformation);
    prompter.clear();
    // 40 + 60 received - 10 pieces of Y sent back (15 kg) = 85.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetPrtyOpStk(*session, kInput, kParty, day(5, 1),
                                                       day(3, 31), cnDat, mst, st);
                               }),
                     85);
}

// The openings are rounded to two decimals as amounts are, half away from
// zero: 2.675 kg with the vendor (2.67499... as a double) is 2.68.
TEST_F(JobWorkTest, OpeningsRoundAsAmountsDo) {
    // 2.675 and 1.005 have no exact binary form and are stored slightly too low. Plain rounding of
    // the doubles would give 2.67 and 1.00, a cent-sized step below what the decimal figures call
    // for.
    addPartyOpening(kParty, kInput, 2.675);
    addLine(219, day(4, 1), kInput, 1.005);
    const QSqlDatabase& mst = session->cnMst;
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetPrtyOpStk(*session, kInput, kParty, session->dtFinYrFr,
                                                       day(3, 31), cnDat, mst, st);
                               }),
                     2.68);
    // The 1.005 is dated on the very day asked for and still counts: a document of kind 219 on the
    // year's first day belongs to the opening. The party's 2.675 is a separate stock and does not
    // enter.
    EXPECT_DOUBLE_EQ(shownRead(prompter,
                               [&](WriteResult& st) {
                                   return GetPrtyOpBal(*session, kInput, kParty, day(4, 1),
                                                       day(3, 31), cnDat, mst, st);
                               }),
                     1.01);
}

}  // namespace
}  // namespace hal::test
