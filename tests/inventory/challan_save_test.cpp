// The delivery challan's checks, save, lines from links and automatic
// production documents, on a company with a party, a department, two
// finished products, a raw material and its bill of material.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/session.h"
#include "inventory/challan_bom.h"
#include "inventory/challan_links.h"
#include "inventory/challan_lookups.h"
#include "inventory/challan_save.h"
#include "inventory/goods_note_save.h"
#include "masters_fixture.h"
#include "platform/prompter.h"
#include "production/auto_production.h"
#include "refusals.h"
#include "shown_after.h"

namespace hal::inventory {
// A named namespace: the test program compiles its sources in batches.
namespace challan_save_test {

// The tests spell these ids out in their inserts and expectations. SetUp writes the party's row,
// while the department's row is written by the one test that issues to it.
constexpr long long kParty = 501, kDept = 7;
// The ids double as keys elsewhere: product 1 gets the code C1, and stock() uses the product id as
// the id of the opening stock row too.
constexpr long long kRod = 1, kBar = 2, kSteel = 3;

// Gives the tests master rows to work on and stands in for the challan window. Tests build a grid
// with linesOf(), header values with typed(), then pass both to save(), validate() or shortLine(),
// which show the outcome through the prompter as the window would. Results are read back from the
// year file with rows() and value(). The prompter is shared by everything in a test, so texts pile
// up until it is cleared.
class ChallanSaveTest : public hal::test::MastersTest {
  protected:
    // The base SetUp has to run first, because the inserts below need the master database and the
    // company id.
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                   "(3, 'NUMBERS', 'NOS')"));
        // The last text is the product's number of decimals, so ROD shows 12.5 as 12.500 and STEEL
        // shows 30 as 30.00. All three share unit 3 for both units with a factor of 2, which makes
        // a second quantity twice the first: 12.5 gives 25.
        const QList<std::tuple<long long, const char*, const char*>> products = {
            {kRod, "ROD", "003"}, {kBar, "BAR", "002"}, {kSteel, "STEEL", "002"}};
        for (const auto& [id, name, ext] : products)
            exec(mst(),
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                                "PrdExt1, Unit2Id, UnitConv) values (?, ?, ?, ?, 3, ?, 3, 2)"),
                 {id, companyId, QString::fromLatin1(name), QStringLiteral("C%1").arg(id),
                  QString::fromLatin1(ext)});
        // The account group 9 is what a saved challan is later expected to carry in Grp1Id.
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, "
                            "ActGrpId) values (?, ?, 'PARTY', 'P1', 9)"),
             {kParty, companyId});
        // Cleared last, so that a test which expects no message starts from an empty list.
        prompter().clear();
    }

    const QSqlDatabase& dat() const { return session->cnDat; }
    // Counted from the first day of the financial year. Documents fall on day 10 by default, and
    // the offers, bills and rates the tests prepare use day 1 or 2, so they are already in force
    // on the challan's date.
    QDate day(int n = 10) const { return session->dtFinYrFr.addDays(n); }

    // Books opening stock straight into the year file. The row takes the product's id as its own,
    // so the tests call this once per product.
    void stock(long long prdId, double qty) {
        exec(dat(),
             QStringLiteral("Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, Rate) "
                            "Values (?, ?, ?, 85, ?, ?, 8)"),
             {prdId, companyId, yearId, prdId, qty});
    }
    // Defines that documents of kind base are offered to document 165. A challan save writes one
    // LnkNew1 row for each such definition, so a test without a definition gets no offers from its
    // own saves.
    void definition(long long id, int base) {
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewId, DocType1, DocId1, DocType2, "
                            "DocId2) values (?, ?, '1', ?, '1', 165)"),
             {id, companyId, base});
    }
    // A source offer of the party with one line of (product, quantity, rate).
    void offer(long long id, long long prdId, double qty, double rate = 10, int docId = 127) {
        // The source transaction's number is 900 plus the offer's id, so offer 11 belongs to
        // transaction 911. Tests rely on that when they look up LnkTrn2 or insert the matching SP
        // row.
        exec(dat(),
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (?, ?, ?, 9, "
                            "'1', ?, ?, 'SO', ?, ?, ?)"),
             {id, companyId, yearId, 900 + id, docId, id, day(1).toString(Qt::ISODate), kParty});
        exec(dat(),
             QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate, "
                            "Amt) values (?, ?, 1, ?, ?, ?, ?)"),
             {id * 10, id, prdId, qty, rate, qty * rate});
    }
    // Counts in the year file, not in the masters.
    long long rows(const QString& table, const QString& where = {},
                   const QVariantList& values = {}) {
        return count(dat(), table, where, values);
    }
    // Gives the first column of the first row. With no row it gives an invalid QVariant, which
    // converts to 0 or an empty text, so an expected 0 does not prove by itself that a row exists.
    // A failed query marks the test as failed but lets it go on.
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(dat());
        q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    // A challan of the kind with lines of (product, quantity, rate[, source offer]).
    struct Line {
        long long prdId;
        double qty, rate;
        // 0 leaves the line unlinked; a number above 0 is the LnkNew1Id it was taken from.
        long long offer = 0;
    };
    // Builds a grid as the clerk would have filled it, with the columns of the document kind.
    // Cells are set directly and not through the commit methods, so no entry check or question
    // runs here and a test can hold figures that entry would refuse.
    std::unique_ptr<ChallanLines> linesOf(int docId, const QList<Line>& ls) {
        auto lines = std::make_unique<ChallanLines>(*challanKind(docId));
        const ChallanColumns& c = lines->col();
        int r = 0;
        for (const Line& l : ls) {
            // A new grid already has its first row, so a row is added from the second line on.
            if (r > 0) lines->appendRow();
            lines->setCell(r, c.prdId, QString::number(l.prdId));
            lines->setCell(r, c.name, QStringLiteral("ITEM %1").arg(l.prdId));
            lines->setCell(r, c.unitId, QStringLiteral("3"));
            lines->setCell(r, c.qty, QString::number(l.qty));
            lines->setCell(r, c.rate, QString::number(l.rate));
            lines->setCell(r, c.amount, QString::number(l.qty * l.rate));
            // The balance is set to the line's own quantity, which lets the line pass a check
            // against the balance it was loaded with. What the source really has left is a
            // separate matter that the save looks up.
            if (l.offer > 0) {
                lines->setCell(r, c.linkId, QString::number(l.offer));
                lines->setCell(r, c.balance, QString::number(l.qty));
                // One linked line marks the whole grid as linked.
                lines->linked = true;
            }
            ++r;
        }
        // The empty entry row at the end, where the clerk would type the next product. It explains
        // row counts that are one higher than the number of lines.
        lines->appendRow();
        // Called when a check needs the stock, not now, so a shownSpId set after the grid was
        // built still counts. A failure while reading the stock is shown and would turn up in the
        // prompter's texts. The function holds the fixture by pointer, so the grid must not
        // outlive the test.
        lines->closingStock = [this](long long prdId) {
            WriteResult told;
            const double stock = ChallanStock(*session, day(), shownSpId).of(prdId, told);
            told.show(prompter());
            return stock;
        };
        return lines;
    }
    // The smallest header that passes the checks when no compulsory fields are asked for. Tests
    // change single members of the copy they get.
    ChallanTyped typed(const QString& no = QStringLiteral("1"), const QString& pref = "DC") {
        ChallanTyped t;
        t.docPref = pref;
        t.docNo = no;
        t.docDate = day();
        t.partyId = kParty;
        return t;
    }
    // The state tells a new challan from an edited one: its first member is 0 or left out for a
    // new challan and the saved id for an edit. A test that must see what the save returns, before
    // it is shown, calls SaveChallan directly.
    ChallanSaved save(const ChallanLines& lines, const ChallanTyped& t,
                      const ChallanState& state = {}, const QList<GoodsExtraField>& extra = {}) {
        // As the window does: what the save tells shown once.
        ChallanSaved out = SaveChallan(*session, lines, t, extra, state, prompter());
        out.told.show(prompter());
        return out;
    }
    // The checks with their refusal shown, as the window shows it.
    std::optional<Refusal> validate(const ChallanLines& lines, const ChallanTyped& t,
                                    const QList<GoodsExtraField>& extra = {}) {
        // Shows the refusal and hands it back, so a test can compare the text in the prompter and
        // also look at the field and row it points to.
        return test::shownRefusal(ValidateDocument(lines, t, extra, prompter()), prompter());
    }
    // The row of the first line short of stock, its refusal shown; -1 for none.
    int shortLine(const ChallanLines& lines) {
        // Runs the stock check that belongs to the save, which goes through the whole grid, in
        // contrast to commitQuantity, which tests one typed cell.
        const auto refusal = test::shownRefusal(CheckAllIssueQty(lines, prompter()), prompter());
        if (!refusal) return -1;
        EXPECT_EQ(refusal->focus, QStringLiteral("Fg"));
        return refusal->row;
    }
    // The saved challan being edited, which the stock reading leaves out of its count; 0 for a new
    // one. If it stayed 0 in an edit, the challan's own issue would be taken off the stock a
    // second time.
    long long shownSpId = 0;
};

