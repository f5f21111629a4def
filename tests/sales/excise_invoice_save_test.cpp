// The excise trading sales invoice's way to the year data file: a line's
// quantity from its register entry, the checks, what a save writes (lines,
// stock issue, register movements, account voucher, ties) and that a
// recalculation leaves it so, the number taken meanwhile, the account
// lines by tag, the edit, the delete giving the entries back, a saved
// invoice shown again, and its text bill.
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>

#include "accounts/posting_definitions.h"
#include "company_fixture.h"
#include "core/session.h"
#include "core/values.h"
#include "datamgmt/recalc_run.h"
#include "platform/database.h"
#include "printing/text_primitives.h"
#include "printing_fixture.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"
#include "sales/excise_invoice_save.h"
#include "sales/excise_text_bill.h"
#include "stored_columns.h"

using namespace hal;
using namespace hal::sales;

namespace {

// Account ids that SetUp writes into the master. Each charge has an account of its own, so its
// posting line is known by the account alone.
constexpr long long kCustomer = 200, kSupplier = 100, kDiscAct = 40, kVatAct = 41, kFreightAct = 42,
                    kOtherAct = 43;
// Both days lie in the fixture's year. The entry balance is asked as on the sale day, so the
// receipt must not be later than that.
const QDate kPurchaseDay(2018, 4, 10), kSaleDay(2018, 5, 10);

// Every test works on a whole company: purchase() fills the register, line() and type() play the
// window on grid and footer, save() writes, and the small readers fetch the rows back. Model and
// footer outlive a save, so the next one starts from what is still there unless model.clear()
// comes between.
class ExciseInvoiceSave : public ::testing::Test {
  protected:
    hal::test::SelectedCompany co{QDate(2018, 4, 1), QDate(2019, 3, 31)};
    // Both references look into co; members are initialised in the order they are declared, so co
    // has to stay above them.
    Session& s = *co.session;
    ScriptedPrompter& prompter = co.data.prompter();
    ExciseInvoiceModel model;
    ExciseInvoiceFooter footer;

    // A cell entered as the window enters it: what its check tells is shown.
    bool enter(int row, int column, const QString& text) {
        WriteResult told;
        const bool accepted = model.enter(row, column, text, told);
        told.show(prompter);
        return accepted;
    }

