// The excise purchase voucher's footer and its way to the year data file:
// the cascade of the footer, what a save writes (lines, stock, register
// movements, account voucher, ties) and that it balances, the account lines
// by the posting definition, the checks, a purchase order copied in, the
// edit, the delete and its refusal, and a failed save leaving nothing.
#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "accounts/posting_definitions.h"
#include "company_fixture.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "datamgmt/recalc_run.h"
#include "platform/database.h"
#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_footer.h"
#include "purchase/excise_voucher_save.h"
#include "store/doc_search.h"

using namespace hal;
using namespace hal::purchase;

// A named namespace: the test program compiles its sources in batches.
namespace excise_voucher_save_test {

// Account ids that SetUp() inserts: two suppliers, and one account for each footer charge that a
// posting definition can name.
constexpr long long kSupplier = 100, kOtherSupplier = 101, kDiscAct = 40, kVatAct = 41,
                    kSurAct = 42, kTotAct = 43;

class ExciseVoucherSave : public ::testing::Test {
  protected:
    // The order of these fields matters: s and prompter refer into co, so co has to be constructed
    // before them. The year runs from April 2018 to March 2019, and the vouchers' dates lie within
    // it.
    test::SelectedCompany co{QDate(2018, 4, 1), QDate(2019, 3, 31)};
    Session& s = *co.session;
    ScriptedPrompter& prompter = co.data.prompter();
    ExciseVoucherModel model;
    VoucherFooter footer;

    // An editor's text entered into the model, what it tells shown.
    bool commit(int row, int column, const QString& text) {
        // What the model has to tell is put on the prompter, so a test can also check that nothing
        // was said.
        WriteResult told;
        const bool accepted = model.commit(row, column, text, told);
        told.show(prompter);
        return accepted;
    }

    // ASSERT in a helper leaves only the helper. A failed statement marks the test as failed, but
    // the test itself runs on.
    void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = runQuery(db, sql, values);
        ASSERT_TRUE(q.isActive()) << sql.toStdString();
    }
    // Gives the first column of the first row, or an invalid QVariant when no row comes back,
    // which count() turns into 0.
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = runQuery(s.cnDat, sql, values);
        return q.next() ? q.value(0) : QVariant();
    }
    long long count(const QString& sql, const QVariantList& values = {}) {
        return value(sql, values).toLongLong();
    }

    // The rows of the named tables, each counted by its own statement.
    long long rowsLeft(std::initializer_list<const char*> tables) {
        // A table can be counted only if it has its statement here, so a new name passed to
        // rowsLeft() needs an entry too.
        static const QHash<QString, QString> counts = {
            {"SP", "Select count(*) from SP"},
            {"SPDet", "Select count(*) from SPDet"},
            {"SF1", "Select count(*) from SF1"},
            {"SF2", "Select count(*) from SF2"},
            {"File1", "Select count(*) from File1"},
            {"File2", "Select count(*) from File2"},
            {"MdlsDefM", "Select count(*) from MdlsDefM"},
            {"PrdEnt", "Select count(*) from PrdEnt"},
            {"PrdEntDet", "Select count(*) from PrdEntDet"}};
        long long rows = 0;
        for (const char* t : tables) rows += count(counts.value(QString::fromLatin1(t)));
        return rows;
    }

    // Puts in the groups before the accounts that name them, then products 1 and 2, both with unit
    // 1. The groups use "Insert or replace", so one already present under the same id does no
    // harm. The model gets its session and two decimals before a test types into it.
    void SetUp() override {
        for (auto [id, name, type] : {std::tuple{60, "Suppliers", "SUPL"},
                                      {61, "Duties", "LIAB"},
                                      {7, "Purchases", "PURC"}})
            exec(s.cnMst,
                 QStringLiteral("Insert or replace into ActGrpMst (ActGrpId, NewId, OldId, "
                                "ActGrpName, ActGrpType) values (?, 0, 0, ?, ?)"),
                 {id, QString::fromLatin1(name), QString::fromLatin1(type)});
        for (auto [id, name, grp] : {std::tuple{kSupplier, "RAJ STEELS", 60},
                                     {kOtherSupplier, "MEHTA TRADERS", 60},
                                     {kDiscAct, "DISCOUNT", 61},
                                     {kVatAct, "VAT INPUT", 61},
                                     {kSurAct, "SURCHARGE", 61},
                                     {kTotAct, "TOT", 61}})
            exec(s.cnMst,
                 QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                "ActUsrCode1) values (?, ?, 0, ?, ?, ?)"),
                 {id, s.intSelNewId, QString::fromLatin1(name), grp, QString::number(id)});
        for (int prd : {1, 2})
            exec(s.cnMst,
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                "values (?, ?, ?, ?, 1)"),
                 {prd, s.intSelNewId, QStringLiteral("SHEET %1").arg(prd),
                  QStringLiteral("S%1").arg(prd)});
        model.session = &s;
        model.intAmtDecimals = 2;
    }

    // The definition of kind 1 from the year's start with the given accounts.
    void define(bool vat = true) {
        // With vat false the definition has no VAT account, the case in which the tax has to find
        // its way into the purchase line.
        PostingAccounts a;
        a[PostingKind::Discount] = kDiscAct;
        if (vat) a[PostingKind::VAT] = kVatAct;
        a[PostingKind::Surcharge] = kSurAct;
        a[PostingKind::TOT] = kTotAct;
        ASSERT_TRUE(saveDefinition(s.cnSet, s.intSelNewId, s.intSelOldId, kVoucherDocId,
                                   QDate(2018, 4, 1), a));
    }

    // A line of the product typed into the entry row.
    void line(long long prdId, const QString& qty, const QString& rate,
              const QString& entry = QStringLiteral("12"),
              const QString& page = QStringLiteral("3")) {
        // Model rows count from 1 and the last one is the empty entry row, so rowCount() is the
        // row to fill. Once it has a product, appendRowAfterFilled() adds a new entry row for the
        // next call. Quantity and rate go through commit(), which works the amounts out; entry
        // number and page are plain texts.
        const int row = model.rowCount();
        model.setText(row, xcol::PrdId, QString::number(prdId));
        model.setText(row, xcol::UnitId, QStringLiteral("1"));
        model.appendRowAfterFilled(xcol::PrdId);
        ASSERT_TRUE(commit(row, xcol::Qty, qty));
        ASSERT_TRUE(commit(row, xcol::Rate, rate));
        model.setText(row, xcol::EntryNo, entry);
        model.setText(row, xcol::PageNo, page);
    }
    // The footer's rates typed, the cascade run as after a line's change.
    void rates(const QStringList& r) {
        // The order in which callers give the rates: discount 1, discount 2, VAT, surcharge,
        // turnover tax. A shorter list leaves the remaining fields as they were.
        const int fields[] = {kDiscRate, kLORate, kSTaxRate, kSurRate, kTOTRate};
        for (int i = 0; i < r.size(); ++i) footer.text[size_t(fields[i])] = r[i];
        footer.calc(model, -1);
    }
    // All four dates are the same day, which the due date check accepts, and the day lies after
    // the start of the posting definition made by define().
    VoucherHeader header(const QString& no = QStringLiteral("5")) {
        VoucherHeader h;
        h.docPref = QStringLiteral("PV");
        h.docNo = no;
        h.docDate = h.dueDate = h.billDate = h.orderDate = QDate(2018, 5, 10);
        h.partyId = kSupplier;
        return h;
    }
    // With the default, empty ids the voucher is saved as a new one; an edit passes the ids that
    // LoadVoucher() filled in.
    VoucherSaveResult save(const VoucherHeader& h, const DocumentIds& ids = {}) {
        VoucherSaveResult r = SaveVoucher(s, model, footer, h, ids, prompter);
        r.told.show(prompter);  // as the window shows it
        return r;
    }
    // The standard voucher: gross 1000.00 with every footer charge.
    void standard() {
        line(1, QStringLiteral("10"), QStringLiteral("100"));
        rates({QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("10"),
               QStringLiteral("1")});
    }
    // tag is File2's ChqNo, which marks the charge a line stands for: 6 the discounts, 7 VAT, 10
    // surcharge, 11 turnover tax, and empty for the purchase line.
    struct PostingLine {
        QString tag;
        long long actId;
        QString effect;
        double amt;
    };
    QList<PostingLine> postingLines(long long file1Id) {
        QList<PostingLine> out;
        // Ordered by id, so the lines come in the order they were written, and the expected lists
        // follow that order.
        QSqlQuery q = runQuery(s.cnDat,
                               QStringLiteral("Select ChqNo, ActId, ActEffect, Amt from File2 "
                                              "where File1Id = ? Order By File2Id"),
                               {file1Id});
        while (q.next())
            out << PostingLine{q.value(0).toString(), q.value(1).toLongLong(),
                               q.value(2).toString(), q.value(3).toDouble()};
        return out;
    }
    // Debits less credits of the lines, in paise, against the party's credit.
    void expectBalanced(long long file1Id) {
        // Amounts are rounded to whole paise before they are added, so that sums of doubles cannot
        // differ in the last digits. For the standard voucher 1000.00 - 145.00 + 34.20 + 3.42 +
        // 8.55 gives 90117 paise, the supplier's credit of 901.17.
        long long lines = 0;
        for (const PostingLine& l : postingLines(file1Id))
            lines += llround(l.amt * 100) * (l.effect == kDebit ? 1 : -1);
        EXPECT_EQ(lines, llround(value(QStringLiteral("Select DocAmt from File1 where File1Id = "
                                                      "?"),
                                       {file1Id})
                                     .toDouble() *
                                 100));
        EXPECT_EQ(value(QStringLiteral("Select ActEffect from File1 where File1Id = ?"), {file1Id})
                      .toString(),
                  kCredit);
    }
};

