// Rebuilding and deleting the automatic production entries of a period.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <functional>

#include "production/auto_entry_reprocess.h"
#include "production_fixture.h"
#include "store/docstore.h"

namespace hal::production {
namespace {

// Saves sales invoices, reprocesses the period and reads back the stock issues made from them.
// Invoices are documents of kind 165, the automatic issues kind 179, and a row in System ties an
// issue (DstId) to its source (ScrId with ScrDocId). The bills of material in the masters database
// decide what an invoice issues, so the tests change bills and reprocess to see the issue follow.
class AutoEntryTest : public ProductionTest {
  protected:
    // A sales invoice of (serial, product, quantity) lines.
    long long invoice(long long no, const QDate& date,
                      const QList<std::tuple<int, long long, double>>& lines) {
        Document d;
        d.header.docId = 165;
        d.header.newId = companyId;
        d.header.oldId = yearId;
        d.header.docPref = QStringLiteral("INV");
        d.header.docNo = no;
        d.header.docDate = date;
        d.header.act1Id = kPartyId;
        d.header.more.set(QStringLiteral("DocRmk"), QStringLiteral("cash sale"));
        for (const auto& [sr, prd, qty] : lines) {
            DocumentLine l;
            // The serial is given by the caller and need not start at 1. An automatic issue line
            // carries the serial of the invoice line it comes from, which the tests read after the
            // @.
            l.srNo = sr;
            l.prdId = prd;
            l.qty = qty;
            l.unitId = 3;
            // The line note and the header's remark give the copying to the issue something to
            // show; the remark is expected on the issue, while the issue's own PrdExt4 and similar
            // texts must be empty.
            l.more.set(QStringLiteral("PrdExt3"), QStringLiteral("note"));
            d.lines << l;
        }
        EXPECT_TRUE(docStoreOf(*session).saveDocument(d));
        return d.header.spId;
    }
    // The first column of every row, in the order of the query.
    QVariantList runColumn(const QString& sql) {
        QVariantList out;
        QSqlQuery q = runQuery(session->cnDat, sql);
        while (q.next()) out << q.value(0);
        return out;
    }
    void reprocess(int code = 1) {
        // day() takes the month first, so the period runs from 1 April to 31 March.
        ReprocessAutoEntries(*session, code, day(4, 1), day(3, 31)).show(prompter());
    }
    // The automatic issue of a source: "prefix no: product:qty@serial ...".
    QString autoIssueOf(long long src, int srcKind) {
        // Without a System row the query finds nothing and the result is empty text, which the
        // tests read as "no issue". Coalesce guards the other case: Group_Concat over no lines is
        // Null and would turn the whole text into Null, hiding an issue that exists without lines.
        return value(session->cnDat,
                     QStringLiteral("Select S.DocPref || ' ' || S.DocNo || ':' || Coalesce((Select "
                                    "Group_Concat(D.PrdId || ':' || D.Qty || '@' || D.SrNo, ' ') "
                                    "from SPDet D where D.SPId = S.SPId), '') from System Y join "
                                    "SP S on S.SPId = Y.DstId where Y.ScrId = ? And Y.ScrDocId = "
                                    "? And Y.DstDocId = 179"),
                     {src, srcKind})
            .toString();
    }
};

TEST_F(AutoEntryTest, ReprocessRebuildsTheInvoicesIssuesFromTheBillsOfTheirDate) {
    // 20 brackets take 3 rods, so the 100 brackets of the first invoice need 100 / 20 * 3 = 15.
    addBill(1, day(4, 1), kBracket, 20, kRod, 3);
    addBill(2, day(9, 1), kBracket, 1, kNut, 1);  // after the invoice
    // The bracket line has serial 2, so "@2" in the issue shows that the serial is taken over and
    // not counted afresh. The bolt has no bill and adds no line; the second invoice, all bolts,
    // therefore gets no issue.
    const long long a = invoice(1, day(5, 10), {{2, kBracket, 100}, {3, kBolt, 4}});
    const long long b = invoice(2, day(5, 11), {{1, kBolt, 7}});
    reprocess();
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Reprocess of auto entries from sales are completed.")});
    // Read as prefix Auto, number 1, then product 1 (the rod), quantity 15, serial 2.
    EXPECT_EQ(autoIssueOf(a, 165), QStringLiteral("Auto 1:1:15.0@2"));
    EXPECT_EQ(autoIssueOf(b, 165), QString());
    EXPECT_EQ(rows(QStringLiteral("PSF2"), QStringLiteral("PrdId = ? And Qty = 15"), {kRod}), 1);
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select DocRmk || '/' || Act1Id from SP "
                                                   "where DocId = 179"))
                  .toString(),
              QStringLiteral("cash sale/%1").arg(kPartyId));
    // Its texts are empty texts, not Null.
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 179 And SttsId = '' And IdMark1 = "
                                                        "'' And TPTName = '' And DcNo = ''")),
              1);
    EXPECT_EQ(rows(QStringLiteral("SPDet"), QStringLiteral("RgEntNo = '' And RgPgNo = '' And "
                                                           "PrdExt4 = '' And SPDetExt = ''")),
              1);

    // Again, with a changed bill: the same issue and number, new lines.
    exec(mst(), QStringLiteral("Update BOM2 set IPQty = 6 where BOM1Id = 1"));
    const QVariant id =
        value(session->cnDat, QStringLiteral("Select SPId from SP where DocId = 179"));
    reprocess();
    EXPECT_EQ(autoIssueOf(a, 165), QStringLiteral("Auto 1:1:30.0@2"));
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select SPId from SP where DocId = 179")), id);
    // The link is not written a second time when the issue is rebuilt.
    EXPECT_EQ(rows(QStringLiteral("System")), 1);

    // Without bills the invoice loses its issue and every row of it.
    exec(mst(), QStringLiteral("Delete from BOM2"));
    reprocess();
    for (const char* t : {"SF1", "PSF1", "SF2", "PSF2", "MdlsDefM", "System"})
        EXPECT_EQ(rows(QString::fromLatin1(t)), 0) << t;
    // The two invoices themselves are all that remains in SP.
    EXPECT_EQ(rows(QStringLiteral("SP")), 2);
}

