// The two imports: another company's masters and delivery challans into the
// selected company of the same data folder, and the masters of an import
// database (tests/transfer/data/Import.mdb: four products, three customers,
// one supplier).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "company/company.h"
#include "company/company_select.h"
#include "company_fixture.h"
#include "core/query.h"
#include "links/pending_links.h"
#include "platform/database.h"
#include "store/docstore.h"
#include "transfer/company_import.h"
#include "transfer/master_import.h"
#include "transfer/master_merge.h"
#include "transfer/merge_source.h"

using namespace hal;
using namespace hal::transfer;

namespace {

// Both companies are made with these two dates, so their financial years match unless a test
// alters one. The challans dated 1 June 2017 fall inside them.
const QDate kImportFrom(2017, 4, 1), kImportTo(2018, 3, 31);

// A failed ASSERT leaves only the function it stands in. A bad statement is reported here with its
// text, but the calling test still goes on to its next line.
void run(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {}) {
    QSqlError error;
    ASSERT_TRUE(execSql(db, statement, values, &error))
        << statement.toStdString() << ": " << error.text().toStdString();
}

// Without a row the result is an invalid QVariant, which reads as 0, as an empty string and as
// null. A check for one of those values does not by itself prove that a row was found.
QVariant first(const QSqlDatabase& db, const QString& query, const QVariantList& values = {}) {
    QSqlQuery q = runQuery(db, query, values);
    return q.next() ? q.value(0) : QVariant();
}

// The condition is pasted into the statement as text, not bound, so callers write their own quotes
// and company filter. The default condition counts the whole table.
long long countOf(const QSqlDatabase& db, const QString& table, const QString& where = "1 = 1") {
    return first(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))
        .toLongLong();
}