// Follows one sale challan through the tables it writes. Two definitions and three lines give two
// LnkNew1 rows and 2 x 3 = 6 LnkNew2 rows.
TEST_F(ChallanSaveTest, ASaleChallanWritesItsRowsAndAnOfferPerDefinition) {
    definition(1, 128);
    definition(2, 128);
    // ROD stands on two lines on purpose: they must stay two rows in SPDet and SF2 and not be
    // added together. The amounts are 20, 15 and 10, which makes the 45 expected as the offer's
    // DocAmt.
    auto lines = linesOf(128, {{kRod, 2, 10}, {kBar, 3, 5}, {kRod, 1, 10}});
    const QList<GoodsExtraField> extra = {{4, QStringLiteral("COLOUR"), {}, QStringLiteral("RED")}};
    const ChallanSaved saved = save(*lines, typed(), {}, extra);
    ASSERT_TRUE(saved.saved) << prompter().texts().join('|').toStdString();
    EXPECT_TRUE(prompter().texts().isEmpty());
    EXPECT_EQ(rows("SP"), 1);
    EXPECT_EQ(rows("SF1"), 1);
    EXPECT_EQ(rows("SPDet"), 3);
    EXPECT_EQ(rows("SF2"), 3);
    EXPECT_EQ(rows("SpFldDet", "SpId = ? And SpFldVal = 'RED'", {saved.spId}), 1);
    EXPECT_EQ(rows("MdlsDefM", "MdlId = 19 And EngnId = 2 And MdlFrTrnId = ?", {saved.spId}), 1);
    EXPECT_EQ(rows("LnkNew1", "TrnId = ? And DocId = 128", {saved.spId}), 2);
    EXPECT_EQ(rows("LnkNew2"), 6);
    // Looks at the first of the two offers. Its lines must be numbered 1, 2, 3 in the order of the
    // grid. The inner select sorts them before group_concat joins them.
    EXPECT_EQ(value("Select group_concat(SrNo) from (Select SrNo from LnkNew2 where LnkNew1Id = "
                    "(Select Min(LnkNew1Id) from LnkNew1) Order By SrNo)")
                  .toString(),
              QStringLiteral("1,2,3"));
    EXPECT_EQ(value("Select DocAmt from LnkNew1 Limit 1").toDouble(), 45);
    // quote() turns an empty text into '' and a Null into NULL, so this tells the two apart where
    // a plain comparison of the value as text would not.
    EXPECT_EQ(value("Select group_concat(quote(LnkNew1Ext)) from LnkNew1").toString(),
              QStringLiteral("'',''"));
    // A line without a remark offers it as an empty text.
    EXPECT_EQ(value("Select count(*) from LnkNew2 where LnkNew2Ext = ''").toInt(), 6);
    // Its remark and reason for removal, never typed, are stored as empty texts.
    EXPECT_EQ(rows("SPDet", "PrdExt3 = '' And RgEntNo = ''"), 3);
    // 9 is the group of the party's account in ActMst, looked up by the save, since typed()
    // carries no group.
    EXPECT_EQ(value("Select Grp1Id from SP").toLongLong(), 9);
    EXPECT_EQ(value("Select Act2Id from SP").toLongLong(), 2);

    // Saved again: rows replaced, not added.
    const ChallanSaved again = save(*lines, typed(), {saved.spId, false, "1", 0}, extra);
    ASSERT_TRUE(again.saved);
    // The counts from here on equal those after the first save. A save that left the old rows
    // standing would show 2 here, 6 lines in SPDet and 12 in LnkNew2.
    EXPECT_EQ(rows("SP"), 1);
    EXPECT_EQ(rows("SPDet"), 3);
    EXPECT_EQ(rows("SF2"), 3);
    EXPECT_EQ(rows("SpFldDet"), 1);
    EXPECT_EQ(rows("LnkNew1"), 2);
    EXPECT_EQ(rows("LnkNew2"), 6);
    EXPECT_EQ(rows("MdlsDefM"), 1);
}

// Saves the same ROD line, 2 at 10, as three kinds of document into one year file. Later queries
// therefore pick out their own challan by id or document number, or read a table the earlier kinds
// leave empty.
TEST_F(ChallanSaveTest, EachKindWritesWhatItsTableSays) {
    // No definition is written for 219: the opening stock with a vendor is expected to use this
    // one, made for 130.
    definition(1, 130);
    definition(2, 131);
    exec(mst(),
         QStringLiteral("Insert into DeptMst (DeptId, NewId, DeptCode, DeptName) values "
                        "(?, ?, 'D1', 'STORES')"),
         {kDept, companyId});
    // Opening stock with a vendor: the header, its lines and the offers of
    // the process challan's definitions, nothing else.
    const ChallanSaved vendor = save(*linesOf(219, {{kRod, 2, 10}}), typed());
    ASSERT_TRUE(vendor.saved);
    EXPECT_EQ(rows("SP"), 1);
    EXPECT_EQ(rows("SPDet"), 1);
    // These tables are still empty because this is the first save of the test, so the order of the
    // three saves matters here.
    for (const char* none : {"SF1", "SF2", "MdlsDefM", "SpFldDet", "LnkTrn1"})
        EXPECT_EQ(rows(QString::fromLatin1(none)), 0) << none;
    // The offer carries the document's own number 219 but the definition of 130. SF1Id is 0
    // because this kind writes no SF1 row to point to.
    EXPECT_EQ(rows("LnkNew1", "DocId = 219 And SF1Id = 0 And AgQDefId = 1"), 1);
    // Resale: no rate, no amount anywhere.
    const ChallanSaved resale = save(*linesOf(131, {{kRod, 2, 10}}), typed());
    ASSERT_TRUE(resale.saved);
    // The grid does hold a rate of 10 and an amount of 20; they must be dropped on the way into
    // each table, not merely be missing from the input.
    EXPECT_EQ(value("Select Rate from SPDet where SPId = ?", {resale.spId}).toDouble(), 0);
    // Summing the whole table is enough, as the vendor's challan wrote nothing to SF2.
    EXPECT_EQ(value("Select Sum(Rate) from SF2").toDouble(), 0);
    // Rate and amount are added so that one comparison catches either of them. The inner select
    // finds a single offer, because there is one definition for 131.
    EXPECT_EQ(value("Select Rate + Amt from LnkNew2 where LnkNew1Id = (Select LnkNew1Id from "
                    "LnkNew1 where DocId = 131)")
                  .toDouble(),
              0);
    EXPECT_EQ(value("Select DocAmt from LnkNew1 where DocId = 131").toDouble(), 0);
    // Issue to departments: the department in the party's place, group 0.
    ChallanTyped t = typed();
    // The header has no member of its own for a department: the same id means an account or a
    // department depending on the document kind.
    t.partyId = kDept;
    const ChallanSaved dept = save(*linesOf(209, {{kRod, 2, 10}}), t);
    ASSERT_TRUE(dept.saved);
    EXPECT_EQ(value("Select Act1Id from SP where SPId = ?", {dept.spId}).toLongLong(), kDept);
    EXPECT_EQ(value("Select Grp1Id from SP where SPId = ?", {dept.spId}).toLongLong(), 0);
}

// With a bill chosen, the next document is offered the product made and not the materials sent.
// One LnkNew2 row is expected although the grid has two lines.
TEST_F(ChallanSaveTest, AProcessChallanUnderABillOffersOnlyWhatTheBillGives) {
    definition(1, 130);
    ChallanTyped t = typed();
    t.bomId = 4;
    t.outPrdId = kBar;
    // The two output quantities differ so that a mix-up shows: 6 goes to AmtRct in SP, and 3 is
    // offered to the next document.
    t.outQty = 6;
    t.outBillQty = 3;
    t.outRate = 20;
    const ChallanSaved saved = save(*linesOf(130, {{kRod, 2, 10}, {kSteel, 1, 5}}), t);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(rows("LnkNew2"), 1);
    // The output line has serial number 0, as it is not a line of the grid. Its amount is
    // outBillQty times outRate, 3 x 20 = 60.
    EXPECT_EQ(
        rows("LnkNew2", "SrNo = 0 And PrdId = ? And Qty = 3 And Rate = 20 And Amt = 60", {kBar}),
        1);
    EXPECT_EQ(value("Select File1Id from SP").toLongLong(), 4);
    EXPECT_EQ(value("Select Act2Id from SP").toLongLong(), kBar);
    EXPECT_DOUBLE_EQ(value("Select AmtRct from SP").toDouble(), 6);
    // Both material lines still get their SF2 rows, with unit 0 although the grid gave them unit
    // 3.
    EXPECT_EQ(rows("SF2", "UnitId = 0"), 2);
}

