/*
 * Sets up one company on disk with a system database, a masters file and a first year file, and
 * gives tests short ways to make, save and count documents in them. SetUp has to open the system
 * database before it asks for the year, because year() looks the year up in OldMst and lists it
 * there. Documents are built in memory by makeDocument and reach a file through saveNew, which
 * runs its own transaction. Saving and counting go to the first year unless another connection is
 * passed.
 */
#include "docstore_fixture.h"

#include "platform/database.h"
#include "schema/schema.h"

namespace hal::test {

void DocStoreTest::SetUp() {
    session = data.newSession();
    session->intSelNewId = kCompany;
    session->intSelOldId = kYear;
    session->dtFinYrFr = QDate(2024, 4, 1);
    session->dtFinYrTo = QDate(2025, 3, 31);
    ASSERT_TRUE(schema::createDatabaseFile(session->strSysDbPath, schema::Role::System).ok);
    session->cnSys =
        openDatabase(session->connectionName(QStringLiteral("cnSys")), session->strSysDbPath);
    // A copied QSqlDatabase refers to the same connection, so both names share one transaction
    // state.
    session->cnSys2 = session->cnSys;
    session->strMstDbPath = session->pathOf(files::masters(kCompany));
    ASSERT_TRUE(
        schema::createDatabaseFile(session->strMstDbPath, schema::Role::Masters, kCompany).ok);
    session->cnMst =
        openDatabase(session->connectionName(QStringLiteral("cnMst")), session->strMstDbPath);
    cnDat = year(kYear);
    ASSERT_TRUE(cnDat.isOpen());
}

void DocStoreTest::TearDown() {
    // Drops the fixture's handle while the session that opened the connection still exists.
    cnDat = QSqlDatabase();
}

QSqlDatabase DocStoreTest::year(int oldId) {
    const QString file = files::yearData(kCompany, oldId);
    const QString path = session->pathOf(file);
    if (oldId == kYear && session->cnDat.isOpen()) return session->cnDat;
    // OldMst decides whether the file has still to be made, so a second call for a later year
    // opens the existing file and adds no second row.
    const bool listed =
        runQuery(session->cnSys, QStringLiteral("Select OldId from OldMst where OldId = ?"),
                 {oldId})
            .next();
    if (!listed) {
        EXPECT_TRUE(schema::createDatabaseFile(path, schema::Role::YearData, kCompany).ok);
        // Year 1 runs from 2024-04-01 to 2025-03-31, the same span SetUp gives the session; year 2
        // follows on from 2025-04-01.
        EXPECT_TRUE(execSql(session->cnSys,
                            QStringLiteral("Insert into OldMst (OldId, NewId, OldFrDt, OldToDt, "
                                           "DbName) Values (?,?,?,?,?)"),
                            {oldId, kCompany, QStringLiteral("%1-04-01").arg(2023 + oldId),
                             QStringLiteral("%1-03-31").arg(2024 + oldId), file}));
    }
    // The first year's connection is kept in the session, and later calls return it from the check
    // at the top.
    if (oldId == kYear) {
        session->strDatDbPath = path;
        session->cnDat = openDatabase(session->connectionName(QStringLiteral("cnDat")), path);
        session->cnDat2 = session->cnDat;
        return session->cnDat;
    }
    // Other years stay closed between uses; the pending quantity opens them itself.
    return openDatabase(session->connectionName(QStringLiteral("year%1").arg(oldId)), path);
}

long long DocStoreTest::addLinkDefinition(int baseDocId, int nextDocId) {
    // The next id is the row count plus one, which stays unique as long as no definition is
    // deleted.
    const long long id = count(QStringLiteral("AgQDef"), {}, {}, session->cnMst) + 1;
    EXPECT_TRUE(
        execSql(session->cnMst,
                QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, "
                               "DocId1, DocType2, DocId2, BaseEdit) Values (?,?,?,?,?,?,?,?)"),
                {id, kCompany, QStringLiteral("Link %1").arg(id), QStringLiteral("1"), baseDocId,
                 QStringLiteral("1"), nextDocId, 2}));
    return id;
}

Document DocStoreTest::makeDocument(int docId, const QString& prefix, long long docNo,
                                    int lines) const {
    // The key and the line serials are left unset, so the first save inserts the document and
    // numbers its lines from 1.
    Document d;
    d.header.docId = docId;
    d.header.newId = kCompany;
    d.header.oldId = kYear;
    d.header.docPref = prefix;
    d.header.docNo = docNo;
    d.header.docDate = QDate(2024, 5, 1);
    d.header.grp1Id = 4;
    d.header.act1Id = 501;
    d.header.grp2Id = 6;
    d.header.act2Id = 2;
    for (int i = 0; i < lines; ++i) {
        DocumentLine l;
        l.prdId = 100 + i;
        l.qty = i + 1;
        l.unitId = 1;
        l.rate = 10.50;
        d.lines << l;
    }
    return d;
}

// Also serves for edits: the first save writes spId back into doc, and saving the same object
// again updates that document. The store is gone before the commit.
long long DocStoreTest::saveNew(Document& doc, const QSqlDatabase& db) {
    const QSqlDatabase target = db.isValid() ? db : cnDat;
    Transaction t(target);
    EXPECT_TRUE(t.active());
    WriteResult st;
    {
        DocStore store(target);
        st = store.saveDocument(doc);
    }
    EXPECT_TRUE(st.ok) << st.message().toStdString();
    EXPECT_TRUE(t.commit());
    return doc.header.spId;
}

long long DocStoreTest::count(const QString& table, const QString& where,
                              const QVariantList& values, const QSqlDatabase& db) const {
    const QSqlDatabase target = db.isValid() ? db : cnDat;
    QSqlQuery q = runQuery(target,
                           QStringLiteral("Select Count(*) from ") + table +
                               (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                           values);
    EXPECT_TRUE(q.isActive()) << q.lastError().text().toStdString();
    // A count that cannot be read gives -1, so it cannot pass for an empty table.
    return q.next() ? q.value(0).toLongLong() : -1;
}

}  // namespace hal::test
