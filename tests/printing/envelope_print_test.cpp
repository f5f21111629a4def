// Envelopes: the address placed in twips on a recording printer, the margin
// and account refusals that print nothing, the margin texts the settings
// screen takes, and the company's settings row.
#include <gtest/gtest.h>

#include "invoice_print_fixture.h"
#include "printing/envelope_print.h"
#include "recording_canvas.h"

namespace hal::test {
namespace {

// Each test saves margins, prints through the fixture and reads back what was drawn or which
// message was shown. The party gets a full address here, so that single parts can be changed
// later.
class EnvelopeTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        // A failed assertion in the base SetUp returns from that function alone, so without this
        // check the code below could use a session that was not set up.
        if (HasFatalFailure()) return;
        party = addParty(QStringLiteral("Bharat Forge Ltd"));
        exec(session->cnMst,
             QStringLiteral("UPDATE ActDet SET MPin = '411014', MPhoneO = '020-2670', MState = "
                            "'Maharashtra', MCountry = 'India' WHERE ActId = ?"),
             {party});
    }

    void setMargins(double left, double top) {
        EnvelopeSettings s;
        s.fontName = QStringLiteral("Courier");
        s.fontSize = QStringLiteral("12");
        s.fontBold = QStringLiteral("True");
        s.fontItalic = QStringLiteral("False");
        s.leftMargin = left;
        s.topMargin = top;
        ASSERT_TRUE(saveEnvelopeSettings(session->cnSet, companyId, s).ok);
    }

    // Prints the party's envelope; the printer opens only when asked for.
    void print(long long actId) {
        // The callback counts how often a printer is asked for and hands out the canvas, or null
        // when the test plays a missing printer. A refusal ends up in the prompter.
        PrintEnvelope(actId, companyId, session->cnMst, session->cnSet, [this]() -> PrinterCanvas* {
            ++opened;
            return havePrinter ? &canvas : nullptr;
        }).show(prompter());
    }

    // Keeps the drawn texts of the log, one entry each with position, font and words, and leaves
    // out other records such as the closing end.
    QStringList texts() const {
        QStringList out;
        for (const QByteArray& l : canvas.log.split('\n'))
            if (l.startsWith("text ")) out.append(QString::fromUtf8(l));
        return out;
    }

    long long party = 0;
    RecordingCanvas canvas;
    bool havePrinter = true;
    int opened = 0;
};

TEST_F(EnvelopeTest, AddressLinesStartPastToAtTheMargins) {
    // At 1440 twips an inch the margins give x = 360 and y = 1440. To, is 3 characters of 100
    // twips, so the address starts at 360 + 300 = 660, and lines of 20 * 12 = 240 twips put the
    // name at 1680.
    setMargins(0.25, 1);
    print(party);
    EXPECT_TRUE(prompter().shown().isEmpty());
    // RecordingCanvas: 100 twips a character, lines 20 x the font size high.
    EXPECT_EQ(texts(), (QStringList{
                           QStringLiteral("text 360,1440 12 bold [To,]"),
                           QStringLiteral("text 660,1680 12 bold [Bharat Forge Ltd]"),
                           QStringLiteral("text 660,1920 12 bold [Mundhwa]"),
                           QStringLiteral("text 660,2160 12 bold [Kharadi Road]"),
                           QStringLiteral("text 660,2400 12 bold [Pune, 411014]"),
                           QStringLiteral("text 660,2640 12 bold [Ph. 020-2670]"),
                           QStringLiteral("text 660,2880 12 bold [Maharashtra, India]"),
                       }));
    EXPECT_TRUE(canvas.log.endsWith("end\n"));
    // An empty line keeps its place: nothing is drawn there, the rest stay put.
    exec(session->cnMst, QStringLiteral("UPDATE ActDet SET MAdd2 = '' WHERE ActId = ?"), {party});
    // The log keeps growing from print to print, so it is emptied before the next one is counted.
    canvas.log.clear();
    print(party);
    EXPECT_EQ(texts().size(), 6);
    EXPECT_TRUE(texts().last().startsWith(QStringLiteral("text 660,2880 ")));

    // MAdd3 takes a line just when it is filled. In the first print the city followed MAdd2
    // directly at 2400; now Hadapsar stands there and the last line moves from 2880 to 3120. The
    // empty MAdd2 still holds its place at 2160.
    exec(session->cnMst, QStringLiteral("UPDATE ActDet SET MAdd3 = 'Hadapsar' WHERE ActId = ?"),
         {party});
    canvas.log.clear();
    print(party);
    EXPECT_EQ(texts().size(), 7);
    EXPECT_EQ(texts()[3], QStringLiteral("text 660,2400 12 bold [Hadapsar]"));
    EXPECT_TRUE(texts().last().startsWith(QStringLiteral("text 660,3120 ")));
}

