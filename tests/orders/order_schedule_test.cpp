// Delivery schedules of orders: numbers per kind, the order pick, the checks
// of a period row, a product line and the whole form, the save with its
// lines, periods and offers of family "3", an edit, and the delete with its
// guard.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "core/save_failure.h"
#include "links/link_guards.h"
#include "masters_fixture.h"
#include "orders/order_kind.h"
#include "orders/order_pickers.h"
#include "orders/order_schedule.h"
#include "orders/order_store.h"

using namespace hal;
using namespace hal::orders;

namespace {

// Drives the schedule functions on an in-memory model and compares the model, the refusals and the
// rows read back by SQL. An order row must exist before its lines can be picked into the model.
// Typed periods then enter the model one grid row at a time through ValidateSchedule, and the save
// writes what the model holds by then. A validation returns nothing when it accepts and a message
// when it refuses. What a save tells goes to the test's prompter, so an empty list there means
// that it told nothing.
PeriodRow period(const QString& month, const QDate& from, const QDate& to, const QString& qty) {
    PeriodRow r;
    r.monthName = month;
    // The number comes from the name, not from the dates, so a case can pair "February" with
    // January dates and reach the month checks.
    r.month = scheduleMonthNumber(month);
    r.from = periodDateText(from);
    r.to = periodDateText(to);
    r.qty = qty;
    return r;
}

// Holds what the tests share: account 100, two products, and helpers that insert rows directly,
// without the functions under test. Orders, definitions and schedules are left to each test,
// because several count whole tables.
class ScheduleTest : public test::MastersTest {
  protected:
    // The save, with what it told shown on the test's prompter.
    ScheduleSaved save(const ScheduleModel& m) {
        ScheduleSaved r = SaveSchedule(*session, m);
        r.told.show(prompter());
        return r;
    }
    void SetUp() override {
        // The base goes first: the inserts below use its databases and its company id.
        MastersTest::SetUp();
        // Id 100 and group 4 are fixed because addOrder writes the same two numbers into each
        // order. The doubled apostrophe is SQL quoting; the stored name has one, and the order
        // pick must bring it back intact.
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                            "ActUsrCode1) values (100, ?, 0, 'D''SOUZA & SONS', 4, 'P100')"),
             {companyId});
        const long long group = addMainGroup(QStringLiteral("GOODS"), QStringLiteral("G"));
        bolt = addProduct(group, QStringLiteral("BOLT"), QStringLiteral("B1"));
        nut = addProduct(group, QStringLiteral("NUT"), QStringLiteral("N1"));
    }
    const QSqlDatabase& dat() const { return session->cnDat; }
    long long rows(const QString& table, const QString& where = {}, const QVariantList& v = {}) {
        return count(dat(), table, where, v);
    }
    void addOrder(long long id, int docId, const QDate& date, const QString& open = "1") {
        // The id serves as the document number too, so order 1 reads "SO1". An open value of "1"
        // lets the order be offered; "2" keeps it out of the pick.
        exec(dat(),
             QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, "
                            "DocDate, SttsId, OrdIsOpen, ActId, GrpId) values (?, 'SO', ?, ?, ?, "
                            "?, ?, '1', ?, 100, 4)"),
             {id, id, companyId, yearId, docId, date.toString(Qt::ISODate), open});
        int srNo = 0;
        // Both lines order 10 pieces, the bolt at 12.5 and the nut at 3. The detail key is the
        // highest one so far plus 1, so several orders can be added in one test.
        for (const auto& [prd, rate] : {std::pair{bolt, 12.5}, std::pair{nut, 3.0}})
            exec(dat(),
                 QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                                "Rate) values ((Select coalesce(max(SPOrdDetId), 0) + 1 from "
                                "SPOrdDet), ?, ?, ?, 10, ?)"),
                 {id, ++srNo, prd, rate});
    }
    void addDefinition(long long id, int docId, int baseEdit = 3) {
        // The document id ties the definition to sales or purchase. With a baseEdit of 3 a
        // consumed schedule may still be deleted; with 1 it may not.
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2, BaseEdit) values (?, ?, 'SO', '2', ?, '1', 165, ?)"),
             {id, companyId, docId, baseEdit});
    }
    void addSchedule(long long id, int docId, long long no, long long orderId = 1) {
        // Writes a bare header without lines, periods or dates, which is enough for the checks on
        // numbers.
        exec(dat(),
             QStringLiteral("Insert into SPOrdSch (SPOrdSchId, SchPref, SchNo, SPOrdId, DocId) "
                            "values (?, '', ?, ?, ?)"),
             {id, no, orderId, docId});
    }
    // A new schedule of the order with its lines as the pick gives them.
    ScheduleModel picked(long long orderId, const ScheduleKind& kind = salesScheduleKind()) {
        ScheduleModel m;
        m.docId = kind.docId;
        WriteResult read;
        m.number = QString::number(nextScheduleNo(*session, kind.docId, read));
        // The dates are set before the pick because only a kind with datesFromOrder replaces From
        // and To with the order's date. The schedule date stays today for both kinds.
        m.schDate = m.frDt = m.toDt = QDate::currentDate();
        WriteResult st;
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and so do not
        // compile in a function that returns a model.
        EXPECT_TRUE(pickScheduleOrder(*session, m, orderId, kind.datesFromOrder, st));
        EXPECT_TRUE(st.ok);
        return m;
    }
    // Periods of 100 and 50 in January 2018 for the first line, none for
    // the second; the header over the whole of January.
    ScheduleModel januarySchedule() {
        addOrder(1, kSalesOrder, QDate(2018, 1, 1));
        ScheduleModel m = picked(1);
        // The pick has already put From on the order's date, 1 January, so only the schedule date
        // and To are left to set.
        m.schDate = QDate(2018, 1, 1);
        m.toDt = QDate(2018, 1, 31);
        // The leading blank and small letters are deliberate: the save must still recognise the
        // type, store it as 2, and the load gives it back as "Monthly".
        m.lines[0].type = QStringLiteral(" monthly");
        QList<PeriodRow> grid = {period("January", QDate(2018, 1, 1), QDate(2018, 1, 15), "100"),
                                 period("January", QDate(2018, 1, 16), QDate(2018, 1, 31), "50")};
        // One call takes in one grid row, the one named by the last argument, so two periods need
        // two calls. Afterwards the first line's quantity is 100 + 50 = 150, while the second
        // keeps the 1 it got from the pick.
        EXPECT_FALSE(ValidateSchedule(m, 0, grid, 0));
        EXPECT_FALSE(ValidateSchedule(m, 0, grid, 1));
        return m;
    }
    // The rows of a query, each as its values joined by "|" (Null as "-").
    QStringList table(const QString& sql) {
        // Null and an empty text must look different here: an empty prefix shows as nothing before
        // the first bar, a Null type as "-".
        QStringList out;
        QSqlQuery q(dat());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    long long bolt = 0, nut = 0;
};