// Every stored row of the invoices' automatic issues, keys left out: each
// column's type and value.
QString storedIssues(const QSqlDatabase& db) {
    QStringList out;
    // Leaves out the columns named in `keys`, since a key differs between two writings of the same
    // issue and would make equal contents look different.
    const auto dump = [&](const char* sql, const QStringList& keys) {
        QSqlQuery q = runQuery(db, QString::fromLatin1(sql));
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) {
                if (keys.contains(r.fieldName(i), Qt::CaseInsensitive)) continue;
                const QVariant v = q.value(i);
                // The type name separates values that print alike, such as the integer 1 and the
                // text 1. Null is spelled out because its toString() is empty, just like that of
                // an empty text.
                cells << r.fieldName(i) + QLatin1Char('=') + QString::fromLatin1(v.typeName()) +
                             QLatin1Char(':') +
                             (v.isNull() ? QStringLiteral("null") : v.toString());
            }
            out << cells.join(QLatin1Char(','));
        }
    };
    dump("Select * from SP where DocId = 179", {QStringLiteral("SPId")});
    // Sorted by key, so the dump also compares the order in which the lines were stored.
    dump(
        "Select D.* from SPDet D join SP S on S.SPId = D.SPId where S.DocId = 179 Order By "
        "D.SPDetId",
        {QStringLiteral("SPDetId"), QStringLiteral("SPId")});
    dump("Select * from SF1 where DocId = 179", {QStringLiteral("SF1Id")});
    dump(
        "Select L.* from SF2 L join SF1 H on H.SF1Id = L.SF1Id where H.DocId = 179 Order By "
        "L.SF2Id",
        {QStringLiteral("SF2Id"), QStringLiteral("SF1Id")});
    dump("Select * from PSF1 where DocId = 179", {QStringLiteral("PSF1Id")});
    dump(
        "Select L.* from PSF2 L join PSF1 H on H.PSF1Id = L.PSF1Id where H.DocId = 179 Order "
        "By L.PSF2Id",
        {QStringLiteral("PSF2Id"), QStringLiteral("PSF1Id")});
    dump(
        "Select M.* from MdlsDefM M join SP S on S.SPId = M.MdlFrTrnId where S.DocId = 179 "
        "Order By M.EngnId",
        {QStringLiteral("MdlDefMId"), QStringLiteral("MdlFrTrnId"), QStringLiteral("MdlToTrnId"),
         QStringLiteral("EngnFrTrnId"), QStringLiteral("EngnToTrnId")});
    // ScrId stays in the comparison, so a link to the wrong source would show; DstId is the
    // issue's own key and has to go.
    dump("Select * from System", {QStringLiteral("SystemId"), QStringLiteral("DstId")});
    return out.join(QLatin1Char('\n'));
}

