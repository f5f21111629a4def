// Renumbering a series without a screen: vouchers in date order under the
// new prefix, each kind of a class counted on its own; trade documents with
// their own accounting and stock documents and their bill-wise copies; the
// refusal without a start number and the whole run rolled back on a failure.
#include <QSqlQuery>

#include "accounts_fixture.h"
#include "platform/database.h"
#include "vouchers/renumber.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

// Each test puts rows in through voucher() and invoice(), starts a renumbering through run(), and
// reads the rows back with the "prefix number" helpers. What the user would be told is collected
// by prompter(), so the tests can compare messages without any window.
class RenumberTest : public test::AccountsTest {
  protected:
    // The base SetUp comes first because the helpers here work on its session. Clearing the
    // prompter last means a test sees only the messages its own calls cause.
    void SetUp() override {
        AccountsTest::SetUp();
        grp = addGroup(QStringLiteral("Debtors"), QStringLiteral("SDRS"));
        party = addAccount(QStringLiteral("Mehta Steels"), grp, QStringLiteral("M1"));
        prompter().clear();
    }

    // The next free key is the highest one plus 1, and Coalesce turns the null maximum of an empty
    // table into 0, so the first key is 1. Table and column names cannot be bound as values, so
    // they are put into the text and must come from the test code itself.
    long long nextKey(const QSqlDatabase& db, const char* table, const char* key) {
        QSqlQuery q = runQuery(db, QStringLiteral("Select Coalesce(Max(%1), 0) + 1 from %2")
                                       .arg(QString::fromLatin1(key), QString::fromLatin1(table)));
        // An aggregate without grouping gives one row even for an empty table, so the fallback of
        // 1 is reached only when the query gave no result at all.
        return q.next() ? q.value(0).toLongLong() : 1;
    }

    // Days count from 1: april(1) is the first day of the year and april(3) is two days later.
    QDate april(int day) const { return yearStart().addDays(day - 1); }

    // The returned key is the File1Id that file1No() and tie() expect. The entry itself is the
    // same each time, 100 on both lines, as the tests vary only kind, prefix, number and day.
    long long voucher(int docId, const QString& prefix, long long no, int day) {
        return addVoucher(april(day), {party, grp, "1", 100}, {{1, 2, "2", 100}}, docId, prefix,
                          no);
    }

