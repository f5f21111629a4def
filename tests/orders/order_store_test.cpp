// The order store: numbers and series of a kind under a prefix in any case,
// the look-ups, the guards of an edit and a delete in their order, the
// delete of the whole order, an order read back for display and the rows of
// the pickers.
#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "orders/order_display.h"
#include "orders/order_kind.h"
#include "orders/order_pickers.h"
#include "orders/order_store.h"

using namespace hal;
using namespace hal::orders;

namespace {

// Each test writes its rows by plain SQL and then calls the store through the fixture's session.
// That lets a test build states such as a header without lines. Orders and the rows hanging on
// them go to dat(), while link definitions, field definitions and accounts go to mst().
class OrderStoreTest : public test::MastersTest {
  protected:
    const QSqlDatabase& dat() const { return session->cnDat; }

    // An order of the selected year with one line (none when lines is 0).
    void addOrder(long long id, const QString& prefix, long long no, int docId = kSalesOrder,
                  const QString& date = QStringLiteral("2023-05-01"), int lines = 1,
                  const QString& open = QStringLiteral("2"), long long actId = 0) {
        // The status is the literal '1' between the date and the open flag, so ten columns take
        // nine bound values; a new column must keep both lists in step. The company and year come
        // from the fixture, which puts the order into the selected year. The caller chooses the id
        // and must keep it unique within the test.
        exec(dat(),
             QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, "
                            "DocDate, SttsId, OrdIsOpen, ActId) values (?, ?, ?, ?, ?, ?, ?, '1', "
                            "?, ?)"),
             {id, prefix, no, companyId, yearId, docId, date, open, actId});
        // Each line is 10 at 100, which gives the 1000.00 expected by the display test. With lines
        // = 0 the loop never runs and a bare header remains.
        for (int i = 1; i <= lines; ++i) addLine(id, i, 10, 100);
    }
    void addLine(long long orderId, int srNo, double qty, double rate,
                 const QString& prdExt3 = QStringLiteral("1")) {
        // The line id is the highest one present plus 1, and coalesce makes it 1 in an empty
        // table, so callers only have to care about orderId and srNo.
        exec(dat(),
             QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, "
                            "Rate, PrdExt3, DRemark) values ((Select coalesce(max(SPOrdDetId), 0) "
                            "+ 1 from SPOrdDet), ?, ?, 7, ?, 0, ?, ?, '')"),
             {orderId, srNo, qty, rate, prdExt3});
    }
    void addDefinition(long long id, int baseEdit) {
        // BaseEdit is the one column that tests vary, as it settles whether a consumed order may
        // be edited or deleted.
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2, BaseEdit) values (?, ?, 'SO to Invoice', '2', 1, "
                            "'1', 165, ?)"),
             {id, companyId, baseEdit});
    }
    void consume(long long orderId) {
        // The row points to definition 1, so a test has to pair it with addDefinition(1, ...)
        // before BaseEdit can have a say.
        exec(dat(),
             QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, NewId, OldId, AgQDefId, "
                            "DocType, TrnId, DocId) values (1, 1, ?, ?, 1, '2', ?, 1)"),
             {companyId, yearId, orderId});
    }
};

}  // namespace

