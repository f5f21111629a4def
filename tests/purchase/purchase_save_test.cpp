// A purchase bill to the year data file and back: what one save writes, the
// account lines of the bill, the automatic TDS journal, the checks before a
// save, the number taken meanwhile, bills made from links, the edit and
// delete guards, the deletion with all it wrote, and the indexes the check
// and the save read earlier bills through.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTime>

#include "accounts/bill_save.h"
#include "accounts/posting_definitions.h"
#include "company_fixture.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/shown.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_save.h"
#include "query_plan.h"
#include "store/doc_search.h"
#include "store/last_values.h"
#include "stored_columns.h"

using namespace hal;
using namespace hal::purchase;

namespace {

constexpr long long kParty = 100, kOtherParty = 101, kPurAct = 300, kVatAct = 50;

// Gives each test a selected company for the year 2018-19 with a few accounts, two products and a
// posting definition. Tests build a bill with bill() and header(), write it through save(), and
// then look at the stored rows with value() and count() or load the bill back. An edit is a save
// that passes the ids returned by the first one.
class PurchaseSave : public ::testing::Test {
  protected:
    // Must stay declared before s and prompter: members are initialised in order of declaration,
    // and both references point into this object.
    test::SelectedCompany co{QDate(2018, 4, 1), QDate(2019, 3, 31)};
    Session& s = *co.session;
    ScriptedPrompter& prompter = co.data.prompter();

    // A failed ASSERT here returns from this helper only, not from the test that called it, so the
    // test goes on with the statement not carried out.
    void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = runQuery(db, sql, values);
        ASSERT_TRUE(q.isActive()) << sql.toStdString();
    }
    // Gives the first column of the first row, or an empty QVariant when there is no row.
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = runQuery(s.cnDat, sql, values);
        return q.next() ? q.value(0) : QVariant();
    }
    // Reads any number, not only a count(*); tests also fetch ids and serials with it. No row, a
    // Null and a stored 0 all come out as 0, so where the difference matters the row itself must
    // be counted too.
    long long count(const QString& sql, const QVariantList& values = {}) {
        return value(sql, values).toLongLong();
    }

    void SetUp() override {
        // A definition in force from the first day of the year keeps the save from asking its
        // question about a missing one. It is in place before any test body runs.
        test::definePostings(s, {kPurchaseInvoiceKind}, QDate(2018, 4, 1));
        for (auto [id, name, type] : {std::tuple{60, "Suppliers", "PRTY"},
                                      {61, "Duties", "LIAB"},
                                      {70, "Purchases", "PURC"}})
            exec(s.cnMst,
                 QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                "ActGrpType) values (?, 0, 0, ?, ?)"),
                 {id, QString::fromLatin1(name), QString::fromLatin1(type)});
        // Each account names one of the groups above. The purchase account in group 70 is the pair
        // the posting tests hand over as {kPurAct, 70}.
        for (auto [id, name, grp] : {std::tuple{kParty, "RAJ STEELS", 60},
                                     {kOtherParty, "MEHTA TRADERS", 60},
                                     {kPurAct, "PURCHASE A/C", 70},
                                     {kVatAct, "VAT INPUT", 61}})
            exec(s.cnMst,
                 QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                "ActUsrCode1) values (?, ?, 0, ?, ?, ?)"),
                 {id, s.intSelNewId, QString::fromLatin1(name), grp, QString::number(id)});
        // The products have unit id 0 and no unit row is inserted, so the unit of a loaded line is
        // empty in these tests.
        for (int prd : {1, 2})
            exec(s.cnMst,
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                "values (?, ?, ?, ?, 0)"),
                 {prd, s.intSelNewId, QStringLiteral("PLATE %1").arg(prd),
                  QStringLiteral("P%1").arg(prd)});
    }

    // VAT on its account from the start of the year.
    void defineVat() {
        PostingAccounts a;
        a[PostingKind::VAT] = kVatAct;
        ASSERT_TRUE(saveDefinition(s.cnSet, s.intSelNewId, s.intSelOldId, kPurchaseInvoiceKind,
                                   QDate(2018, 4, 1), a));
    }

    // A bill of two lines: 10 of product 1 at 100 with 50 of duty and 18 % VAT,
    // 5 of product 2 at 20 as a URD line.
    PurchaseModel bill() {
        PurchaseModel m;
        PurchaseLine& a = m.line(1);
        a.prdId = 1;
        a.qty = 10;
        a.rate = 100;
        a.exciseSt = QStringLiteral("Excise");
        a.taxTypeId = 1;
        a.cgstRate = 18;
        a.exRate = 5;
        m.CalPrdVal(1, pcol::Qty);
        PurchaseLine& b = m.line(2);
        b.prdId = 2;
        b.qty = 5;
        b.rate = 20;
        b.exciseSt = QStringLiteral("Excise");
        b.taxTypeId = 11;
        m.CalPrdVal(2, pcol::Qty);
        m.CalTotal();
        return m;
    }
    // Document, due and bill date are all the same day, which the check accepts, as it refuses a
    // due date before the document date. The supplier's number inv-7 matters too: a second bill of
    // the same party with that number is refused.
    PurchaseHeader header(const QString& no = QStringLiteral("12")) {
        PurchaseHeader h;
        h.docPref = QStringLiteral("PB");
        h.docNo = no;
        h.docDate = h.dueDate = h.billDate = QDate(2018, 4, 5);
        h.partyId = kParty;
        h.purActId = kPurAct;
        h.billType = 1;
        h.billNo = QStringLiteral("inv-7");
        return h;
    }
    // The check as the window reads it: its refusal shown.
    std::optional<Refusal> validate(const PurchaseModel& m, const PurchaseHeader& h,
                                    bool compulsory, long long savedSpId) {
        const std::optional<Refusal> refusal = ValidateBill(s, m, h, compulsory, savedSpId);
        if (refusal) refusal->message.showOn(prompter);
        return refusal;
    }
    // Default ids mean a new bill; ids from an earlier save or from LoadBill make it an edit of
    // that bill. The prompter serves the questions asked during the save, and the notes collected
    // in the result are shown after it.
    PurchaseSaveResult save(const PurchaseModel& m, const PurchaseHeader& h,
                            const PurchaseIds& ids = {}) {
        PurchaseSaveResult r = SaveBill(s, m, h, ids, prompter);
        r.told.show(prompter);  // as the window shows it
        return r;
    }
};

