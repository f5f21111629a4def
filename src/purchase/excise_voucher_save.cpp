/*
 * Moves an excise purchase voucher between the window's model and the databases: checks it, saves
 * it, reads it back, deletes it, and fills a new one from a purchase order. SaveVoucher queues its
 * steps on a SaveRecipe; they share one DocumentSave, whose header and lines must be filled by the
 * numbering step before stock, register and postings read them. LoadVoucher goes the other way,
 * rebuilding line totals from stored figures and then handing their sums to the footer. The order
 * copy fills the model line by line in the same manner. Failures travel in a WriteResult that the
 * caller shows.
 */
#include "purchase/excise_voucher_save.h"

#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "accounts/bill_save.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_footer.h"
#include "store/doc_search.h"
#include "store/docstore.h"
#include "store/excise_register.h"
#include "store/postings.h"
#include "store/saved_document.h"
#include "trade/excise_document.h"

namespace hal::purchase {

namespace {

// The row counts from 1, as SaveVoucher's loop passes it. The excise rate goes into the line's
// extra columns under its stored name, on top of what the shared conversion takes from the column
// set.
DocumentLine storedVoucherLine(const ExciseVoucherModel& m, int row) {
    DocumentLine d = storedExciseLine(m, row, exciseLineColumns<xcol>());
    d.more.set(QStringLiteral("EDRate"), m.valueAt(row, xcol::ExRate));
    return d;
}

// The voucher's columns read back besides those both excise kinds read: the
// manufacturer, the supplier's bill and the footer figures, and each line's
// tax and duty as stored.
struct ExciseVoucherKept {
    // The shared loader passes in a callable that takes one column name at a time. A column that
    // LoadVoucher newly reads from the header's extra values has to be named here too, unless the
    // shared list already has it.
    template <class Keep>
    static void header(Keep& keep) {
        for (const char* column : {"cntid", "BillNo", "BillDate"}) keep(column);
        // The same field table drives the writing in voucherHeaderMore and the reading in
        // LoadVoucher, so a footer field added to it is both saved and read back.
        for (const ExciseFooterField& f : voucherFooterFields()) keep(f.column);
    }
    template <class Keep>
    static void line(Keep& keep) {
        for (const char* column : {"PrdExt5", "STax1Rate", "STax1Val", "EDVal"}) keep(column);
    }
};

// Builds the header's extra columns from three sources: the typed header, the footer's figures,
// and fixed values for columns the voucher has no input for. SaveVoucher calls it for new and
// edited vouchers alike, so an edit writes the fixed values again.
RowValues voucherHeaderMore(const VoucherFooter& f, const VoucherHeader& h, const QDate& today,
                            long long file1Id) {
    RowValues m;
    storeExciseHeader(m, h);
    m.set(QStringLiteral("cntid"), QVariant(h.mfrId));
    eachReference(ColumnWriter{m}, "BillNo", "BillDate", h.billNo, h.billDate);
    storeExciseFigures(m, voucherFooterFields(), [&](int field) { return f.value(field); });
    setColumnsTo(m, {"AddOthRate", "AddOthVal", "RoundUp", "FreightVal", "DCGRN"}, 0);
    m.set(QStringLiteral("File1Id"), QVariant(file1Id));
    setColumnsTo(m,
                 {"DcNo", "DispThrough", "DispDocNo", "Destination", "TermsDelevary", "VehNo",
                  "LRNo", "FreightType", "TPTName"},
                 QStringLiteral(""));
    // These dates take the day handed in by the save, not the voucher's own date.
    setColumnsTo(m, {"DcDate", "DispDocDate", "IssDate", "RemvDate", "LRDate"}, today);
    setColumnsTo(m, {"IssTime", "RemvTime"}, QStringLiteral("00:00"));
    return m;
}

// The register entry of a product, entry and page number (any voucher's),
// added when there is none; its id.
long long registerEntryFor(DocStore& store, long long prdId, const QString& entryNo,
                           const QString& pageNo, WriteResult& st) {
    // Gives the id of an existing entry, or of one it inserts. Two lines with the same product,
    // entry and page share one entry, because the second search finds what the first line
    // inserted.
    const long long found = findRegisterEntry(store, prdId, entryNo, pageNo, st);
    // A failed search must leave here as well: taken for "none found", it would go on to add a
    // second entry beside one that may exist.
    if (!st || found > 0) return found;
    const long long id = store.nextKey(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"), st);
    RowValues e = registerEntryOf(prdId, entryNo, pageNo, QStringLiteral(""), QStringLiteral(""),
                                  QDate::currentDate());
    setNewRegisterEntry(e, id);
    // When the key could not be drawn, the insert is skipped and 0 comes back with the failure in
    // st.
    return st && store.insertRow(QStringLiteral("PrdEnt"), e, st) ? id : 0;
}

// One movement of kind 1 per line in its register entry, the voucher's
// movements written before replaced (a re-saved voucher's lines and stock
// lines have new ids, and its date may have moved).
bool writeVoucherRegister(DocStore& store, const Document& doc, long long sf1Id, int userId,
                          WriteResult& st) {
    // The writer asks the callback for a line's register entry, which may insert one on the way.
    // The inner st hides the outer, so a failure lands in the result the writer itself passes.
    return writeRegisterMovements(
        store, doc, sf1Id, userId,
        [&store](int, const DocumentLine& l, WriteResult& st) {
            const SavedValues x(l.more);
            return registerEntryFor(store, l.prdId, x.text("RgEntNo"), x.text("RgPgNo"), st);
        },
        st);
}

// The tags of the account lines the voucher writes: an edited voucher
// updates its lines of these tags in place, drops a less-other line ("9")
// that it never writes, and leaves a line of any other tag alone.
QStringList voucherLineTags() {
    using K = PostingKind;
    return {line_tag::kMain,         lineTagOf(K::Discount), lineTagOf(K::VAT),
            lineTagOf(K::Surcharge), lineTagOf(K::TOT),      lineTagOf(K::LessOther)};
}

// The voucher's header as its party's postings take it: the supplier on
// the party's side.
DocumentHeader supplierSide(const DocumentHeader& dh) {
    // Works on a copy, as the stored header must keep the purchase account first. With the
    // purchase account in act1Id and supplier 57 in act2Id, the copy holds 57 in both, since
    // act2Id is not touched.
    DocumentHeader p = dh;
    p.act1Id = dh.act2Id;
    p.grp1Id = dh.grp2Id;
    return p;
}

}  // namespace

// --- checks

std::optional<Refusal> ValidForm(Session& session, const ExciseVoucherModel& model,
                                 const VoucherFooter& footer, const VoucherHeader& h,
                                 WriteResult& told) {
    // The rules carry what is particular to this voucher, and the shared check does the work.
    // Gross is the figure as the footer shows it, while net is the number the footer holds.
    ExciseCheckRules rules;
    rules.orderId = h.orderId;
    rules.orderOfOtherParty = kOrderPartyMismatch;
    rules.valueColumn = xcol::TotAmount;
    rules.valueNotPositive = kRowTotalNotPositive;
    rules.gross = footer.grossShown();
    rules.net = footer.dblNetAmt;
    return checkExciseDocument(session, model, h, rules, told);
}

// --- the save

BillAmounts voucherAmounts(const VoucherFooter& f) {
    return excisePurchaseAmounts(f.figures(), f.dblNetAmt);
}

// The steps below are only queued and run when recipe.run is called. They capture the locals by
// reference and pass results on through them: the groups and accounts found early are what the
// postings use later. Those locals must therefore be declared ahead of the recipe steps and live
// until the run ends.
VoucherSaveResult SaveVoucher(const YearContext& session, const ExciseVoucherModel& model,
                              const VoucherFooter& footer, const VoucherHeader& h,
                              const DocumentIds& ids, Prompter& prompter) {
    DocStore& store = docStoreOf(session);
    DocumentSave save;
    save.start(session, ids, kVoucherDocId, h);
    // A reference into the shared save, so what is set here or by a later step reaches the
    // document that gets stored.
    DocumentHeader& dh = save.doc.header;
    dh.docPref = h.docPref.trimmed();
    // The document has the purchase account on its first side and the supplier on its second.
    // Stock and postings want the supplier first and get it through supplierSide.
    dh.act1Id = kPurchaseAccount;
    dh.grp1Id = kPurchaseGroup;
    dh.act2Id = h.partyId;
    dh.upStk = kMovesStock;
    PostingAccounts accounts;
    MainAccount main{kPurchaseAccount, 0};
    BillTies ties{ids.file1Id, ids.acMdlDefMId, ids.stkMdlDefMId};

    SaveRecipe recipe(prompter);
    recipe.add(SaveStage::Read, [&](WriteResult& st) {
        dh.grp2Id = AccountGroupOf(session.cnMst, h.partyId, st);
        // Skipped after a failed read of the party's group, so the first failure stays the one
        // reported.
        if (st) main.grpId = AccountGroupOf(session.cnMst, kPurchaseAccount, st);
    });
    recipe.gate(SaveStage::Ask, [&](WriteResult& st) {
        const std::optional<PostingAccounts> inForce = billAccountsInForce(
            session, kVoucherDocId, dh.docDate, QStringLiteral("purchase"), prompter, st);
        if (inForce) accounts = *inForce;
        // No accounts closes the gate even when st is still good, so the save can stop here
        // without an error to report.
        return st && inForce.has_value();
    });
    addDocumentSteps(recipe, store, save);
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        // A new voucher has no File1Id yet and is stored with 0; the Ties step fills it in after
        // the postings. An edited one keeps the id it came with.
        dh.more = voucherHeaderMore(footer, h, save.today, save.isNew ? 0 : ids.file1Id);
        if (save.isNew) {
            for (int row = 1; row <= model.lineCount(); ++row)
                save.doc.lines << storedVoucherLine(model, row);
            return;
        }
        // An edited voucher keeps its lines as stored.
        const std::optional<Document> stored = store.loadDocument(dh.spId);
        // The voucher vanished after it was opened. Failing here keeps the save from going on with
        // an empty list of lines.
        if (!stored) {
            st.failDeleted();
            return;
        }
        save.doc.lines = stored->lines;
    });
    StockMapping stock;
    // The lambda's h is the stock document's header and hides the VoucherHeader of the same name.
    stock.header = [](DocumentHeader& h) { h = supplierSide(h); };
    addStockStep(recipe, store, save, stock);
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        // The returned bool can be dropped because a failure is already in st.
        writeVoucherRegister(store, save.doc, save.sf1Id, session.intUserId, st);
    });
    bool dataProblem = false;
    recipe.add(SaveStage::Postings, [&](WriteResult& st) {
        // An edited voucher's account voucher is written over in place, never
        // made anew.
        if (!save.isNew && !postedVoucherOf(store, dh, st) && st) {
            // postedVoucherOf also comes back empty when its read fails, hence the test of st
            // beside it: a failed read keeps its own report, and only a completed one that found
            // nothing counts as broken data.
            dataProblem = true;
            st.fail(UserMessage{kVoucherDataProblem, kTitleInformative, MsgIcon::Exclamation});
            return;
        }
        // The voucher keeps no open items of the supplier.
        BillParty party;
        party.group = dh.grp2Id;
        // The supplier is the credited side, hence the swapped header. The accounts and the main
        // group come from the Read and Ask steps, so this step cannot be moved ahead of them.
        postBillAccounts(store, session.cnMst, supplierSide(dh), PartySide::Credited,
                         voucherAmounts(footer), accounts, main, h.dueDate, party, 0, save.isNew,
                         save.today, ties, st, voucherLineTags());
    });
    recipe.add(SaveStage::Ties, [&](WriteResult& st) {
        // Writes the tie into the header row, which a new voucher stored as 0.
        store.exec(QStringLiteral("Update SP set File1Id = ? where SPId = ?"),
                   {ties.file1Id, dh.spId}, st);
    });

    VoucherSaveResult out;
    // Assigns just the base part of the result; the ids and the data problem flag are filled
    // separately below.
    static_cast<SaveOutcome&>(out) = recipe.run(session.cnDat);
    out.dataProblem = dataProblem && !out.saved;
    // A failed save returns no ids or number, so the caller cannot take keys that were rolled back
    // for those of a saved voucher.
    if (!out.saved) return out;
    out.ids.spId = dh.spId;
    out.ids.sf1Id = save.sf1Id;
    out.ids.file1Id = ties.file1Id;
    out.ids.acMdlDefMId = ties.acMdlDefMId;
    out.ids.stkMdlDefMId = ties.stkMdlDefMId;
    // The ids name the supplier here, although the stored header has the purchase account in
    // act1Id. LoadVoucher hands them back the same way.
    out.ids.act1Id = h.partyId;
    out.docNo = dh.docNo;
    out.docPref = dh.docPref;
    return out;
}