TEST_F(ScheduleTest, NumbersRunPerKind) {
    WriteResult read;
    EXPECT_EQ(nextScheduleNo(*session, kSalesOrder, read), 1);
    addOrder(1, kSalesOrder, QDate(2023, 5, 1));
    // Id and number are equal here, so schedule 2 has number 2; the check below that a schedule's
    // own number is free relies on it.
    for (long long no : {1, 2, 3}) addSchedule(no, kSalesOrder, no);
    EXPECT_EQ(nextScheduleNo(*session, kSalesOrder, read), 4);
    EXPECT_EQ(nextScheduleNo(*session, kPurchaseOrder, read), 1);
    // Leaving the number field: another sales schedule's number is taken,
    // the schedule's own is not, a purchase schedule's is not.
    WriteResult st;
    EXPECT_TRUE(scheduleNoTaken(*session, kSalesOrder, 2, 0, st));
    // The fourth argument is the id of the schedule being edited, which is left out of the search;
    // 0 stands for a new one and leaves out none.
    EXPECT_FALSE(scheduleNoTaken(*session, kSalesOrder, 2, 2, st));
    EXPECT_FALSE(scheduleNoTaken(*session, kPurchaseOrder, 2, 0, st));
    EXPECT_TRUE(st.ok);
    read.show(prompter());
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(ScheduleTest, OrderPickFillsLinesAndDatesByKind) {
    addOrder(1, kSalesOrder, QDate(2023, 5, 1));
    // Order 2 is a sales order but not open, and order 3 is open but a purchase order, so the
    // sales pick is left with order 1 alone.
    addOrder(2, kSalesOrder, QDate(2023, 5, 2), QStringLiteral("2"));
    // Dated five days ahead so that today, which the purchase pick keeps as From, falls before the
    // order's date.
    addOrder(3, kPurchaseOrder, QDate::currentDate().addDays(5));
    // Only the open orders are offered.
    WriteResult read;
    const QList<PickerRow> open = pickerRows(*session, OrderPicker::OpenOrders, kSalesOrder, read);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].id, 1);

    ScheduleModel m = picked(1);
    EXPECT_EQ(m.frDt, QDate(2023, 5, 1));
    EXPECT_EQ(m.toDt, QDate(2023, 5, 1));
    EXPECT_EQ(m.orderNo, QStringLiteral("SO1"));
    EXPECT_EQ(m.partyName, QStringLiteral("D'SOUZA & SONS"));
    EXPECT_EQ(m.partyCode, QStringLiteral("P100"));
    ASSERT_EQ(m.lines.size(), 2);
    EXPECT_EQ(m.lines[0].code, QStringLiteral("B1"));
    // The quantity starts at 1 and not at the 10 ordered; the rate does come from the order.
    EXPECT_EQ(m.lines[0].qty, 1);
    EXPECT_EQ(m.lines[0].rate, 12.5);
    EXPECT_EQ(m.lines[1].srNo, 2);

    // A second pick drops the periods entered for the first order's lines.
    QList<PeriodRow> grid = {period("May", QDate(2023, 5, 1), QDate(2023, 5, 2), "4")};
    ASSERT_FALSE(ValidateSchedule(m, 0, grid, 0));
    ASSERT_EQ(m.periods.rows().size(), 1);
    WriteResult st;
    // The same order is picked again, so the periods go even when the order has not changed.
    ASSERT_TRUE(pickScheduleOrder(*session, m, 1, true, st));
    EXPECT_TRUE(m.periods.rows().isEmpty());

    // Purchase: From and To stay today, before the order's date.
    ScheduleModel p = picked(3, purchaseScheduleKind());
    EXPECT_EQ(p.frDt, QDate::currentDate());
    // The schedule date is checked before From. Left at today it would be refused first, and the
    // From check would not be reached.
    p.schDate = p.orderDate;
    const auto refusal = ValidateScheduleForm(p);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text,
              QStringLiteral("From date should not be smaller than order date."));
    EXPECT_EQ(refusal->focus, QStringLiteral("DTPFrDt"));
}