TEST_F(PurchaseSave, ALoadTellsEachUnitItCannotReadInLineOrderAndGoesOn) {
    defineVat();
    const PurchaseSaveResult r = save(bill(), header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    // Without the table every read of a unit name fails, while the bill itself lies in the year
    // data file and can still be loaded.
    exec(s.cnMst, QStringLiteral("Drop Table UnitMst"));
    // What the read of a unit's name tells when it fails.
    ScriptedPrompter once;
    GetSqlText(once, s.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
               {0});
    ASSERT_EQ(once.shown().size(), 1);

    PurchaseModel back;
    PurchaseHeader h;
    PurchaseIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadBill(s, r.ids.spId, back, h, ids, read));
    // Told on the way, not a failure: the bill is there, its units empty.
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(back.lineCount(), 2);
    EXPECT_EQ(back.line(1).unit, "");
    EXPECT_EQ(ids.file1Id, r.ids.file1Id);
    prompter.clear();
    read.show(prompter, kTitleInformative, MsgIcon::Exclamation);
    // The bill has two lines, so there are two messages: the first failure must neither end the
    // load nor silence the second.
    ASSERT_EQ(prompter.shown().size(), 2);
    for (const auto& shown : prompter.shown()) {
        EXPECT_EQ(shown.text, once.shown()[0].text);
        EXPECT_EQ(shown.title, once.shown()[0].title);
        EXPECT_EQ(shown.icon, once.shown()[0].icon);
    }
}

TEST_F(PurchaseSave, NewBillWritesHeaderStockAccountsAndTiesAndReadsBack) {
    defineVat();
    const PurchaseModel m = bill();
    const PurchaseSaveResult r = save(m, header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    const long long sp = r.ids.spId;
    // 170 is the document id of a purchase, the number that also marks its rows in File1, the
    // stock movements and the links.
    EXPECT_EQ(value("Select DocId from SP where SPId = ?", {sp}).toInt(), 170);
    // UpStk is 1 when the bill moves stock; an edit with noStock turns it into 2.
    EXPECT_EQ(value("Select UpStk from SP where SPId = ?", {sp}).toString(), "1");
    EXPECT_TRUE(value("Select Ext1 from SP where SPId = ?", {sp}).toString().startsWith('1'));
    EXPECT_EQ(value("Select Act2Id from SP where SPId = ?", {sp}).toLongLong(), kPurAct);
    EXPECT_EQ(count("Select count(*) from SF1 where SF1Id = ?", {r.ids.sf1Id}), 1);
    EXPECT_EQ(count("Select count(*) from SF2 where SF1Id = ?", {r.ids.sf1Id}), 2);
    EXPECT_DOUBLE_EQ(
        value("Select ExPUnit from SPDet where SPId = ? And PrdId = 1", {sp}).toDouble(), 5.0);
    // A URD line keeps its whole tax type.
    EXPECT_EQ(value("Select PrdExt5 from SPDet where SPId = ? And PrdId = 2", {sp}).toString(),
              "110");
    EXPECT_EQ(value("Select Trim(DocId) from File1 where File1Id = ?", {r.ids.file1Id}).toString(),
              "170");
    // Effect 2 is a credit: the party is owed the net amount, and the debits stand in File2.
    EXPECT_EQ(value("Select ActEffect from File1 where File1Id = ?", {r.ids.file1Id}).toString(),
              "2");
    // Compared as Money, so the stored amount must equal the footer's net exactly and not just
    // within a tolerance.
    EXPECT_EQ(
        Money::fromVariant(value("Select DocAmt from File1 where File1Id = ?", {r.ids.file1Id})),
        m.footer.net);
    // One tie for each of the two engines; engine 2 is the stock document's.
    EXPECT_EQ(
        count("Select count(*) from MdlsDefM where MdlFrTrnId = ? And EngnId In (1, 2)", {sp}), 2);
    // The excise register: a row per line with the assessable value.
    EXPECT_EQ(count("Select count(*) from EX1 where ExTrnId = ?", {sp}), 2);
    // 10 pieces at 100 give 1000: the 50 of duty is not part of the assessable value.
    EXPECT_DOUBLE_EQ(
        value("Select AssVal from EX1 where ExTrnId = ? And ExPrdId = 1", {sp}).toDouble(), 1000.0);
    // The party's open item.
    EXPECT_EQ(count("Select count(*) from AgA1 where ActId = ?", {kParty}), 1);

    PurchaseModel back;
    PurchaseHeader h;
    PurchaseIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadBill(s, sp, back, h, ids, read));
    EXPECT_EQ(back.footer.net, m.footer.net);
    EXPECT_EQ(back.line(2).taxTypeId, 11);
    EXPECT_EQ(back.line(1).exciseSt, "Excise");
    EXPECT_EQ(h.billType, 1);
    EXPECT_EQ(ids.file1Id, r.ids.file1Id);
    EXPECT_EQ(ids.sf1Id, r.ids.sf1Id);
    // Taken before the second save, since that save rewrites the register rows and could hand out
    // new serials.
    const long long ex1 = count("Select Min(ExSrNo) from EX1 where ExTrnId = ?", {sp});

    // Saved again: the lines and registers are rewritten, the serials kept,
    // the URD line's tax still outside the VAT line.
    const PurchaseSaveResult again = save(back, h, ids);
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(count("Select Min(ExSrNo) from EX1 where ExTrnId = ?", {sp}), ex1);
    EXPECT_EQ(count("Select count(*) from SF2 where SF1Id = ?", {ids.sf1Id}), 2);
    EXPECT_EQ(Money::fromVariant(
                  value("Select Amt from File2 where File1Id = ? And ChqNo = '7'", {ids.file1Id})),
              back.line(1).cgstVal);
}

