/*
 * Runs the master reports for a freshly created company and checks what they print and where they
 * are written. PrepareMasterReport loads a ReportRunner, whose rendered lines are then searched
 * for headings, rows and their order; RunMasterReport goes all the way to a file, which is read
 * back. Both hand back a WriteResult, and its message reaches the scripted prompter only when the
 * test shows it. The rows come from the fixture's helpers or from plain inserts, so each expected
 * text can be traced to a row in the same test.
 */
#include "masters/master_reports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "masters_fixture.h"

namespace hal {
namespace {

using MasterReportsTest = test::MastersTest;

// A failed render is reported but does not stop the caller, which goes on with whatever lines
// there are; the checks on the text then fail as well.
QStringList renderedLines(ReportRunner& runner) {
    RenderedReport out;
    const ReportError e = runner.render(&out);
    EXPECT_FALSE(e.failed()) << e.description.toStdString();
    return out.lines();
}

TEST_F(MasterReportsTest, ProductReportListsTheCompanysProductsByGroup) {
    // The selection checked further down is written out for company 1, so the test is tied to that
    // number.
    ASSERT_EQ(companyId, 1);
    const long long fasteners = addMainGroup(QStringLiteral("Fasteners"), QStringLiteral("01"));
    const long long bolts = addSubGroup(fasteners, QStringLiteral("Bolts"), QStringLiteral("0101"));
    const long long nuts = addSubGroup(fasteners, QStringLiteral("Nuts"), QStringLiteral("0102"));
    addProduct(bolts, QStringLiteral("Bolt M8"), QStringLiteral("0101001"));
    // Bolt M6 is added after Bolt M8 and has the higher code, so only sorting by name can put it
    // first in the report.
    addProduct(bolts, QStringLiteral("Bolt M6"), QStringLiteral("0101002"));
    addProduct(nuts, QStringLiteral("Nut M8"), QStringLiteral("0102001"));
    // A second company's rows in the same file, all three levels.
    const int other = companyId + 1;
    // The second company uses the same codes, 01, 0101 and 0101001, so only the company number
    // tells its rows from the first one's.
    const long long otherMain =
        addMainGroup(QStringLiteral("Other Main"), QStringLiteral("01"), other);
    const long long otherGroup =
        addSubGroup(otherMain, QStringLiteral("Other Group"), QStringLiteral("0101"), other);
    addProduct(otherGroup, QStringLiteral("Other Product"), QStringLiteral("0101001"), other);
    // This product belongs to the second company but hangs under the first one's Bolts group. The
    // conditions on the two group tables let it through; only the one on PrdMst keeps it out.
    addProduct(bolts, QStringLiteral("Stray Product"), QStringLiteral("0101009"), other);

    ReportRunner runner;
    ASSERT_TRUE(PrepareMasterReport(*session, MasterReport::Product, ReportDestination::Window, {},
                                    runner));
    EXPECT_EQ(
        ProductReportSelection(1),
        QStringLiteral("{PrdGrpMn.NewId} = 1 And {PrdGrpMst.NewId} = 1 And {PrdMst.NewId} = 1"));
    const QStringList lines = renderedLines(runner);
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Shree Ganesh Traders")));
    EXPECT_TRUE(text.contains(QStringLiteral("12 Market Road, Opp. Bus Stand")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nashik - 422001")));
    // "Other" is part of the main group, sub group and product names of the second company, so one
    // search covers all three levels.
    EXPECT_FALSE(text.contains(QStringLiteral("Other")));
    EXPECT_FALSE(text.contains(QStringLiteral("Stray")));

    // Main group, then each sub group with its products by name.
    auto at = [&](const QString& s) {
        // Gives the first line that holds the text, or -1 when there is none.
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(s)) return i;
        return -1;
    };
    const int main = at(QStringLiteral("Main Group : Fasteners"));
    const int boltsAt = at(QStringLiteral("Group : Bolts"));
    const int m6 = at(QStringLiteral("Bolt M6")), m8 = at(QStringLiteral("Bolt M8"));
    const int nutsAt = at(QStringLiteral("Group : Nuts")), nut = at(QStringLiteral("Nut M8"));
    // Only the first index needs this check. Each later one must be greater than the one before
    // it, so a missing line, with its -1, fails the comparison that follows.
    ASSERT_GE(main, 0);
    EXPECT_LT(main, boltsAt);
    EXPECT_LT(boltsAt, m6);
    EXPECT_LT(m6, m8);
    EXPECT_LT(m8, nutsAt);
    EXPECT_LT(nutsAt, nut);
    // The code has to stand on the same line as the name, not just somewhere in the report.
    EXPECT_TRUE(lines[m8].contains(QStringLiteral("0101001")));
}

TEST_F(MasterReportsTest, UnitPackAndTermListsRunFromTheirTemplates) {
    exec(mst(), QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName, UnitsName, GSTUQC) VALUES "
                               "(1, 'KILOGRAMS', 'Kg', 'KGS-KILOGRAMS')"));
    exec(mst(),
         QStringLiteral("INSERT INTO PackMst (TypeId, PackType) VALUES (1, 'Bag of 50 kg')"));
    exec(mst(), QStringLiteral(
                    "INSERT INTO TermMst (TermId, TermName) VALUES (1, 'Payment within 30 days')"));
    // Each report is paired with a text from the row inserted for it above, which shows that the
    // right table was read.
    const QList<std::pair<MasterReport, QString>> cases = {
        {MasterReport::Unit, QStringLiteral("KGS-KILOGRAMS")},
        {MasterReport::Pack, QStringLiteral("Bag of 50 kg")},
        {MasterReport::Term, QStringLiteral("Payment within 30 days")},
    };
    for (const auto& [report, expected] : cases) {
        // A new runner for each report, so that nothing of the one before can satisfy the search.
        ReportRunner runner;
        ASSERT_TRUE(PrepareMasterReport(*session, report, ReportDestination::Window, {}, runner));
        const QString text = renderedLines(runner).join(u'\n');
        EXPECT_TRUE(text.contains(expected)) << MasterReportFileName(report).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Shree Ganesh Traders")));
    }
}

TEST_F(MasterReportsTest, FileOutputNeedsAName) {
    ReportRunner runner;
    // Two blanks count as no name. The refusal comes back in the result and nothing has been shown
    // until show is called on it.
    const WriteResult st = PrepareMasterReport(
        *session, MasterReport::Unit, ReportDestination::File, QStringLiteral("  "), runner);
    st.show(prompter());
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Please enter correct file name.")});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Validation message")});
}

