// The transaction stage of a merge between two data folders made by the
// program, both years 01-04-2017 to 31-03-2018, the source's documents
// saved through the document store and the links library.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "accounts/posting_definitions.h"
#include "company_fixture.h"
#include "core/dates.h"
#include "core/query.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/money.h"
#include "store/docstore.h"
#include "store/postings.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"
#include "transfer/merge_source.h"
#include "transfer/transaction_merge.h"

using namespace hal;
using namespace hal::transfer;

namespace {

// Both folders cover this one year, so dates are picked around it. 2018-04-02 lies two days past
// kTo and serves as a date that must stay behind, while 2017-07-01, where the GST test starts its
// new posting definition, falls inside, so one merge can carry invoices from both sides of it.
const QDate kFrom(2017, 4, 1), kTo(2018, 3, 31);

// Binds the values to the question marks in order. The ASSERT sits inside a void helper, so a
// failing statement marks the test as failed but returns only from here; the calling test goes on,
// and its later checks may then fail because of this first one.
void exec(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {}) {
    QSqlError error;
    ASSERT_TRUE(execSql(db, statement, values, &error))
        << statement.toStdString() << ": " << error.text().toStdString();
}

// Gives the first column of the first row as a double, and -1 when there is no row. A NULL or a
// text that is no number comes out as 0, so an expected 0.0 shows that a row exists but not that
// its column is filled. Ids pass through here too and are cast back by the caller.
double value(const QSqlDatabase& db, const QString& query, const QVariantList& values = {}) {
    QSqlQuery q = runQuery(db, query, values);
    return q.next() ? q.value(0).toDouble() : -1;
}

// Splits on CR LF and drops the empty piece that the final line end leaves behind. Only that last
// one goes: blank lines inside the log stay, and the first test relies on the one above
// "Accounts". A log that can't be opened gives an empty list.
QStringList readLog(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Casts every number below kTransactionKinds to the enum, which holds as long as the kinds are
// numbered from 0 without gaps.
QSet<TransactionKind> allKinds() {
    QSet<TransactionKind> all;
    for (int k = 0; k < kTransactionKinds; ++k) all.insert(TransactionKind(k));
    return all;
}

// Holds two company folders: the helpers write masters and documents into the source, merge() runs
// both stages into the destination, and the tests then query the destination's tables and the
// returned log lines. Masters have to be written before merge(), because documents refer to them
// by the source's ids, while the merged rows carry the destination's ids and are looked up by
// name.
class TransactionMergeTest : public ::testing::Test {
  protected:
    // Held by pointer, unlike the destination, so that a test can put a company of another year in
    // its place. That has to happen before any helper writes to src(), or the rows go into the
    // folder that is thrown away.
    std::unique_ptr<test::SelectedCompany> source =
        std::make_unique<test::SelectedCompany>(kFrom, kTo);
    test::SelectedCompany destination{kFrom, kTo};
    // These ids repeat the literals in sourceMasters and hold in the source alone. The vat member
    // is the exception: it is an account of the destination and stays 0 until destinationPostings
    // sets it.
    long long party = 40, rent = 41, bank = 42, product = 5, vat = 0, linkDef = 0;

    Session& src() { return *source->session; }
    Session& dst() { return *destination.session; }

    // The source's masters: a customer, an expense and a bank account, a
    // product in units, two godowns and the link from challans to invoices.
    void sourceMasters() {
        const int c = src().intSelNewId;
        // The three accounts sit in different groups: 4, 8 and 3. The same group numbers recur in
        // document() and in the voucher rows, so they must change together. Later tests expect
        // open items for account 40 of group 4 and none for the other two.
        exec(src().cnMst,
             QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                            "ActUsrCode1) VALUES (40, ?, 0, 'ACME Traders', 4, 'A1'), (41, ?, 0, "
                            "'Rent', 8, 'R1'), (42, ?, 0, 'State Bank', 3, 'B1')"),
             {c, c, c});
        exec(src().cnMst,
             QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName) VALUES (3, 'Nos')"));
        exec(src().cnMst,
             QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                            "VALUES (5, ?, 'Hex Bolt', 'HB', 3)"),
             {c});
        exec(src().cnMst,
             QStringLiteral("INSERT INTO GdnMst (GdnId, NewId, GdnCode, GdnName) VALUES (7, ?, "
                            "'M', 'Main'), (8, ?, 'S', 'Store Two')"),
             {c, c});
        // Kind 128 gives and kind 165 takes under this definition. Tests in which an invoice or an
        // order has to offer its lines add a definition of their own under id 4, so id 3 has to
        // stay reserved for this one.
        exec(src().cnMst,
             QStringLiteral("INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2) VALUES (3, ?, 'DC to Bill', '1', 128, '1', 165)"),
             {c});
    }

    // Builds an unsaved document with a single line whose worth is qty times rate, so 10 at 9.5
    // gives 95; taxes, discounts and further lines are added by the caller. The header carries the
    // source's company and year ids, so a document meant for the destination has to overwrite
    // newId and oldId before it is saved.
    Document document(int docId, const QString& pref, long long no, const QDate& date, double qty,
                      double rate) {
        Document d;
        d.header.docId = docId;
        d.header.newId = src().intSelNewId;
        d.header.oldId = src().intSelOldId;
        d.header.docPref = pref;
        d.header.docNo = no;
        d.header.docDate = date;
        d.header.act1Id = party;
        d.header.grp1Id = 4;
        DocumentLine l;
        l.prdId = product;
        l.qty = qty;
        l.rate = rate;
        l.unitId = 3;
        d.lines << l;
        return d;
    }

    // A challan that moves no stock, and an invoice made from it whose line
    // (10 at 9.50 with VAT 5.00) is worth 100 while its header is all zero.
    void challanAndInvoice() {
        // The order of the steps matters. The challan is saved first because its spId and its
        // line's spDetId are needed afterwards; its offer is written next, since the consumption
        // has to name it; then come the invoice and the consumption. One transaction covers the
        // whole chain, and nothing counts until the commit at the end.
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        Document challan = document(128, QStringLiteral("DC"), 1, QDate(2017, 5, 2), 10, 9.5);
        challan.header.upStk = kNoStockMovement;
        WriteResult st = store.saveDocument(challan);
        ASSERT_TRUE(st) << st.message().toStdString();
        offerDocument(store, src().cnMst, challan, 0, Money::fromDouble(95), st);
        Document invoice = document(165, QStringLiteral("inv "), 1, QDate(2017, 5, 3), 10, 9.5);
        invoice.header.sttsId = kStatusFromLink;
        // The tax of 5 lifts the line from 10 x 9.5 = 95 to 100, the amount the consumption is
        // written for. LnkSPDetId holds the challan line's id in the source, a number with no
        // meaning in the destination, so the merge has to replace it with the id of the merged
        // line.
        invoice.lines[0]
            .more.set(QStringLiteral("STax1Val"), QVariant(5.0))
            .set(QStringLiteral("PrdExt5"), QStringLiteral("1"))
            .set(QStringLiteral("LnkSPDetId"), QVariant(challan.lines[0].spDetId));
        st = store.saveDocument(invoice);
        ASSERT_TRUE(st) << st.message().toStdString();
        // The offer's id is read back through the challan's spId. Without an offer the lookup
        // would give -1, and the consumption would name an offer that does not exist.
        const long long offer = static_cast<long long>(
            value(src().cnDat, QStringLiteral("SELECT LnkNew1Id FROM LnkNew1 WHERE TrnId = ?"),
                  {challan.header.spId}));
        writeConsumption(store, invoice.header, 3, Money::fromDouble(100),
                         {ConsumedOffer{offer, linkLinesOf(invoice)}}, st);
        ASSERT_TRUE(st) << st.message().toStdString();
        ASSERT_TRUE(t.commit());
    }