// A reel bought on the bill: its entry and its movement carry the bill's
// date, whatever the day of the save, and a second save keeps both keys.
// Each header column as stored (its value and its kind: a number, a text),
// and the header read back from them.
TEST_F(PurchaseSave, HeaderColumnsStoredAndReadBack) {
    // Nearly every field gets a value of its own, and the dates differ from one another, so two
    // columns written the wrong way round cannot pass unnoticed.
    PurchaseHeader h = header();
    h.agentId = kOtherParty;
    h.exGoodId = 9;
    h.grnTag = 44;
    h.grnNo = QStringLiteral("GRN-3");
    h.grnDate = QDate(2018, 4, 3);
    h.orderNo = QStringLiteral("PO-2");
    h.orderDate = QDate(2018, 4, 2);
    h.billDate = QDate(2018, 4, 4);
    h.dcNo = QStringLiteral("DC-1");
    h.dcDate = QDate(2018, 4, 1);
    h.destination = QStringLiteral("PUNE");
    h.transport = QStringLiteral("VRL");
    h.vehNo = QStringLiteral("MH12");
    h.remark = QStringLiteral("urgent");
    const PurchaseSaveResult r = save(bill(), h);
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    // The expected date has an opening quote and no closing one, as have the other date columns
    // below except PODate, which is written with both.
    const QString today = QLatin1Char('\'') + QDate::currentDate().toString(Qt::ISODate);
    // Several columns bear names unlike the fields they hold: the GRN number and date are in LRNo
    // and LRDate, its tag in DCGRN, the agent in cntid and exGoodId in NatRmvId. From CustId on
    // come columns the header has no value for; they get 0, an empty text, 00:00 or the day of the
    // save rather than Null.
    test::expectStoredColumns(
        s.cnDat, QStringLiteral("SP"), QStringLiteral("SPId"), r.ids.spId,
        {
            {"cntid", "101"},          {"NatRmvId", "9"},         {"DCGRN", "44"},
            {"LRNo", "'GRN-3'"},       {"LRDate", "'2018-04-03"}, {"PONo", "'PO-2'"},
            {"PODate", "'2018-04-02"}, {"BillNo", "'inv-7'"},     {"BillDate", "'2018-04-04"},
            {"DcNo", "'DC-1'"},        {"DcDate", "'2018-04-01"}, {"Destination", "'PUNE'"},
            {"TPTName", "'VRL'"},      {"VehNo", "'MH12'"},       {"DocRmk", "'urgent'"},
            {"CustId", "0"},           {"AmtRct", "0.0"},         {"DispThrough", "''"},
            {"DispDocNo", "''"},       {"IssTime", "'00:00'"},    {"RemvTime", "'00:00'"},
            {"DispDocDate", today},    {"IssDate", today},        {"RemvDate", today},
        });

    PurchaseModel back;
    PurchaseHeader shown;
    PurchaseIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadBill(s, r.ids.spId, back, shown, ids, read));
    EXPECT_EQ(shown.agentId, h.agentId);
    EXPECT_EQ(shown.exGoodId, h.exGoodId);
    EXPECT_EQ(shown.grnTag, h.grnTag);
    EXPECT_EQ(shown.grnNo, h.grnNo);
    EXPECT_EQ(shown.grnDate, h.grnDate);
    EXPECT_EQ(shown.orderNo, h.orderNo);
    EXPECT_EQ(shown.orderDate, h.orderDate);
    EXPECT_EQ(shown.billNo, h.billNo);
    EXPECT_EQ(shown.billDate, h.billDate);
    EXPECT_EQ(shown.dcNo, h.dcNo);
    EXPECT_EQ(shown.dcDate, h.dcDate);
    EXPECT_EQ(shown.transport, h.transport);
    EXPECT_EQ(shown.remark, h.remark);
}

TEST_F(PurchaseSave, ReelMovementCarriesTheBillsDate) {
    PurchaseModel m = bill();
    PurchaseLine& l = m.line(1);
    l.bf = QStringLiteral("16");
    l.gsm = QStringLiteral("120");
    l.size = QStringLiteral("36");
    l.reelNo = QStringLiteral("R1");
    const PurchaseSaveResult r = save(m, header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    // PrdEnt holds the reel itself, with its number in PrdExt4, and PrdEntDet its movements.
    // Joining them from the movement's side shows that the bill's movement points at the right
    // reel.
    const QString movement = QStringLiteral(
        "Select D.PrdEntDetId, D.PrdEntId, D.DocDate, D.PrdQty, E.PrdExt4 from PrdEntDet D Join "
        "PrdEnt E On E.PrdEntId = D.PrdEntId where D.SPId = ? And D.DocId = 170");
    QSqlQuery q = runQuery(s.cnDat, movement, {r.ids.spId});
    ASSERT_TRUE(q.next());
    // Only the first ten characters count, so a time stored after the date does not matter.
    EXPECT_EQ(q.value(2).toString().left(10), QStringLiteral("2018-04-05"));
    EXPECT_EQ(q.value(3).toDouble(), 10.0);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("R1"));
    const long long movementId = q.value(0).toLongLong(), entryId = q.value(1).toLongLong();
    EXPECT_FALSE(q.next());

    PurchaseModel back;
    PurchaseHeader h;
    PurchaseIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadBill(s, r.ids.spId, back, h, ids, read));
    // The second save must find and reuse the rows of the first. New keys would break whatever
    // refers to the reel by PrdEntId.
    ASSERT_TRUE(save(back, h, ids).saved);
    QSqlQuery again = runQuery(s.cnDat, movement, {r.ids.spId});
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.value(0).toLongLong(), movementId);
    EXPECT_EQ(again.value(1).toLongLong(), entryId);
}

// A line's own columns as stored (value and kind) and the line read back
// from them: the packs as a number, the reel's texts each with a blank after
// it, the GST and the charges as the line computed them.
TEST_F(PurchaseSave, LineColumnsStoredAndReadBack) {
    PurchaseModel m = bill();
    PurchaseLine& l = m.line(1);
    l.nos = QStringLiteral("3");
    l.bf = QStringLiteral("16");
    l.gsm = QStringLiteral("120");
    l.size = QStringLiteral("36");
    l.reelNo = QStringLiteral("R1");
    l.packPct = 2;
    l.cess1Rate = 2;
    l.sgstRate = 9;
    l.cessRate = 1;
    l.remark = QStringLiteral("rush");
    m.CalPrdVal(1, pcol::Qty);
    m.CalTotal();
    const PurchaseSaveResult r = save(m, header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    const long long detId =
        count("Select SPDetId from SPDet where SPId = ? Order By SPDetId", {r.ids.spId});
    // The reel texts are stored with a blank after them, so 16 becomes '16 ' and an empty text
    // becomes a single blank. LoadBill must take that blank off again, as the comparison with l.bf
    // below requires.
    test::expectStoredColumns(s.cnDat, QStringLiteral("SPDet"), QStringLiteral("SPDetId"), detId,
                              {
                                  {"ArtNo", "3.0"},
                                  {"DRemark", "'16 '"},
                                  {"SPDetExt", "'120 '"},
                                  {"PackCode", "'36 '"},
                                  {"ReelNo", "'R1 '"},
                                  {"PackChrgRate", "2.0"},
                                  {"STax1Rate", "18.0"},
                                  {"SGSTRate", "9.0"},
                                  {"CESSRate", "1.0"},
                                  {"ExRate", "5.0"},
                                  {"Add1Rate", "1"},
                                  {"PrdExt3", "'rush'"},
                                  {"PrdExt5", "'10'"},
                                  {"RgEntNo", "''"},
                                  {"PrdExt4", "''"},
                              });
    // A typed line with no remark keeps empty texts, never Null.
    test::expectStoredColumns(s.cnDat, QStringLiteral("SPDet"), QStringLiteral("SPDetId"),
                              detId + 1,
                              {{"PrdExt3", "''"}, {"PrdExt4", "''"}, {"DRemark", "' '"}});

    PurchaseModel back;
    PurchaseHeader h;
    PurchaseIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadBill(s, r.ids.spId, back, h, ids, read));
    ASSERT_EQ(back.lineCount(), 2);
    const PurchaseLine& b = back.line(1);
    EXPECT_EQ(b.nos, QStringLiteral("3"));
    EXPECT_EQ(b.bf, l.bf);
    EXPECT_EQ(b.gsm, l.gsm);
    EXPECT_EQ(b.size, l.size);
    EXPECT_EQ(b.reelNo, l.reelNo);
    EXPECT_EQ(b.remark, l.remark);
    EXPECT_EQ(b.exciseSt, QStringLiteral("Excise"));
    // Rates and amounts are compared in two loops because their types differ; the label tells
    // which field failed.
    for (auto [what, got, want] : {std::tuple{"packPct", b.packPct, l.packPct},
                                   {"exRate", b.exRate, l.exRate},
                                   {"cess1Rate", b.cess1Rate, l.cess1Rate},
                                   {"cgstRate", b.cgstRate, l.cgstRate},
                                   {"sgstRate", b.sgstRate, l.sgstRate},
                                   {"cessRate", b.cessRate, l.cessRate}})
        EXPECT_EQ(got, want) << what;
    for (auto [what, got, want] : {std::tuple{"packVal", b.packVal, l.packVal},
                                   {"duty", b.duty, l.duty},
                                   {"cess1Val", b.cess1Val, l.cess1Val},
                                   {"cgstVal", b.cgstVal, l.cgstVal},
                                   {"sgstVal", b.sgstVal, l.sgstVal},
                                   {"cessVal", b.cessVal, l.cessVal},
                                   {"amount", b.amount, l.amount}})
        EXPECT_EQ(got, want) << what;
}