// A reprocess keeps an issue's lines under their keys and writes only what
// changed: lines added, put in between, dropped from the front and changed
// must leave every row as an issue written anew would be.
TEST_F(AutoEntryTest, AnIssueRebuiltInPlaceHoldsWhatOneWrittenAnewHolds) {
    addBill(1, day(4, 1), kBracket, 20, kRod, 3);
    const long long inv = invoice(1, day(5, 10), {{1, kBracket, 100}, {2, kBolt, 4}});
    reprocess();
    // The steps build on one another; each starts from the bills the one before left. With 100
    // brackets and 4 bolts invoiced, the first adds 4 * 2 = 8 nuts after the 15 rods. The third
    // removes the rods and leaves the nuts, and the fourth raises the bolt's nuts to 4 * 3 = 12.
    const struct {
        std::function<void()> change;  // of the bills, before the reprocess
        const char* issue;             // product:quantity@serial of the issue's lines
    } steps[] = {
        {[&] { addBill(2, day(4, 1), kBolt, 1, kNut, 2); }, "Auto 1:1:15.0@1 4:8.0@2"},
        {[&] {
             // A second line on the bracket's bill, one nut for 20 brackets, gives 100 / 20 = 5
             // nuts. They carry serial 1, so they belong between the rods and the bolt's 8 nuts.
             exec(mst(),
                  QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, "
                                 "IPUnitId, Rate) values (3, 1, 2, ?, 1, 3, 7)"),
                  {kNut});
         },
         "Auto 1:1:15.0@1 4:5.0@1 4:8.0@2"},
        {[&] { exec(mst(), QStringLiteral("Delete from BOM2 where BOM2Id = 1")); },
         "Auto 1:4:5.0@1 4:8.0@2"},
        {[&] { exec(mst(), QStringLiteral("Update BOM2 set IPQty = 3 where BOM2Id = 2")); },
         "Auto 1:4:5.0@1 4:12.0@2"},
    };
    const QString issueLines = QStringLiteral(
        "Select SPDetId from SPDet where SPId In (Select SPId from SP where DocId = 179) Order By "
        "SPDetId");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.issue);
        step.change();
        // Taken before the reprocess, to compare with the keys after it.
        const QVariantList keys = runColumn(issueLines);
        prompter().clear();
        reprocess();
        ASSERT_EQ(
            prompter().texts(),
            QStringList{QStringLiteral("Reprocess of auto entries from sales are completed.")});
        EXPECT_EQ(autoIssueOf(inv, 165), QString::fromLatin1(step.issue));
        // Has to be dumped before the deletion below, which removes the issue it describes.
        const QString inPlace = storedIssues(session->cnDat);
        const QVariantList kept = runColumn(issueLines);
        // Keys stay by position, not by product: when the 5 nuts are put in between, they take
        // over the key that held the 8 nuts, and the 8 nuts move to a new one. The counts differ
        // when lines are added or dropped, so the comparison covers the shorter list.
        for (int i = 0; i < std::min(keys.size(), kept.size()); ++i) EXPECT_EQ(kept[i], keys[i]);

        // Deletes the issue and makes it again from the same bills, as the yardstick for the one
        // rebuilt in place. The next step therefore starts from a freshly written issue.
        ASSERT_TRUE(
            DeleteAutoEntries(*session, 165, 179, day(4, 1), day(3, 31)).failures.isEmpty());
        ASSERT_TRUE(ReprocessAutoIssues(*session, day(4, 1), day(3, 31)).failures.isEmpty());
        EXPECT_EQ(inPlace, storedIssues(session->cnDat));
    }
}