TEST_F(ExciseVoucherSave, FooterCascadeFollowsRatesAndTypedValues) {
    // 10 % of 1000 is 100, and 5 % of the remaining 900 is 45, which leaves 855. VAT of 4 % on
    // that is 34.20, surcharge is 10 % of the VAT, and turnover tax is 1 % of the 855. The net is
    // 855 + 34.20 + 3.42 + 8.55.
    standard();
    auto t = [&](int f) { return footer.text[size_t(f)]; };
    EXPECT_EQ(footer.gross, "1000.00");
    EXPECT_EQ(t(kDiscVal), "100.00");
    EXPECT_EQ(t(kLOVal), "45.00");
    EXPECT_EQ(footer.subTotal, "855.00");
    EXPECT_EQ(t(kSTaxVal), "34.20");
    EXPECT_EQ(t(kSurVal), "3.42");
    EXPECT_EQ(t(kTOTVal), "8.55");
    EXPECT_EQ(footer.net, "901.17");

    // A discount 1 value typed gives its rate and the cascade after it.
    footer.text[kDiscVal] = QStringLiteral("50");
    EXPECT_TRUE(footer.changed(model, kDiscVal, kDiscVal));
    // 50 of 1000 is 5 %. Discount 2 then takes 5 % of 950, which is 47.50, and leaves 902.50 for
    // the taxes.
    EXPECT_EQ(t(kDiscRate), "5.00");
    EXPECT_EQ(t(kLOVal), "47.50");
    EXPECT_EQ(footer.subTotal, "902.50");
    EXPECT_EQ(t(kSTaxVal), "36.10");
    EXPECT_EQ(t(kSurVal), "3.61");
    // The field typed in is not rewritten while it is typed in.
    EXPECT_EQ(t(kDiscVal), "50");

    // A typed VAT rate of 12.346 is tidied to 12.35 on leaving, and the
    // footer ends computed with 12.35.
    footer.text[kSTaxRate] = QStringLiteral("12.346");
    footer.left(model, kSTaxRate, kSTaxRate);
    EXPECT_EQ(t(kSTaxRate), "12.35");
    // With the rate as typed, 12.346, the tax would be 111.42; 111.46 shows that the tidied rate
    // was the one used.
    EXPECT_EQ(t(kSTaxVal), "111.46");  // 902.50 x 12.35 %

    // A line's change recomputes discount 1 from its rate.
    ASSERT_TRUE(commit(1, xcol::Qty, QStringLiteral("20")));
    // 20 at 100 make a gross of 2000, and the rate of 5 % that came from the typed 50 now gives
    // 100.00.
    footer.calc(model, -1);
    EXPECT_EQ(t(kDiscVal), "100.00");
}