    // An invoice with its own accounting document, its stock document and a
    // bill-wise item, all under its prefix and number. Returns its SPId.
    long long invoice(int docId, const QString& prefix, long long no, int day) {
        const long long spId = nextKey(session->cnDat, "SP", "SPId");
        // The company goes into NewId and the year into OldId, as in the other inserts here. The
        // test queries that narrow by company and year depend on that pairing.
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, SttsId, DocPref, DocNo, "
                            "DocDate) Values (?, ?, ?, ?, '1', ?, ?, ?)"),
             {spId, docId, companyId, yearId, prefix, no, april(day).toString(Qt::ISODate)});
        // The accounting document gets the same kind, prefix and number as the invoice. This is
        // what sets it apart from a voucher of another kind that is tied to the same invoice.
        const long long file1Id = voucher(docId, prefix, no, day);
        const long long sf1Id = nextKey(session->cnDat, "SF1", "SF1Id");
        exec(session->cnDat,
             QStringLiteral("Insert into SF1 (SF1Id, DocId, DocPrefix, DocNo, NewId, OldId) Values "
                            "(?, ?, ?, ?, ?, ?)"),
             {sf1Id, docId, prefix, no, companyId, yearId});
        // The links can be written only now, since they hold keys of both sides. Engine 1 leads to
        // File1 and engine 2 to SF1, and engine() must be asked with the same pairs.
        tie(spId, 1, file1Id);
        tie(spId, 2, sf1Id);
        const long long item = nextKey(session->cnDat, "AgA1", "AgA1Id");
        // The item carries the key of the accounting document, not that of the invoice, so
        // itemNo() has to reach it by way of the engine 1 link.
        exec(session->cnDat,
             QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                            "File1Id, ActId, ActEffect, DocAmt) Values (?, ?, ?, 0, ?, ?, ?, ?, "
                            "?, '1', 100)"),
             {item, companyId, yearId, docId, prefix, no, file1Id, party});
        return spId;
    }

    // One invoice may have several links with the same engine number, as nothing here replaces an
    // earlier one.
    void tie(long long spId, int engine, long long headerId) {
        exec(session->cnDat,
             QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, "
                            "EngnFrTrnId) Values (?, 19, ?, ?, ?)"),
             {nextKey(session->cnDat, "MdlsDefM", "MdlDefMId"), spId, engine, headerId});
    }

    // "prefix number" of a row.
    QString number(const QString& sql, long long id) {
        // A missing row gives an empty text, which can never equal an expected "B 1". An empty
        // prefix and a null one both come out as " 1", so a test that must tell them apart has to
        // read the columns itself.
        QSqlQuery q = runQuery(session->cnDat, sql, {id});
        return q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()
                        : QString();
    }
    QString spNo(long long id) {
        return number(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), id);
    }
    QString file1No(long long id) {
        return number(QStringLiteral("Select DocPref, DocNo from File1 where File1Id = ?"), id);
    }
    // The key column is made from the table name plus "Id", so this works for File1 and SF1. The
    // first arg call fills %1 and %2 together and the second fills %3. With two links of one
    // engine, whichever row comes first is returned.
    QString engine(long long spId, int engineId, const char* table, const char* prefixColumn) {
        return number(QStringLiteral("Select T.%1, T.DocNo from %2 T Join MdlsDefM M On "
                                     "M.EngnFrTrnId = T.%2Id where M.MdlFrTrnId = ? And "
                                     "M.EngnId = %3")
                          .arg(QString::fromLatin1(prefixColumn), QString::fromLatin1(table))
                          .arg(engineId),
                      spId);
    }
    QString itemNo(long long spId) {
        return number(QStringLiteral("Select A.DocPref, A.DocNo from AgA1 A Join MdlsDefM M On "
                                     "M.EngnFrTrnId = A.File1Id where M.MdlFrTrnId = ? And "
                                     "M.EngnId = 1"),
                      spId);
    }

    // The indexes of a table as the file declares them.
    QStringList indexesOf(const QString& table) {
        QStringList out;
        // The SQL text is compared along with the name, so an index rebuilt under its old name but
        // with another definition is noticed. Ordering by name keeps the order of rebuilding out
        // of the comparison. The table name must be spelled as in the schema, because this
        // comparison is case-sensitive.
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select name, sql from sqlite_master where type = "
                                              "'index' And tbl_name = ? Order By name"),
                               {table});
        while (q.next()) out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return out;
    }
    QStringList spIndexes() { return indexesOf(QStringLiteral("SP")); }
    // Those of the documents that follow an invoice, whose prefix indexes a
    // run over most of them sets aside too.
    QStringList followerIndexes() {
        return indexesOf(QStringLiteral("File1")) + indexesOf(QStringLiteral("SF1")) +
               indexesOf(QStringLiteral("AgA1")) + indexesOf(QStringLiteral("AgA2"));
    }

    // Finding the kinds and renumbering each report into a result of their own, and both are
    // shown. A failure to read the kinds would therefore appear as an extra message in the tests
    // that compare the whole list of texts.
    RenumberOutcome run(RenumberFamily family, const QStringList& classes, const QString& from,
                        const QString& to, const QString& start) {
        RenumberRequest r;
        r.family = family;
        WriteResult read;
        r.kinds = kindsOfClasses(*session, classes, read);
        read.show(prompter());
        r.oldPrefix = from;
        r.newPrefix = to;
        r.startNo = start;
        WriteResult st;
        const RenumberOutcome outcome = RenumberDocuments(*session, r, st);
        st.show(prompter());
        return outcome;
    }

    long long grp = 0, party = 0;
};

