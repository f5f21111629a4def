// A sales invoice saved, read back, edited and deleted on a real year file:
// what each table holds afterwards, to the paisa.
#include <gtest/gtest.h>

#include <algorithm>

#include "company_fixture.h"
#include "core/result_notes.h"

#include "accounts/bill_save.h"
#include "core/shown.h"
#include "invoice_save_fixture.h"
#include "masters/quick_stock.h"
#include "platform/database.h"
#include "stored_columns.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace invoice_save_test {

// The invoice is ten bolts for 1234.50 plus two taxes of 111.11, 1456.72 in total, and the test
// follows that figure through the document, stock, voucher and open-item tables. It runs for a
// debtor and for the cash account, which differ in one point: a save to the debtor leaves an open
// item, a cash sale leaves none.
TEST_F(InvoiceSave, GstInvoiceWritesItsRowsAndPostsTheNetToSales) {
    struct Case {
        long long party;
        int openItems;
    };
    for (const Case c : {Case{kDebtor, 1}, Case{kCash, 0}}) {
        SCOPED_TRACE(c.party);
        gstInvoice(c.party);
        // Both saves go into the same year file, so the party's id serves as a number that the
        // other case has not used.
        header.docNo = QString::number(c.party);
        const SaveResult r = save();
        // The prompter's texts are streamed into the failure, so a save that was refused shows its
        // reason in the test log.
        ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
        const long long sp = r.ids.spId;
        // 1234.50 + 111.11 + 111.11 is 1456.72, and 0.28 more brings it to the whole amount
        // 1457.00. The difference is stored with the document, not recomputed from it.
        EXPECT_EQ(
            Money::fromVariant(value(QStringLiteral("Select RoundUp from SP where SPId = ?"), {sp}))
                .toString(),
            QStringLiteral("0.28"));
        // Ext1 packs several things by position: twelve places for the balance quantity, blank
        // here as none was typed, then two one-character flags. The reader depends on the padding,
        // so the width may not change.
        EXPECT_EQ(value(QStringLiteral("Select Ext1 from SP where SPId = ?"), {sp}).toString(),
                  QString(12, QLatin1Char(' ')) + QStringLiteral("00"));
        // 9 % of 1234.50 is 111.105, which is kept as 111.11; the stored value is the rounded one.
        EXPECT_EQ(Money::fromVariant(
                      value(QStringLiteral("Select STax1Val from SPDet where SPId = ?"), {sp}))
                      .toString(),
                  QStringLiteral("111.11"));
        EXPECT_EQ(Money::fromVariant(
                      value(QStringLiteral("Select SGSTVal from SPDet where SPId = ?"), {sp}))
                      .toString(),
                  QStringLiteral("111.11"));
        EXPECT_EQ(
            value(QStringLiteral("Select Qty from SF2 where SF1Id = ?"), {r.ids.sf1Id}).toDouble(),
            10);
        EXPECT_EQ(
            Money::fromVariant(value(QStringLiteral("Select DocAmt from File1 where File1Id = ?"),
                                     {r.ids.file1Id}))
                .toString(),
            QStringLiteral("1457.00"));
        // No definition names accounts here, so one line with an empty tag credits account 2 with
        // the whole net, taxes and round-off included. The party's debit is not a File2 line; it
        // stands in the File1 row.
        EXPECT_EQ(postings(r.ids.file1Id), QStringList{QStringLiteral("Cr 1457.00 \"\" 2")});
        // Counting by account proves both directions: the debtor must have exactly one open item,
        // and the cash account must have none, as nothing stays to be collected from it.
        EXPECT_EQ(
            value(QStringLiteral("Select Count(*) from AgA1 where ActId = ?"), {c.party}).toInt(),
            c.openItems);
        if (c.openItems) {
            EXPECT_EQ(
                Money::fromVariant(
                    value(QStringLiteral("Select DocAmt from AgA1 where ActId = ?"), {c.party}))
                    .toString(),
                QStringLiteral("1457.00"));
        }
        // Ids above 0 show that the save recorded a tie to accounts and one to stock; what the two
        // rows hold is checked in AccountVoucherAndEngineTies.
        EXPECT_GT(r.ids.acMdlDefMId, 0);
        EXPECT_GT(r.ids.stkMdlDefMId, 0);
    }
}

// Without a posting definition in force the clerk is told, before anything
// is written, that the whole net goes to Sales, and may stop to define one;
// going on posts as before.
TEST_F(InvoiceSave, WithoutADefinitionInForceTheSaveAsksFirst) {
    gstInvoice(kDebtor);
    // The expected question comes from the same function and the header's date, so the comparisons
    // below pin when it is asked; the wording is pinned separately, by the check for the screen's
    // name.
    const QStringList question{
        noPostingDefinitionQuestion(header.docDate, QStringLiteral("Sales"))};
    EXPECT_TRUE(question[0].contains(QStringLiteral("Accounts Posting Setting")));
    prompter().answer(MsgAnswer::No);
    EXPECT_FALSE(save().saved);
    EXPECT_EQ(prompter().texts(), question);
    // No must leave SP empty: the question comes ahead of the first insert, so there is no
    // half-written invoice to take back.
    EXPECT_EQ(value(QStringLiteral("Select Count(*) from SP")).toInt(), 0);
    prompter().clear();
    prompter().answer(MsgAnswer::Yes);
    // The same model and header are saved again after the refusal. They must have come through it
    // unchanged, since the postings below are those of a first save.
    const SaveResult r = save();
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(prompter().texts(), question);
    EXPECT_EQ(postings(r.ids.file1Id), QStringList{QStringLiteral("Cr 1457.00 \"\" 2")});

    // The invoice is dated 10 May 2023, after the definition's date of 1 April, so the definition
    // applies to it. It names one account, for the discount, and that is enough to silence the
    // question.
    discountDefinition();  // in force from 1 April
    prompter().clear();
    // Number 1 went to the invoice just saved, so this one gets a number of its own.
    header.docNo = QStringLiteral("2");
    ASSERT_TRUE(save().saved);
    EXPECT_TRUE(prompter().texts().isEmpty());
}

// Only the sales invoice can have a definition (Accounts Posting Setting
// offers it and the purchase): the labour-charge and commercial invoices,
// which look up their own kind, save without the question, and a proforma
// posts nothing.
TEST_F(InvoiceSave, OnlyAKindTheClerkCanDefineAsksForItsDefinition) {
    // 165 is the sales invoice, the one kind of the four that may ask. The others must save
    // without a question although no definition exists for them either.
    for (const int docId : {165, 228, 259, 221}) {
        SCOPED_TRACE(docId);
        gstInvoice(kDebtor);
        header.docId = docId;
        header.docNo = QString::number(docId);
        prompter().clear();
        // A Yes is laid ready for all four kinds, so a question asked wrongly would not fail the
        // save; it shows up in the count of texts instead.
        prompter().answer(MsgAnswer::Yes);
        ASSERT_TRUE(save().saved);
        EXPECT_EQ(prompter().texts().size(), docId == 165 ? 1 : 0);
    }
}

// The GST parts go to the accounts the definition names for them; the round
// off then has its own line.
TEST_F(InvoiceSave, GstPartsArePostedToTheirAccounts) {
    // The two tax accounts need a group to belong to, so the group row goes into the master file
    // before addAccount refers to it.
    exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (53, 0, 0, 'Duties and taxes', 'LIAB')"));
    addAccount(41, "OUTPUT CGST", 53);
    addAccount(42, "OUTPUT SGST", 53);
    PostingAccounts a;
    a[PostingKind::CGST] = 41;
    a[PostingKind::SGST] = 42;
    // Account 43 is not created here. Naming it does no harm because a part with no amount gives
    // no posting line, so the account is not used.
    a[PostingKind::IGST] = 43;  // no IGST on the invoice: no line
    ASSERT_TRUE(saveDefinition(session->cnSet, companyId, yearId, 165, QDate(2023, 4, 1), a));
    gstInvoice(kDebtor);
    const SaveResult r = save();
    ASSERT_TRUE(r.saved);
    // With accounts named for the taxes, Sales gets the bare 1234.50. The four credits add up to
    // the net: 1234.50 + 0.28 + 111.11 + 111.11 = 1457.00. Tags 24 and 25 mark the two taxes and
    // 17 the round-off, which goes to account 26 without being named in the definition.
    EXPECT_EQ(postings(r.ids.file1Id),
              (QStringList{QStringLiteral("Cr 1234.50 \"\" 2"), QStringLiteral("Cr 0.28 \"17\" 26"),
                           QStringLiteral("Cr 111.11 \"24\" 41"),
                           QStringLiteral("Cr 111.11 \"25\" 42")}));
    EXPECT_TRUE(prompter().texts().isEmpty());
}