    void openings() {
        // Two balances with opposite signs and one product in two godowns, 4 in one and 6 in the
        // other. The dates are fixed at 2017-04-01 whatever year the source has, while the rows
        // carry the ids of the year that src() has selected at the time.
        const int c = src().intSelNewId, y = src().intSelOldId;
        exec(src().cnDat,
             QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, DocDate, ActId, OpAmt) "
                            "VALUES (1, ?, ?, '2017-04-01', 40, -2500.50), (2, ?, ?, "
                            "'2017-04-01', 42, 900)"),
             {c, y, c, y});
        exec(src().cnDat,
             QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, DocId, SrNo, PrdId, "
                            "Qty, UnitId, Rate, RefId) VALUES (1, ?, ?, 7, 85, 1, 5, 4, 3, 10, 1), "
                            "(2, ?, ?, 8, 85, 2, 5, 6, 3, 10, 1)"),
             {c, y, c, y});
    }

    void quotationAndVouchers() {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        Document q = document(kQuotationKind, QStringLiteral("Q"), 4, QDate(2017, 6, 1), 1, 50);
        // Three copies of one line, told apart by their numbers alone. The gaps in 2, 5, 9 are
        // there on purpose: a merge that copied the numbers would keep them, while one that
        // renumbers gives 1, 2, 3.
        q.lines << q.lines[0] << q.lines[0];
        q.lines[0].srNo = 2;
        q.lines[1].srNo = 5;
        q.lines[2].srNo = 9;
        ASSERT_TRUE(store.saveDocument(q));
        ASSERT_TRUE(t.commit());
        const int c = src().intSelNewId, y = src().intSelOldId;
        // A journal debiting the customer against rent and the bank, and a
        // receipt crediting the customer twice.
        exec(src().cnDat,
             QStringLiteral("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, "
                            "DocDate, ActId, GrpId, ActEffect, DocAmt) VALUES (1, '69', 'J', 1, ?, "
                            "?, '2017-07-01', 40, 4, '1', 1000), (2, '67', 'R', 1, ?, ?, "
                            "'2017-07-02', 42, 3, '1', 500)"),
             {c, y, c, y});
        // The lines balance their headers on the other side: 600 + 400 against the journal's 1000,
        // and 300 + 200 against the receipt's 500. The customer stands in the journal's header but
        // in the receipt's lines, so both places where a party can appear are tried when open
        // items are made.
        exec(src().cnDat,
             QStringLiteral("INSERT INTO File2 (File2Id, File1Id, ActId, GrpId, ActEffect, Amt) "
                            "VALUES (1, 1, 41, 8, '2', 600), (2, 1, 42, 3, '2', 400), (3, 2, 40, "
                            "4, '2', 300), (4, 2, 40, 4, '2', 200)"));
    }

    // The destination posts VAT of sales invoices to a ledger of its own.
    void destinationPostings() {
        // The account is written straight into the destination under id 31, and vat takes the same
        // number so that the tests can ask for its postings. This has to run before merge(), which
        // posts by the definitions it finds. The definition holds from the first day of the year;
        // a later one may follow it, as in the GST test.
        exec(dst().cnMst,
             QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                            "(31, ?, 0, 'VAT Payable', 24)"),
             {dst().intSelNewId});
        vat = 31;
        PostingAccounts accounts;
        accounts[PostingKind::VAT] = vat;
        ASSERT_TRUE(saveDefinition(dst().cnSet, dst().intSelNewId, dst().intSelOldId,
                                   kSalesInvoiceKind, kFrom, accounts));
    }

    // One merge run, masters first; the lines of the log.
    QStringList merge(const QSet<TransactionKind>& kinds, bool expectOk = true,
                      QString* failure = nullptr, MergeProgress* shown = nullptr) {
        // Both source connections are opened under names derived from the destination's session,
        // apart from the ones src() itself uses. The log lies in the destination's folder.
        const QString sysName = dst().connectionName(QStringLiteral("srcSys"));
        const QString mstName = dst().connectionName(QStringLiteral("srcMst"));
        const QString log = destination.data.file(kMergeLogName);
        {
            // The block makes the database handles and the two merge objects go out of scope
            // before closeDatabase is called below. Qt complains about removing a connection while
            // handles or queries still use it.
            QSqlDatabase sys = openSourceFile(sysName, source->data.file(files::kSystem));
            QSqlDatabase mst =
                openSourceFile(mstName, source->data.file(files::masters(src().intSelNewId)));
            MergeLog file;
            EXPECT_TRUE(file.open(log));
            MergeProgress progress;
            // The master stage runs first, since the documents need their accounts, products and
            // godowns in the destination. It writes to the same log and reports to the local
            // progress object, so a caller's progress object sees the transaction stage alone.
            MasterMerge masters(dst(), mst, src().intSelNewId, file, progress);
            EXPECT_TRUE(masters.run()) << masters.failure().toStdString();
            TransactionMerge run(dst(), sys, mst, source->data.path(), src().intSelNewId,
                                 src().intSelOldId, file, shown ? *shown : progress);
            // The result is compared with expectOk, so a run that is meant to fail and succeeds is
            // an error as well. The failure text is copied out just below because the run ends
            // with this block.
            EXPECT_EQ(run.run(kinds), expectOk) << run.failure().toStdString();
            run.told().show(destination.data.prompter());
            if (failure) *failure = run.failure();
            file.close();
        }
        // Closing both names lets a test call merge() twice, as the first one does, and open the
        // same connections again.
        closeDatabase(sysName);
        closeDatabase(mstName);
        // Cuts at the first "Links Merged : " line, so the log must hold one run. If the
        // transaction stage wrote nothing, the rest is an empty list; if the marker is missing,
        // the whole log comes back, which also makes a broken master stage visible in the checks.
        QStringList lines = readLog(log);
        // What follows the master stage's last line.
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QStringLiteral("Links Merged : "))) return lines.mid(i + 1);
        return lines;
    }

    // The condition is pasted in as text, so values must already stand in it as literals. A count
    // always yields a row, so -1 here means that the query itself failed, for example on a missing
    // table, and not that nothing was found.
    long long rows(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
        return static_cast<long long>(value(
            dst().cnDat, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)));
    }
};