TEST_F(RenumberTest, KindsOfAQuotedClassListAreJoinedByCommas) {
    QStringList kinds;
    WriteResult read;
    for (int k : kindsOfClasses(*session, {"PMNT", "PVVQ"}, read)) kinds << QString::number(k);
    // Without this check, two empty answers would be equal and the comparison below would prove
    // nothing.
    ASSERT_FALSE(kinds.isEmpty());
    // The second class is in lower case and follows a blank, yet the same kinds must come back in
    // the same order.
    EXPECT_EQ(GetDocIdsOfTypes(*session, QStringLiteral("'PMNT', 'pvvq'"), read),
              kinds.join(QLatin1Char(',')));
    // In SQL quoting the doubled quote stays inside the literal, so the whole text is one class
    // name that matches no kind. If the quote ended the literal, the condition after it would let
    // every kind through.
    EXPECT_EQ(GetDocIdsOfTypes(*session, QStringLiteral("'X'') or 1=1 --'"), read), QString());
    read.show(prompter());
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(RenumberTest, VouchersTakeTheNewPrefixInDateOrderEachKindOnItsOwn) {
    // Old numbers run against the dates on purpose: 7, 3 and 9 fall on days 1, 2 and 3. Numbering
    // by date gives 1, 2, 3, while numbering by old number would put the second voucher first.
    const long long p7 = voucher(68, QStringLiteral("P"), 7, 1);
    const long long p3 = voucher(68, QStringLiteral("P"), 3, 2);
    // The lower-case prefix with a trailing blank belongs to the same series as "P", so this
    // voucher must be renumbered too.
    const long long p9 = voucher(68, QStringLiteral("p "), 9, 3);
    const long long older = voucher(16, QStringLiteral("P"), 5, 4);  // the older payment kind
    const long long other = voucher(68, QStringLiteral("Q"), 2, 1);
    {
        WriteResult read;
        // Prefixes are listed as stored, each once, although three vouchers hold "P". The capitals
        // come before the small letter, so "p " is last.
        EXPECT_EQ(existingPrefixes(*session, RenumberFamily::Vouchers,
                                   kindsOfClasses(*session, {"PMNT", "PVVQ"}, read), read),
                  (QStringList{QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("p ")}));
        EXPECT_TRUE(read.ok);
    }

    EXPECT_EQ(run(RenumberFamily::Vouchers, {"PMNT", "PVVQ"}, QStringLiteral("P"),
                  QStringLiteral("PV"), QStringLiteral("1")),
              RenumberOutcome::Renumbered);
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Vouchers Renumbered.")});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Message")});
    EXPECT_EQ(prompter().shown().last().icon, MsgIcon::None);  // a plain box for vouchers
    EXPECT_EQ(file1No(p7), QStringLiteral("PV 1"));
    EXPECT_EQ(file1No(p3), QStringLiteral("PV 2"));
    EXPECT_EQ(file1No(p9), QStringLiteral("PV 3"));
    // Kind 16 has its own count and starts again at 1, so "PV 1" now exists once for each of the
    // two kinds.
    EXPECT_EQ(file1No(older), QStringLiteral("PV 1"));
    EXPECT_EQ(file1No(other), QStringLiteral("Q 2"));

    // Into a prefix in use: both series merge in date order.
    EXPECT_EQ(run(RenumberFamily::Vouchers, {"PVVQ"}, QStringLiteral("Q"), QStringLiteral("pv"),
                  QStringLiteral("10")),
              RenumberOutcome::Renumbered);
    // Before this run kind 68 holds PV 1, 2 and 3 on days 1, 2 and 3, and Q 2 on day 1. From 10
    // on, the two of day 1 take 10 and 11, which leaves 12 for day 2 and 13 for day 3. The prefix
    // is rewritten as typed, in small letters, even on rows that already had it.
    EXPECT_EQ(file1No(p7), QStringLiteral("pv 10"));
    EXPECT_EQ(file1No(other), QStringLiteral("pv 11"));
    EXPECT_EQ(file1No(p9), QStringLiteral("pv 13"));
}