// The closing line break leaves an empty piece after the split: "a\r\nb\r\n" gives a, b and "".
// That piece is dropped so that last() is the last line written. A file that does not open gives
// an empty list.
QStringList importLog(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Two companies of one data folder, both of the year 2017-18: the source
// made first, then the destination, which stays selected.
class CompanyImportTest : public ::testing::Test {
  protected:
    test::SelectedCompany data{kImportFrom, kImportTo};
    Session& s = *data.session;
    // Copied while the source is still the selected company. selectDestination() changes the
    // session's ids later, and these keep pointing at the source. They must stay declared after
    // data and s, which they are initialised from.
    int srcCompany = s.intSelNewId, srcYear = s.intSelOldId;
    int dstCompany = 0, dstYear = 0;

    // Call this after the source's rows are in place. From here on s.cnMst and s.cnDat reach the
    // destination's data, so the same run() calls that filled the source before now fill the
    // destination.
    void selectDestination() {
        CompanyInfo info;
        info.NewName = QStringLiteral("Destination Works");
        info.from = kImportFrom;
        info.to = kImportTo;
        const CreateResult r = CreateCompany(s, info);
        ASSERT_EQ(r.outcome, CreateOutcome::Created);
        dstCompany = r.newId;
        dstYear = r.oldId;
        SelectCompanyYear(s, dstCompany, dstYear);
        ASSERT_EQ(s.intSelNewId, dstCompany);
    }

    // One run from the source company; the log's lines.
    QStringList import(bool masters, bool transactions, bool expectOk = true) {
        // The source's files are opened under connection names of their own, beside the session's
        // connections, which by now serve the destination.
        ImportSource from;
        from.folder = data.data.path();
        from.system = openSourceFile(QStringLiteral("impSys"), data.data.file(files::kSystem));
        from.masters =
            openSourceFile(QStringLiteral("impMst"), data.data.file(files::masters(srcCompany)));
        from.companyId = srcCompany;
        from.yearId = srcYear;
        // The line break inside the label breaks the line in the log too: log[1] ends with the two
        // blanks after "Source", the year stands on log[2], and the destination comes at log[3].
        from.label = QStringLiteral("Source  \n (From 01-Apr-2017  To 31-Mar-2018)");
        {
            // The run lives in a block of its own so that it is gone before the source's
            // connections are closed below.
            MergeProgress progress;
            CompanyImport importRun(s, from, progress);
            EXPECT_EQ(importRun.run(masters, transactions), expectOk)
                << importRun.failure().toStdString();
            importRun.told().show(data.data.prompter());
        }
        // Emptying the source drops its database handles first, as Qt wants no copy of a
        // connection left in use when that connection is removed.
        from = ImportSource();
        closeDatabase(QStringLiteral("impSys"));
        closeDatabase(QStringLiteral("impMst"));
        // The file holds the lines of the latest run only: a second import in the same test reads
        // its own counts, not those of the first.
        return importLog(data.data.file(kImportLogName));
    }
};

TEST_F(CompanyImportTest, mastersOnceWithTheirOwnRulesAndASecondRunAddsNothing) {
    const int c = srcCompany;
    // A reserved group of the source (key 20) is never read; a group above
    // 30 is, and its account finds it again; the account's address stays.
    run(s.cnMst,
        QStringLiteral("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, OldId, "
                       "ActGrpName, ActGrpType, ActGrpCode) VALUES (20, ?, 0, 'Ghost "
                       "Group', 'A', 'G20'), (35, ?, 0, 'Debtors North', 'A', 'DN')"),
        {c, c});
    // The account points at group 35 by the source's number. The import has to turn that into
    // whatever number the group gets in the destination, which is checked below.
    run(s.cnMst,
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                       "ActUsrCode1) VALUES (40, ?, 0, 'Acme Traders', 35, 'A1')"),
        {c});
    run(s.cnMst, QStringLiteral("INSERT INTO ActDet (ActId, MName, MAdd1) VALUES (40, 'Acme', "
                                "'MG Road')"));
    // Codes are copied as they stand, even one the destination uses.
    run(s.cnMst, QStringLiteral("INSERT INTO CountryMst VALUES (50, 'ZZ', 'Atlantis'), (51, 'ZZ', "
                                "'Lemuria')"));
    // A product whose unit the source lacks; one whose group has blanks.
    run(s.cnMst,
        QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES "
                       "(3, ?, 'Hardware')"),
        {c});
    run(s.cnMst,
        QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) "
                       "VALUES (4, ?, 3, ' Bolts ')"),
        {c});
    // Unit 99 is in no unit table here. The product still has to arrive, with unit 1 in its place.
    run(s.cnMst,
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, "
                       "PrdUnit1Id, PrdSpec) VALUES (5, ?, 'Hex Bolt', 'HB', 4, 99, 'M8 x 40')"),
        {c});
    // All the source's rows are in by now; everything read through s.cnMst below is the
    // destination's.
    selectDestination();

    // Masters only. The counts expected below are of rows added: two countries, one group (35 but
    // not 20), one account, and one each of main group, sub group and product.
    const QStringList log = import(true, false);
    // Stops here if the heading is short, since the lines below index into it. The first five
    // lines are the heading and the counts follow.
    ASSERT_GE(log.size(), 5);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Import/Merge                Date : ")));
    EXPECT_EQ(log[1], QStringLiteral("Merged From (Source) : Source  "));
    EXPECT_EQ(log[3], QStringLiteral("Current Company (Destination) : Destination Works"));
    for (const char* line :
         {"Countries Merged : 2", "Account Groups Merged : 1", "Accounts Merged : 1",
          "Product Main Groups Merged : 1", "Product Sub Groups Merged : 1", "Products Merged : 1",
          "Sp Fields Merged : 0"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
    EXPECT_FALSE(log.join(u'|').contains(QStringLiteral("Links Merged")));

    const QSqlDatabase dst = s.cnMst;
    EXPECT_EQ(countOf(dst, "ActGrpMst", "ActGrpName = 'Ghost Group'"), 0);
    // The group is looked up by name and company because its number in the destination is not
    // known beforehand.
    const long long group =
        first(dst,
              "SELECT ActGrpId FROM ActGrpMst WHERE ActGrpName = 'Debtors North' AND NewId = ?",
              {dstCompany})
            .toLongLong();
    // Numbers up to 30 are the reserved groups, so a group brought in has to be numbered from 31.
    EXPECT_GE(group, 31);
    EXPECT_EQ(first(dst, "SELECT ActGrpId FROM ActMst WHERE ActName = 'Acme Traders' AND NewId = ?",
                    {dstCompany})
                  .toLongLong(),
              group);
    EXPECT_EQ(countOf(dst, "ActDet a JOIN ActMst m USING (ActId)",
                      "m.ActName = 'Acme Traders' AND m.NewId = " + QString::number(dstCompany)),
              0);
    EXPECT_EQ(countOf(dst, "CountryMst", "CountryCode = 'ZZ'"), 2);
    // This also proves that the product row exists, which the null check on PrdSpec after it
    // relies on: a missing row would read as null as well.
    EXPECT_EQ(first(dst, "SELECT PrdUnit1Id FROM PrdMst WHERE PrdName = 'Hex Bolt' AND NewId = ?",
                    {dstCompany})
                  .toLongLong(),
              1);
    // The import brings the product without its PrdSpec text.
    EXPECT_TRUE(first(dst, "SELECT PrdSpec FROM PrdMst WHERE PrdName = 'Hex Bolt' AND NewId = ?",
                      {dstCompany})
                    .isNull());

    // The rows of the first run are now found by the second, so each table's count has to be 0.
    const QStringList again = import(true, false);
    int counted = 0;
    // The heading is skipped because its lines hold " : " too, as in "Date : ", and do not end in
    // 0.
    for (const QString& line : again.mid(5)) {
        if (!line.contains(QStringLiteral(" : "))) continue;
        ++counted;
        EXPECT_TRUE(line.endsWith(QStringLiteral(" : 0"))) << line.toStdString();
    }
    // Without this number the loop would pass on an empty or shortened log, having checked
    // nothing.
    EXPECT_EQ(counted, 23);  // fifteen tables and the products' eight lines
}

// Masters and challans are given different ids in the two companies, so an id copied unchanged
// from the source shows up as a wrong value: salesman 45 has to become 60, and godown 7 has to
// become 31.
TEST_F(CompanyImportTest, challansOfTheSameYearComeOnceWithDestinationMastersAndOffers) {
    const int c = srcCompany;
    run(s.cnMst,
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                       "VALUES (40, ?, 0, 'Acme Traders', 4), (45, ?, 0, 'Ravi Salesman', "
                       "4)"),
        {c, c});
    run(s.cnMst, QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName) VALUES (3, 'Nos')"));
    run(s.cnMst,
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id) VALUES "
                       "(5, ?, 'Hex Bolt', 3)"),
        {c});
    run(s.cnMst,
        QStringLiteral("INSERT INTO GdnMst (GdnId, NewId, GdnCode, GdnName) VALUES (7, ?, "
                       "'M', 'Main')"),
        {c});
    // Saves into whichever company is selected at the time, so both calls have to come before
    // selectDestination(). Going through the document store writes the stock rows along with the
    // challan, as the SF2 count below shows.
    auto challan = [&](const QString& pref, long long no) {
        Document d;
        d.header.docId = kImportedChallanKind;
        d.header.newId = s.intSelNewId;
        d.header.oldId = s.intSelOldId;
        d.header.docPref = pref;
        d.header.docNo = no;
        d.header.docDate = QDate(2017, 6, 1);
        d.header.act1Id = 40;
        d.header.grp1Id = 4;
        // The source challan carries the status of a linked document; the imported one has to
        // start afresh with the normal status.
        d.header.sttsId = kStatusFromLink;
        d.header.more.set(QStringLiteral("SManId"), QVariant(45))
            .set(QStringLiteral("GdnId"), QVariant(7));
        // Two lines of one product, 4 and 6, which the pending offer at the end adds up to 10.
        for (double qty : {4.0, 6.0}) {
            DocumentLine l;
            l.prdId = 5;
            l.qty = qty;
            l.rate = 10;
            l.unitId = 3;
            d.lines << l;
        }
        WriteResult st = docStoreOf(s).saveDocument(d);
        EXPECT_TRUE(st) << st.message().toStdString();
    };
    // The prefix has a blank at its end and the destination holds "dc" in small letters. Challan 5
    // must be recognised as the same one all the same, so only challan 6 is new.
    challan(QStringLiteral("DC "), 5);
    challan(QStringLiteral("DC"), 6);
    selectDestination();
    // The destination has "dc 5" already; its masters come in other ids
    // (a salesman and a godown first); a link from challans to invoices.
    run(s.cnMst,
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                       "VALUES (60, ?, 0, 'RAVI SALESMAN', 4)"),
        {dstCompany});
    // "Yard" takes the first place, so that a godown matched by position or by number would come
    // out wrong. "main" differs from the source's "Main" in case only.
    run(s.cnMst,
        QStringLiteral("INSERT INTO GdnMst (GdnId, NewId, GdnCode, GdnName) VALUES (30, "
                       "?, 'X', 'Yard'), (31, ?, 'M', 'main')"),
        {dstCompany, dstCompany});
    // Links challans (164) to sales invoices (165). The offers are read through this definition's
    // id, 9.
    run(s.cnMst,
        QStringLiteral("INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                       "DocType2, DocId2) VALUES (9, ?, 'DC to Bill', '1', 164, '1', 165)"),
        {dstCompany});
    run(s.cnDat,
        QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                       "DocDate) VALUES (900, 164, ?, ?, 'dc', 5, '2017-05-01')"),
        {dstCompany, dstYear});

    const QStringList log = import(true, true);
    // One, not two: challan 5 is already there and only challan 6 is added.
    EXPECT_EQ(log.last(), QStringLiteral("DC164 Merged : 1"));
    QSqlQuery added =
        runQuery(s.cnDat,
                 QStringLiteral("SELECT SPId, SManId, GdnId, File1Id, SttsId FROM SP WHERE "
                                "DocId = 164 AND DocNo = 6 AND NewId = ?"),
                 {dstCompany});
    ASSERT_TRUE(added.next());
    const long long spId = added.value(0).toLongLong();
    // 60 is the destination's own "RAVI SALESMAN", matched to the source's "Ravi Salesman" without
    // regard to case, where the source had 45.
    EXPECT_EQ(added.value(1).toLongLong(), 60);
    EXPECT_EQ(added.value(2).toLongLong(), 31);
    EXPECT_EQ(added.value(3).toLongLong(), 0);
    EXPECT_EQ(added.value(4).toString(), kStatusNormal);
    // The destination's own challan 900 and the one added. The source's two are not counted, since
    // this connection reaches the destination's documents.
    EXPECT_EQ(countOf(s.cnDat, "SP", "DocId = 164"), 2);
    EXPECT_EQ(countOf(s.cnDat, "SPDet", "SPId = " + QString::number(spId)), 2);
    EXPECT_EQ(countOf(s.cnDat, "SF2 JOIN SF1 USING (SF1Id)",
                      "SF1.DocNo = 6 AND SF1.NewId = " + QString::number(dstCompany)),
              2);
    // A sales invoice finds it pending under the destination's link.
    OfferFilter filter;
    filter.agQDefId = 9;
    filter.newId = dstCompany;
    WriteResult read;
    const QList<LinkOfferRow> offers = readOffers(s.cnDat, filter, read);
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers[0].trnId, spId);
    const PendingRead pending = readPending(s, s.cnDat, offers);
    ASSERT_EQ(pending.offers.size(), 1);
    ASSERT_EQ(pending.offers[0].products.size(), 1);
    // 4 + 6 of the same product come as one pending figure, none of it billed yet.
    EXPECT_DOUBLE_EQ(pending.offers[0].products[0].pending, 10.0);

    // Again: nothing more.
    EXPECT_EQ(import(true, true).last(), QStringLiteral("DC164 Merged : 0"));
    EXPECT_EQ(countOf(s.cnDat, "SP", "DocId = 164"), 2);
}