// The posting lines, credits less debits, must equal the net that the voucher's header holds. The
// two cases put the round-off on opposite sides: 1456.72 + 0.95 - 145.67 = 1312.00, and 1456.72 -
// 0.40 - 9.32 = 1447.00. The taxes have no account in this definition, so they stay inside the
// Sales line.
TEST_F(InvoiceSave, ComponentsOfADefinitionBalanceTheHeader) {
    discountDefinition();
    struct Case {
        double discRate;
        int roundStyle;
        QStringList lines;
        const char* net;
    };
    // The expected lines stand in the order of their tags as text, which is why "17" comes before
    // "6". A numeric order in the reader would swap the last two lines of both cases.
    const Case cases[] = {
        // 10 % off 1456.72 is 145.67; 1311.05 rounds up by 0.95.
        {10,
         1,
         {QStringLiteral("Cr 1456.72 \"\" 2"), QStringLiteral("Cr 0.95 \"17\" 26"),
          QStringLiteral("Dr 145.67 \"6\" 40")},
         "1312.00"},
        // 0.64 % off is 9.32; 1447.40 rounds down by 0.40: the round-off is a debit.
        {0.64,
         2,
         {QStringLiteral("Cr 1456.72 \"\" 2"), QStringLiteral("Dr 0.40 \"17\" 26"),
          QStringLiteral("Dr 9.32 \"6\" 40")},
         "1447.00"},
    };
    int no = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        gstInvoice(kDebtor);
        // Style 1 takes 1311.05 up to 1312.00, where the nearest whole amount would be 1311.00;
        // style 2 takes 1447.40 down to 1447.00. It is set before the discount is entered, because
        // that recalculation produces the net.
        model.settings.roundStyle = c.roundStyle;
        model.footerKey(FooterBox::DiscRate);
        // The model does not show messages itself; it collects them in the result, and showing
        // that afterwards brings anything it met into the prompter.
        WriteResult told;
        model.footerChanged(FooterBox::DiscRate, c.discRate, told);
        told.show(prompter());
        // Both cases save into one year file, so the counter gives them the numbers 1 and 2.
        header.docNo = QString::number(++no);
        const SaveResult r = save();
        ASSERT_TRUE(r.saved);
        EXPECT_EQ(
            Money::fromVariant(value(QStringLiteral("Select DocAmt from File1 where File1Id = ?"),
                                     {r.ids.file1Id}))
                .toString(),
            QString::fromLatin1(c.net));
        // The lines are compared as a whole list, so a surplus posting, such as one for a tax
        // without an account, fails as well as a wrong amount.
        EXPECT_EQ(postings(r.ids.file1Id), c.lines);
    }
}

// A save whose number is already in use does not fail: it takes the next free one and reports it
// in the result. The prefix is stored exactly as typed, with its small letters and its trailing
// blank.
TEST_F(InvoiceSave, TakenNumberMovesOnAndPrefixStaysAsTyped) {
    discountDefinition();  // no discount here: the postings need only be set up
    gstInvoice(kDebtor);
    header.docNo = QStringLiteral("7");
    ASSERT_TRUE(save().saved);
    // The first invoice has the prefix INV. This one differs from it in case and by a blank, yet 7
    // still counts as taken, so such a variant does not open a second series.
    header.docPref = QStringLiteral("inv ");
    const SaveResult r = save();
    ASSERT_TRUE(r.saved);
    // 7 is in use, so the second invoice becomes 8. Callers must take the number from the result,
    // as the header they passed in held 7.
    EXPECT_EQ(r.docNo, 8);
    EXPECT_EQ(
        value(QStringLiteral("Select DocPref from SP where SPId = ?"), {r.ids.spId}).toString(),
        QStringLiteral("inv "));
    // The move to the next number is made without a message; a definition is in force, so the
    // posting question is absent too.
    EXPECT_TRUE(prompter().shown().isEmpty());
    // Another kind has a series of its own.
    header.docId = 228;
    // Number 7 exists for kind 165, but the series is kept by kind, so kind 228 gets 7 as asked.
    header.docNo = QStringLiteral("7");
    EXPECT_EQ(save().docNo, 7);
}

TEST_F(InvoiceSave, LineRatesQuantitiesAndTheExtraText) {
    gstInvoice(kDebtor);
    // The balance quantity is text as typed. It takes 7 of its 12 places in Ext1, so 5 blanks
    // follow before the flags.
    header.balQty = QStringLiteral("1234.50");
    // This switch turns the first of the two flag characters at the end of Ext1 from 0 to 1.
    model.switches.exciseOnly = true;
    InvoiceLine& l = model.line(1);
    // Taking the tax off the line leaves a plain amount of 10 x 5 = 50.00, which makes the offer's
    // amount easy to check below.
    l.taxTypeId = 0;
    l.tax1Rate = l.tax2Rate = 0;
    l.qty = 10;
    l.freeQty = 2;
    l.rate = 5;
    l.remark = QStringLiteral("first lot");
    // Fields set directly do not change the amounts; CalcLine works them out again and has to run
    // before the save.
    model.CalcLine(1, col::Qty).show(prompter());
    InvoiceLine& f = model.line(2);
    f.prdId = 1;
    f.name = QStringLiteral("STEEL BOLT");
    f.unitId = 3;
    f.qty = 12;
    f.rate = 120;
    // The stored rate is the typed one divided by this factor: 120 / 12 = 10 for one unit. The
    // document line, the stock line and the offer must agree on 10.
    f.rateFactor = 12;  // 120 per 12 units
    model.CalcLine(2, col::Qty).show(prompter());
    // Without a link definition for this kind the save would have no offer to write, and the
    // LnkNew queries below would find no rows.
    exec(mst(),
         QStringLiteral("Insert into AgQDef (AgQDefId, NewId, DocType1, DocId1, BaseEdit) "
                        "values (1, ?, '1', 165, 3)"),
         {companyId});
    const SaveResult r = save();
    ASSERT_TRUE(r.saved);
    // The balance quantity is padded to twelve characters and followed by the flags: "1234.50",
    // five blanks, then "10".
    EXPECT_EQ(value(QStringLiteral("Select Ext1 from SP where SPId = ?"), {r.ids.spId}).toString(),
              QStringLiteral("1234.50     10"));
    // Reads one figure of one document line. The SQL text must have its two placeholders in this
    // order: document id, then line number.
    auto row = [&](const char* sql, int srNo) {
        return value(QString::fromLatin1(sql), {r.ids.spId, srNo}).toDouble();
    };
    // The document line keeps the billed 10. The stock line holds 10 + 2 = 12, because the free
    // goods leave the store as well.
    EXPECT_EQ(row("Select Qty from SPDet where SPId = ? And SrNo = ?", 1), 10);
    EXPECT_EQ(
        value(QStringLiteral("Select Qty from SF2 where SF1Id = ? And SrNo = 1"), {r.ids.sf1Id})
            .toDouble(),
        12);
    // An offer's lines hang on a header row that names the document in TrnId, hence the join. The
    // %1 takes a column name, which cannot be a bound value.
    const QString offered = QStringLiteral(
        "Select L.%1 from LnkNew2 L Join LnkNew1 H On H.LnkNew1Id = L.LnkNew1Id where H.TrnId = ? "
        "And L.SrNo = ?");
    // The quantity offered for linking includes the free goods, 12, while the amount stays at the
    // 50.00 charged for ten.
    EXPECT_EQ(value(offered.arg("Qty"), {r.ids.spId, 1}).toDouble(), 12);
    EXPECT_EQ(Money::fromVariant(value(offered.arg("Amt"), {r.ids.spId, 1})).toString(),
              QStringLiteral("50.00"));
    EXPECT_EQ(value(offered.arg("LnkNew2Ext"), {r.ids.spId, 1}).toString(),
              QStringLiteral("first lot"));
    EXPECT_EQ(value(offered.arg("LnkNew2Ext"), {r.ids.spId, 2}).toString(), QString());
    EXPECT_EQ(row("Select Rate from SPDet where SPId = ? And SrNo = ?", 2), 10);
    EXPECT_EQ(
        value(QStringLiteral("Select Rate from SF2 where SF1Id = ? And SrNo = 2"), {r.ids.sf1Id})
            .toDouble(),
        10);
    EXPECT_EQ(value(offered.arg("Rate"), {r.ids.spId, 2}).toDouble(), 10);
}

