// The order's save: the checks in their order, the header under a free
// number, the offers of family "2" as "Open Quantity" comes and goes, the
// consumption of an order made from links, the CT-3 rows that are the
// order's own, and a failed save that leaves nothing.
#include <gtest/gtest.h>

#include "core/save_failure.h"
#include "masters_fixture.h"
#include "orders/order_entry.h"
#include "orders/order_kind.h"
#include "orders/order_save.h"

using namespace hal;
using namespace hal::orders;

namespace {

using namespace ocol;

// Builds one priced line of the given product in unit 1. The rate is committed before the
// quantity, so when the quantity is committed the rate is already in place: line(7, 10, 100) ends
// with an amount of 1000, which form() then sums through calNet.
OrderLine line(long long prdId, double qty, double rate, const QString& ct3 = {}) {
    OrderLine l;
    l[PrdId] = QString::number(prdId);
    l[UnitId] = QStringLiteral("1");
    l[Ct3] = ct3;
    l[Rate] = QStringLiteral("0.00");
    commitValue(l, Rate, rate, {});
    l[Qty] = plainNumber(qty);
    commitValue(l, Qty, qty, {});
    l[TaxType] = QStringLiteral("VAT");
    return l;
}

// The fixture holds one buyer, account 100, and wraps the save so that a test can read both its
// result and the messages it told.
class OrderSaveTest : public test::MastersTest {
  protected:
    // The base set-up must come first, because the insert needs its master database and company
    // id. The buyer's group 4 is the value a later test finds in the GrpId of the saved header.
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                            "ActUsrCode1) values (100, ?, 0, 'BUYER', 4, 'P100')"),
             {companyId});
    }
    const QSqlDatabase& dat() const { return session->cnDat; }
    // Counts the rows that meet the condition, with the values bound to its question marks in
    // order. With no condition it counts the whole table, which is how the tests prove that
    // nothing was written.
    long long rows(const QString& table, const QString& where = {}, const QVariantList& v = {}) {
        return count(dat(), table, where, v);
    }
    // Adds a link definition whose first side, type '2' and DocId 1, is the sales order these
    // tests save. Each such definition gives a saved order one offer, so the number of definitions
    // decides how many LnkNew1 rows to expect.
    void addDefinition(long long id) {
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2, BaseEdit) values (?, ?, 'SO', '2', 1, '1', 165, 3)"),
             {id, companyId});
    }
    // A new order that passes the checks: no id is set, so the save inserts it. Number 1 is only a
    // proposal that the save may move on. A test turns the same form into an edit by setting its
    // id.
    OrderForm form(QList<OrderLine> lines) {
        OrderForm f;
        f.docPref = QStringLiteral("SO");
        f.docNo = QStringLiteral("1");
        f.docDate = QDate(2023, 5, 1);
        f.actId = f.custId = 100;
        f.type = QStringLiteral("BO");
        f.lines = lines;
        Cess cess;
        // The net comes from the lines as they are at this moment. A test that changes a line cell
        // afterwards keeps the old net, since nothing here works it out again.
        f.net = cellNumber(calNet(f.lines, cess).net);
        return f;
    }
    // The save, with what it told shown on the test's prompter.
    OrderSaved save(const OrderForm& f) {
        OrderSaved r = saveOrder(*session, salesOrderKind(), f);
        r.told.show(prompter());
        return r;
    }
    // Reads the first column of each row. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value; a query that fails therefore marks the test failed and gives an empty
    // list.
    QList<long long> ids(const QString& sql) {
        QList<long long> out;
        QSqlQuery q(dat());
        EXPECT_TRUE(q.exec(sql));
        while (q.next()) out << q.value(0).toLongLong();
        return out;
    }
};

