// The master stage of a merge between two data folders made by the
// program's own company creation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"
#include "transfer/merge_source.h"

using namespace hal;
using namespace hal::transfer;

namespace {

// The ASSERT inside this helper returns from the helper alone: a failed statement marks the test
// as failed, but the test goes on with its next line. Later expectations may then fail as a
// consequence, so look at the first message, which carries the statement and the database's error
// text.
void sql(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {}) {
    QSqlError error;
    ASSERT_TRUE(execSql(db, statement, values, &error))
        << statement.toStdString() << ": " << error.text().toStdString();
}

// Reads the first column of the first row and ignores further rows. No row gives -1, which keeps
// "nothing found" apart from a count of 0 or a false comparison. Null turns into 0, so a query
// such as "x = ''" yields 1 for empty text but 0 for Null.
long long number(const QSqlDatabase& db, const QString& query, const QVariantList& values = {}) {
    QSqlQuery q = runQuery(db, query, values);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Splitting text that ends in a line break leaves one empty piece at the end, and just that one is
// dropped. "A\r\n\r\n" splits into "A", "" and "" and comes back as "A" and "", so a blank line
// written on purpose at the end of the log still shows. A file that can't be opened gives an empty
// list.
QStringList logLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// GoogleTest builds a new fixture object for each test, so the two companies below start afresh
// every time and rows inserted by one test don't reach the next.
class MasterMergeTest : public ::testing::Test {
  protected:
    test::SelectedCompany source;
    test::SelectedCompany destination;

    // A QSqlDatabase is a handle to a shared connection, so the copies returned here and by dst()
    // work on the session's own master database.
    QSqlDatabase src() const { return source.session->cnMst; }
    QSqlDatabase dst() const { return destination.session->cnMst; }
    // The log lies in the destination's data folder, so the source folder gets no log from a
    // merge.
    QString logPath() const { return destination.data.file(kMergeLogName); }

    // One master stage from the source company into the destination's; the
    // lines of its log.
    QStringList merge(bool expectOk = true, QString* failure = nullptr) {
        // The source file gets a connection name of its own, made by the destination's session. It
        // is needed again after the block below to close that connection.
        const QString connection = destination.session->connectionName(QStringLiteral("srcMst"));
        QStringList lines;
        {
            // This is a second connection to the file that src() writes through, so the merge sees
            // the rows a test has inserted there. The handle and the merge using it live in this
            // inner block because Qt wants no copy of a QSqlDatabase left when its connection is
            // removed.
            QSqlDatabase mst = openSourceFile(
                connection, source.data.file(files::masters(source.session->intSelNewId)));
            EXPECT_TRUE(mst.isOpen());
            MergeLog log;
            EXPECT_TRUE(log.open(logPath()));
            MergeProgress progress;
            MasterMerge run(*destination.session, mst, source.session->intSelNewId, log, progress);
            // A test that provokes a failure passes false for expectOk; the failure text is
            // printed when the result is not the expected one. The text is copied out on the next
            // line because the run object ends with this block.
            EXPECT_EQ(run.run(), expectOk) << run.failure().toStdString();
            if (failure) *failure = run.failure();
            log.close();
        }
        closeDatabase(connection);
        // Read after the log has been closed, so the lines returned are those on disk.
        return logLines(logPath());
    }
};

// Covers the plain lists, where rows refer to one another by ids that mean something in the source
// alone. The merge has to translate each reference to the id the same name has in the destination,
// and running it twice shows that it recognises its own results.
TEST_F(MasterMergeTest, addsWhatIsMissingAndASecondRunAddsNothing) {
    const int company = source.session->intSelNewId;
    for (int i = 1; i <= 12; ++i)
        sql(src(), QStringLiteral("INSERT INTO CountryMst VALUES (?, ?, ?)"),
            {i, QStringLiteral("C%1").arg(i), QStringLiteral("Country %1").arg(i)});
    // The last value is the country's id in the source, here 3 for "Country 3". The city below
    // refers to state 1 in the same way, and the location to city 1, state 1 and country 3.
    sql(src(), QStringLiteral("INSERT INTO StateMst VALUES (1, 'MH', 'Maharashtra', 3)"));
    sql(src(), QStringLiteral("INSERT INTO CityMst VALUES (1, 'PN', 'Pune', 1)"));
    sql(src(),
        QStringLiteral("INSERT INTO LocMst (LocId, NewId, LocName, LocCityId, LocStateId, "
                       "LocCountryId) VALUES (5, ?, 'Works', 1, 1, 3)"),
        {company});
    sql(src(), QStringLiteral("INSERT INTO GdnMst VALUES (7, ?, 'G1', 'Main Godown', '', 5)"),
        {company});
    // Both links join the same pair, S 4 and S 8, under different names. One is expected to
    // arrive, so a link is recognised by its document types and ids, with blanks and letter case
    // of the type ignored, and not by its name.
    sql(src(),
        QStringLiteral("INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                       "DocType2, DocId2) VALUES (1, ?, 'DC to Bill', 'S', 4, 'S', 8), "
                       "(2, ?, 'Again', ' s ', 4, 'S', 8)"),
        {company, company});
    // The destination already has one of the countries, in other letters.
    sql(dst(), QStringLiteral("INSERT INTO CountryMst VALUES (40, 'X', ' country 12 ')"));

    const QStringList first = merge();
    // Of the source's twelve countries, "Country 12" matches ' country 12 ' once blanks and case
    // are set aside, which leaves 12 - 1 = 11 to add.
    EXPECT_TRUE(first.contains(QStringLiteral("Countries Merged : 11")));
    // A list with nothing to add still writes its line, with a count of 0, as the terms do here.
    for (const char* line : {"States Merged : 1", "Cities Merged : 1", "Locations Merged : 1",
                             "Godowns Merged : 1", "Links Merged : 1", "Terms Merged : 0"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(line))) << line;
    // References are found again by name: Pune's state, the works' place.
    const long long india = number(dst(), QStringLiteral("SELECT CountryId FROM CountryMst WHERE "
                                                         "CountryName = 'Country 3'"));
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT CountryId FROM StateMst")), india);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT LocCountryId FROM LocMst WHERE LocName = "
                                           "'Works'")),
              india);
    // The query compares the two location ids inside SQL, where a true comparison reads as 1. It
    // shows that the godown follows its location to the id given in the destination instead of
    // keeping the source's 5.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT g.LocId = l.LocId FROM GdnMst g, LocMst l")), 1);

    // The same source goes in again unchanged. Every name is in the destination by now, so each
    // count must be 0; a name stored differently from how it is compared would show up here as a
    // new row.
    const QStringList second = merge();
    for (const QString& line : second) {
        // Picks out the count lines by their separator, so a line of another form would not be
        // tested here, though it would still count in the total below.
        if (line.contains(QStringLiteral(" : "))) {
            EXPECT_TRUE(line.endsWith(QStringLiteral(" : 0"))) << line.toStdString();
        }
    }
    // The sum works out with the products as one of the seventeen steps: 16 lines from the others
    // and 8 from the products make 24. It also shows that opening the log starts it anew, since
    // the lines of the first run are not in it.
    EXPECT_EQ(second.size(), 24);  // seventeen steps, the products' eight lines
}

