// The session's document store: one per open year connection, and what it
// knows of the file read again when the file's structure changes.
#include <gtest/gtest.h>

#include "admin/structure_upgrade.h"
#include "docstore_fixture.h"
#include "links/link_records.h"
#include "platform/database.h"

namespace hal::test {
namespace {

using DocStoreSessionTest = DocStoreTest;

TEST_F(DocStoreSessionTest, OneStorePerYearConnectionUntilItCloses) {
    DocStore& store = docStoreOf(*session);
    EXPECT_EQ(&docStoreOf(*session), &store);
    EXPECT_EQ(store.db().connectionName(), session->cnDat.connectionName());

    Document doc = makeDocument(165, QStringLiteral("INV"), 1, 2);
    saveNew(doc);
    ASSERT_TRUE(deleteDocument(*session, doc.header.spId).ok);
    EXPECT_EQ(count(QStringLiteral("SP")), 0);
    EXPECT_EQ(count(QStringLiteral("SPDet")), 0);

    cnDat = QSqlDatabase();
    session->CloseCompanyConnections();
    EXPECT_EQ(session->yearKeep(), nullptr);
    cnDat = year(kYear);  // opened again: a store of its own
    Document again = makeDocument(165, QStringLiteral("INV"), 1, 1);
    saveNew(again);
    DocStore& reopened = docStoreOf(*session);
    EXPECT_TRUE(reopened.db().isOpen());
    EXPECT_TRUE(reopened.loadDocument(again.header.spId));
}

// Another running copy adds a column to the headers and a table of line
// quantities while this one keeps its store: what is read and deleted
// afterwards follows the file as it now is.
TEST_F(DocStoreSessionTest, StructureChangedElsewhereIsReadAgain) {
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop Table SPDetQty")));
    Document doc = makeDocument(165, QStringLiteral("INV"), 1, 2);
    doc.header.more.set(QStringLiteral("DocRmk"), QStringLiteral("before"));
    saveNew(doc);
    DocStore& store = docStoreOf(*session);
    ASSERT_TRUE(store.loadDocument(doc.header.spId));
    EXPECT_FALSE(store.hasTable(QStringLiteral("SPDetQty")));

    {
        QSqlDatabase other = openDatabase(QStringLiteral("other_copy"), session->strDatDbPath);
        ASSERT_TRUE(execSql(other, QStringLiteral("Alter Table SP Add Column Added TEXT")));
        ASSERT_TRUE(
            execSql(other, QStringLiteral("Update SP Set Added = 'new', DocRmk = 'after'")));
        ASSERT_TRUE(CreateSPDetQtyTable(other));
        ASSERT_TRUE(execSql(other, QStringLiteral("Insert into SPDetQty (SpDetQtyId, SpDetId) "
                                                  "Select SPDetId, SPDetId from SPDet")));
    }
    closeDatabase(QStringLiteral("other_copy"));

    auto back = store.loadDocument(doc.header.spId);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header.more.value(QStringLiteral("Added")).toString(), QStringLiteral("new"));
    EXPECT_EQ(back->header.more.value(QStringLiteral("DocRmk")).toString(),
              QStringLiteral("after"));
    EXPECT_EQ(back->header.docNo, 1);
    ASSERT_EQ(back->lines.size(), 2);

    ASSERT_TRUE(deleteDocument(*session, doc.header.spId).ok);
    EXPECT_EQ(count(QStringLiteral("SPDetQty")), 0);
}

}  // namespace
}  // namespace hal::test