TEST_F(ExciseVoucherSave, FooterRatesOverNothingStayAndAnEmptyVoucherIsZero) {
    footer.calc(model, -1);
    EXPECT_EQ(footer.gross, "0.00");
    EXPECT_EQ(footer.net, "0.00");
    // Typing waits for a gross; leaving runs the cascade once.
    footer.text[kDiscRate] = QStringLiteral("10");
    // changed() answers false while the gross is nought, so nothing is worked out during typing.
    EXPECT_FALSE(footer.changed(model, kDiscRate, kDiscRate));
    footer.left(model, kDiscRate, kDiscRate);
    EXPECT_EQ(footer.text[kDiscVal], "0.00");

    // Both discounts take the whole gross: a VAT value leaves its rate.
    line(1, QStringLiteral("1"), QStringLiteral("100"));
    // 100 % off 100 leaves a sub-total of 0. A VAT value of 7 over 0 has no rate, so the typed 4
    // stays, and no message is shown.
    rates({QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("4")});
    footer.text[kSTaxVal] = QStringLiteral("7");
    footer.changed(model, kSTaxVal, kSTaxVal);
    EXPECT_EQ(footer.text[kSTaxRate], "4");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ExciseVoucherSave, SaveWritesLinesStockRegisterPostingsAndTies) {
    define();
    // Both lines name product 1 with the same entry number and page, so they must share one
    // register entry while each gets a movement of its own.
    line(1, QStringLiteral("10"), QStringLiteral("60"));
    line(1, QStringLiteral("4"), QStringLiteral("100"));
    footer.calc(model, -1);
    const VoucherSaveResult r = save(header());
    ASSERT_TRUE(r.saved) << prompter.texts().join('|').toStdString();
    const long long spId = r.ids.spId;
    // Act1Id is the purchase account 3 and Act2Id the supplier. The search further down has to
    // take its party name from the second.
    EXPECT_EQ(value(QStringLiteral("Select Act1Id || '/' || Act2Id || '/' || DocId from SP where "
                                   "SPId = ?"),
                    {spId})
                  .toString(),
              QStringLiteral("3/%1/1").arg(kSupplier));
    EXPECT_EQ(count(QStringLiteral("Select File1Id from SP where SPId = ?"), {spId}),
              r.ids.file1Id);
    EXPECT_GT(r.ids.file1Id, 0);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SPDet where SPId = ?"), {spId}), 2);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SF2 where SF1Id = ?"), {r.ids.sf1Id}), 2);
    EXPECT_EQ(count(QStringLiteral("Select PartyId from SF1 where SF1Id = ?"), {r.ids.sf1Id}),
              kSupplier);
    // One entry for the product, entry and page; a movement per line naming
    // its line and stock line.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from PrdEnt")), 1);
    // The joins hold only if a movement names both its document line and its stock line, and if
    // these two carry the same serial. A count of 2 therefore proves the links as well as the
    // rows.
    EXPECT_EQ(
        count(QStringLiteral(
                  "Select count(*) from PrdEntDet E Join SPDet D On D.SPDetId = E.SPDetId Join "
                  "SF2 F On F.SF2Id = E.SF2Id And F.SrNo = D.SrNo where E.SPId = ? And E.DocId = "
                  "1 And E.PrdQty = D.Qty"),
              {spId}),
        2);
    // A voucher has two ties: the one with EngnId 1 leads to the account voucher, the one with
    // EngnId 2 to the stock document.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MdlsDefM where MdlId = 3 And MdlFrTrnId "
                                   "= ? And ((EngnId = 1 And EngnFrTrnId = ?) Or (EngnId = 2 And "
                                   "EngnFrTrnId = ?))"),
                    {spId, r.ids.file1Id, r.ids.sf1Id}),
              2);
    expectBalanced(r.ids.file1Id);
    // Search lists the supplier, not the purchase account.
    const QList<DocSearchRow> found = shownRead(
        prompter, [&](WriteResult& told) { return searchDocuments(s, kVoucherDocId, told); });
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].party, "RAJ STEELS");

    // The number taken meanwhile moves on without a word.
    model.clear();
    line(2, QStringLiteral("1"), QStringLiteral("10"));
    footer.calc(model, -1);
    prompter.clear();
    // header() gives number 5 again, which the first voucher holds, so the save takes 6 and
    // reports it in docNo.
    const VoucherSaveResult second = save(header());
    ASSERT_TRUE(second.saved);
    EXPECT_EQ(second.docNo, 6);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ExciseVoucherSave, AccountLinesFollowTheDefinitionInForce) {
    struct Case {
        const char* name;
        int definition;  // 0 none (asked, Yes), 1 all four accounts, 2 without VAT
        QList<PostingLine> lines;
    };
    // The discounts post as one line, 100 + 45 = 145. Without a VAT account the 34.20 joins the
    // purchase line, giving 1034.20. Without a definition the whole net of 901.17 is a single
    // purchase line. All three come to the same supplier amount.
    const QList<Case> cases = {
        {"all accounts",
         1,
         {{"", 3, kDebit, 1000.00},
          {"6", kDiscAct, kCredit, 145.00},
          {"7", kVatAct, kDebit, 34.20},
          {"10", kSurAct, kDebit, 3.42},
          {"11", kTotAct, kDebit, 8.55}}},
        {"no VAT account",
         2,
         {{"", 3, kDebit, 1034.20},
          {"6", kDiscAct, kCredit, 145.00},
          {"10", kSurAct, kDebit, 3.42},
          {"11", kTotAct, kDebit, 8.55}}},
        {"no definition", 0, {{"", 3, kDebit, 901.17}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Definitions of the case before are removed, so that only the one made for this case, or
        // none, is in force.
        exec(s.cnSet, QStringLiteral("Delete from TaxSet2"));
        exec(s.cnSet, QStringLiteral("Delete from TaxSet1"));
        if (c.definition > 0) define(c.definition == 1);
        // Without a definition the save asks whether to go on, so the answer must be waiting
        // before save() is called.
        if (c.definition == 0) prompter.answer(MsgAnswer::Yes);
        model.clear();
        // The cases share the fixture's model and footer; both are emptied, or the lines of one
        // case would add to the next.
        footer.reset();
        standard();
        const VoucherSaveResult r = save(header());
        ASSERT_TRUE(r.saved);
        const QList<PostingLine> got = postingLines(r.ids.file1Id);
        ASSERT_EQ(got.size(), c.lines.size());
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].tag, c.lines[i].tag);
            EXPECT_EQ(got[i].actId, c.lines[i].actId);
            EXPECT_EQ(got[i].effect, c.lines[i].effect);
            EXPECT_DOUBLE_EQ(got[i].amt, c.lines[i].amt);
        }
        EXPECT_DOUBLE_EQ(
            value(QStringLiteral("Select DocAmt from File1 where File1Id = ?"), {r.ids.file1Id})
                .toDouble(),
            901.17);
        expectBalanced(r.ids.file1Id);
    }
}

