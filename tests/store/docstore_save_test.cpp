// Numbering of documents and saving of headers and lines.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

#include "admin/structure_upgrade.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "docstore_fixture.h"
#include "platform/database.h"
#include "query_plan.h"

namespace hal::test {
namespace {

using DocStoreSaveTest = DocStoreTest;

// The plan of the statement prepared on db whose text contains `marker`.
QStringList planOfPrepared(const QSqlDatabase& db, const char* marker) {
    // SQLite lists the statements of a connection that are not yet finalized, so the caller has to
    // ask while the store that prepared the statement is alive. If no text matches, the list is
    // empty, which callers must check before they trust the plan.
    sqlite3* handle = sqliteHandle(db);
    for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        if (std::strstr(sqlite3_sql(s), marker))
            return test::queryPlan(db, QString::fromUtf8(sqlite3_sql(s)));
    return {};
}

TEST_F(DocStoreSaveTest, NumberSeriesIgnoreCaseAndSurroundingBlanks) {
    // The first three belong to one series with 5 as its highest number; CASH is a series of its
    // own.
    for (auto [prefix, no] : {std::pair{"INV", 1}, {"inv", 2}, {" Inv ", 5}, {"CASH", 1}}) {
        Document d = makeDocument(165, QString::fromUtf8(prefix), no, 1);
        saveNew(d);
    }
    // Number 40 in another kind and 90 in another year are both higher than 5, so they would show
    // up at once if the search were not limited to kind and year.
    Document other = makeDocument(170, QStringLiteral("INV"), 40, 1);  // another kind
    saveNew(other);
    Document otherYear = makeDocument(165, QStringLiteral("INV"), 90, 1);
    otherYear.header.oldId = 2;  // another year in the same file
    saveNew(otherYear);

    DocStore store(cnDat);
    WriteResult st;
    struct Case {
        const char* prefix;
        long long next;
    };
    // INV goes on with 6 and CASH with 2, however they are typed. A prefix not used yet, the empty
    // one included, starts at 1.
    for (const Case& c : {Case{"INV", 6}, Case{" inv", 6}, Case{"Inv  ", 6}, Case{"cash", 2},
                          Case{"NEW", 1}, Case{"", 1}}) {
        EXPECT_EQ(store.nextDocNo(kCompany, kYear, 165, QString::fromUtf8(c.prefix), st), c.next)
            << c.prefix;
    }
    // A known prefix in a kind without documents starts at 1 as well.
    EXPECT_EQ(store.nextDocNo(kCompany, kYear, 999, QStringLiteral("INV"), st), 1);
}

// Letters beyond ASCII are folded in full as before, though SQLite's own
// upper() leaves them as they are.
TEST_F(DocStoreSaveTest, NumberSeriesFoldLettersBeyondAscii) {
    // "ı", a dotless i, upper-cases to "I": "ınv" belongs to the INV series.
    for (auto [prefix, no] : {std::pair{"ñA", 3}, {" ÑA", 4}, {"बिल", 7}, {"ınv", 9}, {"inv", 2}}) {
        Document d = makeDocument(166, QString::fromUtf8(prefix), no, 1);
        saveNew(d);
    }
    DocStore store(cnDat);
    WriteResult st;
    // ñA 3 and ÑA 4 are one series, so 5 is next. The Hindi prefix has no case and goes on from 7
    // to 8. ınv 9 and inv 2 share a series, whose next number is 10. NA starts at 1, because
    // folding changes case and does not drop the tilde.
    for (auto [prefix, next] : {std::pair{"Ña", 5},
                                {"ÑA", 5},
                                {"ña ", 5},
                                {"बिल", 8},
                                {"INV", 10},
                                {"ınv", 10},
                                {"NA", 1}})
        EXPECT_EQ(store.nextDocNo(kCompany, kYear, 166, QString::fromUtf8(prefix), st), next)
            << prefix;
}

// The numbering and the proposed prefix read along their indexes, however
// large the year grows.
TEST_F(DocStoreSaveTest, NumberingAndProposedPrefixReadAlongTheirIndexes) {
    DocStore store(cnDat);
    WriteResult st;
    // Called for its side effect: it leaves the prepared statement on the connection, where
    // planOfPrepared finds it. The number itself does not matter.
    store.nextDocNo(kCompany, kYear, 165, QStringLiteral("INV"), st);
    shownRead(data.prompter(),
              [&](WriteResult& st) { return store.proposedPrefix(kCompany, kYear, 165, st); });

    const QStringList numbering = planOfPrepared(cnDat, "Max(DocNo)");
    ASSERT_FALSE(numbering.isEmpty());
    EXPECT_TRUE(numbering.join(u'\n').contains(QStringLiteral("INDEX SP_Series (")))
        << qPrintable(numbering.join(u'\n'));
    // The same statement must use this index in addition to SP_Series, so both names are looked
    // for in one plan.
    EXPECT_TRUE(numbering.join(u'\n').contains(QStringLiteral("INDEX SP_WidePrefix (")))
        << qPrintable(numbering.join(u'\n'));
    // This plan is made from the text written out here and not from a statement found on the
    // connection, so the text has to be kept in step with the query that proposedPrefix runs.
    const QStringList prefix =
        test::queryPlan(cnDat,
                        "Select DocPref from SP where NewId = ? And OldId = ? And "
                        "DocId = ? Order By DocDate Desc, SPId Desc Limit 1");
    EXPECT_TRUE(prefix.join(u'\n').contains(QStringLiteral("INDEX SP_KindDate (")))
        << qPrintable(prefix.join(u'\n'));
    // In SQLite's plan, SCAN means reading through a whole table or index and TEMP B-TREE means
    // sorting apart. Either would make the query slower as the year grows.
    for (const QString& step : numbering + prefix) {
        EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN"))) << qPrintable(step);
        EXPECT_FALSE(step.contains(QStringLiteral("TEMP B-TREE"))) << qPrintable(step);
    }
}

TEST_F(DocStoreSaveTest, ProposedPrefixIsThatOfTheNewestDocumentOfTheKind) {
    DocStore store(cnDat);
    // Without a document of the kind there is nothing to propose, and the prefix is empty.
    EXPECT_EQ(
        shownRead(data.prompter(),
                  [&](WriteResult& st) { return store.proposedPrefix(kCompany, kYear, 165, st); }),
        QString());

    Document a = makeDocument(165, QStringLiteral("A"), 1, 1);
    // The oldest key gets the later date, so the test can tell newest by date from newest by key:
    // A of 1 June must win over B of 1 May although B is saved after it.
    a.header.docDate = QDate(2024, 6, 1);
    Document b = makeDocument(165, QStringLiteral("B"), 1, 1);
    b.header.docDate = QDate(2024, 5, 1);  // saved later, dated earlier
    // Dated later than both, but of another kind, so it must not affect the proposal for 165.
    Document c = makeDocument(77, QStringLiteral("Q"), 1, 1);
    c.header.docDate = QDate(2024, 7, 1);
    saveNew(a);
    saveNew(b);
    saveNew(c);
    EXPECT_EQ(
        shownRead(data.prompter(),
                  [&](WriteResult& st) { return store.proposedPrefix(kCompany, kYear, 165, st); }),
        QStringLiteral("A"));
    EXPECT_EQ(
        shownRead(data.prompter(),
                  [&](WriteResult& st) { return store.proposedPrefix(kCompany, kYear, 77, st); }),
        QStringLiteral("Q"));
}

TEST_F(DocStoreSaveTest, NewDocumentGetsNextKeysAndNumberedLines) {
    Document first = makeDocument(165, QStringLiteral("INV"), 1, 2);
    Document second = makeDocument(165, QStringLiteral("INV"), 2, 3);
    // Columns without a field of their own travel in `more` under their column names; text, money
    // and a date are tried, since each is stored in its own way.
    second.header.more.set(QStringLiteral("DocRmk"), QStringLiteral("urgent"))
        .set(QStringLiteral("DiscVal"), Money::fromPaise(12345))
        .set(QStringLiteral("DcDate"), QDate(2024, 4, 30));
    second.lines[1].more.set(QStringLiteral("PrdExt3"), QStringLiteral("second line"));
    EXPECT_EQ(saveNew(first), 1);
    EXPECT_EQ(saveNew(second), 2);
    // Line keys run on through the whole table and do not start again per document: the first
    // document took 1 and 2, so the second gets 3, 4 and 5.
    EXPECT_EQ(second.lines[0].spDetId, 3);
    EXPECT_EQ(second.lines[2].spDetId, 5);

    DocStore store(cnDat);
    auto back = store.loadDocument(2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header.docPref, QStringLiteral("INV"));
    EXPECT_EQ(back->header.docDate, QDate(2024, 5, 1));
    EXPECT_EQ(back->header.more.value(QStringLiteral("DocRmk")).toString(),
              QStringLiteral("urgent"));
    EXPECT_EQ(Money::fromVariant(back->header.more.value(QStringLiteral("DiscVal"))),
              Money::fromPaise(12345));
    // Values in `more` come back as the database holds them, a date as ISO text, so the reader has
    // to convert them.
    EXPECT_EQ(back->header.more.value(QStringLiteral("DcDate")).toString(),
              QStringLiteral("2024-04-30"));
    ASSERT_EQ(back->lines.size(), 3);
    EXPECT_EQ(back->lines[1].more.value(QStringLiteral("PrdExt3")).toString(),
              QStringLiteral("second line"));
    // Lines come back with their serials, so that a screen shows them as saved.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back->lines[i].srNo, i + 1);
    // Reads the table directly, so the serials are checked as stored and not as loadDocument hands
    // them out. In key order, serial 1 goes with product 100, 2 with 101 and 3 with 102.
    QSqlQuery q = runQuery(cnDat, QStringLiteral("Select SrNo, PrdId from SPDet where SPId = 2 "
                                                 "Order By SPDetId"));
    for (int sr = 1; sr <= 3; ++sr) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), sr);
        EXPECT_EQ(q.value(1).toLongLong(), 100 + sr - 1);
    }
}

