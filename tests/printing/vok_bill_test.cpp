// The excise invoice on pre-printed stationery (VOKBill.txt): the header on
// every page, pages of one length, the supplier's code lines, the footer's
// tax form, duty and the grand total to the whole rupee.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "golden.h"
#include "invoice_print_fixture.h"
#include "printing/print_settings.h"
#include "printing/text_primitives.h"
#include "printing/vok_bill_text.h"

namespace hal::test {
namespace {

QList<QByteArray> vokLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);  // the CR
    return lines;
}

class VokBillTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        if (HasFatalFailure()) return;
        docKind = 7;
        party = addParty(QStringLiteral("Bharat Forge Ltd"));
        nut = product(QStringLiteral("Hex Nut M12"), QStringLiteral("HT"), QStringLiteral("7318"));
    }
    long long product(const QString& name, const QString& grade, const QString& tariff) {
        const long long id = addProduct(name, QStringLiteral("C-") + name.left(6), name, QString(),
                                        QString(), kgUnit);
        execSql(session->cnMst,
                QStringLiteral("UPDATE PrdMst SET PrdSpec = ?, PrdTerifCls = ? WHERE PrdId = ?"),
                {grade, tariff, id});
        return id;
    }
    long long invoice(long long partyId, QList<DocumentLine> lines, const QVariantMap& more = {}) {
        QVariantMap header = {
            {"STaxType", "5"},         {"Destination", "Chakan"}, {"PONo", "PO-7"},
            {"PODate", "2023-06-01"},  {"TPTName", "VRL"},        {"LRNo", "LR-9"},
            {"LRDate", "2023-06-15"},  {"VehNo", "MH12AB1234"},   {"DueDays", "30"},
            {"IssDate", "2023-06-15"}, {"IssTime", "10:30"},      {"RemvDate", "2023-06-15"},
            {"RemvTime", "11:00"}};
        for (auto it = more.begin(); it != more.end(); ++it) header[it.key()] = it.value();
        return saveDocument(7, partyId, std::move(lines), header);
    }
    QList<DocumentLine> nuts(int count) {
        QList<DocumentLine> lines;
        for (int i = 0; i < count; ++i)
            lines.append(line(nut, kgUnit, 10, 2, {{"ExRate", 12.5}, {"ArtNo", 1}}));
        return lines;
    }
    QByteArray print(long long spId, VokBillLines kind = VokBillLines::Normal) {
        printedId = spId;
        const int before = int(port.jobs.size());
        EXPECT_TRUE(test::shown(PrintVOKBill(*session, printedId, docKind, port, kind), prompter()))
            << prompter().texts().join(u'\n').toStdString();
        EXPECT_EQ(int(port.jobs.size()), before + 1);
        return port.jobs.isEmpty() ? QByteArray() : port.jobs.last().bytes;
    }
    // The page length with margins of 1 and 1.
    static constexpr int kPage =
        1 + kVokBillHeaderLines + kVokBillBodyLines + kVokBillFooterLines + 1;
    long long party = 0, nut = 0;
};