// Follows one chain of documents through the merge: challan, its offer, the invoice that uses it
// up, the stock rows and the accounting. The same merge is then run again to show that documents
// already present are recognised and not written twice.
TEST_F(TransactionMergeTest, documentsArriveOnceWithTheirStockLinksAndAccounts) {
    sourceMasters();
    challanAndInvoice();
    destinationPostings();
    // No kind of the shortage class in the catalogue: nothing to merge there.
    exec(dst().cnDatSet, QStringLiteral("DELETE FROM DocIdDef WHERE DocType = 'SHST'"));

    const QStringList log = merge(allKinds());
    EXPECT_TRUE(log.contains(QStringLiteral("Delivery Challan Merged : 1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Sales Invoice Merged : 1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Shortage of Stock Merged : 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("Links not found : 0")));
    // indexOf gives -1 when the heading is absent, and the line before it is read next, so the
    // position has to be above 0. The heading and its blank line part the stock documents from the
    // vouchers, which begin with cash deposits.
    const int accounts = log.indexOf(QStringLiteral("Accounts"));
    ASSERT_GT(accounts, 0);
    EXPECT_EQ(log[accounts - 1], QString());
    EXPECT_TRUE(log[accounts + 1].startsWith(QStringLiteral("Cash Deposit Merged : ")));
    const QStringList order = {
        QStringLiteral("Delivery Challan"),  QStringLiteral("GRN"),
        QStringLiteral("Sales Invoice"),     QStringLiteral("Purchase Voucher"),
        QStringLiteral("Sales Return"),      QStringLiteral("Purchase Return"),
        QStringLiteral("Opening Balance"),   QStringLiteral("Opening Stock"),
        QStringLiteral("Quotation Stock"),   QStringLiteral("Excess of Stock"),
        QStringLiteral("Shortage of Stock"), QStringLiteral("Sales Order"),
        QStringLiteral("Purchase Order")};
    // log.value(i) gives an empty string past the end, so a log that is too short fails the
    // comparison and does not read out of range. The order is part of what is tested, even for
    // kinds with nothing to merge.
    for (int i = 0; i < order.size(); ++i)
        EXPECT_TRUE(log.value(i).startsWith(order[i] + QStringLiteral(" Merged : ")))
            << i << " " << log.value(i).toStdString();

    // The challan moves no stock, yet a merged challan always posts it.
    const QString challan = QStringLiteral("DocId = 128");
    EXPECT_EQ(rows(QStringLiteral("SF1"), challan), 1);
    EXPECT_EQ(value(dst().cnDat, QStringLiteral("SELECT Qty FROM SF2 JOIN SF1 ON SF1.SF1Id = "
                                                "SF2.SF1Id WHERE SF1.DocId = 128")),
              10.0);
    // The invoice keeps its status, points at its own accounts and posts
    // its VAT to the destination's VAT ledger.
    QSqlQuery inv = runQuery(dst().cnDat, QStringLiteral("SELECT SPId, SttsId, File1Id, Act1Id "
                                                         "FROM SP WHERE DocId = 165"));
    ASSERT_TRUE(inv.next());
    EXPECT_EQ(inv.value(1).toString(), kStatusFromLink);
    // The accounting header's id is new in the destination. The three amounts that follow must
    // balance through it: 100 on the party's side against 5 of VAT and 95 on account 2, the sales
    // account. The 100 comes from the line, since the invoice's header amounts are zero.
    const long long file1 = inv.value(2).toLongLong();
    EXPECT_GT(file1, 0);
    EXPECT_EQ(value(dst().cnDat,
                    QStringLiteral("SELECT DocAmt FROM File1 WHERE File1Id = ? AND "
                                   "ActEffect = '1'"),
                    {file1}),
              100.0);
    EXPECT_EQ(value(dst().cnDat,
                    QStringLiteral("SELECT Amt FROM File2 WHERE File1Id = ? AND "
                                   "ActId = ?"),
                    {file1, vat}),
              5.0);
    EXPECT_EQ(value(dst().cnDat,
                    QStringLiteral("SELECT Amt FROM File2 WHERE File1Id = ? AND "
                                   "ActId = 2"),
                    {file1}),
              95.0);
    // Its consumption is recorded against the merged challan's offer, which
    // has nothing left to give.
    QSqlQuery ch = runQuery(dst().cnDat, QStringLiteral("SELECT SPId, DocDate, Act1Id FROM SP "
                                                        "WHERE DocId = 128"));
    ASSERT_TRUE(ch.next());
    // The question is put with the destination's own ids: the definition, party and product are
    // looked up among the merged masters, because the source's 3, 40 and 5 need not be the same
    // rows here. The kind, prefix, number and date do carry over and are given as literals.
    PendingLinkQuery q;
    q.agQDefId = static_cast<long long>(
        value(dst().cnMst, QStringLiteral("SELECT AgQDefId FROM AgQDef WHERE DocId1 = 128")));
    q.newId = dst().intSelNewId;
    q.oldId = dst().intSelOldId;
    q.docId = 128;
    q.docPref = QStringLiteral("DC");
    q.docNo = 1;
    q.docDate = QDate(2017, 5, 2);
    q.actId = ch.value(2).toLongLong();
    q.prdId = static_cast<long long>(
        value(dst().cnMst, QStringLiteral("SELECT PrdId FROM PrdMst WHERE PrdName = 'Hex Bolt'")));
    // A party that was not found would make the pending quantity of 0 below prove nothing, so the
    // account is checked first. With the right party, 0 is the 10 offered by the challan less the
    // 10 the invoice took.
    EXPECT_GT(q.actId, 0);
    EXPECT_EQ(rows(QStringLiteral("LnkNew2")), 1);
    EXPECT_EQ(rows(QStringLiteral("LnkTrn1")), 1);
    EXPECT_DOUBLE_EQ(GetPendLnkQty(dst(), q), 0.0);
    // The comparison happens in SQL and yields 1 when the invoice's line points at the merged
    // challan's line. A link left at the source's id gives 0 if the numbers differ, and a missing
    // line gives -1.
    EXPECT_EQ(value(dst().cnDat,
                    QStringLiteral("SELECT LnkSPDetId = (SELECT SPDetId FROM SPDet WHERE SPId = ?) "
                                   "FROM SPDet WHERE SPId = ?"),
                    {ch.value(0), inv.value(0)}),
              1.0);

    // A second run writes nothing.
    const long long before = rows(QStringLiteral("SP")) + rows(QStringLiteral("File1")) +
                             rows(QStringLiteral("SF1")) + rows(QStringLiteral("LnkTrn3"));
    for (const QString& line : merge(allKinds())) {
        if (line.contains(QStringLiteral(" : "))) {
            EXPECT_TRUE(line.endsWith(QStringLiteral(" : 0"))) << line.toStdString();
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SP")) + rows(QStringLiteral("File1")) +
                  rows(QStringLiteral("SF1")) + rows(QStringLiteral("LnkTrn3")),
              before);
}

// Covers what has no stock document behind it: opening balances, opening stock, a quotation and
// two vouchers. The ticked kinds are given as a set, so the order in which they run is the stage's
// own.
TEST_F(TransactionMergeTest, openingsQuotationsAndVouchers) {
    sourceMasters();
    openings();
    quotationAndVouchers();
    const QStringList log =
        merge({TransactionKind::OpeningBalances, TransactionKind::OpeningStock,
               TransactionKind::Quotations, TransactionKind::Receipts, TransactionKind::Journals});
    EXPECT_TRUE(log.contains(QStringLiteral("Opening Balance Merged : 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("Opening Stock Merged : 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("Quotation Stock Merged : 1")));
    EXPECT_TRUE(log.contains(QStringLiteral("JV Merged : 1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Receipt Voucher Merged : 1")));
    const long long acme = static_cast<long long>(value(
        dst().cnMst, QStringLiteral("SELECT ActId FROM ActMst WHERE ActName = 'ACME Traders'")));

    // The customer's credit balance with one open item; the bank's without.
    EXPECT_DOUBLE_EQ(
        value(dst().cnDat, QStringLiteral("SELECT OpAmt FROM OpBal WHERE ActId = ?"), {acme}),
        -2500.5);
    // Sorting by AgA1Id gives the items in the order they were written. That is what lets the
    // checks below expect the opening item first, then the receipt's, then the journal's.
    QSqlQuery item = runQuery(dst().cnDat,
                              QStringLiteral("SELECT ActEffect, DocAmt, DocDate, DueDate, DocId "
                                             "FROM AgA1 WHERE ActId = ? ORDER BY AgA1Id"),
                              {acme});
    ASSERT_TRUE(item.next());
    // The sign of the balance turns into a side: -2500.50 becomes side "2" with a positive 2500.5.
    // The item is dated with the opening but falls due on the day of the run, and -1 stands where
    // a voucher's item would name its kind.
    EXPECT_EQ(item.value(0).toString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(item.value(1).toDouble(), 2500.5);
    EXPECT_EQ(item.value(2).toString().left(10), QStringLiteral("2017-04-01"));
    EXPECT_EQ(item.value(3).toString().left(10), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(item.value(4).toInt(), -1);
    // The receipt's two credits of 300 and 200 as one item of 500 (receipts
    // run first); the journal's debit of 1000 on the customer. Rent and the
    // bank get none.
    ASSERT_TRUE(item.next());
    EXPECT_EQ(item.value(0).toString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(item.value(1).toDouble(), 500.0);
    ASSERT_TRUE(item.next());
    EXPECT_EQ(item.value(0).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(item.value(1).toDouble(), 1000.0);
    EXPECT_FALSE(item.next());
    EXPECT_EQ(rows(QStringLiteral("AgA1")), 3);

    // The product stocked in two godowns keeps both rows.
    EXPECT_EQ(rows(QStringLiteral("OpStk")), 2);
    // Counting rows alone would also pass if both had landed in the same godown, so the distinct
    // godowns are counted too.
    EXPECT_EQ(value(dst().cnDat, QStringLiteral("SELECT count(DISTINCT GdnId) FROM OpStk")), 2.0);
    // Quotation lines numbered 2, 5, 9 arrive as 1, 2, 3.
    QSqlQuery lines = runQuery(dst().cnDat, QStringLiteral("SELECT SrNo FROM SPDet JOIN SP ON "
                                                           "SP.SPId = SPDet.SPId WHERE DocId = 77 "
                                                           "ORDER BY SrNo"));
    QList<int> numbers;
    while (lines.next()) numbers << lines.value(0).toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));
}

TEST_F(TransactionMergeTest, ordersWithSchedulesAndStockAdjustments) {
    sourceMasters();
    const int c = src().intSelNewId, y = src().intSelOldId;
    // This definition names an order kind, type '2' and id 1, as the giver. It is what lets the
    // merged orders make offers, which the second half of the test reads from LnkNew1 and LnkNew2.
    exec(src().cnMst,
         QStringLiteral("INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                        "DocType2, DocId2) VALUES (4, ?, 'SO to Bill', '2', 1, '1', 165)"),
         {c});
    // An order of fixed quantities (two lines) with a schedule of one
    // product over two months, and an open-quantity order.
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SPOrd (SPOrdId, DocId, DocPref, DocNo, NewId, OldId, DocDate, "
                        "ActId, GrpId, SttsId, OrdIsOpen, DocAmt) VALUES (1, 1, 'SO', 1, ?, ?, "
                        "'2017-06-01', 40, 4, '1', '2', 150), (2, 1, 'SO', 2, ?, ?, '2017-06-02', "
                        "40, 4, '1', '1', 0)"),
         {c, y, c, y});
    // The line amounts are 10 x 10 = 100 and 5 x 10 = 50, which add up to the 150 in the order's
    // header. Their numbers 3 and 7 have a gap and are expected as 1 and 2 in the destination.
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, "
                        "Rate) VALUES (1, 1, 3, 5, 10, 3, 10), (2, 1, 7, 5, 5, 3, 10)"));
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SPOrdSch (SPOrdSchId, SchNo, SPOrdId, DocId, SchDate, "
                        "SchFrDt, SchToDt) VALUES (1, 12, 2, 1, '2017-06-02', '2017-07-01', "
                        "'2017-08-31')"));
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SPOrdSchD (SPOrdSchDId, SPOrdSchId, SrNo, DetPrdId, PrdQty, "
                        "PrdRate) VALUES (1, 1, 1, 5, 20, 10)"));
    // The two months hold 8 and 12, together the 20 of the schedule's line. Both rows point at the
    // line and at the schedule, so the merge has two references to renew for each of them.
    exec(src().cnDat,
         QStringLiteral("INSERT INTO PrdSch (PrdSchId, SPOrdSchDId, SPOrdSchId, SchPrdId, "
                        "SchMonth, SchQty) VALUES (1, 1, 1, 5, 7, 8), (2, 1, 1, 5, 8, 12)"));
    // An excess of stock whose salesman is the customer's account.
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, GdnId, "
                        "SttsId, DocId, DocDate, PartyId) VALUES (1, 'EX', 1, ?, ?, 40, 7, '2', "
                        "83, '2017-06-05', 40)"),
         {c, y});
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate) VALUES "
                        "(1, 1, 4, 5, 3, 3, 10)"));

    const QStringList log = merge({TransactionKind::SalesOrders, TransactionKind::ExcessStock});
    EXPECT_TRUE(log.contains(QStringLiteral("Sales Order Merged : 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("Excess of Stock Merged : 1")));
    const long long acmeId = static_cast<long long>(
        value(dst().cnMst, QStringLiteral("SELECT ActId FROM ActMst WHERE ActName = 'ACME "
                                          "Traders'")));
    // The fixed order offers its lines; the open one offers its schedule.
    EXPECT_EQ(rows(QStringLiteral("LnkNew1"), QStringLiteral("DocType = '2'")), 1);
    // With a single offer of type '2' in the table, 150 can only be that of the fixed order. The
    // open order has an amount of 0 and appears below under type '3' through its schedule.
    EXPECT_EQ(value(dst().cnDat, QStringLiteral("SELECT DocAmt FROM LnkNew1 WHERE DocType = '2'")),
              150.0);
    QSqlQuery offered =
        runQuery(dst().cnDat, QStringLiteral("SELECT l.SrNo, l.Amt FROM LnkNew2 l JOIN LnkNew1 "
                                             "o USING (LnkNew1Id) WHERE o.DocType = '2' ORDER "
                                             "BY l.SrNo"));
    QStringList amounts;
    while (offered.next())
        amounts << offered.value(0).toString() + u'=' +
                       QString::number(offered.value(1).toDouble());
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("1=100"), QStringLiteral("2=50")}));
    // The schedule's offer takes its number from SchNo, 12, and not from the order's number 2; its
    // period runs from SchFrDt to SchToDt. A further row would mean that an order without a
    // schedule had offered one.
    QSqlQuery schedule =
        runQuery(dst().cnDat, QStringLiteral("SELECT DocNo, LnkNew1FrDt, LnkNew1ToDt, ActId FROM "
                                             "LnkNew1 WHERE DocType = '3'"));
    ASSERT_TRUE(schedule.next());
    EXPECT_EQ(schedule.value(0).toInt(), 12);
    EXPECT_EQ(schedule.value(1).toString().left(10), QStringLiteral("2017-07-01"));
    EXPECT_EQ(schedule.value(2).toString().left(10), QStringLiteral("2017-08-31"));
    EXPECT_EQ(schedule.value(3).toLongLong(), acmeId);
    EXPECT_FALSE(schedule.next());
    EXPECT_EQ(rows(QStringLiteral("PrdSch")), 2);
    EXPECT_EQ(rows(QStringLiteral("SPOrdDet"), QStringLiteral("SrNo IN (1, 2)")), 2);
    // The excess of stock: its salesman and party found by name, status "1".
    QSqlQuery excess =
        runQuery(dst().cnDat, QStringLiteral("SELECT SManId, PartyId, SttsId FROM SF1 WHERE "
                                             "DocId = 83"));
    // The source row had status "2" and arrives with "1", so the status is set by the merge and
    // not copied. Salesman and party both have id 40 in the source and must both become the
    // destination's id for the same account.
    ASSERT_TRUE(excess.next());
    EXPECT_EQ(excess.value(0).toLongLong(), acmeId);
    EXPECT_EQ(excess.value(1).toLongLong(), acmeId);
    EXPECT_EQ(excess.value(2).toString(), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SF2"), QStringLiteral("SrNo = 1 AND Qty = 3")), 1);
}