TEST_F(DocStoreSaveTest, EditingUpdatesTheHeaderInPlaceAndRewritesTheLines) {
    Document doc = makeDocument(165, QStringLiteral("INV"), 7, 3);
    const long long spId = saveNew(doc);
    // Saved in between, so that the lines of another document are at risk if the rewrite is not
    // limited to its own SPId. Its two lines take keys 4 and 5 after the first document's 1 to 3,
    // which is why the rewritten lines get 6 and 7.
    Document neighbour = makeDocument(165, QStringLiteral("INV"), 8, 2);
    saveNew(neighbour);

    doc.header.docDate = QDate(2024, 5, 9);
    doc.lines.removeAt(0);  // two lines left, the old second one first
    doc.lines[0].qty = 42;
    // The remaining lines still carry the keys of the first save, yet they are given new ones,
    // because the stored lines are deleted and inserted again.
    saveNew(doc);

    EXPECT_EQ(doc.header.spId, spId);
    EXPECT_EQ(count(QStringLiteral("SP")), 2);
    EXPECT_EQ(count(QStringLiteral("SPDet"), QStringLiteral("SPId = ?"), {spId}), 2);
    EXPECT_EQ(count(QStringLiteral("SPDet"), QStringLiteral("SPId = ?"), {neighbour.header.spId}),
              2);
    // New ids above every line stored before, SrNo again from 1.
    EXPECT_EQ(doc.lines[0].spDetId, 6);
    EXPECT_EQ(doc.lines[1].spDetId, 7);
    DocStore store(cnDat);
    auto back = store.loadDocument(spId);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header.docDate, QDate(2024, 5, 9));
    ASSERT_EQ(back->lines.size(), 2);
    // The line with product 100 was removed, so 101 now comes first, with the changed quantity.
    EXPECT_EQ(back->lines[0].prdId, 101);
    EXPECT_EQ(back->lines[0].qty, 42.0);
    EXPECT_EQ(count(QStringLiteral("SPDet"), QStringLiteral("SPId = ? And SrNo In (1, 2)"), {spId}),
              2);
}

