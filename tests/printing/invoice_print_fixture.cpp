/*
 * Fills the company, master, document and format databases with the rows an invoice print reads,
 * and catches text prints in a recording port. Test bodies first add parties and products, then
 * pass the returned ids to line and to saveInvoice or saveDocument, which write through the
 * document store in a transaction. The other helpers put single rows straight into the tables
 * through insert, most of them with a key from GetNextKey. The standard documents chain these
 * steps, so changing their data changes what the tests that print them expect.
 */
#include "invoice_print_fixture.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/shown.h"
#include "platform/database.h"

namespace hal::test {

void InvoicePrintTest::SetUp() {
    MastersTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function. Without this check the
    // lines below would go on with a session that may not be ready.
    if (HasFatalFailure()) return;
    session->strCompName = QStringLiteral("Shree Ganesh Engineering Works");
    session->strCompAdd1 = QStringLiteral("Plot 14, MIDC");
    session->strCompAdd2 = QStringLiteral("Bhosari");
    session->strCompCity = QStringLiteral("Pune");
    session->strCompPin = QString();
    session->strCompPhone = QStringLiteral("p1");
    session->strCompPhone2 = QStringLiteral("p2");
    session->strCompExRange = QStringLiteral("Range IV");
    session->strCompExDiv = QStringLiteral("Pune II");
    session->strCompExComm = QStringLiteral("Pune");
    session->strCompExRegNo = QStringLiteral("AAACS1234EXM001");
    session->strCompLBTNo = QStringLiteral("LBT-77");
    // Hands out the address of a member, so it has to be taken back in TearDown before the fixture
    // is destroyed.
    setTextPrinterPort(&port);
    insert(session->cnMst, QStringLiteral("UnitMst"),
           {{"UnitId", 1}, {"UnitName", "KG"}, {"UnitsName", "Kg"}});
    insert(session->cnMst, QStringLiteral("PackMst"), {{"TypeId", 1}, {"PackType", "Box"}});
    // These must match the UnitId and TypeId inserted just above; tests pass them on as the unit
    // of a line and as its PackId.
    kgUnit = 1;
    packBox = 1;
    // Drops whatever was shown while the company was set up, because tests compare the complete
    // list of messages.
    prompter().clear();
}

// The port dies with the fixture, and each test has a fixture of its own; a pointer left behind
// would lead the next text print to a dead object.
void InvoicePrintTest::TearDown() {
    setTextPrinterPort(nullptr);
}

// Names go into the SQL text and values are bound: {ActId, NewId} becomes "(ActId,NewId) VALUES
// (?,?)". A QVariantMap is sorted by key, and keys() follows the same order as the loop, so each
// value meets its own column whatever order the caller wrote.
void InvoicePrintTest::insert(const QSqlDatabase& db, const QString& table,
                              const QVariantMap& values) {
    QStringList marks;
    QVariantList bound;
    for (auto it = values.begin(); it != values.end(); ++it) {
        marks.append(QStringLiteral("?"));
        bound.append(it.value());
    }
    QSqlError e;
    // ASSERT leaves only this function. A caller such as addParty goes on and returns its id, but
    // the test is already marked as failed, with the table and the database error in the message.
    ASSERT_TRUE(execSql(db,
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, values.keys().join(u','), marks.join(u',')),
                        bound, &e))
        << table.toStdString() << ": " << e.text().toStdString();
}

// Returns the new ActId for use in documents. Every party gets the same user code and the same
// details; only the name and the id tell two of them apart.
long long InvoicePrintTest::addParty(const QString& name, bool withDetail) {
    const long long id =
        GetNextKey(session->cnMst, QStringLiteral("ActMst"), QStringLiteral("ActId"), prompter());
    insert(session->cnMst, QStringLiteral("ActMst"),
           {{"ActId", id}, {"NewId", companyId}, {"ActName", name}, {"ActUsrCode1", "BFL01"}});
    // Without this row the account exists but has no address or registration numbers, for tests of
    // a party that lacks them.
    if (withDetail)
        insert(session->cnMst, QStringLiteral("ActDet"),
               {{"ActId", id},
                {"MAdd1", "Mundhwa"},
                {"MAdd2", "Kharadi Road"},
                {"MCity", "Pune"},
                {"MCountry", "V-1009"},
                {"CSTNo", "CST-11"},
                {"BSTNo", "BST-22"},
                {"EccNo", "ECC-33"},
                {"ExRng", "Range I"},
                {"ExRegNo", "REG-44"},
                {"ExDiv", "Division II"}});
    return id;
}