TEST_F(ScheduleTest, PeriodRowChecks) {
    const QDate jan1(2018, 1, 1), jan31(2018, 1, 31);
    // An empty text marks a row that must be accepted.
    struct Case {
        PeriodRow row;
        QString text, title;
    };
    // Built whole and then emptied, so the month still fits and the missing date is the only
    // fault.
    PeriodRow noFrom = period("January", jan1, jan31, "5");
    noFrom.from.clear();
    const QString vm = QStringLiteral("Validation Message");
    // Some rows break several rules and so fix which is told first. January 1 to 31 December 2017
    // is wrong in month, year and order, and the month of To is named. Only 1 January 2018 to 5
    // January 2019, where the months agree, reaches the year check.
    const QList<Case> cases = {
        {period("January", jan1, jan31, "100"), {}, {}},
        {period("January", jan31, jan31, "1"), {}, {}},
        {period("February", jan1, jan31, "100"),
         "'Month of From Date' is not matching with Month selected.", vm},
        {period("January", jan1, QDate(2017, 12, 31), "100"),
         "'Month of To Date' is not matching with Month selected.", vm},
        {period("December", QDate(2017, 12, 25), QDate(2018, 1, 5), "1"),
         "'Month of To Date' is not matching with Month selected.", vm},
        {period("January", jan1, QDate(2019, 1, 5), "1"),
         "'Year of To Date' is not matching with 'Year of From Date'.", vm},
        {period("January", jan1, jan31, ""), "Quantity can not be zero.", "Validation message"},
        {period("January", jan31, jan1, "3"), "From Date can not be greater than to date.", vm},
        {noFrom, "Enter From Date.", vm},
        {period(" march", QDate(2018, 3, 1), QDate(2018, 3, 2), "2"), {}, {}},
    };
    for (const Case& c : cases) {
        ScheduleModel m;
        m.lines = {ScheduleLine{1, 7, "B1", "BOLT", {}, 1, 10}};
        QList<PeriodRow> grid = {c.row};
        const auto r = ValidateSchedule(m, 0, grid, 0);
        SCOPED_TRACE(c.row.monthName.toStdString() + " " + c.row.from.toStdString());
        if (c.text.isEmpty()) {
            EXPECT_FALSE(r);
            ASSERT_EQ(m.periods.rows().size(), 1);
            // The stored period's id is written back into the grid row. A later call with that row
            // finds its period by it and changes it instead of adding another.
            EXPECT_EQ(grid[0].id, 1);
            // An accepted period replaces the line's starting quantity of 1 with the total of its
            // periods, here a single one.
            EXPECT_EQ(m.lines[0].qty, cellNumber(c.row.qty));
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->message.text, c.text);
            EXPECT_EQ(r->message.title, c.title);
            // A refusal must leave the model as it was: no period stored and the quantity still 1.
            EXPECT_TRUE(m.periods.rows().isEmpty());
            EXPECT_EQ(m.lines[0].qty, 1);
        }
    }
    EXPECT_EQ(scheduleMonthNumber(" march"), 3);
    EXPECT_EQ(scheduleMonthName(13), QString());
}