TEST_F(RenumberTest, InvoicesTakeTheirPostingsAndBillWiseItemsAlong) {
    // Invoices 1, 2 and 3 are dated on days 3, 1 and 2, so each one has to change its number. Some
    // new numbers are still held by another invoice of the series when the run begins.
    const long long a3 = invoice(165, QStringLiteral("A"), 1, 3);
    const long long a1 = invoice(165, QStringLiteral("A"), 2, 1);
    const long long a2 = invoice(165, QStringLiteral("A"), 3, 2);
    // The TDS journal generated from the first: its own kind, its own number.
    const long long tds = voucher(69, QStringLiteral("JV"), 44, 3);
    // The first invoice now has two engine 1 links, one to its own accounting document and one to
    // the journal. A run that followed the links without looking at the kind would renumber the
    // journal as well.
    tie(a3, 1, tds);

    ASSERT_EQ(run(RenumberFamily::Trade, {"SALE"}, QStringLiteral("a"), QStringLiteral("B"),
                  QStringLiteral("1")),
              RenumberOutcome::Renumbered);
    EXPECT_EQ(prompter().shown().last().icon, MsgIcon::Information);
    const QList<std::pair<long long, QString>> expected = {
        {a1, QStringLiteral("B 1")}, {a2, QStringLiteral("B 2")}, {a3, QStringLiteral("B 3")}};
    for (const auto& [spId, no] : expected) {
        SCOPED_TRACE(no.toStdString());
        EXPECT_EQ(spNo(spId), no);
        EXPECT_EQ(engine(spId, 2, "SF1", "DocPrefix"), no);
        EXPECT_EQ(itemNo(spId), no);
    }
    // The invoice's own accounting document follows; the journal keeps its number.
    EXPECT_EQ(file1No(tds), QStringLiteral("JV 44"));
    // The accounting documents are counted by kind and prefix instead of being read with engine(),
    // which could return the journal for the invoice that has two links.
    QSqlQuery q = runQuery(session->cnDat,
                           QStringLiteral("Select Count(*) from File1 where DocId = '165' And "
                                          "DocPref = 'B'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}

// A series already in order moved to a prefix that differs only in case:
// every row takes the prefix as typed, a bill-wise copy that lags behind
// its document takes the number again, and the invoices' indexes are as
// before (they are built anew when a run covers most invoices).
TEST_F(RenumberTest, ASeriesInOrderMovesToThePrefixAsTypedWithItsCopies) {
    // The index lists are read before the run, as the reference for the comparisons after each of
    // the two runs below.
    const QStringList indexes = spIndexes();
    const QStringList followers = followerIndexes();
    const long long a1 = invoice(165, QStringLiteral("B"), 1, 1);
    const long long a2 = invoice(165, QStringLiteral("B"), 2, 2);
    // The bill-wise copy of the second invoice now says 9 while its document says 2. The run gives
    // that invoice number 2 again, so passing over documents whose number stays the same would
    // leave the copy at 9.
    exec(session->cnDat, QStringLiteral("Update AgA1 set DocNo = 9 where DocNo = 2"));

    ASSERT_EQ(run(RenumberFamily::Trade, {"SALE"}, QStringLiteral("B"), QStringLiteral("b"),
                  QStringLiteral("1")),
              RenumberOutcome::Renumbered);
    for (const auto& [spId, no] :
         {std::pair{a1, QStringLiteral("b 1")}, {a2, QStringLiteral("b 2")}}) {
        SCOPED_TRACE(no.toStdString());
        EXPECT_EQ(spNo(spId), no);
        EXPECT_EQ(engine(spId, 1, "File1", "DocPref"), no);
        EXPECT_EQ(engine(spId, 2, "SF1", "DocPrefix"), no);
        EXPECT_EQ(itemNo(spId), no);
    }
    EXPECT_EQ(spIndexes(), indexes);
    EXPECT_EQ(followerIndexes(), followers);
    // The series found by its prefix in any case, as the index serves it.
    QSqlQuery q = runQuery(session->cnDat,
                           QStringLiteral("Select Count(*) from SP where NewId = ? And OldId = ? "
                                          "And DocId = 165 And upper(trim(coalesce(DocPref, "
                                          "''))) = 'B'"),
                           {companyId, yearId});
    // If a rebuilt index lacked rows, a query answered from it would count fewer than the two
    // invoices, even though the rows themselves are right.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);

    // A reader still open on the connection: the run keeps the indexes up
    // as it goes instead of setting them aside.
    QSqlQuery reader(session->cnDat);
    // Forward-only keeps Qt from caching rows, so the statement really stays open in the database.
    // SQLite refuses to drop an index while a read on the same connection is unfinished.
    reader.setForwardOnly(true);
    ASSERT_TRUE(reader.exec(QStringLiteral("Select SPId from SP")));
    // One of the two invoices is read and the other is left, so the reader is still in the middle
    // of its result when the run starts.
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(run(RenumberFamily::Trade, {"SALE"}, QStringLiteral("b"), QStringLiteral("C"),
                  QStringLiteral("5")),
              RenumberOutcome::Renumbered);
    reader.finish();
    // Starting from 5, the invoice of day 1 takes 5 and this one, of day 2, takes 6.
    EXPECT_EQ(spNo(a2), QStringLiteral("C 6"));
    EXPECT_EQ(itemNo(a2), QStringLiteral("C 6"));
    EXPECT_EQ(spIndexes(), indexes);
    EXPECT_EQ(followerIndexes(), followers);
}

TEST_F(RenumberTest, NoStartNumberOrAFailureChangesNothing) {
    const long long a = invoice(165, QStringLiteral("A"), 5, 1);
    const long long b = invoice(165, QStringLiteral("A"), 6, 2);
    // An empty text, a zero and a text that is not a number are all refused in the same way.
    for (const QString& start : {QString(), QStringLiteral("0"), QStringLiteral("x1")}) {
        prompter().clear();
        EXPECT_EQ(
            run(RenumberFamily::Trade, {"SALE"}, QStringLiteral("A"), QStringLiteral("B"), start),
            RenumberOutcome::NoStartNumber);
        EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Enter Number To Start From.")});
        EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Message")});
    }
    // A table refuses the change half-way through the run: before the
    // invoices' indexes are set aside (SF1), while they are (SP), and after
    // they are built again (AgA1, while its own prefix index is set aside).
    const QStringList indexes = spIndexes();
    const QStringList followers = followerIndexes();
    for (const char* table : {"SF1", "SP", "AgA1"}) {
        SCOPED_TRACE(table);
        // Raise(Abort) undoes only the statement that hit the trigger and leaves the transaction
        // open. The rows changed earlier in the run return to their old numbers only if the run
        // itself rolls back.
        exec(session->cnDat, QStringLiteral("Create Trigger NoChange Before Update On %1 Begin "
                                            "Select Raise(Abort, 'locked'); End")
                                 .arg(QString::fromLatin1(table)));
        prompter().clear();
        EXPECT_EQ(run(RenumberFamily::Trade, {"SALE"}, QStringLiteral("A"), QStringLiteral("B"),
                      QStringLiteral("1")),
                  RenumberOutcome::Failed);
        // The trigger must go before the next round, which creates one of the same name on another
        // table.
        exec(session->cnDat, QStringLiteral("Drop Trigger NoChange"));
        // Exactly one message is expected, whatever its wording, since the text comes from the
        // failed statement.
        EXPECT_EQ(prompter().texts().size(), 1);
        EXPECT_FALSE(prompter().showed(QStringLiteral("Vouchers Renumbered.")));
        EXPECT_EQ(spNo(a), QStringLiteral("A 5"));
        EXPECT_EQ(spNo(b), QStringLiteral("A 6"));
        EXPECT_EQ(itemNo(a), QStringLiteral("A 5"));
        EXPECT_EQ(engine(a, 1, "File1", "DocPref"), QStringLiteral("A 5"));
        EXPECT_EQ(engine(b, 2, "SF1", "DocPrefix"), QStringLiteral("A 6"));
        // Dropping and creating indexes is part of the transaction in SQLite, so a rollback must
        // bring back their definitions along with the rows.
        EXPECT_EQ(spIndexes(), indexes);
        EXPECT_EQ(followerIndexes(), followers);
    }
}

TEST_F(RenumberTest, OneDocumentsBillWiseRowsTakeTheNewNumberInBothTablesOrNeither) {
    const QSqlDatabase& cn = session->cnDat;
    // Only the first row is the document to be changed. The second differs in its number and the
    // third only in the case of its prefix.
    for (const auto& [id, pref, no] :
         {std::tuple{1, "A", 5}, std::tuple{2, "A", 6}, std::tuple{3, "a", 5}}) {
        exec(cn,
             QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, DocId, DocPref, DocNo) "
                            "Values (?, ?, ?, 165, ?, ?)"),
             {id, companyId, yearId, QString::fromLatin1(pref), no});
        exec(cn,
             QStringLiteral("Insert into AgA2 (AgA2Id, NewId, OldId, DocId, DocPref, DocNo) "
                            "Values (?, ?, ?, 165, ?, ?)"),
             {id, companyId, yearId, QString::fromLatin1(pref), no});
    }
    // Sorting is by the joined text, with capitals before small letters, so the lists show which
    // numbers exist and not which row holds them.
    auto numbers = [&](const char* table) {
        QStringList out;
        QSqlQuery q = runQuery(cn, QStringLiteral("Select DocPref || DocNo from %1 order by 1")
                                       .arg(QString::fromLatin1(table)));
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    const QStringList before{QStringLiteral("A5"), QStringLiteral("A6"), QStringLiteral("a5")};

    // A prefix is a value, never part of the statement.
    EXPECT_TRUE(RenumberBillWiseDoc(cn, QStringLiteral("A' or '1'='1"), 5, QStringLiteral("B"), 9,
                                    165, companyId, yearId));
    EXPECT_EQ(numbers("AgA1"), before);

    // Only AgA2 refuses the change, yet AgA1 must also be as before. An update that had already
    // succeeded there has to be taken back.
    exec(cn, QStringLiteral("Create Temp Trigger RefuseAgA2 Before Update On AgA2 Begin Select "
                            "Raise(Abort, 'locked'); End"));
    const WriteResult refused = RenumberBillWiseDoc(cn, QStringLiteral("A"), 5, QStringLiteral("B"),
                                                    9, 165, companyId, yearId);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.description, QString());
    EXPECT_EQ(numbers("AgA1"), before);
    EXPECT_EQ(numbers("AgA2"), before);
    exec(cn, QStringLiteral("Drop Trigger temp.RefuseAgA2"));

    EXPECT_TRUE(RenumberBillWiseDoc(cn, QStringLiteral("A"), 5, QStringLiteral("B"), 9, 165,
                                    companyId, yearId));
    // A5 has become B9 and sorts after A6. The row a5 stays, because here the prefix is matched
    // exactly, unlike in a run over a series, where case does not matter.
    const QStringList after{QStringLiteral("A6"), QStringLiteral("B9"), QStringLiteral("a5")};
    EXPECT_EQ(numbers("AgA1"), after);
    EXPECT_EQ(numbers("AgA2"), after);
    EXPECT_TRUE(RenumberBillWiseDoc(cn, QStringLiteral("Z"), 1, QStringLiteral("B"), 2, 165,
                                    companyId, yearId));  // no rows: nothing changes
    EXPECT_EQ(numbers("AgA1"), after);
    // The function reports through its result alone; even the refused call above puts no message
    // on the screen.
    EXPECT_TRUE(prompter().shown().isEmpty());
}

}  // namespace

