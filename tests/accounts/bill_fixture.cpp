/*
 * Seeds an accounts test with trade bills by writing rows straight to the session's database, and
 * reads back accounting lines. The SPId that addBill returns goes into addBillVoucher, whose
 * File1Id can then go to linesOf. SetUp provides the party and tax accounts for such calls. Bill,
 * line and tie keys come from nextKey, so a row must be inserted before its table's next key is
 * asked for.
 */
#include "bill_fixture.h"

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"

namespace hal::test {

void BillTest::SetUp() {
    // The base fixture comes first because the calls below build on it, and each group precedes
    // its account because addAccount takes the group's id.
    AccountsTest::SetUp();
    const long long debtors = addGroup(QStringLiteral("DEBTORS"), QStringLiteral("ASST"));
    party = addAccount(QStringLiteral("RAM TRADERS"), debtors);
    taxGroup = addGroup(QStringLiteral("DUTIES AND TAXES"), QStringLiteral("LIAB"));
    vatAccount = addAccount(QStringLiteral("VAT PAYABLE"), taxGroup);
}

// One above the highest key in use: a maximum of 7 gives 8. Table and column names can't be bound
// as parameters, so they are spliced into the SQL and must be plain identifiers.
long long BillTest::nextKey(const QSqlDatabase& db, const char* table, const char* key) {
    return 1 + qint64(shownRead(appPrompter(), [&](WriteResult& st) {
               return GetSqlNumber(db,
                                   QStringLiteral("SELECT MAX(%1) FROM %2")
                                       .arg(QLatin1String(key), QLatin1String(table)),
                                   {}, st);
           }));
}

long long BillTest::addBill(int docId, const QDate& date, long long partyId,
                            const QList<BillLine>& lines, const QVariantMap& header) {
    const QSqlDatabase db = session->cnDat;
    const long long spId = nextKey(db, "SP", "SPId");
    // The bill's key doubles as its DocNo, so each bill gets its own number. Act2Id is 3 for kind
    // 170 and 2 for any other.
    exec(db,
         QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, SttsId, DocPref, DocNo, "
                        "DocDate, Act1Id, Act2Id, DueDays) VALUES (?, ?, ?, ?, '1', 'S', ?, ?, ?, "
                        "?, '0')"),
         {spId, docId, companyId, yearId, spId, date.toString(Qt::ISODate), partyId,
          docId == 170 ? 3 : 2});
    // Runs after the insert, so an entry in the map replaces the value written above, such as
    // DueDays '0'.
    for (auto it = header.begin(); it != header.end(); ++it)
        exec(db, QStringLiteral("UPDATE SP SET %1 = ? WHERE SPId = ?").arg(it.key()),
             {it.value(), spId});
    int srNo = 0;
    for (const BillLine& l : lines) {
        const long long id = nextKey(db, "SPDet", "SPDetId");
        exec(db,
             QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, STax1Val, "
                            "PrdExt5) VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
             {id, spId, ++srNo, l.qty, l.rate, l.sTax1Val, l.taxKind});
    }
    return spId;
}

void BillTest::setLineColumns(long long spId, const QVariantMap& columns) {
    for (auto it = columns.begin(); it != columns.end(); ++it)
        exec(session->cnDat, QStringLiteral("UPDATE SPDet SET %1 = ? WHERE SPId = ?").arg(it.key()),
             {it.value(), spId});
}

long long BillTest::addBillVoucher(long long spId, int docId, const QDate& date, long long partyId,
                                   double amount, int mdlId) {
    const QString effect = docId == 170 ? QStringLiteral("2") : QStringLiteral("1");
    const long long file1Id =
        addVoucher(date, {partyId, AccountGroupOfParty(partyId), effect, amount}, {}, docId,
                   QStringLiteral("S"), spId);
    // The tie row pairs the bill's key (MdlFrTrnId) with the voucher's (EngnFrTrnId), so both must
    // exist by now.
    const long long tieId = nextKey(session->cnDat, "MdlsDefM", "MdlDefMId");
    exec(session->cnDat,
         QStringLiteral("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) "
                        "VALUES (?, ?, ?, 1, ?)"),
         {tieId, mdlId, spId, file1Id});
    return file1Id;
}

long long BillTest::AccountGroupOfParty(long long actId) {
    return qint64(shownRead(appPrompter(), [&](WriteResult& st) {
        return GetSqlNumber(mst(), QStringLiteral("SELECT ActGrpId FROM ActMst WHERE ActId = ?"),
                            {actId}, st);
    }));
}

long long BillTest::define(int docId, const QDate& day, const PostingAccounts& accounts) {
    long long id = 0;
    const WriteResult r =
        saveDefinition(session->cnSet, companyId, yearId, docId, day, accounts, &id);
    // A refused save is recorded without stopping the test; the id is still returned, 0 unless
    // saveDefinition set it.
    EXPECT_TRUE(r.ok) << r.message().toStdString();
    return id;
}

QList<BillTest::Line> BillTest::linesOf(long long file1Id) {
    QList<Line> out;
    QSqlQuery q = runQuery(session->cnDat,
                           QStringLiteral("SELECT ChqNo, ActId, GrpId, ActEffect, Amt FROM File2 "
                                          "WHERE File1Id = ? ORDER BY File2Id"),
                           {file1Id});
    // Columns are read by position, so the select list and the field order of Line must change
    // together.
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                    q.value(3).toString(), q.value(4).toDouble()});
    return out;
}

}  // namespace hal::test