TEST_F(ScheduleTest, TotalsOverlapsAndLineDelete) {
    ScheduleModel m;
    m.lines = {ScheduleLine{1, 7, "B1", "BOLT", {}, 1, 10},
               ScheduleLine{2, 8, "N1", "NUT", {}, 1, 2},
               ScheduleLine{3, 9, "W1", "WASHER", {}, 1, 1}};
    QList<PeriodRow> grid = {period("January", QDate(2018, 1, 1), QDate(2018, 1, 10), "100"),
                             period("January", QDate(2018, 1, 11), QDate(2018, 1, 20), "50")};
    ASSERT_FALSE(ValidateSchedule(m, 0, grid, 0));
    ASSERT_FALSE(ValidateSchedule(m, 0, grid, 1));
    EXPECT_EQ(m.lines[0].qty, 150);
    // Edited again: the stored period is overwritten, not added.
    grid[1].qty = QStringLiteral("60");
    // The row still carries the id from its first call, so the total becomes 100 + 60 = 160 and
    // not 210.
    ASSERT_FALSE(ValidateSchedule(m, 0, grid, 1));
    EXPECT_EQ(m.lines[0].qty, 160);
    EXPECT_EQ(m.periods.rows().size(), 2);

    // Dates inside or at the ends of an earlier row's range; later rows not compared.
    EXPECT_TRUE(periodDateTaken(grid, 1, QDate(2018, 1, 10)));
    EXPECT_TRUE(periodDateTaken(grid, 2, QDate(2018, 1, 15)));
    EXPECT_FALSE(periodDateTaken(grid, 0, QDate(2018, 1, 5)));
    EXPECT_FALSE(periodDateTaken(grid, 2, QDate(2018, 1, 21)));

    // A line whose period grid was visited without periods may not be left.
    QList<PeriodRow> none;
    none << PeriodRow{};
    ASSERT_FALSE(ValidateSchedule(m, 1, none, 0));
    const auto refusal = CheckProductLine(m.lines[1]);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, QStringLiteral("Quantity should not be zero."));
    EXPECT_EQ(refusal->message.title, QStringLiteral("Validation message"));
    EXPECT_FALSE(CheckProductLine(m.lines[2]));

    // Deleting line 2 moves line 3's periods to line 2.
    QList<PeriodRow> third = {period("May", QDate(2018, 5, 1), QDate(2018, 5, 2), "7")};
    ASSERT_FALSE(ValidateSchedule(m, 2, third, 0));
    // The index counts from 0, so this removes the nut with serial number 2. The washer's serial
    // number falls from 3 to 2 and its period of 7 must follow, or it would belong to no line.
    deleteScheduleLine(m, 1);
    ASSERT_EQ(m.lines.size(), 2);
    EXPECT_EQ(m.lines[1].prdId, 9);
    EXPECT_EQ(m.lines[1].srNo, 2);
    ASSERT_EQ(m.periods.rowsOfLine(2).size(), 1);
    EXPECT_EQ(m.periods.rowsOfLine(2)[0].qty, QStringLiteral("7"));
    EXPECT_EQ(m.periods.rowsOfLine(1).size(), 2);
}