TEST_F(CompanyImportTest, aSourceYearOneDayShortImportsNoChallan) {
    // The source year now ends on 30 March 2018 while the destination is made to end on the 31st.
    // One day is enough for the years not to match.
    run(s.cnSys, QStringLiteral("UPDATE OldMst SET OldToDt = ? WHERE NewId = ?"),
        {QStringLiteral("2018-03-30"), srcCompany});
    run(s.cnDat,
        QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                       "DocDate) VALUES (1, 164, ?, ?, 'DC', 1, '2017-05-01')"),
        {srcCompany, srcYear});
    selectDestination();
    // The import is still expected to report success: years that differ leave out the challans and
    // say so in the log, but do not make the run fail.
    const QStringList log = import(false, true);
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{QStringLiteral("Financial year of selected company and current "
                                          "company not matching."),
                           QStringLiteral("No Transaction is merged.")}));
    EXPECT_EQ(countOf(s.cnDat, "SP", "DocId = 164"), 0);
    // "Transactions" alone runs the masters too.
    EXPECT_TRUE(log.contains(QStringLiteral("Countries Merged : 0")));
}

// --- the import database

class MasterImportTest : public ::testing::Test {
  protected:
    test::SelectedCompany firm;
    Session& s = *firm.session;
    // A folder below the data folder, not the data folder itself; the last test relies on the
    // difference.
    QString folder = firm.data.file(QStringLiteral("import"));