    // ASSERT leaves only this helper, not the test that called it, but the failure and its
    // statement are recorded.
    void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = runQuery(db, sql, values);
        ASSERT_TRUE(q.isActive()) << sql.toStdString();
    }
    // Reads the year data alone. No row gives an invalid QVariant, which count() turns into 0, so
    // a missing row and a stored 0 look alike there; purchase() leans on this to see that an entry
    // is new.
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = runQuery(s.cnDat, sql, values);
        return q.next() ? q.value(0) : QVariant();
    }
    long long count(const QString& sql, const QVariantList& values = {}) {
        return value(sql, values).toLongLong();
    }

    // Insert or replace for groups and accounts, because a chosen id may already be in the
    // company's masters.
    void SetUp() override {
        for (auto [id, name, type] : {std::tuple{60, "Debtors", "SDRS"},
                                      {61, "Duties", "LIAB"},
                                      {62, "Creditors", "SCRS"},
                                      {6, "Sales", "SALE"}})
            exec(s.cnMst,
                 QStringLiteral("Insert or replace into ActGrpMst (ActGrpId, NewId, OldId, "
                                "ActGrpName, ActGrpType) values (?, 0, 0, ?, ?)"),
                 {id, QString::fromLatin1(name), QString::fromLatin1(type)});
        for (auto [id, name, grp] : {std::tuple{kCustomer, "ANAND TRADERS", 60},
                                     {kSupplier, "RAJ STEELS", 62},
                                     {kDiscAct, "DISCOUNT", 61},
                                     {kVatAct, "VAT PAYABLE", 61},
                                     {kFreightAct, "FREIGHT", 61},
                                     {kOtherAct, "OTHER", 61}})
            exec(s.cnMst,
                 QStringLiteral("Insert or replace into ActMst (ActId, NewId, OldId, ActName, "
                                "ActGrpId, ActUsrCode1) values (?, ?, 0, ?, ?, ?)"),
                 {id, s.intSelNewId, QString::fromLatin1(name), grp, QString::number(id)});
        // Unit 1 is also the unit purchase() and line() write, so bought and sold quantities need
        // no conversion between them.
        for (int prd : {1, 2, 3})
            exec(s.cnMst,
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                "values (?, ?, ?, ?, 1)"),
                 {prd, s.intSelNewId, QStringLiteral("SHEET %1").arg(prd),
                  QStringLiteral("S%1").arg(prd)});
        // The grid works with the same day and customer that header() puts on the document.
        model.session = &s;
        model.date = kSaleDay;
        model.partyId = kCustomer;
    }

    // The definition of kind 2 from the year's start.
    void define(bool vat = true) {
        // Only discount, VAT and the other additions get an account here. The sales and rounding
        // lines are not in this list; they land on accounts 2 and 26 in the tests.
        PostingAccounts a;
        a[PostingKind::Discount] = kDiscAct;
        if (vat) a[PostingKind::VAT] = kVatAct;
        a[PostingKind::AddOther] = kFreightAct;
        ASSERT_TRUE(saveDefinition(s.cnSet, s.intSelNewId, s.intSelOldId, kExciseInvoiceDocId,
                                   QDate(2018, 4, 1), a));
    }

    // A purchase (kind 1) of the product under the entry: its header, line,
    // register entry (added when new) and receipt. The purchase's SPId.
    long long purchase(long long prdId, const QString& entry, double qty, double perUnit = 5) {
        // SPId runs on from the highest stored, starting at 1. SPDetId is SPId x 10, which leaves
        // numbers free for further lines: the test of the supplier's bill adds + 1 and + 2 by
        // hand.
        const long long spId = count(QStringLiteral("Select coalesce(max(SPId), 0) + 1 from SP"));
        exec(s.cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "Act1Id, Act2Id, UpStk, BillNo, BillDate) values (?, 1, ?, ?, 'PV', "
                            "?, ?, 3, ?, '1', 'B7', ?)"),
             {spId, s.intSelNewId, s.intSelOldId, spId, kPurchaseDay, kSupplier, kPurchaseDay});
        exec(s.cnDat,
             QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, UnitId, Rate, "
                            "ExRate, ExPUnit, EcessRate) values (?, ?, 1, ?, ?, 1, 50, 10, ?, 2)"),
             {spId * 10, spId, prdId, qty, perUnit});
        // An entry belongs to one product: number 12 under product 1 and number 12 under product 2
        // are two entries. A second purchase under the same pair adds its receipt to the entry
        // already there.
        long long entryId =
            count(QStringLiteral("Select PrdEntId from PrdEnt where PrdId = ? And RgEntNo = ?"),
                  {prdId, entry});
        if (entryId == 0) {
            entryId = count(QStringLiteral("Select coalesce(max(PrdEntId), 0) + 1 from PrdEnt"));
            exec(s.cnDat,
                 QStringLiteral(
                     "Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo) values (?, ?, ?, '3')"),
                 {entryId, prdId, entry});
        }
        // The receipt that gives the entry its balance: kind 1 rows such as this one add to it,
        // the invoice's kind 2 rows draw from it.
        exec(s.cnDat,
             QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, SPDetId, "
                            "DocDate, PrdQty) values ((Select coalesce(max(PrdEntDetId), 0) + 1 "
                            "from PrdEntDet), ?, 1, ?, ?, ?, ?)"),
             {entryId, spId, spId * 10, kPurchaseDay, qty});
        return spId;
    }

    // A line of the product drawn on the entry, as the window leaves it.
    void line(long long prdId, const QString& qty, const QString& rate,
              const QString& entry = QStringLiteral("12"), int taxCode = 0,
              const QString& taxPct = QString()) {
        // The last row of the grid is the blank one, and it takes the new line; the first line is
        // row 1.
        const int row = model.rowCount();
        model.setText(row, scol::PrdId, QString::number(prdId));
        model.setText(row, scol::UnitId, QStringLiteral("1"));
        model.setText(row, scol::EntryNo, entry);
        model.setText(row, scol::PageNo, QStringLiteral("3"));
        model.setText(row, scol::ExPerUnit, QStringLiteral("5"));
        model.appendRowAfterFilled(scol::PrdId);
        // Up to here setText placed the texts unchecked. Rate and quantity go through enter(), as
        // typed cells do, so that the model's checks and the line's amounts come into play.
        ASSERT_TRUE(enter(row, scol::Rate, rate));
        ASSERT_TRUE(enter(row, scol::Qty, qty));
        if (taxCode > 0) {
            model.setText(row, scol::TaxCode, QString::number(taxCode));
            ASSERT_TRUE(enter(row, scol::TaxPct, taxPct));
        }
        // The footer is brought up to date with each line, so a test can save right after the last
        // one.
        calcFooter();
    }
    // A footer field typed and left.
    void type(int field, const QString& text) {
        // Typing and leaving are two steps: the text is set first, and left() then takes it over
        // and works out what hangs on it.
        footer.text[size_t(field)] = text;
        WriteResult told;
        footer.left(model, field, field, told);
        told.show(prompter);
    }
    // The footer worked out as the window does it: what it tells is shown.
    void calcFooter() {
        WriteResult told;
        footer.calc(model, -1, told);
        told.show(prompter);
    }
    // Valid as it stands: a due date before the document date would be refused, so all dates are
    // the sale day. A test changes just the fields it is about.
    ExciseInvoiceHeader header(const QString& no = QStringLiteral("1")) {
        ExciseInvoiceHeader h;
        h.docPref = QStringLiteral("INV");
        h.docNo = no;
        h.docDate = h.dueDate = h.issDate = h.remvDate = kSaleDay;
        h.partyId = kCustomer;
        return h;
    }
    // Without ids a new invoice is written; with the ids of an earlier result that invoice is
    // rewritten.
    ExciseInvoiceSaveResult save(const ExciseInvoiceHeader& h, const DocumentIds& ids = {}) {
        ExciseInvoiceSaveResult r = SaveExciseInvoice(s, model, footer, h, ids, prompter);
        r.told.show(prompter);  // as the window shows it
        return r;
    }
    // File2 of the voucher as "tag effect amount account", in File2Id order.
    QStringList postings(long long file1Id) {
        // The tag sits in ChqNo; a line reads, for instance, "17" Cr 0.50 26. The callers compare
        // the list as a whole, so the order by File2Id counts: a line added later stands further
        // down.
        QStringList out;
        QSqlQuery q = runQuery(s.cnDat,
                               QStringLiteral("Select ChqNo, ActEffect, Amt, ActId from File2 "
                                              "where File1Id = ? Order By File2Id"),
                               {file1Id});
        while (q.next())
            out << QStringLiteral("\"%1\" %2 %3 %4")
                       .arg(q.value(0).toString(),
                            q.value(1).toString() == kDebit ? QStringLiteral("Dr")
                                                            : QStringLiteral("Cr"),
                            QString::number(q.value(2).toDouble(), 'f', 2), q.value(3).toString());
        return out;
    }
    // The document passed as ownSpId is left out of the reckoning, which is what an edit needs, as
    // its own quantity is about to be replaced. -1 stands for no balance found, a figure none of
    // the tests expects.
    double entryBalance(long long prdId, const QString& entry, long long ownSpId = 0) {
        WriteResult told;
        const std::optional<double> left =
            exciseEntryBalance(s, prdId, entry, QStringLiteral("3"), kSaleDay, ownSpId, told);
        told.show(prompter);
        return left.value_or(-1);
    }
    // Every row a save writes, as text: what a recalculation must leave.
    QString snapshot() {
        QStringList out;
        for (const char* sql :
             {"Select SPId, DiscVal, STaxVal, AddOthVal, SurVal, RoundUp, File1Id from SP",
              "Select SPDetId, Qty, Disc1Val, Disc2Val, STax1Val, EDVal, ECessVal from SPDet",
              "Select File1Id, DocAmt from File1",
              "Select File2Id, ChqNo, ActId, ActEffect, Amt from File2"}) {
            QSqlQuery q = runQuery(s.cnDat, QString::fromLatin1(sql));
            while (q.next()) {
                QStringList row;
                // value() is invalid past the last column, which ends the row for the statements
                // with fewer than seven columns.
                for (int i = 0; i < 7 && q.value(i).isValid(); ++i) row << q.value(i).toString();
                out << row.join(',');
            }
        }
        return out.join('\n');
    }
};

