// The standard text bill (pur.txt): the kinds' headers and footers, the line
// block with its wrapped names and its body of at least 25 lines, against
// golden files for the sales invoice and the goods received note.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/result_notes.h"
#include "core/shown.h"
#include "golden.h"
#include "invoice_print_fixture.h"
#include "printing/print_settings.h"
#include "printing/standard_bill_text.h"
#include "printing/text_primitives.h"

namespace hal::test {
namespace {

QList<QByteArray> billLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);  // the CR
    return lines;
}

int lineWith(const QList<QByteArray>& lines, const QByteArray& text) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text)) return i;
    return -1;
}

class StandardBillTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        if (HasFatalFailure()) return;
        party = addParty(QStringLiteral("Bharat Forge Ltd"));
        bar = addProduct(QStringLiteral("Bright Bar EN8 25mm"), QStringLiteral("BB25"),
                         QStringLiteral("Bright Bar"), QString(), QString(), kgUnit);
        nut = addProduct(QStringLiteral("Hex Nut M12"), QStringLiteral("HN12"),
                         QStringLiteral("Hex Nut"), QString(), QString(), kgUnit);
    }
    // Prints the document of `kind` and returns the bytes sent.
    QByteArray print(int kind, long long spId) {
        printedId = spId;
        const int before = int(port.jobs.size());
        EXPECT_TRUE(test::shown(PrintStandardBill(*session, printedId, kind, port), prompter()))
            << prompter().texts().join(u'\n').toStdString();
        EXPECT_EQ(int(port.jobs.size()), before + 1);
        return port.jobs.isEmpty() ? QByteArray() : port.jobs.last().bytes;
    }
    QString purPath() {
        return QDir(shownRead(prompter(),
                              [&](WriteResult& st) {
                                  return GetLocalFolder(*session, session->intSelNewId, st);
                              }))
            .filePath(QStringLiteral("pur.txt"));
    }
    // A document with three short lines and every header field filled.
    long long threeLines(int kind, long long partyId, const QVariantMap& more = {}) {
        QVariantMap header = {{"DcNo", "DC-5"},
                              {"DcDate", "2023-06-10"},
                              {"DueDays", "30"},
                              {"PONo", "PO-7"},
                              {"PODate", "2023-06-01"},
                              {"DispDocNo", "LR-99"},
                              {"DispDocDate", "2023-06-14"},
                              {"DispThrough", "Road"},
                              {"Destination", "Chakan"},
                              {"TermsDelevary", "Door delivery"},
                              {"BillNo", "B-314"},
                              {"BillDate", "2023-06-12"},
                              {"DiscVal", 100},
                              {"STaxVal", 60},
                              {"AddOthVal", 5.5},
                              {"LessOthVal", 0.5}};
        for (auto it = more.begin(); it != more.end(); ++it) header[it.key()] = it.value();
        return saveDocument(kind, partyId,
                            {line(bar, kgUnit, 10, 125.5), line(nut, kgUnit, 12.5, 4),
                             line(bar, kgUnit, 1, 20, {{"Disc1Val", 25}})},
                            header);
    }
    long long party = 0, bar = 0, nut = 0;
};