// Without a posting definition in force the clerk may stop before anything
// is written, to define one first.
TEST_F(PurchaseSave, WithoutADefinitionInForceTheSaveAsksFirst) {
    const QStringList question{
        noPostingDefinitionQuestion(QDate(2018, 4, 5), QStringLiteral("purchase"))};
    // Removes the definition that SetUp made, which is the state the question is about.
    exec(s.cnSet, QStringLiteral("Delete from TaxSet1"));
    prompter.answer(MsgAnswer::No);
    EXPECT_FALSE(save(bill(), header()).saved);
    EXPECT_EQ(prompter.texts(), question);
    // The question comes before the first write, so No leaves not even a header row behind.
    EXPECT_EQ(count("Select count(*) from SP", {}), 0);
    defineVat();
    prompter.clear();
    ASSERT_TRUE(save(bill(), header()).saved) << prompter.texts().join('|').toStdString();
    // With a definition in force the same bill is saved without that question; other messages
    // would not fail the test.
    EXPECT_FALSE(prompter.texts().contains(question[0]));
}

TEST_F(PurchaseSave, AccountLinesOfTheBill) {
    struct Case {
        const char* name;
        double net, round, vat, disc;
        bool vatAccount, discAccount, insAccount;
        double insurance;
        QStringList lines;  // "amount effect tag account"
    };
    // The purchase line takes what the other lines leave of the net. Rounding up: 1180 - 180 -
    // 0.40 = 999.60. Rounding down: 1180 - 180 + 0.30 = 1000.30, with the 0.30 credited. Discount:
    // 1000 + 50 = 1050 debited and 50 credited. Insurance: 1180 - 80 - 0.40 = 1099.60. An empty
    // tag leaves two blanks in the text.
    const Case cases[] = {
        {"round-off up",
         1180,
         0.40,
         180,
         0,
         true,
         false,
         false,
         0,
         {"999.60 1  300", "180.00 1 7 50", "0.40 1 17 26"}},
        {"round-off down",
         1180,
         -0.30,
         180,
         0,
         true,
         false,
         false,
         0,
         {"1000.30 1  300", "180.00 1 7 50", "0.30 2 17 26"}},
        {"discount", 1000, 0, 0, 50, false, true, false, 0, {"1050.00 1  300", "50.00 2 6 51"}},
        {"no definition", 1180, 0, 180, 0, false, false, false, 0, {"1180.00 1  300"}},
        // Only insurance has an account: the round-off still has its line.
        {"insurance only",
         1180,
         0.40,
         0,
         0,
         false,
         false,
         true,
         80,
         {"1099.60 1  300", "80.00 1 23 52", "0.40 1 17 26"}},
    };
    // The footer is set by hand and CalTotal is not called, as it would replace the chosen figures
    // with ones worked out from the line.
    for (const Case& c : cases) {
        PurchaseModel m;
        PurchaseLine& l = m.line(1);
        l.taxTypeId = 1;
        l.cgstVal = Money::fromDouble(c.vat);
        m.footer.net = Money::fromDouble(c.net);
        m.footer.round = Money::fromDouble(c.round);
        m.footer.discVal = Money::fromDouble(c.disc);
        m.footer.transIns = Money::fromDouble(c.insurance);
        PostingAccounts a;
        // Only the accounts the case asks for are named. The round-off needs none: its line goes
        // to account 26 even though no kind here names that account.
        if (c.vatAccount) a[PostingKind::VAT] = kVatAct;
        if (c.discAccount) a[PostingKind::Discount] = 51;
        if (c.insAccount) a[PostingKind::Insurance] = 52;
        QStringList got;
        Money debit, credit;
        WriteResult st;
        for (const AccountLine& x : billPostingLines(
                 purchaseAmounts(m, a, QDate(2018, 4, 5)), a, PartySide::Credited, {kPurAct, 70},
                 s.cnMst, QDate(2018, 4, 5), st, [](long long) { return 1LL; })) {
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(x.amt.toString(), x.actEffect, x.chqNo)
                       .arg(x.actId);
            (x.actEffect == kDebit ? debit : credit) += x.amt;
        }
        EXPECT_EQ(got, c.lines) << c.name;
        // The party is credited with the net, so the remaining lines must come to exactly that
        // amount as debits less credits. A part left out or counted twice shows up here in every
        // case.
        EXPECT_EQ(debit - credit, m.footer.net) << c.name;
    }
}