// A merged GST invoice keeps each line's SGST, IGST and GST cess with their
// rates, owes what the source invoice owes, and posts each GST part to its
// account; an invoice before GST keeps its amount to the paisa. The first
// line tax goes where the destination's definition puts it on the invoice's
// date, whatever the line's tax type: under GST it is CGST, posted to the
// CGST account; before GST it is VAT.
TEST_F(TransactionMergeTest, aMergedGstInvoiceKeepsItsGstAndPostsEachPart) {
    sourceMasters();
    destinationPostings();
    const int c = dst().intSelNewId;
    exec(dst().cnMst,
         QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                        "(32, ?, 0, 'CGST Payable', 24), (33, ?, 0, 'SGST Payable', 24), (34, ?, "
                        "0, 'IGST Payable', 24), (35, ?, 0, 'GST Cess Payable', 24)"),
         {c, c, c, c});
    // Ids in the destination, matching the rows just inserted. The definition saved next starts on
    // 1 July 2017, so the one from destinationPostings still governs the invoice of 20 June. VAT
    // is listed in the new one too, which makes it a real finding that nothing under GST reaches
    // that account.
    const long long cgst = 32, sgst = 33, igst = 34, cess = 35;
    PostingAccounts accounts;
    accounts[PostingKind::VAT] = vat;
    accounts[PostingKind::CGST] = cgst;
    accounts[PostingKind::SGST] = sgst;
    accounts[PostingKind::IGST] = igst;
    accounts[PostingKind::GSTCess] = cess;
    ASSERT_TRUE(saveDefinition(dst().cnSet, c, dst().intSelOldId, kSalesInvoiceKind,
                               QDate(2017, 7, 1), accounts));
    // Each invoice is one line of 10 at the rate.
    struct Case {
        const char* what;
        QDate date;
        QString taxType;
        double rate;
        // cgstRate and cgstVal are stored as the line's first tax, STax1Rate and STax1Val,
        // whatever the case. In the invoice before GST they are therefore VAT, and the date alone
        // tells which of the two accounts is expected.
        double cgstRate, cgstVal, sgstRate, sgstVal, igstRate, igstVal, cessRate, cessVal;
        double amount;
    };
    // Each amount is 10 x rate plus the tax values: 999.90 + 89.99 + 89.99 = 1179.88; 999.90 +
    // 179.98 + 10 = 1189.88; 999.90 + 39.99 = 1039.89; 1000 + 90 = 1090. The last case has a value
    // of 90 with a rate of 0, so the expected posting can only come from the stored value and not
    // from the rate.
    const QList<Case> cases = {
        {"CGST and SGST", QDate(2017, 8, 1), QStringLiteral("4"), 99.99, 9, 89.99, 9, 89.99, 0, 0,
         0, 0, 1179.88},
        {"IGST and cess", QDate(2017, 8, 2), QStringLiteral("4"), 99.99, 0, 0, 0, 0, 18, 179.98, 1,
         10, 1189.88},
        {"before GST", QDate(2017, 6, 20), QStringLiteral("1"), 99.99, 4, 39.99, 0, 0, 0, 0, 0, 0,
         1039.89},
        {"a VAT line under GST", QDate(2017, 8, 3), QStringLiteral("1"), 100, 0, 90, 0, 0, 0, 0, 0,
         0, 1090},
    };
    // The order of these names is shared by three places: the value lists built before and after
    // the merge and the SELECT, where the position in the list is the column's index. File1Id
    // follows directly after them, at index gstColumns.size().
    const QStringList gstColumns = {QStringLiteral("SGSTRate"), QStringLiteral("SGSTVal"),
                                    QStringLiteral("IGSTRate"), QStringLiteral("IGSTVal"),
                                    QStringLiteral("CESSRate"), QStringLiteral("CESSVal")};
    {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        // The invoices are numbered 1 to 4 in the order of the cases. The checking loop counts up
        // the same way to find each again, so both loops must walk the list in the same order.
        int no = 0;
        for (const Case& k : cases) {
            Document invoice = document(165, QStringLiteral("G"), ++no, k.date, 10, k.rate);
            invoice.lines[0]
                .more.set(QStringLiteral("PrdExt5"), k.taxType)
                .set(QStringLiteral("STax1Rate"), k.cgstRate)
                .set(QStringLiteral("STax1Val"), k.cgstVal);
            const QList<double> gst = {k.sgstRate, k.sgstVal,  k.igstRate,
                                       k.igstVal,  k.cessRate, k.cessVal};
            for (int i = 0; i < gstColumns.size(); ++i)
                invoice.lines[0].more.set(gstColumns[i], gst[i]);
            const WriteResult st = store.saveDocument(invoice);
            ASSERT_TRUE(st) << st.message().toStdString();
        }
        ASSERT_TRUE(t.commit());
    }
    EXPECT_TRUE(
        merge({TransactionKind::Sales}).contains(QStringLiteral("Sales Invoice Merged : 4")));

    // Picks the invoice by date, which works because no two cases share one. Where the account has
    // no line, coalesce gives 0 and not NULL, so an expected 0.0 means no posting. The date is
    // compared as whole ISO text, without a time part.
    auto posted = [&](const QDate& date, long long actId) {
        return value(dst().cnDat,
                     QStringLiteral("SELECT coalesce(sum(File2.Amt), 0) FROM File2 JOIN File1 ON "
                                    "File1.File1Id = File2.File1Id WHERE File1.DocDate = ? AND "
                                    "File2.ActId = ?"),
                     {date.toString(Qt::ISODate), actId});
    };
    int no = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QSqlQuery line = runQuery(dst().cnDat,
                                  QStringLiteral("SELECT ") + gstColumns.join(u',') +
                                      QStringLiteral(", s.File1Id FROM SPDet d JOIN SP s ON "
                                                     "s.SPId = d.SPId WHERE s.DocNo = ?"),
                                  {++no});
        ASSERT_TRUE(line.next());
        const QList<double> gst = {k.sgstRate, k.sgstVal,  k.igstRate,
                                   k.igstVal,  k.cessRate, k.cessVal};
        for (int i = 0; i < gstColumns.size(); ++i)
            EXPECT_EQ(line.value(i).toDouble(), gst[i]) << gstColumns[i].toStdString();
        EXPECT_EQ(value(dst().cnDat, QStringLiteral("SELECT DocAmt FROM File1 WHERE File1Id = ?"),
                        {line.value(gstColumns.size())}),
                  k.amount);
        // The first day of the new definition already counts as GST. The first tax must land on
        // one of the two accounts, and the check on the other shows that it was not posted twice.
        const bool underGst = k.date >= QDate(2017, 7, 1);
        EXPECT_EQ(posted(k.date, underGst ? cgst : vat), k.cgstVal);
        EXPECT_EQ(posted(k.date, underGst ? vat : cgst), 0.0);
        EXPECT_EQ(posted(k.date, sgst), k.sgstVal);
        EXPECT_EQ(posted(k.date, igst), k.igstVal);
        EXPECT_EQ(posted(k.date, cess), k.cessVal);
        // The goods value goes to account 2 without any tax. It passes through Money because 10 x
        // 99.99 as a double need not equal the stored two-decimal figure exactly.
        EXPECT_EQ(posted(k.date, 2), Money::fromDouble(10 * k.rate).toDouble());
    }
    // The trial balance, to the paisa: the party owes what the sales and the
    // tax accounts are owed, each GST part on its own account.
    auto toPaisa = [](double amount) { return Money::fromDouble(amount).toString().toStdString(); };
    // Side "2" counts as minus, hence the signs. CGST is 89.99 + 90 = 179.99 and sales are 3 x
    // 999.90 + 1000 = 3999.70. Leaving the signs aside, the six figures add up to 4499.65, the
    // same as the four invoice amounts that the party owes below. They are compared as text so
    // that sums of doubles leave no stray digits.
    const std::pair<long long, const char*> owed[] = {{cgst, "-179.99"}, {sgst, "-89.99"},
                                                      {igst, "-179.98"}, {cess, "-10.00"},
                                                      {vat, "-39.99"},   {2, "-3999.70"}};
    for (const auto& [actId, figure] : owed)
        EXPECT_EQ(toPaisa(value(dst().cnDat,
                                QStringLiteral("SELECT sum(CASE ActEffect WHEN '1' THEN Amt ELSE "
                                               "-Amt END) FROM File2 WHERE ActId = ?"),
                                {actId})),
                  figure)
            << actId;
    const double acme = value(
        dst().cnMst, QStringLiteral("SELECT ActId FROM ActMst WHERE ActName = 'ACME Traders'"));
    EXPECT_EQ(toPaisa(value(dst().cnDat,
                            QStringLiteral("SELECT sum(DocAmt) FROM File1 WHERE "
                                           "ActId = ? AND ActEffect = '1'"),
                            {acme})),
              "4499.65");
}

