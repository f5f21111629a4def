/*
 * Builds the data the year-end tests run on: small helpers insert rows straight into the master
 * and year databases, so a test states its stock, documents and links in a few calls. Rows are
 * stamped with the fixture's company and, where the table has one, its year. Helpers that return
 * an id do so for a later call to link to. The following year is generated through the production
 * code, which must happen before its database can be opened.
 */
#include "yearend_fixture.h"

#include <QSqlRecord>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "shown_after.h"
#include "yearend/year_generation.h"

namespace hal::test {

namespace {
// One above the highest key in use. Nothing reserves the number, so the row must be inserted
// before the next key of the same table is asked for. Table and key go into the text because SQL
// cannot bind identifiers.
long long nextKey(const QSqlDatabase& db, const QString& table, const QString& key) {
    return 1 + qint64(GetSqlNumber(appPrompter(), db,
                                   QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)));
}
}  // namespace

// The checks are EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a
// value. After a failure it therefore runs on and hands back an empty NextYear.
yearend::NextYear YearEndTest::generateNext() {
    yearend::YearChoice choice;
    choice.kind = yearend::YearKind::Next;
    const Period p = yearend::NewPeriod(session->dtFinYrFr, session->dtFinYrTo, choice);
    // Overwriting is off, so a second call for the same period is refused.
    const yearend::GeneratedYear made =
        yearend::GenerateYear(*session, p, false, test::ShownAfter(prompter()).told());
    EXPECT_TRUE(made.ok);
    next = shownRead(prompter(), [&](WriteResult& st) {
        return yearend::FindNextYearFile(*session, yearend::CarryMode::Generate, st);
    });
    EXPECT_TRUE(next.has_value());
    return next.value_or(yearend::NextYear{});
}

// Needs `next` filled by generateNext. The first call opens the file; later ones share that
// connection by its name, even if `next` has changed since.
QSqlDatabase YearEndTest::nextDb() {
    const QString name = session->connectionName(QStringLiteral("test-next"));
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    return openDatabase(name, next->path);
}

long long YearEndTest::addStockProduct(const QString& name, const QString& type,
                                       const QString& noCtrl, int unitId) {
    const long long id = nextKey(mst(), QStringLiteral("PrdMst"), QStringLiteral("PrdId"));
    exec(
        mst(),
        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, Prdtype, PrdNoCtrl) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {id, companyId, name, unitId, type, noCtrl});
    return id;
}

// An invalid `in` means the selected year's database and an `oldId` of 0 the selected year. For
// another year's file pass both, or the row carries the wrong year.
void YearEndTest::addOpeningStock(long long prdId, double qty, double rate, const QSqlDatabase& in,
                                  int oldId) {
    const QSqlDatabase db = in.isValid() ? in : session->cnDat;
    exec(db,
         QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, SrNo, PrdId, Qty, Rate, "
                        "GdnId) VALUES (?, ?, ?, 85, 1, ?, ?, ?, 0)"),
         {nextKey(db, QStringLiteral("OpStk"), QStringLiteral("OpStkId")), companyId,
          oldId ? oldId : yearId, prdId, qty, rate});
}

// The quantity is passed positive and the kind decides its direction: 10 in opening stock and 5
// moved with kind 1 close at 15.
void YearEndTest::addMovement(int docId, const QDate& date, long long prdId, double qty) {
    const QSqlDatabase& db = session->cnDat;
    const long long id = nextKey(db, QStringLiteral("SF1"), QStringLiteral("SF1Id"));
    exec(db,
         QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate, GdnId) "
                        "VALUES (?, ?, ?, ?, ?, 0)"),
         {id, companyId, yearId, docId, date.toString(Qt::ISODate)});
    exec(db,
         QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, PGdnId) "
                        "VALUES (?, ?, 1, ?, ?, 0)"),
         {nextKey(db, QStringLiteral("SF2"), QStringLiteral("SF2Id")), id, prdId, qty});
}

// Writes the head only; quantities and rates come from addDocumentLine, which takes the returned
// id.
long long YearEndTest::addDocument(int docId, const QDate& date) {
    const QSqlDatabase& db = session->cnDat;
    const long long id = nextKey(db, QStringLiteral("SP"), QStringLiteral("SPId"));
    exec(db,
         QStringLiteral(
             "INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate) VALUES (?, ?, ?, ?, ?)"),
         {id, companyId, yearId, docId, date.toString(Qt::ISODate)});
    return id;
}