TEST_F(EnvelopeTest, RefusedEnvelopesPrintNothing) {
    setMargins(0.2, 1);
    print(party);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Please set Top and Left Margins greater than 0.5 Inches"));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Information Message"));
    // Margins and account are checked before a printer is asked for, so a refusal does not open
    // one.
    EXPECT_EQ(opened, 0);

    prompter().clear();
    setMargins(0.25, 1);
    // An id that no account has.
    print(party + 100);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Bill is deleted by somebody."));
    EXPECT_EQ(opened, 0);

    prompter().clear();
    // Everything else is valid now, so the print gets as far as asking for the printer and
    // receives null.
    havePrinter = false;
    print(party);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Print Envolop 482 Printer error"));
    EXPECT_TRUE(canvas.log.isEmpty());
}

TEST_F(EnvelopeTest, MarginTextsAreCheckedAsTheScreenTakesThem) {
    const QString threeLines = QStringLiteral(
        "Please enter proper value for Top Margin greater than 0.5 inch.\r"
        "e.g. If you want to enter 1/2 inch then enter 0.5 inch \r"
        "If you want to enter 3/4 inch then enter 0.75 inch ");
    // Two checks are at work. A text with other characters, such as a comma or letters, gets the
    // long explanation; a readable number that is too small gets the short one. 0.25 passes and
    // 0.24 does not, and an empty text counts as 0. 0.5.5 passes because it is read as 0.5.
    const struct {
        const char* text;
        bool top;
        QString refusal;
    } cases[] = {
        {"0.25", false, {}},
        {"1", true, {}},
        {"0.5.5", true, {}},
        {"0.24", false,
         QStringLiteral("Please enter proper value for Left Margin greater then 0.5 inch.")},
        {"", true,
         QStringLiteral("Please enter proper value for Top Margin greater then 0.5 inch.")},
        {"1,5", false, threeLines},
        {"0.5cm", true, threeLines},
    };
    for (const auto& c : cases) {
        // No refusal means the text is accepted, which the table writes as an empty string.
        const std::optional<Refusal> m = checkMarginText(QString::fromLatin1(c.text), c.top);
        EXPECT_EQ(m ? m->message.text : QString(), c.refusal) << c.text;
    }
    EXPECT_EQ(leadingNumber(QStringLiteral("0.5.5")), 0.5);
    // Reading stops at the first character that cannot continue the number, and a text without a
    // leading number gives 0.
    EXPECT_EQ(leadingNumber(QStringLiteral("1,5")), 1);
    EXPECT_EQ(leadingNumber(QStringLiteral("abc")), 0);
}

TEST_F(EnvelopeTest, SettingsRowIsAddedOnceThenRewritten) {
    // A company without a row still gets settings back, marked as not stored.
    EXPECT_FALSE(readEnvelopeSettings(session->cnSet, companyId).stored);
    setMargins(0.5, 0.75);
    // The second save must rewrite the row: one row remains, with 0.6 and 0.8 in it.
    setMargins(0.6, 0.8);
    EXPECT_EQ(count(session->cnSet, QStringLiteral("EnvLopSet")), 1);
    const EnvelopeSettings s = readEnvelopeSettings(session->cnSet, companyId);
    EXPECT_TRUE(s.stored);
    EXPECT_EQ(s.leftMargin, 0.6);
    EXPECT_EQ(s.topMargin, 0.8);
    // The helper does not set a colour, so this is the value a save leaves by default.
    EXPECT_EQ(s.fontColour, QStringLiteral("0"));
    EXPECT_FALSE(readEnvelopeSettings(session->cnSet, companyId + 1).stored);
}

}  // namespace
}  // namespace hal::test