// Accounts and their groups have a range of low keys that merged rows must stay out of, and
// account names are shortened when stored. Both rules decide which ids the test expects and
// whether a second run finds the accounts again.
TEST_F(MasterMergeTest, accountsKeepReservedKeysApartAndMatchByStoredName) {
    const int company = source.session->intSelNewId;
    // With the rows above 10 gone from both sides, the highest key left is 10 at most. Simply
    // taking the next key would give 11 or less, so the 31 expected below can come only from
    // keeping the keys up to 30 apart.
    for (const QSqlDatabase& db : {src(), dst()}) {
        sql(db, QStringLiteral("DELETE FROM ActGrpMst WHERE ActGrpId > 10"));
        sql(db, QStringLiteral("DELETE FROM ActMst WHERE ActId > 10"));
    }
    // Kulkarni plays two parts: its name matches the source's 'kulkarni', and its code K1 is the
    // one the source gives to ACME.
    sql(dst(),
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                       "VALUES (9, ?, 'Kulkarni', 4, 'K1')"),
        {destination.session->intSelNewId});
    sql(src(),
        QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) "
                       "VALUES (40, ?, 'Pune Debtors', 'ASST'), (41, ?, 'Mumbai "
                       "Debtors', 'ASST')"),
        {company, company});
    // Ten letters longer than the 50 that are kept of an account's name.
    const QString longName = QString(60, QLatin1Char('L'));
    // Five rows, of which three are new accounts: ' acme ' repeats the row before it and
    // 'kulkarni' is in the destination already. Row 52 takes two placeholders, which is why the
    // long name stands fourth among the six values. The doubled quote is SQL's way of writing the
    // one in D'SOUZA.
    sql(src(),
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                       "VALUES (50, ?, 'ACME', 40, 'K1'), (51, ?, ' acme ', 41, ''), "
                       "(52, ?, ?, 41, 'L1'), (53, ?, 'D''SOUZA TRADERS', 41, 'D1'), "
                       "(54, ?, 'kulkarni', 40, '')"),
        {company, company, company, longName, company, company});
    // Both details below refer to this city by the source's id 3, although they spell its name
    // differently.
    sql(src(), QStringLiteral("INSERT INTO CityMst VALUES (3, 'PN', 'Pune', 0)"));
    sql(src(), QStringLiteral("INSERT INTO ActDet (ActId, MAdd1, MCity, MCityId, MType) VALUES "
                              "(50, 'Bhosari', 'Pune', 3, 1), (54, 'Camp', 'PUNE ', 3, 2)"));

    merge();
    // The source's groups 40 and 41 become 31 and 32, the first two keys after the reserved ones,
    // in the order of their source ids.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT ActGrpId FROM ActGrpMst WHERE ActGrpName = "
                                           "'Pune Debtors'")),
              31);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT ActGrpId FROM ActGrpMst WHERE ActGrpName = "
                                           "'Mumbai Debtors'")),
              32);
    // Compares without blanks and case so that either spelling would be found; a second row here
    // would mean that the duplicate within the source had been added as well.
    QSqlQuery acme = runQuery(dst(), QStringLiteral("SELECT ActId, ActGrpId, ActUsrCode1 FROM "
                                                    "ActMst WHERE upper(trim(ActName)) = 'ACME'"));
    ASSERT_TRUE(acme.next());
    EXPECT_EQ(acme.value(0).toInt(), 31);
    // The same number as the account's id, but from another table: this is the group 'Pune
    // Debtors', moved from 40 to 31.
    EXPECT_EQ(acme.value(1).toInt(), 31);
    EXPECT_EQ(acme.value(2).toString(), QString());  // K1 is Kulkarni's
    EXPECT_FALSE(acme.next());                       // " acme " is the same account
    // The name is stored with its first 50 letters. The second run must shorten the source's name
    // before comparing it; 60 letters would not equal the stored 50, and the account would be
    // added again.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM ActMst WHERE ActName = ?"),
                     {longName.left(50)}),
              1);
    // The name passes through the merge with its quote intact.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM ActMst WHERE ActName = "
                                           "'D''SOUZA TRADERS'")),
              1);
    // Details go to the new account and to the matched one that had none;
    // the city is the destination's, found by name.
    const long long pune =
        number(dst(), QStringLiteral("SELECT CityId FROM CityMst WHERE CityName = 'Pune'"));
    // Account 31 is ACME, number 50 in the source. Account 9 on the next line is Kulkarni, which
    // keeps its own id and receives the details of the source's 54.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT MCityId FROM ActDet WHERE ActId = 31")), pune);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT MCityId FROM ActDet WHERE ActId = 9")), pune);
    // Taken before the second run, so that the table itself can be compared and not just the count
    // in the log.
    const long long accounts = number(dst(), QStringLiteral("SELECT count(*) FROM ActMst"));

    const QStringList again = merge();
    EXPECT_TRUE(again.contains(QStringLiteral("Accounts Merged : 0")));
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM ActMst")), accounts);
}