TEST_F(OrderSaveTest, ChecksComeInTheirOrder) {
    // This form passes even the strict check, and each case below changes one thing in its own
    // copy of it. A refusal can therefore come only from that one change.
    OrderForm ok = form({line(7, 10, 100)});
    ok.jobWork = ok.color = ok.remarks = QStringLiteral("x");
    ok.fields = {
        ShownField{OrderField{1, QStringLiteral("Lot"), QStringLiteral("3")}, QStringLiteral("2")}};
    EXPECT_FALSE(validForm(ok, true).has_value());
    // The change to make, whether the check runs strictly, and the message, title and box to focus
    // that must come back. Job work, colour, remarks and unit are the cases that need the strict
    // run.
    struct Case {
        std::function<void(OrderForm&)> change;
        bool strict;
        QString text, title;
        QString focus;
    };
    const QString v = QStringLiteral("Validation Message");
    // The number and the colour are set to a single blank and not cleared, which shows that blanks
    // count as empty. The zero quantity has a title of its own with a small "m", so it cannot
    // share v.
    const QList<Case> cases = {
        {[](OrderForm& f) { f.docNo = QStringLiteral(" "); }, false, "Enter Order No.", v,
         "TxtDocNo"},
        {[](OrderForm& f) { f.actId = 0; }, false, "Select Account name.", v, "TxtParty"},
        {[](OrderForm& f) { f.custId = 0; }, false, "Select Customet name.", v, "TxtCustomer"},
        {[](OrderForm& f) { f.jobWork.clear(); }, true, "Enter JobWork", v, "TxtJW"},
        {[](OrderForm& f) { f.color = QStringLiteral(" "); }, true, "Enter Color", v, "TxtColor"},
        {[](OrderForm& f) { f.remarks.clear(); }, true, "Enter Remark of the document.", v,
         "txtRemarks"},
        {[](OrderForm& f) { f.lines.clear(); }, false, "Enter atleast one product.", v, "fg"},
        {[](OrderForm& f) { f.lines[0][Qty] = QStringLiteral("0"); }, false,
         "Quantity should not be zero.", "Validation message", "fg"},
        {[](OrderForm& f) { f.lines[0][UnitId] = QStringLiteral("0"); }, true,
         "Select Unit of the product.", v, "fg"},
        {[](OrderForm& f) { f.fields[0].value.clear(); }, false,
         "Value can not be Less than or equal to zero or blank.", v, "fgExtra"},
    };
    for (const Case& c : cases) {
        OrderForm f = ok;
        c.change(f);
        const auto r = validForm(f, c.strict);
        // ASSERT and not EXPECT, because the lines below read through the result and must not do
        // so when it is empty. The text of the case is printed to tell which one was let through.
        ASSERT_TRUE(r.has_value()) << c.text.toStdString();
        EXPECT_EQ(r->message.text, c.text);
        EXPECT_EQ(r->message.title, c.title);
        EXPECT_EQ(r->focus, c.focus);
    }
    // Without the flag, no job work, colour, remarks nor unit are asked;
    // an open quantity passes; a value of 0 passes rule 2 and fails rule 3.
    OrderForm loose = ok;
    loose.jobWork.clear();
    loose.lines[0][UnitId] = QStringLiteral("0");
    // Small letters and blanks around the word still count as an open quantity, so the test for a
    // zero quantity does not refuse it.
    loose.lines[0][Qty] = QStringLiteral(" open ");
    loose.fields[0].value = QStringLiteral("0");
    loose.fields[0].field.rule = QStringLiteral("2");
    EXPECT_FALSE(validForm(loose, false).has_value());
    loose.fields[0].field.rule = QStringLiteral("3");
    EXPECT_TRUE(validForm(loose, false).has_value());
}