// Two clerks can be shown the same next number. The second save finds it taken and moves to the
// next one without asking, and the caller learns the number from docNo in the result.
TEST_F(ChallanSaveTest, ANumberTakenMeanwhileMovesOnWithoutAMessage) {
    ASSERT_TRUE(save(*linesOf(128, {{kRod, 1, 10}}), typed("4", "DC")).saved);
    // The prefix differs in case and in blanks, yet counts as the same series: DC 4 is taken, so
    // this one becomes 5. The prefix is stored as it was typed, with its blanks.
    const ChallanSaved moved = save(*linesOf(128, {{kRod, 1, 10}}), typed("4", " dc "));
    ASSERT_TRUE(moved.saved);
    EXPECT_EQ(moved.docNo, 5);
    EXPECT_TRUE(prompter().texts().isEmpty());
    EXPECT_EQ(value("Select DocPref from SP where SPId = ?", {moved.spId}).toString(),
              QStringLiteral(" dc "));
}

// A challan can draw on several offers. The rows below it are grouped by source: one LnkTrn1 for
// the challan, one LnkTrn2 for each source, and LnkTrn3 for the lines under their source.
TEST_F(ChallanSaveTest, LinesFromOffersAreFiledUnderTheirOwnSource) {
    offer(11, kRod, 10);
    offer(12, kBar, 10);
    auto lines =
        linesOf(128, {{kRod, 2, 10, 11}, {kRod, 3, 10, 11}, {kBar, 4, 5, 12}, {kRod, 1, 10, 11}});
    // The state says the lines are linked and gives the status "2", which is expected in SttsId of
    // SP further down.
    const ChallanSaved saved = save(*lines, typed(), {0, true, "2", 9});
    ASSERT_TRUE(saved.saved) << prompter().texts().join('|').toStdString();
    EXPECT_EQ(rows("LnkTrn1"), 1);
    EXPECT_EQ(rows("LnkTrn2"), 2);
    // The link rows' own texts are empty, not Null.
    EXPECT_EQ(value("Select group_concat(quote(LnkTrn1Ext)) from LnkTrn1").toString(),
              QStringLiteral("''"));
    EXPECT_EQ(value("Select group_concat(quote(LnkTrn2Ext)) from LnkTrn2").toString(),
              QStringLiteral("'',''"));
    EXPECT_EQ(value("Select group_concat(SrNo) from (Select L3.SrNo from LnkTrn3 L3 Inner Join "
                    "LnkTrn2 L2 on L2.LnkTrn2Id = L3.LnkTrn2Id where L2.TrnId = 911 Order By "
                    "L3.SrNo)")
                  .toString(),
              QStringLiteral("1,2,4"));
    EXPECT_EQ(value("Select SttsId from SP where SPId = ?", {saved.spId}).toString(),
              QStringLiteral("2"));

    // 4 of the 10 offered are left: a second challan taking 5 is refused
    // inside its transaction, though its lines were loaded with more.
    prompter().clear();
    auto more = linesOf(128, {{kRod, 5, 10, 11}});
    // Pretends the lines were loaded while all 10 were free. The first challan took 2 + 3 + 1 = 6,
    // so the balance in the cell would let 5 pass and the refusal has to come from a fresh reading
    // during the save.
    more->setCell(0, more->col().balance, QStringLiteral("10"));
    EXPECT_FALSE(save(*more, typed("2"), {0, true, "2", 9}).saved);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Sorry, In 1 row for product ITEM 1 Quantity is becoming "
                                         "more than balance quantity of based document.")});
    // The count is that of the first challan: the refused one must leave no header behind.
    EXPECT_EQ(rows("SP"), 1);
}

// The grid still names an offer that is gone by the time of the save. The clerk gets the general
// save message, and the rows written before the failure was noticed must be taken back.
TEST_F(ChallanSaveTest, AnOfferDeletedMeanwhileLeavesNothing) {
    offer(11, kRod, 10);
    auto lines = linesOf(128, {{kRod, 2, 10, 11}});
    // Removes the offer's header and leaves its line in LnkNew2, so the save meets a line without
    // its header.
    exec(dat(), QStringLiteral("Delete from LnkNew1"));
    EXPECT_FALSE(save(*lines, typed(), {0, true, "2", 9}).saved);
    EXPECT_EQ(prompter().texts(), QStringList{kGoodsSaveProblem});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Save Error")});
    for (const char* table : {"SP", "SPDet", "SF1", "SF2", "LnkTrn1", "LnkTrn3"})
        EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;
}

TEST_F(ChallanSaveTest, TheSaveAndTheChecksTellNothingThemselves) {
    // What they would tell comes back for the window to show once: shown
    // by them too, the clerk would see it twice.
    offer(11, kRod, 10);
    auto lines = linesOf(128, {{kRod, 2, 10, 11}});
    exec(dat(), QStringLiteral("Delete from LnkNew1"));
    // Calls SaveChallan itself, since the helper save() would show the result and hide whether the
    // function had already shown it.
    const ChallanSaved saved =
        SaveChallan(*session, *lines, typed(), {}, {0, true, "2", 9}, prompter());
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.told.shownAs().text, kGoodsSaveProblem);
    EXPECT_EQ(saved.told.shownAs().title, QStringLiteral("Save Error"));

    // The same grid is used for a check that needs no database: without a party the refusal comes
    // back as a value.
    ChallanTyped noParty = typed();
    noParty.partyId = 0;
    const std::optional<Refusal> check = ValidateDocument(*lines, noParty, {}, prompter());
    EXPECT_EQ(test::refusalText(check), QStringLiteral("Please select the party."));

    // Control "1" refuses a quantity above the stock. No opening stock is booked in this test, so
    // 7.5 is more than what is there.
    lines->settings.stockControl = QStringLiteral("1");
    lines->setCell(0, lines->col().qty, QStringLiteral("7.5"));
    const std::optional<Refusal> shortage = CheckAllIssueQty(*lines, prompter());
    ASSERT_TRUE(shortage);
    EXPECT_EQ(shortage->row, 0);
    EXPECT_FALSE(shortage->message.text.isEmpty());
    // One look at the end covers the save and both checks, as the prompter was not cleared in
    // between.
    EXPECT_TRUE(prompter().texts().isEmpty()) << prompter().texts().join('|').toStdString();
}

// The stock is tested twice, with different messages: when a quantity is typed, through
// commitQuantity, and over the whole grid before the save. Both return an empty optional when the
// quantity may stand.
TEST_F(ChallanSaveTest, StockControlAtEntryAndAtTheSave) {
    stock(kRod, 5);
    auto lines = linesOf(128, {{kRod, 5, 10}});
    lines->settings.stockControl = QStringLiteral("1");
    // Exactly the stock, 5 of 5, may be issued, here and at entry on the next line.
    EXPECT_EQ(shortLine(*lines), -1);
    EXPECT_FALSE(lines->commitQuantity(0, QStringLiteral("5"), prompter()));

    const std::optional<Refusal> entry =
        lines->commitQuantity(0, QStringLiteral("7.5"), prompter());
    EXPECT_TRUE(entry);
    EXPECT_EQ(test::refusalText(entry),
              QStringLiteral("The stock of ITEM 1 is 5.00 and you are trying to "
                             "issue quantity is 7.5.\rCan not issue more than "
                             "stock?"));
    // The refused entry is now put into the cell by hand, since the check before the save must
    // catch it as well. The amount follows, 7.5 x 10 = 75, to keep the line consistent.
    lines->setCell(0, lines->col().qty, QStringLiteral("7.5"));
    lines->setCell(0, lines->col().amount, QStringLiteral("75"));
    // The row in the refusal counts from 0 to place the cursor, whereas the message counts from 1
    // for the clerk.
    EXPECT_EQ(shortLine(*lines), 0);
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Sorry, In 1 row for product ITEM 1  quantity in stock is 5.00 and "
                             "quantity entered is 7.50, hence can not be issued!"));
    // Another line of the product counts: 3 + 3 of a stock of 5.
    auto two = linesOf(128, {{kRod, 3, 10}, {kRod, 3, 10}});
    two->settings.stockControl = QStringLiteral("1");
    // The first line's 3 fits into 5 and passes. The second brings the product to 6, so it is the
    // second line, index 1, that is reported.
    EXPECT_EQ(shortLine(*two), 1);
    // Mode "3" books a receipt first: no stock test at all.
    lines->settings.autoEntryMode = QStringLiteral("3");
    // The quantity is still 7.5 against a stock of 5, and the same grid was refused a moment ago,
    // so the mode alone makes the difference.
    EXPECT_EQ(shortLine(*lines), -1);
    // The resale challan refuses whatever the mode.
    auto resale = linesOf(131, {{kRod, 1, 0}});
    // Control "0" is set explicitly to show that this kind does not follow the setting. The 7.5 is
    // above the 5 in stock.
    resale->settings.stockControl = QStringLiteral("0");
    EXPECT_TRUE(resale->commitQuantity(0, QStringLiteral("7.5"), prompter()));
}