TEST_F(ExciseVoucherSave, ChecksRefuseInTheirOrderAndWriteNothing) {
    define();
    line(1, QStringLiteral("1"), QStringLiteral("100"));
    footer.calc(model, -1);
    // Order 7 belongs to the other supplier, so naming it in a voucher of kSupplier is the
    // mismatch the second case needs.
    exec(s.cnDat,
         QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocPref, DocNo, "
                        "ActId, DocDate) values (7, ?, ?, 2, 'PO', 3, ?, '2018-05-01')"),
         {s.intSelNewId, s.intSelOldId, kOtherSupplier});
    struct Case {
        const char* name;
        std::function<void(VoucherHeader&)> change;
        QString message;
        QString focus;
    };
    // Each case changes one thing in a header that is otherwise accepted. The last changes nothing
    // and shows the limit: a due date equal to the document's date passes, one day earlier does
    // not.
    const QList<Case> cases = {
        {"no party", [](VoucherHeader& h) { h.partyId = 0; }, kSelectPartyMessage, "TxtParty"},
        {"order of another party", [](VoucherHeader& h) { h.orderId = 7; }, kOrderPartyMismatch,
         "CmbParty"},
        {"due date a day early", [](VoucherHeader& h) { h.dueDate = h.docDate.addDays(-1); },
         kDueDateMessage, "DTPDueDate"},
        {"due date the same day", [](VoucherHeader&) {}, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.clear();
        VoucherHeader h = header();
        c.change(h);
        WriteResult told;
        // ValidForm() answers nothing when the voucher may be saved. A refusal carries its message
        // and the field to go to without showing the message, so the test puts it on the prompter
        // itself.
        const std::optional<Refusal> refusal = ValidForm(s, model, footer, h, told);
        told.show(prompter);
        if (refusal) refusal->message.showOn(prompter);
        EXPECT_EQ(!refusal, c.message.isEmpty());
        EXPECT_EQ(refusal ? refusal->focus : QString(), c.focus);
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SP")), 0);
}

TEST_F(ExciseVoucherSave, PurchaseOrderIsFoundAndCopied) {
    exec(s.cnDat,
         QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocPref, DocNo, "
                        "ActId, DocDate, DiscRate, DiscVal, STaxRate, STaxVal) values "
                        "(7, ?, ?, 2, 'PO', 3, ?, '2018-05-01', 10, 20, 4, 7.2)"),
         {s.intSelNewId, s.intSelOldId, kSupplier});
    // The first line has no unit and the second no rate, the two gaps that copying has to fill.
    exec(s.cnDat, QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, UnitId, "
                                 "Qty, Rate, Disc1Rate, Disc1Val) values (1, 7, 1, 1, 0, 5, 40, "
                                 "0, 0), (2, 7, 2, 2, 1, 3, 0, 0, 0)"));
    WriteResult read;
    // The text is prefix and number together; blanks around it and letter case do not matter. An
    // order that is not found answers 0.
    EXPECT_EQ(findVoucherOrder(s, QStringLiteral(" po3 "), read), 7);
    EXPECT_EQ(findVoucherOrder(s, QStringLiteral("PO4"), read), 0);
    const VoucherOrder o = readVoucherOrder(s, 7, read);
    EXPECT_EQ(o.partyId, kSupplier);
    // The voucher's own prefix and number are set before copying, because the copied lines take
    // "PV 12" from them as their entry number.
    model.prefix = QStringLiteral("PV");
    model.number = QStringLiteral("12");
    model.partyId = kSupplier;
    copyVoucherOrder(s, o, model, footer, read);
    // Two copied lines and the empty entry row, which already has its serial 3.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.text(3, xcol::Sr), "3");
    EXPECT_EQ(model.text(1, xcol::UnitId), "1");  // the product's first unit
    EXPECT_EQ(model.text(1, xcol::TotAmount), "200.00");
    EXPECT_EQ(model.text(2, xcol::Rate), "1.00");  // no rate anywhere
    EXPECT_EQ(model.text(2, xcol::Amount), "3.00");
    EXPECT_EQ(model.text(1, xcol::EntryNo), "PV 12");
    EXPECT_EQ(footer.gross, "203.00");
    // The order's discount value is taken over as it stands: 10 % of 203 would have been 20.30.
    EXPECT_EQ(footer.text[kDiscVal], "20.00");
    EXPECT_EQ(footer.net, "190.20");  // 203 - 20 + 7.20
}