TEST_F(ScheduleTest, FormChecksComeInTheirOrder) {
    ScheduleModel good = januarySchedule();
    // The unspoilt model has to pass, so that each refusal below comes from what its case changed.
    ASSERT_FALSE(ValidateScheduleForm(good));
    struct Case {
        std::function<void(ScheduleModel&)> spoil;
        QString text;
        QString focus;
    };
    const QList<Case> cases = {
        {[](ScheduleModel& m) {
             // Number and customer are both missing, and the number must be the one told; the next
             // two cases overlap in the same way to fix the order of the checks.
             m.number = " ";
             m.actId = 0;
         },
         "Enter Order No.", "txtShedule"},
        {[](ScheduleModel& m) {
             m.actId = 0;
             m.lines.clear();
         },
         "Select Customer name.", "txtCustomer"},
        {[](ScheduleModel& m) {
             m.schDate = QDate(2017, 12, 31);
             m.frDt = m.schDate;
         },
         "Schedule date should not be smaller than order date.", "DTPShedule"},
        {[](ScheduleModel& m) { m.frDt = QDate(2017, 12, 31); },
         "From date should not be smaller than order date.", "DTPFrDt"},
        {[](ScheduleModel& m) {
             // To lies a day before From. The text is that of the schedule date check, so only the
             // focus, DTPToDt, tells the two apart.
             m.toDt = QDate(2018, 1, 5);
             m.frDt = QDate(2018, 1, 6);
         },
         "Schedule date should not be smaller than order date.", "DTPToDt"},
        {[](ScheduleModel& m) { m.lines.clear(); }, "Enter atleast one product.", "fg"},
        {[](ScheduleModel& m) { m.lines[1].qty = 0; }, "Quantity should not be zero.", "fg"},
        {[](ScheduleModel& m) { m.toDt = QDate(2018, 1, 20); },
         "Schedule date can not go beyond given date range.", ""},
        // A period of a line no longer shown counts too.
        {[](ScheduleModel& m) {
             m.periods.put(period("January", QDate(2018, 1, 1), QDate(2018, 1, 2), "1"), 9);
             m.frDt = QDate(2018, 1, 2);
             m.periods.removeLine(1);
         },
         "Schedule date can not go beyond given date range.", ""},
    };
    for (const Case& c : cases) {
        ScheduleModel m = good;
        c.spoil(m);
        const auto r = ValidateScheduleForm(m);
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->message.text, c.text);
        EXPECT_EQ(r->focus, c.focus);
    }
}