    // Each test works on a copy of its own, so it may change the database, as the last test does
    // when it renames a column.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(IMPORT_FIXTURE_DIR "/Import.mdb"),
                                QDir(folder).filePath(kImportDatabaseName)));
        // A file copy takes over the permissions of its source, so a read-only fixture would give
        // a copy that cannot be altered.
        QFile::setPermissions(QDir(folder).filePath(kImportDatabaseName),
                              QFile::ReadOwner | QFile::WriteOwner);
    }

    // Runs one kind of import from the folder. The failure text comes back as title and message
    // joined by "|", so that one comparison covers both; it is filled in whether or not the run
    // succeeds.
    bool importKind(ImportKind kind, QString* failure = nullptr) {
        MergeProgress progress;
        MasterImport importRun(s, progress);
        const bool ok = importRun.run(folder, kind);
        if (failure) *failure = importRun.failureTitle() + u'|' + importRun.failure();
        return ok;
    }

    // The brackets keep a condition with OR inside the company filter: NewId = 1 AND (a OR b).
    long long company(const char* table, const QString& where = "1 = 1") {
        return countOf(s.cnMst, QString::fromLatin1(table),
                       QStringLiteral("NewId = %1 AND (%2)").arg(s.intSelNewId).arg(where));
    }
};

TEST_F(MasterImportTest, productsWithTheirPartsUnitsAndGroupsOnce) {
    // Units are counted without a company, and some may be there from the start, so the test
    // compares the growth and not the total.
    const long long units = countOf(s.cnMst, "UnitMst");
    ASSERT_TRUE(importKind(ImportKind::Products));
    // Rows 1 and 2 are one product; the apostrophe goes.
    EXPECT_EQ(company("PrdMst"), 3);
    QSqlQuery p =
        runQuery(s.cnMst, QStringLiteral("SELECT PrdId3, Prdtype, PrdNoCtrl, PrdCode, PrdUnit1Id, "
                                         "Unit2Id FROM PrdMst WHERE PrdName = 'P1-P2-P4'"));
    ASSERT_TRUE(p.next());
    // This product has no third part: PrdId3 is 0 and the joined name goes straight from P2 to P4,
    // without an empty place between the dashes.
    EXPECT_EQ(p.value(0).toLongLong(), 0);
    EXPECT_EQ(p.value(1).toString(), QStringLiteral("3"));
    EXPECT_EQ(p.value(2).toString(), QStringLiteral("0"));
    EXPECT_EQ(p.value(3).toString(), QStringLiteral("C1"));
    EXPECT_EQ(p.value(4), p.value(5));
    EXPECT_EQ(company("PrdMst", "PrdName = 'ORing-Small'"), 1);
    EXPECT_EQ(company("PrdMst1"), 3);  // P1, Ring, ORing
    EXPECT_EQ(countOf(s.cnMst, "UnitMst") - units, 2);
    // An empty main group is "MAIN GROUP", added once; "Bolts" keeps it
    // although a later row names another main group, which is added too.
    EXPECT_EQ(company("PrdGrpMn", "PrdGrpMnName = 'MAIN GROUP'"), 1);
    EXPECT_EQ(company("PrdGrpMn", "PrdGrpMnName = 'Fasteners'"), 1);
    EXPECT_EQ(first(s.cnMst,
                    "SELECT n.PrdGrpMnName FROM PrdGrpMst g JOIN PrdGrpMn n USING "
                    "(PrdGrpMnId) WHERE g.PrdGrpName = 'Bolts'")
                  .toString(),
              QStringLiteral("MAIN GROUP"));

    // One total over the five tables the import adds to; the second run has to leave it as it is.
    const long long before = countOf(s.cnMst, "PrdMst") + countOf(s.cnMst, "PrdGrpMst") +
                             countOf(s.cnMst, "PrdGrpMn") + countOf(s.cnMst, "PrdMst1") +
                             countOf(s.cnMst, "UnitMst");
    ASSERT_TRUE(importKind(ImportKind::Products));
    EXPECT_EQ(countOf(s.cnMst, "PrdMst") + countOf(s.cnMst, "PrdGrpMst") +
                  countOf(s.cnMst, "PrdGrpMn") + countOf(s.cnMst, "PrdMst1") +
                  countOf(s.cnMst, "UnitMst"),
              before);
}

