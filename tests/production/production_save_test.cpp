// The saves of issues to and receipts from production, showing them again
// and deleting them.
#include <gtest/gtest.h>

#include "platform/database.h"
#include "production_fixture.h"
#include "store/postings.h"
#include "test_support.h"

namespace hal::production {
namespace {

using SaveTest = ProductionTest;

// Follows one issue of two lines through the tables it writes, then shows it and saves it again to
// prove that nothing is doubled.
TEST_F(SaveTest, AnIssueWritesItsDocumentStockTiesAndPackCodes) {
    PdnLines l = linesOf({{kRod, 4, 0, 10}, {kNut, 2, 0, 3}});
    // Extra fields: one typed, one never typed in.
    const QList<PdnExtraField> extras = {
        PdnExtraField{4, QStringLiteral("Heat"), QStringLiteral("H9"), {}},
        PdnExtraField{5, QStringLiteral("Shift"), QString(), {}}};
    // Called directly because issue() passes no extra fields.
    const PdnSaved s = showTold(
        SaveProductionIssue(*session, l, typed(QStringLiteral("1"), day(5, 10)), extras, 0));
    ASSERT_TRUE(s.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    // quote() writes an empty text as '' and a Null as NULL, so the two can be told apart in the
    // joined text. The inner Select puts the fields in order of their id.
    EXPECT_EQ(value(session->cnDat,
                    QStringLiteral("Select Group_Concat(spFldId || '=' || quote(SpFldVal) || '/' "
                                   "|| SPFldDocType, ',') from (Select * from SpFldDet Order By "
                                   "spFldId)"))
                  .toString(),
              QStringLiteral("4='H9'/1,5=''/1"));
    // One header row per table and two line rows, which also shows that the blank last row of the
    // grid was not stored.
    for (const char* t : {"SP", "SF1", "PSF1"}) EXPECT_EQ(rows(QString::fromLatin1(t)), 1) << t;
    for (const char* t : {"SPDet", "SF2", "PSF2"}) EXPECT_EQ(rows(QString::fromLatin1(t)), 2) << t;
    // The stock rows' own texts are empty, not Null.
    for (const char* t : {"SF1", "PSF1", "SF2", "PSF2"}) {
        // The column is named after its table, as in SF1Ext. A Null would fail the comparison and
        // make the first count smaller than the second.
        const QString table = QString::fromLatin1(t);
        EXPECT_EQ(rows(table, table + QStringLiteral("Ext = ''")), rows(table)) << t;
    }
    // Link row 2 goes with the stock document in SF1 and link row 3 with the work-in-process
    // document in PSF1; an issue has both.
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"),
                   QStringLiteral("MdlFrTrnId = ? And EngnId In (2, 3)"), {s.spId}),
              2);
    EXPECT_EQ(
        value(session->cnDat, QStringLiteral("Select Grp2Id || '/' || Act2Id || '/' || DocRmk "
                                             "from SP"))
            .toString(),
        QStringLiteral("6/2/shift 1"));
    // A line without reel values stores empty reel texts, not Null.
    EXPECT_EQ(rows(QStringLiteral("SPDet"), QStringLiteral("DRemark = '' And SPDetExt = '' And "
                                                           "ReelNo = ''")),
              2);
    // Empty dates are 1 January 1999; codes "B", year, running number.
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select MfgDate from SPDet where SrNo = 1"))
                  .toString()
                  .left(10),
              QStringLiteral("1999-01-01"));
    // Neither line has a pack code, so the save numbers them 1 and 2 in line order.
    const QString first = issuePackCode(yearId, 1), second = issuePackCode(yearId, 2);
    EXPECT_EQ(
        value(session->cnDat, QStringLiteral("Select Group_Concat(PackCode, ',') from (Select "
                                             "PackCode from SPDet Order By SrNo)"))
            .toString(),
        first + QStringLiteral(",") + second);
    // Pack-code records are kept through a connection of their own, apart from the document's, so
    // they are counted there.
    EXPECT_EQ(
        count(session->cnCode, QStringLiteral("CdMst"), QStringLiteral("RetlCode = ?"), {first}),
        1);
    EXPECT_EQ(issuePackCode(3, 17), QStringLiteral("B317"));
    // Saving it again rewrites the same records.
    WriteResult notes;
    // The shown grid carries the stored pack codes back. That is why the second save below finds
    // its two code records again and does not draw new numbers.
    auto shown = ShowPdnDocument(*session, pdnKind(kIssueKind), s.spId, notes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lines.cell(1, pcol::PackCode), first);
    ASSERT_TRUE(issue(shown->lines, QStringLiteral("1"), day(5, 10), s.spId).saved);
    EXPECT_EQ(count(session->cnCode, QStringLiteral("CdMst")), 2);
    EXPECT_EQ(rows(QStringLiteral("SF1")), 1);
}