// Product 1 has its whole 100 left; product 2 has 100 - 70 = 30 after the sale saved first. The
// pick takes the smaller of stock and entry: 30 of 30 and 100, 100 of 250 and 100, 30 of 250 and
// 30.
TEST_F(ExciseInvoiceSave, PickTakesTheSmallerOfStockAndWhatTheEntryHasLeft) {
    purchase(1, QStringLiteral("12"), 100);
    purchase(2, QStringLiteral("14"), 100);
    // 70 of product 2's entry sold already.
    line(2, QStringLiteral("70"), QStringLiteral("10"), QStringLiteral("14"));
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    ASSERT_TRUE(save(header(QStringLiteral("1"))).saved);
    model.clear();

    // stock is handed to the pick as a plain figure, so no stock rows are needed to make it
    // smaller or larger than the entry.
    struct Case {
        long long prdId;
        double stock;
        QString qty;
    };
    for (const Case& c : {Case{1, 30, "30"}, Case{1, 250, "100"}, Case{2, 250, "30"}}) {
        model.clear();
        const int row = 1;
        model.setText(row, scol::PrdId, QString::number(c.prdId));
        model.appendRowAfterFilled(scol::PrdId);
        WriteResult read;
        const QList<ExciseEntry> entries = excisePurchaseEntries(s.cnDat, s.cnMst, c.prdId, read);
        ASSERT_EQ(entries.size(), 1);
        // Taking the entry fills the line, and keepWithinEntry then holds its quantity to what
        // earlier sales have left. The two belong together: the entry as read still says 100 for
        // product 2, of which only 30 can be sold.
        InvoiceEntryLines lines(model, row);
        takeExciseEntry(lines, entries[0], c.stock, s.cnDat, read);
        WriteResult told;
        keepWithinEntry(s, model, row, 0, told);
        EXPECT_TRUE(told.ok && told.notes.isEmpty());
        EXPECT_EQ(model.valueAt(row, scol::Qty), c.qty.toDouble()) << c.prdId << " " << c.stock;
        // The entry's quantity stays the 100 bought even where less is left; the duty total
        // follows the quantity taken, so 30 units give 5 x 30 = 150.
        EXPECT_EQ(model.text(row, scol::EntryQty), "100");
        EXPECT_EQ(model.valueAt(row, scol::ExTotal), 5 * c.qty.toDouble());
    }

    // A quantity typed beyond what the entry has left is refused.
    model.entryBalance = [&](int row) {
        // The grid asks this when a quantity is entered. After the loop the line still holds
        // product 2 with 30 left, so 40 is refused and exactly 30 is let through.
        WriteResult told;
        const std::optional<double> left = lineEntryBalance(s, model, row, 0, told);
        told.show(prompter);
        return left;
    };
    EXPECT_FALSE(enter(1, scol::Qty, QStringLiteral("40")));
    EXPECT_EQ(prompter.texts().last(), kQtyOverEntryBalance);
    EXPECT_TRUE(enter(1, scol::Qty, QStringLiteral("30")));
}

// One refusal comes back at a time, so the cases follow the order of the checks: with the party
// missing and the grid empty, it is the party that is named. They also build on each other, as the
// grid keeps what an earlier case put in.
TEST_F(ExciseInvoiceSave, ChecksRefuseInTheirOrder) {
    purchase(1, QStringLiteral("12"), 100);
    ExciseInvoiceHeader h = header();
    // row counts from 1 as the grid does, with 0 for a refusal that concerns no line; the
    // Refusal's own row is one less, so there it is -1.
    struct Case {
        std::function<void()> change;
        QString message;
        QString focus;
        int row;
    };
    const QList<Case> cases = {
        {[&] { h.partyId = 0; }, QStringLiteral("Please select the party."), "TxtParty", 0},
        {[&] { h.docNo.clear(); }, QStringLiteral("Please enter the document number."), "TxtDocNo",
         0},
        {[] {}, QStringLiteral("Please select at least one product."), "Fg", 0},
        {[&] {
             line(1, QStringLiteral("5"), QStringLiteral("10"));
             line(1, QStringLiteral("1"), QStringLiteral("10"));
             model.setText(2, scol::Value, QStringLiteral("0"));
         },
         kLineValueNotZero, "Fg", 2},
        {[&] {
             model.setText(2, scol::Value, QStringLiteral("10.00"));
             model.setText(2, scol::Qty, QStringLiteral("96"));
         },
         kQtyOverEntryBalance, "Fg", 1},
        {[&] {
             // Back to 5 + 1 = 6 of 100, so that only the due date, a day too early, is left to
             // refuse.
             model.setText(2, scol::Qty, QStringLiteral("1"));
             h.dueDate = kSaleDay.addDays(-1);
         },
         QStringLiteral("The due date should be greather than or equal to document date"),
         "DTPDueDate", 0},
    };
    for (const Case& c : cases) {
        // Each case gets a sound header again, so a party or number taken away earlier does not
        // hide the check that is meant.
        h = header();
        c.change();
        WriteResult told;
        const std::optional<Refusal> r = ValidExciseInvoice(s, model, footer, h, 0, told);
        ASSERT_TRUE(r) << c.message.toStdString();
        EXPECT_EQ(r->message.text, c.message);
        EXPECT_EQ(r->focus, c.focus);
        EXPECT_EQ(r->row, c.row - 1);  // the grid's row, from 0
    }
    // The same grid with an untouched header: nothing is refused any more.
    h = header();
    WriteResult told;
    EXPECT_FALSE(ValidExciseInvoice(s, model, footer, h, 0, told));

    // An order whose party cannot be read: the read's failure is told first,
    // then the order counts as another party's.
    ASSERT_TRUE(execSql(s.cnDat, QStringLiteral("Drop Table SPOrd")));
    h.orderId = 7;
    // A fresh result, so that the single note counted below is the one of this call.
    told = WriteResult();
    const std::optional<Refusal> r = ValidExciseInvoice(s, model, footer, h, 0, told);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focus, QStringLiteral("CmbParty"));
    ASSERT_EQ(told.notes.size(), 1);
    EXPECT_TRUE(told.notes[0].text.contains(QStringLiteral("SPOrd")))
        << told.notes[0].text.toStdString();
    EXPECT_EQ(r->message.text, kInvoiceOrderPartyMismatch);
}