// The whole stock of 10 is issued by the first save. An edit that keeps the 10 must pass, which
// works because the reading leaves out the challan being edited.
TEST_F(ChallanSaveTest, AnEditedChallanMayIssueAgainWhatItSaved) {
    stock(kRod, 10);
    auto lines = linesOf(128, {{kRod, 10, 10}});
    lines->settings.stockControl = QStringLiteral("1");
    const ChallanSaved saved = save(*lines, typed());
    ASSERT_TRUE(saved.saved);
    // Has to be set before the checks below. With 0, the stock would be 10 less the saved 10, and
    // the unchanged line would be refused.
    shownSpId = saved.spId;
    auto again = linesOf(128, {{kRod, 10, 10}});
    again->settings.stockControl = QStringLiteral("1");
    EXPECT_EQ(shortLine(*again), -1);
    EXPECT_FALSE(validate(*again, typed()));
    EXPECT_TRUE(prompter().texts().isEmpty()) << prompter().texts().join('|').toStdString();
}

// A case starts from a header and grid that pass and spoils one thing. Comparing the complete list
// of texts proves that one message is shown, not a series of them.
TEST_F(ChallanSaveTest, ValidationStopsAtTheFirstFailure) {
    struct Case {
        const char* what;
        std::function<void(ChallanTyped&, ChallanLines&)> change;
        QString message;
    } cases[] = {
        {"party", [](ChallanTyped& t, ChallanLines&) { t.partyId = 0; },
         QStringLiteral("Please select the party.")},
        {"number", [](ChallanTyped& t, ChallanLines&) { t.docNo.clear(); },
         QStringLiteral("Please enter the document number.")},
        {"no line", [](ChallanTyped&, ChallanLines& l) { l.reset(); },
         QStringLiteral("Please select at least one product.")},
        {"amount",
         [](ChallanTyped&, ChallanLines& l) { l.setCell(0, l.col().amount, QStringLiteral("0")); },
         QStringLiteral("Amount can not be zero.")},
    };
    for (const Case& c : cases) {
        // Needed for each case, because the texts of the case before would otherwise be in the
        // list compared below.
        prompter().clear();
        auto lines = linesOf(128, {{kRod, 1, 10}});
        ChallanTyped t = typed();
        c.change(t, *lines);
        EXPECT_TRUE(validate(*lines, t)) << c.what;
        EXPECT_EQ(prompter().texts(), QStringList{c.message}) << c.what;
    }
    prompter().clear();
    // This extra field has no value but does have "3" as its third member, which COLOUR in the
    // first test leaves empty. It is refused as blank, and the refusal points to the grid of extra
    // fields and not to the product grid.
    const QList<GoodsExtraField> extra = {{4, QStringLiteral("WEIGHT"), QStringLiteral("3"), {}}};
    const std::optional<Refusal> check = validate(*linesOf(128, {{kRod, 1, 10}}), typed(), extra);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->focus, QStringLiteral("fgExtra"));
    EXPECT_EQ(check->row, 0);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Value can not be Less than or equal to zero or blank.")});
}

// The compulsory fields hang on blnDocValid and on the document kind. A case fills everything,
// then takes one field away, so the message can come from that field alone.
TEST_F(ChallanSaveTest, CompulsoryFieldsOnlyWhereTheKindAsksForThem) {
    // A line with packs 2, pack id 5 and unit 3 (linesOf gives the unit).
    auto packed = [](ChallanLines& l) {
        // linesOf() leaves the packing cells blank, so without this a case about another field
        // could be refused for its packing.
        l.setCell(0, l.col().packs, QStringLiteral("2"));
        l.setCell(0, l.col().packId, QStringLiteral("5"));
    };
    auto filled = [](ChallanTyped& t) {
        t.orderNo = QStringLiteral("PO1");
        t.billNo = QStringLiteral("INV1");
        t.lrNo = QStringLiteral("LR1");
        t.vehNo = QStringLiteral("MH12");
        t.transport = QStringLiteral("ROADWAYS");
        t.remark = QStringLiteral("AS ORDERED");
    };
    struct Case {
        const char* what;
        int docId;
        // Goes into blnDocValid and also decides whether the fields are filled first. The case
        // with false runs with the fields blank and must pass.
        bool asked;
        std::function<void(ChallanTyped&, ChallanLines&)> change;
        const char* message;  // "" passes
        // The control that should get the cursor. Row -1 goes with header fields, and 0 with the
        // first line of the grid.
        const char* focus;
        int row;
    } cases[] = {
        {"nothing asked", 128, false, [](ChallanTyped&, ChallanLines&) {}, "", "", -1},
        {"blank order", 128, true, [](ChallanTyped& t, ChallanLines&) { t.orderNo = "   "; },
         "Enter Order No.", "TxtOrderNo", -1},
        {"invoice on a sale", 128, true, [](ChallanTyped& t, ChallanLines&) { t.billNo.clear(); },
         "Enter invoice No.", "txtInvNo", -1},
        {"no invoice on a process", 130, true,
         [](ChallanTyped& t, ChallanLines&) { t.billNo.clear(); }, "", "", -1},
        {"remark", 209, true, [](ChallanTyped& t, ChallanLines&) { t.remark = " "; },
         "Enter document remark.", "txtRmk", -1},
        {"packs", 131, true,
         [](ChallanTyped&, ChallanLines& l) { l.setCell(0, l.col().packs, QString()); },
         "Enter Packing Nos.", "Fg", 0},
        {"pack method", 128, true,
         [](ChallanTyped&, ChallanLines& l) { l.setCell(0, l.col().packId, QString()); },
         "Enter Packing Method.", "Fg", 0},
        {"unit", 130, true,
         [](ChallanTyped&, ChallanLines& l) { l.setCell(0, l.col().unitId, QStringLiteral("0")); },
         "Select Unit of product.", "Fg", 0},
    };
    // The table mixes kinds on purpose: a missing invoice number is refused on a sale, 128, and
    // accepted on a process challan, 130.
    for (const Case& c : cases) {
        prompter().clear();
        auto lines = linesOf(c.docId, {{kRod, 1, 10}});
        lines->settings.blnDocValid = c.asked;
        ChallanTyped t = typed();
        if (c.asked) {
            filled(t);
            packed(*lines);
        }
        // Comes after the filling; the other way round, the field the case cleared would be filled
        // again.
        c.change(t, *lines);
        const std::optional<Refusal> check = validate(*lines, t);
        const QString message = QString::fromLatin1(c.message);
        // A check that passes gives an empty text, which matches the "" of the cases that expect
        // no message.
        EXPECT_EQ(test::refusalText(check), message) << c.what;
        if (!check) continue;
        EXPECT_EQ(check->message.title, QStringLiteral("Validation Message")) << c.what;
        EXPECT_EQ(check->focus, QString::fromLatin1(c.focus)) << c.what;
        EXPECT_EQ(check->row, c.row) << c.what;
    }
}

// Control "2" asks and does not refuse outright. checkChallanSave runs the document checks and
// then the stock check before the save, so a clerk who accepts the shortage is asked twice, in two
// wordings.
TEST_F(ChallanSaveTest, AStockQuestionIsAskedAtTheChecksAndAgainBeforeTheSave) {
    stock(kRod, 5);
    auto lines = linesOf(128, {{kRod, 8, 10}});
    lines->settings.stockControl = QStringLiteral("2");
    // Filled by checkChallanSave with the column the cursor should go to.
    int column = 0;
    const QString atChecks = QStringLiteral(
        "The stock of  ITEM 1 is 5.00 and you are trying to issue quantity is 8.\rDo you want "
        "to issue more than stock?");
    const QString beforeSave = QStringLiteral(
        "In 1 row for product ITEM 1 quantity in stock is 5.00 and quantity is 8.\rDo you want "
        "to issue more than stock?");
    // No to either stops at the line without a message of its own.
    for (int noAt : {0, 1}) {
        prompter().clear();
        // Answers are used up in the order they were queued. For noAt 1 the first question gets
        // Yes and the second No, so both places where the clerk can turn back are tried.
        if (noAt == 1) prompter().answer(MsgAnswer::Yes);
        prompter().answer(MsgAnswer::No);
        const std::optional<Refusal> refused =
            checkChallanSave(*session, *lines, typed(), {}, 0, prompter(), column);
        ASSERT_TRUE(refused) << noAt;
        // A refusal without a text still stops the save. The clerk has just answered the question,
        // so there is nothing more to tell.
        EXPECT_TRUE(refused->message.text.isEmpty());
        EXPECT_EQ(refused->row, 0);
        // No at the first question means one text was shown, No at the second means two. This
        // proves that the first No prevents the second question.
        EXPECT_EQ(prompter().texts().size(), noAt + 1);
    }
    EXPECT_EQ(column, lines->col().qty);
    prompter().clear();
    prompter().answer(MsgAnswer::Yes);
    prompter().answer(MsgAnswer::Yes);
    EXPECT_FALSE(checkChallanSave(*session, *lines, typed(), {}, 0, prompter(), column));
    EXPECT_EQ(prompter().texts(), (QStringList{atChecks, beforeSave}));
    EXPECT_EQ(prompter().titles(), (QStringList{kChallanStockTitle, kChallanStockTitle}));
}

