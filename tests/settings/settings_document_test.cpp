/*
 * Checks how the settings of a document kind are packed into stored texts, read back, and saved to
 * DocSet. The text tests build Set1, Set2 and Set8 with the makeSet functions and look at
 * characters by position, counted from 1. They go the other way through decodeDocSettings, or
 * through the applyStoredSet functions, which alter a DocSettings that already holds values. The
 * save tests run saveDocSettings on the fixture's databases, then compare the rows left in DocSet
 * and LinkStepSN and the messages on the prompter.
 */
#include "settings/settings_document.h"
#include "core/result_notes.h"
#include "core/shown.h"

#include <sqlite3.h>

#include <QSqlDriver>

#include "core/positional_text.h"
#include "platform/database.h"
#include "settings_fixture.h"

namespace hal::settings {
namespace {

using postext::readChar;
using postext::readText;
using test::SettingsFixture;

// Refuses every use of max(), so that a save's key read fails while its
// other statements run.
int refuseMax(void*, int action, const char*, const char* function, const char*, const char*) {
    // SQLite passes the function name as the fourth argument for SQLITE_FUNCTION and may pass null
    // there for other actions, so the action and the pointer are tested before the name. The
    // authorizer is asked while a statement is being prepared, so a denied one fails before it
    // runs.
    return action == SQLITE_FUNCTION && function && qstricmp(function, "max") == 0 ? SQLITE_DENY
                                                                                   : SQLITE_OK;
}

// Gives a sample to write and read back. columnInExcise and columnInTax are false because a new
// DocSettings has them ticked, and a default would not show that the stored character was read.
DocSettings everythingSet() {
    DocSettings s;
    s.rateAmount = true;
    s.bomOption = '2';
    s.pendingQty = '1';
    s.exciseCompulsory = true;
    s.exciseRequired = true;
    s.grn = s.lr = s.order = s.job = s.destination = s.vehicle = s.transport = s.taxMessage = true;
    s.noConsignee = true;
    s.addColumn = true;
    s.addColumnMethod = '4';
    s.columnHeading = QStringLiteral("Freight Charges");
    s.roundExcise = true;
    s.taxDecimals = QStringLiteral("3");
    s.noDocNumber = true;
    s.columnInExcise = false;
    s.columnInTax = false;
    s.exciseOnMRP = true;
    s.mrpPercent = QStringLiteral("12.5");
    s.exciseOnPacking = true;
    s.cess1Method = 2;
    s.cess2Method = 1;
    s.taxOnAmount = QStringLiteral("60.00");
    // Nine characters do not fit the five kept at positions 14-18 of Set2, so this reads back
    // whole only from the full figure.
    s.exciseExemptUpto = QStringLiteral("150000.00");
    s.jobName = QStringLiteral("Carton");
    s.colour = QStringLiteral("Blue");
    return s;
}

// An inverted box stores 0 when ticked and 1 when not. chkExReq is stored straight although it is
// next to the inverted chkExCompl, so it guards against inverting one position too many.
TEST(DocSettingsText, Set1IsAlwaysFiftyCharactersWithFourBoxesInverted) {
    struct Case {
        const char* box;
        bool DocSettings::*member;
        int pos;
    } cases[] = {{"chkExCompl", &DocSettings::exciseCompulsory, 10},
                 {"chkCustNot", &DocSettings::noConsignee, 20},
                 {"chkColForEx", &DocSettings::columnInExcise, 48},
                 {"chkColInTax", &DocSettings::columnInTax, 49},
                 {"chkExReq (not inverted)", &DocSettings::exciseRequired, 11}};
    for (const Case& c : cases) {
        const bool inverted = c.pos != 11;
        for (bool ticked : {true, false}) {
            DocSettings s;
            s.*c.member = ticked;
            const QString set1 = makeSet1(s);
            EXPECT_EQ(set1.size(), 50);
            // ticked != inverted gives the digit: chkCustNot ticked is true != true, so 0 at
            // position 20, while chkExReq ticked is true != false, so 1 at position 11.
            EXPECT_EQ(readChar(set1, c.pos),
                      (ticked != inverted) ? QLatin1Char('1') : QLatin1Char('0'))
                << c.box << " ticked=" << ticked;
        }
    }
}

TEST(DocSettingsText, UnchosenGroupsWriteZeroAndNothingShifts) {
    DocSettings s;  // no BOM, quantity or column method chosen, no decimals typed
    s.columnHeading = QStringLiteral("Freight Charges");
    // The expected pieces add up to 6 + 4 + 9 + 3 + 17 + 5 + 6 = 50. The 1s at positions 10 and 20
    // are unticked inverted boxes, the 2 at 46 is what empty decimals store, and the 0s at 48 and
    // 49 are inverted boxes ticked by default.
    const QString set1 = makeSet1(s);
    // 1, blanks 2-6, 7-10, 11-19, 20-22, heading 23-39, blanks 40-44, 45-50
    EXPECT_EQ(set1, QStringLiteral("2     ") + QStringLiteral("0001") +
                        QStringLiteral("000000000") + QStringLiteral("100") +
                        QStringLiteral("Freight Charges  ") + QStringLiteral("     ") +
                        QStringLiteral("020000"));
    // The 15-character heading is padded to 17, which keeps everything from position 40 on in its
    // place.
    EXPECT_EQ(readText(set1, 23, 17), QStringLiteral("Freight Charges  "));
    EXPECT_EQ(readText(set1, 40, 5), QStringLiteral("     "));
}

// A number from 0 to 9 keeps its whole part, so 3.5 stores 3. Empty text and numbers outside that
// range store 2. The -1 case shows that this is a fallback and not the last digit typed, which
// would be 1.
TEST(DocSettingsText, TaxDecimalsStoreOneDigitOrTwo) {
    struct Case {
        const char* typed;
        char stored;
    } cases[] = {{"3", '3'},  {"3.5", '3'}, {"0", '0'}, {"9", '9'},
                 {"12", '2'}, {"-1", '2'},  {"", '2'}};
    for (const Case& c : cases) {
        DocSettings s;
        s.taxDecimals = QString::fromLatin1(c.typed);
        EXPECT_EQ(readChar(makeSet1(s), 46), QLatin1Char(c.stored)) << c.typed;
    }
}

TEST(DocSettingsText, Set2KeepsItsPositionsAndTheWholeFigures) {
    struct Case {
        const char* typed;
        const char* fiveCharacters;  // positions 9-13 as entry screens have always read them
        const char* shown;
        double value;
    } cases[] = {{"5", " 5.00", "5.00", 5.0},
                 {"100", "100.0", "100.00", 100.0},
                 {"1234.56", "1234.", "1234.56", 1234.56},
                 {"150000", "15000", "150000.00", 150000.0},
                 {"", " 0.00", "0.00", 0.0}};
    // Both amounts get the same typed text, so a mix-up of the two would not show here; the stored
    // sample below, with 60.00 and 15000, tells them apart.
    for (const Case& c : cases) {
        DocSettings s;
        s.taxOnAmount = QString::fromLatin1(c.typed);
        s.exciseExemptUpto = QString::fromLatin1(c.typed);
        const QString set2 = makeSet2(s);
        EXPECT_EQ(set2.size(), 44);
        // The amount is written with two decimals, then padded or cut to five characters: 5
        // becomes 5.00 with a blank in front, and 1234.56 is cut to 1234 and its point. The exact
        // value must therefore come from elsewhere in the 44 characters.
        EXPECT_EQ(readText(set2, 9, 5), QString::fromLatin1(c.fiveCharacters)) << c.typed;
        EXPECT_EQ(readText(set2, 14, 5), QString::fromLatin1(c.fiveCharacters)) << c.typed;
        EXPECT_DOUBLE_EQ(taxOnAmountOf(set2), c.value) << c.typed;
        EXPECT_DOUBLE_EQ(exciseExemptUptoOf(set2), c.value) << c.typed;
        EXPECT_EQ(taxOnAmountText(set2), QString::fromLatin1(c.shown));
    }
    // A text stored before the whole figures were kept reads its five characters.
    EXPECT_DOUBLE_EQ(taxOnAmountOf(QStringLiteral("0000010060.0015000")), 60.0);
    // This text ends at position 18, so there is no whole figure to prefer. A limit of 150000 cut
    // to five characters can only come back as 15000.
    EXPECT_DOUBLE_EQ(exciseExemptUptoOf(QStringLiteral("0000010060.0015000")), 15000.0);

    // The percentage 12.5 takes positions 2-5, so a change in its width would move the digits
    // after it and the amounts from position 9.
    DocSettings s = everythingSet();
    EXPECT_EQ(readText(makeSet2(s), 1, 8), QStringLiteral("012.5121"));
}

TEST(DocSettingsText, EverySettingReadsBackAsSaved) {
    const DocSettings s = everythingSet();
    // Kind 161 is needed because exciseCompulsory is read for the sales invoice only and
    // exciseRequired is cleared for the other kinds; with 125 the two would not come back from the
    // texts.
    const DocSettings back = decodeDocSettings(makeSet1(s), makeSet2(s), makeSet8(s), 161);
    EXPECT_EQ(back.rateAmount, s.rateAmount);
    EXPECT_EQ(back.bomOption, s.bomOption);
    EXPECT_EQ(back.pendingQty, s.pendingQty);
    EXPECT_EQ(back.exciseCompulsory, s.exciseCompulsory);
    EXPECT_EQ(back.exciseRequired, s.exciseRequired);
    EXPECT_EQ(back.transport, s.transport);
    EXPECT_EQ(back.noConsignee, s.noConsignee);
    EXPECT_EQ(back.addColumnMethod, s.addColumnMethod);
    EXPECT_EQ(back.columnHeading, s.columnHeading);
    EXPECT_EQ(back.taxDecimals, QStringLiteral("3"));
    EXPECT_EQ(back.noDocNumber, s.noDocNumber);
    EXPECT_EQ(back.columnInExcise, s.columnInExcise);
    EXPECT_EQ(back.columnInTax, s.columnInTax);
    EXPECT_EQ(back.exciseOnMRP, s.exciseOnMRP);
    EXPECT_EQ(back.mrpPercent, QStringLiteral("12.5"));
    EXPECT_EQ(back.cess1Method, 2);
    EXPECT_EQ(back.cess2Method, 1);
    EXPECT_EQ(back.taxOnAmount, QStringLiteral("60.00"));
    EXPECT_EQ(back.exciseExemptUpto, QStringLiteral("150000.00"));
    EXPECT_EQ(back.jobName, QStringLiteral("Carton"));
    EXPECT_EQ(back.colour, QStringLiteral("Blue"));
}

TEST(DocSettingsText, AKindNeverSavedResetsSomeBoxesAndLeavesOthers) {
    DocSettings shown = everythingSet();  // what the previous Show left on the screen
    // An empty text stands for a kind with no saved row. The calls change shown in place, so a
    // setting they do not touch keeps its value from everythingSet.
    applyStoredSet1(QString(), 125, shown);
    applyStoredSet2(QString(), shown);
    applyStoredSet8(QString(), shown);
    EXPECT_FALSE(shown.rateAmount);
    EXPECT_FALSE(shown.roundExcise);
    EXPECT_FALSE(shown.noDocNumber);
    EXPECT_FALSE(shown.exciseOnMRP);
    EXPECT_FALSE(shown.exciseRequired);  // cleared for every kind but the sales invoice
    // Both were false before the calls, so the empty text ticked them: a missing character is not
    // the 1 that unticks an inverted box.
    EXPECT_TRUE(shown.columnInExcise);
    EXPECT_TRUE(shown.columnInTax);
    EXPECT_EQ(shown.cess1Method, 0);
    EXPECT_EQ(shown.cess2Method, 0);
    EXPECT_EQ(shown.mrpPercent, QStringLiteral("0"));
    EXPECT_EQ(shown.taxOnAmount, QString());
    EXPECT_EQ(shown.jobName, QString());
    // Left as the previous Show set them.
    EXPECT_EQ(shown.bomOption, QLatin1Char('2'));
    EXPECT_EQ(shown.pendingQty, QLatin1Char('1'));
    EXPECT_TRUE(shown.grn);
    EXPECT_TRUE(shown.exciseCompulsory);  // position 10 is read for the sales invoice only

    // The sales invoice of a company that never saved its settings hides the
    // consignee: "not required" shows ticked, whatever the previous Show left.
    for (bool before : {false, true}) {
        DocSettings sales;
        sales.noConsignee = before;
        applyStoredSet1(QString(), 161, sales);
        EXPECT_TRUE(sales.noConsignee);
        // Nineteen 0s put the 1 at position 20, where it unticks the inverted box. The text is
        // shorter than the usual 50 characters and is still read up to its end.
        applyStoredSet1(QString(19, QLatin1Char('0')) + QLatin1Char('1'), 161, sales);
        EXPECT_FALSE(sales.noConsignee);
    }
}

class DocSettingsSave : public SettingsFixture {
  protected:
    // Stores one link step row under NewID 1, with docId serving as the row's key too, so a second
    // call for the same kind would clash if that key is unique. A failed ASSERT_TRUE ends this
    // helper but not the test that called it.
    void storeLinkSteps(int docId, int steps) {
        ASSERT_TRUE(
            execSql(session->cnSet,
                    QStringLiteral("Insert into LinkStepSN (LSSNId, NewID, DocId, DocType, Steps) "
                                   "values (?, 1, ?, '1', ?)"),
                    {docId, docId, steps}));
    }
};

TEST_F(DocSettingsSave, CreatesTheRowOnceAndRewritesIt) {
    const DocSettings s = everythingSet();
    ASSERT_TRUE(shown(saveDocSettings(*session, 2, s, QString())));
    EXPECT_EQ(data.prompter().texts(), QStringList{QStringLiteral("Saved settings")});
    EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Informative message")});
    // In SQL, joining NULL to a text gives NULL, so the full result also proves that Set3 and Set7
    // are stored as empty texts and not as NULL.
    EXPECT_EQ(setValue(QStringLiteral("Select MdlId || '/' || ERPDocType || '/' || Set3 || Set7 "
                                      "from DocSet where DocId = 2"))
                  .toString(),
              QStringLiteral("19/2/"));
    // Kind 125 is saved first with defaults and then with the sample. Two rows in all, one for
    // kind 2 and one for 125, show that the second save rewrote its row, and the texts read below
    // must be those of the sample.
    ASSERT_TRUE(shown(saveDocSettings(*session, 125, DocSettings{}, QString())));
    ASSERT_TRUE(shown(saveDocSettings(*session, 125, s, QString())));
    EXPECT_EQ(setCount(QStringLiteral("DocSet")), 2);
    const DocSetTexts stored = shownRead(data.prompter(), [&](WriteResult& st) {
        return readDocSetTexts(session->cnSet, 1, 125, st);
    });
    EXPECT_EQ(stored.set1, makeSet1(s));
    EXPECT_EQ(stored.set2, makeSet2(s));
    // The job name and the colour are each padded to ten characters: Carton with four blanks, Blue
    // with six.
    EXPECT_EQ(stored.set8, QStringLiteral("Carton    Blue      "));
    EXPECT_EQ(
        setValue(QStringLiteral("Select ERPDocType from DocSet where DocId = 125")).toString(),
        QStringLiteral("1"));
}

TEST_F(DocSettingsSave, OnlyTheSalesInvoiceWritesItsLinkSteps) {
    const auto linkSteps = [&](int docId) {
        return shownRead(appPrompter(), [&](WriteResult& st) {
            return readLinkSteps(session->cnSet, 1, docId, st);
        });
    };
    // Kinds 161 and 165 share their link steps: both start at 3 so that the save of 161 further
    // down can be seen to change the two together.
    storeLinkSteps(161, 3);
    storeLinkSteps(165, 3);
    ASSERT_TRUE(shown(saveDocSettings(*session, 125, DocSettings{}, QString())));
    // A step count is passed here on purpose: kind 170 must ignore the 5 and stay without a row,
    // which reads as 0.
    ASSERT_TRUE(shown(saveDocSettings(*session, 170, DocSettings{}, QStringLiteral("5"))));
    EXPECT_EQ(linkSteps(161), 3);
    EXPECT_EQ(linkSteps(165), 3);
    EXPECT_EQ(linkSteps(170), 0);

    ASSERT_TRUE(shown(saveDocSettings(*session, 161, DocSettings{}, QStringLiteral("2"))));
    EXPECT_EQ(linkSteps(161), 2);
    EXPECT_EQ(linkSteps(165), 2);
    // Still two rows, so the new count replaced the stored one and was not added beside it.
    EXPECT_EQ(setCount(QStringLiteral("LinkStepSN")), 2);
}

TEST_F(DocSettingsSave, RefusesNoKindAndRollsBackAFailure) {
    EXPECT_FALSE(shown(saveDocSettings(*session, 0, DocSettings{}, QString())));
    EXPECT_EQ(data.prompter().texts(), QStringList{QStringLiteral("Please select document.")});

    data.prompter().clear();
    // The sales invoice is the kind that writes link steps, so without this table its save fails
    // partway. The empty DocSet afterwards shows that the settings row is undone with it.
    ASSERT_TRUE(execSql(session->cnSet, QStringLiteral("Drop table LinkStepSN")));
    EXPECT_FALSE(shown(saveDocSettings(*session, 161, DocSettings{}, QStringLiteral("1"))));
    EXPECT_FALSE(data.prompter().showed(QStringLiteral("Saved settings")));
    EXPECT_EQ(setCount(QStringLiteral("DocSet")), 0);
}

TEST_F(DocSettingsSave, AKeyThatCannotBeReadIsShownOnceAndNothingIsWritten) {
    // Qt's SQLite driver returns its connection as a QVariant holding a sqlite3 pointer.
    // constData() points at that stored pointer, hence the cast to a pointer to a pointer and the
    // dereference.
    sqlite3* handle = *static_cast<sqlite3* const*>(session->cnSet.driver()->handle().constData());
    sqlite3_set_authorizer(handle, refuseMax, nullptr);
    const WriteResult st = saveDocSettings(*session, 161, DocSettings{}, QStringLiteral("2"));
    // The result is kept and shown here, not passed to shown(), so that its message can be
    // compared below. Exactly one message then proves that saveDocSettings did not show the
    // failure itself as well.
    st.show(data.prompter());
    // The refusal belongs to the connection and would outlast the save, so it is lifted before the
    // tables are counted.
    sqlite3_set_authorizer(handle, nullptr, nullptr);

    EXPECT_FALSE(st);
    ASSERT_EQ(data.prompter().shown().size(), 1);
    EXPECT_EQ(data.prompter().titles().first(),
              QStringLiteral("Korvane internal error(LibFun01/03) []"));
    EXPECT_EQ(data.prompter().texts().first(), st.message());
    EXPECT_EQ(setCount(QStringLiteral("DocSet")), 0);
    EXPECT_EQ(setCount(QStringLiteral("LinkStepSN")), 0);
}

}  // namespace
}  // namespace hal::settings