TEST_F(OrderSaveTest, OffersFollowOpenQuantityAndAnEditKeepsThem) {
    // With two definitions and two lines, a closed order must have 2 offers in LnkNew1 and 2 x 2 =
    // 4 offer lines in LnkNew2.
    addDefinition(1);
    addDefinition(2);
    OrderForm f = form({line(7, 10, 100), line(8, 5, 20)});
    // 10 x 100 + 5 x 20 = 1100. The header and both offers must carry this same sum, so a wrong
    // net would spoil the checks below.
    ASSERT_EQ(f.net, 1100);
    const OrderSaved first = save(f);
    ASSERT_TRUE(first.saved) << prompter().texts().join('|').toStdString();
    // An order with fixed quantities is stored with OrdIsOpen '2', and the type BO becomes the
    // code '1'.
    EXPECT_EQ(rows("SPOrd", "DocAmt = 1100 And OrdIsOpen = '2' And OrdType = '1' And DocId = 1"),
              1);
    EXPECT_EQ(rows("LnkNew1", "DocType = '2' And DocAmt = 1100 And TrnId = ?", {first.id}), 2);
    // The offer lines carry the amount of their own order line: 1000 under number 1 and 100 under
    // number 2, once for each of the two offers.
    EXPECT_EQ(rows("LnkNew2", "Amt = 1000 And SrNo = 1"), 2);
    EXPECT_EQ(rows("LnkNew2", "Amt = 100 And SrNo = 2"), 2);
    const QList<long long> offers = ids("Select LnkNew1Id from LnkNew1 Order By 1");
    // These are the line ids of the first save. They are kept here so that the last edit can be
    // shown to have replaced them.
    const QList<long long> lineIds = ids("Select SPOrdDetId from SPOrdDet Order By 1");

    // From here on the same form edits the saved order and no longer adds one.
    f.id = first.id;
    f.open = true;
    // The flag on the form and the quantities in the lines are separate, so a test has to change
    // both together. An open line is stored with the quantity -1.
    setOpenQuantity(f.lines, true);
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(rows("LnkNew1"), 0);
    EXPECT_EQ(rows("LnkNew2"), 0);
    EXPECT_EQ(rows("SPOrdDet", "Qty = -1"), 2);

    f.open = false;
    // The lines get a countable quantity back, without which the zero check would refuse them.
    // Closing the order then makes its offers anew, 2 with 4 lines as at first.
    setOpenQuantity(f.lines, false);
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(rows("LnkNew1"), 2);
    EXPECT_EQ(rows("LnkNew2"), 4);

    // An edit keeps the offers and gives the lines new ids.
    const QList<long long> again = ids("Select LnkNew1Id from LnkNew1 Order By 1");
    // Saved with no change at all. The offer ids are compared with those read just before and not
    // with the first ones, because opening the order had deleted the first offers.
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(ids("Select LnkNew1Id from LnkNew1 Order By 1"), again);
    for (long long id : ids("Select SPOrdDetId from SPOrdDet")) EXPECT_FALSE(lineIds.contains(id));
    // Four saves of the one form leave a single header, so an edit updates the row and does not
    // add another.
    EXPECT_EQ(rows("SPOrd"), 1);
    EXPECT_EQ(offers.size(), 2);
}

TEST_F(OrderSaveTest, AnOrderFromLinksRecordsWhatItConsumed) {
    // Two base offers of the same definition and document kind. Each uses its own id as document
    // id and number as well, so a consumption row shows at once which offer it came from.
    for (long long offer : {11, 12})
        exec(dat(),
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId, DocAmt) values (?, ?, "
                            "?, 5, '1', ?, 77, 'Q', ?, '2023-04-01', 100, 900)"),
             {offer, companyId, yearId, offer, offer});
    QList<OrderLine> lines = {line(7, 10, 100), line(8, 5, 20), line(9, 1, 30)};
    // Two lines take from offer 11 and one from offer 12. That gives one consumption header, two
    // rows for the two offers and three rows for the three lines.
    lines[0][BaseOffer] = lines[1][BaseOffer] = QStringLiteral("11");
    lines[2][BaseOffer] = QStringLiteral("12");
    OrderForm f = form(lines);
    f.status = QStringLiteral("2");
    // The same definition the two offers were inserted with; the save copies it to the LnkTrn1
    // row.
    f.agQDefId = 5;

    // A base offer gone before the save: nothing is written.
    exec(dat(), QStringLiteral("Delete from LnkNew1 where LnkNew1Id = 12"));
    // Only one of the two offers is missing, yet the whole save must fail, including the lines
    // that rest on offer 11.
    EXPECT_FALSE(save(f).saved);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown().first().text, kOrderSaveProblem);
    EXPECT_EQ(prompter().shown().first().title, "Save Error");
    // Header, lines and all three consumption tables have to be empty. A row left in one of them
    // would mean that the failure came after a part had been kept.
    for (const char* t : {"SPOrd", "SPOrdDet", "LnkTrn1", "LnkTrn2", "LnkTrn3"})
        EXPECT_EQ(rows(QString::fromLatin1(t)), 0) << t;

    // Offer 12 is put back as it was. The form still has no id, so the next save is a first save
    // again and not an edit.
    exec(dat(),
         QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                        "DocId, DocPref, DocNo, DocDate, ActId, DocAmt) values (12, ?, ?, 5, '1', "
                        "12, 77, 'Q', 12, '2023-04-01', 100, 900)"),
         {companyId, yearId});
    const OrderSaved r = save(f);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(rows("SPOrd", "SttsId = '2'"), 1);
    EXPECT_EQ(rows("LnkTrn1", "DocType = '2' And TrnId = ? And AgQDefId = 5", {r.id}), 1);
    EXPECT_EQ(rows("LnkTrn2", "DocType = '1' And DocId = 77"), 2);
    EXPECT_EQ(rows("LnkTrn2", "TrnId = 11 And DocNo = 11"), 1);
    EXPECT_EQ(rows("LnkTrn3"), 3);
    EXPECT_EQ(rows("LnkTrn3", "SrNo = 1"), 3);
    EXPECT_EQ(rows("LnkTrn3", "Amt = 1000 And Qty = 10"), 1);
}