// Two contrasts in one test: a proforma, which writes its document but no stock, voucher, link or
// tie, and then a sales invoice whose edit must update the existing rows under their old ids and
// not add new ones.
TEST_F(InvoiceSave, ProformaWritesOnlyItsDocumentAndEditKeepsItsIds) {
    gstInvoice(kDebtor);
    header.docId = 221;
    // Its lines' details go with it; extra fields and a bank do not.
    setLineDetails(model.line(1), {QStringLiteral("M10 x 40")});
    // Extra fields and a bank are filled on purpose, so that the empty SpFldDet and SPBOCI tables
    // below prove they were left out and not merely absent from the input.
    model.extras.fields[7] = {QStringLiteral("by air"), QString()};
    model.extras.bociId = 1;
    model.extras.bankActId = kDebtor;
    const SaveResult pro = save();
    ASSERT_TRUE(pro.saved);
    // Id 0 in the result means that no voucher was made.
    EXPECT_EQ(pro.ids.file1Id, 0);
    EXPECT_EQ(value(QStringLiteral("Select PrdDet from SPPrdDet where SPId = ?"), {pro.ids.spId})
                  .toString(),
              QStringLiteral("M10 x 40"));
    // The counts cover whole tables. That works because the proforma is still the sole document in
    // the file, so this loop has to stay ahead of the sales invoice's save.
    for (const char* table : {"SF1", "File1", "LnkNew1", "MdlsDefM", "SpFldDet", "SPBOCI"})
        EXPECT_EQ(
            value(QStringLiteral("Select Count(*) from ") + QString::fromLatin1(table)).toInt(), 0)
            << table;

    // A sales invoice shown again and saved with twelve bolts.
    gstInvoice(kDebtor);
    const SaveResult first = save();
    ASSERT_TRUE(first.saved);
    InvoiceModel shown;
    // The settings are not taken from the invoice, so they are copied before the load. The
    // rounding style is among them, and without it the recalculated net could differ from the
    // saved one.
    shown.settings = model.settings;
    InvoiceHeader h;
    InvoiceIds ids;
    ASSERT_TRUE(test::loadInvoice(*session, first.ids.spId, shown, h, ids, prompter()));
    // The load must return the ids of the voucher and the stock document, since the edit uses them
    // to find the rows it updates.
    EXPECT_EQ(ids.file1Id, first.ids.file1Id);
    EXPECT_EQ(ids.sf1Id, first.ids.sf1Id);
    EXPECT_EQ(shown.footer.net.toString(), QStringLiteral("1457.00"));
    ASSERT_EQ(shown.lineCount(), 1);
    shown.line(1).qty = 12;
    shown.CalcLine(1, col::Qty).show(prompter());
    // Passing the loaded ids makes this an edit: the invoice keeps its document, voucher and stock
    // ids and its number 1, which is not treated as taken by the invoice itself.
    const SaveResult edited = SaveInvoice(*session, shown, h, ids, prompter());
    ASSERT_TRUE(edited.saved);
    EXPECT_EQ(edited.ids.spId, first.ids.spId);
    EXPECT_EQ(edited.docNo, 1);
    EXPECT_EQ(edited.ids.file1Id, first.ids.file1Id);
    EXPECT_EQ(edited.ids.sf1Id, first.ids.sf1Id);
    EXPECT_EQ(
        value(QStringLiteral("Select Qty from SF2 where SF1Id = ?"), {first.ids.sf1Id}).toDouble(),
        12);
    // The open item follows the new net. One row is read by account, as the debtor has no other
    // open item in this file.
    EXPECT_EQ(Money::fromVariant(
                  value(QStringLiteral("Select DocAmt from AgA1 where ActId = ?"), {kDebtor}))
                  .toString(),
              shown.footer.net.toString());
}

// A receipt settled 1000.00 of the invoice; the invoice edited down to 729.00
// cuts that adjustment to 729.00 and gives 271.00 back to the receipt. Edited
// up again, it takes none of the party's other open receipts unasked.
TEST_F(InvoiceSave, EditedInvoiceKeepsItsAdjustmentsAndGivesTheExcessBack) {
    gstInvoice(kDebtor);
    const SaveResult first = save();
    ASSERT_TRUE(first.saved);
    // This is the key of the invoice's open item, to which the adjustment row below is attached.
    // The assertion after it stops the test early if the save left no open item.
    const long long own =
        value(QStringLiteral("Select AgA1Id from AgA1 where ActId = ?"), {kDebtor}).toLongLong();
    ASSERT_GT(own, 0);
    // Adds an open receipt of the same party. Effect '2' is the credit side, opposite to the
    // invoice. The new key is the highest one plus 1, so a row must already exist; the invoice's
    // own item provides it.
    const auto receipt = [&](long long no, double amount) {
        exec(session->cnDat,
             QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                            "DocNo, DocDate, ActId, ActEffect, DocAmt, AgA1Ext) values ((Select "
                            "Max(AgA1Id) + 1 from AgA1), ?, ?, 0, 15, 'R', ?, '2023-05-12', ?, "
                            "'2', ?, '')"),
             {companyId, yearId, no, kDebtor, amount});
    };
    // Receipt 3 was for 1272: 1000 went against the invoice in the row below, and 272 stayed open.
    // Receipt 4 is untouched and serves to show that an edit does not reach for it.
    receipt(3, 272);  // what the receipt kept on account
    receipt(4, 300);  // another receipt, open
    // The adjustment belongs to the invoice's open item through AgA1Id and names the receipt by
    // kind 15, prefix R and number 3. Those details lead back to the receipt's own open item when
    // an excess is returned.
    exec(session->cnDat,
         QStringLiteral("Insert into AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                        "DocNo, DocDate, ActId, ActEffect, AdjAmt, AgA2Ext) values (1, ?, ?, ?, "
                        "0, 15, 'R', 3, '2023-05-12', ?, '2', 1000, '')"),
         {own, companyId, yearId, kDebtor});
    const auto amountOf = [&](const char* sql) {
        return Money::fromVariant(value(QString::fromLatin1(sql))).toString();
    };

    InvoiceModel shown;
    shown.settings = model.settings;
    InvoiceHeader h;
    InvoiceIds ids;
    ASSERT_TRUE(test::loadInvoice(*session, first.ids.spId, shown, h, ids, prompter()));
    shown.line(1).qty = 5;
    shown.CalcLine(1, col::Qty).show(prompter());
    // Five bolts are 617.25, and 9 % of that is 55.55 twice, together 728.35. The rounding goes up
    // to 729.00, which lies below the 1000 already adjusted, so there is an excess to give back.
    ASSERT_EQ(shown.footer.net.toString(), QStringLiteral("729.00"));
    ASSERT_TRUE(SaveInvoice(*session, shown, h, ids, prompter()).saved);
    EXPECT_EQ(amountOf("Select AdjAmt from AgA2 where DocNo = 3"), "729.00");
    // The receipt regains 1000 - 729 = 271 on top of the 272 it had: 543.00.
    EXPECT_EQ(amountOf("Select DocAmt from AgA1 where DocId = 15 and DocNo = 3"), "543.00");
    // The invoice's item holds its whole net, not what is left to pay; it reads 729.00 although
    // the adjustment covers all of it.
    EXPECT_EQ(amountOf("Select DocAmt from AgA1 where DocId = 165"), "729.00");

    // The invoice is read again before the second edit, so that edit starts from the rows the
    // first one left.
    ASSERT_TRUE(test::loadInvoice(*session, first.ids.spId, shown, h, ids, prompter()));
    shown.line(1).qty = 12;
    shown.CalcLine(1, col::Qty).show(prompter());
    ASSERT_TRUE(SaveInvoice(*session, shown, h, ids, prompter()).saved);
    EXPECT_EQ(amountOf("Select DocAmt from AgA1 where DocId = 165"), shown.footer.net.toString());
    // The net is above the adjusted 729 again, but the difference simply stays open: still one
    // adjustment row, and receipt 4 keeps its 300.00.
    EXPECT_EQ(value(QStringLiteral("Select Count(*) from AgA2")).toInt(), 1);
    EXPECT_EQ(amountOf("Select DocAmt from AgA1 where DocId = 15 and DocNo = 4"), "300.00");
}