TEST_F(MasterImportTest, customersAndSuppliersOnceEvenWithLongNames) {
    // A new company may have accounts of its own already, so only the difference is checked.
    const long long accounts = company("ActMst");
    ASSERT_TRUE(importKind(ImportKind::Customers));
    // The customers are imported twice on purpose. With three customers and one supplier the
    // growth has to be 4; a second run that missed its own rows would make it more.
    ASSERT_TRUE(importKind(ImportKind::Customers));
    ASSERT_TRUE(importKind(ImportKind::Suppliers));
    EXPECT_EQ(company("ActMst") - accounts, 4);
    // The long name is cut to 50 characters. The second run has to find it by the cut name, or
    // this count would be 2. Customers go to group 4, suppliers to group 5.
    EXPECT_EQ(company("ActMst", "length(ActName) = 50 AND ActGrpId = 4"), 1);
    EXPECT_EQ(company("ActMst", "ActName = 'DSouza & Sons'"), 1);
    EXPECT_EQ(company("ActMst", "ActName = 'Steel Mart' AND ActGrpId = 5"), 1);
    QSqlQuery d =
        runQuery(s.cnMst, QStringLiteral("SELECT d.MAdd1, d.MAdd3, d.MEmail, d.BSTNo, d.CSTNo, "
                                         "d.MPin FROM ActDet d JOIN ActMst m USING (ActId) WHERE "
                                         "m.ActName = 'Acme Traders'"));
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), QStringLiteral("12, M.G. Road"));
    // A null column and an empty text both read as an empty string here, so either of them passes.
    EXPECT_EQ(d.value(1).toString(), QString());
    EXPECT_EQ(d.value(2).toString(), QString());
    EXPECT_EQ(d.value(3).toString(), QStringLiteral("LST1"));
    EXPECT_EQ(d.value(4).toString(), QStringLiteral("CST1"));
    EXPECT_EQ(d.value(5).toString(), QStringLiteral("411001"));
    // A row without any address gets no address row.
    EXPECT_EQ(
        countOf(s.cnMst, "ActDet d JOIN ActMst m USING (ActId)", "m.ActName = 'DSouza & Sons'"), 0);
}

TEST_F(MasterImportTest, aTableWithoutItsColumnFailsOnceAndWritesNothing) {
    {
        // The handle is confined to this block so that it is gone before closeDatabase() below,
        // and the import then opens the altered file by itself.
        QSqlDatabase db =
            openDatabase(QStringLiteral("fixtureEdit"), QDir(folder).filePath(kImportDatabaseName));
        run(db, QStringLiteral("ALTER TABLE Customers RENAME COLUMN Name TO FullName"));
    }
    closeDatabase(QStringLiteral("fixtureEdit"));
    const long long accounts = company("ActMst");
    QString failure;
    EXPECT_FALSE(importKind(ImportKind::Customers, &failure));
    // The part before "|" is the title and the part after it is the message, which opens with the
    // step that failed.
    EXPECT_TRUE(
        failure.startsWith(QStringLiteral("information message|(Importing customers/suppliers) ")))
        << failure.toStdString();
    EXPECT_EQ(company("ActMst"), accounts);
    // The import database lies in the subfolder, so the data folder itself must not be taken for
    // one that holds it.
    EXPECT_FALSE(holdsImportDatabase(firm.data.path()));
}

}  // namespace
