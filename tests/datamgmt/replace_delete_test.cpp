// Replacing a product or an account, and deleting a company's data.
#include <gtest/gtest.h>

#include "datamgmt/code_replace.h"
#include "datamgmt/delete_data.h"
#include "datamgmt_fixture.h"
#include "schema/schema.h"

namespace hal::test {
namespace {

using namespace hal::datamgmt;

// Adds the master rows that replacing and deleting work on, two products and four accounts, to the
// year fixture. Documents and postings are left to each test.
class ReplaceDeleteTest : public DataMgmtTest {
  protected:
    // The base SetUp has to come first, because the rows below are written through the session's
    // master connection.
    void SetUp() override {
        DataMgmtTest::SetUp();
        // Product 1 is the one the builders put on their lines; product 2 is there to replace it.
        // Their names P1 and P2 come back in the replacement message.
        for (long long prd : {1, 2})
            put(QStringLiteral("PrdMst"),
                {{"PrdId", prd}, {"NewId", kCompany}, {"PrdName", QStringLiteral("P%1").arg(prd)}},
                session->cnMst);
        // Each pair is an account and its group. Account 5 lies below the bound of 30 that the
        // deletion test looks at and the others above it, and 503 belongs to group 31, which lies
        // above the same bound for groups. Accounts 501 and 502 have different groups, 4 and 9, so
        // a replacement that forgets the group is noticed.
        for (auto [act, grp] : {std::pair{5, 3}, {501, 4}, {502, 9}, {503, 31}})
            put(QStringLiteral("ActMst"),
                {{"ActId", act},
                 {"NewId", kCompany},
                 {"ActName", QStringLiteral("A%1").arg(act)},
                 {"ActGrpId", grp}},
                session->cnMst);
    }
    // A document of the kind with a line and a stock line of product 1.
    void withProductOne(int kind, long long no) {
        // The document's line and the stock line both get product 1 from the builders, so each
        // call adds one row to SPDet and one to SF2 for productOne to count.
        const long long sp = document(kind, QStringLiteral("D"), no);
        stockPosting(kind, QStringLiteral("D"), no, sp);
    }
    long long productOne(const QString& table) { return count(table, QStringLiteral("PrdId = 1")); }
};

TEST_F(ReplaceDeleteTest, ProductReplacementByScope) {
    withProductOne(165, 1);  // a sales invoice
    withProductOne(179, 1);  // an issue to production
    put(QStringLiteral("OpStk"), {{"OpStkId", 1}, {"NewId", kCompany}, {"PrdId", 1}});
    put(QStringLiteral("PrdEnt"), {{"PrdEntId", 1}, {"PrdId", 1}});
    // Another year's file keeps product 1.
    QSqlDatabase other = year(2);
    // The same key and product as in the current year, so a replacement that reached the wrong
    // file would be seen in the last check.
    put(QStringLiteral("OpStk"), {{"OpStkId", 1}, {"NewId", kCompany}, {"PrdId", 1}}, other);

    // The narrow scope runs first, while both documents still hold product 1. SPDet and SF2 each
    // go from two such rows to one, and the opening stock keeps its row.
    ASSERT_TRUE(shown(ReplaceProduct(*session, 1, 2, ReplaceScope::SalesInvoices)));
    EXPECT_EQ(productOne(QStringLiteral("SPDet")), 1);  // the issue's line
    EXPECT_EQ(productOne(QStringLiteral("SF2")), 1);
    EXPECT_EQ(productOne(QStringLiteral("OpStk")), 1);
    EXPECT_EQ(prompter.shown().last().text, QStringLiteral("Replaced 'P1' by 'P2'"));
    EXPECT_EQ(prompter.shown().last().title, kProductReplaceTitle);

    // The wide scope picks up what the first call left: the issue's lines, the opening stock and
    // the PrdEnt row.
    ASSERT_TRUE(shown(ReplaceProduct(*session, 1, 2, ReplaceScope::AllTransactions)));
    for (const char* table : {"SPDet", "SF2", "OpStk", "PrdEnt"})
        EXPECT_EQ(productOne(QLatin1String(table)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("OpStk"), QStringLiteral("PrdId = 1"), {}, other), 1);
}

TEST_F(ReplaceDeleteTest, AccountReplacementSetsTheNewGroupWhereTheAccountWas) {
    const long long sp = document(165, QStringLiteral("INV"), 1, 501);
    // The document builder leaves groups and the second account empty, so they are set here.
    // Account 5 with group 3 is the bystander that must come through unchanged.
    ASSERT_TRUE(
        execSql(cnDat, QStringLiteral("Update SP set Grp1Id = 4, Act2Id = 5, Grp2Id = 3"), {}));
    // The voucher has account 501 on its header and on one line, and account 5 on the other line,
    // so both the change and the restraint can be checked in one voucher.
    const long long v =
        voucher(165, QStringLiteral("INV"), 1, {{501, 100}, {5, 20}}, sp, QDate(2024, 5, 1), 501);
    const long long item = openItem(165, QStringLiteral("INV"), 1, 501, 100);
    put(QStringLiteral("PrtyWRate"), {{"PrtyWRateId", 1}, {"ActId", 501}}, session->cnMst);

    ASSERT_TRUE(shown(ReplaceAccount(*session, 501, 502)));

    // Joining the four columns checks them at once: 501/4/5/3 must become 502/9/5/3. A null in any
    // of them would make the whole text null and fail the comparison.
    EXPECT_EQ(value(QStringLiteral("Select Act1Id || '/' || Grp1Id || '/' || Act2Id || '/' || "
                                   "Grp2Id from SP where SPId = ?"),
                    {sp})
                  .toString(),
              QStringLiteral("502/9/5/3"));
    // The voucher builder never fills the header's group, so the 9 can only come from the
    // replacement.
    EXPECT_EQ(
        value(QStringLiteral("Select ActId || '/' || GrpId from File1 where File1Id = ?"), {v})
            .toString(),
        QStringLiteral("502/9"));
    EXPECT_EQ(count(QStringLiteral("File2"), QStringLiteral("ActId = 502 and GrpId = 9")), 1);
    // The line of account 5 keeps the group 4 that the builder wrote, although its master group is
    // 3: groups are set only where the replaced account was, not refreshed everywhere.
    EXPECT_EQ(count(QStringLiteral("File2"), QStringLiteral("ActId = 5 and GrpId = 4")), 1);
    EXPECT_EQ(value(QStringLiteral("Select ActId from AgA1 where AgA1Id = ?"), {item}).toLongLong(),
              501);  // bill-wise records keep it
    EXPECT_EQ(count(QStringLiteral("PrtyWRate"), QStringLiteral("ActId = 502"), {}, session->cnMst),
              1);
    // The replaced account stays in the master file; only the references to it change.
    EXPECT_EQ(count(QStringLiteral("ActMst"), QStringLiteral("ActId = 501"), {}, session->cnMst),
              1);
    EXPECT_EQ(prompter.shown().last().text, QStringLiteral("Replaced 'A501' by 'A502'"));
}

// A failed statement is told under "Information message" without an icon,
// and the step it broke changes nothing.
TEST_F(ReplaceDeleteTest, AFailedAccountReplacementIsToldAndChangesNothing) {
    const long long sp = document(165, QStringLiteral("INV"), 1, 501);
    // The party's group is set first; its account after it fails.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Create Trigger fail_sp Before Update Of Act1Id On "
                                              "SP Begin Select Raise(Abort, 'injected failure'); "
                                              "End")));

    EXPECT_FALSE(shown(ReplaceAccount(*session, 501, 502)));
    ASSERT_EQ(prompter.shown().size(), 1);
    const ScriptedPrompter::Shown& told = prompter.shown()[0];
    // The expected start ends with a space because the message goes on after the description,
    // unlike the messages of DeleteData, which are compared whole.
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("(Replacing accounts) injected failure ")))
        << qPrintable(told.text);
    EXPECT_EQ(told.title, kTitleInformation);
    EXPECT_EQ(told.icon, MsgIcon::None);
    // The group was empty before the call, which coalesce shows as 0. A 9 here would mean that the
    // group update survived the failure of the account update after it.
    EXPECT_EQ(value(QStringLiteral("Select Act1Id || '/' || coalesce(Grp1Id, 0) from SP where "
                                   "SPId = ?"),
                    {sp})
                  .toString(),
              QStringLiteral("501/0"));
}