TEST_F(DocStoreSaveTest, EditOfADocumentDeletedMeanwhileFailsWithTheMessage) {
    // After this save doc carries a key, and so the second save is an edit. It must find no header
    // to update and must not insert the document again.
    Document doc = makeDocument(165, QStringLiteral("INV"), 1, 1);
    saveNew(doc);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SP")));

    Transaction t(cnDat);
    DocStore store(cnDat);
    WriteResult st = store.saveDocument(doc);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message(), kDeletedMeanwhileMessage);
}

TEST_F(DocStoreSaveTest, NoNewKeyStopsTheSaveAndTheRollbackLeavesNothing) {
    // Lines cannot get a key when their table cannot be read.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Alter Table SPDet Rename To SPDetGone")));
    Document doc = makeDocument(165, QStringLiteral("INV"), 1, 2);
    WriteResult st;
    {
        // The transaction is declared before the store, so the store is destroyed first and the
        // rollback comes after it.
        Transaction t(cnDat);
        DocStore store(cnDat);
        st = store.saveDocument(doc);
        EXPECT_FALSE(st.ok);
    }  // not committed: rolled back
    // The header had been given no fault of its own; that SP is empty shows that nothing of the
    // failed save remains.
    EXPECT_EQ(count(QStringLiteral("SP")), 0);
    // The save shows nothing itself; its caller shows the library's report once.
    EXPECT_TRUE(data.prompter().texts().isEmpty());
    // A second prompter takes the report that the result carries, apart from the session's own,
    // which has just been shown to be empty.
    ScriptedPrompter screen;
    st.show(screen);
    ASSERT_EQ(screen.texts().size(), 1);
    EXPECT_EQ(screen.titles().first(), QStringLiteral("Korvane internal error(LibFun01/03) []"));
    EXPECT_TRUE(screen.texts().first().contains(QStringLiteral("no such table: SPDet")));
}