// --- reading back

bool LoadVoucher(Session& session, long long spId, ExciseVoucherModel& model, VoucherFooter& footer,
                 VoucherHeader& h, DocumentIds& ids, WriteResult& st) {
    // Cleared before the read, so a failed load leaves an empty header and not the previous
    // voucher's fields. The model, footer and ids are still untouched at that point.
    h = VoucherHeader{};
    const std::optional<Document> doc =
        loadExciseDocument<ExciseVoucherKept>(session, spId, kVoucherDocId, h);
    if (!doc) return false;
    const DocumentHeader& dh = doc->header;
    const SavedValues m(dh.more);
    h.partyId = dh.act2Id;
    h.mfrId = m.id("cntid");
    h.billNo = m.text("BillNo");
    h.billDate = m.date("BillDate");
    readExciseFooter(dh.more, voucherFooterFields(), footer);

    SavedLineMasters masters(session.cnMst, st);
    // Both sums grow inside the callback below while readExciseLines walks the lines, so the
    // footer can be given its figures only after that call.
    Money gross, excise;
    auto more = [&](int row, const DocumentLine& d, const SavedValues& x) {
        auto put = [&](int column, const QString& text) { model.setText(row, column, text); };
        auto two = [&](int column, double value) { put(column, exciseWholeFigure(value)); };
        put(xcol::Sr, QString::number(d.srNo));
        put(xcol::Rate, FormatAmount(d.rate, model.intAmtDecimals));
        // The amount is worked out again from quantity and rate: 12 at 2.50 shows 30.
        two(xcol::Amount, d.qty * d.rate);
        // A code below 1 means the line has no tax type: the name is left blank and the code, rate
        // and value show 0. A code that matches no listed type keeps its number and figures but
        // shows no name.
        const int code = storedLineTaxType(kVoucherDocId, x.text("PrdExt5"));
        QString taxName;
        for (const LineTaxType& t : lineTaxTypes())
            if (t.code == code) taxName = t.name;
        put(xcol::TaxType, code < 1 ? QString() : taxName);
        put(xcol::TaxCode, QString::number(code < 1 ? 0 : code));
        put(xcol::TaxPct,
            code < 1 ? QStringLiteral("0") : exciseStoredFigure(x.number("STax1Rate")));
        put(xcol::TaxVal,
            code < 1 ? QStringLiteral("0") : exciseStoredFigure(x.number("STax1Val")));
        two(xcol::ExTotal, x.number("EDVal"));
        // The total keeps the tax that was saved even where the line shows
        // none for want of a tax type: gross and net stay those saved.
        const Money total = Money::fromDouble(d.qty * d.rate) - x.money("Disc1Val") -
                            x.money("Disc2Val") + x.money("STax1Val") + x.money("EDVal") +
                            x.money("ECessVal") + x.money("HECessVal");
        // A line of 10 at 20.00 with discounts of 5 and 3, tax 12.50, excise 16.00 and cesses of
        // 0.32 and 0.16 totals 220.98. The gross adds this exact total, not the text shown in the
        // cell.
        two(xcol::TotAmount, total.toDouble());
        gross += total;
        excise += x.money("EDVal");
    };
    readExciseLines(*doc, model, masters, exciseLineColumns<xcol>(),
                    {xcol::Code, xcol::Name, xcol::Unit}, more);
    footer.showFigures(gross.toDouble(), excise.toDouble());

    ids = savedDocumentIds(docStoreOf(session), dh, st);
    ids.act1Id = dh.act2Id;
    // A failure to read the ids answers false although the model and footer are filled by now.
    return bool(st);
}