// Loads one picked offer line into the grid and fills a header from the document behind it. The
// same offer is then given another source kind and another rate source to see which figures
// change.
TEST_F(ChallanSaveTest, LinkedLinesTakeTheirRatesAndTheSourceHeader) {
    exec(session->cnDatSet,
         QStringLiteral("Update DocIdDef Set DocType = 'SALE' where DocId = 165"));
    exec(session->cnDatSet,
         QStringLiteral("Update DocIdDef Set DocType = 'MRNS' where DocId = 125"));
    // The rate is 0, which the grid is expected to turn into 1, giving an amount of 4 x 1 = 4.00.
    offer(11, kRod, 4, 0, 165);
    // Gives the offer a number unlike its id, so that the reference INV12 can only be built from
    // DocPref and DocNo.
    exec(dat(),
         QStringLiteral("Update LnkNew1 Set DocPref = 'INV', DocNo = 12 where LnkNew1Id = 11"));
    // 911 is the transaction offer() recorded for offer 11. The order and vehicle numbers come
    // from this row. Its bill number B7 differs from INV12, so the test can tell which of the two
    // was taken.
    exec(dat(),
         QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, PONo, "
                        "BillNo, VehNo) values (911, ?, ?, 165, 'INV', 12, 'PO9', 'B7', "
                        "'MH12')"),
         {companyId, yearId});
    ChallanLines lines(*challanKind(128));
    ChallanLinkHeader h;
    const QStringList pick = {QStringLiteral("1"),   QStringLiteral("4"),  QStringLiteral("0"),
                              QStringLiteral("110"), QStringLiteral("11"), QStringLiteral("1")};
    ASSERT_EQ(loadChallanLinkLines(*session, lines, {pick}, day(), kParty, h,
                                   test::ShownAfter(prompter()).told()),
              1);
    const ChallanColumns& c = lines.col();
    EXPECT_EQ(lines.cell(0, c.rate), QStringLiteral("1"));
    EXPECT_EQ(lines.cell(0, c.amount), QStringLiteral("4.00"));
    EXPECT_EQ(lines.cell(0, c.linkId), QStringLiteral("11"));
    // One loaded line and the empty entry row after it.
    EXPECT_EQ(lines.rows(), 2);
    EXPECT_EQ(h.billNo.value_or(QString()), QStringLiteral("INV12"));
    EXPECT_EQ(h.orderNo.value_or(QString()), QStringLiteral("PO9"));
    EXPECT_EQ(h.vehNo.value_or(QString()), QStringLiteral("MH12"));

    // From a receipt note the invoice reference is the note's bill number.
    exec(dat(), QStringLiteral("Update LnkNew1 Set DocId = 125"));
    // A fresh header, so that INV12 from the first load cannot be mistaken for a new value.
    ChallanLinkHeader fromNote;
    loadChallanLinkLines(*session, lines, {pick}, day(), kParty, fromNote,
                         test::ShownAfter(prompter()).told());
    EXPECT_EQ(fromNote.billNo.value_or(QString()), QStringLiteral("B7"));

    // Rate source 5: the party's sales rate of the challan's date.
    exec(mst(),
         QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                        "ActId, SalRate) values (1, ?, ?, '2', ?, ?, 12.5)"),
         {companyId, kRod, day(2).toString(Qt::ISODate), kParty});
    // The rate 12.5 is dated day 2 and the challan day 10. Loading again replaces the rate of 1 by
    // 12.50, and the amount becomes 4 x 12.5 = 50.00.
    lines.settings.rateSource = 5;
    loadChallanLinkLines(*session, lines, {pick}, day(), kParty, fromNote,
                         test::ShownAfter(prompter()).told());
    EXPECT_EQ(lines.cell(0, c.rate), QStringLiteral("12.50"));
    EXPECT_EQ(lines.cell(0, c.amount), QStringLiteral("50.00"));

    // A process line shows the product's decimals.
    ChallanLines process(*challanKind(130));
    QStringList twelve = pick;
    // The quantity loaded is the one in the pick. With ROD's three decimals it reads 12.500, and
    // the factor 2 makes the second quantity 25.000.
    twelve[1] = QStringLiteral("12.5");
    ChallanLinkHeader none;
    loadChallanLinkLines(*session, process, {twelve}, day(), kParty, none,
                         test::ShownAfter(prompter()).told());
    EXPECT_EQ(process.cell(0, process.col().qty), QStringLiteral("12.500"));
    EXPECT_EQ(process.cell(0, process.col().conv), QStringLiteral("25.000"));
}

// Adds a bill under which 4 ROD are made from 3 STEEL. A challan of 10 ROD therefore needs 10 / 4
// x 3 = 7.5 STEEL, the quantity these tests look for.
class ChallanAutoProductionTest : public ChallanSaveTest {
  protected:
    void SetUp() override {
        ChallanSaveTest::SetUp();
        exec(mst(),
             QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocDate, OPPrdId, OpQty, "
                            "OPUnitId) values (1, ?, ?, ?, ?, 4, 3)"),
             {companyId, session->intLocId, day(1).toString(Qt::ISODate), kRod});
        // The rate of 7.5 happens to equal the quantity needed for 10 ROD; the two figures have
        // nothing to do with each other.
        exec(mst(),
             QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, "
                            "Rate) values (1, 1, 1, ?, 3, 3, 7.5)"),
             {kSteel});
    }
    // Returns a new grid on each call, so a test can save twice without carrying over what the
    // first save did to the lines. The control is left to the caller because a shortage of raw
    // material may be ignored or asked about.
    std::unique_ptr<ChallanLines> modeThree(const QString& control) {
        auto lines = linesOf(128, {{kRod, 10, 10}});
        lines->setCell(0, 0, QStringLiteral("1"));
        lines->settings.autoEntryMode = QStringLiteral("3");
        lines->settings.stockControl = control;
        return lines;
    }
};

// One save of the sale challan leads to three documents: the challan, an issue of raw material,
// 179, and a receipt of the finished product, 180. System ties both automatic ones to the challan.
TEST_F(ChallanAutoProductionTest, ModeThreeBooksAnIssueAndAReceipt) {
    const ChallanSaved saved = save(*modeThree(QStringLiteral("0")), typed());
    ASSERT_TRUE(saved.saved) << prompter().texts().join('|').toStdString();
    const long long issue =
        value("Select SPId from SP where DocId = 179 And DocPref = 'Auto'").toLongLong();
    // A missing row would read as 0, and the queries below would then look for lines of document
    // 0.
    ASSERT_GT(issue, 0);
    EXPECT_DOUBLE_EQ(
        value("Select Qty from SPDet where SPId = ? And PrdId = ? And SrNo = 1", {issue, kSteel})
            .toDouble(),
        7.5);
    const long long receipt = value("Select SPId from SP where DocId = 180").toLongLong();
    // The receipt is for the quantity of the challan itself, 10 ROD, so that the sale finds its
    // goods.
    EXPECT_DOUBLE_EQ(
        value("Select Qty from SPDet where SPId = ? And PrdId = ?", {receipt, kRod}).toDouble(),
        10);
    EXPECT_EQ(
        rows("System", "ScrId = ? And ScrDocId = 128 And DstDocId In (179, 180)", {saved.spId}), 2);
    // Saved again without a line under a bill: the issue goes, the receipt stays.
    auto bar = linesOf(128, {{kBar, 10, 10}});
    // BAR has no bill in this fixture, so mode "3" finds no raw material to issue. The old issue
    // must go with its lines and its System row, not merely its header.
    bar->settings.autoEntryMode = QStringLiteral("3");
    ASSERT_TRUE(save(*bar, typed(), {saved.spId, false, "1", 0}).saved);
    EXPECT_EQ(rows("SP", "DocId = 179"), 0);
    EXPECT_EQ(rows("SPDet", "SPId = ?", {issue}), 0);
    EXPECT_EQ(rows("System", "DstDocId = 179"), 0);
    EXPECT_EQ(rows("SP", "DocId = 180"), 1);
}

// Mode "2" depends on a bill. Without one the save still succeeds, and SP holds the challan alone.
TEST_F(ChallanAutoProductionTest, ModeTwoWithoutABillWritesNoAutomaticDocument) {
    auto lines = linesOf(128, {{kBar, 10, 10}});
    lines->settings.autoEntryMode = QStringLiteral("2");
    ASSERT_TRUE(save(*lines, typed()).saved);
    EXPECT_EQ(rows("SP"), 1);
    EXPECT_EQ(rows("System"), 0);
}