TEST_F(SaveTest, AFailedSaveLeavesNoPackCodeRecordAndNoReelId) {
    // Every insert into PSF2 is refused with this text, so the save fails on a table that comes
    // late in the document, and what it wrote elsewhere has to be undone.
    exec(session->cnDat, QStringLiteral("Create Trigger NoWip Before Insert On PSF2 Begin Select "
                                        "Raise(Abort, 'disk full'); End"));
    PdnLines l = linesOf({{kRod, 4, 0, 10}});
    // Reel values make the line one that needs a PrdEnt record; without them the checks on reels
    // below would prove nothing.
    l.setCell(1, pcol::BF, QStringLiteral("18"));
    l.setCell(1, pcol::ReelNo, QStringLiteral("R7"));
    EXPECT_FALSE(issue(l, QStringLiteral("1"), day(5, 10)).saved);
    // The code records go through another connection than the document, so undoing the document
    // alone would not clear them.
    EXPECT_EQ(count(session->cnCode, QStringLiteral("CdMst")), 0);
    EXPECT_EQ(rows(QStringLiteral("SP")), 0);
    EXPECT_EQ(rows(QStringLiteral("PrdEnt")), 0);
    // The save works on the caller's grid. A reel id left in it would point to a record that was
    // never kept when the clerk tries again.
    EXPECT_TRUE(l.cell(1, pcol::PrdEntId).isEmpty());
    // The failure is told once, with the database's own text inside the message.
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_TRUE(prompter().texts().first().contains(QStringLiteral("disk full")));
}