// Each class of bill posts its party and its sales or purchase account on
// the sides its class gives, for the whole amount of its lines. A sales
// invoice that moves no stock gets no stock rows, and its offer and its
// store tie name stock header 0; its offered line keeps the line's remark
// and its posting the bill's.
// A bill dated after the destination year stays behind.
TEST_F(TransactionMergeTest, eachClassPostsItsSidesAndABillWithoutStockOffersItsLines) {
    sourceMasters();
    exec(src().cnMst,
         QStringLiteral("INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                        "DocType2, DocId2) VALUES (4, ?, 'Bill to Return', '1', 165, '1', 142)"),
         {src().intSelNewId});
    // The destination's catalogue knows one kind of each return.
    exec(dst().cnDatSet,
         QStringLiteral("INSERT INTO DocIdDef (DocId, ERPDocType, DocName, DocType, MdlId) VALUES "
                        "(142, '1', 'Sales Return', 'SLRT', 19), (97, '1', 'Purchase Return', "
                        "'PRRT', 19)"));
    struct Case {
        int docId;
        const char* partyEffect;
        long long main;
        const char* mainEffect;
    };
    // Reads as kind, the party's side, the sales or purchase account and its side. Sales and their
    // returns use account 2, purchases and theirs account 3, and a return swaps both sides of its
    // bill: 165 debits the party and credits 2, 142 does the reverse.
    const QList<Case> cases = {
        {165, "1", 2, "2"}, {170, "2", 3, "1"}, {142, "2", 2, "1"}, {97, "1", 3, "2"}};
    {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        for (const Case& k : cases) {
            // The four bills share prefix, number and date and differ in kind alone, so a merge
            // that compared without the kind would take some of them for duplicates. Only the
            // invoice goes without stock and carries remarks.
            Document bill = document(k.docId, QStringLiteral("C"), 1, QDate(2017, 9, 1), 10, 10);
            if (k.docId == 165) {
                bill.header.upStk = kNoStockMovement;
                bill.lines[0].more.set(QStringLiteral("DRemark"), QStringLiteral("Rush"));
                bill.header.more.set(QStringLiteral("DocRmk"), QStringLiteral("Walk-in"));
            }
            ASSERT_TRUE(store.saveDocument(bill));
        }
        Document late = document(165, QStringLiteral("C"), 2, QDate(2018, 4, 2), 10, 10);
        ASSERT_TRUE(store.saveDocument(late));
        ASSERT_TRUE(t.commit());
    }
    const QStringList log =
        merge({TransactionKind::Sales, TransactionKind::Purchases, TransactionKind::SalesReturns,
               TransactionKind::PurchaseReturns});
    for (const char* line : {"Sales Invoice Merged : 1", "Purchase Voucher Merged : 1",
                             "Sales Return Merged : 1", "Purchase Return Merged : 1"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
    const double acme = value(
        dst().cnMst, QStringLiteral("SELECT ActId FROM ActMst WHERE ActName = 'ACME Traders'"));
    // What a bill's posting puts on an account on one side, header and lines.
    auto posted = [&](int docId, double actId, const char* effect) {
        const QString side = QString::fromLatin1(effect);
        return value(dst().cnDat,
                     QStringLiteral("SELECT coalesce(sum(a), 0) FROM (SELECT DocAmt a FROM File1 "
                                    "WHERE DocId = ? AND ActId = ? AND ActEffect = ? UNION ALL "
                                    "SELECT f2.Amt FROM File2 f2 JOIN File1 f1 USING (File1Id) "
                                    "WHERE f1.DocId = ? AND f2.ActId = ? AND f2.ActEffect = ?)"),
                     {docId, actId, side, docId, actId, side});
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.docId);
        EXPECT_EQ(posted(k.docId, acme, k.partyEffect), 100.0);
        EXPECT_EQ(posted(k.docId, double(k.main), k.mainEffect), 100.0);
    }
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 165")), 1);
    EXPECT_EQ(rows(QStringLiteral("SF1"), QStringLiteral("DocId = 165")), 0);
    // The three other bills keep their stock headers, so the missing one belongs to the invoice's
    // own setting and not to a merge that writes no stock at all.
    EXPECT_EQ(rows(QStringLiteral("SF1")), 3);
    // Used as a single value inside other queries. That works because one invoice of this kind has
    // arrived; the count checked above makes sure of it.
    const QString invoice = QStringLiteral("(SELECT SPId FROM SP WHERE DocId = 165)");
    // The tie row is expected to exist even without stock: value() would give -1 if it were
    // missing, while 0.0 says that it is there and names no stock header.
    EXPECT_EQ(value(dst().cnDat, QStringLiteral("SELECT EngnFrTrnId FROM MdlsDefM WHERE EngnId = 2 "
                                                "AND MdlFrTrnId = ") +
                                     invoice),
              0.0);
    QSqlQuery offer =
        runQuery(dst().cnDat, QStringLiteral("SELECT n1.SF1Id, n1.DocAmt, n2.Qty, n2.LnkNew2Ext "
                                             "FROM LnkNew1 n1 JOIN LnkNew2 n2 USING (LnkNew1Id) "
                                             "WHERE n1.TrnId = ") +
                                  invoice);
    ASSERT_TRUE(offer.next());
    EXPECT_EQ(offer.value(0).toLongLong(), 0);
    EXPECT_EQ(offer.value(1).toDouble(), 100.0);
    EXPECT_EQ(offer.value(2).toDouble(), 10.0);
    EXPECT_EQ(offer.value(3).toString(), QStringLiteral("Rush"));
    EXPECT_FALSE(offer.next());
    // Its posting carries the bill's remark in the header and each line.
    QSqlQuery remarks =
        runQuery(dst().cnDat, QStringLiteral("SELECT f1.DocRmk, f2.DocRmk FROM File1 f1 JOIN "
                                             "File2 f2 USING (File1Id) WHERE f1.DocId = 165"));
    int lines = 0;
    for (; remarks.next(); ++lines) {
        EXPECT_EQ(remarks.value(0).toString(), QStringLiteral("Walk-in"));
        EXPECT_EQ(remarks.value(1).toString(), QStringLiteral("Walk-in"));
    }
    // The loop above would pass without a single row, so the number of lines seen is checked as
    // well.
    EXPECT_GT(lines, 0);
}

// What the progress box shows: each ticked kind's title as it starts, in
// the stage's order; the opening stock's once its rows have been merged.
TEST_F(TransactionMergeTest, theProgressBoxTitlesEachKindInTheStagesOrder) {
    // Collects titles and row counts in one list, so that their order against each other can be
    // compared. Counts of 0 are dropped, as they would only fill the list with entries for kinds
    // that have no rows.
    struct Shown : MergeProgress {
        QStringList seen;
        void title(const QString& t) override { seen << t; }
        void rows(int n) override {
            if (n > 0) seen << QStringLiteral("rows %1").arg(n);
        }
    } shown;
    sourceMasters();
    openings();
    merge(allKinds(), true, nullptr, &shown);
    // The titles differ in places from the names in the log, such as "Sales Bill" for "Sales
    // Invoice" and "Journal Voucher" for "JV". The two entries "rows 2" stand side by side because
    // the balances report after their title and the stock before its own; openings() writes two
    // rows for each.
    const QStringList titles = {QStringLiteral("Delivery Challan"),
                                QStringLiteral("GRN"),
                                QStringLiteral("Sales Bill"),
                                QStringLiteral("Purchase Voucher"),
                                QStringLiteral("Sales Return"),
                                QStringLiteral("Purchase Return"),
                                QStringLiteral("Opening Balance"),
                                QStringLiteral("rows 2"),
                                QStringLiteral("rows 2"),
                                QStringLiteral("Opening Stock"),
                                QStringLiteral("Quotation"),
                                QStringLiteral("Excess of Stock"),
                                QStringLiteral("Shortage of Stock"),
                                QStringLiteral("Sales Order & Schedule"),
                                QStringLiteral("Purchase Order & Schedule"),
                                QStringLiteral("Cash Deposit"),
                                QStringLiteral("Cash Withdrawal"),
                                QStringLiteral("Receipt Voucher"),
                                QStringLiteral("Payment Voucher"),
                                QStringLiteral("Journal Voucher"),
                                QStringLiteral("Debit Note"),
                                QStringLiteral("Credit Note")};
    EXPECT_EQ(shown.seen, titles);
}

// A source year gone from the source's system file by the time of the run
// merges nothing and writes no line of the stage, "Accounts" neither.
TEST_F(TransactionMergeTest, aSourceYearGoneMergesNothing) {
    sourceMasters();
    challanAndInvoice();
    // The documents stay in the source's data file and only the year's entry goes, so an empty
    // result comes from the missing year and not from a lack of documents.
    exec(src().cnSys, QStringLiteral("DELETE FROM OldMst WHERE NewId = ?"), {src().intSelNewId});
    EXPECT_EQ(merge(allKinds()), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SP")), 0);
}

TEST_F(TransactionMergeTest, aFailingStepRollsItsUnitBackAndEndsTheRun) {
    sourceMasters();
    quotationAndVouchers();
    // The destination cannot keep open items: the journal's cannot be written.
    exec(dst().cnDat, QStringLiteral("DROP TABLE AgA1"));
    QString failure;
    const QStringList log =
        merge({TransactionKind::Quotations, TransactionKind::Receipts, TransactionKind::Journals},
              false, &failure);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Import rct "))) << failure.toStdString();
    // The quotation's step was committed before; the receipt is rolled back
    // and the journal never runs.
    EXPECT_TRUE(log.contains(QStringLiteral("Quotation Stock Merged : 1")));
    // The one bill left is the quotation. No File1 row remains, so the receipt's header went back
    // together with its open item and is not left behind without one.
    EXPECT_EQ(rows(QStringLiteral("SP")), 1);
    EXPECT_EQ(rows(QStringLiteral("File1")), 0);
    // A count of 0 would still mean that the journals had their turn. The line has to be absent
    // altogether.
    EXPECT_FALSE(log.contains(QStringLiteral("JV Merged : 0")));
}

TEST_F(TransactionMergeTest, aFailingBillRollsBackAloneAndStopsTheRun) {
    sourceMasters();
    {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        for (long long no : {1, 2, 3}) {
            Document bill = document(165, QStringLiteral("B"), no, QDate(2017, 8, 1), 1, 10);
            ASSERT_TRUE(store.saveDocument(bill));
        }
        ASSERT_TRUE(t.commit());
    }
    // Makes SQLite refuse the accounting header of bill 2 and of no other, so the failure strikes
    // in the middle of the kind, with one bill done and one still to come. The trigger's text has
    // to reach the caller inside the failure message.
    exec(dst().cnDat, QStringLiteral("CREATE TRIGGER refuseSecond BEFORE INSERT ON File1 WHEN "
                                     "NEW.DocNo = 2 BEGIN SELECT RAISE(ABORT, 'no second bill'); "
                                     "END"));
    QString failure;
    const QStringList log =
        merge({TransactionKind::Sales, TransactionKind::Receipts}, false, &failure);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("(Merging) "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("no second bill"))) << failure.toStdString();
    // The first bill stays whole; nothing of the second remains, the third never ran.
    EXPECT_EQ(rows(QStringLiteral("SP")), 1);
    EXPECT_EQ(rows(QStringLiteral("SPDet")), 1);
    EXPECT_EQ(rows(QStringLiteral("SF1")), 1);
    // A merged bill has two ties, one to its accounts and one to its stock. Exactly 2 therefore
    // means one whole bill and nothing left over from the second.
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM")), 2);
    // The total is written when a kind is finished, so it is missing here although one bill did
    // stay in the destination.
    EXPECT_FALSE(log.contains(QStringLiteral("Sales Invoice Merged : 1")));
}

TEST_F(TransactionMergeTest, anEarlierSourceYearGivesNoOpenings) {
    // Replaces the company before the helpers run, so masters and openings go into the year that
    // ends the day before the destination's begins. The rows are there to be found, and a count of
    // 0 shows that they were passed over.
    source = std::make_unique<test::SelectedCompany>(QDate(2016, 4, 1), QDate(2017, 3, 31));
    sourceMasters();
    openings();
    const QStringList log =
        merge({TransactionKind::OpeningBalances, TransactionKind::OpeningStock});
    EXPECT_TRUE(log.contains(QStringLiteral("Opening Balance Merged : 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("Opening Stock Merged : 0")));
    EXPECT_EQ(rows(QStringLiteral("OpBal")), 0);
}

TEST_F(TransactionMergeTest, aBillsLinesArriveInTheOrderOfTheirNumbers) {
    sourceMasters();
    // Each bill's lines hold quantities 1, 2 and 3 in the order they were
    // written; their numbers are then set as the case gives them.
    struct Case {
        long long no;
        QVariantList numbers;  // of the lines of quantity 1, 2 and 3
        QList<double> merged;  // the quantities in the merged bill's order
    };
    // The first case traced: quantities 1, 2, 3 are numbered 3, 1, 2, so quantity 2 comes first,
    // then 3, then 1. The third relies on SQLite's order of values, in which NULL comes before
    // numbers and numbers before text.
    const QList<Case> cases = {
        {1, {3, 1, 2}, {2, 3, 1}},
        {2, {2, 1, 1}, {2, 3, 1}},  // equal numbers keep their written order
        {3, {1, QVariant(), QStringLiteral("x")}, {2, 1, 3}},  // Null first, a text last
    };
    {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        for (const Case& c : cases) {
            Document bill = document(165, QStringLiteral("B"), c.no, QDate(2017, 8, 1), 1, 10);
            for (double qty : {2.0, 3.0}) {
                DocumentLine l = bill.lines.first();
                l.qty = qty;
                bill.lines << l;
            }
            ASSERT_TRUE(store.saveDocument(bill));
            for (int i = 0; i < 3; ++i)
                exec(src().cnDat, QStringLiteral("UPDATE SPDet SET SrNo = ? WHERE SPDetId = ?"),
                     {c.numbers[i], bill.lines[i].spDetId});
        }
        ASSERT_TRUE(t.commit());
    }
    merge({TransactionKind::Sales});
    for (const Case& c : cases) {
        // Sorts by the destination's own numbers. These are new and distinct, so the order is
        // definite even for the bills whose source numbers were equal or missing.
        QSqlQuery q = runQuery(dst().cnDat,
                               QStringLiteral("SELECT d.Qty FROM SPDet d JOIN SP s ON s.SPId = "
                                              "d.SPId WHERE s.DocNo = ? ORDER BY d.SrNo"),
                               {c.no});
        QList<double> merged;
        while (q.next()) merged << q.value(0).toDouble();
        EXPECT_EQ(merged, c.merged) << "bill " << c.no;
    }
}

// A bill already in the destination under its prefix in other letters is
// left whole; a new one keeps its texts, its extra fields by name and the
// fixed columns of its posting and ties.
TEST_F(TransactionMergeTest, aBillFoundByPrefixIsLeftAndANewOneKeepsItsTextsFieldsAndTies) {
    sourceMasters();
    const int c = src().intSelNewId;
    exec(src().cnMst,
         QStringLiteral("INSERT INTO SPFldMst (SPFldId, SpFldNewId, SPFldName) VALUES (6, ?, "
                        "'Vehicle')"),
         {c});
    // The same field exists here under another id, 2 in place of 6, in capitals and with a
    // trailing space. The check further down expects id 2, which shows that the names are matched
    // without regard to either.
    exec(dst().cnMst,
         QStringLiteral("INSERT INTO SPFldMst (SPFldId, SpFldNewId, SPFldName) VALUES (2, ?, "
                        "'VEHICLE ')"),
         {dst().intSelNewId});
    long long bill = 0;
    {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        Document d = document(165, QStringLiteral("B"), 1, QDate(2017, 9, 1), 10, 10);
        ASSERT_TRUE(store.saveDocument(d));
        bill = d.header.spId;
        // This bill has its counterpart in the destination under " t " with the same number but
        // another date and quantity. It must still count as present: prefix, number and kind
        // decide, and its line of quantity 3 must not turn up.
        Document taken = document(165, QStringLiteral("T"), 2, QDate(2017, 9, 2), 3, 10);
        ASSERT_TRUE(store.saveDocument(taken));
        ASSERT_TRUE(t.commit());
    }
    // The NULLs are set in the table itself. In the destination the same columns must hold an
    // empty text and not NULL, which is why both isNull and the value are checked there.
    exec(src().cnDat,
         QStringLiteral("UPDATE SP SET VehNo = NULL, LRNo = NULL, DocRmk = 'Cash' "
                        "WHERE SPId = ?"),
         {bill});
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SpFldDet (SpFldDetId, SpId, SPFldDocType, spFldId, SpFldVal) "
                        "VALUES (1, ?, '1', 6, 'MH12'), (2, ?, '1', 9, 'Ram')"),
         {bill, bill});
    {
        DocStore& store = docStoreOf(dst());
        Transaction t(store.db());
        Document d = document(165, QStringLiteral(" t "), 2, QDate(2017, 9, 3), 1, 1);
        // document() stamps the source's ids on the header, so they are replaced before the bill
        // is stored in the destination. Otherwise it might not belong to the year that the merge
        // searches.
        d.header.newId = dst().intSelNewId;
        d.header.oldId = dst().intSelOldId;
        ASSERT_TRUE(store.saveDocument(d));
        ASSERT_TRUE(t.commit());
    }
    const QStringList log = merge({TransactionKind::Sales});
    EXPECT_TRUE(log.contains(QStringLiteral("Sales Invoice Merged : 1")));
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocNo = 2")), 1);
    EXPECT_EQ(rows(QStringLiteral("SPDet"), QStringLiteral("Qty = 3")), 0);

    QSqlQuery h = runQuery(dst().cnDat, QStringLiteral("SELECT SPId, File1Id, VehNo, LRNo, DocDate "
                                                       "FROM SP WHERE DocNo = 1"));
    ASSERT_TRUE(h.next());
    const QVariant spId = h.value(0), file1 = h.value(1);
    EXPECT_FALSE(h.value(2).isNull());
    EXPECT_EQ(h.value(2).toString(), QString());
    EXPECT_FALSE(h.value(3).isNull());
    QSqlQuery fields = runQuery(dst().cnDat,
                                QStringLiteral("SELECT spFldId, SpFldVal, "
                                               "SPFldDocType FROM SpFldDet WHERE "
                                               "SpId = ? ORDER BY SpFldDetId"),
                                {spId});
    ASSERT_TRUE(fields.next());
    EXPECT_EQ(fields.value(0).toInt(), 2);
    EXPECT_EQ(fields.value(1).toString(), QStringLiteral("MH12"));
    EXPECT_EQ(fields.value(2).toString(), QStringLiteral("1"));
    ASSERT_TRUE(fields.next());
    EXPECT_EQ(fields.value(0).toInt(), 0);  // a field the source lacks
    EXPECT_FALSE(fields.next());

    QSqlQuery f1 = runQuery(dst().cnDat,
                            QStringLiteral("SELECT DocTime, ChqNo, ChqDate, DrawnBank, LnId, "
                                           "LinkId, SManId, DocRmk, DocPref FROM File1 WHERE "
                                           "File1Id = ?"),
                            {file1});
    ASSERT_TRUE(f1.next());
    EXPECT_EQ(f1.value(0).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(f1.value(1).toString(), QString());
    EXPECT_FALSE(f1.value(1).isNull());
    EXPECT_EQ(f1.value(2).toString().left(10), IsoDateText(QDate::currentDate()));
    // Columns 3 to 6 are DrawnBank, LnId, LinkId and SManId, which a bill's posting leaves at 0.
    // The index is printed because the message would not show which of them differs.
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(f1.value(i).toInt(), 0) << i;
    EXPECT_EQ(f1.value(7).toString(), QStringLiteral("Cash"));
    EXPECT_EQ(f1.value(8).toString(), QStringLiteral("B"));

    // Sorting by EngnId puts the tie to the accounts first and the tie to the stock second, so the
    // loop's counter tells them apart and EngnId must equal tied + 1.
    QSqlQuery ties = runQuery(dst().cnDat,
                              QStringLiteral("SELECT MdlId, MdlEntType, MdlFrDate, MdlToDate, "
                                             "MdlToTrnId, EngnDat, EngnEntType, EngnId, "
                                             "EngnFrTrnId, EngnToTrnId FROM MdlsDefM WHERE "
                                             "MdlFrTrnId = ? ORDER BY EngnId"),
                              {spId});
    int tied = 0;
    for (; ties.next(); ++tied) {
        SCOPED_TRACE(tied);
        EXPECT_EQ(ties.value(0).toInt(), 19);
        EXPECT_EQ(ties.value(1).toString(), QStringLiteral("1"));
        EXPECT_EQ(ties.value(2).toString().left(10), QStringLiteral("2017-09-01"));
        EXPECT_EQ(ties.value(3).toString().left(10), QStringLiteral("2017-09-01"));
        EXPECT_EQ(ties.value(4), spId);
        EXPECT_EQ(ties.value(5).toString(), kEngnDat);
        EXPECT_EQ(ties.value(6).toString(), QStringLiteral("1"));
        EXPECT_EQ(ties.value(7).toInt(), tied + 1);
        // A tie covers a single document, so its first and last id are the same. The first tie
        // must name the bill's accounting header and the second its stock header, both by their
        // ids in the destination.
        EXPECT_EQ(ties.value(8), ties.value(9));
        if (tied == 0) EXPECT_EQ(ties.value(8), file1);
        if (tied == 1)
            EXPECT_EQ(ties.value(8).toLongLong(),
                      static_cast<long long>(value(
                          dst().cnDat, QStringLiteral("SELECT SF1Id FROM SF1 WHERE DocNo = 1"))));
    }
    EXPECT_EQ(tied, 2);
}

// The amount a merged bill offers: its lines' values with the header's
// charges added and its discounts taken off; freight, octroi and the
// round-off stay out of it (the round-off still reaches the posting).
TEST_F(TransactionMergeTest, aMergedBillOffersItsLinesWithTheHeadersChargesAndDiscounts) {
    sourceMasters();
    exec(src().cnMst,
         QStringLiteral("INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                        "DocType2, DocId2) VALUES (4, ?, 'Bill to Return', '1', 165, '1', 142)"),
         {src().intSelNewId});
    long long bill = 0;
    {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        Document d = document(165, QStringLiteral("B"), 1, QDate(2017, 9, 1), 10, 10);
        d.lines[0]
            .more.set(QStringLiteral("Disc1Val"), QVariant(2.0))
            .set(QStringLiteral("Disc2Val"), QVariant(1.0))
            .set(QStringLiteral("STax1Val"), QVariant(5.0));
        ASSERT_TRUE(store.saveDocument(d));
        bill = d.header.spId;
        ASSERT_TRUE(t.commit());
    }
    // Lines 100 - 2 - 1 + 5 = 102; header - 3 + 1 + 2 + 0.5 + 4 + 0.25 + 0.1
    // + 1.15 - 0.5 + 0.75 + 2 - 1 = 109.25.
    exec(src().cnDat,
         QStringLiteral("UPDATE SP SET DiscVal = 3, PackChrgVal = 1, ExcVal = 2, ETVal = 0.5, "
                        "STaxVal = 4, SurVal = 0.25, TOTVal = 0.1, AddOthVal = 1.15, LessOthVal = "
                        "0.5, TransIns = 0.75, AOVal2 = 2, LOVal2 = 1, FreightVal = 9, OctrVal = "
                        "7, RoundUp = 0.3 WHERE SPId = ?"),
         {bill});
    merge({TransactionKind::Sales});
    EXPECT_DOUBLE_EQ(value(dst().cnDat, QStringLiteral("SELECT DocAmt FROM LnkNew1 WHERE DocId = "
                                                       "165")),
                     109.25);
    const double acme = value(
        dst().cnMst, QStringLiteral("SELECT ActId FROM ActMst WHERE ActName = 'ACME Traders'"));
    // The party owes the offered 109.25 plus the round-off of 0.3, which makes 109.55. Freight 9
    // and octroi 7 are missing from this figure too.
    EXPECT_DOUBLE_EQ(value(dst().cnDat,
                           QStringLiteral("SELECT DocAmt FROM File1 WHERE DocId = 165 AND ActId = "
                                          "? AND ActEffect = '1'"),
                           {acme}),
                     109.55);
}

TEST_F(TransactionMergeTest, aSourceTableMissingFailsTheBillWithTheReadsReport) {
    sourceMasters();
    {
        DocStore& store = docStoreOf(src());
        Transaction t(store.db());
        for (long long no : {1, 2}) {
            Document bill = document(165, QStringLiteral("B"), no, QDate(2017, 8, 1), 1, 10);
            ASSERT_TRUE(store.saveDocument(bill));
        }
        ASSERT_TRUE(t.commit());
    }
    // A source year without the table of the bills' extra-field values.
    exec(src().cnDat, QStringLiteral("DROP TABLE SpFldDet"));
    QString failure;
    const QStringList log = merge({TransactionKind::Sales}, false, &failure);
    // The text is SQLite's own, with the stage's prefix in front, and is compared whole. Two bills
    // were saved, so an empty SP table shows both that the first was undone and that the second
    // was not tried.
    EXPECT_EQ(failure, QStringLiteral("(Merging) no such table: SpFldDet"))
        << failure.toStdString();
    // The first bill is rolled back and the run ends there.
    EXPECT_EQ(rows(QStringLiteral("SP")), 0);
    EXPECT_FALSE(log.contains(QStringLiteral("Sales Invoice Merged : 0")));
}

}  // namespace

// An excess of stock already in the destination under the same kind,
// number and prefix (compared trimmed and in capitals) is skipped with its
// lines and not counted; the other arrives with its lines numbered from 1.
TEST_F(TransactionMergeTest, aStockAdjustmentAlreadyInTheDestinationIsSkipped) {
    sourceMasters();
    const int c = src().intSelNewId, y = src().intSelOldId;
    // The first row matches the destination's row by kind and number, and by prefix once "ex " is
    // trimmed and put in capitals. The second differs in its number alone and must come across.
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, GdnId, SttsId, "
                        "DocId, DocDate, PartyId) VALUES (1, 'ex ', 1, ?, ?, 7, '1', 83, "
                        "'2017-06-05', 40), (2, 'EX', 2, ?, ?, 7, '1', 83, '2017-06-06', 40)"),
         {c, y, c, y});
    exec(src().cnDat,
         QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate) VALUES "
                        "(1, 1, 1, 5, 3, 3, 10), (2, 2, 4, 5, 7, 3, 10), (3, 2, 9, 5, 2, 3, 10)"));
    exec(dst().cnDat,
         QStringLiteral("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SttsId, DocId, "
                        "DocDate) VALUES (50, 'EX', 1, ?, ?, '1', 83, '2017-06-05')"),
         {dst().intSelNewId, dst().intSelOldId});

    const QStringList log = merge({TransactionKind::ExcessStock});
    EXPECT_TRUE(log.contains(QStringLiteral("Excess of Stock Merged : 1")));
    // Two rows are the one that was there and the new one. The next check makes sure that the
    // skipped document's line was not hung onto the existing header 50.
    EXPECT_EQ(rows(QStringLiteral("SF1"), QStringLiteral("DocId = 83")), 2);
    EXPECT_EQ(rows(QStringLiteral("SF2"), QStringLiteral("SF1Id = 50")), 0);
    QSqlQuery lines = runQuery(dst().cnDat, QStringLiteral("SELECT SF2.SrNo, SF2.Qty FROM SF2 JOIN "
                                                           "SF1 USING (SF1Id) WHERE SF1.DocNo = 2 "
                                                           "ORDER BY SF2.SrNo"));
    QStringList got;
    while (lines.next())
        got << lines.value(0).toString() + u'=' + QString::number(lines.value(1).toDouble());
    // Source numbers 4 and 9 became 1 and 2, with quantities 7 and 2 still in their old order.
    EXPECT_EQ(got, (QStringList{QStringLiteral("1=7"), QStringLiteral("2=2")}));
}

