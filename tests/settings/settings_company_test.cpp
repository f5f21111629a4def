/*
 * Checks how a company's preferences are turned into texts with fixed positions, read back,
 * validated and saved. The plain tests call the encode, decode and check functions directly,
 * without a database. Those on CompanyPreferencesSave run the full save through a session and then
 * read the stored rows, and the first of them expects the stored text to equal what the encoder
 * gives. One save reaches two database files, cnSys for the company's row and cnSet for the print,
 * heading and system settings, so a failed save must leave both as they were.
 */
#include "settings/settings_company.h"

#include <QDir>
#include <QFile>

#include "core/positional_text.h"
#include "platform/database.h"
#include "settings_fixture.h"

namespace hal::settings {
namespace {

using test::SettingsFixture;

// What a user who sets every option of the screen stores.
CompanyPreferences everyOptionChosen() {
    // Different values are used where the options allow it, such as 2, B and 3, so that an option
    // written to a wrong position shows in the text.
    CompanyPreferences p;
    p.productCodeEditable = false;
    p.numberControl = true;
    p.purchaseRateUpdate = true;
    p.roundingStep = 2;
    p.roundingStyle = 2;
    p.duplicatesInOpeningStock = false;
    p.stockControl = '2';
    p.salesRateSource = 'B';
    p.issueQtyControl = '3';
    p.taxesFromMaster = true;
    p.taxCalculation = '1';
    p.rateProtection = '1';
    p.productsOtherThanSO = '1';
    p.productSelection = '1';
    return p;
}

// The least that passes validation: a printer name without blanks, and no rounding step that would
// call for a style.
PreferencesInput validInput() {
    PreferencesInput in;
    in.printerName = QStringLiteral("LPT1");
    return in;
}

TEST(CompanyPreferencesText, FirstSaveOnAnEmptyTextPutsEveryOptionAtItsPosition) {
    // Positions count from 1. Rounding step 2 and style 2 stand at 4 and 5, stock control 2 at 8,
    // then nine zeros fill 9 to 17 before rate source B at 18 and issue control 3 at 19.
    const QString expected = QStringLiteral("11122012000000000B3000001000000001011");
    // An empty text and a short "00" must give the same result: the encoder fills up to position
    // 37 itself.
    for (const QString& stored : {QString(), QStringLiteral("00")}) {
        const QString res1 = encodeNewRes1(stored, everyOptionChosen());
        EXPECT_EQ(res1, expected);
        EXPECT_EQ(res1.size(), 37);
        EXPECT_EQ(postext::readChar(res1, 6), QLatin1Char('0'));
    }
}

TEST(CompanyPreferencesText, SaveKeepsWhatItDoesNotOwn) {
    // `pos` counts from 1 and `width` is the number of characters compared, so a case looks at one
    // stretch of the text and leaves the rest to the other tests.
    struct Case {
        const char* name;
        QString stored;
        CompanyPreferences prefs;
        int pos;
        int width;
        QString expected;
    };
    // 37 zeros, the part the encoder writes, followed by 13 letters that it must carry over
    // unchanged.
    const QString long50 = QStringLiteral("0000000000000000000000000000000000000ABCDEFGHIJKLM");
    CompanyPreferences noChoice;  // every option group unchosen
    CompanyPreferences rateSource;
    rateSource.salesRateSource = '7';
    CompanyPreferences roundingOff;  // rounding cleared
    // An unchosen group leaves its stored characters alone, but a chosen rate source writes ten:
    // 123456789X becomes nine zeros and 7. Rounding is different, as step 0 is a choice in itself:
    // in 00061 the 6 and 1 at positions 4 and 5 become 00.
    const Case cases[] = {
        {"positions 38 and later", long50, everyOptionChosen(), 38, 13,
         QStringLiteral("ABCDEFGHIJKLM")},
        {"no rate source keeps 9-18", QStringLiteral("00000000123456789X"), noChoice, 9, 10,
         QStringLiteral("123456789X")},
        {"a rate source writes 0 into 9-17", QStringLiteral("00000000123456789X"), rateSource, 9,
         10, QStringLiteral("0000000007")},
        {"unchosen stock control keeps 8", QStringLiteral("00000002"), noChoice, 8, 1,
         QStringLiteral("2")},
        {"unchosen protection keeps 35-36", QStringLiteral("0000000000000000000000000000000000X1"),
         noChoice, 35, 2, QStringLiteral("X1")},
        {"cleared rounding writes 00", QStringLiteral("00061"), roundingOff, 4, 2,
         QStringLiteral("00")},
    };
    for (const Case& c : cases) {
        const QString res1 = encodeNewRes1(c.stored, c.prefs);
        EXPECT_EQ(postext::readText(res1, c.pos, c.width), c.expected) << c.name;
    }
}

TEST(CompanyPreferencesText, DecodeReadsBackWhatWasStored) {
    const CompanyPreferences p = everyOptionChosen();
    // The options are spread over two texts, so decoding needs both.
    const CompanyPreferences back =
        decodePreferences(encodeNewRes1(QString(), p), encodeNewRes2(QString(), p));
    EXPECT_EQ(back.productCodeEditable, p.productCodeEditable);
    EXPECT_EQ(back.numberControl, p.numberControl);
    EXPECT_EQ(back.roundingStep, 2);
    EXPECT_EQ(back.roundingStyle, 2);
    EXPECT_EQ(back.duplicatesInOpeningStock, false);
    EXPECT_EQ(back.stockControl, QLatin1Char('2'));
    EXPECT_EQ(back.salesRateSource, QLatin1Char('B'));
    EXPECT_EQ(back.issueQtyControl, QLatin1Char('3'));
    EXPECT_TRUE(back.taxesFromMaster);
    EXPECT_EQ(back.rateProtection, QLatin1Char('1'));
    EXPECT_EQ(back.productSelection, QLatin1Char('1'));

    // A new company's empty text: nothing chosen, product code editable, by name.
    const CompanyPreferences fresh = decodePreferences(QString(), QString());
    EXPECT_TRUE(fresh.productCodeEditable);
    EXPECT_EQ(fresh.roundingStep, 0);
    // A null character means that no choice was made, which is not the same as a chosen 0: on the
    // next save a null leaves position 8 as it is stored.
    EXPECT_TRUE(fresh.stockControl.isNull());
    EXPECT_EQ(fresh.productSelection, QLatin1Char('0'));
    // A step outside the list means no rounding, whatever the style says.
    EXPECT_EQ(decodePreferences(QStringLiteral("00091"), QString()).roundingStyle, 0);
}

TEST(CompanyPreferencesText, NewRes2KeepsNoPasswordAndPadsToItsPositions) {
    // The old content is 15 characters long and lies wholly within the first 17 positions, which
    // are overwritten with blanks. Then come 14 zeros and a 1, so the text ends at position 32.
    const QString res2 = encodeNewRes2(QStringLiteral("secretpassword1"), everyOptionChosen());
    EXPECT_EQ(res2,
              QString(17, QLatin1Char(' ')) + QString(14, QLatin1Char('0')) + QStringLiteral("1"));
    // Position 50, read by the tax reports, survives.
    const QString stored = QString(49, QLatin1Char('x')) + QStringLiteral("Z");
    EXPECT_EQ(postext::readChar(encodeNewRes2(stored, CompanyPreferences{}), 50), QLatin1Char('Z'));
}

TEST(CompanyPreferencesText, SystemSettingsKeepPositionSevenOn) {
    SystemSettings s;
    s.consumeMode = 2;
    s.consumeDocument = 4;
    s.qcInReceipt = true;
    s.autoByProduct = true;
    // The first six characters are rewritten and KEEP, from position 7 on, is carried over. Mode 2
    // and document 4 lead, and the two checks that are on give the ones at 3 and 6.
    EXPECT_EQ(encodeSysSet1(QStringLiteral("999999KEEP"), s), QStringLiteral("241001KEEP"));
    s.consumeMode = 1;
    // consumeDocument is still 4, but mode 1 has no document, so a 0 is written in its place.
    EXPECT_EQ(encodeSysSet1(QString(), s), QStringLiteral("101001"));
    s.consumeMode = 3;
    s.consumeDocument = 0;
    // Mode 3 needs a document. With none chosen there is no valid text, and the encoder returns an
    // empty optional instead of a partial one.
    EXPECT_FALSE(encodeSysSet1(QString(), s).has_value());

    const SystemSettings back = decodeSysSet1(QStringLiteral("241001"));
    EXPECT_EQ(back.consumeMode, 2);
    EXPECT_EQ(back.consumeDocument, 4);
    EXPECT_TRUE(back.qcInReceipt);
    EXPECT_FALSE(back.qcInProduction);
    EXPECT_TRUE(back.autoByProduct);
    EXPECT_EQ(decodeSysSet1(QStringLiteral("34")).consumeDocument,
              0);  // 4 is offered with mode 2 only
}

TEST(CompanyPreferencesCheck, RefusesInThisOrder) {
    // Several inputs break more than one rule, and the expected value is the one reported first.
    // "HP Laser" with step 1 and no style is refused for the style; with a style given, the blank
    // in the name is refused next. Step 0 needs no style.
    struct Case {
        QString printer;
        int step;
        int style;
        PreferencesCheck expected;
    } cases[] = {
        {QString(), 1, 0, PreferencesCheck::NoPrinter},
        {QStringLiteral("HP Laser"), 1, 0, PreferencesCheck::NoRoundingStyle},
        {QStringLiteral("HP Laser"), 1, 1, PreferencesCheck::PrinterNameHasSpaces},
        {QStringLiteral("LPT1"), 0, 0, PreferencesCheck::Ok},
        {QStringLiteral("Office_Laser"), 6, 2, PreferencesCheck::Ok},
    };
    for (const Case& c : cases) {
        PreferencesInput in;
        in.printerName = c.printer;
        in.prefs.roundingStep = c.step;
        in.prefs.roundingStyle = c.style;
        EXPECT_EQ(validatePreferences(in), c.expected) << c.printer.toStdString();
    }
}

class CompanyPreferencesSave : public SettingsFixture {};

TEST_F(CompanyPreferencesSave, StoresEveryPlaceAndReportsSuccess) {
    // The second text starts with a password in it, so the check on newRes(1, 2) can show that the
    // save removes it.
    addCompany(1, QStringLiteral("00"), QStringLiteral("old-password"));
    PreferencesInput in = validInput();
    in.prefs = everyOptionChosen();
    in.system.consumeMode = 1;
    in.printerName = QStringLiteral("Office;Laser$(x)");  // stored exactly as typed
    // Neither folder level exists yet, so the save has to make both. The apostrophe would break an
    // SQL statement that had the path pasted into its text.
    in.localFolder = data.file(QStringLiteral("print files/it's here"));
    in.headingDocId = 165;
    // The second line is 120 characters long, and the first 100 are all that is stored.
    in.headingLines = {QStringLiteral("Line one"), QString(120, QLatin1Char('w'))};

    ASSERT_TRUE(shown(saveCompanyPreferences(*session, session->cnSys, in)));
    EXPECT_EQ(data.prompter().texts(), QStringList{QStringLiteral("Settings Saved")});
    EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Product Master Settings")});
    // The company started with "00", and the encoder treats that like an empty text, so the two
    // results can be compared.
    EXPECT_EQ(newRes(1, 1), encodeNewRes1(QString(), in.prefs));
    EXPECT_FALSE(newRes(1, 2).contains(QStringLiteral("password")));
    EXPECT_TRUE(QDir(in.localFolder).exists());

    // One result is passed to all the reads of this test, and its check at the very end covers
    // them together.
    WriteResult read;
    const PrintSettings print = readPrintSettings(session->cnSet, 1, read);
    EXPECT_EQ(print.printerName, in.printerName);
    EXPECT_EQ(print.localFolder, in.localFolder);
    const QStringList lines = readFixedHeading(session->cnSet, 1, 165, read);
    EXPECT_EQ(lines.value(0), QStringLiteral("Line one"));
    EXPECT_EQ(lines.value(1).size(), 100);
    EXPECT_EQ(lines.value(4), QString());
    EXPECT_EQ(readSysSet1(session->cnSet, 1, 0, read), QStringLiteral("100000"));
    // In SQLite || gives Null if either side is Null, and that would read as an empty text. Two
    // blanks show that both fields were given a value.
    EXPECT_EQ(setValue(QStringLiteral("Select Set2 || Set7 from SysSet")).toString(),
              QStringLiteral("  "));

    // A second save rewrites the same rows.
    in.headingLines = {QStringLiteral("Changed")};
    ASSERT_TRUE(shown(saveCompanyPreferences(*session, session->cnSys, in)));
    // One row in each table after two saves: the second save replaces its rows and does not add to
    // them.
    EXPECT_EQ(setCount(QStringLiteral("PrintSet")), 1);
    EXPECT_EQ(setCount(QStringLiteral("RptHead")), 1);
    EXPECT_EQ(setCount(QStringLiteral("SysSet")), 1);
    EXPECT_EQ(readFixedHeading(session->cnSet, 1, 165, read).value(0), QStringLiteral("Changed"));
    EXPECT_TRUE(read.ok && read.notes.isEmpty());
}

TEST_F(CompanyPreferencesSave, AFailedSaveRollsBackBothFilesAndClaimsNoSuccess) {
    addCompany(1, QStringLiteral("00"));
    PreferencesInput in = validInput();
    in.prefs = everyOptionChosen();
    in.headingDocId = 165;
    in.headingLines = {QStringLiteral("Heading")};
    // A consuming mode with no document chosen is refused with what to fix.
    for (int mode : {2, 3}) {
        in.system.consumeMode = mode;
        // The check and the save must agree: what validatePreferences refuses, the save below
        // refuses too, with the message for that reason and before any row is stored.
        EXPECT_EQ(validatePreferences(in), PreferencesCheck::NoConsumptionDocument);
        data.prompter().clear();
        EXPECT_FALSE(shown(saveCompanyPreferences(*session, session->cnSys, in)));
        EXPECT_EQ(data.prompter().texts(), QStringList{kNoConsumptionDocumentMessage});
        EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Message")});
        EXPECT_EQ(newRes(1, 1), QStringLiteral("00"));
        EXPECT_EQ(setCount(QStringLiteral("PrintSet")), 0);
        EXPECT_EQ(setCount(QStringLiteral("RptHead")), 0);
        EXPECT_EQ(setCount(QStringLiteral("SysSet")), 0);
    }

    // A table the file does not have fails the same way.
    data.prompter().clear();
    // Mode 1 needs no document, so the input now passes validation and the failure comes while the
    // tables are being written.
    in.system.consumeMode = 1;
    ASSERT_TRUE(execSql(session->cnSet, QStringLiteral("Drop table RptHead")));
    EXPECT_FALSE(shown(saveCompanyPreferences(*session, session->cnSys, in)));
    EXPECT_FALSE(data.prompter().showed(QStringLiteral("Settings Saved")));
    // The option text lies in the system file and PrintSet in the settings file, so these two
    // checks together show that neither file kept a part of the save.
    EXPECT_EQ(newRes(1, 1), QStringLiteral("00"));
    EXPECT_EQ(setCount(QStringLiteral("PrintSet")), 0);
}

TEST_F(CompanyPreferencesSave, AFolderThatCannotBeMadeStoresNothing) {
    addCompany(1, QStringLiteral("00"));
    // A plain file takes the name of the parent folder, so no folder can be made below it. Unlike
    // missing permissions, this also holds for an administrator.
    QFile blocker(data.file(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PreferencesInput in = validInput();
    in.prefs = everyOptionChosen();
    in.localFolder = data.file(QStringLiteral("not-a-folder/prints"));
    EXPECT_FALSE(shown(saveCompanyPreferences(*session, session->cnSys, in)));
    EXPECT_FALSE(data.prompter().showed(QStringLiteral("Settings Saved")));
    EXPECT_EQ(newRes(1, 1), QStringLiteral("00"));
    EXPECT_EQ(setCount(QStringLiteral("PrintSet")), 0);
}

// No addCompany here, so there is no row to take the option texts. That is not a failure: the save
// reports success and the printer is stored.
TEST_F(CompanyPreferencesSave, ACompanyWithoutItsRowStillStoresTheOtherSettings) {
    PreferencesInput in = validInput();
    ASSERT_TRUE(shown(saveCompanyPreferences(*session, session->cnSys, in)));
    EXPECT_EQ(newRes(1, 1), QStringLiteral("<no row>"));
    WriteResult read;
    EXPECT_EQ(readPrintSettings(session->cnSet, 1, read).printerName, QStringLiteral("LPT1"));
}

TEST_F(CompanyPreferencesSave, OptionCharactersEightAndNineOrTheMissingCompany) {
    // Characters 7, 8 and 9 of this text are 1, 2 and 2. The last two are returned, while position
    // 7 gives an empty text although a 1 is stored there, and no message is shown for it.
    addCompany(1, QStringLiteral("0016261229"));
    auto& prompter = data.prompter();
    // What the read told is shown as its caller shows it.
    auto optChar = [&](int company, int position) {
        WriteResult st;
        const QString c = GetCompOptChar(session->cnSys, company, position, st);
        st.show(prompter);
        return c;
    };
    EXPECT_EQ(optChar(1, 8), QStringLiteral("2"));
    EXPECT_EQ(optChar(1, 9), QStringLiteral("2"));
    EXPECT_EQ(optChar(1, 7), QString());
    EXPECT_TRUE(prompter.shown().isEmpty());
    // Company 5 was never added. The caller gets E in place of an option character, along with one
    // critical message.
    EXPECT_EQ(optChar(5, 8), QStringLiteral("E"));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, kCompanyNotFound);
    EXPECT_EQ(prompter.shown()[0].title, kCompanyNotFoundTitle);
    EXPECT_EQ(prompter.shown()[0].icon, MsgIcon::Critical);
}

}  // namespace
}  // namespace hal::settings