TEST_F(OrderSaveTest, NumberTakenMeanwhileGoesToTheNextAndAGoneOrderIsNotWritten) {
    // This order takes number 1, the number that form() also proposes for the next one.
    const OrderSaved a = save(form({line(7, 1, 10)}));
    ASSERT_TRUE(a.saved);
    // The second window proposed number 1 too.
    OrderForm b = form({line(7, 2, 10)});
    // The prefix is compared without its blanks and without regard to capitals, so " so " 1
    // collides with "SO" 1. It is still stored just as it was typed.
    b.docPref = QStringLiteral(" so ");
    const OrderSaved r = save(b);
    ASSERT_TRUE(r.saved);
    // The number really used comes back in the result. The move from 1 to 2 is not told to the
    // user, as the empty prompter shows.
    EXPECT_EQ(r.docNo, 2);
    EXPECT_TRUE(prompter().shown().isEmpty());
    EXPECT_EQ(rows("SPOrd", "DocPref = ' so ' And DocNo = 2"), 1);

    // Only the header is deleted and its line is left in place. The one line counted at the end
    // proves that the refused edit neither removed the old line nor wrote its own.
    exec(dat(), QStringLiteral("Delete from SPOrd where SPOrdId = ?"), {a.id});
    OrderForm edit = form({line(7, 3, 10)});
    edit.id = a.id;
    EXPECT_FALSE(save(edit).saved);
    EXPECT_EQ(prompter().texts(), QStringList{kDeletedMeanwhileMessage});
    EXPECT_EQ(rows("SPOrdDet", "SPOrdId = ?", {a.id}), 1);
}

TEST_F(OrderSaveTest, AHeldWriteLockRollsTheSaveBack) {
    hal::test::ShortBusyTimeout shortWait;
    // A second connection to the year's database, under a name of its own because Qt would replace
    // a connection opened again under the same name.
    QSqlDatabase other =
        openDatabase(session->connectionName(QStringLiteral("lock")), session->pathOf(yearDbName));
    QSqlQuery lock(other);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. Other
    // connections may then still read but cannot write until it is released.
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    const OrderSaved r = save(form({line(7, 1, 10)}));
    // Released before the checks, so that an ASSERT that ends the test early does not leave the
    // lock held.
    lock.exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown().first().title, kTitleSaveLater);
    EXPECT_TRUE(prompter().shown().first().text.contains(
        "Someone else on network is working on same bill OR same data. Please save this bill "
        "after some time."));
    EXPECT_EQ(rows("SPOrd"), 0);
}