TEST_F(OrderStoreTest, NumbersUnderAPrefixInAnyCase) {
    WriteResult read;
    // With no order stored there is no prefix to propose, and numbering starts at 1.
    EXPECT_EQ(proposedOrderPrefix(*session, kSalesOrder, read), "");
    EXPECT_EQ(nextOrderNo(*session, kSalesOrder, QString(), read), 1);

    // The prefix is stored in lower case with a trailing blank, so the look-ups below must ignore
    // case and outer blanks on the stored side as well as on the typed side.
    addOrder(1, QStringLiteral("so "), 7, kSalesOrder, QStringLiteral("2023-05-01"));
    addOrder(2, QStringLiteral("SO"), 8, kSalesOrder, QStringLiteral("2023-06-01"));
    // Number 30 is the highest under SO but belongs to another kind, so it must not push the sales
    // numbers up.
    addOrder(3, QStringLiteral("SO"), 30, kPurchaseOrder, QStringLiteral("2023-07-01"));
    // This order has the highest id of the four but the oldest date, so a proposal taken from the
    // last row added would give PX.
    addOrder(4, QStringLiteral("PX"), 1, kSalesOrder, QStringLiteral("2023-04-01"));
    // Sales orders 7 and 8 count as one series despite their spelling, so the next number is 8 + 1
    // = 9 and not 31.
    EXPECT_EQ(nextOrderNo(*session, kSalesOrder, QStringLiteral(" So"), read), 9);
    EXPECT_EQ(nextOrderNo(*session, kSalesOrder, QStringLiteral("NEW"), read), 1);
    EXPECT_EQ(proposedOrderPrefix(*session, kSalesOrder, read), "SO");

    EXPECT_EQ(findOrder(*session, kSalesOrder, QStringLiteral(" So "), 7, read), 1);
    // An id of 0 means that nothing was found.
    EXPECT_EQ(findOrder(*session, kSalesOrder, QStringLiteral("SO"), 30, read), 0);
    // The full number is the prefix and the number run together, here so and 8, with the leading
    // blank ignored.
    EXPECT_EQ(findOrderByFullNumber(*session, kSalesOrder, QStringLiteral(" so8"), read), 2);
    // A purchase order's number is no sales order, and a quote is only text.
    EXPECT_EQ(findOrderByFullNumber(*session, kSalesOrder, QStringLiteral("SO30"), read), 0);
    EXPECT_EQ(findOrderByFullNumber(*session, kSalesOrder, QStringLiteral("SO'8"), read), 0);

    // A header without lines is found nowhere.
    addOrder(5, QStringLiteral("SO"), 9, kSalesOrder, QStringLiteral("2023-06-02"), 0);
    EXPECT_EQ(findOrder(*session, kSalesOrder, QStringLiteral("SO"), 9, read), 0);
    EXPECT_FALSE(loadOrder(*session, 5, read).has_value());

    // Order 3 is of the other kind and order 5 has no lines, so both drop out. The ids come in
    // rising order: PX is last although its date and its prefix would both sort first.
    EXPECT_EQ(orderSeries(*session, kSalesOrder, QString(), read), (QList<long long>{1, 2, 4}));
    EXPECT_EQ(orderSeries(*session, kSalesOrder, QStringLiteral("so"), read),
              (QList<long long>{1, 2}));
    EXPECT_TRUE(orderSeries(*session, kSalesOrder, QStringLiteral("ZZ"), read).isEmpty());
    // The same WriteResult went through every look-up above, so one check at the end shows that
    // none of them reported anything, the text with the quote included.
    read.show(prompter());
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(OrderStoreTest, GuardsOfEditAndDeleteInTheirOrder) {
    addOrder(1, QStringLiteral("SO"), 1);
    // The order has no link rows yet, so the last argument alone decides: "1" lets the edit
    // through and "2" below refuses it.
    EXPECT_FALSE(orderEditRefusal(*session, kSalesOrder, 1, QStringLiteral("1")));
    EXPECT_FALSE(orderDeleteRefusal(*session, kSalesOrder, 1));

    const auto linked = orderEditRefusal(*session, kSalesOrder, 1, QStringLiteral("2"));
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->message.text,
              "This document has  adjusted against some other document. Hence can't Edit.\n"
              "Instead Delete & Add New document.");
    EXPECT_EQ(linked->message.title, "Validation Message");

    // Consumed: each definition's BaseEdit decides.
    consume(1);
    // BaseEdit 3 allows both edit and delete, 2 forbids the edit but not the delete, and 1 forbids
    // the delete. The same definition row is updated through these values below.
    addDefinition(1, 3);
    EXPECT_FALSE(orderEditRefusal(*session, kSalesOrder, 1, QStringLiteral("1")));
    EXPECT_FALSE(orderDeleteRefusal(*session, kSalesOrder, 1));
    // Being tied is a separate question from being refused: the order is consumed and counts as
    // tied although both guards let it pass.
    EXPECT_TRUE(orderTied(*session, 1));
    exec(mst(), QStringLiteral("Update AgQDef set BaseEdit = 2"));
    EXPECT_EQ(orderEditRefusal(*session, kSalesOrder, 1, QStringLiteral("1"))->message.text,
              "In Link defination it is defined that it can not be Edited.");
    EXPECT_FALSE(orderDeleteRefusal(*session, kSalesOrder, 1));
    exec(mst(), QStringLiteral("Update AgQDef set BaseEdit = 1"));
    const auto consumed = orderDeleteRefusal(*session, kSalesOrder, 1);
    ASSERT_TRUE(consumed);
    EXPECT_EQ(consumed->message.text,
              "In Link defination it is defined that it can not be Deleted.");
    EXPECT_EQ(consumed->message.icon, MsgIcon::Critical);

    // An amendment, then a schedule, come before the links.
    exec(dat(), QStringLiteral("Insert into SPOA (SPOAId, SPOrdId, DocId) values (1, 1, 1)"));
    // BaseEdit is still 1, which by itself refuses the delete. That the amendment text appears for
    // the delete shows that the amendment is asked about before the links.
    EXPECT_EQ(orderEditRefusal(*session, kSalesOrder, 1, QStringLiteral("1"))->message.text,
              "Can't Edit. Amendment found for this order.");
    EXPECT_EQ(orderDeleteRefusal(*session, kSalesOrder, 1)->message.text,
              "Can't Delete. Amendment found for this order.");
    exec(dat(),
         QStringLiteral("Insert into SPOrdSch (SPOrdSchId, SPOrdId, DocId) values (1, 1, 1)"));
    // The amendment row is still there, yet the schedule is named. A delete therefore asks for the
    // schedule first, then the amendment, then the links, and the first hit gives the message.
    const auto scheduled = orderDeleteRefusal(*session, kSalesOrder, 1);
    EXPECT_EQ(scheduled->message.text, "Can't Delete. Schedule is defined for this order.");
    EXPECT_EQ(scheduled->message.icon, MsgIcon::Critical);
}