TEST_F(ExciseVoucherSave, EditKeepsLinesMovesDatesAndUrdShowsBack) {
    define();
    line(1, QStringLiteral("2"), QStringLiteral("50"));
    model.chooseTaxType(1, 3);  // URD
    footer.calc(model, -1);
    const VoucherSaveResult r = save(header());
    ASSERT_TRUE(r.saved);
    // The choice of tax type is stored with the line as the code "11", and loading has to turn
    // that back into URD.
    EXPECT_EQ(
        value(QStringLiteral("Select PrdExt5 from SPDet where SPId = ?"), {r.ids.spId}).toString(),
        "11");

    ExciseVoucherModel shown;
    VoucherFooter shownFooter;
    VoucherHeader h;
    DocumentIds ids;
    WriteResult read;
    // Loads into a fresh model, footer, header and ids, so nothing the fixture still holds can
    // pass for something read back.
    ASSERT_TRUE(LoadVoucher(s, r.ids.spId, shown, shownFooter, h, ids, read));
    EXPECT_EQ(shown.text(1, xcol::TaxType), "URD");
    EXPECT_EQ(h.partyId, kSupplier);
    EXPECT_EQ(ids.file1Id, r.ids.file1Id);
    EXPECT_EQ(shownFooter.net, footer.net);

    // Edited to another date and a discount: the lines stay, the register
    // movements and ties take the date.
    h.docDate = h.dueDate = QDate(2018, 6, 1);
    shownFooter.text[kDiscRate] = QStringLiteral("10");
    shownFooter.calc(shown, -1);
    // The loaded ids make this an edit of the same voucher. The due date was moved along with the
    // document's date, since leaving it at 10 May would put it before 1 June, which the checks
    // refuse.
    const VoucherSaveResult again = SaveVoucher(s, shown, shownFooter, h, ids, prompter);
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(again.ids.file1Id, r.ids.file1Id);
    // The line must come through load and save unchanged, its tax type code included, and must not
    // be written twice.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SPDet where SPId = ? And Qty = 2 And "
                                   "PrdExt5 = '11'"),
                    {r.ids.spId}),
              1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from PrdEntDet where SPId = ? And DocDate = "
                                   "'2018-06-01'"),
                    {r.ids.spId}),
              1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MdlsDefM where MdlFrTrnId = ? And "
                                   "MdlFrDate = '2018-06-01'"),
                    {r.ids.spId}),
              2);
    // The voucher was first saved without a discount, so the line with tag 6 comes in with this
    // edit.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from File2 where File1Id = ? And ChqNo = '6'"),
                    {r.ids.file1Id}),
              1);
    expectBalanced(r.ids.file1Id);
}

// An edited voucher brings its account lines up to date where they stand:
// a line whose tag it writes keeps its id, a tax it no longer has loses its
// line, a less-other line goes, a line of a tag it never writes stays, and a
// tax that comes back gets a line of its own again.
TEST_F(ExciseVoucherSave, AnEditUpdatesItsAccountLinesInPlace) {
    define();
    standard();
    const VoucherSaveResult r = save(header());
    ASSERT_TRUE(r.saved);
    const long long file1Id = r.ids.file1Id;
    // Maps each tag to its line's id, so two saves can be compared for lines kept, dropped and
    // added. Keys sort as text, which is why "10" comes before "6" in the expected list.
    auto idsByTag = [&] {
        QMap<QString, long long> ids;
        QSqlQuery q =
            runQuery(s.cnDat, QStringLiteral("Select ChqNo, File2Id from File2 where File1Id = ?"),
                     {file1Id});
        while (q.next()) ids.insert(q.value(0).toString(), q.value(1).toLongLong());
        return ids;
    };
    // Two lines added by hand to the account voucher: tag 9 is the less-other line that an edit
    // removes, tag 30 one that the save never writes. Their amount is 0, so the balance is not
    // disturbed.
    for (const char* tag : {"9", "30"})
        exec(s.cnDat,
             QStringLiteral("Insert Into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, "
                            "ChqNo) Select max(File2Id) + 1, ?, 7, 3, '1', 0, ? from File2"),
             {file1Id, QString::fromLatin1(tag)});
    const QMap<QString, long long> before = idsByTag();
    ASSERT_EQ(before.keys(), (QStringList{"", "10", "11", "30", "6", "7", "9"}));

    // Each edit starts from the voucher as it stands in the database and changes the VAT rate
    // alone. It returns the lines' ids after the save.
    auto edit = [&](const QString& vatRate) {
        ExciseVoucherModel shown;
        VoucherFooter shownFooter;
        VoucherHeader h;
        DocumentIds ids;
        WriteResult read;
        EXPECT_TRUE(LoadVoucher(s, r.ids.spId, shown, shownFooter, h, ids, read));
        shownFooter.text[kSTaxRate] = vatRate;
        shownFooter.calc(shown, -1);
        EXPECT_TRUE(SaveVoucher(s, shown, shownFooter, h, ids, prompter).saved);
        return idsByTag();
    };
    const QMap<QString, long long> noVat = edit(QStringLiteral("0"));
    EXPECT_FALSE(noVat.contains("7"));
    EXPECT_FALSE(noVat.contains("9"));
    // A tag that was not there before would read as id 0 from the earlier map and fail the
    // comparison, so this also catches lines that should not have been added.
    for (const QString& tag : noVat.keys()) EXPECT_EQ(noVat[tag], before[tag]) << tag.toStdString();
    // Tag 10 is not asked for: surcharge is worked out on the VAT and falls to nought with it.
    EXPECT_TRUE(noVat.contains("") && noVat.contains("6") && noVat.contains("11") &&
                noVat.contains("30"));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from File2 where File1Id = ? And ChqNo = '30' "
                                   "And Amt = 0"),
                    {file1Id}),
              1);

    const QMap<QString, long long> vatAgain = edit(QStringLiteral("4"));
    ASSERT_TRUE(vatAgain.contains("7"));
    // The line is a new one, with an id above all those the voucher had before its VAT line was
    // dropped.
    EXPECT_GT(vatAgain["7"], *std::max_element(before.cbegin(), before.cend()));
    EXPECT_EQ(vatAgain[""], before[""]);
    EXPECT_EQ(vatAgain["6"], before["6"]);
    // 4 % of the sub-total of 855, the same tax as in the first save.
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("Select Amt from File2 where File1Id = ? And ChqNo = '7'"), {file1Id})
            .toDouble(),
        34.20);
    expectBalanced(file1Id);
}