TEST_F(OrderSaveTest, TheCt3RowsAreTheOrdersOwn) {
    // A proforma's entry of the same product and number, with its movement.
    exec(dat(),
         QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo) values (50, 7, 'A12')"));
    // The movement has the number 1 the order will have too. What tells the two apart is the
    // document kind, 6 against 1, and the prefix, PF against SO.
    exec(dat(),
         QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, DocPref, "
                        "DocNo) values (60, 50, 6, 1, 'PF', 1)"));
    // The blanks around A12 must be gone in both the entry and the line's remark. The second line
    // has no CT-3 number and so makes no entry, which leaves two in all: the proforma's and the
    // order's.
    OrderForm f = form({line(7, 10, 100, QStringLiteral(" A12 ")), line(8, 1, 5)});
    const OrderSaved r = save(f);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(rows("PrdEnt"), 2);
    EXPECT_EQ(rows("PrdEnt",
                   "PrdEntId <> 50 And PrdId = 7 And RgEntNo = 'A12' And MOut = 0 And "
                   "EDT = ? And RgPgNo = ''",
                   {QDate::currentDate().toString(Qt::ISODate)}),
              1);
    // The first save dates the movement with the current day and not with the order's 1 May 2023.
    // Only the second save, further down, gives it the order's date.
    const QString own = QStringLiteral(
        "DocId = 1 And SPId = ? And DocPref = 'SO' And DocNo = 1 And PrdQty = 10 And PrdRate = "
        "100 And PrdEntId <> 50 And DocDate = ?");
    EXPECT_EQ(rows("PrdEntDet", own, {r.id, QDate::currentDate().toString(Qt::ISODate)}), 1);
    EXPECT_EQ(rows("SPOrdDet", "DRemark = 'A12'"), 1);
    const QList<long long> entry = ids("Select PrdEntId from PrdEnt where PrdEntId <> 50");

    // A second save rewrites the movement in place, dated as the order.
    f.id = r.id;
    // Only the quantity cell is changed, without commitValue, so the line's amount and the net
    // stay those of 10 pieces. The movement takes its quantity from the cell.
    f.lines[0][Qty] = QStringLiteral("4");
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(ids("Select PrdEntId from PrdEnt where PrdEntId <> 50"), entry);
    EXPECT_EQ(rows("PrdEntDet", "SPId = ? And PrdQty = 4 And DocDate = '2023-05-01'", {r.id}), 1);

    // Cleared: the order's entry and movement go; the proforma's stay.
    f.lines[0][Ct3].clear();
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(ids("Select PrdEntId from PrdEnt"), QList<long long>{50});
    EXPECT_EQ(ids("Select PrdEntDetId from PrdEntDet"), QList<long long>{60});

    // An entry another document hangs on is never rewritten: the order
    // makes its own, and its delete leaves the other's.
    f.lines[0][Ct3] = QStringLiteral("A12");
    ASSERT_TRUE(save(f).saved);
    // The entry the order has just made again. value(0) gives 0 when the list is empty, so a
    // missing entry fails the checks below and does not stop the run.
    const long long mine = ids("Select PrdEntId from PrdEnt where PrdEntId <> 50").value(0);
    exec(dat(),
         QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, DocPref, "
                        "DocNo) values (90, ?, 6, 2, 'PF', 2)"),
         {mine});
    ASSERT_TRUE(save(f).saved);
    // Entry 50, the entry that now carries the other document's movement, and a new one for the
    // order. The order's own movement has left the shared entry, where only movement 90 remains.
    EXPECT_EQ(rows("PrdEnt"), 3);
    EXPECT_EQ(rows("PrdEntDet", "PrdEntId = ?", {mine}), 1);
    // The delete takes the order's newest entry and movement with it. Both entries that other
    // documents hang on stay, each with its one movement.
    ASSERT_TRUE(deleteOrder(*session, kSalesOrder, r.id));
    EXPECT_EQ(ids("Select PrdEntId from PrdEnt Order By 1"), (QList<long long>{50, mine}));
    EXPECT_EQ(ids("Select PrdEntDetId from PrdEntDet Order By 1"), (QList<long long>{60, 90}));
}

// The header and line columns a sales order stores from its window: the
// chapter twice (Ext1 its first 100 characters, ChptNo with a blank put
// after it, its first 30), the customer's order date as text, the type's
// code kept by a type of no code, each line's tax kind, and empty texts,
// never Null, for what was left empty.
TEST_F(OrderSaveTest, HeaderAndLineColumnsOfASalesOrder) {
    OrderForm f = form({line(7, 1, 10, QStringLiteral(" C-9 ")), line(8, 1, 5), line(9, 1, 2)});
    // The three lines cover the tax kinds: VAT is stored as '1', CST as '2', and a text that is
    // neither as an empty code.
    f.lines[1][TaxType] = QStringLiteral("CST");
    f.lines[2][TaxType] = QStringLiteral("Exempt");
    // 109 characters, longer than both columns. Ext1 keeps 29 eights and 71 fours; ChptNo keeps 29
    // eights and a single four, and the blank added after the text falls beyond its 30.
    f.chapter = QString(29, u'8') + QString(80, u'4');
    f.orderNo = QStringLiteral("PO/77");
    f.orderDate = QDate(2023, 4, 28);
    f.type = QStringLiteral("SC");
    const OrderSaved r = save(f);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(rows("SPOrd",
                   "Ext1 = ? And ChptNo = ? And OrderNo = 'PO/77' And OrderDate = '2023-04-28' "
                   "And OrdType = '2' And GrpId = 4 And LocId = 0 And SManId = 0 And STaxType = ''",
                   {f.chapter.left(100), QString(29, u'8') + QLatin1Char('4')}),
              1);
    // In SQL a Null is never equal to an empty text, so a row counted here proves that the columns
    // hold real empty texts.
    EXPECT_EQ(rows("SPOrd", "IdMark1 = '' And IdMark2 = '' And DocRmk = ''"), 1);
    EXPECT_EQ(rows("SPOrdDet", "SrNo = 1 And PrdExt3 = '1' And DRemark = 'C-9'"), 1);
    EXPECT_EQ(rows("SPOrdDet", "SrNo = 2 And PrdExt3 = '2' And DRemark = ''"), 1);
    EXPECT_EQ(rows("SPOrdDet", "SrNo = 3 And PrdExt3 = ''"), 1);

    f.id = r.id;
    // XX has no code, so the '2' stored for SC must survive the edit. The short chapter now shows
    // the added blank, since "8471 " is well below 30 characters.
    f.type = QStringLiteral("XX");
    f.chapter = QStringLiteral("8471");
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(rows("SPOrd", "OrdType = '2' And Ext1 = '8471' And ChptNo = '8471 '"), 1);
}

