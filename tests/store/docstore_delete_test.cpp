// Deleting a document takes its whole chain, or nothing.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "store/postings.h"

namespace hal::test {
namespace {

// The tables whose row counts the delete tests compare before and after. A table left out of this
// list would be checked by neither test, so a table that joins the chain belongs here too.
const QStringList kChainTables = {
    "SP",      "SPDet",   "SP1",     "SPTerm",  "SpFldDet", "SPPrdDet", "SPBOCI",   "SPDetQty",
    "SF1",     "SF2",     "PSF1",    "PSF2",    "File1",    "File2",    "MdlsDefM", "EX1",
    "LnkNew1", "LnkNew2", "LnkTrn1", "LnkTrn2", "LnkTrn3",  "System"};

class DocStoreDeleteTest : public DocStoreTest {
  protected:
    // A sales invoice with everything a document can carry, an automatic
    // production issue and a journal generated from it, and the document it
    // was built from by a link. Returns the invoice's SPId.
    long long saveInvoiceWithChain() {
        addLinkDefinition(165, 128);  // the invoice offers to a later dispatch
        // The id is kept because the invoice later consumes the challan's offer under this
        // definition.
        const long long fromDef = addLinkDefinition(128, 165);

        Document challan = makeDocument(128, QStringLiteral("DC"), 1, 2);
        saveNew(challan);
        Transaction t(cnDat);
        WriteResult st;
        long long invoiceId = 0;
        {
            DocStore store(cnDat);
            // The stock document is given as 0, since no stock is posted for the challan; the
            // invoice further down passes its real sf1.
            offerDocument(store, session->cnMst, challan, 0, Money::fromPaise(1000), st);

            Document inv = makeDocument(165, QStringLiteral("INV"), 1, 2);
            st = store.saveDocument(inv);
            invoiceId = inv.header.spId;
            const long long sf1 =
                postStock(store, PostingEngine::Store, inv.header, stockLinesOf(inv), st);
            AccountHeader ah = accountHeaderOf(inv.header);
            // The amount equals the sum of the two credit lines: 4000 + 200 = 4200 paise.
            ah.docAmt = Money::fromPaise(4200);
            postAccounts(store, inv.header, ah,
                         {AccountLine{6, 2, kCredit, Money::fromPaise(4000), {}, {}, 0, {}},
                          AccountLine{20, 21, kCredit, Money::fromPaise(200), "7", {}, 0, {}}},
                         st);
            offerDocument(store, session->cnMst, inv, sf1, Money::fromPaise(4200), st);
            // Both the challan and the invoice have an LnkNew1 row by now, so the kind 128 picks
            // the challan's. If none is found, the expectation fails and the code goes on with id
            // 0, as a function that returns a value cannot use ASSERT.
            auto offer = store.firstRow("Select LnkNew1Id from LnkNew1 where DocId = 128", {}, st);
            EXPECT_TRUE(offer.has_value());
            ConsumedOffer c{offer ? (*offer)[0].toLongLong() : 0, linkLinesOf(inv)};
            writeConsumption(store, inv.header, fromDef, Money::fromPaise(4200), {c}, st);
            // These rows are written by plain SQL. Key 1 is free because nothing has been put in
            // these tables before, which also means the helper can run just once per data file.
            for (const char* sql :
                 {"Insert into SP1 (SP1Id, SPId) Values (1, ?)",
                  "Insert into SPTerm (SPTermId, SPId, TermId, TermVal) Values (1, ?, 3, 'x')",
                  "Insert into SpFldDet (SpFldDetId, SpId, SPFldDocType, spFldId, SpFldVal) "
                  "Values (1, ?, '1', 1, 'v')",
                  "Insert into SPPrdDet (SPPrdDetId, SPId, SPDetId, PrdId, PrdDet, SrNo) Values "
                  "(1, ?, 0, 100, 'text', 1)",
                  "Insert into SPBOCI (SPBOCIId, SPid, BOCIId) Values (1, ?, 1)",
                  "Insert into EX1 (Ex1Id, ExTrnId, ExDocId, ExQty) Values (1, ?, 165, 1)"})
                store.exec(QString::fromUtf8(sql), {invoiceId}, st);
            // SPDetQty names a line and not the document, so deleting has to reach this row
            // through the invoice's SPDet rows. The line's key was filled in by saveDocument.
            store.exec("Insert into SPDetQty (SpDetQtyId, SpDetId, Qty1) Values (1, ?, 1)",
                       {inv.lines[0].spDetId}, st);

            Document issue = makeDocument(179, kAutoPrefix, 1, 1);
            WriteResult s2 = store.saveDocument(issue);
            EXPECT_TRUE(s2.ok);
            postStock(store, PostingEngine::WorkInProcess, issue.header, stockLinesOf(issue), st);
            // The invoice stands first as the source and the issue second as what was generated;
            // this row is how the delete gets from one to the other.
            writeSystemTie(
                store,
                SystemTie{
                    kFamilyDocument, invoiceId, 165, kFamilyDocument, issue.header.spId, 179, {}},
                st);
            AccountHeader jv;
            jv.docId = "69";
            jv.docPref = kAutoPrefix;
            jv.docNo = 1;
            jv.newId = kCompany;
            jv.oldId = kYear;
            // The journal is bound to the invoice through System alone and gets no MdlsDefM row,
            // unlike the invoice's own voucher.
            const long long jvId = writeVoucher(store, jv, {AccountLine{}}, st);
            writeSystemTie(store,
                           SystemTie{kFamilyDocument, invoiceId, 165, kFamilyVoucher, jvId, 69, {}},
                           st);
        }
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        EXPECT_TRUE(t.commit());
        return invoiceId;
    }