// A line taxed without a tax type shows its tax as nought, but its total,
// the gross and the net stay those that were saved.
TEST_F(ExciseVoucherSave, ALineTaxedWithoutATypeShowsBackItsSavedTotal) {
    define();
    // 2 at 50 make 100, and 5 % tax brings the line to 105. No tax type is chosen, which is the
    // point of the test.
    line(1, QStringLiteral("2"), QStringLiteral("50"));
    ASSERT_TRUE(commit(1, xcol::TaxPct, QStringLiteral("5")));
    ASSERT_EQ(model.text(1, xcol::TotAmount).toDouble(), 105.0);
    footer.calc(model, -1);
    const VoucherSaveResult r = save(header());
    ASSERT_TRUE(r.saved);
    ASSERT_EQ(
        value(QStringLiteral("Select STax1Val from SPDet where SPId = ?"), {r.ids.spId}).toDouble(),
        5.0);

    ExciseVoucherModel shown;
    VoucherFooter shownFooter;
    VoucherHeader h;
    DocumentIds ids;
    WriteResult read;
    ASSERT_TRUE(LoadVoucher(s, r.ids.spId, shown, shownFooter, h, ids, read));
    EXPECT_EQ(shown.text(1, xcol::TaxType), "");
    // The tax is shown as 0 although 5 was saved, so the total of 105.00 cannot have been added up
    // from the cells shown; it has to come from what was saved.
    EXPECT_EQ(shown.text(1, xcol::TaxVal), "0");
    EXPECT_EQ(shown.text(1, xcol::TotAmount), "105.00");
    EXPECT_EQ(shownFooter.gross, footer.gross);
    EXPECT_EQ(shownFooter.net, footer.net);
    // Saved again from the window, whose footer sums the taxes shown, the
    // account voucher still balances.
    shownFooter.calc(shown, -1);
    const VoucherSaveResult again = SaveVoucher(s, shown, shownFooter, h, ids, prompter);
    ASSERT_TRUE(again.saved);
    expectBalanced(r.ids.file1Id);
}

// An edited voucher whose account voucher is gone, its tie left or gone
// too: nothing is saved and the window is told to let it go.
TEST_F(ExciseVoucherSave, AnEditWhoseAccountVoucherIsGoneSavesNothing) {
    // The first pass leaves the tie to the missing account voucher in place, the second removes it
    // too. Both must end in the same refusal.
    for (const bool tieGoneToo : {false, true}) {
        SCOPED_TRACE(tieGoneToo ? "tie gone too" : "tie left");
        define();
        line(1, QStringLiteral("2"), QStringLiteral("50"));
        footer.calc(model, -1);
        const VoucherSaveResult r = save(header());
        ASSERT_TRUE(r.saved);
        exec(s.cnDat, QStringLiteral("Delete from File2"));
        exec(s.cnDat, QStringLiteral("Delete from File1"));
        if (tieGoneToo) exec(s.cnDat, QStringLiteral("Delete from MdlsDefM where EngnId = 1"));
        // Counted after the deletions, so the comparison below shows that the refused save neither
        // added a tie nor removed one.
        const long long ties = count(QStringLiteral("Select count(*) from MdlsDefM"));

        ExciseVoucherModel shown;
        VoucherFooter shownFooter;
        VoucherHeader h;
        DocumentIds ids;
        WriteResult read;
        // Loading still succeeds without the account voucher; it is the save that notices the
        // loss.
        ASSERT_TRUE(LoadVoucher(s, r.ids.spId, shown, shownFooter, h, ids, read));
        // The new date serves as a marker: a document found with 1 June afterwards would mean that
        // part of the edit had been written.
        h.docDate = h.dueDate = QDate(2018, 6, 1);
        prompter.clear();
        VoucherSaveResult again = SaveVoucher(s, shown, shownFooter, h, ids, prompter);
        again.told.show(prompter);
        EXPECT_FALSE(again.saved);
        // dataProblem sets this refusal apart from an ordinary failed save and is what tells the
        // window to let the voucher go.
        EXPECT_TRUE(again.dataProblem);
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, kVoucherDataProblem);
        EXPECT_EQ(prompter.shown()[0].title, QStringLiteral("Informative message"));
        EXPECT_EQ(prompter.shown()[0].icon, MsgIcon::Exclamation);
        // The missing account voucher must not be made anew by the edit either.
        EXPECT_EQ(count(QStringLiteral("Select count(*) from File1")), 0);
        EXPECT_EQ(count(QStringLiteral("Select count(*) from MdlsDefM")), ties);
        EXPECT_EQ(count(QStringLiteral("Select count(*) from SP where DocDate = '2018-06-01'")), 0);
        // Removes this pass's document, so that the next pass saves its own without it.
        exec(s.cnDat, QStringLiteral("Delete from SP"));
    }
}