// The three name parts live in tables of their own and the product row points to them. All four
// rows share the one id taken from PrdMst, so each product has its own parts. A part passed as an
// empty string still gets its row, which keeps the three references valid.
long long InvoicePrintTest::addProduct(const QString& name, const QString& code,
                                       const QString& part1, const QString& part2,
                                       const QString& part3, long long unitId) {
    const long long id =
        GetNextKey(session->cnMst, QStringLiteral("PrdMst"), QStringLiteral("PrdId"), prompter());
    insert(session->cnMst, QStringLiteral("PrdMst1"),
           {{"PrdId1", id}, {"NewId", companyId}, {"PrdName1", part1}});
    insert(session->cnMst, QStringLiteral("PrdMst2"),
           {{"PrdId2", id}, {"NewId", companyId}, {"PrdName2", part2}});
    insert(session->cnMst, QStringLiteral("PrdMst3"),
           {{"PrdId3", id}, {"NewId", companyId}, {"PrdName3", part3}});
    insert(session->cnMst, QStringLiteral("PrdMst"),
           {{"PrdId", id},
            {"NewId", companyId},
            {"PrdName", name},
            {"PrdCode", code},
            {"PrdUnit1Id", unitId},
            {"PrdChaptHead", "7215.50"},
            {"PrdId1", id},
            {"PrdId2", id},
            {"PrdId3", id}});
    return id;
}

// Adds a row and does not look for an earlier one, so set each field once per product. The tax
// invoice test gives field 9 the value "1000" this way.
void InvoicePrintTest::setProductField(long long prdId, int fieldId, const QString& value) {
    insert(session->cnMst, QStringLiteral("PrdDetFld"),
           {{"PrdDetFldId", GetNextKey(session->cnMst, QStringLiteral("PrdDetFld"),
                                       QStringLiteral("PrdDetFldId"), prompter())},
            {"PrdId", prdId},
            {"PrdFldId", fieldId},
            {"PrdFldVal", value}});
}

// The code belongs to the pair of product and party, so both must have been added before.
void InvoicePrintTest::setPartyCode(long long prdId, long long actId, const QString& code) {
    insert(session->cnMst, QStringLiteral("PrdSource"),
           {{"PrdSourceId", GetNextKey(session->cnMst, QStringLiteral("PrdSource"),
                                       QStringLiteral("PrdSourceId"), prompter())},
            {"PrdId", prdId},
            {"ActId", actId},
            {"SupplCode", code}});
}

// Writes two rows in two databases: SPBOCI ties the bank to this invoice, and BankSet holds the
// print setting of the bank. They meet only through the pair ActId and BOCIId, so both must carry
// the same values. A second invoice with the same bank would add a second BankSet row.
void InvoicePrintTest::setInvoiceBank(long long spId, long long bankActId, long long bociId,
                                      int printSet) {
    insert(session->cnDat, QStringLiteral("SPBOCI"),
           {{"SPBOCIId", GetNextKey(session->cnDat, QStringLiteral("SPBOCI"),
                                    QStringLiteral("SPBOCIId"), prompter())},
            {"SPid", spId},
            {"ActId", bankActId},
            {"BOCIId", bociId}});
    insert(session->cnMst, QStringLiteral("BankSet"),
           {{"BankSetId", GetNextKey(session->cnMst, QStringLiteral("BankSet"),
                                     QStringLiteral("BankSetId"), prompter())},
            {"ActId", bankActId},
            {"BOCIId", bociId},
            {"PrintSet", QString::number(printSet)}});
}