// --- delete

WriteResult DelValid(Session& session, long long spId) {
    // Any sale on an entry the voucher's movements name, whoever else fed it.
    // Each entry has a few movements: its sales are picked out of them as the
    // entry's index gives them (the unary + keeps the kind off the index,
    // where SQLite would build a list of the kinds on every run). The
    // statement stays prepared with the connection.
    WriteResult read;
    // V picks the voucher's own movements and S the others on the same entries. If voucher 40 has
    // a movement on entry 7 and a movement of kind 2 also names entry 7, a row comes back. That
    // there is a row is what counts, not its value.
    const bool sold =
        firstKeptValue(session.cnDat,
                       QStringLiteral("Select 1 from PrdEntDet V Join PrdEntDet S On S.PrdEntId = "
                                      "V.PrdEntId where V.SPId = ? And V.DocId = ? And +S.DocId "
                                      "In (2, 4) Limit 1"),
                       {spId, kVoucherDocId}, read)
            .has_value();
    WriteResult st;
    // Tested before sold, since a failed read also yields no value and would otherwise pass for
    // "nothing sold" and allow the delete.
    if (!read)
        st.fail(UserMessage{QStringLiteral("(DelValid) ") + read.error.description,
                            kTitleInformation, MsgIcon::Information});
    else if (sold)
        st.fail(UserMessage{kVoucherSoldFrom, QStringLiteral("Message"), MsgIcon::Critical});
    return st;
}