// The input GST of a bill: its CGST goes to the VAT account only while no
// CGST account is named; with accounts each part is debited to its own.
TEST_F(PurchaseSave, InputGstGoesToTheAccountsNamedForIt) {
    PurchaseModel m;
    PurchaseLine& l = m.line(1);
    l.prdId = 1;
    l.qty = 200;
    l.rate = 60;
    l.taxTypeId = 1;
    l.cgstRate = 9;
    l.sgstRate = 9;
    m.CalPrdVal(1, pcol::Qty);
    m.CalTotal();
    // 200 at 60 is 12000, and 9 % twice adds 1080 and 1080, which makes 14160. This is checked
    // first because the expected lines below rest on these figures.
    ASSERT_EQ(m.footer.net.toString(), QStringLiteral("14160.00"));
    PostingAccounts vat;
    vat[PostingKind::VAT] = kVatAct;
    // The VAT account stays named in this set as well, so the second case proves that a CGST
    // account takes the tax away from it.
    PostingAccounts gst = vat;
    gst[PostingKind::CGST] = 55;
    gst[PostingKind::SGST] = 56;
    struct Case {
        const char* name;
        PostingAccounts accounts;
        QStringList lines;  // "amount effect tag account"
    } cases[] = {
        {"VAT account only", vat, {"13080.00 1  300", "1080.00 1 7 50"}},
        {"GST accounts", gst, {"12000.00 1  300", "1080.00 1 24 55", "1080.00 1 25 56"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        WriteResult st;
        for (const AccountLine& x : billPostingLines(
                 purchaseAmounts(m, c.accounts, QDate(2018, 4, 5)), c.accounts, PartySide::Credited,
                 {kPurAct, 70}, s.cnMst, QDate(2018, 4, 5), st, [](long long) { return 1LL; }))
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(x.amt.toString(), x.actEffect, x.chqNo)
                       .arg(x.actId);
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

TEST_F(PurchaseSave, TdsJournalIsWrittenTiedAndRemoved) {
    PurchaseModel m = bill();
    // The amounts are the second, fourth, sixth and eighth values: 200 + 20 + 4.40 + 2.20 =
    // 226.60, the 22660 paise the journal must carry.
    m.tds = TdsBox{QStringLiteral("2"), QStringLiteral("200"),  QString(), QStringLiteral("20"),
                   QString(),           QStringLiteral("4.40"), QString(), QStringLiteral("2.20")};
    // The journal carries the clock's hour and minute, without leading zeros.
    auto clock = [] {
        const QTime t = QTime::currentTime();
        return QStringLiteral("%1:%2").arg(t.hour()).arg(t.minute());
    };
    const QString before = clock();
    const PurchaseSaveResult r = save(m, header());
    const QString after = clock();
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    const long long jv = r.ids.tdsJvId;
    ASSERT_GT(jv, 0);
    const QString time = value("Select DocTime from File1 where File1Id = ?", {jv}).toString();
    EXPECT_TRUE(time == before || time == after) << time.toStdString();
    // The journal is a document of its own, id 69 with the prefix Auto, which keeps its numbers
    // apart from the purchase bills.
    EXPECT_EQ(value("Select Trim(DocId) || DocPref from File1 where File1Id = ?", {jv}).toString(),
              "69Auto");
    EXPECT_EQ(Money::fromVariant(value("Select DocAmt from File1 where File1Id = ?", {jv})),
              Money::fromPaise(22660));
    // Effect 1 debits the party, so the deduction lowers what the bill's credit says is owed to
    // it. The other side is the single File2 row, credited to account 29.
    EXPECT_EQ(
        value("Select ActId || '/' || ActEffect from File1 where File1Id = ?", {jv}).toString(),
        QStringLiteral("%1/1").arg(kParty));
    EXPECT_EQ(value("Select DocRmk from File1 where File1Id = ?", {jv}).toString(),
              "This is auto entry passed from purchase voucher number PB12 dated 05-Apr-2018 for "
              "TDS deductions");
    EXPECT_EQ(
        value("Select ActId || '/' || GrpId || '/' || ActEffect from File2 where File1Id = ?", {jv})
            .toString(),
        "29/24/2");
    // The System row ties the bill to its journal. An edit and a deletion have to keep it in step
    // with the journal, so the steps below count it each time.
    EXPECT_EQ(count("Select count(*) from System where ScrType = '1' And ScrId = ? And ScrDocId = "
                    "170 And DstType = '3' And DstId = ? And DstDocId = 69",
                    {r.ids.spId, jv}),
              1);
    EXPECT_EQ(Money::fromVariant(value("Select F1Val from SP1 where SPId = ?", {r.ids.spId})),
              Money::fromPaise(20000));

    // Saved again with its deduction: still one journal, the same row under
    // the next free automatic number.
    const PurchaseSaveResult again = save(m, header(), r.ids);
    ASSERT_TRUE(again.saved) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(again.ids.tdsJvId, jv);
    EXPECT_EQ(count("Select count(*) from File1 where DocPref = 'Auto'"), 1);
    // The row kept its id, but the number is now 2: the journal's own number 1 still counted as
    // taken when the next one was looked up.
    EXPECT_EQ(count("Select DocNo from File1 where File1Id = ?", {jv}), 2);
    EXPECT_EQ(count("Select count(*) from File2 where File1Id = ?", {jv}), 1);
    EXPECT_EQ(count("Select count(*) from System"), 1);

    // An edit with an empty box has to remove the journal, its line and the tie together; a
    // journal left behind would go on debiting the party.
    m.tds = TdsBox{};
    ASSERT_TRUE(save(m, header(), again.ids).saved);
    EXPECT_EQ(count("Select count(*) from File1 where File1Id = ?", {jv}), 0);
    EXPECT_EQ(count("Select count(*) from File2 where File1Id = ?", {jv}), 0);
    EXPECT_EQ(count("Select count(*) from System"), 0);
}

TEST_F(PurchaseSave, SupplierBillNumberOncePerParty) {
    const PurchaseModel m = bill();
    const PurchaseSaveResult first = save(m, header());
    ASSERT_TRUE(first.saved);
    prompter.clear();
    PurchaseHeader h = header(QStringLiteral("13"));
    // Blanks and capitals do not make another number: " INV-7 " is the saved inv-7. The message
    // quotes it as typed, which is why it has two blanks on either side.
    h.billNo = QStringLiteral(" INV-7 ");
    EXPECT_TRUE(validate(m, h, false, 0));
    EXPECT_EQ(prompter.texts(),
              QStringList{"Bill No.  INV-7  has already entered in purchase Doc No. PB12"});
    prompter.clear();
    // The number is bound to the party, so another supplier may use it.
    h.partyId = kOtherParty;
    EXPECT_FALSE(validate(m, h, false, 0));
    // Here the header is the saved bill's own, and its id is given, so the bill is not taken for a
    // duplicate of itself.
    EXPECT_FALSE(validate(m, header(), false, first.ids.spId));
    EXPECT_TRUE(prompter.texts().isEmpty());

    // A look-up that cannot be read refuses: the number is not known free.
    exec(s.cnDat, QStringLiteral("Alter Table SP Rename To SPAside"));
    const std::optional<Refusal> unread = validate(m, h, false, 0);
    // The name is put back before the result is checked, because an ASSERT that fails would leave
    // the test at once and the checks further down read SP.
    exec(s.cnDat, QStringLiteral("Alter Table SPAside Rename To SP"));
    ASSERT_TRUE(unread);
    EXPECT_TRUE(unread->message.text.startsWith("(Validating) "))
        << unread->message.text.toStdString();
    EXPECT_EQ(prompter.titles(), QStringList{kTitleInformation});
    prompter.clear();

    // The first failing check speaks, in the fixed order.
    PurchaseHeader bad = header();
    bad.partyId = 0;
    // Each header breaks one rule only, and the saved bill's id keeps the duplicate number from
    // being the cause. value() throws if the bill was accepted, so a missing refusal fails the
    // test.
    EXPECT_EQ(validate(m, bad, false, first.ids.spId).value().focus, "TxtParty");
    bad = header();
    bad.dueDate = bad.docDate.addDays(-1);
    EXPECT_EQ(validate(m, bad, false, first.ids.spId).value().focus, "DTPDueDate");
    bad = header();
    bad.purActId = 0;
    EXPECT_TRUE(validate(m, bad, false, first.ids.spId));
    EXPECT_EQ(prompter.texts().last(), "Please select purchase accout.");
    // header() repeats inv-7 with savedSpId 0, so the number would be refused as well. That the
    // empty bill is named instead shows its check comes earlier.
    EXPECT_EQ(validate(PurchaseModel(), header(), false, 0).value().focus, "Fg");
}

TEST_F(PurchaseSave, NumberTakenMeanwhileAndBillDeletedMeanwhile) {
    const PurchaseModel m = bill();
    ASSERT_TRUE(save(m, header()).saved);
    PurchaseHeader h = header();
    // Only the document number 12 is to clash here, so the supplier's number is left out.
    h.billNo.clear();
    const PurchaseSaveResult second = save(m, h);
    ASSERT_TRUE(second.saved);
    // The clerk's 12 is already taken, and the save moves on to 13 without a word. The caller must
    // therefore show docNo from the result and not the number it sent.
    EXPECT_EQ(second.docNo, 13);
    EXPECT_TRUE(prompter.texts().isEmpty());

    // Removes just the header, as if another user had deleted the bill while this one had it open.
    // The edit must then refuse and not write account lines for a bill that no longer exists.
    exec(s.cnDat, QStringLiteral("Delete from SP where SPId = ?"), {second.ids.spId});
    const long long file2 = count("Select count(*) from File2");
    EXPECT_FALSE(save(m, h, second.ids).saved);
    EXPECT_EQ(prompter.texts(), QStringList{kDeletedMeanwhileMessage});
    EXPECT_EQ(count("Select count(*) from File2"), file2);
}

TEST_F(PurchaseSave, YearHeldByAnotherCopyIsToldInTheBillsWords) {
    const PurchaseModel m = bill();
    // SQLite waits this many milliseconds for a lock before it gives up. A short wait on both
    // connections keeps the test quick.
    s.cnDat.exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    QSqlDatabase other =
        openDatabase(s.connectionName(QStringLiteral("other")), s.cnDat.databaseName());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("PRAGMA busy_timeout = 50")));
    // Holds the year data file from the second connection for as long as the save is tried, so
    // that the save meets a lock.
    Transaction held(other);
    ASSERT_TRUE(held.active());
    EXPECT_FALSE(save(m, header()).saved);
    // Released before the rows are counted.
    held.rollback();
    ASSERT_FALSE(prompter.shown().isEmpty());
    const auto told = prompter.shown().last();
    EXPECT_TRUE(told.text.startsWith(u'('));
    EXPECT_TRUE(told.text.endsWith(
        QStringLiteral(") Someone else on network is working on same bill OR same data. Please "
                       "save this bill after some time.")));
    EXPECT_EQ(told.title, QStringLiteral("Help message - Save bill after some time"));
    EXPECT_EQ(told.icon, MsgIcon::Information);
    EXPECT_EQ(count("Select count(*) from SP"), 0);
}

TEST_F(PurchaseSave, BillFromLinksConsumesOfferByOffer) {
    for (int offer : {7, 8})
        exec(s.cnDat,
             QStringLiteral(
                 "Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, LocId, DocType, "
                 "TrnId, SF1Id, DocId, DocPref, DocNo, DocDate, GrpId, ActId, DocAmt, "
                 "UserId) values (?, ?, ?, 1, 0, '1', ?, 0, 170, 'PO', ?, '2018-04-01', "
                 "60, ?, 100, 1)"),
             {offer, s.intSelNewId, s.intSelOldId, 900 + offer, offer, kParty});
    PurchaseModel m = bill();
    m.line(1).lnkNew1Id = 7;
    PurchaseHeader h = header();
    h.sttsId = QStringLiteral("2");
    h.agQDefId = 1;
    // A typed line in a bill made from links.
    EXPECT_FALSE(save(m, h).saved);
    EXPECT_EQ(prompter.texts(), QStringList{kSaveProblemMessage});
    EXPECT_EQ(prompter.titles(), QStringList{kSaveErrorTitle});
    EXPECT_EQ(count("Select count(*) from SP"), 0);

    // Offers 7, 8, 7: the third line goes under the first offer's row.
    m.line(2).lnkNew1Id = 8;
    PurchaseLine& c = m.line(3);
    c.prdId = 1;
    c.qty = 1;
    c.rate = 10;
    c.lnkNew1Id = 7;
    c.remark = QStringLiteral("short");
    m.CalPrdVal(3, pcol::Qty);
    m.CalTotal();
    const PurchaseSaveResult r = save(m, h);
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(count("Select count(*) from LnkTrn2"), 2);
    EXPECT_EQ(count("Select count(*) from LnkTrn3 T Join LnkTrn2 O On O.LnkTrn2Id = T.LnkTrn2Id "
                    "where O.TrnId = 907"),
              2);
    // The line's remark travels with its consumption row.
    EXPECT_EQ(value("Select LnkTrn3Ext from LnkTrn3 where SrNo = 3").toString(), "short");
    // The bill keeps its status; its stock and account documents are written
    // under the ordinary one, whatever the bill's.
    EXPECT_EQ(value("Select SttsId from SP where SPId = ?", {r.ids.spId}).toString(), "2");
    EXPECT_EQ(value("Select SttsId from SF1 where SF1Id = ?", {r.ids.sf1Id}).toString(), "1");
    EXPECT_EQ(value("Select SttsId from File1 where File1Id = ?", {r.ids.file1Id}).toString(), "1");

    // Made from links: never edited; deleted, its consumption goes with it.
    PurchaseModel back;
    PurchaseHeader bh;
    PurchaseIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadBill(s, r.ids.spId, back, bh, ids, read));
    prompter.clear();
    WriteResult edit;
    // The refusal rests on the bill's own use of offers: a second save would have to undo and
    // repeat what it consumed. Deleting is the way out, and it must release the offers.
    EXPECT_FALSE(CanEditBill(s, ids, prompter, edit));
    edit.show(prompter);
    EXPECT_EQ(prompter.texts(),
              QStringList{"This document has  adjusted against some other document. Hence can't "
                          "Edit.\nInstead Delete & Add New document."});
    ASSERT_TRUE(DeleteBill(s, ids));
    EXPECT_EQ(count("Select count(*) from LnkTrn1"), 0);
    EXPECT_EQ(count("Select count(*) from LnkTrn3"), 0);
}

// A bill edited with "Don't Update Stock" ticked: its stock document goes,
// and its offer and its tie to the stock engine name none; the offer lines
// are written again, one per line at rate times quantity.
TEST_F(PurchaseSave, DontUpdateStockOnEditDropsTheStockDocument) {
    // A definition that has purchases, document 170, as its source makes the save offer the bill
    // for linking. Without this row there would be no LnkNew1 and LnkNew2 rows to check.
    exec(s.cnMst,
         QStringLiteral("Insert into AgQDef (AgQDefId, NewID, DocType1, DocId1) values (4, ?, "
                        "'1', 170)"),
         {s.intSelNewId});
    PurchaseModel m = bill();
    m.line(2).remark = QStringLiteral("loose");
    const PurchaseSaveResult r = save(m, header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    ASSERT_GT(r.ids.sf1Id, 0);
    const QString offerSf1 =
        QStringLiteral("Select SF1Id from LnkNew1 where AgQDefId = 4 And TrnId = ?");
    const QString stockTie =
        QStringLiteral("Select EngnFrTrnId from MdlsDefM where EngnId = 2 And MdlFrTrnId = ?");
    // Before the edit both the offer and the engine tie must name the stock document; otherwise
    // the zeros after it would prove nothing.
    EXPECT_EQ(count(offerSf1, {r.ids.spId}), r.ids.sf1Id);
    EXPECT_EQ(count(stockTie, {r.ids.spId}), r.ids.sf1Id);

    PurchaseModel back;
    PurchaseHeader h;
    PurchaseIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadBill(s, r.ids.spId, back, h, ids, read));
    // The flag is set on the loaded header, so the save knows the ids of the stock document it has
    // to remove.
    h.noStock = true;
    ASSERT_TRUE(save(back, h, ids).saved) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(value("Select UpStk from SP where SPId = ?", {r.ids.spId}).toString(), "2");
    EXPECT_EQ(count("Select count(*) from SF1"), 0);
    EXPECT_EQ(count("Select count(*) from SF2"), 0);
    EXPECT_EQ(count(offerSf1, {r.ids.spId}), 0);
    EXPECT_EQ(count(stockTie, {r.ids.spId}), 0);
    // The 0 just read could also mean that the row is gone. This count shows that the tie is still
    // there and merely names no document.
    EXPECT_EQ(
        count("Select count(*) from MdlsDefM where EngnId = 2 And MdlFrTrnId = ?", {r.ids.spId}),
        1);
    QStringList offerLines;
    QSqlQuery q = runQuery(s.cnDat, QStringLiteral("Select SrNo, PrdId, Amt, LnkNew2Ext from "
                                                   "LnkNew2 Order By SrNo"));
    while (q.next())
        offerLines << QStringLiteral("%1 %2 %3 '%4'")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toDouble())
                          .arg(q.value(3).toString());
    // 10 at 100 is 1000 and 5 at 20 is 100: the offer leaves out duty and tax. Two rows also show
    // that the edit replaced the lines and did not add to them.
    EXPECT_EQ(offerLines, (QStringList{"1 1 1000 ''", "2 2 100 'loose'"}));
}

