// Cash and credit memos, sales returns and delivery challans on 8x6 and 6x6
// stationery: their headers, page changes with carried totals and footers,
// against golden files; every page 36 lines.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/shown.h"
#include "golden.h"
#include "invoice_print_fixture.h"
#include "printing/quotation_text.h"
#include "printing/text_primitives.h"

namespace hal::test {
namespace {

QList<QByteArray> memoLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);  // the CR
    return lines;
}

int countWith(const QList<QByteArray>& lines, const QByteArray& text) {
    int n = 0;
    for (const QByteArray& l : lines) n += l.contains(text) ? 1 : 0;
    return n;
}

int firstWith(const QList<QByteArray>& lines, const QByteArray& text) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text)) return i;
    return -1;
}

class MemoTextTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        if (HasFatalFailure()) return;
        customer = addParty(QStringLiteral("Bharat Forge Ltd"));
        cash = addParty(QStringLiteral("Cash Sales"), false);
        const long long grpId = GetNextKey(session->cnMst, QStringLiteral("ActGrpMst"),
                                           QStringLiteral("ActGrpId"), prompter());
        insert(session->cnMst, QStringLiteral("ActGrpMst"),
               {{"ActGrpId", grpId}, {"NewId", companyId}, {"ActGrpType", "Cash"}});
        execSql(session->cnMst, QStringLiteral("UPDATE ActMst SET ActGrpId = ? WHERE ActId = ?"),
                {grpId, cash});
        nut = addProduct(QStringLiteral("Hex Nut M12"), QStringLiteral("HN12"),
                         QStringLiteral("Hex Nut"), QString(), QString(), kgUnit);
        for (int kind : {7, 10, 11, 171}) setMargins(kind, 0, 0);
        session->strCompSSTNo = QStringLiteral("MVAT 27123456789V");
        session->strCompCSTNo = QStringLiteral("CST 27123456789C");
    }
    // A document of `count` lines of 1 Kg at 10.00.
    long long document(int kind, int count, const QVariantMap& header = {}) {
        QList<DocumentLine> items;
        for (int i = 0; i < count; ++i) items.append(line(nut, kgUnit, 1, 10));
        QVariantMap h = {{"cntid", customer},
                         {"Destination", "Chakan"},
                         {"DispThrough", "Road"},
                         {"DueDays", "30"}};
        for (auto it = header.begin(); it != header.end(); ++it) h[it.key()] = it.value();
        return saveDocument(kind, kind == 7 ? cash : customer, items, h);
    }
    QList<QByteArray> print(int kind, long long spId, bool wide, int layout = kBill8X6Memo) {
        printedId = spId;
        const int before = int(port.jobs.size());
        EXPECT_TRUE(
            wide ? test::shown(PrintBill8X6(*session, printedId, kind, port, layout), prompter())
                 : test::shown(PrintBill6X6(*session, printedId, kind, port), prompter()))
            << prompter().texts().join(u'\n').toStdString();
        EXPECT_EQ(int(port.jobs.size()), before + 1);
        return port.jobs.isEmpty() ? QList<QByteArray>() : memoLines(port.jobs.last().bytes);
    }
    long long customer = 0, cash = 0, nut = 0;
};

// Each kind over two pages: pages of 36 lines, the carried and brought
// forward totals, one footer.
TEST_F(MemoTextTest, EveryKindOverTwoPagesKeepsThirtySixLinesAPage) {
    struct Case {
        int kind;
        bool wide;
        int layout;
        int body;  // body lines of the first page
        const char* golden;
        QByteArray footerMark;
    };
    const QList<Case> cases = {
        {7, true, kBill8X6Memo, 17, "Bill8X6_memo.txt", "For Shree Ganesh"},
        {7, true, kBill8X6MemoWithInterest, 15, "Bill8X6_cashmemo.txt", "Interest @ 24%"},
        {11, true, kBill8X6Memo, 17, nullptr, "For Shree Ganesh"},
        {11, true, kBill8X6MemoWithInterest, 16, nullptr, "Interest @ 24%"},
        {10, true, 0, 22, "Bill8X6_challan.txt", " Total: "},
        {7, false, 0, 17, nullptr, "For Shree Ganesh"},
        {11, false, 0, 17, "Bill6X6_return.txt", "For Shree Ganesh"},
        {10, false, 0, 21, nullptr, " Total: "},
    };
    for (const Case& c : cases) {
        const QList<QByteArray> lines =
            print(c.kind, document(c.kind, c.body + 3), c.wide, c.layout);
        const std::string what =
            std::to_string(c.kind) + (c.wide ? " 8x6 " : " 6x6 ") + std::to_string(c.layout);
        if (c.golden) expectGolden(QString::fromLatin1(c.golden), port.jobs.last().bytes);
        ASSERT_EQ(lines.size(), 72) << what;
        EXPECT_EQ(countWith(lines, c.footerMark), 1) << what;
        const int cf = firstWith(lines, " C/F ");
        const int bf = firstWith(lines, " B/F ");
        ASSERT_GE(cf, 0) << what;
        ASSERT_GE(bf, 36) << what;
        // Quantity and line amounts carried from page 1 to page 2.
        const QByteArray qty = QByteArray::number(c.body) + ".00";
        const QByteArray amount = QByteArray::number(c.body * 10) + ".00";
        EXPECT_TRUE(lines[cf].contains(" " + qty) && lines[cf].endsWith(amount))
            << what << lines[cf].toStdString();
        EXPECT_EQ(lines[bf].trimmed(), lines[cf].trimmed().replace("C/F", "B/F")) << what;
        EXPECT_GE(countWith(lines, "Page No 1"), 1) << what;
        EXPECT_GE(countWith(lines, "Page No 2"), 1) << what;
    }
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
}