// A proforma line's CT-3 reference gets a register entry of its own, kept
// at the next save and gone when the reference is cleared.
TEST_F(InvoiceSave, ProformaCt3ReferenceKeepsOneRegisterEntry) {
    gstInvoice(kDebtor);
    header.docId = 221;
    // The line has a reference but no entry id, so the save has to create the register entry
    // itself.
    model.line(1).ct3 = QStringLiteral("CT-9");
    const SaveResult first = save();
    ASSERT_TRUE(first.saved);
    const auto count = [&](const char* table) {
        return value(QStringLiteral("Select Count(*) from ") + QString::fromLatin1(table)).toInt();
    };
    EXPECT_EQ(value(QStringLiteral("Select RgEntNo from PrdEnt")).toString(), "CT-9");
    // The detail row must point to the entry just made; comparing the two ids catches a detail
    // written under another key.
    EXPECT_EQ(
        value(QStringLiteral("Select PrdEntId from PrdEntDet where DocId = 221")).toLongLong(),
        value(QStringLiteral("Select PrdEntId from PrdEnt")).toLongLong());

    InvoiceModel shown;
    shown.settings = model.settings;
    InvoiceHeader h;
    InvoiceIds ids;
    ASSERT_TRUE(test::loadInvoice(*session, first.ids.spId, shown, h, ids, prompter()));
    // The invoice is saved unchanged. A save that did not recognise its own entry would add a
    // second one, and the counts below would be 2.
    ASSERT_TRUE(SaveInvoice(*session, shown, h, ids, prompter()).saved);
    EXPECT_EQ(count("PrdEnt"), 1);
    EXPECT_EQ(count("PrdEntDet"), 1);

    // Loading again gives the line the state the last save left, so clearing the reference is the
    // one difference in the next save.
    ASSERT_TRUE(test::loadInvoice(*session, first.ids.spId, shown, h, ids, prompter()));
    shown.line(1).ct3.clear();
    ASSERT_TRUE(SaveInvoice(*session, shown, h, ids, prompter()).saved);
    // The entry existed for this reference alone, so it goes together with its detail and leaves
    // no orphan in either table.
    EXPECT_EQ(count("PrdEnt"), 0);
    EXPECT_EQ(count("PrdEntDet"), 0);
}

// A line removed under a CT-3 certificate moves its quantity without the
// free quantity, and names the stock posting of its own line.
TEST_F(InvoiceSave, Ct3RemovalNamesTheStockLineOfItsLine) {
    gstInvoice(kDebtor);
    model.line(1).ct3 = QStringLiteral("CT-9");
    // Here the line already names a register entry, unlike the proforma's line, so the save
    // records a removal against entry 7.
    model.line(1).prdEntId = 7;
    model.line(1).freeQty = 2;
    const SaveResult r = save();
    ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(r.ids.sf1Id, 0);
    const QVariant sf2 =
        value(QStringLiteral("Select SF2Id from SF2 where SF1Id = ?"), {r.ids.sf1Id});
    // The register row has to carry both keys of the stock posting, the document's and the line's,
    // so a removal can be traced to the exact stock line.
    EXPECT_EQ(value(QStringLiteral("Select SF1Id from PrdEntDet where DocId = 165")).toLongLong(),
              r.ids.sf1Id);
    EXPECT_EQ(value(QStringLiteral("Select SF2Id from PrdEntDet where DocId = 165")).toLongLong(),
              sf2.toLongLong());
    // A query without a row would read as 0 on both sides of the comparison above and pass; this
    // check rules that out.
    EXPECT_GT(sf2.toLongLong(), 0);
    // The free quantity of 2 is left out: the certificate covers the billed 10, while 12 would be
    // the quantity leaving the store.
    EXPECT_EQ(value(QStringLiteral("Select PrdQty from PrdEntDet where DocId = 165")).toDouble(),
              10);
    // Its own text is empty and its further figures nought, never Null.
    EXPECT_EQ(value(QStringLiteral("Select count(*) from PrdEntDet where DocId = 165 And Ext = '' "
                                   "And Qty1 = 0 And Qty2 = 0 And Qty3 = 0 And Rate1 = 0 And "
                                   "Rate2 = 0 And MRPRate = 0 And CostId = 0 And ExumRate = 0 "
                                   "And SalRate = 0"))
                  .toInt(),
              1);
}

// The gate and the link checks are called directly. An invoice without an amount and one with
// conflicting taxes are refused by the gate; the last part saves an invoice first, because the
// refusal to delete or edit needs one that exists and has been linked.
TEST_F(InvoiceSave, RefusalsWriteNothing) {
    gstInvoice(kDebtor);
    InvoiceModel empty;
    ShownFields shown;
    // The header is complete and the model has no lines, so the zero gross is what stops it. A
    // filled result is a refusal; an empty one lets the invoice through.
    const auto none = ValidateInvoice(*session, empty, header, shown, 0, prompter());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message.text, kGrossZeroMessage);

    // The tax value is set straight on the line, beside the two taxes gstInvoice gave it, to
    // produce a combination the gate must refuse.
    model.line(1).tax3Val = 5;
    const auto a = ValidateInvoice(*session, model, header, shown, 0, prompter());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->message.text, QStringLiteral("Line 1 has IGST together with CGST/SGST."));
    EXPECT_EQ(a->focus, QStringLiteral("Fg"));
    EXPECT_EQ(a->row, 0);

    // A consumed invoice under a definition that keeps it.
    gstInvoice(kDebtor);
    // BaseEdit 1 is the setting under which a linked document is kept; the other tests here use 3.
    exec(mst(),
         QStringLiteral("Insert into AgQDef (AgQDefId, NewId, DocType1, DocId1, BaseEdit) "
                        "values (1, ?, '1', 165, 1)"),
         {companyId});
    const SaveResult r = save();
    ASSERT_TRUE(r.saved);
    // This row stands for another document having used the invoice. The definition alone does not
    // block a deletion; the link found for this document does.
    exec(session->cnDat,
         QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, DocType, TrnId, NewId, "
                        "OldId) values (5, '1', ?, ?, ?)"),
         {r.ids.spId, session->intSelNewId, session->intSelOldId});
    const WriteResult kept = CanDeleteLinked(*session, r.ids, 165);
    kept.show(prompter());
    EXPECT_FALSE(kept);
    EXPECT_EQ(prompter().shown().last().text,
              QStringLiteral("In Link defination it is defined that it can not be Deleted."));
    // The edit check looks at the status in the ids it is given, so a copy with status 2 is enough
    // and the stored invoice stays as it is.
    InvoiceIds linked = r.ids;
    linked.sttsId = QStringLiteral("2");
    EXPECT_FALSE(CanEditInvoice(*session, linked, 165, prompter()));
    EXPECT_TRUE(prompter().shown().last().text.startsWith(
        QStringLiteral("This document has  adjusted against some other document. Hence can't "
                       "Edit.")));
}