TEST_F(OrderStoreTest, DeleteTakesTheWholeOrderAndNothingElse) {
    addOrder(1, QStringLiteral("SO"), 1);
    addOrder(2, QStringLiteral("SO"), 2);
    addDefinition(1, 3);
    // Both orders get the same set of dependent rows, with ids equal to the order's id. Order 2 is
    // the control: whatever the delete takes beyond order 1 shows up as a missing row.
    for (long long order : {1, 2}) {
        exec(dat(),
             QStringLiteral("Insert into SPOrdTerm (SPOrdTermId, SPOrdId, TermId, TermVal) "
                            "values (?, ?, 1, 'Ex works')"),
             {order, order});
        exec(dat(),
             QStringLiteral("Insert into SpFldDet (SpFldDetId, SpId, SPFldDocType, spFldId, "
                            "SpFldVal) values (?, ?, '2', 1, 'x')"),
             {order, order});
        exec(dat(),
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, "
                            "DocType, TrnId, DocId) values (?, ?, ?, 1, '2', ?, 1)"),
             {order, companyId, yearId, order});
        // These rows know only their LnkNew1 row and not the order, so the delete has to reach
        // them through the parent link.
        exec(dat(),
             QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty) "
                            "values (?, ?, 1, 7, 10)"),
             {order, order});
    }
    // An invoice's own extra-field value under the same number stays.
    exec(dat(), QStringLiteral("Insert into SpFldDet (SpFldDetId, SpId, SPFldDocType, spFldId, "
                               "SpFldVal) values (9, 1, '1', 1, 'invoice')"));
    ASSERT_TRUE(deleteOrder(*session, kSalesOrder, 1).ok);
    // Every table began with one row for each order, so exactly one must be left. A count of 2
    // means a leftover and 0 means that the delete reached too far.
    for (const char* table : {"SPOrd", "SPOrdDet", "SPOrdTerm", "LnkNew1", "LnkNew2"})
        EXPECT_EQ(count(dat(), QString::fromLatin1(table)), 1) << table;
    // The two that stay are the value of order 2 and the invoice's, which shares SpId 1 and
    // differs only in its document type.
    EXPECT_EQ(count(dat(), QStringLiteral("SpFldDet")), 2);
    // A count of 1 would also hold if the wrong order had gone, so the survivor is named.
    EXPECT_EQ(count(dat(), QStringLiteral("SPOrd"), QStringLiteral("SPOrdId = 2")), 1);
}