TEST_F(DocStoreSaveTest, UnknownColumnsAreRefused) {
    Document doc = makeDocument(165, QStringLiteral("INV"), 1, 1);
    // The names in `more` are taken as column names of SP, so a name the table does not have must
    // fail the save.
    doc.header.more.set(QStringLiteral("NoSuchColumn"), 1);
    Transaction t(cnDat);
    DocStore store(cnDat);
    EXPECT_FALSE(store.saveDocument(doc).ok);
    // The transaction is still open here and the count runs on the same connection, so 0 means
    // that no header was written, not that one was rolled back.
    EXPECT_EQ(count(QStringLiteral("SP")), 0);
}

TEST_F(DocStoreSaveTest, CreateSPDetQtyTableMakesTheTableOnce) {
    // The year file already has the table, so it is dropped first to let the call create it.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop Table SPDetQty")));
    CreateSPDetQtyTable(cnDat);
    CreateSPDetQtyTable(cnDat);  // a second call changes nothing and reports nothing
    EXPECT_TRUE(tableExists(cnDat, QStringLiteral("SPDetQty")));
    // Naming each expected column makes the insert fail if the new table lacks one of them.
    EXPECT_TRUE(execSql(cnDat, QStringLiteral("Insert into SPDetQty (SpDetQtyId, SpDetId, Qty1, "
                                              "Qty2, Qty3, Qty4, Qty5, PrdId, Extra) Values "
                                              "(1, 2, 1, 2, 3, 4, 5, 9, 0)")));
    EXPECT_TRUE(data.prompter().texts().isEmpty());
}

}  // namespace
}  // namespace hal::test