// A pack-code record takes its line's figures and the newest packing of the
// packed product; saved again, it keeps what only a new record sets.
TEST_F(SaveTest, APackCodeRecordTakesItsLineAndKeepsWhatOnlyANewRecordSets) {
    // The newest packing is by date, not by id.
    exec(mst(),
         QStringLiteral("Insert into PrdPack (PrdPackId, NewId, PrdPackDate, PrdId, TypeId, "
                        "PackQty) values (3, ?, '2023-01-01', ?, 2, 7)"),
         {companyId, kBolt});
    // The packing added above holds 7 but is dated 1 January 2023, before the fixture's packing of
    // 5. Picking by the higher id would give 7.
    PdnLines l = linesOf({{kRod, 4, 0, 10}, {kNut, 2, 0, 3}});
    // The line issues STEEL ROD but is packed for BOLT; the code record has to name BOLT.
    l.setCell(1, pcol::ForPrdId, QString::number(kBolt));
    l.setCell(1, pcol::ForProduct, QStringLiteral("BOLT"));
    l.setCell(1, pcol::PackId, QStringLiteral("2"));
    // A typed code uses up no running number, so the second line, which has none, gets number 1.
    l.setCell(1, pcol::PackCode, QStringLiteral("PK1"));
    l.setCell(1, pcol::Batch, QStringLiteral("LOT1"));
    l.setCell(1, pcol::MfgDate, QStringLiteral("02-05-2023"));
    const PdnSaved s = issue(l, QStringLiteral("1"), day(5, 10));
    ASSERT_TRUE(s.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    // In SQL, joining a Null with || makes the whole text Null, so a match also proves that none
    // of these columns is Null.
    const QString record = QStringLiteral(
        "Select PrdId || '/' || PrdName || '/' || UnitId || '/' || UnitName || '/' || PurRate || "
        "'/' || PackQty || '/' || Qty || '/' || RgEntNo || '/' || BatchNo || '/' || "
        "substr(MfgDate, 1, 10) || '/' || MRPRate || '/' || DocNo || '/' || DocId from CdMst "
        "where RetlCode = ?");
    // Rate 10, quantity 4 and the unit come from the line, and pack quantity 5 from the newest
    // packing of BOLT. The batch fills both RgEntNo and BatchNo, and the date typed as 02-05-2023
    // is read day first.
    EXPECT_EQ(value(session->cnCode, record, {QStringLiteral("PK1")}).toString(),
              QStringLiteral("2/BOLT/3/NOS/10.0/5.0/4.0/LOT1/LOT1/2023-05-02/0.0/1/179"));
    // A line packed for no product, with no batch: product 0 and empty texts
    // (never Null), under its own code.
    EXPECT_EQ(value(session->cnCode,
                    QStringLiteral(
                        "Select PrdId || '/' || PrdName || '/' || BatchNo || '/' || RgEntNo || "
                        "'/' || substr(MfgDate, 1, 10) from CdMst where RetlCode = ?"),
                    {issuePackCode(yearId, 1)})
                  .toString(),
              QStringLiteral("0////1999-01-01"));

    // Priced and relabelled since; saved again with new figures.
    exec(session->cnCode, QStringLiteral("Update CdMst Set MRPRate = 50, RgEntNo = 'OLD'"));
    WriteResult notes;
    auto shown = ShowPdnDocument(*session, pdnKind(kIssueKind), s.spId, notes);
    ASSERT_TRUE(shown);
    // Quantity and batch are changed in the grid, while the MRP rate and RgEntNo were changed in
    // the record itself. The next save must let the first two through and leave the other two
    // alone.
    shown->lines.setCell(1, pcol::Qty, QStringLiteral("6"));
    shown->lines.setCell(1, pcol::QtyOk, QStringLiteral("6"));
    shown->lines.setCell(1, pcol::Batch, QStringLiteral("LOT2"));
    ASSERT_TRUE(issue(shown->lines, QStringLiteral("1"), day(5, 10), s.spId).saved);
    // Both codes were found by their text and updated; a third record would mean that one had been
    // added.
    EXPECT_EQ(count(session->cnCode, QStringLiteral("CdMst")), 2);
    // Quantity 6.0 and batch LOT2 follow the line. RgEntNo stays OLD and the MRP rate 50.0, since
    // those are set when the record is made and not on a later save.
    EXPECT_EQ(value(session->cnCode, record, {QStringLiteral("PK1")}).toString(),
              QStringLiteral("2/BOLT/3/NOS/10.0/5.0/6.0/OLD/LOT2/2023-05-02/50.0/1/179"));
}

// Two clerks both hold number 1; the second save moves on to 2 without asking or telling.
TEST_F(SaveTest, ANumberTakenMeanwhileIsStoredUnderTheNextOne) {
    PdnLines a = linesOf({{kRod, 1, 0, 1}}), b = linesOf({{kRod, 1, 0, 1}});
    ASSERT_TRUE(issue(a, QStringLiteral("1"), day(5, 10)).saved);
    PdnTyped t = typed(QStringLiteral("1"), day(5, 11));
    // The prefix differs in case and has a blank at its end, and still counts as the same series
    // as PI. Compared letter by letter, number 1 would look free.
    t.docPref = QStringLiteral("pi ");
    const PdnSaved s = showTold(SaveProductionIssue(*session, b, t, {}, 0));
    ASSERT_TRUE(s.saved);
    // The caller learns the number really used from the outcome, as the typed one no longer holds.
    EXPECT_EQ(s.docNo, 2);
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(SaveTest, ReelMovementsFollowTheLinesAndShowTheirReel) {
    PdnLines l = linesOf({{kRod, 4, 0, 10}, {kNut, 2, 0, 3}});
    // The first line has reel values and the second has none, so one movement is expected from two
    // lines.
    l.setCell(1, pcol::BF, QStringLiteral("18"));
    l.setCell(1, pcol::Size, QStringLiteral("36"));
    const PdnSaved s = issue(l, QStringLiteral("1"), day(5, 10));
    ASSERT_TRUE(s.saved);
    EXPECT_EQ(rows(QStringLiteral("PrdEntDet"), QStringLiteral("DocId = 79 And DocDate = ?"),
                   {day(5, 10)}),
              1);
    // The reel's empty texts and the movement's further figures are stored
    // as empty texts and noughts, not Null.
    EXPECT_EQ(rows(QStringLiteral("PrdEnt"), QStringLiteral("RgPgNo = '' And PrdExt4 = '' And "
                                                            "PrdExt5 = ''")),
              1);
    EXPECT_EQ(rows(QStringLiteral("PrdEntDet"),
                   QStringLiteral("Ext = '' And Qty1 = 0 And CostId = 0 And SalRate = 0")),
              1);
    WriteResult notes;
    auto shown = ShowPdnDocument(*session, pdnKind(kIssueKind), s.spId, notes);
    ASSERT_TRUE(shown);
    // The save made the reel and the shown line refers to it by id; the size comes back with it.
    const QString reel = shown->lines.cell(1, pcol::PrdEntId);
    EXPECT_FALSE(reel.isEmpty());
    EXPECT_EQ(shown->lines.cell(1, pcol::Size), QStringLiteral("36"));
    // Saved again by another user with a new quantity: the movement takes the
    // document's figures and keeps who made it and its further figures.
    const QString movement = QStringLiteral(
        "Select PrdQty || '/' || UserId || '/' || Qty1 || '/' || SalRate || '/' || Ext from "
        "PrdEntDet");
    // These figures are not among the cells the test edits. Values other than the defaults show
    // whether the next save overwrites them.
    exec(session->cnDat, QStringLiteral("Update PrdEntDet Set Qty1 = 2, SalRate = 9, Ext = 'x'"));
    const QString before = value(session->cnDat, movement).toString();
    // Stands in for another user; put back after the save so that the rest of the test runs as the
    // first one.
    session->intUserId += 5;
    shown->lines.setCell(1, pcol::Qty, QStringLiteral("3"));
    ASSERT_TRUE(issue(shown->lines, QStringLiteral("1"), day(5, 10), s.spId).saved);
    session->intUserId -= 5;
    // The text from the first slash on must be unchanged, which covers the user, Qty1, SalRate and
    // Ext. The quantity in front of it becomes 3.0.
    EXPECT_EQ(value(session->cnDat, movement).toString(),
              QStringLiteral("3.0") + before.mid(before.indexOf(u'/')));
    EXPECT_EQ(rows(QStringLiteral("PrdEntDet")), 1);
    // Shown afresh, so that the grid matches what the last save stored before a line is taken out.
    shown = ShowPdnDocument(*session, pdnKind(kIssueKind), s.spId, notes);
    ASSERT_TRUE(shown);
    // The reel line removed: its movement goes with the next save.
    shown->lines.removeRow(1);
    ASSERT_TRUE(issue(shown->lines, QStringLiteral("1"), day(5, 10), s.spId).saved);
    // The movement belongs to the document and goes with its line. The reel itself is a record of
    // its own and stays.
    EXPECT_EQ(rows(QStringLiteral("PrdEntDet")), 0);
    EXPECT_EQ(rows(QStringLiteral("PrdEnt")), 1);
}

TEST_F(SaveTest, AReceiptConsumesByTheNewestBillOfMaterial) {
    // The older bill uses rod and the newer one bolt, so the product consumed tells which bill was
    // taken.
    addBill(1, day(4, 1), kBracket, 5, kRod, 1);
    addBill(2, day(5, 1), kBracket, 5, kBolt, 3);  // newer, though after the receipt
    PdnLines l = linesOf({{kBracket, 10, 2, 50}});
    const PdnSaved s = receipt(l, QStringLiteral("1"), day(4, 15));
    ASSERT_TRUE(s.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    // Stock receives the accepted quantity: 10 less 2 rejected is 8.
    EXPECT_DOUBLE_EQ(value(session->cnDat, QStringLiteral("Select Qty from SF2")).toDouble(), 8);
    // Consumption follows the full 10, as rejected pieces used up material too: 10 / 5 * 3 = 6
    // bolts. Reckoned on the accepted 8 it would be 4.8.
    EXPECT_EQ(
        value(session->cnDat, QStringLiteral("Select PrdId || ':' || Qty from PSF2")).toString(),
        QStringLiteral("2:6.0"));
    EXPECT_DOUBLE_EQ(balQty(kBracket), 8);
    // The line had a code: it is the line's pack code, and no record is made.
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select PackCode from SPDet")).toString(),
              QStringLiteral("X3"));
    // The line came with code X3, so no running number is drawn and no code record is made, unlike
    // a line without a code.
    EXPECT_EQ(count(session->cnCode, QStringLiteral("CdMst")), 0);

    // Qty Ok 8 edited to 6: the weighted rate loses 2.
    WriteResult notes;
    auto shown = ShowPdnDocument(*session, pdnKind(kReceiptKind), s.spId, notes);
    ASSERT_TRUE(shown);
    shown->lines.setCell(1, pcol::QtyRej, QStringLiteral("4"));
    shown->lines.setCell(1, pcol::QtyOk, QStringLiteral("6"));
    ASSERT_TRUE(receipt(shown->lines, QStringLiteral("1"), day(4, 15), s.spId).saved);
    // The earlier 8 has to be taken back before the new 6 is added; otherwise the balance would be
    // 14.
    EXPECT_DOUBLE_EQ(balQty(kBracket), 6);
}

// Of two bills of one date the later made is used; a receipt edited after
// its product lost its bills drops its work-in-process header and link
// row; one deleted meanwhile by another user is not written again.
TEST_F(SaveTest, AReceiptFollowsItsBillsAndAGoneReceiptIsNotWritten) {
    addBill(3, day(4, 1), kBracket, 5, kRod, 1);
    addBill(4, day(4, 1), kBracket, 5, kBolt, 2);
    // Bill 4 shares its date with bill 3 and was made later: 10 / 5 * 2 = 4 bolts. Bill 3 would
    // have consumed 2 rods instead.
    PdnLines l = linesOf({{kBracket, 10, 0, 50}});
    const PdnSaved s = receipt(l, QStringLiteral("1"), day(4, 15));
    ASSERT_TRUE(s.saved);
    EXPECT_EQ(
        value(session->cnDat, QStringLiteral("Select PrdId || ':' || Qty from PSF2")).toString(),
        QStringLiteral("%1:4.0").arg(kBolt));
    // A Null fails every one of these comparisons, so finding the row proves that the texts are
    // stored. BillDate is the day of saving, not the date of the document.
    EXPECT_EQ(rows(QStringLiteral("SP"),
                   QStringLiteral("DocId = 180 And Grp2Id = 6 And Act2Id = 2 And UpStk = '1' And "
                                  "IssTime = '00:00' And Ext1 = ' ' And SttsId = '' And IdMark1 = "
                                  "'' And TPTName = '' And DocRmk = 'shift 1' And "
                                  "substr(BillDate, 1, 10) = ?"),
                   {QDate::currentDate().toString(Qt::ISODate)}),
              1);
    EXPECT_EQ(rows(QStringLiteral("SPDet"),
                   QStringLiteral("RgPgNo = '' And PrdExt4 = '' And PrdExt5 = '' And DRemark = "
                                  "'' And SPDetExt = '' And PrdExt3 = '' And RgEntNo = '' And "
                                  "MrpRate = 0 And ER1No = 0 And AdlDuty = 0")),
              1);

    // With both tables empty the product has no bill left, and the next save has nothing to
    // consume by.
    exec(mst(), QStringLiteral("Delete from BOM2"));
    exec(mst(), QStringLiteral("Delete from BOM1"));
    WriteResult notes;
    auto shown = ShowPdnDocument(*session, pdnKind(kReceiptKind), s.spId, notes);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(receipt(shown->lines, QStringLiteral("1"), day(4, 15), s.spId).saved);
    // The stored work in process must be removed, not just left out of the new save: the header,
    // its lines and link row 3 go, while link row 2 for the stock document stays.
    EXPECT_EQ(rows(QStringLiteral("PSF1")) + rows(QStringLiteral("PSF2")), 0);
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"), QStringLiteral("EngnId = 3")), 0);
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"), QStringLiteral("EngnId = 2")), 1);

    shown = ShowPdnDocument(*session, pdnKind(kReceiptKind), s.spId, notes);
    ASSERT_TRUE(shown);
    // Plays another user who deletes the document while this grid is still open.
    exec(session->cnDat, QStringLiteral("Delete from SP"));
    // Drops earlier messages, so that the list below holds the refusal alone.
    prompter().clear();
    EXPECT_FALSE(receipt(shown->lines, QStringLiteral("1"), day(4, 15), s.spId).saved);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Can't save. Somebody else has deleted this record.")});
    // The save carries the id of a stored document, so a missing row is refused and not taken as a
    // new receipt.
    EXPECT_EQ(rows(QStringLiteral("SP")), 0);
}

TEST_F(SaveTest, AReceiptWithoutBillHasNoWorkInProcessAndGeneratesItsCodes) {
    PdnLines l = linesOf({{kBracket, 3, 0, 50}});
    // Without this, the X3 from linesOf would be taken as the pack code and no code would be
    // generated.
    l.setCell(1, pcol::Code, QString());
    l.setCell(1, pcol::Batch, QStringLiteral("LOT9"));
    l.setCell(1, pcol::MfgDate, QStringLiteral("02-05-2023"));
    const PdnSaved s = receipt(l, QStringLiteral("1"), day(5, 3));
    ASSERT_TRUE(s.saved);
    // No bill was added for BRACKET, so nothing is consumed: no work-in-process rows and no link
    // row 3, just link row 2 for the stock.
    EXPECT_EQ(rows(QStringLiteral("PSF1")), 0);
    EXPECT_EQ(rows(QStringLiteral("PSF2")), 0);
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"), QStringLiteral("EngnId = 3")), 0);
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"), QStringLiteral("EngnId = 2")), 1);
    const QString code = receiptPackCode(yearId, 1);
    // The batch LOT9 also lands in RgEntNo, and the date typed day first is stored as 2023-05-02.
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select PackCode || '/' || RgEntNo || '/' || "
                                                   "substr(MfgDate, 1, 10) from SPDet"))
                  .toString(),
              code + QStringLiteral("/LOT9/2023-05-02"));
    // A generated code gets its record; a code brought along by the line does not.
    EXPECT_EQ(count(session->cnCode, QStringLiteral("CdMst"),
                    QStringLiteral("RetlCode = ? And BatchNo = 'LOT9'"), {code}),
              1);
    // Shown and saved again, the line keeps its code.
    WriteResult notes;
    auto shown = ShowPdnDocument(*session, pdnKind(kReceiptKind), s.spId, notes);
    ASSERT_TRUE(shown);
    // A receipt shows its pack code in the Code column, where an issue uses PackCode. Being filled
    // now, it stops the next save from drawing number 2.
    EXPECT_EQ(shown->lines.cell(1, pcol::Code), code);
    ASSERT_TRUE(receipt(shown->lines, QStringLiteral("1"), day(5, 3), s.spId).saved);
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select PackCode from SPDet")).toString(), code);
    // Year and number are joined and filled up with noughts in front to three digits: 1 and 5 make
    // 15 and so 015, while 317 and 12345 are long enough already.
    for (const auto& [year, no, text] :
         {std::tuple{1, 5LL, "015"}, std::tuple{12, 345LL, "12345"}, std::tuple{3, 17LL, "317"}})
        EXPECT_EQ(receiptPackCode(year, no), QString::fromLatin1(text));
}