TEST_F(ExciseVoucherSave, DeleteIsRefusedAfterASaleElseTakesEverything) {
    define();
    line(1, QStringLiteral("2"), QStringLiteral("50"));
    footer.calc(model, -1);
    const VoucherSaveResult r = save(header());
    ASSERT_TRUE(r.saved);
    const long long entry = count(QStringLiteral("Select PrdEntId from PrdEnt"));
    // Stands for a sale: a movement of kind 2 under another document, 999, on the entry the
    // voucher brought in.
    exec(s.cnDat,
         QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, "
                        "PrdQty) values (900, ?, 2, 999, 1)"),
         {entry});
    prompter.clear();
    // DelValid() only checks and deletes nothing. Its result converts to false on a refusal and
    // holds the message until it is shown.
    const WriteResult sold = DelValid(s, r.ids.spId);
    EXPECT_FALSE(sold);
    sold.show(prompter);
    EXPECT_EQ(prompter.texts(), QStringList{kVoucherSoldFrom});

    exec(s.cnDat, QStringLiteral("Delete from PrdEntDet where PrdEntDetId = 900"));
    ASSERT_TRUE(DelValid(s, r.ids.spId));
    // DelData() is called only after DelValid() has agreed, and the same order is needed wherever
    // a voucher is deleted.
    ASSERT_TRUE(DelData(s, r.ids.spId));
    EXPECT_EQ(rowsLeft({"SP", "SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM", "PrdEntDet"}),
              0);
    // The register entry itself outlives the voucher; only its movements are deleted.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from PrdEnt")), 1);
}

// Which movements refuse the delete: a sale (kind 2 or 4) on an entry the
// voucher's own movements (kind 1) name; not another kind on its entry, a
// sale on another entry, nor a sale on an entry that only a movement of
// another kind under the voucher's id names. An unreadable register fails
// the check with its report.
TEST_F(ExciseVoucherSave, DeleteCheckLooksForSalesOnTheVouchersOwnEntries) {
    define();
    line(1, QStringLiteral("2"), QStringLiteral("50"));
    footer.calc(model, -1);
    const VoucherSaveResult r = save(header());
    ASSERT_TRUE(r.saved);
    const long long entry = count(QStringLiteral("Select PrdEntId from PrdEnt"));
    // An id other than the voucher's own entry, for movements that must not count against it.
    const long long other = entry + 50;
    struct Case {
        const char* what;
        QList<QVariantList> moves;  // PrdEntId, DocId, SPId of each added movement
        bool refused;
    };
    // The last case puts two movements on the other entry: one of kind 5 under this voucher's id,
    // then a sale. As the voucher's own movement there is not of kind 1, the sale does not block
    // the delete.
    const Case cases[] = {
        {"a sale of kind 2", {{entry, 2, 999}}, true},
        {"a sale of kind 4", {{entry, 4, 999}}, true},
        {"a movement of kind 3", {{entry, 3, 999}}, false},
        {"a sale on another entry", {{other, 2, 999}}, false},
        {"a sale on an entry of another kind's movement",
         {{other, 5, r.ids.spId}, {other, 2, 999}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long long id = 900;
        // The new row's id is put in front of the three values of the case, which have to stand in
        // the order of the insert's columns. Ids start at 900, so the clean-up after each case can
        // tell them from the voucher's own movement.
        for (const QVariantList& m : c.moves)
            exec(s.cnDat,
                 QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, "
                                "PrdQty) values (?, ?, ?, ?, 1)"),
                 QVariantList{id++} + m);
        prompter.clear();
        const WriteResult st = DelValid(s, r.ids.spId);
        EXPECT_EQ(st.ok, !c.refused);
        st.show(prompter);
        EXPECT_EQ(prompter.texts(), c.refused ? QStringList{kVoucherSoldFrom} : QStringList{});
        exec(s.cnDat, QStringLiteral("Delete from PrdEntDet where PrdEntDetId >= 900"));
    }

    // Renaming the table makes the check's own query fail. A register that cannot be read must
    // refuse the delete, and must not pass for one without sales.
    exec(s.cnDat, QStringLiteral("Alter Table PrdEntDet Rename To PrdEntDetGone"));
    prompter.clear();
    const WriteResult unread = DelValid(s, r.ids.spId);
    EXPECT_FALSE(unread);
    unread.show(prompter);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("(DelValid) no such table: PrdEntDet"));
    EXPECT_EQ(prompter.shown()[0].title, kTitleInformation);
    EXPECT_EQ(prompter.shown()[0].icon, MsgIcon::Information);
}

TEST_F(ExciseVoucherSave, FailedSaveLeavesNothingAndARetryWritesAfresh) {
    define();
    line(1, QStringLiteral("2"), QStringLiteral("50"));
    footer.calc(model, -1);
    // The trigger stops the save at the account lines, so the document, its stock, register entry
    // and ties must all be undone if any were already written.
    exec(s.cnDat, QStringLiteral("Create Trigger refuse_lines Before Insert On File2 Begin Select "
                                 "Raise(Abort, 'disk full'); End"));
    const VoucherSaveResult failed = save(header());
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(prompter.shown().size(), 1);
    // Includes PrdEnt: an entry made for the failed voucher must go as well, unlike after a
    // delete, where it stays.
    EXPECT_EQ(rowsLeft({"SP", "SPDet", "SF1", "SF2", "File1", "MdlsDefM", "PrdEnt", "PrdEntDet"}),
              0);
    exec(s.cnDat, QStringLiteral("Drop Trigger refuse_lines"));
    // The same model and footer are saved once more with empty ids, so the failed attempt must not
    // have left them unusable. The single movement shows that nothing was written twice.
    const VoucherSaveResult retry = save(header());
    ASSERT_TRUE(retry.saved);
    EXPECT_EQ(
        count(QStringLiteral("Select count(*) from PrdEntDet where SPId = ?"), {retry.ids.spId}),
        1);
}

