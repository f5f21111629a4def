// Generating a year: the periods, the refusals, overwriting a year, and the
// ids and file names of a new year.
#include <QFile>

#include "accounts/bill_save.h"
#include "accounts/posting_definitions.h"
#include "core/query.h"
#include "core/shown.h"
#include "shown_after.h"
#include "yearend/year_generation.h"
#include "yearend_fixture.h"

using namespace hal;
using namespace hal::yearend;

namespace {

TEST(YearPeriods, NextPreviousAndCloseOnDate) {
    const QDate fr(2018, 4, 1), to(2019, 3, 31);
    struct Case {
        YearKind kind;
        bool closeOnDate;
        QDate close, from, upTo;
    } cases[] = {
        {YearKind::Next, false, {}, {2019, 4, 1}, {2020, 3, 31}},
        {YearKind::Previous, false, {}, {2017, 4, 1}, {2018, 3, 31}},
        {YearKind::Next, true, {2019, 9, 30}, {2019, 4, 1}, {2019, 9, 30}},
    };
    for (const Case& c : cases) {
        const Period p = NewPeriod(fr, to, {c.kind, c.closeOnDate, c.close, false});
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.upTo);
    }
    EXPECT_FALSE(NewPeriod(fr, to, {}).from.isValid());
    // The close date lies after the selected year and within one year of its end.
    const Period range = CloseDateRange(to);
    EXPECT_EQ(range.from, QDate(2019, 4, 1));
    EXPECT_EQ(range.to, QDate(2020, 3, 31));
}

class YearGeneration : public test::YearEndTest {
  protected:
    Period nextPeriod() {
        return NewPeriod(session->dtFinYrFr, session->dtFinYrTo,
                         {YearKind::Next, false, {}, false});
    }
    long long years() {
        return count(session->cnSys, QStringLiteral("OldMst"), QStringLiteral("NewId = ?"),
                     {companyId});
    }
};

TEST_F(YearGeneration, TheSameOrAnOverlappingYearIsRefused) {
    const GeneratedYear first =
        GenerateYear(*session, nextPeriod(), false, test::ShownAfter(prompter()).told());
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(GetSqlText(appPrompter(), session->cnSys,
                         "SELECT OldRes1 FROM OldMst WHERE OldId = ?", {first.oldId}),
              QStringLiteral("00"));
    EXPECT_TRUE(QFile::exists(session->pathOf(first.dbName)));

    EXPECT_FALSE(
        GenerateYear(*session, nextPeriod(), false, test::ShownAfter(prompter()).told()).ok);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, kYearGeneratedMessage);
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation Message"));
    EXPECT_EQ(years(), 2);

    // A calendar year around the new period's start and end refuses it,
    // with "Overwrite Existing Data" too: it is no year of the same period.
    exec(session->cnSys,
         "UPDATE OldMst SET OldFrDt = '2024-01-01', OldToDt = '2024-12-31' WHERE OldId = ?",
         {first.oldId});
    const Period halfYear{QDate(2024, 4, 1), QDate(2024, 9, 30)};
    for (bool overwrite : {false, true}) {
        prompter().clear();
        EXPECT_FALSE(
            GenerateYear(*session, halfYear, overwrite, test::ShownAfter(prompter()).told()).ok);
        EXPECT_TRUE(prompter().showed(kYearGeneratedMessage));
    }
    prompter().clear();
    EXPECT_FALSE(GenerateYear(*session, {QDate(2024, 4, 1), QDate(2024, 3, 31)}, false,
                              test::ShownAfter(prompter()).told())
                     .ok);
    EXPECT_TRUE(prompter().showed(kNegativePeriodMessage));
    EXPECT_EQ(years(), 2);
}