// These lines carry the rates: an opening 10 at 100 and a purchase of 10 at 120 average 2200 / 20
// = 110.
void YearEndTest::addDocumentLine(long long spId, long long prdId, double qty, double rate) {
    const QSqlDatabase& db = session->cnDat;
    exec(db,
         QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate) "
                        "VALUES (?, ?, 1, ?, ?, ?)"),
         {nextKey(db, QStringLiteral("SPDet"), QStringLiteral("SPDetId")), spId, prdId, qty, rate});
}

// Kinds 1 and 2 match the DocId values that addOffer and addConsumption write.
long long YearEndTest::addLinkDefinition(const QString& name) {
    const long long id = nextKey(mst(), QStringLiteral("AgQDef"), QStringLiteral("AgQDefId"));
    exec(mst(),
         QStringLiteral("INSERT INTO AgQDef (AgQDefId, NewId, LinkName, DocId1, DocId2) "
                        "VALUES (?, ?, ?, 1, 2)"),
         {id, companyId, name});
    return id;
}

// `trnId` serves as the document number too, and is what addConsumption must be given to draw on
// this offer.
long long YearEndTest::addOffer(long long agQDefId, long long trnId, const QDate& date,
                                long long prdId, double qty, double rate) {
    const QSqlDatabase& db = session->cnDat;
    const long long id = nextKey(db, QStringLiteral("LnkNew1"), QStringLiteral("LnkNew1Id"));
    exec(db,
         QStringLiteral("INSERT INTO LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                        "DocId, DocPref, DocNo, DocDate, ActId, DocAmt, Carried) "
                        "VALUES (?, ?, ?, ?, '1', ?, 1, 'PB', ?, ?, 40, ?, 0)"),
         {id, companyId, yearId, agQDefId, trnId, trnId, date.toString(Qt::ISODate), qty * rate});
    exec(db,
         QStringLiteral("INSERT INTO LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate, Amt, "
                        "LnkNew2Ext) VALUES (?, ?, 1, ?, ?, ?, ?, 'x')"),
         {nextKey(db, QStringLiteral("LnkNew2"), QStringLiteral("LnkNew2Id")), id, prdId, qty, rate,
          qty * rate});
    return id;
}

// Three levels: the consuming document, the offer it draws on, and the quantity taken.
void YearEndTest::addConsumption(long long agQDefId, long long trnId, const QDate& date,
                                 long long prdId, double qty) {
    const QSqlDatabase& db = session->cnDat;
    const long long t1 = nextKey(db, QStringLiteral("LnkTrn1"), QStringLiteral("LnkTrn1Id"));
    // The consumer gets its own TrnId, 1001 for the first row, apart from small offer numbers.
    exec(db,
         QStringLiteral("INSERT INTO LnkTrn1 (LnkTrn1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                        "DocId, DocDate) VALUES (?, ?, ?, ?, '1', ?, 2, ?)"),
         {t1, companyId, yearId, agQDefId, 1000 + t1, date.toString(Qt::ISODate)});
    const long long t2 = nextKey(db, QStringLiteral("LnkTrn2"), QStringLiteral("LnkTrn2Id"));
    exec(db,
         QStringLiteral(
             "INSERT INTO LnkTrn2 (LnkTrn2Id, LnkTrn1Id, NewId, OldId, AgQDefId, DocType, "
             "TrnId, DocId) VALUES (?, ?, ?, ?, ?, '1', ?, 1)"),
         {t2, t1, companyId, yearId, agQDefId, trnId});
    exec(db,
         QStringLiteral("INSERT INTO LnkTrn3 (LnkTrn3Id, LnkTrn2Id, LnkTrn1Id, SrNo, PrdId, Qty) "
                        "VALUES (?, ?, ?, 1, ?, ?)"),
         {nextKey(db, QStringLiteral("LnkTrn3"), QStringLiteral("LnkTrn3Id")), t2, t1, prdId, qty});
}

// Sorted by the first column so that two dumps can be compared as lists. NULL and an empty text
// look the same here.
QStringList YearEndTest::dump(const QSqlDatabase& db, const QString& table) {
    QStringList rows;
    QSqlQuery q =
        runQuery(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i) fields << q.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

double YearEndTest::number(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    return GetSqlNumber(appPrompter(), db, sql, values);
}

}  // namespace hal::test