// Reuses the products and accounts of the replacement tests, and adds one helper that fills the
// tables by hand and one that can fill any table from its schema.
class DeleteDataTest : public ReplaceDeleteTest {
  protected:
    // An invoice with everything that hangs on it.
    void fillYear() {
        // What an earlier option left, so that the rows go in again.
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from LnkNew1")));
        // These master rows get fixed keys below and may survive an earlier option, so they are
        // cleared before they are written again.
        for (const char* t : {"ActDet", "ActLimit", "PrdTax"})
            ASSERT_TRUE(execSql(session->cnMst, QStringLiteral("Delete from ") + QLatin1String(t)));
        ASSERT_TRUE(
            execSql(session->cnMst, QStringLiteral("Delete from ActGrpMst where ActGrpId = 31")));
        const long long sp = document(165, QStringLiteral("INV"), 1);
        stockPosting(165, QStringLiteral("INV"), 1, sp);
        voucher(165, QStringLiteral("INV"), 1, {{501, 100}}, sp);
        openItem(165, QStringLiteral("INV"), 1, 501, 100);
        // The item key 1 relies on AgA1 being empty before openItem ran, so that nextId gave it 1.
        // That holds on a refill too, because the options that delete transactions empty the
        // table.
        adjustment(1, 67, QStringLiteral("R"), 1, 501, 100, 100);
        put(QStringLiteral("PSF1"), {{"PSF1Id", 1}, {"DocId", 165}});
        put(QStringLiteral("PSF2"), {{"PSF2Id", 1}, {"PSF1Id", 1}});
        put(QStringLiteral("System"), {{"SystemId", 1}, {"ScrId", sp}, {"DstId", 9}});
        put(QStringLiteral("SP1"), {{"SP1Id", 1}, {"SPId", sp}});
        put(QStringLiteral("Hundi1"), {{"Hundi1Id", 1}, {"NewId", kCompany}});
        put(QStringLiteral("Hundi2"), {{"Hundi2Id", 1}, {"Hundi1Id", 1}, {"SPid", sp}});
        put(QStringLiteral("EX1"), {{"Ex1Id", 1}, {"ExTrnId", sp}, {"ExDocId", 165}});
        // This link row belongs to the invoice through DocType "1". The one with key 2 and DocType
        // "2" belongs to an order and must outlive the deletion.
        put(QStringLiteral("LnkNew1"),
            {{"LnkNew1Id", 1}, {"TrnId", sp}, {"DocType", QStringLiteral("1")}});
        put(QStringLiteral("LnkNew2"), {{"LnkNew2Id", 1}, {"LnkNew1Id", 1}});
        put(QStringLiteral("LnkNew1"),
            {{"LnkNew1Id", 2}, {"TrnId", 7}, {"DocType", QStringLiteral("2")}});  // an order's
        put(QStringLiteral("OpStk"), {{"OpStkId", 1}, {"NewId", kCompany}, {"PrdId", 1}});
        // Opening stock of another company, in the same table, shows whether the opening stock
        // option limits itself to the session's company.
        put(QStringLiteral("OpStk"), {{"OpStkId", 2}, {"NewId", 2}, {"PrdId", 1}});
        put(QStringLiteral("OpStkPrty"), {{"OpStkPrtyId", 1}, {"NewId", kCompany}});
        put(QStringLiteral("OpBal"), {{"OpBalId", 1}, {"ActId", 501}});
        put(QStringLiteral("ActDet"), {{"ActId", 5}}, session->cnMst);
        // Account 503 is one of those that deleting the accounts removes, and its limit has to go
        // as well.
        put(QStringLiteral("ActLimit"), {{"ActLimitId", 1}, {"ActId", 503}}, session->cnMst);
        put(QStringLiteral("ActGrpMst"), {{"ActGrpId", 31}}, session->cnMst);
        put(QStringLiteral("PrdTax"), {{"PrdTaxId", 1}, {"PrdId", 1}}, session->cnMst);
    }
    // A row of the table with every column filled: the key `family`, the
    // document family `family`, and the link rows under the header of that key.
    void insertRowOfFamily(const schema::Table& t, int family) {
        QStringList columns, marks;
        QVariantList values;
        for (const schema::Column& c : t.columns) {
            QVariant v;
            // The key follows the family so that two rows of one table don't collide, and the link
            // columns follow it so that lines hang on the header of their own family. For family
            // 2, LnkNew1 gets key 2 and DocType 2, and a LnkNew2 row gets LnkNew1Id 2.
            if (c.name == t.primaryKey || c.name == QLatin1String("DocType") ||
                c.name == QLatin1String("SPFldDocType") || c.name == QLatin1String("LnkNew1Id") ||
                c.name == QLatin1String("LnkTrn1Id") || c.name == QLatin1String("LnkTrn2Id"))
                v = c.type == QLatin1String("TEXT") ? QVariant(QString::number(family))
                                                    : QVariant(family);
            else if (c.type == QLatin1String("INTEGER"))
                v = 1;
            else if (c.type == QLatin1String("REAL"))
                v = 1.5;
            else
                v = QStringLiteral("1");
            columns << c.name;
            marks << QStringLiteral("?");
            values << v;
        }
        ASSERT_TRUE(
            execSql(cnDat,
                    QStringLiteral("Insert into %1 (%2) values (%3)")
                        .arg(t.name, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                    values))
            << t.name.toStdString();
    }
    // Sums the rows that deleting the transactions must bring to 0. OpStk is not among them, as
    // the opening stock test counts it by itself, and LnkNew1 counts only with DocType '1',
    // because the order's row is meant to stay.
    long long yearRows() {
        long long n = 0;
        for (const char* t :
             {"SP", "SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM", "AgA1", "AgA2", "PSF1",
              "PSF2", "System", "SP1", "LnkNew2", "OpStkPrty", "OpBal", "Hundi1", "Hundi2", "EX1"})
            n += count(QLatin1String(t));
        return n + count(QStringLiteral("LnkNew1"), QStringLiteral("DocType = '1'"));
    }
};

TEST_F(DeleteDataTest, EachOptionDeletesItsOwnRows) {
    fillYear();
    // The smallest option runs first, so that the remaining rows can serve the transactions option
    // without a refill.
    ASSERT_TRUE(DeleteData(*session, DeleteOption::OpeningStock));
    EXPECT_EQ(count(QStringLiteral("OpStk")), 1);  // another company's row stays
    EXPECT_GT(yearRows(), 0);

    ASSERT_TRUE(DeleteData(*session, DeleteOption::Transactions));
    EXPECT_EQ(yearRows(), 0);
    EXPECT_EQ(count(QStringLiteral("LnkNew1")), 1);  // the order's offer stays with it
    EXPECT_EQ(count(QStringLiteral("PrdMst"), {}, {}, session->cnMst), 2);

    fillYear();
    ASSERT_TRUE(DeleteData(*session, DeleteOption::AccountsAndTransactions));
    EXPECT_EQ(yearRows(), 0);
    // Accounts 501, 502 and 503 are gone while account 5 stays, so the bound lies between the two
    // sets.
    EXPECT_EQ(count(QStringLiteral("ActMst"), QStringLiteral("ActId > 30"), {}, session->cnMst), 0);
    EXPECT_EQ(count(QStringLiteral("ActMst"), QStringLiteral("ActId = 5"), {}, session->cnMst), 1);
    EXPECT_EQ(
        count(QStringLiteral("ActGrpMst"), QStringLiteral("ActGrpId > 30"), {}, session->cnMst), 0);
    // The ActDet row belongs to account 5, which itself stays: the details are emptied whatever
    // account they hang on.
    EXPECT_EQ(count(QStringLiteral("ActDet"), {}, {}, session->cnMst), 0);
    EXPECT_EQ(count(QStringLiteral("ActLimit"), {}, {}, session->cnMst), 0);

    // Deleting the accounts left the products alone, so the two rows from SetUp are still there
    // for this option to remove.
    fillYear();
    ASSERT_TRUE(DeleteData(*session, DeleteOption::ProductsAndTransactions));
    EXPECT_EQ(yearRows(), 0);
    EXPECT_EQ(count(QStringLiteral("PrdMst"), {}, {}, session->cnMst), 0);
    EXPECT_EQ(count(QStringLiteral("PrdTax"), {}, {}, session->cnMst), 0);
    // The results were never shown here, so an empty prompter proves that DeleteData tells nothing
    // by itself.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Every table of the year file as the transactions deletion treats it. A
// table added to the year file fails this test until it is put in one of
// the lists (and, when it is emptied, in the deletion's own).
TEST_F(DeleteDataTest, TransactionsEmptyEveryYearTableButTheOrders) {
    // Documents, vouchers, openings and every register that hangs on them.
    const QStringList emptied{
        "File1",       "File2",    "File3",    "File4",     "SF1",      "SF2",        "SP",
        "SPDet",       "SPTerm",   "MdlsDefM", "OpBal",     "OpStk",    "PrdEnt",     "PrdEntDet",
        "PSF1",        "PSF2",     "System",   "AgA1",      "AgA2",     "SP1",        "SPPrdDet",
        "SPBOCI",      "SPDetQty", "SPDetExt", "OpStkPrty", "OpStkPdn", "OpStkPrdNo", "PhysStk",
        "File1FldDet", "CommEnt",  "WTRate",   "Hundi1",    "Hundi2",   "EX1",        "PLA",
        "EXOpBal",     "ER1",      "RGAgnst",  "RGAgnstD",  "Trn1",     "Trn1Det",    "Trn4",
        "ActOpBal",    "ActOBDet"};
    // Link rows and extra fields: those of documents go, those of orders and
    // schedules stay with them.
    const QStringList documentRowsOnly{"LnkNew1", "LnkNew2", "LnkTrn1",
                                       "LnkTrn2", "LnkTrn3", "SpFldDet"};
    // Orders, schedules and their amendments, bookings, the products' HSN
    // codes and the register's column choice.
    const QStringList kept{"SPOrd",  "SPOrdDet", "SPOrdTerm", "SPOrdSch", "SPOrdSchD",
                           "PrdSch", "SPOA",     "SPOAD",     "SPOATerm", "Book1",
                           "Book2",  "prdHSN",   "TaxDetails"};
    const QList<schema::Table>& tables = schema::tablesOf(schema::Role::YearData);
    for (const schema::Table& t : tables) {
        // The three answers add up to the number of lists that hold the table, which must be 1: a
        // sum of 0 is a table nobody has placed, 2 or 3 one that is placed more than once.
        const int lists = int(emptied.contains(t.name)) + int(documentRowsOnly.contains(t.name)) +
                          int(kept.contains(t.name));
        EXPECT_EQ(lists, 1) << t.name.toStdString() << " is in " << lists << " lists";
    }
    // One row in every table, of a document (family "1", its link rows
    // under it); a second of an order where the table keeps those.
    for (const schema::Table& t : tables) {
        // Rows the fixture may have put there are removed first, so that the counts after the
        // deletion speak only of the rows inserted here.
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from ") + t.name));
        for (int family : {1, 2}) {
            // Only the tables shared by documents and orders get a second row; elsewhere one row
            // tells whether the table was emptied.
            if (family == 2 && !documentRowsOnly.contains(t.name)) continue;
            insertRowOfFamily(t, family);
        }
    }

    ASSERT_TRUE(DeleteData(*session, DeleteOption::Transactions));
    for (const schema::Table& t : tables) {
        // A kept table still has its single row, and a shared table goes from two rows to one, so
        // both are expected to count 1.
        const long long expected = emptied.contains(t.name) ? 0 : 1;
        EXPECT_EQ(count(t.name), expected) << t.name.toStdString();
    }
    // The count of 1 above can't tell which of the two rows is left; this shows that it is the
    // order's.
    EXPECT_EQ(count(QStringLiteral("LnkNew1"), QStringLiteral("DocType = '2'")), 1);
}

TEST_F(DeleteDataTest, NoOptionOrAFailureMidwayDeletesNothing) {
    fillYear();
    const long long before = yearRows();
    const WriteResult none = DeleteData(*session, DeleteOption::None);
    none.show(prompter);
    EXPECT_FALSE(none);
    EXPECT_EQ(prompter.shown().last().text, kNoDeleteOptionMessage);

    // With no id given, the deletion of any OpBal row fails, and fillYear has put one there for
    // the option to run into.
    failDeletesOf(QStringLiteral("OpBal"), QStringLiteral("OpBalId"));
    const WriteResult failed = DeleteData(*session, DeleteOption::ProductsAndTransactions);
    failed.show(prompter);
    EXPECT_FALSE(failed);
    // An unchanged total means that whatever was deleted before OpBal is back. The products are
    // checked separately because they are in the master file, not in the year file.
    EXPECT_EQ(yearRows(), before);
    EXPECT_EQ(count(QStringLiteral("PrdMst"), {}, {}, session->cnMst), 2);
    EXPECT_TRUE(prompter.shown().last().text.startsWith(QStringLiteral("(Delete Prd & Trn) ")));
    EXPECT_FALSE(prompter.showed(kDeletedMessage));
}

// A failed statement is told bare, behind its option's tag and under its
// option's title.
TEST_F(DeleteDataTest, EachOptionTellsAFailureUnderItsOwnTagAndTitle) {
    fillYear();
    // All four options delete from OpStk, so one trigger is enough to make each of them fail. It
    // also keeps the rows in place, so the next case meets the same failure without another
    // fillYear.
    failDeletesOf(QStringLiteral("OpStk"), QStringLiteral("OpStkId"));
    const struct {
        DeleteOption option;
        const char* tag;
        const char* title;
    } cases[] = {
        {DeleteOption::OpeningStock, "(Delete OpStk) ", "Informatio message"},
        {DeleteOption::Transactions, "(Delete Trn) ", "Information message"},
        {DeleteOption::ProductsAndTransactions, "(Delete Prd & Trn) ", "Information message"},
        {DeleteOption::AccountsAndTransactions, "(Delete A/c & Trn) ", "Information message"},
    };
    for (const auto& c : cases) {
        // Clearing the prompter makes the count of 1 and the first message below belong to this
        // option alone.
        prompter.clear();
        EXPECT_FALSE(shown(DeleteData(*session, c.option))) << c.tag;
        // Stops the test when nothing was told, since reading the first message of an empty list
        // would be out of range.
        ASSERT_EQ(prompter.shown().size(), 1) << c.tag;
        const ScriptedPrompter::Shown& told = prompter.shown()[0];
        // The description alone: no number, no source.
        EXPECT_EQ(told.text.toStdString(), std::string(c.tag) + "injected failure");
        EXPECT_EQ(told.title.toStdString(), c.title) << c.tag;
        EXPECT_EQ(told.icon, MsgIcon::None) << c.tag;
    }
}

}  // namespace
}  // namespace hal::test
