#include "settings/settings_wtrate.h"

#include <QSqlQuery>

#include "platform/database.h"
#include "settings_fixture.h"

namespace hal::settings {
namespace {

constexpr int kGrn = 2;
constexpr int kSalesInvoice = 4;
constexpr int kGdn = 5;

class WTDocSettings : public test::SettingsFixture {
  protected:
    QList<bool> boxes(std::initializer_list<int> ticked) const {
        QList<bool> out(wtDocFamilies().size(), false);
        for (int b : ticked) out[b] = true;
        return out;
    }
    void storeRow(int id, int docId, const QString& family) {
        ASSERT_TRUE(
            execSql(session->cnSet,
                    QStringLiteral("Insert into WTRateDocSet (WTRateDocSetID, DocId, ERPDocType) "
                                   "values (?, ?, ?)"),
                    {id, docId, family}));
    }
    // The boxes as the window opens them; what the reads told is shown as
    // the window shows it.
    QList<bool> loaded() {
        WriteResult read;
        const QList<bool> ticked = loadWTDocSettings(session->cnSet, read);
        read.show(appPrompter());
        return ticked;
    }
    // Every row as "id:kind:family", by id.
    QStringList rows() const {
        QStringList out;
        QSqlQuery q =
            runQuery(session->cnSet,
                     QStringLiteral("Select WTRateDocSetID, DocId, ERPDocType from WTRateDocSet "
                                    "order by WTRateDocSetID"));
        while (q.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toString());
        return out;
    }
};

TEST_F(WTDocSettings, TickingSalesInvoiceStoresBothInvoiceKinds) {
    EXPECT_EQ(loaded(), boxes({}));
    ASSERT_TRUE(shown(saveWTDocSettings(session->cnSet, boxes({kSalesInvoice}))));
    EXPECT_EQ(rows(), (QStringList{"1:161:1", "2:165:1"}));
    EXPECT_EQ(data.prompter().texts(), QStringList{QStringLiteral("Setting saved.")});
    EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Informative message")});
    ASSERT_EQ(data.prompter().shown().size(), 1);
    EXPECT_EQ(data.prompter().shown()[0].icon, MsgIcon::None);  // the box names no icon
    EXPECT_EQ(loaded(), boxes({kSalesInvoice}));

    // Saving again without changes adds and removes nothing.
    ASSERT_TRUE(shown(saveWTDocSettings(session->cnSet, boxes({kSalesInvoice}))));
    EXPECT_EQ(rows(), (QStringList{"1:161:1", "2:165:1"}));
}

TEST_F(WTDocSettings, UntickingAFamilyRemovesAllItsKinds) {
    ASSERT_TRUE(shown(saveWTDocSettings(session->cnSet, boxes({kGdn, kSalesInvoice}))));
    EXPECT_EQ(rows().size(), 12);
    ASSERT_TRUE(shown(saveWTDocSettings(session->cnSet, boxes({kSalesInvoice}))));
    EXPECT_EQ(rows(), (QStringList{"1:161:1", "2:165:1"}));
}

TEST_F(WTDocSettings, TheLastKindOfAFamilyDecidesTheBox) {
    storeRow(999, 125, QStringLiteral("1"));  // GRN kind, but not 177, the last of the family
    storeRow(7, 1, QStringLiteral(" 3"));     // sales order schedule, stored with a blank
    const QList<bool> shown = loaded();
    EXPECT_FALSE(shown[kGrn]);
    EXPECT_TRUE(shown[10]);
    EXPECT_FALSE(shown[3]);  // the same kind as a sales order (family "2") is not stored

    // Saving as shown, with Sales Invoice ticked besides: the 125 row goes
    // first, and the new ids continue from the largest id left in the table.
    QList<bool> save = shown;
    save[kSalesInvoice] = true;
    ASSERT_TRUE(this->shown(saveWTDocSettings(session->cnSet, save)));
    EXPECT_EQ(rows(), (QStringList{"7:1: 3", "8:161:1", "9:165:1"}));

    // Unticking the schedule box removes the row it showed as ticked.
    save[10] = false;
    ASSERT_TRUE(this->shown(saveWTDocSettings(session->cnSet, save)));
    EXPECT_EQ(rows(), (QStringList{"8:161:1", "9:165:1"}));
}

TEST_F(WTDocSettings, AFailedSaveChangesNothing) {
    ASSERT_TRUE(shown(saveWTDocSettings(session->cnSet, boxes({kGrn}))));
    data.prompter().clear();
    // Another copy holds the file's write lock.
    const QSqlDatabase other = openDatabase(session->connectionName(QStringLiteral("other")),
                                            session->cnSet.databaseName());
    ASSERT_TRUE(execSql(other, QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(execSql(other, QStringLiteral("PRAGMA busy_timeout = 0")));
    ASSERT_TRUE(execSql(session->cnSet, QStringLiteral("PRAGMA busy_timeout = 50")));
    EXPECT_FALSE(shown(saveWTDocSettings(session->cnSet, boxes({}))));
    EXPECT_FALSE(data.prompter().showed(QStringLiteral("Setting saved.")));
    execSql(other, QStringLiteral("ROLLBACK"));
    EXPECT_EQ(rows().size(), 9);
}

// Every kind's read that fails is told, in order, and its box opens unticked.
TEST_F(WTDocSettings, EachFailedReadIsToldAndItsBoxOpensUnticked) {
    ASSERT_TRUE(execSql(session->cnSet, QStringLiteral("Drop table WTRateDocSet")));
    WriteResult read;
    EXPECT_EQ(loadWTDocSettings(session->cnSet, read), boxes({}));
    int kinds = 0;
    for (const WTDocFamily& f : wtDocFamilies()) kinds += int(f.docIds.size());
    EXPECT_TRUE(read.ok);
    ASSERT_EQ(int(read.notes.size()), kinds);
    EXPECT_TRUE(read.notes.first().text.contains(QStringLiteral("WTRateDocSet")));
}

}  // namespace
}  // namespace hal::settings