// A new product pulls along what it refers to, while a product the destination already has is left
// alone together with its suppliers and rates. The rows are chosen so that each kind of reference
// occurs both resolvable and not.
TEST_F(MasterMergeTest, productsBringTheirGroupsPartsSuppliersAndRates) {
    const int company = source.session->intSelNewId;
    const int here = destination.session->intSelNewId;
    sql(src(),
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (40, "
                       "?, 'Steel Suppliers', 5)"),
        {company});
    // 'NOS' has a counterpart in the destination in other letters, whereas 'KGS' has none and must
    // be added before a product can refer to it.
    sql(src(), QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName) VALUES (4, 'KGS'), (5, "
                              "'NOS')"));
    sql(dst(), QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName) VALUES (1, 'Nos'), (2, "
                              "'Box')"));
    sql(src(),
        QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, "
                       "PrdGrpMnCode) VALUES (3, ?, 'Metals', 'M')"),
        {company});
    sql(src(),
        QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, "
                       "PrdGrpCode) VALUES (6, ?, 3, 'Bars', 'B')"),
        {company});
    sql(src(),
        QStringLiteral("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (2, ?, "
                       "'MS')"),
        {company});
    // Unit 99 and groups 98 and 99 exist nowhere in the source. MS Bar 10 tests the missing unit,
    // Washer the missing group, and MS Bar 12 a unit that is new to the destination. Bolt is
    // matched by name, so its missing group doesn't matter.
    sql(src(),
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, "
                       "PrdUnit1Id, PrdId1) VALUES (10, ?, 'MS Bar 10', 'B10', 6, 99, 2), "
                       "(11, ?, 'MS Bar 12', 'B12', 6, 4, 0), (12, ?, 'Bolt', 'BT', 99, "
                       "5, 0), (13, ?, 'Washer', 'W', 98, 5, 0)"),
        {company, company, company, company});
    // One supplier belongs to a new product and one to the bolt, which is already in the
    // destination; the first is to be brought over and the second not. The rates below are divided
    // in the same way, two for the bar and one for the bolt.
    sql(src(), QStringLiteral("INSERT INTO PrdSource (PrdSourceId, PrdId, ActId, SupplCode) "
                              "VALUES (1, 10, 40, 'S-10'), (2, 12, 40, 'S-BT')"));
    sql(src(),
        QStringLiteral("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                       "RateDate, ActId, PurRate, SalRate) VALUES (1, ?, 10, '1', "
                       "'2023-04-01', 40, 55.5, 60), (2, ?, 10, '1', '2023-05-01', 0, "
                       "56, 61), (3, ?, 12, '1', '2023-04-01', 0, 1, 2)"),
        {company, company, company});
    // The destination has the bolt already, without supplier or rate.
    sql(dst(),
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode) VALUES (1, ?, "
                       "'BOLT ', 'B10')"),
        {here});

    const QStringList lines = merge();
    // Of the four products the bolt is matched, so three are added. One main group, one sub group
    // and one first name part come with them; a part that no new product needs counts 0.
    const QStringList expected = {"Product Main Groups Merged : 1", "Product Sub Groups Merged : 1",
                                  "Product Part1 Merged : 1",       "Product Part2 Merged : 0",
                                  "Product Part3 Merged : 0",       "Product Part4 Merged : 0",
                                  "Product Part5 Merged : 0",       "Products Merged : 3"};
    const int at = int(lines.indexOf(expected.first()));
    // indexOf gives -1 when the line is missing. Stopping here keeps the comparison below from
    // starting at a meaningless position.
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at, 8), expected);

    QSqlQuery bar = runQuery(dst(), QStringLiteral("SELECT PrdId, PrdCode, PrdUnit1Id, PrdGrpId, "
                                                   "PrdId1 FROM PrdMst WHERE PrdName = 'MS Bar "
                                                   "10'"));
    ASSERT_TRUE(bar.next());
    const long long barId = bar.value(0).toLongLong();
    EXPECT_EQ(bar.value(1).toString(), QString());  // B10 is the bolt's code here
    // A unit that can't be found falls back to unit 1, unlike a group that can't be found, which
    // becomes 0.
    EXPECT_EQ(bar.value(2).toInt(), 1);             // its unit is nowhere
    const long long group = bar.value(3).toLongLong();
    EXPECT_GT(group, 0);
    // Follows the product's new part id to the row it names. A dangling id would find no row and
    // give -1.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT PrdName1 = 'MS' FROM PrdMst1 WHERE PrdId1 = ?"),
                     {bar.value(4)}),
              1);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT PrdUnit1Id FROM PrdMst WHERE PrdName = 'MS Bar "
                                           "12'")),
              number(dst(), QStringLiteral("SELECT UnitId FROM UnitMst WHERE UnitName = 'KGS'")));
    // Both bars were in source group 6 and must meet again in a single new group, not in one for
    // each product.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT PrdGrpId FROM PrdMst WHERE PrdName = 'MS Bar "
                                           "12'")),
              group);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT p.PrdGrpMnId = m.PrdGrpMnId FROM PrdGrpMst p, "
                                           "PrdGrpMn m WHERE m.PrdGrpMnName = 'Metals'")),
              1);
    // The bar's supplier and two rates, the supplier's account found by name
    // (none merged here: 0); the bolt brought nothing.
    EXPECT_EQ(number(dst(),
                     QStringLiteral("SELECT count(*) FROM PrdSource WHERE PrdId = ? AND "
                                    "SupplCode = 'S-10'"),
                     {barId}),
              1);
    // Asking for the destination's own id shows that the rates were moved to its company and did
    // not keep the source's.
    EXPECT_EQ(number(dst(),
                     QStringLiteral("SELECT count(*) FROM PrtyWRate WHERE PrdId = ? AND "
                                    "NewId = ?"),
                     {barId, here}),
              2);
    // Product 1 is the destination's bolt. Its counterpart in the source has a supplier and a
    // rate, and neither may be attached to it.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM PrdSource WHERE PrdId = 1")), 0);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM PrtyWRate WHERE PrdId = 1")), 0);
    // A product whose group the source lacks comes without a group.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT PrdGrpId FROM PrdMst WHERE PrdName = 'Washer'")),
              0);
}