TEST_F(YearGeneration, OverwritingRemakesTheYearOfTheSamePeriod) {
    const GeneratedYear first =
        GenerateYear(*session, nextPeriod(), false, test::ShownAfter(prompter()).told());
    ASSERT_TRUE(first.ok);
    QSqlDatabase db =
        openDatabase(session->connectionName("old-next"), session->pathOf(first.dbName));
    addOpeningStock(5, 1, 1, db, first.oldId);
    db = QSqlDatabase();
    closeDatabase(session->connectionName("old-next"));

    const GeneratedYear again =
        GenerateYear(*session, nextPeriod(), true, test::ShownAfter(prompter()).told());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.oldId, first.oldId);
    EXPECT_EQ(again.dbName, first.dbName);
    EXPECT_EQ(years(), 2);
    QSqlDatabase fresh =
        openDatabase(session->connectionName("new-next"), session->pathOf(again.dbName));
    EXPECT_EQ(count(fresh, "OpStk"), 0);
}

TEST_F(YearGeneration, ANewYearTakesTheNextIdAndAFileNoOtherYearUses) {
    // Another company's years up to 7; one of them holds the name that
    // company 1's year 8 would get.
    for (int id = 2; id <= 7; ++id)
        exec(session->cnSys,
             "INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (?, 2, "
             "'2023-04-01', '2024-03-31', ?)",
             {id, id == 7 ? files::yearData(companyId, 8) : QStringLiteral("T2%1.sdb").arg(id)});
    const GeneratedYear made =
        GenerateYear(*session, nextPeriod(), false, test::ShownAfter(prompter()).told());
    ASSERT_TRUE(made.ok);
    EXPECT_EQ(made.oldId, 8);
    EXPECT_NE(made.dbName.toUpper(), files::yearData(companyId, 8).toUpper());
    EXPECT_EQ(count(session->cnSys, "OldMst", "UPPER(DbName) = ?", {made.dbName.toUpper()}), 1);
    EXPECT_TRUE(QFile::exists(session->pathOf(made.dbName)));
}

// The new year opens the entry screens the selected year opens, with their
// options; a choice the new year already has stays.
TEST_F(YearGeneration, TheNewYearKeepsTheEntryScreensChosen) {
    const QString row =
        "INSERT INTO FormDef (FormDefId, NewId, OldId, MenuListId, MenuName, FormListId, "
        "FormName, Ext1, CapRate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    exec(session->cnSet, "DELETE FROM FormDef");
    exec(session->cnSet, row,
         {1, companyId, yearId, 1, "mnuSal1", 5, "frmSales165", "0002", "Price"});
    exec(session->cnSet, row, {2, companyId, yearId, 2, "mnuPur1", 15, "frmPur170EX", "0001", ""});
    exec(session->cnSet, row, {3, companyId, 99, 2, "mnuPur1", 15, "frmPur170EX", "0009", ""});
    const GeneratedYear made =
        GenerateYear(*session, nextPeriod(), false, test::ShownAfter(prompter()).told());
    ASSERT_TRUE(made.ok);
    EXPECT_EQ(count(session->cnSet, "FormDef", "OldId = ?", {made.oldId}), 2);
    EXPECT_EQ(count(session->cnSet, "FormDef",
                    "OldId = ? AND MenuName = 'mnuSal1' AND FormName = 'frmSales165' AND Ext1 = "
                    "'0002' AND CapRate = 'Price'",
                    {made.oldId}),
              1);
    EXPECT_EQ(count(session->cnSet, "FormDef", "OldId = ?", {yearId}), 2);
    EXPECT_TRUE(prompter().texts().isEmpty());
}