// The gate's checks, each alone on the ten bolts, with the message, title,
// icon and field of its refusal; a case without text is let through.
TEST_F(InvoiceSave, EachCheckRefusesWithItsMessageTitleAndField) {
    // setUp changes the one thing that should make the gate refuse. It receives the settings and
    // the shown fields, and reaches the header through the capture. A null text means the gate
    // must let the invoice through.
    struct Case {
        const char* what;
        std::function<void(InvoiceSettings&, ShownFields&)> setUp;
        const char* text;
        const char* title;
        MsgIcon icon;
        const char* focus;
    };
    const MsgIcon info = MsgIcon::Information;
    const char* const validation = "Validation message";
    const Case cases[] = {
        {"no party", [&](InvoiceSettings&, ShownFields&) { header.partyId = 0; },
         "Please select the Account.", validation, info, "TxtParty"},
        {"no customer in the excise layout",
         [&](InvoiceSettings& s, ShownFields&) {
             // The customer is demanded when both conditions hold: the excise layout is on, which
             // is 0 in this setting, and the customer is shown. The next case turns the first
             // condition round and passes.
             s.intExciseOff = 0;
             s.intShowCustomer = 1;
         },
         "Please select the Customer.", validation, info, "TxtCustCode"},
        {"no customer without excise",
         [&](InvoiceSettings& s, ShownFields&) {
             s.intExciseOff = 1;
             s.intShowCustomer = 1;
         },
         nullptr, nullptr, info, nullptr},
        {"no number", [&](InvoiceSettings&, ShownFields&) { header.docNo.clear(); },
         "Please enter the document number.", validation, info, "TxtDocNo"},
        {"strict, no DC number shown",
         [&](InvoiceSettings&, ShownFields& shown) {
             // Strict checking asks for the DC number while its box is shown, and two blanks count
             // as empty. The remark is filled by the loop, so this refusal cannot come from the
             // remark check.
             shown.dcNo = true;
             header.dcNo = QStringLiteral("  ");
             exec(mst(),
                  QStringLiteral("Insert into DocValid (NewId, DocType, DocId, DocValid) values "
                                 "(?, '1', 165, '1')"),
                  {companyId});
         },
         "Enter DC No.", "Validation Message", info, "TxtDcNo"},
        {"strict, no remark",
         [&](InvoiceSettings&, ShownFields&) {
             // A single blank replaces the remark the loop filled in, and it has to count as no
             // remark.
             header.remark = QStringLiteral(" ");
             exec(mst(),
                  QStringLiteral("Insert into DocValid (NewId, DocType, DocId, DocValid) values "
                                 "(?, '1', 165, '1')"),
                  {companyId});
         },
         "Enter document remark.", "Validation Message", info, "txtRmk"},
        {"strict off ('0')",
         [&](InvoiceSettings&, ShownFields&) {
             // A row with '0' must act like no row at all; testing merely for its presence would
             // make this case refuse.
             exec(mst(),
                  QStringLiteral("Insert into DocValid (NewId, DocType, DocId, DocValid) values "
                                 "(?, '1', 165, '0')"),
                  {companyId});
         },
         nullptr, nullptr, info, nullptr},
        {"stock refused", [&](InvoiceSettings& s, ShownFields&) { s.intStockCheck = 1; },
         "The balance qty of STEEL BOLT is 0 and you are issuing 10", "Stock Control Message",
         MsgIcon::Exclamation, "Fg"},
        {"due date before the bill",
         [&](InvoiceSettings&, ShownFields&) { header.dueDate = header.docDate.addDays(-1); },
         "The due date should be greather than or equal to document date", validation, info,
         "DTPDueDate"},
        {"removal on another day",
         [&](InvoiceSettings&, ShownFields& shown) {
             // The dates of invoice and removal are compared while their boxes are shown. The last
             // case has the same difference with the boxes hidden and passes, as a clerk could not
             // correct what is not on the window.
             shown.issRemDates = true;
             header.issDate = header.docDate;
             header.remDate = header.docDate.addDays(1);
         },
         "Document Date, Invoice Preparation Date, Date of Removal should be same.",
         "Validation Message", info, "DTPRemDate"},
        {"dates of invoice and removal hidden",
         [&](InvoiceSettings&, ShownFields&) { header.remDate = header.docDate.addDays(1); },
         nullptr, nullptr, info, nullptr},
    };
    // Several cases change the settings, so a copy is put back at the start of each round;
    // otherwise a stock check switched on by one case would refuse the later ones.
    const InvoiceSettings settings = model.settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.settings = settings;
        gstInvoice(kDebtor);
        // The remark is set before setUp, so the case about a missing remark can still blank it.
        header.remark = QStringLiteral("by road");
        // A strict row left by an earlier case would make the following ones strict too.
        exec(mst(), QStringLiteral("Delete from DocValid"));
        ShownFields shown;
        // The case's own change comes last, on top of a complete invoice; any earlier, gstInvoice
        // would overwrite the header fields it sets.
        c.setUp(model.settings, shown);
        prompter().clear();
        const auto refusal = ValidateInvoice(*session, model, header, shown, 0, prompter());
        // A refusal is returned and not shown by the gate, so the prompter has to stay empty; the
        // caller decides how to show it.
        EXPECT_TRUE(prompter().texts().isEmpty()) << prompter().texts().join('|').toStdString();
        if (!c.text) {
            // The streamed part is evaluated when the expectation fails, that is when a refusal
            // exists, so the empty result is not dereferenced on success.
            EXPECT_FALSE(refusal) << refusal->message.text.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal);
        // The conversion makes this a comparison of contents with the literal. Titles are compared
        // exactly: some checks say "Validation message" and others "Validation Message".
        EXPECT_EQ(refusal->message.text.toStdString(), c.text);
        EXPECT_EQ(refusal->message.title.toStdString(), c.title);
        EXPECT_EQ(refusal->message.icon, c.icon);
        EXPECT_EQ(refusal->focus.toStdString(), c.focus);
    }
}

// A bill dated after the year is moved to its last day, with its message,
// and the dates of invoice and removal with it; the gate then lets it
// through. Asked to confirm a tax on part of the amount, No stops it first.
TEST_F(InvoiceSave, ADateAfterTheYearIsMovedAndATaxOnPartMayStopTheSave) {
    gstInvoice(kDebtor);
    // The year ends on 31 March 2024. All four dates start equal, so the rule that invoice and
    // removal share the bill's day holds before the move and must hold after it.
    header.docDate = header.dueDate = header.issDate = header.remDate = QDate(2024, 5, 10);
    ShownFields shown;
    shown.issRemDates = true;
    // The gate writes to the header it is given: it corrects the date, tells the clerk and then
    // goes on. Were the bill's date moved alone, the removal check would refuse in the same call.
    EXPECT_FALSE(ValidateInvoice(*session, model, header, shown, 0, prompter()));
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral(
                  "Date is after the selected financial year. 31-03-2024 will be assigned.")});
    for (const QDate& d : {header.docDate, header.issDate, header.remDate})
        EXPECT_EQ(d, QDate(2024, 3, 31));

    // The confirmation needs this setting together with a tax on a part of the amount, here 12.5
    // %.
    model.settings.intTaxOnConfirm = 1;
    model.footer.taxOn = 12.5;
    model.footer.sTaxRate = 20;
    prompter().clear();
    prompter().answer(MsgAnswer::No);
    const auto declined = ValidateInvoice(*session, model, header, shown, 0, prompter());
    ASSERT_TRUE(declined);
    // The clerk has already answered the question, so the refusal comes back without a text and
    // the caller has nothing more to show.
    EXPECT_TRUE(declined->message.text.isEmpty());
    // One message, and not two, also shows that the header kept its corrected date: the notice
    // about the year does not come again.
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("You had given tax on 12.5 % amount,\rAnd tax is 20\rDo you want to "
                             "continue?"));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Confirmation message"));
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Question);
}

// Under stock control 2 the clerk is asked, No by default, whether to issue
// more than the balance: Yes lets the bill through, No stops it silently.
TEST_F(InvoiceSave, AStockQuestionAnsweredYesLetsTheBillThrough) {
    // The product has no stock, so the ten bolts exceed the balance in both rounds and the answer
    // alone decides the outcome.
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        gstInvoice(kDebtor);
        model.settings.intStockCheck = 2;
        prompter().clear();
        prompter().answer(answer);
        const auto refusal = ValidateInvoice(*session, model, header, {}, 0, prompter());
        ASSERT_EQ(prompter().shown().size(), 1);
        const auto& asked = prompter().shown()[0];
        EXPECT_EQ(asked.text, QStringLiteral("The balance qty of STEEL BOLT is 0 and you are "
                                             "issuing 10\r\rDo you want to issue more than "
                                             "balance stock?"));
        EXPECT_EQ(asked.title, QStringLiteral("Stock Contyrol Message"));
        EXPECT_EQ(asked.buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(bool(refusal), answer == MsgAnswer::No);
        // As with the tax confirmation, a No gives a refusal with an empty text, which stops the
        // save without a second message.
        if (refusal) EXPECT_TRUE(refusal->message.text.isEmpty());
    }
}