// Every extra field is stored, one left empty as an empty text, never Null;
// saved again, the fields are written afresh.
TEST_F(SaveTest, AReceiptStoresEveryExtraFieldEmptyOnesAsEmptyTexts) {
    PdnLines l = linesOf({{kBracket, 3, 0, 50}});
    const QList<PdnExtraField> extras = {{7, QStringLiteral("Shift"), QStringLiteral("B"), {}},
                                         {8, QStringLiteral("Operator"), QString(), {}}};
    // Called directly, since receipt() passes no extra fields.
    const PdnSaved s = showTold(
        SaveProductionReceipt(*session, {}, l, typed(QStringLiteral("1"), day(5, 3)), extras, 0));
    ASSERT_TRUE(s.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    // Coalesce turns a Null into the word Null, so 8= with nothing after it proves an empty text.
    const QString stored = QStringLiteral(
        "Select Group_Concat(spFldId || '=' || Coalesce(SpFldVal, 'Null'), ',') from (Select * "
        "from SpFldDet where SpId = ? And SPFldDocType = '1' Order By spFldId)");
    EXPECT_EQ(value(session->cnDat, stored, {s.spId}).toString(), QStringLiteral("7=B,8="));
    WriteResult notes;
    auto shown = ShowPdnDocument(*session, pdnKind(kReceiptKind), s.spId, notes);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(
        showTold(SaveProductionReceipt(*session, {}, shown->lines,
                                       typed(QStringLiteral("1"), day(5, 3)), extras, s.spId))
            .saved);
    // The same text as after the first save: old rows were replaced. Had they been kept, each
    // field would appear twice.
    EXPECT_EQ(value(session->cnDat, stored, {s.spId}).toString(), QStringLiteral("7=B,8="));
}

TEST_F(SaveTest, AnIssueByPackCodeMovesTheWeightedRateByItsIssuedQuantity) {
    PdnLines l = linesOf({{kBolt, 5, 0, 2}});
    // With the accepted quantity empty, a weighted rate moved by that cell would not change at
    // all, and the balance would stay 0.
    l.setCell(1, pcol::QtyOk, QString());  // a pack code fills no accepted quantity
    l.setCell(1, pcol::ByCode, QStringLiteral("1"));
    ASSERT_TRUE(issue(l, QStringLiteral("1"), day(5, 10)).saved);
    // BOLT had no balance before, and an issue takes its quantity off: 0 - 5 = -5. The save does
    // not stop at nought.
    EXPECT_DOUBLE_EQ(balQty(kBolt), -5);
}

// Deletes a receipt that made an issue of its own, then a typed issue with a reel, and looks for
// leftovers of both.
TEST_F(SaveTest, DeletingTakesTheAutomaticIssueAndTheReelMovements) {
    addBill(1, day(4, 1), kBracket, 1, kRod, 1);
    PdnSettings st;
    // With this setting the receipt also saves an issue of the material its bill calls for.
    st.strAutoIssueSwitch = QStringLiteral("2");
    PdnLines l = linesOf({{kBracket, 2, 0, 50}});
    const PdnSaved r = receipt(l, QStringLiteral("1"), day(5, 3), 0, st);
    ASSERT_TRUE(r.saved);
    // The automatic issue is found by its DocId, 179; receipts are stored under 180.
    const long long autoId =
        value(session->cnDat, QStringLiteral("Select SPId from SP where DocId = 179")).toLongLong();
    // The mark is on the issue that was made automatically, not on the receipt that caused it.
    EXPECT_TRUE(isAutoEntry(*session, autoId, kIssueKind));
    EXPECT_FALSE(isAutoEntry(*session, r.spId, kReceiptKind));
    ASSERT_TRUE(DeletePdnDocument(*session, pdnKind(kReceiptKind), r.spId).ok);
    // Deleting the receipt alone empties SP, so its automatic issue went with it.
    EXPECT_EQ(rows(QStringLiteral("SP")), 0);
    EXPECT_EQ(rows(QStringLiteral("System")), 0);

    // The tables are empty again at this point, so the counts below, taken over whole tables,
    // speak for this issue alone.
    PdnLines i = linesOf({{kRod, 1, 0, 1}});
    i.setCell(1, pcol::BF, QStringLiteral("20"));
    const PdnSaved s = issue(i, QStringLiteral("1"), day(5, 4));
    ASSERT_TRUE(s.saved);
    ASSERT_TRUE(DeletePdnDocument(*session, pdnKind(kIssueKind), s.spId).ok);
    EXPECT_EQ(rows(QStringLiteral("PrdEntDet")), 0);
    EXPECT_EQ(rows(QStringLiteral("SF1")) + rows(QStringLiteral("PSF1")), 0);
    // The receipt's line had its own code and made no record; the one left is from the typed
    // issue.
    EXPECT_EQ(count(session->cnCode, QStringLiteral("CdMst")), 1);  // pack codes stay
}

TEST_F(SaveTest, ALockHeldElsewhereNamesTheDocument) {
    PdnLines l = linesOf({{kRod, 1, 0, 1}});
    const PdnSaved s = issue(l, QStringLiteral("1"), day(5, 4));
    ASSERT_TRUE(s.saved);
    WriteResult notes;
    // Shown before the lock is taken, so that the save alone runs into it.
    auto shown = ShowPdnDocument(*session, pdnKind(kIssueKind), s.spId, notes);
    // Keeps the wait for the locked database short; the save would otherwise sit out the usual
    // timeout before it fails.
    hal::test::ShortBusyTimeout shortWait;
    QSqlDatabase other = openDatabase(QStringLiteral("PdnLock"), session->strDatDbPath);
    // SQLite takes the write lock at once with BEGIN IMMEDIATE, even though nothing is written, so
    // the save on the other connection can't start writing.
    ASSERT_TRUE(execSql(other, QStringLiteral("BEGIN IMMEDIATE")));
    prompter().clear();
    EXPECT_FALSE(issue(shown->lines, QStringLiteral("1"), day(5, 4), s.spId).saved);
    execSql(other, QStringLiteral("ROLLBACK"));
    // Qt wants no QSqlDatabase handle left on a connection that is removed, so this one is let go
    // before the close.
    other = QSqlDatabase();
    closeDatabase(QStringLiteral("PdnLock"));
    ASSERT_EQ(prompter().texts().size(), 1);
    // The message ends with the document's id on a line of its own, which tells the clerk which
    // document could not be saved.
    EXPECT_TRUE(prompter().texts().first().endsWith(kConcurrencySuffix + QStringLiteral("\n") +
                                                    QString::number(s.spId)));
    EXPECT_EQ(prompter().titles().first(),
              QStringLiteral("Help message - Save bill after some time"));
}

}  // namespace
}  // namespace hal::production