// Looks at the cases between "found" and "new": a sub group that exists under another main group,
// references that lead nowhere, and Null values in the source.
TEST_F(MasterMergeTest, aProductJoinsTheGroupTheDestinationHasAndBringsItsFieldValues) {
    const int company = source.session->intSelNewId;
    const int here = destination.session->intSelNewId;
    sql(src(),
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (40, ?, "
                       "'Steel Suppliers', 5)"),
        {company});
    sql(src(),
        QStringLiteral("INSERT INTO PrdFld (PrdFldId, NewId, PrdFldName) VALUES (3, ?, 'Colour')"),
        {company});
    sql(src(),
        QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) "
                       "VALUES (3, ?, 'Metals', 'M')"),
        {company});
    // Bars sits under Metals here and under Tools in the destination; Nuts
    // names a main group the source lacks.
    sql(src(),
        QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES "
                       "(6, ?, 3, 'Bars'), (7, ?, 55, 'Nuts')"),
        {company, company});
    sql(dst(),
        QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (1, ?, "
                       "'Tools')"),
        {here});
    // Matches the source's 'Bars' apart from a blank and letter case. The main group above it
    // differs, so the name of the sub group alone decides the match.
    sql(dst(),
        QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES "
                       "(1, ?, 1, ' BARS')"),
        {here});
    // The bar's second name part and its type and number control are
    // nowhere; the nut's parts are all 0.
    sql(src(),
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdGrpId, PrdId2, Prdtype, "
                       "PrdNoCtrl) VALUES (10, ?, 'MS Bar', 6, 77, NULL, NULL), (11, ?, 'Nut', "
                       "7, 0, '3', '1')"),
        {company, company});
    sql(src(), QStringLiteral("INSERT INTO PrdSource (PrdSourceId, PrdId, ActId, SupplCode) "
                              "VALUES (1, 10, 40, 'S-10')"));
    // The rate type is Null here on purpose, to see it arrive as empty text.
    sql(src(),
        QStringLiteral("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, ActId, "
                       "PurRate, SalRate) VALUES (1, ?, 10, NULL, 40, 5, 6)"),
        {company});
    // Field 3 is 'Colour', while field 9 is defined nowhere in the source. The value 'Lost' must
    // still be carried over, with no field to belong to.
    sql(src(), QStringLiteral("INSERT INTO PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) "
                              "VALUES (1, 10, 3, 'Black'), (2, 10, 9, 'Lost')"));

    const QStringList lines = merge();
    // Bars is matched, so Nuts is the one new sub group, and the main group counted is the
    // nameless one made for it because 55 doesn't exist. The single second part comes from the
    // bar's 77, which also leads nowhere and yields a part with empty text.
    const QStringList expected = {"Product Main Groups Merged : 1", "Product Sub Groups Merged : 1",
                                  "Product Part1 Merged : 0",       "Product Part2 Merged : 1",
                                  "Product Part3 Merged : 0",       "Product Part4 Merged : 0",
                                  "Product Part5 Merged : 0",       "Products Merged : 2"};
    const int at = int(lines.indexOf(expected.first()));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at, 8), expected);

    // The bar went into the destination's own group; Metals was not needed.
    QSqlQuery bar = runQuery(dst(), QStringLiteral("SELECT PrdId, PrdGrpId, PrdId2, Prdtype, "
                                                   "PrdNoCtrl FROM PrdMst WHERE PrdName = 'MS "
                                                   "Bar'"));
    ASSERT_TRUE(bar.next());
    const QVariant barId = bar.value(0);
    EXPECT_EQ(bar.value(1).toInt(), 1);
    // A main group is brought over on behalf of a new sub group. Bars was found in the
    // destination, so nothing asked for Metals.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM PrdGrpMn WHERE PrdGrpMnName = "
                                           "'Metals'")),
              0);
    // What the source leaves out arrives as empty text, not Null.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT PrdName2 = '' FROM PrdMst2 WHERE PrdId2 = ?"),
                     {bar.value(2)}),
              1);
    // With a Null in either column the comparison would be Null and read as 0, so a result of 1
    // proves that both hold empty text.
    EXPECT_EQ(number(dst(),
                     QStringLiteral("SELECT Prdtype = '' AND PrdNoCtrl = '' FROM PrdMst "
                                    "WHERE PrdId = ?"),
                     {barId}),
              1);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT RateType = '' FROM PrtyWRate WHERE PrdId = ?"),
                     {barId}),
              1);
    // The nut's new group stands under a main group of no name.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT m.PrdGrpMnName = '' FROM PrdMst p, PrdGrpMst g, "
                                           "PrdGrpMn m WHERE p.PrdName = 'Nut' AND g.PrdGrpId = "
                                           "p.PrdGrpId AND m.PrdGrpMnId = g.PrdGrpMnId")),
              1);
    // A part id of 0 means no part and stays 0; no nameless part is made for it, unlike for the
    // bar's 77.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT PrdId1 + PrdId2 + PrdId3 + PrdId4 + PrdId5 FROM "
                                           "PrdMst WHERE PrdName = 'Nut'")),
              0);
    // The supplier, the rate's party and the field value found by name; a
    // field the source lacks gives 0.
    const long long supplier =
        number(dst(), QStringLiteral("SELECT ActId FROM ActMst WHERE ActName = 'Steel Suppliers'"));
    // Rules out the -1 that number() gives for a missing row, so the two comparisons below are
    // made with a real account.
    EXPECT_GT(supplier, 0);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT ActId FROM PrdSource WHERE PrdId = ?"), {barId}),
              supplier);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT ActId FROM PrtyWRate WHERE PrdId = ?"), {barId}),
              supplier);
    // The left join keeps the value whose field is unknown, and its condition on 'Colour' leaves
    // the field id Null for any other field. An id above 0 in the first row therefore means that
    // 'Black' is tied to the destination's Colour.
    QSqlQuery fields = runQuery(dst(),
                                QStringLiteral("SELECT f.PrdFldId, d.PrdFldVal FROM PrdDetFld d "
                                               "LEFT JOIN PrdFld f ON f.PrdFldId = d.PrdFldId AND "
                                               "f.PrdFldName = 'Colour' WHERE d.PrdId = ? ORDER "
                                               "BY d.PrdDetFldId"),
                                {barId});
    ASSERT_TRUE(fields.next());
    EXPECT_GT(fields.value(0).toInt(), 0);
    EXPECT_EQ(fields.value(1).toString(), QStringLiteral("Black"));
    ASSERT_TRUE(fields.next());
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT PrdFldId FROM PrdDetFld WHERE PrdFldVal = "
                                           "'Lost'")),
              0);
}