TEST_F(PurchaseSave, ConsumedBillFollowsItsLinkDefinition) {
    const PurchaseSaveResult r = save(bill(), header());
    ASSERT_TRUE(r.saved);
    // Added only after the save, so the definition does not make the bill write an offer. BaseEdit
    // 2 is what forbids editing a bill that others have used.
    exec(s.cnMst,
         QStringLiteral("Insert into AgQDef (AgQDefId, NewID, DocType1, DocId1, BaseEdit) values "
                        "(1, ?, '1', 170, '2')"),
         {s.intSelNewId});
    // This row marks the bill as consumed by another document: it is found by the bill's id
    // together with document id 170.
    exec(s.cnDat,
         QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, DocType, TrnId, DocId, "
                        "NewId, OldId) values (1, 1, '1', ?, 170, ?, ?)"),
         {r.ids.spId, s.intSelNewId, s.intSelOldId});
    prompter.clear();
    WriteResult edit;
    EXPECT_FALSE(CanEditBill(s, r.ids, prompter, edit));
    edit.show(prompter);
    EXPECT_EQ(prompter.texts(), QStringList{kLinkNoEditMessage});
    // The ban covers editing only; with this definition the consumed bill may still be deleted.
    EXPECT_TRUE(CanDeleteBill(s, r.ids));
}

