// A saved document read back into a kind's own header and lines by its
// column map: every type a member may have, Null as empty or zero, the lines
// in their serial order, a header of another kind, company or year never
// read, and a kind that keeps its documents in tables of its own.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "store/document_load.h"

namespace hal::test {
namespace {

using DocumentLoadTest = DocStoreTest;

// The member initialisers stand for the empty state: a column read as Null must leave zero, an
// empty text or an invalid date here, which the tests tell apart from stored values.
struct LoadedHeader {
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    long long partyId = 0;
    QString billNo;
    QDate billDate;
    double outQty = 0;
    Money freight;
    QTime issTime;
    QString remark;
    QString vehicle;  // stored with a blank after it
    QVariant ext1;
};

struct LoadedLine {
    int srNo = 0;
    long long prdId = 0, unitId = 0;
    double qty = 0, rate = 0, qty4 = 0;
    QString remark;
    QDate dueDate;
};

// Column map handed to loadDocument. It pairs column names with references to members, so the type
// of the member decides how the stored value is converted. Both functions are templates over the
// callable, so the map itself knows nothing of rows or statements.
struct TradeMap {
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(LoadedHeader& h, Each&& each) {
        each("DocId", h.docId);
        // Binds the document's prefix, number and date together; OrderMap uses the same helper, so
        // the two header tables share these columns.
        eachNumberColumn(each, h.docPref, h.docNo, h.docDate);
        each("Act1Id", h.partyId);
        eachReference(each, "BillNo", "BillDate", h.billNo, h.billDate);
        each("AmtRct", h.outQty);
        each("FreightVal", h.freight);
        each("IssTime", h.issTime);
        each("DocRmk", h.remark);
        // The wrapper drops the blank that is stored after the text: "MH12 " in the row arrives as
        // "MH12" in the member.
        each("VehNo", spacedText(h.vehicle));
        each("Ext1", h.ext1);
    }
    template <class Each>
    static void line(LoadedLine& l, Each&& each) {
        each("SrNo", l.srNo);
        // Takes the whole line instead of single members, so a line type used with it needs prdId,
        // unitId, qty and rate under these names, as OrderLine also has. The serial number is not
        // among them and is mapped on its own.
        eachLineQuantityColumn(l, each);
        each("Qty4", l.qty4);
        each("PrdExt3", l.remark);
        each("ER1Date", l.dueDate);
    }
};

// Three lines out of their serial order, the second with its columns left
// Null.
void fillThreeLines(Document& d) {
    // The values put the conversions to work: an amount of 1025 paise, a time kept as text with
    // blanks on both sides, and Nulls for one mapped text and one QVariant member.
    d.header.more.set(QStringLiteral("BillNo"), QStringLiteral("B-7"))
        .set(QStringLiteral("BillDate"), QDate(2024, 5, 3))
        .set(QStringLiteral("AmtRct"), 12.5)
        .set(QStringLiteral("FreightVal"), Money::fromPaise(1025))
        .set(QStringLiteral("IssTime"), QStringLiteral(" 09:30 "))
        .set(QStringLiteral("DocRmk"), QVariant())
        .set(QStringLiteral("VehNo"), QStringLiteral("MH12 "))
        .set(QStringLiteral("Ext1"), QVariant());
    // Deliberately out of order, so that lines read back in the order they were saved would come
    // as 3, 1, 2 and fail the test.
    const int serials[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        DocumentLine& l = d.lines[i];
        l.srNo = serials[i];
        // Serial number 2 falls on the last line of the saved list (i = 2); the other two get
        // values computed from their serial, such as 7.5 and 2024-06-03 for serial 3.
        const bool empty = serials[i] == 2;
        l.more.set(QStringLiteral("Qty4"), empty ? QVariant() : QVariant(2.5 * serials[i]))
            .set(QStringLiteral("PrdExt3"), empty ? QVariant() : QVariant(QStringLiteral("lot")))
            .set(QStringLiteral("ER1Date"),
                 empty ? QVariant() : QVariant(QStringLiteral("2024-06-0%1").arg(serials[i])));
    }
}

// Saves lines with serials 3, 1, 2, reads them through a second DocStore on the same connection
// and compares each member. The date, party, rate, unit and product ids are set neither here nor
// in fillThreeLines; they come from the fixture's document.
TEST_F(DocumentLoadTest, AHeaderAndItsLinesComeBackTypedNullsEmptyLinesInSerialOrder) {
    Document d = makeDocument(165, QStringLiteral("INV"), 7, 3);
    fillThreeLines(d);
    const long long spId = saveNew(d);

    DocStore store(cnDat);
    WriteResult st;
    LoadedHeader h;
    QList<LoadedLine> lines;
    ASSERT_TRUE(loadDocument(store, spId, TradeMap{}, h, lines, st)) << st.message().toStdString();
    EXPECT_EQ(h.docId, 165);
    EXPECT_EQ(h.docPref, QStringLiteral("INV"));
    EXPECT_EQ(h.docNo, 7);
    EXPECT_EQ(h.docDate, QDate(2024, 5, 1));
    EXPECT_EQ(h.partyId, 501);
    EXPECT_EQ(h.billNo, QStringLiteral("B-7"));
    EXPECT_EQ(h.billDate, QDate(2024, 5, 3));
    EXPECT_DOUBLE_EQ(h.outQty, 12.5);
    EXPECT_EQ(h.freight.paise(), 1025);
    EXPECT_EQ(h.issTime, QTime(9, 30));
    EXPECT_TRUE(h.remark.isEmpty());
    EXPECT_EQ(h.vehicle, QStringLiteral("MH12"));
    EXPECT_TRUE(h.ext1.isNull());

    ASSERT_EQ(lines.size(), 3);
    // The loop index follows the serial, not the saved position: serial 1 was saved second and
    // holds product 101, serial 2 was third with 102, serial 3 was first with 100.
    for (int i = 0; i < 3; ++i) {
        const LoadedLine& l = lines[i];
        const int sr = i + 1;
        EXPECT_EQ(l.srNo, sr);
        // Line i of the saved document held serial number serials[i].
        EXPECT_EQ(l.prdId, sr == 3 ? 100 : sr == 1 ? 101 : 102);
        EXPECT_EQ(l.unitId, 1);
        EXPECT_DOUBLE_EQ(l.rate, 10.50);
        if (sr == 2) {
            EXPECT_DOUBLE_EQ(l.qty4, 0);
            EXPECT_TRUE(l.remark.isEmpty());
            EXPECT_FALSE(l.dueDate.isValid());
        } else {
            EXPECT_DOUBLE_EQ(l.qty4, 2.5 * sr);
            EXPECT_EQ(l.remark, QStringLiteral("lot"));
            EXPECT_EQ(l.dueDate, QDate(2024, 6, sr));
        }
    }
}

// Runs one saved document past several scopes that differ from its own in a single part, so a part
// left out of the condition shows up as a wrong find.
TEST_F(DocumentLoadTest, OnlyTheScopesCompanyYearAndKindAreRead) {
    Document d = makeDocument(165, QStringLiteral("INV"), 7, 1);
    const long long spId = saveNew(d);
    struct Case {
        const char* what;
        long long id;
        // Without a value the document is looked up by its id alone, whatever its company, year
        // and kind.
        std::optional<DocumentScope> scope;
        bool found;
    };
    const Case cases[] = {
        {"any scope", spId, std::nullopt, true},
        {"its own scope", spId, DocumentScope{kCompany, kYear, 165}, true},
        {"another kind", spId, DocumentScope{kCompany, kYear, 170}, false},
        {"another year", spId, DocumentScope{kCompany, kYear + 1, 165}, false},
        {"another company", spId, DocumentScope{kCompany + 1, kYear, 165}, false},
        {"no such document", spId + 1, std::nullopt, false},
    };
    DocStore store(cnDat);
    for (const Case& c : cases) {
        WriteResult st;
        LoadedHeader h;
        // A marker text and two blank lines are put in beforehand, so that the checks below can
        // tell an untouched result from one that was overwritten.
        h.billNo = QStringLiteral("as shown");
        QList<LoadedLine> lines{LoadedLine{}, LoadedLine{}};
        EXPECT_EQ(loadDocument(store, c.id, TradeMap{}, h, lines, st, c.scope), c.found) << c.what;
        // A document that is not found returns false but is no failure, so the status stays good;
        // callers need both to tell "not there" from "could not be read".
        EXPECT_TRUE(st.ok) << c.what;
        // What is not read leaves the shown header and lines as they were.
        EXPECT_EQ(h.billNo, c.found ? QString() : QStringLiteral("as shown")) << c.what;
        // A successful read replaces the list rather than adding to it: two lines before, one
        // after.
        EXPECT_EQ(lines.size(), c.found ? 1 : 2) << c.what;
    }
}

struct OrderHeader {
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QString remark;
};
struct OrderLine {
    int srNo = 0;
    long long prdId = 0, unitId = 0;
    double qty = 0, rate = 0;
};
// Map for a kind whose headers and lines live outside the trade tables. Its order text sorts by
// serial number first and falls back on the line's own key when two serials are equal.
struct OrderMap {
    static constexpr DocumentTables tables{"SPOrd", "SPOrdId", "SPOrdDet", "SrNo, SPOrdDetId"};
    template <class Each>
    static void header(OrderHeader& h, Each&& each) {
        eachNumberColumn(each, h.docPref, h.docNo, h.docDate);
        each("DocRmk", h.remark);
    }
    template <class Each>
    static void line(OrderLine& l, Each&& each) {
        each("SrNo", l.srNo);
        eachLineQuantityColumn(l, each);
    }
};

TEST_F(DocumentLoadTest, AKindWithTablesOfItsOwnReadsThemByItsKey) {
    DocStore store(cnDat);
    WriteResult st;
    store.insertRow(
        QStringLiteral("SPOrd"),
        {QStringLiteral("SPOrdId"), QStringLiteral("DocPref"), QStringLiteral("DocNo"),
         QStringLiteral("DocDate"), QStringLiteral("DocRmk")},
        {4, QStringLiteral("SO"), 12, QStringLiteral("2024-05-09"), QStringLiteral("urgent")}, st);
    // The date and remark columns are not named in this insert, so they are Null for order 5.
    store.insertRow(QStringLiteral("SPOrd"),
                    {QStringLiteral("SPOrdId"), QStringLiteral("DocPref"), QStringLiteral("DocNo")},
                    {5, QStringLiteral("SO"), 13}, st);
    for (const auto& [id, sr, prd] : {std::tuple{1, 2, 8}, {2, 1, 9}, {3, 1, 7}})
        store.insertRow(QStringLiteral("SPOrdDet"),
                        {QStringLiteral("SPOrdDetId"), QStringLiteral("SPOrdId"),
                         QStringLiteral("SrNo"), QStringLiteral("PrdId"), QStringLiteral("Qty"),
                         QStringLiteral("UnitId"), QStringLiteral("Rate")},
                        {id, id == 3 ? 5 : 4, sr, prd, 1.5 * id, 2, 99.25}, st);
    ASSERT_TRUE(st.ok) << st.message().toStdString();

    OrderHeader h;
    QList<OrderLine> lines;
    ASSERT_TRUE(loadDocument(store, 4, OrderMap{}, h, lines, st)) << st.message().toStdString();
    EXPECT_EQ(h.docPref + QString::number(h.docNo), QStringLiteral("SO12"));
    EXPECT_EQ(h.docDate, QDate(2024, 5, 9));
    EXPECT_EQ(h.remark, QStringLiteral("urgent"));
    ASSERT_EQ(lines.size(), 2);
    // Serial 1 belongs to line id 2, so its product 9 comes first; the line with product 8 and
    // quantity 1.5 follows, although it was inserted earlier.
    EXPECT_EQ(lines[0].prdId, 9);
    EXPECT_EQ(lines[1].prdId, 8);
    EXPECT_DOUBLE_EQ(lines[1].qty, 1.5);
    EXPECT_DOUBLE_EQ(lines[1].rate, 99.25);

    // A header without a date or remark reads them empty; its one line alone.
    ASSERT_TRUE(loadDocument(store, 5, OrderMap{}, h, lines, st));
    // The same header and list still hold order 4's values when this read starts, so an empty
    // result proves that Nulls overwrite what was there.
    EXPECT_FALSE(h.docDate.isValid());
    EXPECT_TRUE(h.remark.isEmpty());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].prdId, 7);
}

// A map that names a column the table lacks fails the read and says so.
struct MisspeltMap {
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(LoadedHeader& h, Each&& each) {
        // TradeMap calls this column DocRmk; the different spelling is what makes the read fail.
        each("DocRemark", h.remark);
    }
    template <class Each>
    static void line(LoadedLine& l, Each&& each) {
        each("SrNo", l.srNo);
    }
};

TEST_F(DocumentLoadTest, AColumnTheTableLacksFailsTheRead) {
    Document d = makeDocument(165, QStringLiteral("INV"), 7, 1);
    const long long spId = saveNew(d);
    DocStore store(cnDat);
    WriteResult st;
    LoadedHeader h;
    QList<LoadedLine> lines;
    // Unlike a document that is not found, this returns false with the status no longer good.
    EXPECT_FALSE(loadDocument(store, spId, MisspeltMap{}, h, lines, st));
    EXPECT_FALSE(st.ok);
}

}  // namespace
}  // namespace hal::test
