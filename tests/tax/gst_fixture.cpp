/*
 * Builds the rows that the GST tests read by inserting them with SQL into the masters, mst(), and
 * the year file, dat(). Each insert takes its key from GetNextKey first, and the helpers for
 * parties, units, products and documents return it so that later rows can refer to it. SetUp()
 * must run first because party() uses the group it creates; then come parties and products, then
 * documents, then their lines. Adding lines does not update the document's header totals, so a
 * test that needs those passes them in `extra`.
 */
#include "gst_fixture.h"

#include "core/query.h"
#include "core/shown.h"
#include "platform/money.h"

namespace hal::test {

void GstTest::SetUp() {
    // The base fixture goes first: the statements below need its databases, session and company.
    MastersTest::SetUp();
    partyGroup_ =
        GetNextKey(mst(), QStringLiteral("ActGrpMst"), QStringLiteral("ActGrpId"), appPrompter());
    exec(mst(),
         QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                        "(?, ?, 'Debtors of the test', 'PRTY')"),
         {partyGroup_, companyId});
    // The state code matches the first two digits of the registration number. Nothing here derives
    // tax from states: a test chooses CGST and SGST or IGST by the rates it passes.
    session->strCompStateCode = QStringLiteral("27");
    session->strCompCSTNo = QStringLiteral("27AAACS1111A1Z1");
}

// A party is two rows under one id, the account and its details. Four address keys are read from
// `details` and other keys are ignored. CSTNo is stored empty, so a party counts as registered
// through its GSTIN alone.
long long GstTest::party(const QString& name, const QString& gstin, const QString& stateCode,
                         const QString& stateName, const QVariantMap& details) {
    const long long id =
        GetNextKey(mst(), QStringLiteral("ActMst"), QStringLiteral("ActId"), appPrompter());
    exec(mst(),
         QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, GSTStateCode, "
                        "GSTStateName) VALUES (?, ?, ?, ?, ?, ?)"),
         {id, companyId, name, partyGroup_, stateCode, stateName});
    exec(mst(),
         QStringLiteral("INSERT INTO ActDet (ActId, GSTIN, MAdd1, MAdd2, MCity, MPin, CSTNo) "
                        "VALUES (?, ?, ?, ?, ?, ?, '')"),
         {id, gstin, details.value(QStringLiteral("MAdd1"), QString()),
          details.value(QStringLiteral("MAdd2"), QString()),
          details.value(QStringLiteral("MCity"), QString()),
          details.value(QStringLiteral("MPin"), QString())});
    return id;
}

long long GstTest::unit(const QString& name, const QString& uqc) {
    const long long id =
        GetNextKey(mst(), QStringLiteral("UnitMst"), QStringLiteral("UnitId"), appPrompter());
    exec(mst(), QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName, GSTUQC) VALUES (?, ?, ?)"),
         {id, name, uqc});
    return id;
}

// The HSN code goes into PrdIdMark and the description into PrdSpec. A unitId of 0 is stored as it
// is, for a product without a unit.
long long GstTest::product(const QString& name, const QString& hsn, long long unitId,
                           const QString& description) {
    const long long id =
        GetNextKey(mst(), QStringLiteral("PrdMst"), QStringLiteral("PrdId"), appPrompter());
    exec(mst(),
         QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdSpec, PrdIdMark, "
                        "PrdUnit1Id) VALUES (?, ?, ?, ?, ?, ?)"),
         {id, companyId, name, description, hsn, unitId});
    return id;
}

