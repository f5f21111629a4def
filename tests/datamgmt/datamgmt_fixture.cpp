/*
 * Builds test data by plain inserts, so a test can set up states such as a posting without its
 * document or two ties of one source. Each builder takes a fresh key from nextId, writes its row,
 * then any line rows that carry that key, and returns the key for later calls and queries. The
 * stock and voucher builders also call tie when they get a document id. Rows land in the year file
 * cnDat unless a helper is given another valid connection. failDeletesOf stands apart: it sets a
 * trigger that makes later deletions fail.
 */
#include "datamgmt_fixture.h"

#include "platform/database.h"

namespace hal::test {

// Column names and question marks grow in step with the values, so the nth mark binds the nth
// value. Table and column names go into the SQL as text, since names can't be bound.
void DataMgmtTest::put(const QString& table, Cols cols, const QSqlDatabase& db) {
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, v] : cols) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
        values << v;
    }
    QSqlError error;
    // A default-constructed QSqlDatabase is invalid, which is how a caller that names no db ends
    // up on cnDat. A failed insert marks the test as failed but lets it run on.
    EXPECT_TRUE(execSql(db.isValid() ? db : cnDat,
                        QStringLiteral("Insert into %1 (%2) Values (%3)")
                            .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values, &error))
        << error.text().toStdString();
}

QVariant DataMgmtTest::value(const QString& sql, const QVariantList& values,
                             const QSqlDatabase& db) const {
    QSqlQuery q = runQuery(db.isValid() ? db : cnDat, sql, values);
    EXPECT_TRUE(q.isActive()) << q.lastError().text().toStdString();
    // Gives the first column of the first row, or an invalid QVariant when there is no row, which
    // toLongLong turns into 0.
    return q.next() ? q.value(0) : QVariant();
}

// Coalesce turns the null maximum of an empty table into 0, so the first key is 1; after a highest
// key of 7 it is 8. Nothing is reserved: the row must be inserted before the next key is asked
// for, or both get the same one.
long long DataMgmtTest::nextId(const QString& table, const QString& key, const QSqlDatabase& db) {
    return value(QStringLiteral("Select coalesce(max(%1),0) + 1 from %2").arg(key, table), {}, db)
        .toLongLong();
}

// The party goes into Act1Id, but its group and the line's rate are not filled; tests that need
// them update the rows afterwards.
long long DataMgmtTest::document(int kind, const QString& prefix, long long no, long long party) {
    const long long id = nextId(QStringLiteral("SP"), QStringLiteral("SPId"));
    put(QStringLiteral("SP"), {{"SPId", id},
                               {"DocId", kind},
                               {"NewId", kCompany},
                               {"OldId", kYear},
                               {"LocId", 0},
                               {"DocPref", prefix},
                               {"DocNo", no},
                               {"DocDate", QStringLiteral("2024-05-01")},
                               {"Act1Id", party},
                               {"SttsId", QStringLiteral("1")}});
    put(QStringLiteral("SPDet"),
        {{"SPDetId", nextId(QStringLiteral("SPDet"), QStringLiteral("SPDetId"))},
         {"SPId", id},
         {"PrdId", 1},
         {"Qty", 1.0}});
    return id;
}

// The engine says which table headerId belongs to: the builders here pass 1 for a File1 header and
// 2 for an SF1 header. Neither id is looked up, so a test may tie sources and headers that have no
// row.
long long DataMgmtTest::tie(int mdlId, long long spId, int engine, long long headerId) {
    const long long id = nextId(QStringLiteral("MdlsDefM"), QStringLiteral("MdlDefMId"));
    put(QStringLiteral("MdlsDefM"), {{"MdlDefMId", id},
                                     {"MdlId", mdlId},
                                     {"MdlFrTrnId", spId},
                                     {"EngnId", engine},
                                     {"EngnFrTrnId", headerId}});
    return id;
}

long long DataMgmtTest::stockPosting(int kind, const QString& prefix, long long no, long long spId,
                                     int mdlId) {
    const long long id = nextId(QStringLiteral("SF1"), QStringLiteral("SF1Id"));
    put(QStringLiteral("SF1"), {{"SF1Id", id},
                                {"DocId", kind},
                                {"NewId", kCompany},
                                {"OldId", kYear},
                                {"DocPrefix", prefix},
                                {"DocNo", no},
                                {"DocDate", QStringLiteral("2024-05-01")}});
    put(QStringLiteral("SF2"), {{"SF2Id", nextId(QStringLiteral("SF2"), QStringLiteral("SF2Id"))},
                                {"SF1Id", id},
                                {"PrdId", 1},
                                {"Qty", 1.0}});
    // An spId of 0 means no document, and the posting stays untied.
    if (spId) tie(mdlId, spId, 2, id);
    return id;
}