    // A snapshot by table name, so that two states can be compared as a whole with one EXPECT_EQ.
    QMap<QString, long long> counts() {
        QMap<QString, long long> m;
        for (const QString& t : kChainTables) m[t] = count(t);
        return m;
    }
};

TEST_F(DocStoreDeleteTest, DeletingTakesTheWholeChainAndNothingElse) {
    const long long invoiceId = saveInvoiceWithChain();
    Document unrelated = makeDocument(165, QStringLiteral("INV"), 2, 1);
    saveNew(unrelated);
    const auto before = counts();
    // Proves that the chain is really there before it is deleted. SP holds challan, invoice, issue
    // and the unrelated invoice; File2 has two invoice lines and one journal line; MdlsDefM ties
    // the invoice's stock, its accounts and the issue's stock.
    for (auto [table, rows] : {std::pair{"System", 2},
                               {"PSF2", 1},
                               {"SF2", 2},
                               {"File2", 3},
                               {"MdlsDefM", 3},
                               {"LnkNew1", 2},
                               {"LnkTrn3", 2},
                               {"SP", 4}})
        ASSERT_EQ(before[table], rows) << table;

    WriteResult st = deleteDocument(*session, invoiceId);
    ASSERT_TRUE(st.ok) << st.message().toStdString();

    const auto after = counts();
    // What stays: the challan with its offer, and the unrelated invoice.
    EXPECT_EQ(after["SP"], 2);
    // Two lines of the challan and one of the unrelated invoice.
    EXPECT_EQ(after["SPDet"], 3);
    EXPECT_EQ(after["LnkNew1"], 1);
    EXPECT_EQ(after["LnkNew2"], 2);
    // Neither surviving document posted stock or accounts, so these tables must be empty, not just
    // smaller.
    for (const char* gone :
         {"SP1", "SPTerm", "SpFldDet", "SPPrdDet", "SPBOCI", "SPDetQty", "SF1", "SF2", "PSF1",
          "PSF2", "File1", "File2", "MdlsDefM", "EX1", "LnkTrn1", "LnkTrn2", "LnkTrn3", "System"})
        EXPECT_EQ(after[gone], 0) << gone;
    // Counts alone do not tell which documents survived, so the unrelated one is looked up by its
    // key.
    EXPECT_EQ(count("SP", "SPId = ?", {unrelated.header.spId}), 1);
}

TEST_F(DocStoreDeleteTest, AFailureMidwayLeavesEverythingInPlace) {
    const long long invoiceId = saveInvoiceWithChain();
    const auto before = counts();
    // The generated documents' ties go last: by then all the rest is deleted.
    ASSERT_TRUE(execSql(cnDat,
                        "Create Trigger NoSystemDelete Before Delete On System Begin "
                        "Select Raise(Abort, 'refused'); End"));

    // No transaction is open around this call, so deleteDocument itself has to undo the deletions
    // it made before the trigger refused.
    WriteResult st = deleteDocument(*session, invoiceId);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message().startsWith(QStringLiteral("(Saving): ")));
    EXPECT_EQ(counts(), before);
}

TEST_F(DocStoreDeleteTest, DeletingADocumentThatIsGoneSaysSo) {
    // No document has been saved in this test, so any id would do.
    WriteResult st = deleteDocument(*session, 77);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message(), kDeletedMeanwhileMessage);
}

}  // namespace
}  // namespace hal::test