TEST_F(OrderSaveTest, TermsAndFieldsAreWrittenAgainOnEachSave) {
    OrderForm f = form({line(7, 1, 10)});
    // The second term has a null text, which must reach the table as an empty one. The extra field
    // is left empty too, and its rule "0" lets the order pass.
    f.terms = {{3, QStringLiteral("30 days")}, {4, QString()}};
    f.fields = {ShownField{OrderField{9, QStringLiteral("Lot"), QStringLiteral("0")}, {}}};
    const OrderSaved r = save(f);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(rows("SPOrdTerm", "SPOrdId = ? And TermId = 3 And TermVal = '30 days'", {r.id}), 1);
    EXPECT_EQ(rows("SPOrdTerm", "TermId = 4 And TermVal = ''"), 1);
    EXPECT_EQ(rows("SpFldDet", "SpId = ? And SPFldDocType = '2' And spFldId = 9 And SpFldVal = ''",
                   {r.id}),
              1);
    f.id = r.id;
    // One term fewer, while the field stays. One row in each table shows that the old rows were
    // replaced: the dropped term is gone and the field is not there twice.
    f.terms.removeLast();
    ASSERT_TRUE(save(f).saved);
    EXPECT_EQ(rows("SPOrdTerm"), 1);
    EXPECT_EQ(rows("SpFldDet"), 1);
}

TEST_F(OrderSaveTest, LinesFromLinksAndProductsFilledToThePaisa) {
    // Stands in for the tax rates: 12.5 percent for tax 1, which the lines use as excise, and 4
    // for any other. The amount passed in plays no part.
    const auto rate = [](int taxId, double) { return taxId == 1 ? 12.5 : 4.0; };
    const ProductFill p{7, QStringLiteral("SR1"), QStringLiteral("ROD"),
                        2, QStringLiteral("KG"),  33.33};
    // An offer with the rate 0 gives the line the rate 1, not the product's own 33.33, so 3 pieces
    // come to 3.00.
    OrderLine l = linkedLine(p, 3, 0, 21, 11, rate);
    EXPECT_EQ(l[Rate], "1");
    EXPECT_EQ(l[Amount], "3.00");
    EXPECT_EQ(l[Balance], "3");
    EXPECT_EQ(l[BaseOffer], "11");
    l = linkedLine(p, 3, 33.33, 21, 11, rate);
    // 99.99 + excise 12.50 (12.4988) = 112.49; VAT 4.50 (4.4996); 116.99.
    EXPECT_EQ(l[EdVal], "12.50");
    EXPECT_EQ(l[SubTotal], "112.49");
    EXPECT_EQ(l[TaxVal], "4.50");
    EXPECT_EQ(l[Total], "116.99");

    OrderLine typed;
    // Filling in a product sets the typed 9 back to 1 but keeps the discount rate. 33.33 less 3.33
    // is 30.00, excise adds 3.75, and 4 percent of 33.75 is 1.35, which makes 35.10.
    typed[Qty] = QStringLiteral("9");
    typed[DiscRate] = QStringLiteral("10.00");
    fillProduct(typed, p, false, rate);
    EXPECT_EQ(typed[Qty], "1");
    EXPECT_EQ(typed[DiscVal], "3.33");
    EXPECT_EQ(typed[EdVal], "3.75");
    EXPECT_EQ(typed[Total], "35.10");
    OrderLine open;
    // For an open order the rates and the tax kind are filled in, but there is no quantity to
    // multiply by, so the total stays empty.
    fillProduct(open, p, true, rate);
    EXPECT_EQ(open[Qty], "Open");
    EXPECT_EQ(open[EdRate], "12.50");
    EXPECT_EQ(open[TaxType], "VAT");
    EXPECT_TRUE(open[Total].isEmpty());
}

}  // namespace