TEST_F(StandardBillTest, SalesInvoiceOfThreeLinesIsSixtyFourLines) {
    const QList<QByteArray> lines = billLines(print(7, threeLines(7, party)));
    expectGolden(QStringLiteral("pur.txt"), port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), 64);  // header 18, body 25, rule, footer 20
    EXPECT_EQ(lines[1], QByteArray(25, ' ') + "\x0eSALES INVOICE");
    EXPECT_EQ(lines[4], "\x12  Plot 14, MIDC" + QByteArray(25, ' ') + "  DocNo" +
                            QByteArray(13, ' ') + ": INV/ 42" + QByteArray(11, ' '));
    // The order number's label is followed by a colon and two blanks.
    EXPECT_EQ(lines[8], QByteArray(40, '-') + "  Buyer's Order No  :  PO-7" + QByteArray(14, ' '));
    EXPECT_EQ(lines[16].trimmed(), "Sr Particulars" + QByteArray(30, ' ') + "Qty" +
                                       QByteArray(10, ' ') + "Rate" + QByteArray(8, ' ') +
                                       "Amount");
    // Three row lines, 22 empty lines, the rule.
    EXPECT_EQ(lines[18], "  1  Bright Bar EN8 25mm" + QByteArray(21, ' ') + "  10" +
                             QByteArray(8, ' ') + "125.50" + QByteArray(7, ' ') + "1255.00");
    EXPECT_TRUE(lines[19].startsWith("  2  Hex Nut M12")) << lines[19].toStdString();
    EXPECT_TRUE(lines[19].mid(45).startsWith("12.5")) << lines[19].toStdString();
    EXPECT_TRUE(lines[20].endsWith("-5.00")) << lines[20].toStdString();  // 20 less 25
    for (int i = 21; i < 43; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[43], QByteArray(80, '-'));
    // Totals: lines 1300.00, net 1300 - 100 + 60 + 5.50 - 0.50 = 1265.00.
    EXPECT_TRUE(lines[44].endsWith("Gross : " + QByteArray(7, ' ') + "1300.00"));
    EXPECT_TRUE(lines[44].contains("23.5")) << lines[44].toStdString();
    EXPECT_TRUE(lines[51].endsWith("Net Amount" + QByteArray(13, ' ') + "1265.00"))
        << lines[51].toStdString();
    const QString words = AmountInWords(1265, kWordsIndian);
    EXPECT_EQ(lines[47].left(45), ("  " + words.left(43)).leftJustified(45).toLatin1());
    EXPECT_EQ(lines[48].left(45), ("   " + words.mid(43, 42)).leftJustified(45).toLatin1());
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
}

TEST_F(StandardBillTest, GoodsReceivedNotePrintsTheNetAmountItsWordsSpell) {
    const QList<QByteArray> lines = billLines(print(9, threeLines(9, party)));
    expectGolden(QStringLiteral("pur_grn.txt"), port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), 17 + 25 + 1 + 15);
    EXPECT_EQ(lines[1], QByteArray(23, ' ') + "\x0eGOODS RECEIVED NOTE");
    const int total = lineWith(lines, "Net Amount : ");
    ASSERT_EQ(total, 43);
    // The net amount beside the label, the same amount in words.
    EXPECT_TRUE(lines[total].endsWith("1265.00")) << lines[total].toStdString();
    const QString words = AmountInWords(1265, kWordsIndian);
    EXPECT_EQ(lines[total + 3], ("  " + words.left(65)).leftJustified(70).toLatin1());
    EXPECT_EQ(lines.last(), QByteArray(80, '-'));
}

TEST_F(StandardBillTest, PartyWithoutAddressChangesTheHeightOfSomeKindsOnly) {
    const long long bare = addParty(QStringLiteral("Walk-in Customer"), false);
    struct Case {
        int kind;
        int headerWith;
        int fewerWithout;
    };
    const Case cases[] = {{7, 18, 0}, {12, 18, 0}, {10, 17, 0},
                          {8, 17, 2}, {9, 17, 3},  {11, 17, 3}};
    for (const Case& c : cases) {
        const QList<QByteArray> with = billLines(print(c.kind, threeLines(c.kind, party)));
        const QList<QByteArray> without = billLines(print(c.kind, threeLines(c.kind, bare)));
        // The caption line closes every header, two lines before the body.
        EXPECT_EQ(lineWith(with, "Particulars") + 2, c.headerWith) << c.kind;
        EXPECT_EQ(lineWith(without, "Particulars") + 2, c.headerWith - c.fewerWithout) << c.kind;
        EXPECT_EQ(with.size() - without.size(), c.fewerWithout) << c.kind;
        EXPECT_GE(lineWith(without, " M/s. Walk-in Customer"), 0) << c.kind;
    }
    // Without an address the purchase voucher's date has no colon.
    const QList<QByteArray> purchase = billLines(print(8, threeLines(8, bare)));
    EXPECT_EQ(purchase[11], QByteArray(42, ' ') + "Dated" + QByteArray(13, ' ') + "  12/06/2023" +
                                QByteArray(8, ' '));
}