TEST_F(AutoEntryTest, MessagesOfAnEmptyPeriodAChoiceLeftOpenAndAFailingInvoice) {
    reprocess();
    // With no invoice in the period both messages appear, in this order.
    EXPECT_EQ(prompter().texts(),
              (QStringList{QStringLiteral("Not found any record!"),
                           QStringLiteral("Reprocess of auto entries from sales are completed.")}));
    prompter().clear();
    reprocess(2);
    EXPECT_EQ(prompter().texts(), QStringList{kOptionNotAvailable});

    addBill(1, day(4, 1), kBracket, 1, kRod, 2);
    addBill(2, day(4, 1), kBolt, 1, kNut, 1);
    const long long a = invoice(1, day(5, 10), {{1, kBracket, 5}});
    invoice(2, day(5, 11), {{1, kBolt, 7}});
    // Product 4 is the nut, so storing the second invoice's issue fails at its line while the
    // first invoice, which needs rods, is untouched.
    exec(session->cnDat, QStringLiteral("Create Trigger NoNut Before Insert On SPDet When "
                                        "New.PrdId = 4 Begin Select Raise(Abort, 'locked'); End"));
    prompter().clear();
    reprocess();
    // The failure takes the place of the completion message, and it names the invoice by prefix,
    // number and date.
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_TRUE(prompter().texts().first().contains(QStringLiteral("INV2 of 11-05-2023")));
    // The invoice before the failing one keeps its issue: 5 brackets at 2 rods each are 10.
    EXPECT_EQ(autoIssueOf(a, 165), QStringLiteral("Auto 1:1:10.0@1"));
    // The failing invoice leaves no issue header behind, although the trigger strikes at the line.
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 179")), 1);
}

TEST_F(AutoEntryTest, DeletingTakesOnlyTheAutomaticEntriesOfTheChosenSource) {
    addBill(1, day(4, 1), kBracket, 1, kRod, 2);
    const long long inv = invoice(1, day(5, 10), {{1, kBracket, 5}});
    reprocess();
    PdnSettings st;
    // With this setting the receipt gets an automatic issue too, so there are two of kind 179 with
    // different sources: one from the invoice, one from the receipt.
    st.strAutoIssueSwitch = QStringLiteral("2");
    PdnLines l = linesOf({{kBracket, 3, 0, 50}});
    const PdnSaved r = receipt(l, QStringLiteral("1"), day(5, 12), 0, st);
    ASSERT_TRUE(r.saved);
    ASSERT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 179")), 2);

    prompter().clear();
    // Choice 0 stands for no option picked: a help message comes and nothing else.
    DeleteAutoEntriesOf(*session, 0, day(4, 1), day(3, 31), prompter()).show(prompter());
    EXPECT_EQ(prompter().shown().first().title, QStringLiteral("Help message"));
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Please select option for to delete")});

    prompter().clear();
    // Refuses the question that comes before the deletion; both issues must survive it.
    prompter().answer(MsgAnswer::No);
    DeleteAutoEntriesOf(*session, 4, day(4, 1), day(3, 31), prompter()).show(prompter());
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 179")), 2);

    prompter().clear();
    DeleteAutoEntriesOf(*session, 4, day(4, 1), day(3, 31), prompter()).show(prompter());
    EXPECT_EQ(prompter().texts().last(), QStringLiteral("Deleted enteries as per your selection."));
    // The receipt itself, kind 180, stays; what goes is the issue made from it and the System row
    // that linked the two.
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 180")), 1);
    EXPECT_EQ(rows(QStringLiteral("System"), QStringLiteral("ScrDocId = 180")), 0);
    EXPECT_EQ(autoIssueOf(inv, 165), QStringLiteral("Auto 1:1:10.0@1"));
    // The receipt keeps its own stock; only the issue's went.
    EXPECT_EQ(rows(QStringLiteral("SF1"), QStringLiteral("DocId = 179")), 1);

    // Choice 1 takes the issues made from sales. After it SP holds just the invoice and the
    // receipt, the two documents that were entered and not generated.
    DeleteAutoEntriesOf(*session, 1, day(4, 1), day(3, 31), prompter()).show(prompter());
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 179")), 0);
    EXPECT_EQ(rows(QStringLiteral("SP")), 2);
}

}  // namespace
}  // namespace hal::production