// Which vouchers a run takes: a receipt of the older kind keeps its kind; a
// receipt the destination year holds under another letter case of its
// prefix, one posted from a document, and one dated after the destination
// year stay behind; a cash deposit's lines go to cash and its note counts
// come along.
TEST_F(TransactionMergeTest, vouchersTakenKindsKeptAndCashDepositsOnCash) {
    sourceMasters();
    const int c = src().intSelNewId, y = src().intSelOldId;
    // Voucher 10 is the older kind and comes across. 11 meets "r" 7 of its own kind in the
    // destination, 12 is tied to a document below, and 13 is dated past the year's end, so these
    // three stay behind. 10 has the same prefix and number as 11 but another kind, and so is no
    // duplicate. 14 is the cash deposit.
    exec(src().cnDat,
         QStringLiteral("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, "
                        "ActId, GrpId, ActEffect, DocAmt, DrawnBank) VALUES "
                        "(10, '15', 'R', 7, ?, ?, '2017-08-01', 42, 3, '1', 700, 0), "
                        "(11, '67', 'R', 7, ?, ?, '2017-08-02', 42, 3, '1', 100, 0), "
                        "(12, '67', 'R', 8, ?, ?, '2017-08-03', 42, 3, '1', 100, 0), "
                        "(13, '67', 'R', 9, ?, ?, '2018-04-02', 42, 3, '1', 100, 0), "
                        "(14, '62', 'C', 1, ?, ?, '2017-09-01', 42, 3, '1', 1000, 42)"),
         {c, y, c, y, c, y, c, y, c, y});
    exec(src().cnDat,
         QStringLiteral("INSERT INTO File2 (File2Id, File1Id, ActId, GrpId, ActEffect, Amt) VALUES "
                        "(10, 10, 40, 4, '2', 700), (11, 11, 40, 4, '2', 100), "
                        "(12, 12, 40, 4, '2', 100), (13, 13, 40, 4, '2', 100), "
                        "(14, 14, 40, 4, '2', 600), (15, 14, 41, 8, '2', 400)"));
    exec(src().cnDat, QStringLiteral("INSERT INTO File4 (File4Id, File1Id, Note, Nos) VALUES "
                                     "(1, 14, '500', 1), (2, 14, '100', 4), (3, 14, '50', 2), "
                                     "(4, 14, '10', 10)"));
    // Receipt R 8 is the accounting posting of a sales document.
    exec(src().cnDat,
         QStringLiteral("INSERT INTO MdlsDefM (MdlDefMId, MdlId, EngnId, EngnFrTrnId) VALUES "
                        "(1, 2, 1, 12)"));
    exec(dst().cnDat,
         QStringLiteral("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, "
                        "ActId, ActEffect, DocAmt) VALUES (1, '67', 'r', 7, ?, ?, '2017-07-01', "
                        "1, '1', 50)"),
         {dst().intSelNewId, dst().intSelOldId});

    const QStringList log = merge({TransactionKind::CashDeposits, TransactionKind::Receipts});
    EXPECT_TRUE(log.contains(QStringLiteral("Cash Deposit Merged : 1")))
        << log.join('|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Receipt Voucher Merged : 1")));
    // The three are the row that was already there, the deposit and the older receipt.
    EXPECT_EQ(rows(QStringLiteral("File1")), 3);
    EXPECT_EQ(rows(QStringLiteral("File1"), QStringLiteral("DocId = '15' AND DocNo = 7 AND "
                                                           "DocAmt = 700")),
              1);
    EXPECT_EQ(rows(QStringLiteral("File1"), QStringLiteral("DocNo IN (8, 9)")), 0);

    const long long deposit = static_cast<long long>(
        value(dst().cnDat, QStringLiteral("SELECT File1Id FROM File1 WHERE DocId = '62'")));
    // The source's deposit named account 42 in DrawnBank. It arrives as 0 and does not carry over
    // an id that belongs to the source.
    EXPECT_EQ(value(dst().cnDat, QStringLiteral("SELECT DrawnBank FROM File1 WHERE File1Id = ?"),
                    {deposit}),
              0.0);
    const QString onDeposit = QStringLiteral("File1Id = %1").arg(deposit);
    EXPECT_EQ(rows(QStringLiteral("File2"), onDeposit), 2);
    // The source's lines stood on accounts 40 and 41 in groups 4 and 8. Both must now be on
    // account 1 in group 2, so account and group are replaced together, while there are still two
    // lines.
    EXPECT_EQ(rows(QStringLiteral("File2"), onDeposit + QStringLiteral(" AND ActId = 1 AND "
                                                                       "GrpId = 2")),
              2);
    EXPECT_EQ(rows(QStringLiteral("File4"), onDeposit), 4);
    // Counts the whole table as well, so note rows attached to another voucher would show up.
    EXPECT_EQ(rows(QStringLiteral("File4")), 4);
    // The deposit keeps no open items; the receipt's party one of 700.
    EXPECT_EQ(rows(QStringLiteral("AgA1"), onDeposit), 0);
    EXPECT_EQ(rows(QStringLiteral("AgA1"), QStringLiteral("DocAmt = 700 AND ActEffect = '2'")), 1);
}