// The new year posts its bills to the accounts the selected year posts
// them to: its first invoice finds a definition in force and asks nothing.
TEST_F(YearGeneration, TheNewYearKeepsThePostingDefinitions) {
    PostingAccounts april, july, purchase;
    april[PostingKind::CGST] = 501;
    april[PostingKind::SGST] = 502;
    july = april;
    july[PostingKind::IGST] = 503;
    purchase[PostingKind::CGST] = 601;
    ASSERT_TRUE(saveDefinition(session->cnSet, companyId, yearId, kSalesInvoiceKind,
                               QDate(2023, 4, 1), april));
    ASSERT_TRUE(saveDefinition(session->cnSet, companyId, yearId, kSalesInvoiceKind,
                               QDate(2023, 7, 1), july));
    ASSERT_TRUE(saveDefinition(session->cnSet, companyId, yearId, kPurchaseInvoiceKind,
                               QDate(2023, 4, 1), purchase));
    const auto inForce = [&](int oldId, int docId, const QDate& day) {
        WriteResult st;
        const PostingAccounts a = accountsInForce(session->cnSet, companyId, oldId, docId, day, st);
        EXPECT_TRUE(st.ok);
        return a.ids;
    };
    const auto definitions = [&](int oldId) {
        return count(session->cnSet, "TaxSet1", "OldId = ?", {oldId}) * 100 +
               count(session->cnSet, "TaxSet2",
                     "TaxSet1Id IN (SELECT TaxSet1Id FROM TaxSet1 WHERE OldId = ?)", {oldId});
    };

    const GeneratedYear made =
        GenerateYear(*session, nextPeriod(), false, test::ShownAfter(prompter()).told());
    ASSERT_TRUE(made.ok);
    // Its first sales invoice finds the accounts without asking.
    const int selected = session->intSelOldId;
    session->intSelOldId = made.oldId;
    WriteResult st;
    const std::optional<PostingAccounts> first = billAccountsInForce(
        *session, kSalesInvoiceKind, QDate(2024, 4, 1), QStringLiteral("Sales"), prompter(), st);
    session->intSelOldId = selected;
    ASSERT_TRUE(first && st.ok);
    EXPECT_EQ(first->ids, july.ids);
    EXPECT_TRUE(prompter().texts().isEmpty());
    EXPECT_EQ(inForce(made.oldId, kPurchaseInvoiceKind, QDate(2024, 4, 1)), purchase.ids);
    EXPECT_EQ(definitions(made.oldId), definitions(yearId));
    EXPECT_EQ(definitions(yearId), 306);

    // Made anew over itself, the year keeps one copy of each definition;
    // one it changed meanwhile stays as it was changed.
    PostingAccounts changed = purchase;
    changed[PostingKind::SGST] = 602;
    ASSERT_TRUE(saveDefinition(session->cnSet, companyId, made.oldId, kPurchaseInvoiceKind,
                               QDate(2023, 4, 1), changed));
    ASSERT_TRUE(GenerateYear(*session, nextPeriod(), true, test::ShownAfter(prompter()).told()).ok);
    EXPECT_EQ(definitions(made.oldId), 307);
    EXPECT_EQ(inForce(made.oldId, kPurchaseInvoiceKind, QDate(2024, 4, 1)), changed.ids);

    // A year made before the selected one posts as the selected year did on
    // its first day.
    const Period before =
        NewPeriod(session->dtFinYrFr, session->dtFinYrTo, {YearKind::Previous, false, {}, false});
    const GeneratedYear earlier =
        GenerateYear(*session, before, false, test::ShownAfter(prompter()).told());
    ASSERT_TRUE(earlier.ok);
    EXPECT_EQ(inForce(earlier.oldId, kSalesInvoiceKind, QDate(2022, 4, 1)), april.ids);
    EXPECT_EQ(inForce(earlier.oldId, kPurchaseInvoiceKind, QDate(2023, 3, 31)), purchase.ids);
}

TEST_F(YearGeneration, NoRowWithoutItsFile) {
    // A folder where the year's file must go makes the file impossible.
    const QString blocked = files::yearData(companyId, 2);
    ASSERT_TRUE(QDir(data.path()).mkpath(blocked + QStringLiteral(".new")));
    QDir(data.path()).mkpath(blocked + QStringLiteral(".new/x"));
    const GeneratedYear made =
        GenerateYear(*session, nextPeriod(), false, test::ShownAfter(prompter()).told());
    EXPECT_FALSE(made.ok);
    EXPECT_EQ(years(), 1);
    EXPECT_FALSE(prompter().texts().isEmpty());
}

}  // namespace
