// The e-way bill file of a saved invoice, against a golden file.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/result_notes.h"
#include "core/shown.h"
#include "gst_fixture.h"
#include "sales/invoice_commands.h"
#include "tax/eway_bill.h"

namespace hal::test {
namespace {

// Stores one known invoice, runs the e-way bill writer on it and reads the resulting file back.
// The company details set here go into the session, so they must be in place before writeBill()
// runs.
class EwayBillTest : public GstTest {
  protected:
    void SetUp() override {
        GstTest::SetUp();
        session->strCompName = "Shree Ganesh Traders";
        session->strCompAdd1 = "12 Market Road";
        session->strCompAdd2 = "Opp. Bus Stand";
        session->strCompCity = "Nashik";
        session->strCompPin = "422001";
    }
    // Invoice A/125 with three lines to the consignee.
    long long invoice(long long consignee, long long firstProduct) {
        // The two unit codes differ in form, one with a dash and one plain, and the two product
        // codes differ in length, four digits against six.
        const long long box = unit("Boxes", "BOX-BOX");
        const long long nos = unit("Numbers", "NOS");
        const long long bolt = product("Bolt", "7318", box, "M8 x 40");
        const long long nut = product("Nut", "731816", nos);
        // The last argument fills header columns that document() does not name itself. Its RoundUp
        // of -0.5 replaces the 0 that document() first stores.
        const long long sp = document(165, QDate(2018, 5, 7), consignee, "A/", 125,
                                      {{"DistKM", 120.0},
                                       {"TrptMode", "Road"},
                                       {"TPTName", "Speed Roadways"},
                                       {"DispDocNo", "LR-77"},
                                       {"LRDate", "2018-05-08"},
                                       {"VehNo", "MH15AB1234"},
                                       {"RoundUp", -0.5}});
        // The amounts agree with each other: 10 x 150.5 = 1505, less the discount of 5 is 1500,
        // and 9% of that is 135 for each half of the tax.
        line(sp, {{"SrNo", 1},
                  {"PrdId", firstProduct ? firstProduct : bolt},
                  {"UnitId", box},
                  {"Qty", 10.0},
                  {"Qty1", 2.0},
                  {"Rate", 150.5},
                  {"Disc1Val", 5.0},
                  {"STax1Rate", 9.0},
                  {"STax1Val", 135.0},
                  {"SGSTRate", 9.0},
                  {"SGSTVal", 135.0}});
        // Here 100 x 2.5 = 250, so 2.5% gives 6.25 for each half and the 1% cess gives 2.5. The
        // serial number 3 is stored before number 2, so the order of insertion differs from the
        // order of SrNo.
        line(sp, {{"SrNo", 3},
                  {"PrdId", nut},
                  {"UnitId", nos},
                  {"Qty", 100.0},
                  {"Rate", 2.5},
                  {"STax1Rate", 2.5},
                  {"STax1Val", 6.25},
                  {"SGSTRate", 2.5},
                  {"SGSTVal", 6.25},
                  {"CESSRate", 1.0},
                  {"CESSVal", 2.5}});
        // No tax columns are given, so line() stores them as 0 and this line is an untaxed 4 x 25
        // = 100.
        line(sp, {{"SrNo", 2}, {"PrdId", nut}, {"UnitId", nos}, {"Qty", 4.0}, {"Rate", 25.0}});
        return sp;
    }
    // The invoice's e-way bill written, what the writer told shown.
    bool writeBill(long long spId) {
        return shownRead(prompter(),
                         [&](WriteResult& st) { return gst::WriteEwayBill(*session, spId, st); });
    }
    // A file that cannot be opened reads as empty bytes, so a bill that was not written fails the
    // comparisons instead of stopping the test here. The default number is the one invoice() gives
    // its document.
    QByteArray written(long long docNo = 125) {
        QFile f(gst::ewayBillPath(*session, docNo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(EwayBillTest, FileOfAThreeLineInvoiceMatchesTheGoldenFile) {
    const long long to =
        party("Deccan Stores", "27AAACD4321D1Z9", "27", "27-Maharashtra",
              {{"MAdd1", "4 Station Road"}, {"MCity", "Pune"}, {"MPin", "411001"}});
    const long long sp = invoice(to, 0);
    ASSERT_TRUE(writeBill(sp));
    // Both products carry a code, so the writer has nothing to warn about.
    EXPECT_TRUE(prompter().shown().isEmpty());
    QFile golden(QStringLiteral(TAX_GOLDEN_DIR "/eway_bill_A125.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(written().toStdString(), golden.readAll().toStdString());
    // Written twice: one file, the same bytes.
    ASSERT_TRUE(writeBill(sp));
    // A second bill appended to the first would leave text after the closing brace, which fromJson
    // rejects, and isObject() would then be false.
    EXPECT_TRUE(QJsonDocument::fromJson(written()).isObject());
}

TEST_F(EwayBillTest, QuotesAreEscapedAndEmptyValuesStillParse) {
    // The quotes and the ampersand test the escaping. With no address details given, the pin code
    // is empty, and the state code and name are empty too.
    const long long to = party("A \"B\" & Co", "27AAACD4321D1Z9", "", "", {});
    const long long bare = product("Unmarked", "", 0);
    const long long sp = invoice(to, bare);
    ASSERT_TRUE(writeBill(sp));
    // The header's first product and its item both lack the code.
    EXPECT_EQ(
        prompter().texts(),
        QStringList({"Please enter HSN code of all products. JSON file will not be correct.",
                     "Please enter HSN code of all products. JSON file will not be correct."}));
    const QByteArray bytes = written();
    // The raw bytes are checked before parsing, because a parsed value no longer shows how it was
    // escaped or whether the empty pin code became a bare 0.
    EXPECT_TRUE(bytes.contains("\"toTrdName\":\"A \\\"B\\\" & Co\","));
    EXPECT_TRUE(bytes.contains("\"toPincode\":0,"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject bill = doc.object()["billLists"].toArray()[0].toObject();
    EXPECT_EQ(bill["toTrdName"].toString(), "A \"B\" & Co");
    EXPECT_EQ(bill["itemList"].toArray()[0].toObject()["hsnCode"].toInt(), 0);
}

TEST_F(EwayBillTest, InvoiceButtonWritesThroughTheInstalledWriter) {
    const long long to =
        party("Deccan Stores", "27AAACD4321D1Z9", "27", "27-Maharashtra", {{"MPin", "411001"}});
    const long long sp = invoice(to, 0);
    // The writer is a program-wide hook. It is taken out again before the assertions, since a
    // failing ASSERT leaves the test at once and would otherwise leave the hook set for later
    // tests.
    sales::setEwayBillWriter(&gst::WriteEwayBill);
    sales::ExportEwayBill(*session, sp, to).show(prompter());
    sales::setEwayBillWriter({});
    ASSERT_FALSE(prompter().texts().isEmpty());
    // The comparison covers the fixed words and leaves open what follows them.
    EXPECT_TRUE(prompter().texts().last().startsWith(
        "JSON file for E-Way bill GST has been created at location "));
    EXPECT_FALSE(written().isEmpty());
}

}  // namespace
}  // namespace hal::test