// A journal that cannot be written takes the whole save back with it: a new
// bill leaves no row, an edited one keeps what it had.
TEST_F(PurchaseSave, AFailedTdsJournalTakesTheWholeSaveBack) {
    PurchaseModel m = bill();
    m.tds.tdsVal = QStringLiteral("100");
    // The trigger looks at the prefix, so the bill's own File1 row with PB passes and the failure
    // strikes later, at the journal, when the other rows have been written.
    exec(s.cnDat, QStringLiteral("Create Trigger refuse_jv Before Insert On File1 When New.DocPref "
                                 "= 'Auto' Begin Select Raise(Abort, 'disk full'); End"));
    EXPECT_FALSE(save(m, header()).saved);
    // One failure, one message: the cause must not be told again on the way up.
    EXPECT_EQ(prompter.texts().size(), 1);
    for (const char* table : {"SP", "SPDet", "SP1", "SF1", "SF2", "File1", "File2", "System",
                              "MdlsDefM", "EX1", "AgA1"})
        EXPECT_EQ(count(QStringLiteral("Select count(*) from %1").arg(QLatin1String(table))), 0)
            << table;

    exec(s.cnDat, QStringLiteral("Drop Trigger refuse_jv"));
    const PurchaseSaveResult r = save(m, header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    const QVariant net = value("Select DocAmt from File1 where File1Id = ?", {r.ids.file1Id});
    // An edit keeps the journal's row and updates it, so this time the trigger has to stand before
    // Update; one before Insert would not fire.
    exec(s.cnDat, QStringLiteral("Create Trigger refuse_jv Before Update On File1 When Old.DocPref "
                                 "= 'Auto' Begin Select Raise(Abort, 'disk full'); End"));
    prompter.clear();
    m.line(1).qty = 20;
    m.CalPrdVal(1, pcol::Qty);
    m.CalTotal();
    EXPECT_FALSE(save(m, header(), r.ids).saved);
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(value("Select DocAmt from File1 where File1Id = ?", {r.ids.file1Id}), net);
    // 10 + 5 is 15, the quantities of the first save. A stock document left from the failed edit
    // would give 25.
    EXPECT_EQ(value("Select Sum(Qty) from SF2").toDouble(), 15.0);
}

TEST_F(PurchaseSave, DeleteTakesAllTheBillWroteOrNothing) {
    PurchaseModel m = bill();
    m.tds.tdsVal = QStringLiteral("100");
    const PurchaseSaveResult r = save(m, header());
    ASSERT_TRUE(r.saved);
    const long long sp = r.ids.spId;
    // A failure at the journal leaves everything.
    exec(s.cnDat, QStringLiteral("Create Trigger keep_jv Before Delete On File1 When Old.DocPref = "
                                 "'Auto' Begin Select Raise(Abort, 'kept'); End"));
    const WriteResult kept = DeleteBill(s, r.ids);
    EXPECT_FALSE(kept);
    ShowSaveFailure(kept, prompter);
    EXPECT_EQ(prompter.texts().size(), 1);
    for (const char* table : {"SP", "SP1", "System"})
        EXPECT_EQ(count(QStringLiteral("Select count(*) from %1").arg(QLatin1String(table))), 1)
            << table;
    // The party's open item is checked by account and not by a count of the whole table, as it
    // must outlive the failed deletion and go with the successful one.
    EXPECT_EQ(count("Select count(*) from AgA1 where ActId = ?", {kParty}), 1);

    exec(s.cnDat, QStringLiteral("Drop Trigger keep_jv"));
    ASSERT_TRUE(DeleteBill(s, r.ids));
    for (const char* table :
         {"SP", "SPDet", "SP1", "SF1", "SF2", "File1", "File2", "System", "MdlsDefM", "EX1"})
        EXPECT_EQ(count(QStringLiteral("Select count(*) from %1").arg(QLatin1String(table))), 0)
            << table;
    EXPECT_EQ(count("Select count(*) from AgA1 where ActId = ?", {kParty}), 0);
    // The search must forget the number too: a deleted PB12 gives 0, the value for no document.
    EXPECT_EQ(shownRead(prompter,
                        [&](WriteResult& told) {
                            return findDocument(s, kPurchaseKind, QStringLiteral("pb"), 12, told);
                        }),
              0);
    (void)sp;
}

// What the check and the save read of earlier bills is found through an
// index: a year of many bills costs a save no more than an empty one.
TEST_F(PurchaseSave, CheckAndSaveReadNoTableWhole) {
    PurchaseModel m = bill();
    m.tds.tdsVal = QStringLiteral("100");
    const PurchaseSaveResult first = save(m, header());
    ASSERT_TRUE(first.saved);
    // Started only after the first save, so it records the statements of two usual cases: the
    // check and save of an edit, and those of a new bill with its own supplier number.
    test::StatementLog log(s.cnDat);
    ASSERT_FALSE(validate(m, header(), false, first.ids.spId));
    ASSERT_TRUE(save(m, header(), first.ids).saved);  // the edit: rows kept, journal renewed
    PurchaseHeader h = header(QStringLiteral("13"));
    h.billNo = QStringLiteral("inv-8");
    ASSERT_FALSE(validate(m, h, false, 0));
    ASSERT_TRUE(save(m, h).saved);
    // The reads that grow with the year, each on the index made for it.
    struct Read {
        const char *marker, *index;
    };
    // The marker is a piece of the SQL text and is matched with its case. Rewording one of these
    // statements means changing its marker here as well.
    for (const Read& r :
         {Read{"Max(DocNo) from File1", "File1_PrefixNo"},
          Read{"coalesce(BillNo", "SP_SupplierBill"}, Read{"from System", "System_Source"},
          Read{"Max(ExSrNo)", "EX1_KindSrNo"}, Read{"from EX1 where ExTrnId", "EX1_Document"}}) {
        QStringList plans;
        // Statements that begin with insert are passed over even when they contain the marker, as
        // it is the reads that are being tested.
        for (const QString& sql : log.texts())
            if (sql.contains(QLatin1String(r.marker)) &&
                !sql.startsWith(QLatin1String("insert"), Qt::CaseInsensitive))
                plans << test::queryPlan(s.cnDat, sql).join(u' ');
        // Without this, a marker that no longer matches any statement would leave nothing to check
        // and the test would pass.
        ASSERT_FALSE(plans.isEmpty()) << r.marker;
        for (const QString& plan : plans)
            EXPECT_TRUE(plan.contains(QStringLiteral("INDEX %1 (").arg(QLatin1String(r.index))))
                << r.marker << ": " << qPrintable(plan);
    }
    for (const QString& sql : log.texts()) {
        if (!sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive) &&
            !sql.startsWith(QLatin1String("update"), Qt::CaseInsensitive) &&
            !sql.startsWith(QLatin1String("delete"), Qt::CaseInsensitive))
            continue;
        // A SCAN step reads a table or index from end to end, which is what must not happen for
        // any logged select, update or delete. SQLite's own sqlite_ tables are exempt, since they
        // do not grow with the number of bills.
        for (const QString& step : test::queryPlan(s.cnDat, sql))
            EXPECT_FALSE(step.startsWith(QLatin1String("SCAN")) &&
                         !step.contains(QLatin1String("sqlite_")))
                << qPrintable(step) << "\n"
                << qPrintable(sql);
    }
}

// The stock valuation reads a saved bill's landed rate: the columns the
// bill does not write (an older design's) count 0 without a word.
TEST_F(PurchaseSave, ASavedBillsRevisedRateReadsWithoutAnError) {
    defineVat();
    ASSERT_TRUE(save(bill(), header()).saved) << prompter.texts().join('|').toStdString();
    WriteResult told;
    // Asked for product 1 at the end of the year, after the bill's date, so that the bill counts.
    const double rate =
        GetRevisedRate(s, s.cnDat, QDate(2019, 3, 31), 1, kPurchaseRateKinds, 0, told);
    EXPECT_TRUE(told.ok);
    EXPECT_TRUE(told.notes.isEmpty()) << told.notes.size();
    // The landed rate is the value plus the duty for each piece: (1000 + 50) / 10 = 105. The VAT
    // of 189 is not part of it; with it the rate would be 123.90.
    EXPECT_DOUBLE_EQ(rate, 105.0);
}

}  // namespace