TEST_F(OrderStoreTest, OrderReadBackForDisplay) {
    addOrder(1, QStringLiteral("SO"), 1, kSalesOrder, QStringLiteral("2023-05-01"), 0);
    // A stored quantity of -1 stands for an open quantity. It must be shown as the word Open and
    // must not be multiplied into an amount of -100.
    addLine(1, 1, -1, 100);
    addLine(1, 2, 10, 100, QStringLiteral("5"));
    // The nulls check that reading copes with unset columns: the date stays null and the customer
    // becomes 0. The chapter keeps its trailing blank, so it is not trimmed on reading.
    exec(dat(), QStringLiteral("Update SPOrd set SttsId = '2', OrderDate = Null, CustId = Null, "
                               "Ext1 = Null, ChptNo = '8471 ' where SPOrdId = 1"));
    exec(mst(),
         QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                        "SpFldDocId, SPFldName, SpFldValid) values (3, ?, '2', 1, 'Site', "
                        "'1')"),
         {companyId});
    // Field 3 has a definition in the masters and field 99 has none, so only the value Pune can be
    // shown.
    exec(dat(), QStringLiteral("Insert into SpFldDet (SpFldDetId, SpId, SPFldDocType, spFldId, "
                               "SpFldVal) values (1, 1, '2', 3, 'Pune'), (2, 1, '2', 99, 'gone')"));
    WriteResult read;
    const auto o = loadOrder(*session, 1, read);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sttsId, "2");
    EXPECT_TRUE(o->orderDate.isNull());
    EXPECT_EQ(o->custId, 0);
    EXPECT_EQ(o->chapter, "8471 ");
    const ShownOrder shown = showOrder(*session, *o, o->docPref, o->docNo, read);
    ASSERT_EQ(shown.lines.size(), 2);
    const OrderLine& open = shown.lines[0];
    EXPECT_EQ(open[ocol::Qty], "Open");
    for (int c : {ocol::Amount, ocol::SubTotal, ocol::Total}) EXPECT_EQ(open[c], "0.00");
    // This line was stored with PrdExt3 '5', which yields an empty tax type, so its total is the
    // bare 10 x 100.
    EXPECT_EQ(shown.lines[1][ocol::TaxType], "");
    EXPECT_EQ(shown.lines[1][ocol::Total], "1000.00");
    ASSERT_EQ(shown.fields.size(), 1);
    EXPECT_EQ(shown.fields[0].value, "Pune");
}

TEST_F(OrderStoreTest, PickerRowsInTheirQueryOrder) {
    // The doubled quote is SQL's way of writing one quote, so the stored name, and the party
    // expected below, is D'SOUZA & SONS.
    exec(mst(),
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                        "values (100, ?, 0, 'D''SOUZA & SONS', 4)"),
         {companyId});
    // OrdIsOpen is '1' here and '2' on the next order; only '1' counts as open for the OpenOrders
    // picker.
    addOrder(1, QStringLiteral("SO"), 9, kSalesOrder, QStringLiteral("2017-12-28"), 1,
             QStringLiteral("1"), 100);
    addOrder(2, QStringLiteral("SO"), 10, kSalesOrder, QStringLiteral("2018-01-05"), 1,
             QStringLiteral("2"), 100);
    addOrder(3, QStringLiteral("PO"), 1, kPurchaseOrder, QStringLiteral("2018-01-05"), 1,
             QStringLiteral("1"));
    WriteResult read;
    const QList<PickerRow> all = pickerRows(*session, OrderPicker::Orders, kSalesOrder, read);
    ASSERT_EQ(all.size(), 2);
    // Number 9 comes before 10, which a sort of the numbers as text would turn round. The expected
    // text has two blanks between prefix and number.
    EXPECT_EQ(all[0].number, "SO  9");
    EXPECT_EQ(all[0].party, "D'SOUZA & SONS");
    const QList<PickerRow> open = pickerRows(*session, OrderPicker::OpenOrders, kSalesOrder, read);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].id, 1);
    // No schedule was stored, so this picker stays empty although orders exist.
    EXPECT_TRUE(pickerRows(*session, OrderPicker::Schedules, kSalesOrder, read).isEmpty());
    EXPECT_EQ(pickerDesign(OrderPicker::Schedules).caption, "Search for Sales Order Schedule");
}
