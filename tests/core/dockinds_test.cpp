/*
 * Checks how numeric document kinds are classed, and two lookups that read the databases. The
 * class tests walk a fixed range of numbers and compare each answer with a listed set, so a kind
 * that gains or loses a class by accident is named in the failure. The lookup tests build two
 * small databases, one telling which entry screen is chosen and one with accounts and their
 * groups. A failing read leaves its message in a WriteResult, and shownRead puts that on the
 * prompter and passes the value on.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/dockinds.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "platform/write_result.h"
#include "test_support.h"

using namespace hal;

namespace {

using Kinds = QSet<int>;

// Every kind a routine could be asked about, older and unknown ones included.
constexpr int kLowestKind = -2;
// The largest kind named in the tables below is 228, so the walk also covers unlisted numbers on
// both sides: -2, -1 and 0 below, and everything from 229 up to 400.
constexpr int kHighestKind = 400;

TEST(DocKinds, ClassCodeOfEveryKind) {
    // A kind found in no row must give an empty code; 0 is such a kind. Qt treats a null and an
    // empty QString as equal, so the comparison accepts either.
    const QList<QPair<QString, Kinds>> table = {
        {"PURC",
         {1, 6, 8, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 143, 150, 151, 170}},
        {"SALE", {2,   5,   7,   87,  93,  104, 105, 106, 108, 110, 112, 114,
                  116, 118, 120, 122, 124, 135, 141, 146, 148, 165, 186, 228}},
        {"GRN", {3, 9, 78, 88, 94, 125, 126, 127, 132, 166, 167, 168, 169, 172, 177}},
        {"GDN",
         {4, 10, 79, 89, 95, 128, 129, 130, 131, 133, 149, 156, 157, 158, 159, 164, 171, 173, 178}},
        {"SLRT", {11, 80, 90, 96, 142}},
        {"PRRT", {12, 81, 91, 97}},
        {"IPRD", {179, 181}},
        {"RPRD", {180, 182}},
        {"RCPT", {15, 67}},
        {"PMNT", {16, 68}},
        {"EXST", {52, 83, 101, 103}},
        {"SHST", {53, 82, 100, 102}},
        {"CSDP", {62}},
        {"CSWT", {63}},
        {"JV", {64, 69, 138, 139}},
        {"DRNT", {65, 70}},
        {"CRNT", {66, 71}},
        {"GDM", {72, 73}},
        {"BILL", {75, 76}},
        {"QTN", {77}},
        {"OPST", {84, 85, 98, 99}},
        {"ISSUE", {209}},
    };
    for (int kind = kLowestKind; kind <= kHighestKind; ++kind) {
        QString expected;
        for (const auto& [code, kinds] : table)
            if (kinds.contains(kind)) expected = code;
        EXPECT_EQ(GetDocTypeCode(kind), expected) << kind;
    }
    // The invoices of this system's own screens that carry no class.
    EXPECT_EQ(GetDocTypeCode(221), QString());
    EXPECT_EQ(GetDocTypeCode(259), QString());
}

TEST(DocKinds, PartySideOfEveryKind) {
    // The answer is 2 for a kind in credit, 1 for one in debit and 0 for the rest: 170 gives 2,
    // 165 gives 1 and 3 gives 0. The class code does not settle the side, as 186 has the class
    // SALE but side 0.
    const Kinds credit = {1,   6,   8,   11,  13,  15,  67,  80,  86,  90,
                          92,  96,  107, 109, 111, 113, 115, 117, 119, 121,
                          123, 134, 136, 142, 150, 151, 160, 170, 175, 225};
    const Kinds debit = {2,   5,   7,   12,  14,  16,  68,  75,  76,  81,  87,  91,  93,
                         97,  104, 105, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124,
                         135, 141, 146, 148, 161, 162, 163, 165, 210, 224, 228};
    for (int kind = kLowestKind; kind <= kHighestKind; ++kind) {
        const int expected = credit.contains(kind) ? 2 : debit.contains(kind) ? 1 : 0;
        EXPECT_EQ(GetDocSide(kind), expected) << kind;
    }
}

TEST(DocKinds, StockOutAndGoodsNoteKinds) {
    const Kinds stockOut = {2,   4,   5,   7,   10,  12,  53,  72,  73,  79,  81,  82,  87,
                            89,  91,  93,  95,  97,  100, 102, 104, 105, 106, 108, 110, 112,
                            114, 116, 118, 120, 122, 124, 128, 130, 131, 133, 135, 141, 146,
                            148, 149, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171,
                            173, 178, 179, 181, 186, 196, 201, 209, 210, 224, 225, 228};
    // A QSet silently drops a repeated number, so this proves that the list above holds 64
    // different kinds before it is used as the measure.
    ASSERT_EQ(stockOut.size(), 64);
    const Kinds goodsNotes = {3,   4,   9,   10,  72,  73,  78,  79,  88,  89,  94,  95,  125,
                              126, 127, 128, 129, 130, 131, 132, 133, 149, 152, 153, 156, 157,
                              158, 159, 166, 167, 168, 169, 171, 172, 173, 177, 178};
    int outCount = 0, noteCount = 0;
    for (int kind = kLowestKind; kind <= kHighestKind; ++kind) {
        EXPECT_EQ(IsStockOutDoc(kind), stockOut.contains(kind)) << kind;
        EXPECT_EQ(IsGoodsNoteDoc(kind), goodsNotes.contains(kind)) << kind;
        outCount += IsStockOutDoc(kind);
        noteCount += IsGoodsNoteDoc(kind);
    }
    EXPECT_EQ(outCount, 64);
    EXPECT_EQ(noteCount, 37);
}

TEST(DocKinds, StockInKinds) {
    // Four kinds are asked by number and the range by its total of 49. Not being stock in does not
    // make a kind stock out: 142 is neither.
    EXPECT_TRUE(IsStockInDoc(170));
    EXPECT_TRUE(IsStockInDoc(180));
    EXPECT_FALSE(IsStockInDoc(165));
    EXPECT_FALSE(IsStockInDoc(142));
    int inCount = 0;
    for (int kind = kLowestKind; kind <= kHighestKind; ++kind) inCount += IsStockInDoc(kind);
    EXPECT_EQ(inCount, 49);
}

class DocKindLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session->intSelNewId = 1;
        session->intSelOldId = 2;
        cnSet = openDatabase(QStringLiteral("dk_set"), data.file(QStringLiteral("X1.sdb")),
                             OpenMode::Create);
        execSql(cnSet, QStringLiteral("CREATE TABLE FormDef (FormDefId INTEGER, NewId INTEGER, "
                                      "OldId INTEGER, MenuName TEXT, FormName TEXT)"));
        // Only row 1 agrees with the session's pair of ids, 1 and 2. The two mnuPur1 rows each
        // match one id and differ in the other, (1, 3) and (2, 2), so a lookup that compared a
        // single id would wrongly find one.
        execSql(cnSet,
                QStringLiteral("INSERT INTO FormDef VALUES (1, 1, 2, 'mnuSal1', 'frmSales161'),"
                               " (2, 1, 3, 'mnuPur1', 'frmPurchase'),"
                               " (3, 2, 2, 'mnuPur1', 'frmPurchase')"));
        cnMst = openDatabase(QStringLiteral("dk_mst"), data.file(QStringLiteral("M1.sdb")),
                             OpenMode::Create);
        execSql(cnMst,
                QStringLiteral("CREATE TABLE ActGrpMst (ActGrpId INTEGER, ActGrpType TEXT)"));
        execSql(cnMst, QStringLiteral("CREATE TABLE ActMst (ActId INTEGER, ActGrpId INTEGER)"));
        // Through ActMst below, account 1 falls in CASH, 11 in BANK, 40 in CUST and 41 in SALE.
        execSql(cnMst, QStringLiteral("INSERT INTO ActGrpMst VALUES (1, 'CASH'), (2, 'BANK'), "
                                      "(31, 'CUST'), (32, 'SALE')"));
        execSql(cnMst,
                QStringLiteral("INSERT INTO ActMst VALUES (1, 1), (11, 2), (40, 31), (41, 32)"));
    }
    void TearDown() override {
        // The handles are emptied first because Qt expects no QSqlDatabase copy to be in use when
        // its connection is removed.
        cnSet = cnMst = QSqlDatabase();
        closeDatabase(QStringLiteral("dk_set"));
        closeDatabase(QStringLiteral("dk_mst"));
    }
    // The sales kind of a menu key, its failure shown as the menu shows it.
    int salesDocId(const QString& menuKey) {
        return shownRead(data.prompter(), [&](WriteResult& st) {
            return GetSalesDocId(*session, cnSet, menuKey, st);
        });
    }
    test::TempData data;
    std::unique_ptr<Session> session = data.newSession();
    QSqlDatabase cnSet, cnMst;
};

TEST_F(DocKindLookupTest, SalesKindOfTheChosenEntryScreen) {
    EXPECT_EQ(salesDocId(QStringLiteral("mnuSal1")), 161);
    // The kind follows the number in the form's name, 161 before and 165 after, so the second call
    // has to read the changed row and not repeat its first answer.
    execSql(cnSet,
            QStringLiteral("UPDATE FormDef SET FormName = 'frmSales165' WHERE FormDefId = 1"));
    EXPECT_EQ(salesDocId(QStringLiteral("mnuSal1")), 165);
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(DocKindLookupTest, NoEntryScreenForTheYearIsToldAndGivesZero) {
    // The row for mnuPur1 belongs to another year and another company.
    EXPECT_EQ(salesDocId(QStringLiteral("mnuPur1")), 0);
    // Pasted into the SQL, this key would close its quotes and add a condition that is true for
    // every row. The 0 shows that it is compared as one piece of text.
    EXPECT_EQ(salesDocId(QStringLiteral("mnuSal1' or '1'='1")), 0);
    ASSERT_EQ(data.prompter().shown().size(), 2);
    const auto& shown = data.prompter().shown().first();
    EXPECT_EQ(
        shown.text,
        QStringLiteral("You have not defined which entry form you want to work on.Please go to "
                       "menu 'Administration\\Settings & Definitions\\Entry Form Setting' then "
                       "start working."));
    EXPECT_EQ(shown.title, kTitleInformative);
    EXPECT_EQ(shown.icon, MsgIcon::Information);
}

TEST_F(DocKindLookupTest, AFailedLookUpShowsTheInternalErrorAndGivesZero) {
    // With the table gone the read itself fails. The value is 0, just as when no screen is chosen,
    // so only the critical message tells the two apart.
    execSql(cnSet, QStringLiteral("DROP TABLE FormDef"));
    EXPECT_EQ(salesDocId(QStringLiteral("mnuSal1")), 0);
    ASSERT_EQ(data.prompter().shown().size(), 1);
    const auto& shown = data.prompter().shown().first();
    EXPECT_EQ(shown.title, QStringLiteral("Korvane internal error"));
    EXPECT_EQ(shown.icon, MsgIcon::Critical);
    EXPECT_TRUE(
        shown.text.startsWith(QStringLiteral("Korvane library detected following error.\r\r")));
}

TEST_F(DocKindLookupTest, AccountGroupTypes) {
    WriteResult read;
    EXPECT_TRUE(IsActInGroupType(cnMst, 1, kNonPartyGroupTypes, read));
    EXPECT_TRUE(IsActInGroupType(cnMst, 11, kNonPartyGroupTypes, read));
    EXPECT_TRUE(IsActInGroupType(cnMst, 41, kNonPartyGroupTypes, read));
    EXPECT_FALSE(IsActInGroupType(cnMst, 40, kNonPartyGroupTypes, read));  // a customer: a party
    // Account 99 has no row, which is an answer of false and not a failure. The lines after it
    // show that the list passed in decides: CUST accepts account 40, while an empty list accepts
    // nothing.
    EXPECT_FALSE(IsActInGroupType(cnMst, 99, kNonPartyGroupTypes, read));
    EXPECT_TRUE(IsActInGroupType(cnMst, 40, {QStringLiteral("CUST")}, read));
    EXPECT_FALSE(IsActInGroupType(cnMst, 40, {}, read));
    EXPECT_FALSE(IsActInGroupType(cnMst, 40, {QStringLiteral("CASH') OR ('1'='1")}, read));
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(DocKindLookupTest, AFailedGroupTypeReadIsHandedBackAndShownOnce) {
    execSql(cnMst, QStringLiteral("DROP TABLE ActGrpMst"));
    WriteResult st;
    EXPECT_FALSE(IsActInGroupType(cnMst, 1, kNonPartyGroupTypes, st));
    ASSERT_FALSE(st.ok);
    ASSERT_TRUE(st.report.has_value());
    EXPECT_TRUE(
        st.report->text.startsWith(QStringLiteral("Korvane library detected following error.")));
    EXPECT_TRUE(st.report->text.contains(QStringLiteral("ActGrpMst")));
    // The read only fills st and shows nothing by itself. Showing is left to the caller, which is
    // why the same failure through shownRead below appears exactly once, with the same text and
    // title.
    EXPECT_TRUE(data.prompter().shown().isEmpty());

    EXPECT_FALSE(shownRead(data.prompter(), [&](WriteResult& shown) {
        return IsActInGroupType(cnMst, 1, kNonPartyGroupTypes, shown);
    }));
    EXPECT_EQ(data.prompter().texts(), QStringList{st.report->text});
    EXPECT_EQ(data.prompter().titles(), QStringList{st.report->title});
}

}  // namespace