TEST_F(VokBillTest, NinthShortLineOpensPageTwoWithTheWholeHeader) {
    setMargins(7, 1, 1);
    setPartyCode(nut, party, QStringLiteral("SUP-1"));
    const QList<QByteArray> lines = vokLines(print(invoice(
        party, nuts(9), {{"ExcVal", 22.5}, {"ETVal", 0.45}, {"STaxRate", 4}, {"STaxVal", 8.12}})));
    expectGolden(QStringLiteral("VOKBill.txt"), port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), 2 * kPage);
    // Page 1: top margin, the party block at column 57, the document data.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "\x12" + QByteArray(56, ' ') + "Bharat Forge Ltd" + QByteArray(12, ' '));
    EXPECT_TRUE(lines[5].endsWith("ECC No : ECC-33" + QByteArray(13, ' ')));
    EXPECT_TRUE(lines[7].startsWith(QByteArray(43, ' ') + "\x0e\x0fINV/42"));
    EXPECT_TRUE(lines[16].contains("9.00        MH12AB1234")) << lines[16].toStdString();
    EXPECT_EQ(lines[18], QByteArray(45, ' ') + "30 Days");
    EXPECT_TRUE(lines[20].startsWith(QByteArray(15, ' ') + "7318, 7318, 731"))
        << lines[20].toStdString();
    EXPECT_TRUE(lines[20].endsWith("CST-11"));
    // Eight lines of two rows fill the body, one empty line makes it 17.
    const int body = 1 + kVokBillHeaderLines;
    EXPECT_EQ(lines[body], "   1 \x0f C-Hex Nu" + QByteArray(9, ' ') + "\x12Hex Nut M12(HT)" +
                               QByteArray(10, ' ') + "    10.00      2.00     20.00 12.50" +
                               "       2.50");
    EXPECT_EQ(lines[body + 1], QByteArray(15, ' ') + "S.No. SUP-1" + QByteArray(14, ' '));
    EXPECT_TRUE(lines[body + 14].startsWith("   8"));
    EXPECT_EQ(lines[body + 16], "");
    for (int i = body + 17; i < kPage; ++i) EXPECT_EQ(lines[i], "") << i;
    // Page 2: the same header again, then the ninth line.
    for (int i = 0; i < kVokBillHeaderLines + 1; ++i) EXPECT_EQ(lines[kPage + i], lines[i]) << i;
    EXPECT_TRUE(lines[kPage + body].startsWith("   9")) << lines[kPage + body].toStdString();
    // The footer: 180.00 of lines, the duty, 4 % sales tax, Form C on its
    // 11th line and 211.07 to the whole rupee.
    const int footer = kPage + body + kVokBillBodyLines;
    EXPECT_EQ(lines[footer], "\x12");
    EXPECT_EQ(lines[footer + 1], QByteArray(68, ' ') + QByteArray(12, ' ') + "180.00");
    EXPECT_EQ(lines[footer + 10],
              QByteArray(62, ' ') + "\x0f" + "Form C        " + "  0.00" + "\x12" + "       0.00");
    EXPECT_TRUE(lines[footer + 2].endsWith("22.50"));
    EXPECT_EQ(lines[footer + 7], QByteArray(68, ' ') + QByteArray(12, ' ') + "202.95");
    EXPECT_EQ(lines[footer + 8], QByteArray(68, ' ') + "\x0f     4.00\x12       8.12");
    EXPECT_TRUE(lines[footer + 12].endsWith(" 211.00"));
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
}

TEST_F(VokBillTest, GrandTotalGoesToTheWholeRupeeHalvesUp) {
    setMargins(7, 0, 0);
    struct Case {
        double rate;
        const char* printed;
        double words;
    };
    const Case cases[] = {{1234.5, "1235.00", 1235}, {1234.49, "1234.00", 1234}};
    for (const Case& c : cases) {
        const QList<QByteArray> lines =
            vokLines(print(invoice(party, {line(nut, kgUnit, 1, c.rate)})));
        ASSERT_EQ(lines.size(), kPage - 2);
        const int footer = kVokBillHeaderLines + kVokBillBodyLines;
        EXPECT_TRUE(lines[footer + 12].endsWith(c.printed)) << lines[footer + 12].toStdString();
        const QString words = AmountInWords(c.words, kWordsIndian);
        EXPECT_EQ(lines[footer + 11], ("     " + words.left(50).leftJustified(50)).toLatin1());
    }
}

TEST_F(VokBillTest, TaxFormsAndTheAddOtherAmountInPlaceOfSalesTax) {
    setMargins(7, 0, 0);
    const int footer = kVokBillHeaderLines + kVokBillBodyLines;
    struct Case {
        const char* type;
        QByteArray form;
    };
    const Case cases[] = {
        {"13", "              "}, {"4", "Against BC For"}, {"5.0", "Form C        "}};
    for (const Case& c : cases) {
        const QList<QByteArray> lines = vokLines(print(invoice(
            party, nuts(1), {{"STaxType", c.type}, {"AddOthRate", 2}, {"AddOthVal", 0.4}})));
        EXPECT_EQ(lines[footer + 10].mid(63, 14), c.form) << c.type;
        // No sales tax: the add-other rate and amount.
        EXPECT_EQ(lines[footer + 8], QByteArray(68, ' ') + "\x0f     2.00\x12       0.40");
    }
}

TEST_F(VokBillTest, LongNamesAreNeverSplitOverPagesAndPagesKeepTheirLength) {
    setMargins(7, 0, 0);
    const long long bolt = product(QStringLiteral("Hex Bolt M12 x 80 Grade 8.8"),
                                   QStringLiteral("Zinc plated"), QStringLiteral("7318"));
    // Seven short lines (14 rows) and a line of three rows: the body is full.
    QList<DocumentLine> items = nuts(7);
    items.append(line(bolt, kgUnit, 1, 1));
    QList<QByteArray> lines = vokLines(print(invoice(party, items)));
    ASSERT_EQ(lines.size(), kPage - 2);
    EXPECT_EQ(lines[kVokBillHeaderLines + 15].trimmed(), ".8(Zinc plated)");
    EXPECT_TRUE(lines[kVokBillHeaderLines + 16].trimmed().startsWith("S.No."));
    // Eight short lines and the long one: it opens page 2.
    items = nuts(8);
    items.append(line(bolt, kgUnit, 1, 1));
    lines = vokLines(print(invoice(party, items)));
    ASSERT_EQ(lines.size(), 2 * (kPage - 2));
    EXPECT_EQ(lines[kVokBillHeaderLines + 16], "");
    EXPECT_TRUE(lines[kPage - 2 + kVokBillHeaderLines].startsWith("   9"));
}