TEST_F(ScheduleTest, SaveWritesLinesPeriodsAndOffersAndAnEditKeepsKeys) {
    addDefinition(1, kSalesOrder);
    // Both kinds have a definition, yet the save must offer the schedule under the sales one only,
    // so a single offer with definition 1 is expected.
    addDefinition(2, kPurchaseOrder);
    ScheduleModel m = januarySchedule();
    const ScheduleSaved r = save(m);
    ASSERT_TRUE(r.saved);
    EXPECT_TRUE(prompter().shown().isEmpty());
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(table("Select SchPref, SchNo, SPOrdId, DocId, SchDate, SchFrDt, SchToDt, SchRmk, "
                    "SchExt from SPOrdSch"),
              QStringList{"|1|1|1|2018-01-01|2018-01-01|2018-01-31||"});
    const QString b = QString::number(bolt), n = QString::number(nut);
    EXPECT_EQ(table("Select SrNo, DetPrdId, SchType, PrdQty, PrdRate from SPOrdSchD order by SrNo"),
              (QStringList{"1|" + b + "|2|150|12.5", "2|" + n + "|-|1|3"}));
    EXPECT_EQ(
        table("Select SchPrdId, SchMonth, SchFrDt, SchToDt, SchQty, PrdSchRmk from PrdSch "
              "order by PrdSchId"),
        (QStringList{b + "|1|2018-01-01|2018-01-15|100|1", b + "|1|2018-01-16|2018-01-31|50|1"}));
    EXPECT_EQ(
        table("Select AgQDefId, DocType, TrnId, DocId, DocNo, DocDate, GrpId, ActId, DocAmt, "
              "LnkNew1FrDt, LnkNew1ToDt, Carried from LnkNew1"),
        QStringList{
            QStringLiteral("1|3|%1|1|1|2018-01-01|4|100|0|2018-01-01|2018-01-31|0").arg(r.id)});
    // The amount is quantity times rate: 150 × 12.5 = 1875 for the bolt and 1 × 3 = 3 for the nut.
    EXPECT_EQ(table("Select SrNo, PrdId, Qty, Rate, Amt from LnkNew2 order by SrNo"),
              (QStringList{"1|" + b + "|150|12.5|1875", "2|" + n + "|1|3|3"}));

    // An edit keeps the header, its number and the offer, and writes the
    // lines, periods and offered lines again under new keys.
    const auto keys = [&] {
        // One row holds three lists of keys, split into lines at 0, periods at 1 and offers at 2.
        return table(
                   "Select (Select group_concat(SPOrdSchDId) from SPOrdSchD), (Select "
                   "group_concat(PrdSchId) from PrdSch), (Select group_concat(LnkNew1Id) from "
                   "LnkNew1)")[0]
            .split(QLatin1Char('|'));
    };
    const QStringList before = keys();
    WriteResult read;
    auto shown = loadSchedule(*session, r.id, read);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lines[0].type, QStringLiteral("Monthly"));
    EXPECT_EQ(shown->periods.rowsOfLine(1).size(), 2);
    EXPECT_EQ(shown->orderDate, QDate(2018, 1, 1));
    shown->remarks = QStringLiteral("second");
    shown->lines[1].qty = 4;
    const ScheduleSaved again = save(*shown);
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(again.id, r.id);
    EXPECT_EQ(rows("SPOrdSch", "SchRmk = 'second' And SchNo = 1"), 1);
    const QStringList after = keys();
    EXPECT_NE(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    // With new keys but the same row counts, the old rows were replaced and not added to.
    EXPECT_EQ(rows("SPOrdSchD"), 2);
    EXPECT_EQ(rows("PrdSch"), 2);
    EXPECT_EQ(table("Select SrNo, Qty, Amt from LnkNew2 order by SrNo"),
              (QStringList{"1|150|1875", "2|4|12"}));
}

// Periods entered line after line in any order, one of them changed after
// it was stored: each line's go under it in the order they were entered,
// with the dates and quantity they were last given.
TEST_F(ScheduleTest, SavedPeriodsFollowTheirLinesWithTheirLastValues) {
    ScheduleModel m = januarySchedule();
    QList<PeriodRow> nuts = {period("January", QDate(2018, 1, 20), QDate(2018, 1, 25), "7")};
    ASSERT_FALSE(ValidateSchedule(m, 1, nuts, 0));
    // Rows read from the model bring their ids along; the one appended has none yet and is stored
    // as new.
    QList<PeriodRow> bolts = m.periods.rowsOfLine(1);
    bolts << period("January", QDate(2018, 1, 28), QDate(2018, 1, 31), "5");
    ASSERT_FALSE(ValidateSchedule(m, 0, bolts, 2));
    // Only From and the quantity change, so the saved period must run from 3 January to the old
    // To, the 25th.
    nuts[0].from = periodDateText(QDate(2018, 1, 3));
    nuts[0].qty = QStringLiteral("9");
    ASSERT_FALSE(ValidateSchedule(m, 1, nuts, 0));
    ASSERT_TRUE(save(m).saved);
    const QString b = QString::number(bolt), n = QString::number(nut);
    // Sorted by key, the nut's period comes last although it was entered before the bolt's third:
    // keys are given line by line.
    EXPECT_EQ(table("Select SchPrdId, SchFrDt, SchToDt, SchQty from PrdSch order by PrdSchId"),
              (QStringList{b + "|2018-01-01|2018-01-15|100", b + "|2018-01-16|2018-01-31|50",
                           b + "|2018-01-28|2018-01-31|5", n + "|2018-01-03|2018-01-25|9"}));
}