// Does not run DelValid itself; the caller has to do so first.
WriteResult DelData(Session& session, long long spId) {
    return deleteExciseDocument(session, spId, kVoucherDocId, QStringLiteral("(DelData) "));
}

// --- the purchase order

long long findVoucherOrder(const Session& session, const QString& typed, WriteResult& st) {
    return findOrderByTypedNumber(session, kSPOrdPurchase, typed, st);
}

// The join repeats the order's own columns on each row, so they are taken from the first one. An
// order without lines gives no rows and comes back with id 0 and an empty list, just like an order
// that does not exist.
VoucherOrder readVoucherOrder(const Session& session, long long orderId, WriteResult& st) {
    VoucherOrder o;
    QSqlQuery q = runQuery(
        session.cnDat,
        QStringLiteral("Select O.ActId, O.DocDate, O.DiscRate, O.DiscVal, O.STaxRate, O.STaxVal, "
                       "O.LessOthRate, O.LessOthVal, D.SrNo, D.PrdId, D.UnitId, D.Qty, D.Rate, "
                       "D.Disc1Rate, D.Disc1Val from SPOrd O Join SPOrdDet D On D.SPOrdId = "
                       "O.SPOrdId where O.SPOrdId = ? Order By D.SrNo, D.SPOrdDetId"),
        {orderId});
    // Columns are read by position, 0 to 7 for the order and 8 to 14 for the line, so the select
    // list and these numbers change together. A null reads as 0.
    auto num = [&](int i) { return q.value(i).toDouble(); };
    while (q.next()) {
        if (o.lines.isEmpty()) {
            o.id = orderId;
            o.partyId = q.value(0).toLongLong();
            // Cuts off a time part: "2024-03-05 00:00:00" is read as 2024-03-05. Text that is no
            // date gives an invalid QDate, which the window tests for.
            o.date = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
            o.discRate = num(2);
            o.discVal = num(3);
            o.sTaxRate = num(4);
            o.sTaxVal = num(5);
            o.loRate = num(6);
            o.loVal = num(7);
        }
        o.lines << VoucherOrderLine{int(q.value(8).toLongLong()),
                                    q.value(9).toLongLong(),
                                    q.value(10).toLongLong(),
                                    num(11),
                                    num(12),
                                    num(13),
                                    num(14)};
    }
    // next() answers false at the end of the rows and on an error alike, so the error is looked
    // for after the loop.
    if (q.lastError().isValid())
        st.fail(UserMessage{QStringLiteral("(TxtOrderNo Validate) ") + q.lastError().text(),
                            kTitleInformation, MsgIcon::Information});
    return o;
}