// The party is stored both as the account (Act1Id) and as cntid, and the date as ISO text, such as
// 2018-05-07.
long long GstTest::document(int docId, const QDate& date, long long partyId, const QString& pref,
                            long long no, const QVariantMap& extra) {
    const long long id =
        GetNextKey(dat(), QStringLiteral("SP"), QStringLiteral("SPId"), appPrompter());
    exec(dat(),
         QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, SttsId, DocPref, DocNo, "
                        "DocDate, Act1Id, cntid, DiscVal, SurVal, STaxVal, TOTVal, AddOthVal, "
                        "LessOthVal, PackChrgVal, TransIns, RoundUp, AOVal2, LOVal2) VALUES (?, "
                        "?, ?, ?, '1', ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
         {id, docId, companyId, yearId, pref, no, date.toString(Qt::ISODate), partyId, partyId});
    // These updates follow the insert, so a value in `extra` replaces the 0 or other value stored
    // above. A column name cannot be bound to a placeholder, so it is put into the statement's
    // text.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        // Column names come from the tests' own code.
        exec(dat(), QStringLiteral("UPDATE SP SET %1 = ? WHERE SPId = ?").arg(it.key()),
             {it.value(), id});
    return id;
}

void GstTest::line(long long spId, const QVariantMap& columns) {
    static const QStringList kZeroed = {
        "Qty",      "Qty1",      "Rate",     "Disc1Val", "Add1Val",   "PackChrgVal",
        "ECessVal", "HECessVal", "EDVal",    "AdlDuty",  "STax1Rate", "STax1Val",
        "SGSTRate", "SGSTVal",   "IGSTRate", "IGSTVal",  "CESSRate",  "CESSVal"};
    QVariantMap row;
    for (const QString& c : kZeroed) row.insert(c, 0.0);
    // Inserting an existing key replaces its value, so the caller's columns win over the zeros.
    for (auto it = columns.begin(); it != columns.end(); ++it) row.insert(it.key(), it.value());
    const long long id =
        GetNextKey(dat(), QStringLiteral("SPDet"), QStringLiteral("SPDetId"), appPrompter());
    // Both ids are set after the caller's columns are copied, so an SPDetId or SPId passed in
    // `columns` has no effect.
    row.insert(QStringLiteral("SPDetId"), id);
    row.insert(QStringLiteral("SPId"), spId);
    // The counter runs through the whole test and does not restart for each document: the first
    // line of a second document gets 2 if the first had one. A line with its own SrNo leaves the
    // counter alone.
    if (!row.contains(QStringLiteral("SrNo"))) row.insert(QStringLiteral("SrNo"), ++srNo_);
    QStringList names, marks;
    QVariantList values;
    // One pass over the map fills all three lists, which keeps each name, mark and value at the
    // same position.
    for (auto it = row.begin(); it != row.end(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    exec(dat(),
         QStringLiteral("INSERT INTO SPDet (%1) VALUES (%2)")
             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         values);
}

// `cgst` serves as the rate of both CGST and SGST, and each amount is a percentage of `taxable`.
// For example, 1000 at 9 gives 90 for each half, while an `igst` of 0 gives 0.
void GstTest::taxedLine(long long spId, double taxable, double cgst, double igst, long long prdId,
                        double cess) {
    const Money base = Money::fromDouble(taxable);
    QVariantMap c{{"Qty", 1.0},
                  {"Rate", taxable},
                  {"PrdId", prdId},
                  {"STax1Rate", cgst},
                  {"SGSTRate", cgst},
                  {"IGSTRate", igst},
                  {"STax1Val", base.percent(cgst).toDouble()},
                  {"SGSTVal", base.percent(cgst).toDouble()},
                  {"IGSTVal", base.percent(igst).toDouble()}};
    // The line takes the product's first unit. Without a product there is nothing to look up, and
    // UnitId is left out of the insert.
    if (prdId > 0)
        c.insert(
            QStringLiteral("UnitId"),
            GetSqlNumber(appPrompter(), mst(),
                         QStringLiteral("SELECT PrdUnit1Id FROM PrdMst WHERE PrdId = ?"), {prdId}));
    // Without cess both columns keep the zeros that line() supplies.
    if (cess > 0) {
        c.insert(QStringLiteral("CESSRate"), cess);
        c.insert(QStringLiteral("CESSVal"), base.percent(cess).toDouble());
    }
    line(spId, c);
}

}  // namespace hal::test