TEST_F(ExciseVoucherSave, RecalculationLeavesSavedVouchersAsTheyAre) {
    // Each voucher saved, then recalculated: its lines, header, stock,
    // register movements and account voucher come out as the save wrote
    // them. Then figures spoilt by hand are worked out again to the same.
    struct TypedLine {
        // Cells are typed in the order listed, after quantity and rate. A taxType of -1 leaves the
        // line without a type.
        QString qty, rate;
        QList<std::pair<int, QString>> cells;  // typed after quantity and rate
        int taxType = -1;                      // index into lineTaxTypes()
    };
    struct Case {
        const char* name;
        long long party;
        QList<TypedLine> lines;
        QStringList rates;  // discount 1, discount 2, VAT, surcharge, TOT
    };
    // Gives the two suppliers their types in the master data, 1 and 3. The loop below sets the
    // same numbers on the model, and the two must agree for the recalculation to reach the figures
    // that were typed.
    exec(s.cnMst, QStringLiteral("Insert into ActDet (ActId, MType) values (?, 1), (?, 3)"),
         {kSupplier, kOtherSupplier});
    define();
    // The figures are chosen to leave fractions of a paisa: 7 at 33.33 is 233.31, and 10 % off
    // that is 23.331. Rounding at a different step than the save would change a stored amount and
    // show up in the comparison.
    const QList<Case> cases = {
        {"duty by rate with cesses",
         kSupplier,
         {{"8", "125", {{xcol::ExRate, "10"}, {xcol::ECessRate, "2"}, {xcol::HECessRate, "1"}}}},
         {"5", "0", "4", "10"}},
        {"second discount on lines and footer",
         kSupplier,
         {{"7", "33.33", {{xcol::Disc1Rate, "10"}, {xcol::Disc2Rate, "5"}, {xcol::TaxPct, "5"}}, 0},
          {"3", "19.99", {{xcol::Disc2Rate, "2.5"}, {xcol::ExRate, "12.5"}}, 3}},
         {"10", "5", "4"}},
        {"duty per unit whatever the rate",
         kOtherSupplier,
         {{"4",
           "250",
           {{xcol::ExRate, "10"},
            {xcol::ExPerUnit, "2.5"},
            {xcol::ECessRate, "2"},
            {xcol::HECessRate, "1"},
            {xcol::TaxPct, "4"}},
           2}},
         {"0", "0", "4", "10"}},
        {"turnover tax and surcharge on the sub-total",
         kSupplier,
         {{"13",
           "77.77",
           {{xcol::Disc1Rate, "3"}, {xcol::ExRate, "8"}, {xcol::TaxPct, "12.5"}},
           0}},
         {"2", "1.5", "4", "10", "1"}},
    };
    // Turns the rows of the tables a voucher is kept in into lines of text, so that two states can
    // be compared whole. File2 is read without its own id and sorted by tag, so account lines may
    // get new ids without counting as a difference.
    auto dump = [&] {
        QStringList rows;
        for (const char* sql :
             {"Select * from SP Order By SPId", "Select * from SPDet Order By SPDetId",
              "Select * from SF1 Order By SF1Id", "Select * from SF2 Order By SF2Id",
              "Select * from PrdEnt Order By PrdEntId",
              "Select * from PrdEntDet Order By PrdEntDetId",
              "Select * from MdlsDefM Order By MdlDefMId", "Select * from File1 Order By File1Id",
              "Select File1Id, GrpId, ActId, ActEffect, Amt, ChqNo from File2 Order By File1Id, "
              "ChqNo"}) {
            QSqlQuery q = runQuery(s.cnDat, QString::fromLatin1(sql));
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
                rows << cells.join('|');
            }
        }
        return rows;
    };
    // Runs over the whole family, so the number expected is that of all vouchers saved so far,
    // each recalculated and none left as unchanged.
    auto recalc = [&](int documents) {
        const RecalcOutcome out = RecalcDocuments(s, excisePurchaseFamily(), RecalcSettings{});
        ASSERT_TRUE(out.status.ok) << out.status.message().toStdString();
        EXPECT_EQ(out.documents, documents);
        EXPECT_EQ(out.recalculated, documents);
        EXPECT_EQ(out.leftUnchanged, 0);
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.clear();
        footer.reset();
        // Set before the lines are typed, because the duty of a line depends on the party's type.
        model.intPartyMType = c.party == kSupplier ? 1 : 3;
        for (const TypedLine& l : c.lines) {
            const int row = model.rowCount();
            // Alternates the products: row 1 takes product 2, row 2 takes product 1.
            line(1 + row % 2, l.qty, l.rate);
            for (const auto& [column, text] : l.cells) ASSERT_TRUE(commit(row, column, text));
            model.chooseTaxType(row, l.taxType);
        }
        // The footer comes last, as its cascade starts from the sum of the finished lines.
        rates(c.rates);
        // Numbers 5, 6, 7 and 8, one for each case, so no save has to move on to a free number.
        VoucherHeader h = header(QString::number(5 + saved));
        h.partyId = c.party;
        ASSERT_TRUE(save(h).saved);
        ++saved;
        // Taken after each save and compared after the recalculation, so earlier vouchers are
        // checked again along with the new one.
        const QStringList before = dump();
        recalc(saved);
        EXPECT_EQ(dump(), before);
    }
    const QStringList before = dump();
    // Spoils only worked-out figures; quantities, rates and percentages stay, as the recalculation
    // starts from them. Duty per unit is spoilt further down for kSupplier alone, since for the
    // other supplier it was typed in and could not be worked out again.
    exec(s.cnDat, QStringLiteral("Update SPDet set Disc1Val = 0, Disc2Val = 0, EDVal = 1, "
                                 "ECessVal = 0, STax1Val = 0"));
    // A manufacturer's duty per unit follows from the duty.
    exec(s.cnDat,
         QStringLiteral("Update SPDet set ExPUnit = ExPUnit + 1 where SPId In (Select SPId from SP "
                        "where Act2Id = ?)"),
         {kSupplier});
    exec(s.cnDat, QStringLiteral("Update SP set DiscVal = 0, LessOthVal = 0, STaxVal = 0, SurVal = "
                                 "0, TOTVal = 0"));
    exec(s.cnDat, QStringLiteral("Update File1 set DocAmt = 1"));
    recalc(saved);
    // Compared with the state before the spoiling, which proves that the figures are really
    // restored and not merely left steady.
    EXPECT_EQ(dump(), before);
}

}  // namespace excise_voucher_save_test