TEST_F(MemoTextTest, MemoTitleByTheAccountsGroupAndTheCustomerOfTheSale) {
    QList<QByteArray> lines = print(7, document(7, 1), true);
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[0].trimmed(), "CASH MEMO");
    EXPECT_EQ(lines[3], " Bill No.: INV/42" + QByteArray(9, ' ') + " Date: 15/06/2023   \x0f" +
                            "DC No   : " + QByteArray(15, ' ') + " Date: ");
    EXPECT_EQ(lines[4], "\x12 Customer: Bharat Forge Ltd" + QByteArray(19, ' ') + "\x0f" +
                            "Order No: " + QByteArray(15, ' ') + " Date: \x12");
    // One page: no page number after the words caption.
    EXPECT_EQ(lines[28], "  Amount In Words : ");
    EXPECT_EQ(lines[30], "\x12  \x0f");
    EXPECT_EQ(lines[31].left(43),
              "  \x0f"
              "Destination : Chakan" +
                  QByteArray(20, ' '));

    // Freight charged to the customer is printed below the destination.
    lines = print(7, document(7, 1, {{"FreightType", "1"}, {"FreightVal", 150}}), true);
    EXPECT_EQ(lines[32],
              "\x12  \x0f"
              "Freight : " +
                  QByteArray(4, ' ') + "150.00");
    lines = print(7, document(7, 1, {{"FreightType", "2"}, {"FreightVal", 150}}), true);
    EXPECT_EQ(lines[32], "");

    const long long credit =
        saveDocument(7, customer, {line(nut, kgUnit, 1, 10)}, {{"cntid", customer}});
    lines = print(7, credit, false);
    EXPECT_EQ(lines[0].trimmed(), "CREDIT MEMO");
    EXPECT_EQ(lines[4], "  Customer : Bharat Forge Ltd");
}

TEST_F(MemoTextTest, InterestADayAndWordsOverTwoLines) {
    // 36500.00: an interest a day of 24.00.
    QList<QByteArray> lines = print(
        7,
        saveDocument(7, cash, {line(nut, kgUnit, 1, 36500)}, {{"cntid", customer}, {"STaxVal", 0}}),
        true, kBill8X6MemoWithInterest);
    const int interest = firstWith(lines, "Interest @ 24% p.a. per day interest Rs. ");
    ASSERT_GE(interest, 0);
    EXPECT_EQ(lines[interest], "Interest @ 24% p.a. per day interest Rs. 24.00");

    // Words longer than 100 (80 on 6x6) characters run on to the next line.
    const long long big =
        saveDocument(7, cash, {line(nut, kgUnit, 1, 987654321.99)}, {{"cntid", customer}});
    const QString words = AmountInWords(987654321.99, kWordsIndian) + QStringLiteral(" Only");
    ASSERT_GT(words.size(), 100);
    lines = print(7, big, true);
    int at = firstWith(lines, "Amount In Words") + 1;
    EXPECT_EQ(lines[at], "\x12  \x0f" + words.left(100).toLatin1() + "_");
    EXPECT_EQ(lines[at + 1], "\x12  \x0f" + words.mid(100).toLatin1());
    lines = print(7, big, false);
    at = firstWith(lines, "Amount In Words") + 1;
    EXPECT_EQ(lines[at], "\x12  \x0f" + words.left(80).toLatin1() + "_");
    EXPECT_EQ(lines[at + 1], "\x12  \x0f" + words.mid(80, 80).toLatin1());
}

TEST_F(MemoTextTest, CompanyNameCentredInCondensedDoubleWidth) {
    struct Case {
        bool wide;
        int length;
        int lead;
    };
    const Case cases[] = {{true, 64, 0}, {true, 63, 1}, {false, 39, 0}, {false, 38, 1}};
    const long long spId = document(7, 1);
    for (const Case& c : cases) {
        session->strCompName = QString(c.length, u'N');
        const QList<QByteArray> lines = print(7, spId, c.wide);
        EXPECT_EQ(lines[1], "\x12" + QByteArray(c.lead, ' ') + "\x0e\x0f" +
                                QByteArray(c.length, 'N') + "\x12")
            << c.length;
    }
}

TEST_F(MemoTextTest, OtherChallanNeverChangesPages) {
    QList<QByteArray> lines = print(171, document(171, 3), false);
    expectGolden(QStringLiteral("Bill6X6_challan171.txt"), port.jobs.last().bytes);
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[2], QByteArray(9, ' ') + "\x0e" + "DELIVERY CHALLAN\x12");
    // Thirty lines run past the body and the footer follows the last one.
    lines = print(171, document(171, 30), true);
    EXPECT_EQ(countWith(lines, " C/F "), 0);
    EXPECT_EQ(lines.size(), 6 + 30 + 7);
}

TEST_F(MemoTextTest, NullFieldsPrintEmpty) {
    const long long spId = document(7, 2);
    execSql(session->cnDat,
            QStringLiteral("UPDATE SP SET Destination = NULL, DispThrough = NULL, DueDays = NULL, "
                           "DiscVal = NULL, FreightVal = NULL, FreightType = NULL WHERE SPId = ?"),
            {spId});
    const QList<QByteArray> lines = print(7, spId, true);
    ASSERT_EQ(lines.size(), 36);
    EXPECT_TRUE(lines[31].endsWith("  Payment Terms:  Days")) << lines[31].toStdString();
}

}  // namespace
}  // namespace hal::test