// The merge must take effect as a whole or not at all. The source offers a country and an account
// that could be added without trouble, and a product that can't.
TEST_F(MasterMergeTest, aFailureLeavesTheDestinationAsItWas) {
    const int company = source.session->intSelNewId;
    sql(src(), QStringLiteral("INSERT INTO CountryMst VALUES (1, 'IN', 'India')"));
    sql(src(),
        QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (40, "
                       "?, 'Patil', 4)"),
        {company});
    sql(src(), QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName) VALUES (1, ?, 'Nut')"),
        {company});
    // In SQLite, ABORT undoes the failing statement but leaves the transaction open with its
    // earlier changes. Rows that went in before the product therefore disappear only if the merge
    // itself rolls back.
    sql(dst(), QStringLiteral("CREATE TRIGGER NoProducts BEFORE INSERT ON PrdMst BEGIN SELECT "
                              "RAISE(ABORT, 'products are locked'); END"));
    QString failure;
    const QStringList lines = merge(false, &failure);
    // The failure names the stage first and then passes on the database's own message, here the
    // text raised by the trigger.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("(Merging) "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("products are locked")));
    // The country and the account have nothing to do with the trigger, so finding neither shows
    // that the rollback covers the other lists too.
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM CountryMst")), 0);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM ActMst WHERE ActName = "
                                           "'Patil'")),
              0);
}