// The question about raw material comes before the first write, so No can leave the year file
// untouched.
TEST_F(ChallanAutoProductionTest, RawMaterialShortIsAskedBeforeAnythingIsWritten) {
    // 5 in stock against the 7.5 needed for 10 ROD, and control "2" makes the shortage a question.
    stock(kSteel, 5);
    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(save(*modeThree(QStringLiteral("2")), typed()).saved);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("The stock of raw material STEEL is 5.00 and you are "
                                         "trying to issue quantity is 7.5.\rDo you want to issue "
                                         "more than stock?")});
    EXPECT_EQ(rows("SP"), 0);
    prompter().clear();
    prompter().answer(MsgAnswer::Yes);
    EXPECT_TRUE(save(*modeThree(QStringLiteral("2")), typed()).saved);
    // Challan, issue and receipt. The same input was refused above, so the answer alone decides.
    EXPECT_EQ(rows("SP"), 3);
}

TEST_F(ChallanAutoProductionTest, AnEditWithoutItsAutomaticIssueIsRefused) {
    auto lines = modeThree(QStringLiteral("0"));
    // Switches the automatic documents off for the first save, which leaves a challan that has no
    // issue of its own.
    lines->settings.autoEntryMode = QStringLiteral("0");
    const ChallanSaved saved = save(*lines, typed());
    ASSERT_TRUE(saved.saved);
    // The edit now runs in mode "3" and looks for the automatic issue that belongs to the challan.
    // As there is none, the save is refused with a message of its own.
    EXPECT_FALSE(save(*modeThree(QStringLiteral("0")), typed(), {saved.spId, false, "1", 0}).saved);
    EXPECT_EQ(prompter().texts(), QStringList{kAutoIssueMissing});
}

// A saved challan shown again, on each screen: the sale challan's quantity
// as stored, the others' with the product's decimals; the process challan
// counts a product without its own decimals to two, keeps the shown
// quantity as the saved one and takes its balance and second quantity from
// the line.
TEST_F(ChallanSaveTest, ASavedChallanShowsItsLinesAsEachScreenDoes) {
    // Takes BAR's decimals away. The process challan then counts two and the resale challan shows
    // 0, though both display the quantity as 2.50.
    exec(mst(), QStringLiteral("Update PrdMst set PrdExt1 = '' where PrdId = ?"), {kBar});
    struct Case {
        int docId;
        QStringList qty, decimals, rate, amount;
    };
    // The stored lines are the same for the three kinds: 4 at 12.5 and 2.5 at 3, so the amounts
    // are 50.00 and 7.50 and the total 57.50. An empty list of decimals stands for a grid without
    // that column.
    const Case cases[] = {
        {128, {"4", "2.5"}, {}, {"12.50", "3.00"}, {"50.00", "7.50"}},
        {130, {"4.000", "2.50"}, {"3", "2"}, {"12.50", "3.00"}, {"50.00", "7.50"}},
        {131, {"4.000", "2.50"}, {"3", "0"}, {"12.50", "3.00"}, {"50.00", "7.50"}},
    };
    long long spId = 0;
    for (const Case& k : cases) {
        // Serves as the challan's id, its number and the base of its line ids, which keeps the
        // rows of the three cases apart.
        ++spId;
        exec(dat(),
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "SttsId, Act1Id) values (?, ?, ?, ?, 'DC', ?, ?, '1', ?)"),
             {spId, k.docId, companyId, yearId, spId, day().toString(Qt::ISODate), kParty});
        // The last two figures are the stored balance and second quantity. On the first line the
        // balance 6 differs from the quantity 4, so a balance copied from the quantity would be
        // noticed.
        exec(dat(),
             QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, UnitId, Rate, "
                            "Qty4, Qty5) values (?, ?, 1, ?, 4, 3, 12.5, 6, 8), "
                            "(?, ?, 2, ?, 2.5, 3, 3, 2.5, 5)"),
             {spId * 10, spId, kRod, spId * 10 + 1, spId, kBar});
        ChallanHeader h;
        auto shown = linesOf(k.docId, {});
        ASSERT_TRUE(loadChallan(*session, *challanKind(k.docId), spId, h, *shown)) << k.docId;
        const ChallanColumns& c = shown->col();
        // Two stored lines and the entry row.
        ASSERT_EQ(shown->rows(), 3) << k.docId;
        for (int r = 0; r < 2; ++r) {
            const std::string at = std::to_string(k.docId) + " line " + std::to_string(r + 1);
            EXPECT_EQ(shown->cell(r, c.qty), k.qty[r]) << at;
            EXPECT_EQ(shown->cell(r, c.rate), k.rate[r]) << at;
            EXPECT_EQ(shown->cell(r, c.srcRate), k.rate[r]) << at;
            EXPECT_EQ(shown->cell(r, c.amount), k.amount[r]) << at;
            // The column number is negative in a grid that has no such column, and a cell must not
            // be read with it.
            if (c.decimals >= 0) {
                EXPECT_EQ(shown->cell(r, c.decimals), k.decimals[r]) << at;
            }
        }
        if (k.docId == 130) {
            EXPECT_EQ(shown->cell(1, c.savedQty), QStringLiteral("2.50"));
            EXPECT_EQ(shown->cell(0, c.balance), QStringLiteral("6"));
            EXPECT_EQ(shown->cell(1, c.conv), QStringLiteral("5.00"));
        }
        EXPECT_EQ(shown->netTotal(), QStringLiteral("57.50")) << k.docId;
    }
}

// Issuing on a process challan lowers the product's balance in WTRate. An edit must move it by the
// difference between old and new quantity, and a delete must bring it back to where it began.
TEST_F(ChallanSaveTest, AProcessChallanMovesTheWeightedRatesByItsChange) {
    auto rate = [this] {
        return value("Select Sum(BalQty) from WTRate where PrdId = ?", {kRod}).toDouble();
    };
    auto lines = linesOf(130, {{kRod, 10, 10}, {kBar, 5, 10}});
    const ChallanSaved saved = save(*lines, typed());
    ASSERT_TRUE(saved.saved);
    // Kept as the base, so that the edit is judged by its own effect: 10 - 8 = 2 come back.
    const double afterSave = rate();
    // Shown again: 10 becomes 8, the BAR line goes.
    auto edited = linesOf(130, {{kRod, 8, 10}});
    // linesOf() leaves this cell blank, while a challan that was loaded would have it. It tells
    // the save how much this line had already taken.
    edited->setCell(0, edited->col().savedQty, QStringLiteral("10"));
    ASSERT_TRUE(save(*edited, typed(), {saved.spId, false, "1", 0}).saved);
    EXPECT_DOUBLE_EQ(rate() - afterSave, 2);
    // BAR has no line left in the grid, so its 5 can be returned only if the save also looks at
    // what was stored before.
    EXPECT_DOUBLE_EQ(value("Select Sum(BalQty) from WTRate where PrdId = ?", {kBar}).toDouble(), 0);
    // Deleted: its 8 go back too.
    ASSERT_TRUE(DeleteChallan(*session, *challanKind(130), saved.spId));
    EXPECT_DOUBLE_EQ(rate(), 0);
    EXPECT_EQ(rows("SP"), 0);
}

// A database failure inside the sale challan's save names the step it
// happened in: after the error in both messages, or in the title of a key
// that could not be drawn. The process challan names none.
TEST_F(ChallanSaveTest, AFailedStepIsNamedInTheSaleChallansMessages) {
    // Without a definition the save would write no offer, and the trigger on LnkNew1 would never
    // fire.
    definition(21, 128);
    // An extra field with a value, so that the save reaches the table dropped in the third case.
    const QList<GoodsExtraField> extra{{4, QStringLiteral("GRADE"), {}, QStringLiteral("A")}};
    const struct {
        int docId;
        const char* broken;
        QString step;  // empty: the error with no step named
        // True for the failure met while a key is drawn. It shows one message with the step in the
        // title; the others show two messages with the step in the text.
        bool keyDrawn;
    } cases[] = {
        {128, "Create Trigger broken Before Insert On SF2 Begin Select Raise(Abort, 'no'); End",
         QStringLiteral("4"), false},
        {128, "Create Trigger broken Before Insert On LnkNew1 Begin Select Raise(Abort, 'no'); End",
         QStringLiteral("5"), false},
        {128, "Drop Table SpFldDet", QStringLiteral("14"), true},
        {130, "Create Trigger broken Before Insert On SF2 Begin Select Raise(Abort, 'no'); End",
         QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken);
        SCOPED_TRACE(c.docId);
        // A trigger that aborts lets the save run normally up to the insert it guards, so the step
        // named is the one in which that table is written.
        exec(dat(), QString::fromLatin1(c.broken));
        prompter().clear();
        EXPECT_FALSE(save(*linesOf(c.docId, {{kRod, 1, 10}}), typed(), {}, extra).saved);
        const QStringList texts = prompter().texts();
        // For the process challan this is empty, and every text ends with an empty text. The look
        // for a bracket further down is what proves that no step was named.
        const QString named = c.step.isEmpty() ? QString() : " [" + c.step + "]";
        if (c.keyDrawn) {
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(prompter().titles().first().startsWith(QStringLiteral("Korvane internal")));
            EXPECT_TRUE(prompter().titles().first().endsWith("[" + c.step + "]"));
        } else {
            ASSERT_EQ(texts.size(), 2);
            EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Saving: no ")));
            EXPECT_TRUE(texts[0].endsWith(named)) << texts[0].toStdString();
            EXPECT_EQ(texts[0].contains(QLatin1Char('[')), !c.step.isEmpty());
            EXPECT_TRUE(texts[1].endsWith(named + "\r\n\r\nPlease save this bill once again"));
        }
        // Whatever step failed, the header written earlier in the save must be gone again.
        EXPECT_EQ(rows("SP"), 0);
        // The triggers are removed for the next case, but the dropped table is not put back. A
        // sale case added after that one would meet the missing table once it got as far as its
        // step.
        if (QString::fromLatin1(c.broken).startsWith(QLatin1String("Create")))
            exec(dat(), QStringLiteral("Drop Trigger broken"));
    }
}

