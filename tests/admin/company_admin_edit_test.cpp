/*
 * Checks how edited company details are cleaned, matched to a state and written to NewMst. The
 * first two tests call the plain helpers for cleaning and state lookup; the others run a full save
 * on a fixture folder with its session and prompter. A save writes to the company whose id stands
 * in the session, so that id has to be set first. The outcome, the prompter's texts and the stored
 * row are then compared.
 */
#include <gtest/gtest.h>

#include "admin/company_edit.h"
#include "company/company_select.h"
#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"

using namespace hal;

namespace {

// The column name is put into the SQL text because a name cannot be bound as a parameter; only the
// id is bound.
QString column(test::CompanyFolder& f, const char* name, int companyId = 1) {
    return test::readText(
        f.sys(), QStringLiteral("SELECT %1 FROM NewMst WHERE NewId = ?").arg(name), {companyId});
}

// The company's details saved as the screen saves them: what the save tells
// shown on the prompter.
EditOutcome saved(test::CompanyFolder& f, const CompanyInfo& info) {
    // The lambda's return value becomes the outcome, while told carries the messages to the
    // prompter. With an empty QString as fourth argument, the save test below finds one blank in
    // StateCode.
    return shownRead(f.data.prompter(), [&](WriteResult& told) {
        return SaveCompanyDetails(*f.session, f.sys(), info, QString(), told);
    });
}

}  // namespace

TEST(CompanyEdit, ValuesAreTrimmedAndCutToTheirColumnsButTaxNumbersAndStateAreNot) {
    CompanyInfo typed;
    typed.NewName = QStringLiteral("  Shree Ganesh Traders  ");
    typed.NewEmail = QString(45, 'e');
    // Trimming has to come before cutting: " SGT-Nashik-West " trimmed and cut to 10 gives
    // "SGT-Nashik", while cutting first would leave "SGT-Nashi".
    typed.NewSName = QStringLiteral(" SGT-Nashik-West ");
    typed.NewZip = QStringLiteral("  422001  ");
    typed.CSTNo = QStringLiteral("  27AAB  ");
    typed.SSTNo = QStringLiteral(" LST/1 ");
    // This makes 71 characters, 11 from the padded name and 60 x. The expected 50 keep both
    // leading blanks, the name and 39 x.
    typed.NewState = QStringLiteral("  Gujarat  ") + QString(60, 'x');
    typed.LBTNo = QStringLiteral(" ") + QString(35, 'L');
    const CompanyInfo w = CompanyDetailsToWrite(typed);
    EXPECT_EQ(w.NewName, QStringLiteral("Shree Ganesh Traders"));
    EXPECT_EQ(w.NewEmail, QString(40, 'e'));
    EXPECT_EQ(w.NewSName, QStringLiteral("SGT-Nashik"));
    EXPECT_EQ(w.NewZip, QStringLiteral("422001"));
    EXPECT_EQ(w.CSTNo, typed.CSTNo);
    EXPECT_EQ(w.SSTNo, typed.SSTNo);
    EXPECT_EQ(w.NewState, typed.NewState.left(50));
    EXPECT_EQ(w.LBTNo, QString(30, 'L'));
}

TEST(CompanyEdit, StateListFindsTheStoredStateAndGivesItsCode) {
    test::CompanyFolder f;
    const QList<GstState> states = ReadGstStates(f.session->cnDatSet);
    ASSERT_FALSE(states.isEmpty());
    for (int i = 1; i < states.size(); ++i) EXPECT_LE(states[i - 1].name, states[i].name);
    // Upper case and trailing blanks must not hinder the match, and the result is a position in
    // the list, not a state code.
    const int i = GstStateIndex(states, states[3].name.toUpper() + QStringLiteral("  "));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(GstStateIndex(states, QStringLiteral("Typed freely")), -1);
    // An empty code is written as one blank, so StateCode does not become an empty string.
    EXPECT_EQ(StateCodeToWrite(QString()), QStringLiteral(" "));
    EXPECT_EQ(StateCodeToWrite(QStringLiteral("27")), QStringLiteral("27"));
}

TEST(CompanyEdit, SaveWritesTheSelectedCompanyAndRereadsItsDetails) {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    f.create("Zenith Pumps");
    // Both rows get the same values, so the checks below can tell a column that the save rewrote
    // from one it left alone, and company 2 from company 1.
    execSql(f.sys(), "UPDATE NewMst SET NewRes1 = '10', NewRes2 = 'abc', StateCode = '24'");
    Session& s = *f.session;
    ASSERT_EQ(f.select(2, 2), SelectOutcome::Selected);

    CompanyInfo info;
    ASSERT_TRUE(ReadCompanyDetails(f.sys(), 2, &info));
    EXPECT_EQ(info.NewName, QStringLiteral("Zenith Pumps"));
    info.NewName = QStringLiteral(" Zenith Pumps Pvt Ltd ");
    info.NewState = QStringLiteral("Freely Typed State");
    info.NewCity = QStringLiteral(" Nashik ");
    f.data.prompter().clear();
    ASSERT_EQ(saved(f, info), EditOutcome::Saved)
        << f.data.prompter().texts().join("|").toStdString();
    EXPECT_TRUE(f.data.prompter().texts().isEmpty());
    EXPECT_EQ(column(f, "NewName", 2), QStringLiteral("Zenith Pumps Pvt Ltd"));
    EXPECT_EQ(column(f, "NewCity", 2), QStringLiteral("Nashik"));
    EXPECT_EQ(column(f, "StateCode", 2), QStringLiteral(" "));
    EXPECT_EQ(column(f, "NewRes1", 2), QStringLiteral("10"));
    EXPECT_EQ(column(f, "NewRes2", 2), QStringLiteral("abc"));
    // The other company is untouched.
    EXPECT_EQ(column(f, "NewName", 1), QStringLiteral("Alpha Castings"));
    EXPECT_EQ(column(f, "StateCode", 1), QStringLiteral("24"));
    // The session keeps its own copy of name and city, which has to follow the trimmed values just
    // written.
    EXPECT_EQ(s.strCompName, QStringLiteral("Zenith Pumps Pvt Ltd"));
    EXPECT_EQ(s.strCompCity, QStringLiteral("Nashik"));
}

TEST(CompanyEdit, RefusedOrFailedSaveChangesNothing) {
    struct Case {
        QString name;
        // Only company 1 exists here, so 0 stands for no selection and 7 for an id without a row.
        // Both end in the same failure message.
        int selected;
        EditOutcome outcome;
        QString messageStart;
    } cases[] = {
        {"   ", 1, EditOutcome::EmptyName, "Enter Company Name."},
        {"New Name", 0, EditOutcome::Failed, "Problem occured while creating new company"},
        {"New Name", 7, EditOutcome::Failed, "Problem occured while creating new company"},
    };
    for (const Case& c : cases) {
        test::CompanyFolder f;
        f.create("Alpha Castings");
        // The id is set directly, without going through a selection, so that one without a company
        // can be tried.
        f.session->intSelNewId = c.selected;
        CompanyInfo info;
        info.NewName = c.name;
        f.data.prompter().clear();
        EXPECT_EQ(saved(f, info), c.outcome);
        // Stops the test unless there is exactly one message, since the next line reads the first
        // entry.
        ASSERT_EQ(f.data.prompter().texts().size(), 1);
        EXPECT_TRUE(f.data.prompter().texts()[0].startsWith(c.messageStart))
            << f.data.prompter().texts()[0].toStdString();
        EXPECT_EQ(column(f, "NewName"), QStringLiteral("Alpha Castings"));
    }
}