// Calls the helpers around the merge directly, without running one: the label of the source, the
// head of the log, the list for the picker and the reserved account.
TEST_F(MasterMergeTest, theLogHeaderAndTheSourcePicker) {
    MergeLog log;
    ASSERT_TRUE(log.open(logPath()));
    const QString label = shownRead(source.data.prompter(), [&](WriteResult& st) {
        return sourceLabel(source.session->cnSys, source.session->intSelNewId,
                           source.session->intSelOldId, st);
    });
    // The label holds a line break between name and period, and the two blanks before it belong to
    // the text.
    EXPECT_EQ(label, QStringLiteral("Shree Ganesh Traders  \n (From 01-Apr-2023  To 31-Mar-2024)"));
    log.writeHeader(QDateTime(QDate(2024, 1, 5), QTime(14, 7)), label, QStringLiteral("Dest Co"),
                    QDate(2023, 4, 1), QDate(2024, 3, 31));
    log.close();
    // The label's single "\n" has to reach the file as "\r\n", since logLines() splits at nothing
    // else; otherwise name and period would form one entry. The empty last entry is the blank line
    // that closes the header.
    EXPECT_EQ(logLines(logPath()),
              (QStringList{QStringLiteral("Import/Merge                Date : 05-Jan-2024  Time : "
                                          "14:07"),
                           QStringLiteral("Merged From (Source) : Shree Ganesh Traders  "),
                           QStringLiteral(" (From 01-Apr-2023  To 31-Mar-2024)"),
                           QStringLiteral("Current Company (Destination) : Dest Co"),
                           QStringLiteral("Current Financial year : From 01-Apr-2023  To "
                                          "31-Mar-2024"),
                           QString()}));

    const QList<SourceCompany> companies = shownRead(source.data.prompter(), [&](WriteResult& st) {
        return ReadSourceCompanies(source.session->cnSys, st);
    });
    // Checked with ASSERT because the lines below index the lists, which would be out of range if
    // they were empty.
    ASSERT_EQ(companies.size(), 1);
    ASSERT_EQ(companies[0].years.size(), 1);
    // The picker writes dates with slashes and wider gaps, unlike the hyphens in the label above.
    // They are two separate texts for the same year.
    EXPECT_EQ(sourceYearText(companies[0].years[0]),
              QStringLiteral("From   01/Apr/2023  To  31/Mar/2024"));
    EXPECT_FALSE(holdsSystemFile(destination.data.file(QStringLiteral("nothing"))));
    EXPECT_TRUE(holdsSystemFile(source.data.path()));

    // The reserved TDS account is added once.
    sql(dst(), QStringLiteral("DELETE FROM ActMst WHERE ActId = 29"));
    // Deleting the account first makes the first call add it; the second finds it there and must
    // succeed without adding another.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(EnsureTdsAccount(*destination.session).ok);
    EXPECT_EQ(number(dst(), QStringLiteral("SELECT count(*) FROM ActMst WHERE ActId = 29 AND "
                                           "ActName = 'TDS' AND ActType = 'LIAB' AND ActGrpId = "
                                           "24")),
              1);
}

}  // namespace