TEST_F(ChallanSaveTest, ALockedYearFileFailsTheSaveWithTheChallansId) {
    // Shortens the wait for a lock while it is in scope, so the test does not sit through the
    // usual time.
    hal::test::ShortBusyTimeout shortWait;
    // A second connection to the same year file plays the other user on the network.
    QSqlDatabase other = openDatabase(QStringLiteral("ChallanLock"), session->strDatDbPath);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write. Reads by the save still
    // work, so it fails when it tries to write.
    ASSERT_TRUE(execSql(other, QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_FALSE(save(*linesOf(128, {{kRod, 1, 10}}), typed()).saved);
    execSql(other, QStringLiteral("ROLLBACK"));
    // The handle must let go of the connection before it is closed by name, since Qt does not
    // expect copies in use when a connection is removed.
    other = QSqlDatabase();
    closeDatabase(QStringLiteral("ChallanLock"));
    ASSERT_EQ(prompter().shown().size(), 1);
    // The beginning alone is compared, because an id follows it.
    EXPECT_TRUE(prompter().texts().first().startsWith(
        QStringLiteral("Someone else on network is working on same bill. Please save this bill "
                       "after some time. Id:\r\n")));
    EXPECT_EQ(prompter().titles().first(),
              QStringLiteral("Help message - Save bill after some time"));
    EXPECT_EQ(rows("SP"), 0);
}

// --- a process challan under a bill of material

class ChallanBillTest : public ChallanSaveTest {
  protected:
    // The bill is made for a batch of 100, so an output of 250 calls for 2.5 times its materials.
    void SetUp() override {
        ChallanSaveTest::SetUp();
        // Bill BM5: 100 BAR from 20 ROD (no rate) and 30 STEEL at 7.5.
        addBill(4, kBar, 100, QStringLiteral(" "), {{kRod, 20, 0}, {kSteel, 30, 7.5}});
    }
    struct Input {
        long long prdId;
        double qty, rate;
    };
    // The bill's number is its id plus 1, which makes bill 4 read BM5 and shows whether a caller
    // mixes up the id and the number. Input ids are ten times the bill's id plus the position, so
    // a bill may have up to ten inputs before they run into the next one's.
    void addBill(long long id, long long outPrdId, double outQty, const QString& ext2,
                 const QList<Input>& inputs) {
        exec(mst(),
             QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, "
                            "OPPrdId, OpQty, OPUnitId, BOM1Ext2) values (?, ?, ?, 'BM', ?, ?, ?, "
                            "?, 3, ?)"),
             {id, companyId, session->intLocId, id + 1, day(1).toString(Qt::ISODate), outPrdId,
              outQty, ext2});
        for (int sr = 0; sr < inputs.size(); ++sr)
            exec(mst(),
                 QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, "
                                "Rate) values (?, ?, ?, ?, ?, 3, ?)"),
                 {id * 10 + sr, id, sr + 1, inputs[sr].prdId, inputs[sr].qty, inputs[sr].rate});
    }
    // The cells of a line: quantity, amount, second-unit quantity.
    static QStringList figures(const ChallanLines& l, int r) {
        // Compares the cells as texts, decimals included, because the number of decimals shown is
        // part of what is tested.
        return {l.cell(r, l.col().qty), l.cell(r, l.col().amount), l.cell(r, l.col().conv)};
    }
};

// Choosing a bill fills the grid with its inputs and returns what the window needs to show it.
// scaleBillLines then recalculates the same lines for another output quantity.
TEST_F(ChallanBillTest, ABillReplacesTheLinesAndFollowsTheOutputQuantity) {
    auto lines = linesOf(130, {{kRod, 2, 10}, {kBar, 1, 5}, {kSteel, 1, 5}});
    // The three typed lines are there to be thrown away: none of their quantities may survive.
    const std::optional<ChallanBill> bill = chooseChallanBill(*session, 4, day(), *lines);
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->number, QStringLiteral("BM5"));
    EXPECT_EQ(bill->outPrdId, kBar);
    EXPECT_EQ(bill->product, QStringLiteral("BAR"));
    EXPECT_EQ(bill->unit1, QStringLiteral("NOS"));
    EXPECT_DOUBLE_EQ(bill->batchQty, 100);
    EXPECT_EQ(bill->qtyUnit, QStringLiteral("1"));
    // The output's second quantity uses the product's factor of 2: 100 x 2 = 200.
    EXPECT_EQ(secondQuantityText(*bill, 100), QStringLiteral("200.00"));
    // Two inputs and the entry row; ROD in its three decimals, its rate 0 taken as 1.
    ASSERT_EQ(lines->rows(), 3);
    EXPECT_FALSE(lines->hasProduct(2));
    EXPECT_EQ(figures(*lines, 0), (QStringList{"20.000", "20.00", "40.000"}));
    EXPECT_EQ(lines->cell(0, lines->col().rate), QStringLiteral("1.00"));
    // 30 x 7.5 = 225.00, and with ROD's 20.00 the total is 245.00.
    EXPECT_EQ(figures(*lines, 1), (QStringList{"30.00", "225.00", "60.00"}));
    EXPECT_EQ(lines->cell(1, lines->col().unit), QStringLiteral("NOS"));
    EXPECT_EQ(lines->netTotal(), QStringLiteral("245.00"));

    // 250 for a batch of 100 is a factor of 2.5, so STEEL goes from 30 to 75 and its amount to 75
    // x 7.5 = 562.50.
    scaleBillLines(*bill, 250, *lines);
    EXPECT_EQ(figures(*lines, 0), (QStringList{"50.000", "50.00", "100.000"}));
    EXPECT_EQ(figures(*lines, 1), (QStringList{"75.00", "562.50", "150.00"}));
    // An output of 0 is accepted and brings the lines to zero; they are not removed.
    scaleBillLines(*bill, 0, *lines);
    EXPECT_EQ(figures(*lines, 1), (QStringList{"0.00", "0.00", "0.00"}));

    // Another bill replaces them again; one without inputs changes nothing.
    addBill(6, kRod, 1, QStringLiteral("2"), {{kSteel, 4, 2}});
    // A bill with no inputs. Choosing it, or the id 99 that no bill has, returns nothing and must
    // leave the grid alone.
    addBill(8, kRod, 1, QStringLiteral(" "), {});
    ASSERT_TRUE(chooseChallanBill(*session, 6, day(), *lines));
    EXPECT_EQ(chooseChallanBill(*session, 6, day(), *lines)->qtyUnit, QStringLiteral("2"));
    EXPECT_FALSE(chooseChallanBill(*session, 8, day(), *lines));
    EXPECT_FALSE(chooseChallanBill(*session, 99, day(), *lines));
    // The one input of bill 6 and the entry row, still there after the two failed choices.
    ASSERT_EQ(lines->rows(), 2);
    EXPECT_EQ(lines->cell(0, lines->col().prdId), QString::number(kSteel));
}