// A second connection holds the year file for writing while the save runs. The save has to give
// up, tell the clerk to try later and leave no part of the invoice behind.
TEST_F(InvoiceSave, LockedYearFileSaysSoAndWritesNothing) {
    gstInvoice(kDebtor);
    // A wait of 50 milliseconds replaces a longer one, so the save meets the lock quickly and the
    // test does not hang on it.
    session->cnDat.exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    // Another copy of the program writing the same year.
    QSqlDatabase other =
        openDatabase(session->connectionName(QStringLiteral("other")), session->pathOf(yearDbName));
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("PRAGMA busy_timeout = 50")));
    // The transaction stays open across the save; this is what keeps the file locked. The
    // assertion on it matters, because without the lock the save would succeed and the test would
    // check something else.
    Transaction held(other);
    ASSERT_TRUE(held.active());
    EXPECT_FALSE(save().saved);
    held.rollback();
    ASSERT_FALSE(prompter().shown().isEmpty());
    // The ending alone is compared, since the message may begin with details of the failure.
    EXPECT_TRUE(prompter().shown().last().text.endsWith(
        QStringLiteral(" Someone else on network is working on same bill OR same data. Please "
                       "save this bill after some time. ")));
    // The count comes after the rollback of the other connection, so a row found here could have
    // come from the failed save alone.
    EXPECT_EQ(value(QStringLiteral("Select Count(*) from SP")).toInt(), 0);
}

// Deleting by the ids a save returned has to clear the document, stock, voucher, tie and open-item
// tables. It was the one invoice in the file, so whole tables can be counted, and a forgotten
// table is named in the failure.
TEST_F(InvoiceSave, DeleteTakesTheWholeInvoice) {
    gstInvoice(kDebtor);
    const SaveResult r = save();
    ASSERT_TRUE(r.saved);
    ASSERT_TRUE(DeleteInvoice(*session, r.ids));
    for (const char* table : {"SP", "SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM", "AgA1"})
        EXPECT_EQ(
            value(QStringLiteral("Select Count(*) from ") + QString::fromLatin1(table)).toInt(), 0)
            << table;
}

// Each link definition of the kind has its offer, all alike but for the
// definition, under the party's group and the net. An edited invoice that
// no longer updates stock loses its stock document, lines and all, and its
// offers, found again, name no stock document. An invoice another user
// deleted meanwhile is not saved again.
TEST_F(InvoiceSave, OffersPerDefinitionAndAnEditThatStopsTheStock) {
    for (int def : {1, 2})
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewId, DocType1, DocId1, BaseEdit) "
                            "values (?, ?, '1', 165, 3)"),
             {def, companyId});
    gstInvoice(kDebtor);
    const SaveResult first = save();
    ASSERT_TRUE(first.saved);
    const long long sp = first.ids.spId;
    // Packs each offer into one text with its fields parted by slashes, in the order of the
    // definitions. quote() makes an empty text visible as ''. A Null in a field would blank out
    // the whole offer, so a missing value cannot pass unnoticed.
    const QString offers = QStringLiteral(
        "Select Group_Concat(LnkNew1Id || '/' || AgQDefId || '/' || SF1Id || '/' || GrpId || '/' "
        "|| ActId || '/' || DocPref || DocNo || '/' || DocAmt || '/' || quote(LnkNew1Ext) || '/' "
        "|| LnkNew1FrDt || '/' || LnkNew1ToDt, ' ') from (Select * from LnkNew1 where TrnId = ? "
        "And DocType = '1' Order By AgQDefId)");
    // Offers run from the day of the save, not from the bill's date of 10 May 2023, so the
    // expectation needs the present date.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString sf1 = QString::number(first.ids.sf1Id);
    // Builds the expected text of one offer: group 50, party 100, number INV1 and the net, with
    // today as both first and last day. Just the id, the definition and the stock document vary.
    auto offered = [&](int id, int def, const QString& stock) {
        return QStringLiteral("%1/%2/%3/50/100/INV1/1457.0/''/%4/%4")
            .arg(QString::number(id), QString::number(def), stock, today);
    };
    EXPECT_EQ(value(offers, {sp}).toString(), offered(1, 1, sf1) + u' ' + offered(2, 2, sf1));
    // 50 is the party's group, the same as in the offers, and UpStk 1 marks an invoice that
    // updates stock; the edit below turns it to 2.
    EXPECT_EQ(value(QStringLiteral("Select Grp1Id || '/' || UpStk from SP where SPId = ?"), {sp})
                  .toString(),
              QStringLiteral("50/1"));

    InvoiceModel shown;
    shown.settings = model.settings;
    InvoiceHeader h;
    InvoiceIds ids;
    ASSERT_TRUE(test::loadInvoice(*session, sp, shown, h, ids, prompter()));
    // The choice is made on the loaded header, so the edit has to undo a stock document that
    // exists, not merely skip writing one.
    h.noStock = true;
    ASSERT_TRUE(SaveInvoice(*session, shown, h, ids, prompter()).saved);
    EXPECT_EQ(value(QStringLiteral("Select UpStk from SP where SPId = ?"), {sp}).toString(),
              QStringLiteral("2"));
    for (const char* table : {"SF1", "SF2"})
        EXPECT_EQ(value(QStringLiteral("Select Count(*) from %1 where SF1Id = ?")
                            .arg(QString::fromLatin1(table)),
                        {first.ids.sf1Id})
                      .toInt(),
                  0)
            << table;
    // The ids 1 and 2 are unchanged, which shows that the offers were updated in place; had they
    // been deleted and added again, links made to them could lose their target.
    EXPECT_EQ(value(offers, {sp}).toString(), offered(1, 1, "0") + u' ' + offered(2, 2, "0"));

    // Deleted meanwhile by another user: the edit says so and writes nothing.
    exec(session->cnDat, QStringLiteral("Delete from SP where SPId = ?"), {sp});
    prompter().clear();
    // The model and ids are still those of the earlier load, as in a window left open while the
    // row disappeared. Taking the missing row for a new invoice would write it again.
    const SaveResult gone = SaveInvoice(*session, shown, h, ids, prompter());
    // The reason travels in the result, so the test shows it through the prompter before looking
    // for the text.
    gone.told.show(prompter());
    EXPECT_FALSE(gone.saved);
    EXPECT_TRUE(prompter().texts().contains(kDeletedMeanwhileMessage))
        << prompter().texts().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("Select Count(*) from SP")).toInt(), 0);
}