// Lines of 600, 400 and 100 make 1100; service charges of 1.5 % add 16.50, and rounding lifts
// 1116.50 to 1117.00. These figures are then followed through document, stock, register and
// voucher.
TEST_F(ExciseInvoiceSave, SaveWritesStockRegisterVoucherAndTiesThatRecalculationKeeps) {
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    const long long bought = purchase(1, QStringLiteral("12"), 100);
    purchase(2, QStringLiteral("12"), 50);
    line(1, QStringLiteral("10"), QStringLiteral("60"));
    line(1, QStringLiteral("4"), QStringLiteral("100"));
    line(2, QStringLiteral("5"), QStringLiteral("20"));
    // Set before the service rate is typed, since leaving that field works out the net checked
    // below.
    footer.rounding = {QStringLiteral("6"), 2};
    type(kInvServiceRate, QStringLiteral("1.5"));  // 1100 x 1.5 % = 16.50
    ASSERT_EQ(footer.net, "1117.00");
    const ExciseInvoiceSaveResult r = save(header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    const long long spId = r.ids.spId;
    // Act1Id is the customer, Grp2Id 6 the sales group of SetUp, and File1Id must name the voucher
    // the save returned.
    EXPECT_EQ(value(QStringLiteral("Select DocId || '/' || Act1Id || '/' || Act2Id || '/' || "
                                   "Grp2Id || '/' || UpStk || '/' || File1Id from SP where SPId "
                                   "= ?"),
                    {spId})
                  .toString(),
              QStringLiteral("2/%1/2/6/1/%2").arg(kCustomer).arg(r.ids.file1Id));
    EXPECT_EQ(value(QStringLiteral("Select DocId || '/' || PartyId from SF1 where SF1Id = ?"),
                    {r.ids.sf1Id})
                  .toString(),
              QStringLiteral("2/%1").arg(kCustomer));
    // Two lines on one entry: two issues from it, each naming its line and
    // stock line.
    const long long entry12 =
        count(QStringLiteral("Select PrdEntId from PrdEntDet where SPId = ?"), {bought});
    // The joins hold only when each issue points at a bill line and a stock line with the same
    // SrNo, under the issue's own stock header and with the bill line's quantity. The entry id was
    // taken from the purchase, as number 12 exists for product 2 too.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from PrdEntDet E Join SPDet D On D.SPDetId = "
                                   "E.SPDetId Join SF2 F On F.SF2Id = E.SF2Id And F.SrNo = D.SrNo "
                                   "And F.SF1Id = E.SF1Id where E.SPId = ? And E.DocId = 2 And "
                                   "E.PrdQty = D.Qty And E.PrdEntId = ?"),
                    {spId, entry12}),
              2);
    // 100 - 10 - 4 = 86; the 5 of product 2 are drawn on its own entry 12 and do not count. With
    // the invoice itself left out, all 100 are there.
    EXPECT_EQ(entryBalance(1, QStringLiteral("12")), 86);
    EXPECT_EQ(entryBalance(1, QStringLiteral("12"), spId), 100);
    // The document's ties: engine 1 leads to the voucher, engine 2 to the stock header.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MdlsDefM where MdlId = 3 And MdlFrTrnId "
                                   "= ? And ((EngnId = 1 And EngnFrTrnId = ?) Or (EngnId = 2 And "
                                   "EngnFrTrnId = ?))"),
                    {spId, r.ids.file1Id, r.ids.sf1Id}),
              2);
    // Rounded net on the party; the service charges inside the sales line;
    // the rounding on a line of its own, so the voucher balances.
    EXPECT_EQ(value(QStringLiteral("Select DocAmt || '/' || ActEffect from File1 where File1Id "
                                   "= ?"),
                    {r.ids.file1Id})
                  .toString(),
              QStringLiteral("1117.0/1"));
    EXPECT_EQ(value(QStringLiteral("Select RoundUp from SP where SPId = ?"), {spId}).toDouble(),
              0.5);
    // The customer's 1117.00 stands on the voucher's header; against it these two lines come to
    // the same sum, 1116.50 + 0.50.
    EXPECT_EQ(postings(r.ids.file1Id), (QStringList{QStringLiteral("\"\" Cr 1116.50 2"),
                                                    QStringLiteral("\"17\" Cr 0.50 26")}));

    // The recalculation gets the rounding the invoice was saved with, since the net depends on it.
    // It finds one document, as the purchases are of another kind, and must leave every listed
    // figure as it was.
    const QString before = snapshot();
    RecalcSettings rounding;
    rounding.roundStep = QStringLiteral("6");
    rounding.roundStyle = 2;
    const RecalcOutcome out = RecalcDocuments(s, exciseSalesFamily(), rounding);
    ASSERT_TRUE(out.status.ok) << out.status.message().toStdString();
    EXPECT_EQ(out.documents, 1);
    EXPECT_EQ(snapshot(), before);
}

// Numbers 1 to 7 are taken in kind 2 and 9 in kind 165, so a save under 7 goes to 10: past the
// highest of both, not into the gap at 8.
TEST_F(ExciseInvoiceSave, ANumberTakenMovesPastBothSalesInvoicesUnasked) {
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    for (int no = 1; no <= 7; ++no)
        exec(s.cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate) "
                            "values (?, 2, ?, ?, 'INV', ?, ?)"),
             {100 + no, s.intSelNewId, s.intSelOldId, no, kSaleDay});
    exec(s.cnDat,
         QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate) "
                        "values (120, 165, ?, ?, 'INV', 9, ?)"),
         {s.intSelNewId, s.intSelOldId, kSaleDay});
    // This purchase gets DocNo 121, but its kind and prefix are others, so it has no part in the
    // numbering.
    purchase(1, QStringLiteral("12"), 100);
    line(1, QStringLiteral("10"), QStringLiteral("60"));
    // Counted beforehand, to show that the move to another number is not announced.
    const int shown = int(prompter.texts().size());
    const ExciseInvoiceSaveResult r = save(header(QStringLiteral("7")));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.docNo, 10);
    EXPECT_EQ(prompter.texts().size(), shown);
    // The new number has to be the same in the document, its stock header, its voucher and its
    // register issue.
    EXPECT_EQ(count(QStringLiteral("Select DocNo from SP where SPId = ?"), {r.ids.spId}), 10);
    EXPECT_EQ(count(QStringLiteral("Select DocNo from SF1 where SF1Id = ?"), {r.ids.sf1Id}), 10);
    EXPECT_EQ(count(QStringLiteral("Select DocNo from File1 where File1Id = ?"), {r.ids.file1Id}),
              10);
    EXPECT_EQ(
        count(QStringLiteral("Select min(DocNo) from PrdEntDet where SPId = ?"), {r.ids.spId}), 10);
}