TEST_F(ScheduleTest, SaveWithoutDefinitionTakenNumberAndGoneSchedule) {
    ScheduleModel m = januarySchedule();
    addSchedule(50, kSalesOrder, 1);  // saved by another clerk meanwhile
    // The model still carries number 1 from the pick. The save moves on to 2 and tells the clerk
    // nothing.
    const ScheduleSaved r = save(m);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.number, 2);
    EXPECT_TRUE(prompter().shown().isEmpty());
    EXPECT_EQ(rows("LnkNew1"), 0);
    EXPECT_EQ(rows("LnkNew2"), 0);

    // The schedule being edited was deleted by someone else.
    WriteResult read;
    auto shown = loadSchedule(*session, r.id, read);
    read.show(prompter());
    ASSERT_TRUE(shown);
    // Only the header goes. The two lines left behind let the last check show that the refused
    // save did not remove or rewrite them.
    exec(dat(), QStringLiteral("Delete from SPOrdSch where SPOrdSchId = ?"), {r.id});
    EXPECT_FALSE(save(*shown).saved);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, kDeletedMeanwhileMessage);
    EXPECT_EQ(rows("SPOrdSchD", "SPOrdSchId = ?", {r.id}), 2);
}

TEST_F(ScheduleTest, AHeldWriteLockRollsTheSaveBack) {
    ScheduleModel m = januarySchedule();
    // Shortens the wait for a locked database, so the save gives up soon.
    hal::test::ShortBusyTimeout shortWait;
    // A second connection to the same file is needed, because a connection is not blocked by its
    // own lock.
    QSqlDatabase other =
        openDatabase(session->connectionName(QStringLiteral("lock")), session->pathOf(yearDbName));
    QSqlQuery lock(other);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write. The order had to be
    // inserted before this point.
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    const ScheduleSaved r = save(m);
    lock.exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].title, kTitleSaveLater);
    EXPECT_EQ(rows("SPOrdSch"), 0);
}

TEST_F(ScheduleTest, DeleteGuardAndWhatItRemoves) {
    addDefinition(1, kSalesOrder, 1);  // a consumed base may not be deleted
    ScheduleModel m = januarySchedule();
    const ScheduleSaved r = save(m);
    ASSERT_TRUE(r.saved);
    // A second schedule of the same order stays whole.
    m.number = QStringLiteral("2");
    const ScheduleSaved other = save(m);
    ASSERT_TRUE(other.saved);
    EXPECT_FALSE(scheduleConsumed(*session, r.id));
    // A definition with BaseEdit 1 refuses nothing by itself; the schedule must also have been
    // consumed.
    EXPECT_FALSE(scheduleDeleteRefusal(*session, kSalesOrder, r.id));

    // Stands in for a later document that used the schedule: the row names it by document type 3
    // and its id.
    exec(dat(),
         QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, NewId, OldId, AgQDefId, "
                        "DocType, TrnId, DocId) values (1, 1, ?, ?, 1, '3', ?, 1)"),
         {companyId, yearId, r.id});
    EXPECT_TRUE(scheduleConsumed(*session, r.id));
    const auto refusal = scheduleDeleteRefusal(*session, kSalesOrder, r.id);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, kLinkNoDeleteMessage);
    EXPECT_EQ(refusal->message.icon, MsgIcon::Critical);
    // The purchase definitions do not judge a sales schedule.
    exec(mst(), QStringLiteral("Update AgQDef set BaseEdit = 3"));
    // The schedule is still consumed; the changed BaseEdit alone lifts the refusal.
    EXPECT_FALSE(scheduleDeleteRefusal(*session, kSalesOrder, r.id));

    // The order cannot go while a schedule names it.
    const auto orderRefusal = orderDeleteRefusal(*session, kSalesOrder, 1);
    ASSERT_TRUE(orderRefusal);
    EXPECT_EQ(orderRefusal->message.text,
              QStringLiteral("Can't Delete. Schedule is defined for this order."));

    ASSERT_TRUE(DeleteSchedule(*session, kSalesOrder, other.id));
    // Each save wrote one header, two lines, two periods and one offer with two lines, so exactly
    // one set must be left. The consumed link and the order belong to what stays.
    EXPECT_EQ(rows("SPOrdSch"), 1);
    EXPECT_EQ(rows("SPOrdSchD", "SPOrdSchId = ?", {r.id}), 2);
    EXPECT_EQ(rows("SPOrdSchD"), 2);
    EXPECT_EQ(rows("PrdSch"), 2);
    EXPECT_EQ(rows("LnkNew1"), 1);
    EXPECT_EQ(rows("LnkNew2"), 2);
    EXPECT_EQ(rows("LnkTrn2"), 1);
    EXPECT_EQ(rows("SPOrd"), 1);
}

}  // namespace