// The invoice's account voucher debits the party with the net, and its two
// engine ties name the voucher and the stock document; an edit that stops
// the stock keeps both ties, the store's naming stock document 0.
TEST_F(InvoiceSave, AccountVoucherAndEngineTies) {
    gstInvoice(kDebtor);
    const SaveResult r = save();
    ASSERT_TRUE(r.saved) << prompter().texts().join(u'|').toStdString();
    // The quote is opened but not closed, as with the other dates in the lists, so the expectation
    // covers the date and leaves room for a time stored after it.
    const QString today = QLatin1Char('\'') + QDate::currentDate().toString(Qt::ISODate);
    hal::test::expectStoredColumns(session->cnDat, QStringLiteral("File1"),
                                   QStringLiteral("File1Id"), r.ids.file1Id,
                                   {
                                       {"DocPref", "'INV'"},
                                       {"DocNo", "1"},
                                       {"SttsId", "'1'"},
                                       {"SManId", "0"},
                                       {"DocDate", "'2023-05-10"},
                                       {"DocTime", "'00:00'"},
                                       {"DocId", "'165'"},
                                       {"GrpId", "50"},
                                       {"ActId", "100"},
                                       {"ActEffect", "'1'"},
                                       {"DocAmt", "1457.0"},
                                       {"DocRmk", "''"},
                                       {"ChqNo", "''"},
                                       {"ChqDate", today},
                                       {"DrawnBank", "0"},
                                       {"LnId", "0"},
                                       {"LinkId", "0"},
                                   });
    // Joins the ties of one document into one text, ordered by engine: the accounts tie is engine
    // 1 and the stock tie engine 2.
    const QString ties = QStringLiteral(
        "Select Group_Concat(MdlDefMId || '/' || MdlId || '/' || MdlEntType || '/' || MdlFrDate "
        "|| '/' || MdlToDate || '/' || MdlFrTrnId || '/' || MdlToTrnId || '/' || EngnId || '/' "
        "|| EngnEntType || '/' || EngnFrTrnId || '/' || EngnToTrnId, ' ') from (Select * from "
        "MdlsDefM where MdlFrTrnId = ? Order By EngnId)");
    // Builds one expected tie. The document's id fills both ends of its range, and so does the id
    // of the voucher or stock document; here `header` is that id and hides the fixture's header.
    auto tie = [&](long long id, int engine, long long header) {
        return QStringLiteral("%1/19/1/2023-05-10/2023-05-10/%2/%2/%3/1/%4/%4")
            .arg(QString::number(id), QString::number(r.ids.spId), QString::number(engine),
                 QString::number(header));
    };
    EXPECT_EQ(
        value(ties, {r.ids.spId}).toString(),
        tie(r.ids.acMdlDefMId, 1, r.ids.file1Id) + u' ' + tie(r.ids.stkMdlDefMId, 2, r.ids.sf1Id));

    InvoiceModel shown;
    shown.settings = model.settings;
    InvoiceHeader h;
    InvoiceIds ids;
    ASSERT_TRUE(test::loadInvoice(*session, r.ids.spId, shown, h, ids, prompter()));
    h.noStock = true;
    ASSERT_TRUE(SaveInvoice(*session, shown, h, ids, prompter()).saved);
    // Both tie ids are unchanged after the edit. The stock tie stays as a row and names document
    // 0, so readers of the ties must accept 0 as no stock document.
    EXPECT_EQ(value(ties, {r.ids.spId}).toString(),
              tie(r.ids.acMdlDefMId, 1, r.ids.file1Id) + u' ' + tie(r.ids.stkMdlDefMId, 2, 0));
}

// Two invoices of a product that had no opening stock leave it short by
// what they sold, and the quick stock figures say so: read afresh, and by a
// window's reader that was open before the invoices were saved.
TEST_F(InvoiceSave, QuickStockCountsTheSavedInvoices) {
    // A definition is in force from before the invoices, so the saves ask nothing and the prompter
    // can be expected empty at the end.
    hal::test::definePostings(*session, {165}, QDate(2023, 4, 1));
    // This reader is opened and used before the first save. Its second reading must not come from
    // figures it kept from the first.
    QuickStockReader open(*session);
    EXPECT_EQ(
        shownRead(prompter(), [&](WriteResult& st) { return open.read(1, QDate(2023, 5, 31), st); })
            .stock,
        QStringLiteral("0.00 NOS"));
    // The two invoices take 12 and 10 from a stock of nothing, which gives -22. Different
    // quantities also serve as different document numbers.
    for (const double qty : {12.0, 10.0}) {
        gstInvoice(kDebtor);
        header.docNo = QString::number(qty);
        model.line(1).qty = qty;
        model.CalcLine(1, col::Qty).show(prompter());
        ASSERT_TRUE(save().saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return ReadQuickStock(*session, 1, QDate(2023, 5, 31), st);
                        })
                  .stock,
              QStringLiteral("-22.00 NOS"));
    // The reader from before the saves must give the same -22.00 as the fresh one; 0.00 would mean
    // it answered from what it had read earlier.
    EXPECT_EQ(
        shownRead(prompter(), [&](WriteResult& st) { return open.read(1, QDate(2023, 5, 31), st); })
            .stock,
        QStringLiteral("-22.00 NOS"));
    EXPECT_TRUE(prompter().shown().isEmpty());
}

// Each of the invoice's own header columns as stored (its value and its
// kind), and the header read back from them. A time left empty is stored
// without a value, and a stored time is read as it is: with a blank before
// it, it reads as no time.
TEST_F(InvoiceSave, HeaderColumnsStoredAndReadBack) {
    gstInvoice(kDebtor);
    InvoiceHeader& h = header;
    // The values differ from one another, so a value stored in a neighbour's column is noticed,
    // not hidden by an equal one.
    h.cngeId = 7;
    h.custId = kCash;
    h.exGoodId = 9;
    h.dcSpId = 44;
    h.poNo = QStringLiteral("PO-9");
    h.poDate = QDate(2023, 5, 2);
    h.booking = QStringLiteral("ROAD");
    h.newDocNo = QStringLiteral("N-1");
    h.hundi = QStringLiteral("H-4");
    h.issDate = QDate(2023, 5, 10);
    h.issTime = QTime(9, 30);
    h.remDate = QDate(2023, 5, 11);
    h.lrNo = QStringLiteral("LR-77");
    h.lrDate = QDate(2023, 5, 9);
    h.addRemark = QStringLiteral(" by hand ");
    // The blanks in front go first and the rest is cut to 18 characters: "CO-" and 15 digits.
    // Cutting before trimming would lose two more digits.
    h.custOrdNo = QStringLiteral("  CO-123456789012345678");
    h.custOrdDate = QDate(2023, 5, 1);
    h.distKm = 42.5;
    h.trptMode = QStringLiteral("1");
    h.purBillId = 77;
    model.footer.surRate = 2;
    model.footer.insurance = Money::fromDouble(25);
    model.footer.taxOn = 60;
    // The footer's fields were set directly, so the totals are worked out again before the save.
    model.CalcTotals().show(prompter());
    const SaveResult r = save();
    ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    const QString today = QLatin1Char('\'') + QDate::currentDate().toString(Qt::ISODate);
    // The list holds both the text and the kind: quoted values are text, 2.0 is a real number, 0 a
    // whole one and NULL no value. The removal time was left unset and is NULL, while the two
    // further document dates, also unset, take the day of the save.
    hal::test::expectStoredColumns(session->cnDat, QStringLiteral("SP"), QStringLiteral("SPId"),
                                   r.ids.spId,
                                   {
                                       {"cntid", "7"},
                                       {"CustId", "101"},
                                       {"NatRmvId", "9"},
                                       {"DCGRN", "44"},
                                       {"PONo", "'PO-9'"},
                                       {"PODate", "'2023-05-02"},
                                       {"DispThrough", "'ROAD'"},
                                       {"DispDocNo", "'N-1'"},
                                       {"DispDocDate", today},
                                       {"BillNo", "'H-4'"},
                                       {"BillDate", today},
                                       {"IssDate", "'2023-05-10"},
                                       {"IssTime", "'09:30'"},
                                       {"RemvDate", "'2023-05-11"},
                                       {"RemvTime", "NULL"},
                                       {"LRNo", "'LR-77'"},
                                       {"LRDate", "'2023-05-09"},
                                       {"CostId", "0"},
                                       {"File1Id", "0"},
                                       {"SManId", "0"},
                                       {"GdnId", "0"},
                                       {"CatId", "0"},
                                       {"LinkId", "0"},
                                       {"Grp1Id", "50"},
                                       {"Grp2Id", "6"},
                                       {"Act2Id", "2"},
                                       {"FreightType", "''"},
                                       {"FreightVal", "0"},
                                       {"SttsId", "'1'"},
                                       {"UpStk", "'1'"},
                                       {"Ext2", "0"},
                                       {"Ext3", "'by hand'"},
                                       {"CustOrderNo", "'CO-123456789012345'"},
                                       {"CustOrderDate", "'2023-05-01"},
                                       {"DistKM", "42.5"},
                                       {"TrptMode", "'1'"},
                                       {"SpExt", "'77'"},
                                       {"SurRate", "2.0"},
                                       {"TransIns", "25.0"},
                                       {"AmtRct", "60.0"},
                                   });

    InvoiceModel back;
    InvoiceHeader shown;
    InvoiceIds ids;
    ASSERT_TRUE(test::loadInvoice(*session, r.ids.spId, back, shown, ids, prompter()));
    EXPECT_EQ(shown.cngeId, h.cngeId);
    EXPECT_EQ(shown.custId, h.custId);
    EXPECT_EQ(shown.exGoodId, h.exGoodId);
    EXPECT_EQ(shown.dcSpId, h.dcSpId);
    EXPECT_EQ(shown.poNo, h.poNo);
    EXPECT_EQ(shown.poDate, h.poDate);
    EXPECT_EQ(shown.booking, h.booking);
    EXPECT_EQ(shown.newDocNo, h.newDocNo);
    EXPECT_EQ(shown.hundi, h.hundi);
    EXPECT_EQ(shown.issDate, h.issDate);
    EXPECT_EQ(shown.issTime, h.issTime);
    EXPECT_EQ(shown.remDate, h.remDate);
    // The missing time comes back as an invalid one, not as midnight, which would be a time the
    // clerk never entered.
    EXPECT_FALSE(shown.remTime.isValid());
    EXPECT_EQ(shown.lrNo, h.lrNo);
    EXPECT_EQ(shown.lrDate, h.lrDate);
    // What comes back is the stored form: the remark without its outer blanks and the order number
    // cut to 18 characters, so these two are compared with literals and not with the header that
    // was saved.
    EXPECT_EQ(shown.addRemark, QStringLiteral("by hand"));
    EXPECT_EQ(shown.custOrdNo, QStringLiteral("CO-123456789012345"));
    EXPECT_EQ(shown.custOrdDate, h.custOrdDate);
    EXPECT_EQ(shown.distKm, h.distKm);
    EXPECT_EQ(shown.trptMode, h.trptMode);
    EXPECT_EQ(shown.purBillId, h.purBillId);
    EXPECT_EQ(back.footer.surRate, model.footer.surRate);
    EXPECT_EQ(back.footer.insurance, model.footer.insurance);
    EXPECT_EQ(back.footer.taxOn, model.footer.taxOn);
    // A balance quantity never typed shows as the figure its box gives.
    EXPECT_EQ(shown.balQty, QStringLiteral("0.00"));

    // Ext1 is rewritten by hand with 25 in its twelve places and the two flags after it, to show
    // that the quantity is cut out by position and shown with two decimals.
    exec(session->cnDat,
         QStringLiteral("Update SP set IssTime = ' 09:30', Ext1 = '25          00' where SPId = ?"),
         {r.ids.spId});
    // The same objects are loaded a second time. The time was valid after the first load, so
    // finding it invalid shows that a load also clears what it cannot read.
    ASSERT_TRUE(test::loadInvoice(*session, r.ids.spId, back, shown, ids, prompter()));
    EXPECT_FALSE(shown.issTime.isValid());
    EXPECT_EQ(shown.balQty, QStringLiteral("25.00"));
}