// One invoice is saved three times: with rounding alone, then with discount and VAT, then without
// VAT. Its posting lines come, change and go by their tags, while a line put on the voucher from
// elsewhere is left alone.
TEST_F(ExciseInvoiceSave, AccountLinesFollowTheDefinitionAndKeepOtherTags) {
    define();
    purchase(1, QStringLiteral("12"), 100);
    // Net 1000.40, rounded to 1000.00, nothing else posted.
    line(1, QStringLiteral("10"), QStringLiteral("100.04"));
    footer.rounding = {QStringLiteral("6"), 2};
    calcFooter();
    ExciseInvoiceSaveResult r = save(header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(value(QStringLiteral("Select DocAmt from File1 where File1Id = ?"), {r.ids.file1Id})
                  .toDouble(),
              1000.0);
    // Rounded down, RoundUp is negative and the rounding line moves to the debit side: 1000.00 +
    // 0.40 against 1000.40 of sales.
    EXPECT_EQ(
        value(QStringLiteral("Select RoundUp from SP where SPId = ?"), {r.ids.spId}).toDouble(),
        -0.4);
    EXPECT_EQ(postings(r.ids.file1Id), (QStringList{QStringLiteral("\"\" Cr 1000.40 2"),
                                                    QStringLiteral("\"17\" Dr 0.40 26")}));

    // Another program's line on the voucher stays through every save.
    exec(s.cnDat,
         QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo) "
                        "values (900, ?, 61, ?, '1', 3, '9')"),
         {r.ids.file1Id, kOtherAct});

    // A discount of 50 (5 %) and a line's VAT of 4 % edited in.
    footer.rounding = {};
    // With the rounding switched off above, its line, tag 17, has to go from the voucher.
    model.setText(1, scol::TaxCode, QStringLiteral("1"));
    ASSERT_TRUE(enter(1, scol::TaxPct, QStringLiteral("4")));  // 40.02
    calcFooter();
    // 4 % of 1000.40 is 40.02, and 52.02 is 5 % of 1040.42, the value with its VAT. Net: 1000.40 -
    // 52.02 + 40.02 = 988.40.
    type(kInvDiscVal, QStringLiteral("52.02"));
    r = save(header(), r.ids);
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(footer.net, "988.40");
    // The other program's line was there before this save, so by File2Id it stands ahead of the
    // new discount and VAT lines.
    EXPECT_EQ(postings(r.ids.file1Id),
              (QStringList{QStringLiteral("\"\" Cr 1000.40 2"),
                           QStringLiteral("\"9\" Dr 3.00 %1").arg(kOtherAct),
                           QStringLiteral("\"6\" Dr 52.02 %1").arg(kDiscAct),
                           QStringLiteral("\"7\" Cr 40.02 %1").arg(kVatAct)}));

    // The VAT lowered to 0 takes its line away (the discount stays 5 %); a
    // stock header removed meanwhile is written again and tied anew.
    exec(s.cnDat, QStringLiteral("Delete from SF1 where SF1Id = ?"), {r.ids.sf1Id});
    // Without VAT the 5 % apply to 1000.40 alone, so the discount falls to 50.02 though it is not
    // typed again.
    ASSERT_TRUE(enter(1, scol::TaxPct, QStringLiteral("0")));
    calcFooter();
    r = save(header(), r.ids);
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(postings(r.ids.file1Id),
              (QStringList{QStringLiteral("\"\" Cr 1000.40 2"),
                           QStringLiteral("\"9\" Dr 3.00 %1").arg(kOtherAct),
                           QStringLiteral("\"6\" Dr 50.02 %1").arg(kDiscAct)}));
    // The join would find nothing if the tie still named the deleted header.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SF1 S Join MdlsDefM M On M.EngnFrTrnId = "
                                   "S.SF1Id where M.MdlId = 3 And M.EngnId = 2 And M.MdlFrTrnId = "
                                   "?"),
                    {r.ids.spId}),
              1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SF2 S Join SF1 H On H.SF1Id = S.SF1Id "
                                   "where H.DocId = 2")),
              1);
    // The lines of the stock header that went, went with it.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SF2 where SF1Id Not In (Select SF1Id "
                                   "from SF1)")),
              0);
    // The register issue is replaced by each save, not added to: one line, one row, after three
    // saves.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from PrdEntDet where SPId = ?"), {r.ids.spId}),
              1);
}