// Typing a second quantity for the output offers to work the first one out from it. The function
// returns the new first quantity, or nothing when it is to stay as it is, whether the clerk
// declined, the stock was too low or nothing needed converting.
TEST_F(ChallanBillTest, TheSecondOutputQuantityConvertsTheFirstOnYes) {
    // Made by hand and not read from the masters, which allows a factor of 12 that no product in
    // the fixture has.
    ChallanBill bill;
    bill.bomId = 4;
    bill.batchQty = 100;
    bill.convFactor = 12;
    ChallanSettings settings;
    // The stock is passed in as a function, so a test can choose it without booking rows.
    auto plenty = [] { return 1000.0; };
    // As the window does: a stock refusal shown once.
    auto converted = [&](const ChallanBill& bill, double outQty, double typed,
                         const ChallanSettings& settings, const std::function<double()>& stock,
                         Prompter& prompter) {
        WriteResult told;
        const std::optional<double> qty =
            convertSecondQuantity(bill, outQty, typed, settings, stock, told, prompter);
        told.show(prompter);
        return qty;
    };
    // Equal to the first quantity's, or 0: nothing asked.
    EXPECT_FALSE(converted(bill, 2, 24, settings, plenty, prompter()));
    EXPECT_FALSE(converted(bill, 2, 0, settings, plenty, prompter()));
    EXPECT_TRUE(prompter().texts().isEmpty());
    // Queued together: the Yes serves the next call, and the No the same call made again after the
    // text is checked.
    prompter().answer(MsgAnswer::Yes);
    prompter().answer(MsgAnswer::No);
    // 30 / 12 = 2.5 replaces the first quantity of 1.
    EXPECT_EQ(converted(bill, 1, 30, settings, plenty, prompter()), 2.5);
    EXPECT_EQ(
        prompter().texts().last(),
        QStringLiteral("Do you want to convert first quantity as per conversion factor 12 ?"));
    EXPECT_FALSE(converted(bill, 1, 30, settings, plenty, prompter()));
    // Held to the stock under the company's control.
    settings.stockControl = QStringLiteral("1");
    prompter().answer(MsgAnswer::Yes);
    // The conversion is agreed to, but 2.5 is more than the 2 in stock, so the refusal comes after
    // the question and no quantity is returned.
    EXPECT_FALSE(converted(
        bill, 1, 30, settings, [] { return 2.0; }, prompter()));
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Sorry, pressently quantity in stock is 2.00 and quantity after "
                             "conversion is 2.50, hence can not be issued!"));
    // A product without a factor never asks.
    prompter().clear();
    bill.convFactor = 0;
    EXPECT_FALSE(converted(bill, 1, 30, settings, plenty, prompter()));
    EXPECT_TRUE(prompter().texts().isEmpty());
}

// The same conversion inside the grid, where the method changes the line itself. An empty optional
// means the entry was accepted, even if the clerk declined to convert.
TEST_F(ChallanBillTest, ALinesSecondQuantityConvertsItsFirstOnYes) {
    stock(kRod, 2);
    auto lines = linesOf(130, {{kRod, 1, 4}});
    const ChallanColumns& c = lines->col();
    // linesOf() fills neither the factor nor the decimals, and without a factor nothing would be
    // asked.
    lines->setCell(0, c.unitConv, QStringLiteral("2"));
    lines->setCell(0, c.decimals, QStringLiteral("2"));
    // Control "0" lets the first conversion through although 2.5 is above the 2 in stock.
    lines->settings.stockControl = QStringLiteral("0");
    prompter().answer(MsgAnswer::Yes);
    EXPECT_FALSE(lines->commitConvQty(0, QStringLiteral("5"), prompter()));
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Do you want to convert first quantity as per conversion factor 2 ?"));
    // 5 / 2 = 2.50, and the amount follows the new quantity at the rate of 4: 10.00.
    EXPECT_EQ(figures(*lines, 0), (QStringList{"2.50", "10.00", "5.00"}));
    // No: only the second quantity changes.
    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(lines->commitConvQty(0, QStringLiteral("3"), prompter()));
    EXPECT_EQ(figures(*lines, 0), (QStringList{"2.50", "10.00", "3.00"}));
    // Refused above the stock, the line as it was.
    lines->settings.stockControl = QStringLiteral("1");
    prompter().answer(MsgAnswer::Yes);
    const std::optional<Refusal> refused = lines->commitConvQty(0, QStringLiteral("5"), prompter());
    EXPECT_TRUE(refused);
    EXPECT_EQ(test::refusalText(refused),
              QStringLiteral("Sorry, pressently quantity in stock is 2.00 and quantity after "
                             "conversion is 2.50, hence can not be issued!"));
    // The second quantity is still the 3.00 from before, so the refused 5 was not left in the
    // cell.
    EXPECT_EQ(figures(*lines, 0), (QStringList{"2.50", "10.00", "3.00"}));
    // Mode "2" asks; No refuses.
    lines->settings.stockControl = QStringLiteral("2");
    // Two questions come in a row here: Yes agrees to the conversion, No then declines to issue
    // more than the stock.
    prompter().answer(MsgAnswer::Yes);
    prompter().answer(MsgAnswer::No);
    EXPECT_TRUE(lines->commitConvQty(0, QStringLiteral("5"), prompter()));
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Pressently quantity in stock is 2.00 and quantity after conversion "
                             "is 2.5.\rDo you want to issue more than stock?"));
    // The opening stock with a vendor is never held to the stock.
    auto vendor = linesOf(219, {{kRod, 1, 4}});
    // The column numbers in c come from the process grid and are used on this one too, so the test
    // relies on both kinds having the factor and the quantity in the same place.
    vendor->setCell(0, c.unitConv, QStringLiteral("2"));
    vendor->settings.stockControl = QStringLiteral("1");
    prompter().answer(MsgAnswer::Yes);
    EXPECT_FALSE(vendor->commitConvQty(0, QStringLiteral("5"), prompter()));
    EXPECT_EQ(vendor->cell(0, c.qty), QStringLiteral("2.50"));
    // Linked: held to the source's balance.
    auto linked = linesOf(130, {{kRod, 1, 4, 77}});
    // linesOf() gave the line a balance equal to its quantity, 1, and the conversion would make it
    // 2.5. No offer 77 is needed, as the balance is read from the cell.
    linked->setCell(0, c.unitConv, QStringLiteral("2"));
    prompter().answer(MsgAnswer::Yes);
    EXPECT_EQ(test::refusalText(linked->commitConvQty(0, QStringLiteral("5"), prompter())),
              QStringLiteral("Sorry, Quantity is becoming more than balance after conversion."));
    // Zero is refused silently; a line without a factor keeps its quantity unasked.
    prompter().clear();
    EXPECT_TRUE(lines->commitConvQty(0, QStringLiteral("0"), prompter()));
    // With a factor of 0 there is nothing to divide by: the first quantity stays 2.50 and the 7 is
    // taken as typed.
    lines->setCell(0, c.unitConv, QStringLiteral("0"));
    EXPECT_FALSE(lines->commitConvQty(0, QStringLiteral("7"), prompter()));
    EXPECT_EQ(figures(*lines, 0), (QStringList{"2.50", "10.00", "7.00"}));
    EXPECT_TRUE(prompter().texts().isEmpty());
}

// The challan stores the bill's id, the product and the quantity. The rest, such as number and
// batch, is read again from the bill through savedChallanBill.
TEST_F(ChallanBillTest, ASavedChallanShowsItsBillAgain) {
    definition(1, 130);
    auto lines = linesOf(130, {});
    ASSERT_TRUE(chooseChallanBill(*session, 4, day(), *lines));
    ChallanTyped t = typed();
    t.bomId = 4;
    t.outPrdId = kBar;
    // Unlike the batch of 100, so that the loaded output quantity and the bill's batch quantity
    // cannot be confused below.
    t.outQty = t.outBillQty = 250;
    t.outRate = 3;
    const ChallanSaved saved = save(*lines, t);
    ASSERT_TRUE(saved.saved) << prompter().texts().join('|').toStdString();
    ChallanHeader h;
    auto shown = linesOf(130, {});
    ASSERT_TRUE(loadChallan(*session, *challanKind(130), saved.spId, h, *shown));
    EXPECT_EQ(h.bomId, 4);
    EXPECT_EQ(h.outPrdId, kBar);
    EXPECT_DOUBLE_EQ(h.outQty, 250);
    // Takes its arguments from the loaded header, as a window would after opening the challan, and
    // does not touch the lines that were saved.
    const ChallanBill bill = savedChallanBill(*session, h.bomId, h.outPrdId, h.docDate);
    EXPECT_EQ(bill.number, QStringLiteral("BM5"));
    EXPECT_EQ(bill.product, QStringLiteral("BAR"));
    EXPECT_DOUBLE_EQ(bill.batchQty, 100);
    // A bill read back this way can still rescale the lines when the output quantity is changed.
    EXPECT_TRUE(bill.scales());
}

TEST_F(ChallanBillTest, CharacterSevenOfTheDocumentSettingHidesTheBill) {
    // Only a "0" in the seventh place hides the bill. A setting with six characters or none has no
    // seventh, and the boxes are then shown.
    for (const auto& [set1, shown] : {std::pair{"", true}, std::pair{"100000", true},
                                      std::pair{"1000001", true}, std::pair{"1000000", false}}) {
        ChallanSettings s;
        s.docSet1 = QString::fromLatin1(set1);
        EXPECT_EQ(billBoxesShown(s), shown) << set1;
    }
}

}  // namespace challan_save_test
}  // namespace hal::inventory