// A line's own columns as stored (value and kind) and the line read back
// from them: the packs as a number, the dates typed as "dd-MM-yyyy" stored
// as dates (one that is no date without a value), the detail's document
// number with a blank after it.
TEST_F(InvoiceSave, LineColumnsStoredAndReadBack) {
    gstInvoice(kDebtor);
    InvoiceLine& l = model.line(1);
    l.packs = QStringLiteral("4");
    l.mfgDate = QStringLiteral(" 01-05-2023");
    // There is no month 13, so this text gives no date. It is stored as NULL, and the save goes
    // through.
    l.expDate = QStringLiteral("31-13-2023");
    l.detDocNo = QStringLiteral("D-9");
    l.batch = QStringLiteral("B7");
    l.mrp = 150;
    l.poSrNo = QStringLiteral("3");
    l.remark = QStringLiteral("rush");
    model.CalcLine(1, col::Qty).show(prompter());
    const SaveResult r = save();
    ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    const long long detId =
        value(QStringLiteral("Select SPDetId from SPDet where SPId = ?"), {r.ids.spId})
            .toLongLong();
    // The packs are stored twice: as the number 4.0 in ArtNo and as the typed text in PrdExt5. The
    // document number gets a blank at its end, which the load takes off again.
    hal::test::expectStoredColumns(session->cnDat, QStringLiteral("SPDet"),
                                   QStringLiteral("SPDetId"), detId,
                                   {
                                       {"ArtNo", "4.0"},
                                       {"MfgDate", "'2023-05-01"},
                                       {"ExpDate", "NULL"},
                                       {"DetDocNo", "'D-9 '"},
                                       {"RgEntNo", "'B7'"},
                                       {"MrpRate", "150.0"},
                                       {"PrdExt4", "'3'"},
                                       {"PrdExt3", "'rush'"},
                                       {"PrdExt5", "'4'"},
                                       {"STax1Rate", "9.0"},
                                       {"SGSTRate", "9.0"},
                                       {"IGSTRate", "0.0"},
                                       {"CESSRate", "0"},
                                       {"PackCode", "' '"},
                                       {"RetlCode", "'0'"},
                                   });

    InvoiceModel back;
    InvoiceHeader shown;
    InvoiceIds ids;
    ASSERT_TRUE(test::loadInvoice(*session, r.ids.spId, back, shown, ids, prompter()));
    ASSERT_EQ(back.lineCount(), 1);
    const InvoiceLine& b = back.line(1);
    EXPECT_EQ(b.packs, QStringLiteral("4"));
    EXPECT_EQ(b.mfgDate, QStringLiteral("01-05-2023"));
    // The text that was no date is lost at the save, so the line comes back with an empty date and
    // not with what was typed.
    EXPECT_EQ(b.expDate, QString());
    EXPECT_EQ(b.detDocNo, QStringLiteral("D-9"));
    EXPECT_EQ(b.batch, l.batch);
    EXPECT_EQ(b.mrp, l.mrp);
    EXPECT_EQ(b.poSrNo, l.poSrNo);
    EXPECT_EQ(b.remark, l.remark);
    EXPECT_EQ(b.taxTypeId, 4);
    EXPECT_EQ(b.tax1Rate, 9);
    EXPECT_EQ(b.tax2Rate, 9);
    // Amounts are compared with the model that was saved, so the load may not arrive at a
    // different tax or line amount from the stored figures.
    EXPECT_EQ(b.tax1Val, l.tax1Val);
    EXPECT_EQ(b.amount, l.amount);
}

// What a load meets on its way is told in its order and the load goes on:
// the duty the present setting drops (a header matter, before the lines), a
// unit that cannot be read, then the rounding setting outside the list that
// the model meets as it totals.
TEST_F(InvoiceSave, LoadTellsWhatItMetInOrderAndGoesOn) {
    gstInvoice(kDebtor);
    const SaveResult r = save();
    ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    // The duty is written straight into the saved row, since the invoice itself had none. Together
    // with the setting that turns excise off, it leads to the warning about saving again.
    exec(session->cnDat, QStringLiteral("Update SP set ExcVal = 50 where SPId = ?"), {r.ids.spId});
    // Dropping the table makes the reading of the unit fail in the middle of the load, which has
    // to be noted without ending it.
    exec(mst(), QStringLiteral("Drop Table UnitMst"));

    prompter().clear();
    InvoiceModel back;
    // These settings belong to the model that receives the load, not to the one that saved: excise
    // off, and a rounding step outside the list.
    back.settings.intExciseOff = 1;
    back.settings.roundStepCode = QStringLiteral("9");
    InvoiceHeader shown;
    InvoiceIds ids;
    WriteResult told;
    // LoadInvoice is called directly because it leaves its messages in the result, where their
    // order can be examined before they are shown.
    ASSERT_TRUE(LoadInvoice(*session, r.ids.spId, back, shown, ids, told));
    // A note is not a failure: the result stays ok, and the id and the line are there in spite of
    // three problems met.
    EXPECT_TRUE(told.ok);
    EXPECT_TRUE(prompter().shown().isEmpty());  // nothing before the window shows it
    EXPECT_EQ(ids.spId, r.ids.spId);
    EXPECT_EQ(back.lineCount(), 1);

    told.show(prompter());
    const auto& notes = prompter().shown();
    // At least three are expected, not exactly three, as the missing table may be noted more than
    // once. For that reason the rounding message is looked for at the end and not at a fixed
    // place.
    ASSERT_GE(notes.size(), 3);
    EXPECT_EQ(notes[0].text, kExciseResaveWarning);
    EXPECT_EQ(notes[0].title, kExciseResaveTitle);
    EXPECT_TRUE(notes[1].text.contains(QStringLiteral("UnitMst"))) << notes[1].text.toStdString();
    EXPECT_EQ(notes.last().text, QStringLiteral("Rounding value is not given properly"));
}

}  // namespace invoice_save_test
}  // namespace hal::sales