// A name without a folder goes to the company's local folder, else the data
// folder, never the program's working folder; the user is told where.
TEST_F(MasterReportsTest, FileOutputGoesWhereTheUserIsTold) {
    exec(mst(), QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName, UnitsName, GSTUQC) VALUES "
                               "(1, 'NUMBERS', 'Nos', 'NOS-NUMBERS')"));
    const QString local = data.file(QStringLiteral("prints"));
    const QString elsewhere = data.file(QStringLiteral("units-full.txt"));
    struct Case {
        QString localFolder;  // of the company's print settings; empty: none
        QString typed;
        QString written;
    };
    // The three cases are a bare name without a local folder, which lands in the data folder, a
    // bare name with one, and a full path, which is used as typed although a local folder is set.
    const Case cases[] = {
        {{}, QStringLiteral("units.txt"), data.file(QStringLiteral("units.txt"))},
        {local, QStringLiteral("units.txt"), local + QStringLiteral("/units.txt")},
        {local, elsewhere, elsewhere},
    };
    for (const Case& c : cases) {
        // Leaves the first case without print settings and frees PrintSetId 1 for the next insert.
        exec(session->cnSet, QStringLiteral("DELETE FROM PrintSet"));
        if (!c.localFolder.isEmpty())
            exec(session->cnSet,
                 QStringLiteral(
                     "INSERT INTO PrintSet (PrintSetId, NewId, LocFldr) VALUES (1, ?, ?)"),
                 {companyId, c.localFolder});
        // The texts are compared as a whole list below, so the message of the case before must be
        // gone.
        prompter().clear();
        const WriteResult st =
            RunMasterReport(*session, MasterReport::Unit, ReportDestination::File, c.typed);
        st.show(prompter());
        EXPECT_TRUE(st.ok);
        QFile f(c.written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(f.readAll()).contains(QStringLiteral("NOS-NUMBERS")));
        // The path is told with the separators of the platform, while the test builds its paths
        // with forward slashes.
        EXPECT_EQ(prompter().texts(),
                  QStringList{QStringLiteral("The report has been written to ") +
                              QDir::toNativeSeparators(c.written) + QStringLiteral(".")});
    }
    // Two of the cases typed the bare name units.txt, which a plain open would have put in the
    // working folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("units.txt"))));
}

}  // namespace
}  // namespace hal