// The value belongs to one saved document, so spId must come from saveInvoice or saveDocument.
void InvoicePrintTest::setExtraField(long long spId, int fieldId, const QString& value) {
    insert(session->cnDat, QStringLiteral("SpFldDet"),
           {{"SpFldDetId", GetNextKey(session->cnDat, QStringLiteral("SpFldDet"),
                                      QStringLiteral("SpFldDetId"), prompter())},
            {"SpId", spId},
            {"SPFldDocType", "1"},
            {"spFldId", fieldId},
            {"SpFldVal", value}});
}

// OldId 2 marks a text layout here, whose number is stored as text in FrmtName; setTemplateFormat
// writes 1 and a file name instead. It is not the year that saveDocument puts into oldId.
void InvoicePrintTest::setTextFormat(int docId, int layout) {
    insert(session->cnSet, QStringLiteral("PrnFrmt"),
           {{"PrnFrmtId", GetNextKey(session->cnSet, QStringLiteral("PrnFrmt"),
                                     QStringLiteral("PrnFrmtId"), prompter())},
            {"NewID", companyId},
            {"OldId", 2},
            {"DocId", docId},
            {"FrmtName", QString::number(layout)}});
}

void InvoicePrintTest::setTemplateFormat(int docId, const QString& templateName) {
    insert(session->cnSet, QStringLiteral("PrnFrmt"),
           {{"PrnFrmtId", GetNextKey(session->cnSet, QStringLiteral("PrnFrmt"),
                                     QStringLiteral("PrnFrmtId"), prompter())},
            {"NewID", companyId},
            {"OldId", 1},
            {"DocId", docId},
            {"FrmtName", templateName}});
    // The program looks for the chosen template in the data folder.
    QFile f(data.file(templateName));
    // Opening for writing creates the file, and it stays empty: it only has to be there to be
    // found.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The row is tied to the document kind alone, not to a company. A kind without one makes the
// layouts report missing margins, while margins of 0 count as defined. Each call adds a row, so
// call it once per kind.
void InvoicePrintTest::setMargins(int docId, int top, int bottom) {
    insert(session->cnFrmt, QStringLiteral("Frmt1"),
           {{"FrmtId", GetNextKey(session->cnFrmt, QStringLiteral("Frmt1"),
                                  QStringLiteral("FrmtId"), prompter())},
            {"DocId", docId},
            {"FrmtName", "Std"},
            {"TopMargin", top},
            {"BotMargin", bottom}});
}

// Builds the line in memory only. Nothing is worked out from quantity and rate: duty, cess and tax
// amounts must come in through more, under their column names.
DocumentLine InvoicePrintTest::line(long long prdId, long long unitId, double qty, double rate,
                                    const QVariantMap& more) {
    DocumentLine l;
    l.prdId = prdId;
    l.unitId = unitId;
    l.qty = qty;
    l.rate = rate;
    for (auto it = more.begin(); it != more.end(); ++it) l.more.set(it.key(), it.value());
    return l;
}

// All invoices get number 42 unless docNo says otherwise, so a test that saves several should pass
// its own numbers.
long long InvoicePrintTest::saveInvoice(long long partyId, QList<DocumentLine> lines,
                                        const QVariantMap& header, long long docNo) {
    return saveDocument(165, partyId, std::move(lines), header, docNo);
}

// Company and year come from the fixture; the date is fixed, so golden files do not change from
// day to day. Extra header columns go into more by name, beside the fixed fields.
long long InvoicePrintTest::saveDocument(int docId, long long partyId, QList<DocumentLine> lines,
                                         const QVariantMap& header, long long docNo) {
    Document doc;
    doc.header.docId = docId;
    doc.header.newId = companyId;
    doc.header.oldId = yearId;
    doc.header.docPref = QStringLiteral("INV/");
    doc.header.docNo = docNo;
    doc.header.docDate = QDate(2023, 6, 15);
    doc.header.act1Id = partyId;
    for (auto it = header.begin(); it != header.end(); ++it)
        doc.header.more.set(it.key(), it.value());
    doc.lines = std::move(lines);
    // Opened before the store writes, so header and lines are committed together.
    Transaction t(session->cnDat);
    const WriteResult st = docStoreOf(*session).saveDocument(doc);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. After
    // a failure the code runs on to the return, with the test marked as failed.
    EXPECT_TRUE(st.ok) << st.message().toStdString();
    EXPECT_TRUE(t.commit());
    // The store fills in the id while saving, so it can be read only after the call above.
    return doc.header.spId;
}

// The excise print shows the first name part, "Bright Bar EN8", and not the full product name. The
// amounts are written out, not computed: 10 x 125.50 = 1255.00, 12.5 percent of it is 156.875,
// entered as 156.88, and the cess of 2 and 1 percent on that is 3.14 and 1.57. Changing any
// printed value here changes VOKSalesBill.txt.
long long InvoicePrintTest::standardInvoice() {
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long bar = addProduct(QStringLiteral("Bright Bar EN8 25mm"), QStringLiteral("BB25"),
                                     QStringLiteral("Bright Bar EN8"), QStringLiteral("BB-EN8-25"),
                                     QStringLiteral("25 mm round"), kgUnit);
    return saveInvoice(party,
                       {line(bar, kgUnit, 10, 125.5,
                             {{"PackId", packBox},
                              {"ArtNo", 2},
                              {"EDRate", 12.5},
                              {"EDVal", 156.88},
                              {"ECessRate", 2},
                              {"ECessVal", 3.14},
                              {"HECessRate", 1},
                              {"HECessVal", 1.57},
                              {"STax1Rate", 5},
                              {"STax1Val", 70.88}})},
                       {{"PONo", "PO-7"},
                        {"PODate", "2023-06-01"},
                        {"DueDays", "30"},
                        {"VehNo", "MH12AB1234"},
                        {"AddOthVal", 0.5},
                        {"RoundUp", 0.05},
                        {"IssDate", "2023-06-15"},
                        {"IssTime", "10:30"},
                        {"RemvDate", "2023-06-15"},
                        {"RemvTime", "11:00"},
                        {"DocRmk", "Thank you"}});
}

// Shared as a constant so that a test can look for exactly the text the product was saved with.
const QString InvoicePrintTest::kLongProductName = QStringLiteral(
    "Cold drawn bright steel round bar EN8 to IS 1570, 25 mm dia, h11 tolerance, in 3 m lengths");

// Goes through saveDocument, as saveInvoice would make it kind 165. The lines come to 1234.5 x 40
// = 49380.00 and 2 x 3.50 = 7.00, together 49387.00.
long long InvoicePrintTest::standardQuotation() {
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long bar = addProduct(kLongProductName, QStringLiteral("BB25"),
                                     QStringLiteral("Bright Bar"), QString(), QString(), kgUnit);
    const long long nut = addProduct(QStringLiteral("Hex Nut M12"), QStringLiteral("HN12"),
                                     QStringLiteral("Hex Nut"), QString(), QString(), kgUnit);
    const long long spId =
        saveDocument(77, party, {line(bar, kgUnit, 1234.5, 40), line(nut, kgUnit, 2, 3.5)}, {}, 15);
    // The term rows use the fixed key 1 instead of GetNextKey, so call this once per test. The
    // term's name is a master row, while its text belongs to the document and needs the spId, so
    // it can only follow the save.
    insert(session->cnMst, QStringLiteral("TermMst"), {{"TermId", 1}, {"TermName", "Delivery"}});
    insert(session->cnDat, QStringLiteral("SPTerm"),
           {{"SPTermId", 1}, {"SPId", spId}, {"TermId", 1}, {"TermVal", "Within 2 weeks"}});
    return spId;
}

}  // namespace hal::test