TEST_F(StandardBillTest, ADateGoesOutWithItsNumber) {
    // Every number empty, every date of theirs set: no kind prints those dates.
    const QVariantMap noNumbers = {{"DcNo", ""}, {"PONo", ""}, {"DispDocNo", ""}, {"BillNo", ""}};
    for (int kind : {7, 8, 9, 10, 11, 12}) {
        const QByteArray bytes = print(kind, threeLines(kind, party, noNumbers));
        for (const char* date : {"10/06/2023", "01/06/2023", "14/06/2023", "12/06/2023"})
            EXPECT_FALSE(bytes.contains(date)) << kind << ' ' << date;
        EXPECT_TRUE(bytes.contains("15/06/2023")) << kind;  // the document's own date
    }
    // The delivery note is its number, a blank and its date: the blank alone.
    const QList<QByteArray> lines = billLines(print(7, threeLines(7, party, noNumbers)));
    const int at = lineWith(lines, "Delivery Note");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[at].mid(42), "Delivery Note     :  " + QByteArray(17, ' '));
}

TEST_F(StandardBillTest, LongTermsOfDeliveryContinueOnTheNextLine) {
    const QString terms = QStringLiteral("Ex works Bhosari, by road");  // 25 characters
    ASSERT_EQ(terms.size(), 25);
    for (int kind : {7, 10}) {
        const QList<QByteArray> lines =
            billLines(print(kind, threeLines(kind, party, {{"TermsDelevary", terms}})));
        const int at = lineWith(lines, "Terms of Delivery ");
        ASSERT_GE(at, 0);
        EXPECT_TRUE(lines[at].endsWith(": Ex works Bhosari, ")) << lines[at].toStdString();
        EXPECT_EQ(lines[at + 1], QByteArray(50, ' ') + "by road");
        EXPECT_EQ(lines[at + 2], QByteArray(80, '-'));
    }
    // Exactly 18 characters: no further line.
    const QList<QByteArray> lines =
        billLines(print(7, threeLines(7, party, {{"TermsDelevary", "Ex works Bhosari, "}})));
    EXPECT_EQ(lines.size(), 64);
}

TEST_F(StandardBillTest, LongNamesWrapAndWideFiguresPrintWhole) {
    const QString name = QString(40, u'a') + QString(38, u'b') + QString(22, u'c');
    const long long longName = addProduct(name, QStringLiteral("LN"), QStringLiteral("Long"),
                                          QString(), QString(), kgUnit);
    DocumentLine hundred = line(nut, kgUnit, 12345, 1);
    hundred.srNo = 100;
    const long long spId = saveDocument(7, party, {line(longName, kgUnit, 1, 1), hundred});
    const QList<QByteArray> lines = billLines(print(7, spId));
    EXPECT_EQ(lines[18].mid(5, 40), QByteArray(40, 'a'));
    EXPECT_EQ(lines[19], QByteArray(6, ' ') + QByteArray(38, 'b'));
    EXPECT_EQ(lines[20], QByteArray(6, ' ') + QByteArray(22, 'c') + QByteArray(16, ' '));
    // The serial number and the quantity are printed whole.
    EXPECT_TRUE(lines[21].startsWith("  100 Hex Nut M12")) << lines[21].toStdString();
    EXPECT_TRUE(lines[21].contains(" 12345 ")) << lines[21].toStdString();
    // Four body lines: 21 empty lines before the rule.
    for (int i = 22; i < 43; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[43], QByteArray(80, '-'));
}