// An emptied new prefix takes the prefix off every row of the series, the
// documents and their postings alike, leaving an empty text rather than
// none; the numbers start again from the start number.
TEST_F(RenumberTest, AnEmptyNewPrefixLeavesEveryRowWithAnEmptyPrefix) {
    const long long p = voucher(68, QStringLiteral("P"), 4, 1);
    const long long a = invoice(165, QStringLiteral("A"), 8, 1);
    // The new prefix is a null QString, which Qt's SQL drivers store as NULL when it is bound
    // unchanged. Both families are run, since vouchers and trade documents are renumbered by
    // separate requests.
    ASSERT_EQ(run(RenumberFamily::Vouchers, {"PVVQ"}, QStringLiteral("P"), QString(),
                  QStringLiteral("1")),
              RenumberOutcome::Renumbered);
    ASSERT_EQ(
        run(RenumberFamily::Trade, {"SALE"}, QStringLiteral("A"), QString(), QStringLiteral("1")),
        RenumberOutcome::Renumbered);
    // The four queries cover the voucher, the invoice, and the accounting and stock documents tied
    // to the invoice. They return the raw columns, because number() would hide the difference
    // between null and empty.
    const QList<std::pair<QString, long long>> rows = {
        {QStringLiteral("Select DocPref, DocNo from File1 where File1Id = ?"), p},
        {QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), a},
        {QStringLiteral("Select T.DocPref, T.DocNo from File1 T Join MdlsDefM M On M.EngnFrTrnId "
                        "= T.File1Id where M.MdlFrTrnId = ? And M.EngnId = 1"),
         a},
        {QStringLiteral("Select T.DocPrefix, T.DocNo from SF1 T Join MdlsDefM M On M.EngnFrTrnId "
                        "= T.SF1Id where M.MdlFrTrnId = ? And M.EngnId = 2"),
         a},
    };
    for (const auto& [sql, id] : rows) {
        SCOPED_TRACE(sql.toStdString());
        QSqlQuery q = runQuery(session->cnDat, sql, {id});
        ASSERT_TRUE(q.next());
        // A null value also turns into an empty text with toString(), so the comparison after this
        // one could not detect a NULL on its own.
        EXPECT_FALSE(q.value(0).isNull());
        EXPECT_EQ(q.value(0).toString(), QString());
        // The old numbers were 4 and 8. Each series holds one document and starts from 1, so every
        // row must now say 1.
        EXPECT_EQ(q.value(1).toInt(), 1);
    }
}