long long DataMgmtTest::voucher(int kind, const QString& prefix, long long no,
                                std::initializer_list<std::pair<long long, double>> lines,
                                long long spId, const QDate& date, long long headerAct, int mdlId) {
    const long long id = nextId(QStringLiteral("File1"), QStringLiteral("File1Id"));
    // The header amount is the sum of the lines: 100 and 20 give a DocAmt of 120.
    double total = 0;
    for (const auto& [act, amt] : lines) total += amt;
    put(QStringLiteral("File1"), {{"File1Id", id},
                                  {"DocId", QString::number(kind)},
                                  {"NewId", kCompany},
                                  {"OldId", kYear},
                                  {"DocPref", prefix},
                                  {"DocNo", no},
                                  {"DocDate", date.toString(Qt::ISODate)},
                                  {"ActId", headerAct},
                                  {"ActEffect", QStringLiteral("2")},
                                  {"DocAmt", total}});
    // Each line is inserted before the next key is computed, so nextId gives every line its own.
    // All lines get group 4, whatever group their account has in the master file.
    for (const auto& [act, amt] : lines)
        put(QStringLiteral("File2"),
            {{"File2Id", nextId(QStringLiteral("File2"), QStringLiteral("File2Id"))},
             {"File1Id", id},
             {"GrpId", 4},
             {"ActId", act},
             {"ActEffect", QStringLiteral("1")},
             {"Amt", amt}});
    if (spId) tie(mdlId, spId, 1, id);
    return id;
}

long long DataMgmtTest::openItem(int kind, const QString& prefix, long long no, long long act,
                                 double amt, long long file1Id, const QString& effect) {
    const long long id = nextId(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"));
    put(QStringLiteral("AgA1"), {{"AgA1Id", id},
                                 {"NewId", kCompany},
                                 {"OldId", kYear},
                                 {"LocId", 0},
                                 {"DocId", kind},
                                 {"DocPref", prefix},
                                 {"DocNo", no},
                                 {"DocDate", QStringLiteral("2024-05-01")},
                                 {"DueDate", QStringLiteral("2024-05-01")},
                                 {"File1Id", file1Id},
                                 {"GrpId", 4},
                                 {"ActId", act},
                                 {"ActEffect", effect},
                                 {"DocAmt", amt},
                                 {"DocRmk", QString()},
                                 {"AgA1Ext", QString()}});
    return id;
}

// The itemId is the key that openItem returned. The effect is fixed at "2", against the "1" an
// open item has by default.
long long DataMgmtTest::adjustment(long long itemId, int kind, const QString& prefix, long long no,
                                   long long act, double docAmt, double adjAmt, long long file1Id) {
    const long long id = nextId(QStringLiteral("AgA2"), QStringLiteral("AgA2Id"));
    put(QStringLiteral("AgA2"), {{"AgA2Id", id},
                                 {"AgA1Id", itemId},
                                 {"NewId", kCompany},
                                 {"OldId", kYear},
                                 {"LocId", 0},
                                 {"DocId", kind},
                                 {"DocPref", prefix},
                                 {"DocNo", no},
                                 {"DocDate", QStringLiteral("2024-05-02")},
                                 {"DueDate", QStringLiteral("2024-05-02")},
                                 {"File1Id", file1Id},
                                 {"GrpId", 4},
                                 {"ActId", act},
                                 {"ActEffect", QStringLiteral("2")},
                                 {"DocAmt", docAmt},
                                 {"AdjAmt", adjAmt},
                                 {"DocRmk", QString()},
                                 {"AgA2Ext", QString()}});
    return id;
}

// The ids to fail are kept in FailingRows and looked up at each deletion, so a further call for
// the same table only adds a row. An id of 0 matches every deletion through the list (0, old key);
// an id of 5 matches only the row whose key is 5.
void DataMgmtTest::failDeletesOf(const QString& table, const QString& key, long long id,
                                 const QSqlDatabase& db) {
    const QSqlDatabase target = db.isValid() ? db : cnDat;
    ASSERT_TRUE(execSql(target, QStringLiteral("Create Table If Not Exists FailingRows (Tbl Text, "
                                               "Id Integer)")));
    ASSERT_TRUE(
        execSql(target, QStringLiteral("Insert into FailingRows Values (?, ?)"), {table, id}));
    // The trigger's name holds only the table, so a later call with another key column keeps the
    // first one. Raise(Abort) undoes the failing statement alone; what earlier statements of a
    // transaction did stays until the code under test rolls back.
    ASSERT_TRUE(execSql(
        target,
        QStringLiteral("Create Trigger If Not Exists fail_%1 Before Delete On %1 When exists "
                       "(Select 1 from FailingRows F where F.Tbl = '%1' and F.Id in (0, "
                       "old.%2)) Begin Select Raise(Abort, 'injected failure'); End")
            .arg(table, key)));
}

}  // namespace hal::test