TEST_F(StandardBillTest, ThirtyLinesPushTheFooterDown) {
    QList<DocumentLine> items;
    for (int i = 0; i < 30; ++i) items.append(line(nut, kgUnit, 1, 1));
    const QList<QByteArray> lines = billLines(print(7, saveDocument(7, party, items)));
    ASSERT_EQ(lines.size(), 18 + 30 + 1 + 20);
    EXPECT_TRUE(lines[47].startsWith("  30 Hex Nut M12"));
    EXPECT_EQ(lines[48], QByteArray(80, '-'));
}

TEST_F(StandardBillTest, OtherKindsSendAnEmptyFileAndAMissingDocumentNone) {
    const long long spId = saveDocument(77, party, {line(nut, kgUnit, 1, 1)});
    EXPECT_TRUE(print(77, spId).isEmpty());

    port.jobs.clear();
    QFile::remove(purPath());
    printedId = 999;
    EXPECT_FALSE(test::shown(PrintStandardBill(*session, printedId, 7, port), prompter()));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Bill is deleted by somebody."));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Message"));
    EXPECT_TRUE(port.jobs.isEmpty());
    EXPECT_FALSE(QFile::exists(purPath()));
}

TEST_F(StandardBillTest, FailedDeliveryIsReported) {
    port.fail = true;
    printedId = threeLines(7, party);
    EXPECT_FALSE(test::shown(PrintStandardBill(*session, printedId, 7, port), prompter()));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("The printer is not ready."));
    // The file was complete and closed before it was sent.
    EXPECT_EQ(billLines(readFileBytes(purPath())).size(), 64);
}

TEST_F(StandardBillTest, NullFieldsPrintEmptyAndAmountsAsZero) {
    const long long spId = saveDocument(10, party, {line(nut, kgUnit, 2, 3)});
    execSql(session->cnDat,
            QStringLiteral("UPDATE SP SET DueDays = NULL, PONo = NULL, Destination = NULL, "
                           "DiscVal = NULL, STaxVal = NULL, TermsDelevary = NULL WHERE SPId = ?"),
            {spId});
    const QList<QByteArray> lines = billLines(print(10, spId));
    ASSERT_EQ(lines.size(), 17 + 25 + 1 + 15);
    EXPECT_TRUE(lines[43].endsWith("6.00")) << lines[43].toStdString();
}

TEST_F(StandardBillTest, CompanyBlockAndCertificate) {
    Session& s = *session;
    s.strCompName = QStringLiteral("Shree Ganesh Engineering Works");
    s.strCompAdd1 = QStringLiteral("Plot 14");
    s.strCompAdd2 = QStringLiteral("MIDC");
    s.strCompCity = QStringLiteral("Pune");
    s.strCompPin = QStringLiteral("411026");
    s.strCompState = QStringLiteral("Maharashtra");
    s.strCompCountry = QStringLiteral("India");
    s.strCompPhone = QStringLiteral("p1");
    s.strCompPhone2 = QStringLiteral("p2");
    const QStringList block = PrintBillCompanyBlock(s);
    ASSERT_EQ(block.size(), 5);
    EXPECT_EQ(block[1], QString(10, u' ') + QChar(14) + s.strCompName);
    EXPECT_EQ(block[2], QString(34, u' ') + QStringLiteral("Plot 14 MIDC") + QString(34, u' '));
    EXPECT_EQ(block[3].trimmed(), QStringLiteral("Pune-411026, Maharashtra, India. Phone: p1, p2"));
    const QStringList certificate = PrintBillCertificate(s);
    ASSERT_EQ(certificate.size(), 8);
    EXPECT_EQ(certificate[0], QString(50, u' ') + s.strCompName);
    EXPECT_EQ(certificate[5], QChar(15) + QStringLiteral(" Subject to Pune Jurisdiction only.") +
                                  QChar(18) + QString(35, u' ') + QStringLiteral("Signature"));
    EXPECT_EQ(certificate[7], QString());
}

}  // namespace
}  // namespace hal::test