TEST_F(VokBillTest, SupplierCodeIsTheLatestNotAfterTheDocumentDate) {
    setMargins(7, 0, 0);
    auto source = [&](const char* date, const char* code) {
        insert(session->cnMst, QStringLiteral("PrdSource"),
               {{"PrdSourceId", GetNextKey(session->cnMst, QStringLiteral("PrdSource"),
                                           QStringLiteral("PrdSourceId"), prompter())},
                {"PrdId", nut},
                {"ActId", party},
                {"SupplCode", code},
                {"PrdSourceDt", date}});
    };
    const long long spId = invoice(party, nuts(1));
    EXPECT_EQ(vokLines(print(spId))[kVokBillHeaderLines + 1].trimmed(), "S.No.");
    source("2023-01-01", "OLD");
    source("2023-06-15", "CURRENT");
    source("2023-07-01", "LATER");
    EXPECT_EQ(vokLines(print(spId))[kVokBillHeaderLines + 1].trimmed(), "S.No. CURRENT");
}

TEST_F(VokBillTest, PartyWithoutAddressAndTheWideLines) {
    setMargins(7, 0, 0);
    const QString name = QStringLiteral("Maharashtra Industrial Forgings and Castings Ltd");
    const QList<QByteArray> lines =
        vokLines(print(invoice(addParty(name, false), nuts(1)), VokBillLines::Wide));
    EXPECT_EQ(lines[0], "\x12" + QByteArray(56, ' ') + name.toLatin1());
    for (int i = 1; i < 5; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[19], QByteArray(15, ' ') + "7318" + QByteArray(26, ' '));
    EXPECT_TRUE(lines[kVokBillHeaderLines].startsWith("\x0f" + QByteArray(8, ' ') + " 1  C-Hex Nu"))
        << lines[kVokBillHeaderLines].toStdString();
    EXPECT_EQ(lines[kVokBillHeaderLines + 1], QByteArray(30, ' ') + "S.No. " + QByteArray(39, ' '));
}

TEST_F(VokBillTest, WithoutMarginsOrDocumentNothingIsWritten) {
    const long long spId = invoice(party, nuts(1));
    const QString path = QDir(shownRead(prompter(), [&](WriteResult& st) {
                             return GetLocalFolder(*session, session->intSelNewId, st);
                         })).filePath(QStringLiteral("VOKBill.txt"));
    printedId = spId;
    EXPECT_FALSE(test::shown(PrintVOKBill(*session, printedId, docKind, port), prompter()));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Please define Print format for this document."));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation Mesasge"));
    EXPECT_FALSE(QFile::exists(path));

    // Neither margins nor the invoice: the margins are told, and only they.
    prompter().clear();
    printedId = 999;
    EXPECT_FALSE(test::shown(PrintVOKBill(*session, printedId, docKind, port), prompter()));
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Please define Print format for this document.")});
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(QFile::exists(path));

    prompter().clear();
    setMargins(7, 0, 0);
    EXPECT_FALSE(test::shown(PrintVOKBill(*session, printedId, docKind, port), prompter()));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Bill is deleted by somebody."));
    EXPECT_FALSE(QFile::exists(path));

    // A failed delivery is told; the file was closed whole before it was sent.
    prompter().clear();
    port.fail = true;
    printedId = spId;
    EXPECT_FALSE(test::shown(PrintVOKBill(*session, printedId, docKind, port), prompter()));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("The printer is not ready."));
    EXPECT_EQ(vokLines(readFileBytes(path)).size(), kPage - 2);
    EXPECT_TRUE(port.jobs.isEmpty());
}

TEST_F(VokBillTest, NullFieldsPrintEmptyAndAmountsAsZero) {
    setMargins(7, 0, 0);
    const long long spId = invoice(party, nuts(1));
    execSql(session->cnDat,
            QStringLiteral("UPDATE SP SET VehNo = NULL, ExcVal = NULL, ETVal = NULL, "
                           "STaxVal = NULL, TPTName = NULL, DueDays = NULL WHERE SPId = ?"),
            {spId});
    const QList<QByteArray> lines = vokLines(print(spId));
    ASSERT_EQ(lines.size(), kPage - 2);
    EXPECT_EQ(lines[17], QByteArray(45, ' ') + " Days");
}

}  // namespace
}  // namespace hal::test