// The caller must have put the voucher's date, party, prefix and number into the model first: the
// first two price lines without a rate, the others make the register entry text.
void copyVoucherOrder(const Session& session, const VoucherOrder& order, ExciseVoucherModel& model,
                      VoucherFooter& footer, WriteResult& st) {
    footer.text[kDiscRate] = exciseWholeFigure(order.discRate);
    footer.text[kDiscVal] = exciseWholeFigure(order.discVal);
    footer.text[kSTaxRate] = exciseWholeFigure(order.sTaxRate);
    footer.text[kSTaxVal] = exciseWholeFigure(order.sTaxVal);
    footer.text[kLORate] = exciseWholeFigure(order.loRate);
    footer.text[kLOVal] = exciseWholeFigure(order.loVal);
    model.clear();
    SavedLineMasters masters(session.cnMst, st);
    const QString entry = registerEntryText(model.prefix, model.number);
    Money gross;
    for (const VoucherOrderLine& l : order.lines) {
        // The last row takes the order line, and a new one is opened after it at the end of the
        // loop.
        const int row = model.rowCount();
        auto put = [&](int column, const QString& text) { model.setText(row, column, text); };
        const SavedProduct p = masters.product(l.prdId);
        long long unitId = l.unitId;
        // An order line without a unit takes the product's first unit.
        if (unitId == 0)
            unitId =
                GetSqlTextNoted(session.cnMst,
                                QStringLiteral("Select PrdUnit1Id from PrdMst where PrdId = ?"),
                                {l.prdId}, st)
                    .toLongLong();
        double rate = l.rate;
        // A line without a rate is priced for the model's date and party, and takes 1 if that
        // gives nothing either. A rate of 0 would leave the line without an amount.
        if (rate == 0)
            rate = GetProductRate(session, model.date, l.prdId, model.partyId, kRatePurchase);
        if (rate == 0) rate = 1;
        const QString rateText = FormatAmount(rate, model.intAmtDecimals);
        // Multiplies the rate as shown, so the row agrees with itself: at two decimals 12.346
        // shows as 12.35, and 100 of them make 1235.00, not 1234.60.
        const double amount = postext::valueOf(rateText) * l.qty;
        // Order lines carry neither tax nor excise, so the first discount is the one deduction.
        // Its value is the order's own and is not worked out again from the rate.
        const Money total = Money::fromDouble(amount) - Money::fromDouble(l.disc1Val);
        put(xcol::Sr, QString::number(l.srNo));
        put(xcol::Code, p.code);
        put(xcol::Name, p.name);
        put(xcol::UnitId, QString::number(unitId));
        put(xcol::Unit, masters.unitName(unitId));
        put(xcol::Qty, exciseStoredFigure(l.qty));
        put(xcol::Rate, rateText);
        put(xcol::Amount, exciseWholeFigure(amount));
        put(xcol::Disc1Rate, exciseWholeFigure(l.disc1Rate));
        put(xcol::Disc1Val, exciseWholeFigure(l.disc1Val));
        put(xcol::TotAmount, exciseWholeFigure(total.toDouble()));
        put(xcol::EntryNo, entry);
        put(xcol::PageNo, entry);
        put(xcol::PrdId, QString::number(l.prdId));
        gross += total;
        // Goes by the product id column, so the id has to be in the row before this call.
        model.appendRowAfterFilled(xcol::PrdId);
    }
    // Comes last because the net depends on the discount and tax texts set at the top and on the
    // finished gross. The excise is 0, as an order has none.
    footer.showFigures(gross.toDouble(), 0);
}

}  // namespace hal::purchase