TEST_F(ExciseInvoiceSave, ALineWithoutItsEntryRefusesTheSaveAndWritesNothing) {
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    purchase(1, QStringLiteral("12"), 100);
    purchase(2, QStringLiteral("12"), 100);
    line(1, QStringLiteral("10"), QStringLiteral("60"));
    line(2, QStringLiteral("10"), QStringLiteral("60"), QStringLiteral("13"));
    // The two purchases are in SP already, so the count is compared with the one before the save
    // instead of with 0.
    const long long rows = count(QStringLiteral("Select count(*) from SP"));
    EXPECT_FALSE(save(header()).saved);
    EXPECT_TRUE(prompter.texts().last().startsWith(QStringLiteral("Line 2: entry no. 13")))
        << prompter.texts().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SP")), rows);
    // purchase() writes to none of these, apart from kind 1 rows in PrdEntDet, so any row counted
    // here would come from the refused save.
    for (const char* table :
         {"Select count(*) from SF1", "Select count(*) from File1", "Select count(*) from MdlsDefM",
          "Select count(*) from PrdEntDet where DocId = 2"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

// Each header column as stored (its value and its kind: a number, a text),
// and the header read back from them.
TEST_F(ExciseInvoiceSave, HeaderColumnsStoredAndReadBack) {
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    purchase(1, QStringLiteral("12"), 100);
    line(1, QStringLiteral("10"), QStringLiteral("60"));
    // The texts and the three early dates all differ, so two columns written in each other's place
    // would show.
    ExciseInvoiceHeader h = header();
    h.dueDays = QStringLiteral("15");
    // 0 is not stored as given: the column is expected to hold the text 1, and 1 is what comes
    // back.
    h.sTaxType = 0;
    h.orderNo = QStringLiteral("SO-4");
    h.orderDate = QDate(2018, 4, 2);
    h.dcNo = QStringLiteral("DC-1");
    h.dcDate = QDate(2018, 4, 3);
    h.dispThrough = QStringLiteral("ROAD");
    h.destination = QStringLiteral("PUNE");
    h.transport = QStringLiteral("VRL");
    h.vehNo = QStringLiteral("MH12");
    h.lrNo = QStringLiteral("LR-9");
    h.lrDate = QDate(2018, 4, 4);
    h.issTime = QTime(9, 30);
    h.remvTime = QTime(10, 5);
    h.remark = QStringLiteral("urgent");
    const ExciseInvoiceSaveResult r = save(h);
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    // BillDate and DispDocDate are expected to hold the day of the save, not the invoice's day,
    // hence the current date.
    const QString today = QLatin1Char('\'') + QDate::currentDate().toString(Qt::ISODate);
    const QString day = QLatin1Char('\'') + h.issDate.toString(Qt::ISODate);
    // The quotes carry the kind: '15' is a text, 0 a whole number, 0.0 a real one. A column that
    // changed its kind would fail even with the same value.
    hal::test::expectStoredColumns(s.cnDat, QStringLiteral("SP"), QStringLiteral("SPId"),
                                   r.ids.spId,
                                   {
                                       {"DueDays", "'15'"},
                                       {"STaxType", "'1'"},
                                       {"LinkId", "0"},
                                       {"PONo", "'SO-4'"},
                                       {"PODate", "'2018-04-02"},
                                       {"DocRmk", "'urgent'"},
                                       {"DcNo", "'DC-1'"},
                                       {"DcDate", "'2018-04-03"},
                                       {"DispThrough", "'ROAD'"},
                                       {"Destination", "'PUNE'"},
                                       {"TPTName", "'VRL'"},
                                       {"VehNo", "'MH12'"},
                                       {"LRNo", "'LR-9'"},
                                       {"LRDate", "'2018-04-04"},
                                       {"IssDate", day},
                                       {"IssTime", "'09:30'"},
                                       {"RemvDate", day},
                                       {"RemvTime", "'10:05'"},
                                       {"cntid", "0"},
                                       {"DCGRN", "0"},
                                       {"BillNo", "''"},
                                       {"TermsDelevary", "''"},
                                       {"DispDocNo", "''"},
                                       {"BillDate", today},
                                       {"DispDocDate", today},
                                       {"TOTRate", "0.0"},
                                       {"LessOthVal", "0.0"},
                                   });

    // A new header, so its values can only have come from the stored row.
    ExciseInvoiceHeader shown;
    DocumentIds ids;
    WriteResult told;
    ASSERT_TRUE(LoadExciseInvoice(s, r.ids.spId, model, footer, shown, ids, told));
    EXPECT_EQ(shown.sTaxType, 1);
    EXPECT_EQ(shown.orderNo, h.orderNo);
    EXPECT_EQ(shown.orderDate, h.orderDate);
    EXPECT_EQ(shown.dcDate, h.dcDate);
    EXPECT_EQ(shown.dispThrough, h.dispThrough);
    EXPECT_EQ(shown.lrNo, h.lrNo);
    EXPECT_EQ(shown.lrDate, h.lrDate);
    EXPECT_EQ(shown.remvTime, h.remvTime);
    EXPECT_EQ(shown.remark, h.remark);
}

// Of the entry's 100 the first invoice takes 10 and the second 30. Opened again, the first shows
// what it could take at most: the 60 left plus its own 10. Deleting it frees just its 10, so 60
// become 70.
TEST_F(ExciseInvoiceSave, ShownAgainWithEntryBalancesAndDeletedGivingThemBack) {
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    const long long bought = purchase(1, QStringLiteral("12"), 100);
    line(1, QStringLiteral("10"), QStringLiteral("60"), QStringLiteral("12"), 11,
         QStringLiteral("2"));
    ExciseInvoiceHeader h = header();
    h.sTaxType = 10;
    h.transport = QStringLiteral("VRL");
    h.issTime = QTime(9, 30);
    const ExciseInvoiceSaveResult first = save(h);
    ASSERT_TRUE(first.saved);
    // Another sale draws 30 more from the entry.
    model.clear();
    // The grid was emptied first, or this invoice would carry the first one's line as well.
    line(1, QStringLiteral("30"), QStringLiteral("60"));
    ASSERT_TRUE(save(header(QStringLiteral("2"))).saved);

    ExciseInvoiceHeader shown;
    DocumentIds ids;
    WriteResult told;
    // Model and footer still hold the second invoice here, so the load has to replace what they
    // show.
    ASSERT_TRUE(LoadExciseInvoice(s, first.ids.spId, model, footer, shown, ids, told));
    EXPECT_TRUE(told.notes.isEmpty());
    EXPECT_EQ(model.lineCount(), 1);
    EXPECT_EQ(model.text(1, scol::EntryQty), "70");  // 60 left and its own 10
    EXPECT_EQ(model.text(1, scol::PurchaseSPId), QString::number(bought));
    EXPECT_EQ(model.text(1, scol::TaxCode), "11");
    // The test set only the tax code 11; the type text follows from it.
    EXPECT_EQ(model.text(1, scol::TaxType), "URD");
    EXPECT_EQ(model.text(1, scol::Qty), "10.00");
    EXPECT_EQ(shown.sTaxType, 10);
    EXPECT_EQ(shown.transport, "VRL");
    EXPECT_EQ(shown.issTime, QTime(9, 30));
    EXPECT_EQ(ids.file1Id, first.ids.file1Id);
    EXPECT_EQ(ids.sf1Id, first.ids.sf1Id);
    // A kind-1 document is not this invoice.
    EXPECT_FALSE(LoadExciseInvoice(s, bought, model, footer, shown, ids, told));

    ASSERT_EQ(entryBalance(1, QStringLiteral("12")), 60);
    ASSERT_TRUE(DeleteExciseInvoice(s, first.ids.spId).ok);
    EXPECT_EQ(entryBalance(1, QStringLiteral("12")), 70);
    // Document, lines, register issues and ties are asked by SPId; the voucher's lines hang on
    // File1Id and are counted apart.
    for (const QString& sql :
         {QStringLiteral("Select count(*) from SP where SPId = ?"),
          QStringLiteral("Select count(*) from SPDet where SPId = ?"),
          QStringLiteral("Select count(*) from PrdEntDet where SPId = ?"),
          QStringLiteral("Select count(*) from MdlsDefM where MdlFrTrnId = ? And MdlId = 3")})
        EXPECT_EQ(count(sql, {first.ids.spId}), 0) << sql.toStdString();
    EXPECT_EQ(
        count(QStringLiteral("Select count(*) from File2 where File1Id = ?"), {first.ids.file1Id}),
        0);
    // Gone meanwhile: said, nothing else happens.
    const WriteResult gone = DeleteExciseInvoice(s, first.ids.spId);
    // A second delete of the same SPId finds nothing and reports a failure instead of passing
    // silently.
    gone.show(prompter);
    EXPECT_FALSE(gone.ok);
    EXPECT_TRUE(prompter.texts().last().startsWith(QStringLiteral("(CmdDelete Clike) ")));
}

// The bill of 600 + 400 + 100 = 1100 is printed twice, first without a print format, then with
// one. No register assignment ties a purchase to the invoice, so the second print ends after the
// customer's block with two messages.
TEST_F(ExciseInvoiceSave, TextBillPrintsTheFixedColumnsAndGoesToLpt1) {
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    exec(s.cnMst, QStringLiteral("Insert or replace into UnitMst (UnitId, UnitSName) values (1, "
                                 "'NOS')"));
    exec(s.cnMst, QStringLiteral("Update PrdMst set PrdIdMark = 'M1', PrdTerifCls = '7208'"));
    exec(s.cnMst,
         QStringLiteral("Insert or replace into ActDet (ActId, MAdd1, MCity, ExRegNo, EccNo) "
                        "values (?, '12 MG ROAD', 'PUNE', 'AAB123', 'ECC9')"),
         {kCustomer});
    // The formats of kind 2 are taken out so that the first print meets none.
    exec(s.cnFrmt, QStringLiteral("Delete from Frmt1 where DocId = 2"));
    s.strCompExRegNo = QStringLiteral("REG77");
    for (int prd : {1, 2, 3}) purchase(prd, QStringLiteral("12"), 100);
    line(1, QStringLiteral("10"), QStringLiteral("60"));
    line(2, QStringLiteral("4"), QStringLiteral("100"));
    line(3, QStringLiteral("5"), QStringLiteral("20"));
    // All four charges are typed as 0, so the net stays 1100.00 and each caption prints 0.00%.
    for (int rate : {kInvDiscRate, kInvVatRate, kInvFreightRate, kInvServiceRate})
        type(rate, QStringLiteral("0"));
    ExciseInvoiceHeader h = header();
    h.issTime = QTime(9, 30);
    h.remvTime = QTime(10, 0);
    const ExciseInvoiceSaveResult r = save(h);
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();

    hal::test::RecordingPrinterPort port;
    TextBillScreen screen{&model, &footer, QStringLiteral("Taxable"), QStringLiteral("30")};
    // No print format of the kind: said, nothing printed.
    const WriteResult unset = PrintTextBill(s, r.ids.spId, screen, port);
    EXPECT_FALSE(unset);
    unset.show(prompter);
    EXPECT_EQ(prompter.texts().last(), kTextBillNoSettings);
    EXPECT_TRUE(port.jobs.isEmpty());

    exec(s.cnFrmt,
         QStringLiteral("Insert into Frmt1 (FrmtId, DocId, FrmtName, TopMargin, BotMargin) values "
                        "(90, 2, 'Std', 1, 2)"));
    // Cleared so that the texts compared below are those of the second print alone.
    prompter.clear();
    const WriteResult sent = PrintTextBill(s, r.ids.spId, screen, port);
    // The missing purchase is told in notes and does not fail the print: the result is good and
    // the job reaches the port.
    ASSERT_TRUE(sent);
    sent.show(prompter);
    ASSERT_EQ(port.jobs.size(), 1);
    EXPECT_EQ(port.jobs[0].printer, QStringLiteral("LPT1"));
    // The purchase behind the bill is named by no register assignment.
    EXPECT_EQ(prompter.texts(),
              (QStringList{QStringLiteral("Purchase of this product not found, there is some "
                                          "problem in data."),
                           QStringLiteral("Could not proceed printing, there is some problem in "
                                          "data")}));

    // sp gives n blanks, l and rt pad a text to a width on the left or right side; with the widths
    // spelled out, a field moved by one column shows.
    auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    auto l = [](const QString& t, int w) { return PadText(t, w, QStringLiteral("L")); };
    auto rt = [](const QString& t, int w) { return PadText(t, w, QStringLiteral("R")); };
    // One product line; what is alike on all three is fixed here. Duty is 5 for each unit, so 10,
    // 4 and 5 units give 50, 20 and 25.
    auto billLine = [&](const char* sr, const char* name, const char* mark, const char* qty,
                        const char* rate, const char* duty, const char* value) {
        return " " + l(QString::fromLatin1(sr), 2) + "  " + l(QString::fromLatin1(name), 34) + " " +
               l(QString::fromLatin1(mark), 13) + " " + rt(QString::fromLatin1(qty), 7) + " " +
               l(QStringLiteral("NOS"), 4) + " " + rt(QString::fromLatin1(rate), 10) + " " +
               l(QStringLiteral("7208"), 11) + " " + rt(QStringLiteral("0"), 4) + " " +
               rt(QStringLiteral("5"), 9) + "  " + rt(QString::fromLatin1(duty), 10) + " " +
               rt(QString::fromLatin1(value), 18);
    };
    auto charge = [&](const char* caption) {
        return l(QString::fromLatin1(caption), 10) + "0.00% " + rt(QStringLiteral("0.00"), 12);
    };
    // The duty of the lines, 50 + 20 + 25 = 95, is printed in figures and in words, and so is the
    // bill's 1100. The control characters 14, 20 and 15 are part of the text compared.
    QStringList expected = {
        QString(),
        sp(47) + QChar(14) + l(QStringLiteral("INV1"), 11) + QChar(20) + " 10-05-2018",
        sp(69),
        sp(69),
        QString(),
        sp(28),
        sp(11) + l(QStringLiteral("REG77"), 20),
        QString(),
        QString(),
        QString(),
        sp(19) + "10-05-2018 09:30",
        sp(20) + "10-05-2018 10:00",
        QString(),
        QString(),
        QString(),
        QString(),
        QString(QChar(15)),
        billLine("1", "SHEET 1", "M1", "10", "60", "50", "600"),
        billLine("2", "SHEET 2", "M1", "4", "100", "20", "400"),
        billLine("3", "SHEET 3", "M1", "5", "20", "25", "100"),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        sp(30) + l(QStringLiteral("12"), 10) + sp(25) + l(QStringLiteral("3"), 10) + sp(48) +
            rt(QStringLiteral("1100.00"), 12),
        sp(107) + charge("VAT"),
        sp(38) + l(QStringLiteral("95.00"), 12) + sp(57) + charge("Freight"),
        sp(17) + l(DigitsInWords(95), 40) + sp(50) + charge("Service"),
        sp(107) + charge("Discount"),
        sp(95) + l(QStringLiteral("Taxable"), 12) + sp(15) + rt(QStringLiteral("0"), 13),
        sp(40) + l(QStringLiteral("1100.00"), 12) + sp(70) + rt(QStringLiteral("1100.00"), 13),
        " " + l(DigitsInWords(1100), 65),
        QString(),
        sp(13) + l(QStringLiteral("ANAND TRADERS"), 35) + sp(60) + l(QStringLiteral("AAB123"), 21),
        sp(13) + l(QStringLiteral("12 MG ROAD"), 35) + sp(51) + sp(30),
        sp(13) + sp(35) + sp(51) + sp(30),
        sp(13) + l(QStringLiteral("PUNE"), 35) + sp(60) + sp(22),
        sp(99) + l(QStringLiteral("ECC9"), 29),
    };
    // The last line ends in CR LF too, so the split leaves one empty piece behind it; it is
    // checked and then left out.
    const QStringList printed =
        QString::fromLatin1(port.jobs[0].bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(printed.last(), QString());
    EXPECT_EQ(printed.mid(0, printed.size() - 1), expected);
    // The file stays in the data folder.
    EXPECT_TRUE(QFile::exists(QDir(s.dataFolder()).filePath(QStringLiteral("Bill.txt"))));
}

// The counterpart of the test before: here the invoice is tied to a purchase, so the bill goes on
// with the supplier's part.
TEST_F(ExciseInvoiceSave, TextBillNamesTheSupplierAndPrintsOnlyThePurchaseLinesOnTheInvoice) {
    hal::test::definePostings(s, {kExciseInvoiceDocId}, QDate(2018, 4, 1));
    exec(s.cnMst, QStringLiteral("Insert or replace into UnitMst (UnitId, UnitSName) values (1, "
                                 "'NOS'), (2, 'KGS')"));
    exec(s.cnMst, QStringLiteral("Update PrdMst set PrdIdMark = 'M1', PrdTerifCls = '7208'"));
    exec(s.cnMst,
         QStringLiteral("Insert or replace into ActDet (ActId, MAdd1, MCity, ExRegNo, ExRng, "
                        "EccNo) values (?, 'GIDC', 'VAPI', 'SUP55', 'RANGE 4', 'ECC7')"),
         {kSupplier});
    exec(s.cnFrmt, QStringLiteral("Delete from Frmt1 where DocId = 2"));
    exec(s.cnFrmt,
         QStringLiteral("Insert into Frmt1 (FrmtId, DocId, FrmtName, TopMargin, BotMargin) values "
                        "(90, 2, 'Std', 0, 1)"));
    // This is the purchase the bill will name. Product 2 gets one of its own, so that its line on
    // the invoice has an entry to draw on.
    const long long bought = purchase(1, QStringLiteral("12"), 100);
    purchase(2, QStringLiteral("12"), 100);
    // The purchase behind the bill also holds a product the invoice does
    // not (2nd line) and one it does, weighed in another unit than its own.
    exec(s.cnDat,
         QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, UnitId, Rate, "
                        "Disc1Val, Disc2Val, ExRate, ExPUnit) values (?, ?, 2, 3, 4, 1, 25, 0, 0, "
                        "10, 2), (?, ?, 3, 2, 6, 2, 40, 10, 5, 10, 3)"),
         {bought * 10 + 1, bought, bought * 10 + 2, bought});
    // Products 1 and 2 are sold; product 3, on the purchase's 2nd line, is not, and so stays off
    // the print.
    line(1, QStringLiteral("10"), QStringLiteral("60"));
    line(2, QStringLiteral("4"), QStringLiteral("100"));
    for (int rate : {kInvDiscRate, kInvVatRate, kInvFreightRate, kInvServiceRate})
        type(rate, QStringLiteral("0"));
    const ExciseInvoiceSaveResult r = save(header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    // Both rows share the id 7: the first names the purchase, the second the invoice.
    exec(s.cnDat, QStringLiteral("Insert into RGAgnst (RgAgnstId, SPId) values (7, ?)"), {bought});
    exec(s.cnDat, QStringLiteral("Insert into RGAgnstD (RGAgnstId, SPId) values (7, ?)"),
         {r.ids.spId});

    hal::test::RecordingPrinterPort port;
    TextBillScreen screen{&model, &footer, QStringLiteral("Taxable"), QStringLiteral("30")};
    prompter.clear();
    const WriteResult sent = PrintTextBill(s, r.ids.spId, screen, port);
    ASSERT_TRUE(sent);
    sent.show(prompter);
    EXPECT_EQ(prompter.texts(), QStringList());
    ASSERT_EQ(port.jobs.size(), 1);

    auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    auto l = [](const QString& t, int w) { return PadText(t, w, QStringLiteral("L")); };
    auto rt = [](const QString& t, int w) { return PadText(t, w, QStringLiteral("R")); };
    // A line keeps its number from the purchase, so 3 follows 1. Value is quantity x rate, 100 x
    // 50 = 5000, and duty is quantity x duty per unit: 100 x 5 = 500 and 6 x 3 = 18.
    auto bought1 = [&](const char* sr, const char* name, const char* qty, const char* value,
                       const char* perUnit, const char* duty) {
        return l(QString::fromLatin1(sr), 2) + "  " + l(QString::fromLatin1(name), 34) + " " +
               l(QStringLiteral("M1"), 13) + " " + rt(QString::fromLatin1(qty), 7) + " " +
               l(QStringLiteral("NOS"), 4) + sp(5) + rt(QString::fromLatin1(value), 12) + sp(8) +
               l(QStringLiteral("7208"), 8) + "  " + rt(QStringLiteral("10"), 4) + " " +
               rt(QString::fromLatin1(perUnit), 12) + " " + rt(QString::fromLatin1(duty), 14);
    };
    // Only the end of the print, from the supplier's name on; the comparison below is therefore
    // made from the back.
    const QStringList expected = {
        sp(13) + l(QStringLiteral("RAJ STEELS"), 35) + sp(23),
        sp(13) + l(QStringLiteral("GIDC"), 35) + sp(40) + l(QStringLiteral("RANGE 4"), 47),
        sp(13) + sp(35) + sp(50) + sp(37), sp(13) + l(QStringLiteral("VAPI"), 35) + sp(70) + sp(17),
        sp(118) + l(QStringLiteral("B7"), 11),
        sp(13) + l(QStringLiteral("SUP55"), 20) + sp(66) + l(QStringLiteral("ECC7"), 37), QString(),
        QString(), QString(), QString(), bought1("1", "SHEET 1", "100", "5000", "5", "500"),
        // 6 x 40 - 10 - 5; the product's own unit.
        bought1("3", "SHEET 2", "6", "225", "3", "18"),
        // Seven lines less the three read, the 2nd line counted though not printed.
        QString(), QString(), QString(), QString(), QString(), QString(), sp(5) + "RAJ STEELS",
        QString(), sp(53) + "30",
        QString(),  // the bottom margin
    };
    QStringList printed = QString::fromLatin1(port.jobs[0].bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(printed.last(), QString());
    printed.removeLast();
    // A shorter print would make the start position below negative, so the length is asserted
    // first.
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(printed.mid(printed.size() - expected.size()), expected);
}

}  // namespace
