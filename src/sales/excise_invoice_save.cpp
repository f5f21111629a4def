/*
 * Checks, saves, reads back and deletes the excise sales invoice, and answers how much of a
 * register entry a line may still take. One column map and the footer's field list serve both
 * saving and loading, so a column added there is written and read alike. A save fills a BillSave
 * from model, footer and header, gathers its steps in a recipe by stage and runs them at the end.
 * ValidExciseInvoice() is a separate call that SaveExciseInvoice() does not make. Balances count
 * the invoice's own stored drawings back in, so that an invoice being changed is not refused its
 * own quantity.
 */
#include "sales/excise_invoice_save.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

#include "accounts/bill_items.h"
#include "accounts/bill_save.h"
#include "accounts/excise_purchase_figures.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"
#include "sales/invoice_save.h"
#include "stock/register_balance.h"
#include "store/docstore.h"
#include "store/excise_register.h"
#include "store/postings.h"
#include "store/saved_document.h"
#include "trade/excise_document.h"

namespace hal::sales {

namespace {

// The other document kind whose number series is looked at when a new invoice's number proves
// taken.
constexpr int kOrdinarySalesInvoice = 165;

// The tags of the account lines the invoice writes; a line of any other
// tag on its voucher stays as it is.
QStringList invoiceLineTags() {
    using K = PostingKind;
    return {line_tag::kMain,   lineTagOf(K::Discount), lineTagOf(K::VAT),
            lineTagOf(K::CST), lineTagOf(K::AddOther), line_tag::kRoundOff};
}

// The Nos cell goes into the column ArtNo, and the pack id goes in as a number, 0 for a line
// without one. LoadExciseInvoice() reads both back under the same names.
DocumentLine storedInvoiceLine(const ExciseInvoiceModel& m, int row) {
    DocumentLine d = storedExciseLine(m, row, exciseLineColumns<scol>());
    d.more.set(QStringLiteral("PackId"), QVariant(m.text(row, scol::PackId).toLongLong()))
        .set(QStringLiteral("ArtNo"), m.valueAt(row, scol::Nos));
    return d;
}

// The invoice's own header columns, written and read back by this one map.
template <class Header, class Each>
void eachInvoiceColumn(Header& h, Each&& each) {
    eachDispatchColumn(h, each);
    each("DispThrough", h.dispThrough);
    eachReference(each, "LRNo", "LRDate", h.lrNo, h.lrDate);
    eachRemovalColumn(each, h.issDate, h.issTime, h.remvDate, h.remvTime);
}

// The invoice's columns read back besides those both excise kinds read:
// its own header columns and footer figures, and each line's packs, packing,
// tax and the figures its grid shows as stored.
struct ExciseInvoiceKept {
    template <class Keep>
    static void header(Keep& keep) {
        // The map needs a header to walk over; the probe's values are ignored and only the column
        // names are kept.
        ExciseInvoiceHeader probe;
        eachInvoiceColumn(probe, [&](const char* column, auto&&) { keep(column); });
        for (const ExciseFooterField& f : invoiceFooterFields()) keep(f.column);
    }
    template <class Keep>
    static void line(Keep& keep) {
        for (const char* column : {"ArtNo", "PackId", "PrdExt5", "STax1Rate", "STax1Val"})
            keep(column);
    }
};

RowValues invoiceHeaderMore(const ExciseInvoiceFooter& f, const ExciseInvoiceHeader& h,
                            const QDate& today) {
    RowValues m;
    // These columns get a fixed value: 0, empty text or the day of the save. The footer's freight
    // is not among them, since it goes to AddOthRate and AddOthVal rather than FreightVal. File1Id
    // gets its real value in the Ties step.
    setColumnsTo(m, {"cntid", "AmtRct", "File1Id", "FreightVal", "DCGRN"}, 0);
    setColumnsTo(m, {"DispDocNo", "TermsDelevary", "BillNo", "FreightType"}, QStringLiteral(""));
    setColumnsTo(m, {"DispDocDate", "BillDate"}, today);
    setColumnsTo(m, {"TOTRate", "TOTVal", "LessOthRate", "LessOthVal"}, 0.0);
    storeExciseHeader(m, h);
    eachInvoiceColumn(h, ColumnWriter{m});
    m.set(QStringLiteral("RoundUp"), Money::fromDouble(postext::valueOf(f.roundUp)));
    storeExciseFigures(m, invoiceFooterFields(), [&](int field) { return f.value(field); });
    return m;
}

// The amounts of the invoice's account lines, as the recalculation of a
// saved invoice works them out.
BillAmounts invoiceAmounts(const ExciseInvoiceModel& m, const ExciseInvoiceFooter& f) {
    ExciseSaleLineAmounts lines;
    for (int row = 1; row <= m.lineCount(); ++row) {
        lines.discount += Money::fromDouble(m.valueAt(row, scol::Disc1Val));
        // The tax code decides the total a line's tax joins: 1 is VAT, 2 is CST, another code
        // joins neither. Lines with 12.50 under code 1 and 4.00 under code 2 give VAT 12.50 and
        // CST 4.00.
        const int code = int(m.valueAt(row, scol::TaxCode));
        const Money tax = Money::fromDouble(m.valueAt(row, scol::TaxVal));
        if (code == 1) lines.vat += tax;
        if (code == 2) lines.cst += tax;
    }
    return exciseSaleAmounts(f.figures(), lines, Money::fromDouble(postext::valueOf(f.net)),
                             Money::fromDouble(postext::valueOf(f.roundUp)));
}

// What the invoice `ownSpId` drew on the entry by the day.
double ownDrawing(const Session& session, long long prdEntId, const QDate& date, long long ownSpId,
                  WriteResult& told) {
    if (ownSpId <= 0) return 0;
    WriteResult read;
    // The bound is the next day, exclusive, so a stored date that carries a time still counts on
    // its own day. total() gives 0 rather than null when no row matches.
    const double drawn = GetSqlNumber(
        session.cnDat,
        QStringLiteral("Select total(PrdQty) from PrdEntDet where PrdEntId = ? And "
                       "SPId = ? And DocId = ? And DocDate < ?"),
        {prdEntId, ownSpId, kExciseInvoiceDocId, date.addDays(1).toString(Qt::ISODate)}, read);
    told.noteFailure(read);
    return drawn;
}

double entryLeft(const Session& session, long long prdEntId, const QDate& date, WriteResult& told) {
    const QString cl = QStringLiteral("Cl");
    WriteResult read;
    const double received =
        GetRGEntryBalance(session.cnDat, kRGEntryReceived, prdEntId, date, cl, read);
    told.noteFailure(read);
    // A fresh result for the second read, so that a failure of the first is not noted twice.
    read = WriteResult();
    const double issued =
        GetRGEntryBalance(session.cnDat, kRGEntryIssued, prdEntId, date, cl, read);
    told.noteFailure(read);
    return received - issued;
}

}  // namespace

// --- the entry's balance

std::optional<double> exciseEntryBalance(Session& session, long long prdId, const QString& entryNo,
                                         const QString& pageNo, const QDate& date,
                                         long long ownSpId, WriteResult& told) {
    WriteResult st;
    // A failed look-up and an entry not found both answer nothing rather than 0: the callers here
    // take nothing as no limit, while 0 would refuse a positive quantity.
    const long long entry = findRegisterEntry(docStoreOf(session), prdId, entryNo, pageNo, st);
    if (!st) {
        told.noteFailure(st);
        return std::nullopt;
    }
    if (entry <= 0) return std::nullopt;
    const double left = entryLeft(session, entry, date, told);
    // The balance already has this invoice's stored drawing taken off, so it is added back: 100
    // received and 70 issued, 20 of them by this invoice, give 30 + 20 = 50.
    return left + ownDrawing(session, entry, date, ownSpId, told);
}

std::optional<double> lineEntryBalance(Session& session, const ExciseInvoiceModel& m, int row,
                                       long long ownSpId, WriteResult& told) {
    if (m.text(row, scol::EntryNo).trimmed().isEmpty() || !m.hasProduct(row)) return std::nullopt;
    const std::optional<double> left = exciseEntryBalance(
        session, m.text(row, scol::PrdId).toLongLong(), m.text(row, scol::EntryNo),
        m.text(row, scol::PageNo), m.date, ownSpId, told);
    if (!left) return left;
    // The invoice's other lines on the same entry take their share first.
    auto sameEntry = [&](int other) {
        // The numbers match trimmed and in either case, as in the load's query, so "a1 " and "A1"
        // draw on one balance.
        return m.text(other, scol::PrdId) == m.text(row, scol::PrdId) &&
               m.text(other, scol::EntryNo).trimmed().toUpper() ==
                   m.text(row, scol::EntryNo).trimmed().toUpper() &&
               m.text(other, scol::PageNo).trimmed().toUpper() ==
                   m.text(row, scol::PageNo).trimmed().toUpper();
    };
    double taken = 0;
    for (int other = 1; other <= m.lineCount(); ++other)
        if (other != row && sameEntry(other)) taken += m.valueAt(other, scol::Qty);
    // With 50 in the entry and 35 on other lines, 15 is left for this one. The answer goes below
    // zero when the other lines take more than there is.
    return *left - taken;
}

// --- the register entry of a line

int InvoiceEntryLines::lineCount() const {
    return model_.lineCount();
}

QString InvoiceEntryLines::cell(int line, int column) const {
    return model_.text(line + 1, column);
}

void InvoiceEntryLines::setCell(int line, int column, const QString& text) {
    model_.setText(line + 1, column, text);
}

// Cuts a line back to what its entry can give and answers true when it did. A quantity of 40 with
// 35 left and a duty of 2.50 per unit becomes 35 with a duty of 87.50, and a cess of 2 percent on
// that is 1.75. A negative balance gives quantity 0; an unknown one leaves the line alone.
bool keepWithinEntry(Session& session, ExciseInvoiceModel& m, int row, long long ownSpId,
                     WriteResult& told) {
    const std::optional<double> left = lineEntryBalance(session, m, row, ownSpId, told);
    if (!left || m.valueAt(row, scol::Qty) <= *left) return false;
    const double qty = std::max(*left, 0.0);
    const double duty = m.valueAt(row, scol::ExPerUnit) * qty;
    m.setText(row, scol::Qty, exciseStoredFigure(qty));
    m.setText(row, scol::ExTotal, exciseStoredFigure(duty));
    m.setText(row, scol::ECessVal,
              exciseStoredFigure(duty * m.valueAt(row, scol::ECessRate) / 100.0));
    return true;
}

// --- checks

std::optional<Refusal> ValidExciseInvoice(Session& session, const ExciseInvoiceModel& model,
                                          const ExciseInvoiceFooter& footer,
                                          const ExciseInvoiceHeader& h, long long ownSpId,
                                          WriteResult& told) {
    ExciseCheckRules rules;
    rules.orderId = h.orderId;
    rules.orderOfOtherParty = kInvoiceOrderPartyMismatch;
    rules.valueColumn = scol::Value;
    rules.valueNotPositive = kLineValueNotZero;
    // The quantity a line takes is still in its entry (what this invoice
    // drew before counted back).
    rules.linePasses = [&](int row, WriteResult& told) {
        // A line whose balance is unknown passes here; the look-up in the save's Registers step
        // refuses an entry it can not find. The 1e-9 absorbs binary fractions: 0.3 - 0.1 comes out
        // just under 0.2 and would otherwise refuse a quantity of 0.2.
        const std::optional<double> left = lineEntryBalance(session, model, row, ownSpId, told);
        return !left || model.valueAt(row, scol::Qty) <= *left + 1e-9;
    };
    rules.lineRefused = kQtyOverEntryBalance;
    // Gross and net are taken from the footer's texts, so the check judges the figures as shown;
    // calc() must have run on the current lines before.
    rules.gross = postext::valueOf(footer.gross);
    rules.net = postext::valueOf(footer.net);
    return checkExciseDocument(session, model, h, rules, told);
}

// --- the save

ExciseInvoiceSaveResult SaveExciseInvoice(const YearContext& session,
                                          const ExciseInvoiceModel& model,
                                          const ExciseInvoiceFooter& footer,
                                          const ExciseInvoiceHeader& h, const DocumentIds& ids,
                                          Prompter& prompter) {
    DocStore& store = docStoreOf(session);
    BillSave save;
    save.start(session, ids, kExciseInvoiceDocId, h);
    DocumentHeader& dh = save.doc.header;
    dh.grp2Id = kSalesGroup;
    dh.act2Id = kSalesAccount;
    dh.upStk = kMovesStock;
    dh.more = invoiceHeaderMore(footer, h, save.today);
    for (int row = 1; row <= model.lineCount(); ++row)
        save.doc.lines << storedInvoiceLine(model, row);
    save.main.actId = kSalesAccount;
    const BillAmounts amounts = invoiceAmounts(model, footer);

    SaveRecipe recipe(prompter);
    BillPosting posting;
    posting.docId = kExciseInvoiceDocId;
    posting.mainAccountName = QStringLiteral("sales");
    posting.side = PartySide::Debited;
    posting.amounts = [amounts](const PostingAccounts&) { return amounts; };
    save.ownTags = invoiceLineTags();
    addBillSteps(recipe, session, store, save, posting);
    recipe.add(SaveStage::Read, [&](WriteResult& st) {
        save.main.grpId = AccountGroupOf(session.cnMst, kSalesAccount, st);
    });
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        if (!save.isNew) return;
        // A number taken meanwhile moves past this series of both sales
        // invoices, unasked.
        const long long typed = h.docNo.trimmed().toLongLong();
        keepFreeDocNo(store, dh, dh.docPref, st);
        // A number that did not change was free and stays. If 12 was typed, 13 is the free one and
        // the ordinary invoices would go on at 15, the invoice gets 15.
        if (st && dh.docNo != typed)
            dh.docNo = std::max(dh.docNo, store.nextDocNo(dh.newId, dh.oldId, kOrdinarySalesInvoice,
                                                          dh.docPref, st));
    });
    addDocumentSteps(recipe, store, save);
    addStockStep(recipe, store, save);
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        writeRegisterMovements(
            store, save.doc, save.sf1Id, session.intUserId,
            [&store](int i, const DocumentLine& l, WriteResult& st) {
                const SavedValues x(l.more);
                const long long entry =
                    findRegisterEntry(store, l.prdId, x.text("RgEntNo"), x.text("RgPgNo"), st);
                // st is tested first, so that a failed look-up keeps its own error instead of
                // being told as a missing entry.
                if (st && entry <= 0)
                    st.refuse(QStringLiteral("Line %1: entry no. %2, page no. %3 of this product "
                                             "is not in the register. The invoice is not saved.")
                                  .arg(i + 1)
                                  .arg(x.text("RgEntNo").trimmed(), x.text("RgPgNo").trimmed()));
                return entry;
            },
            st);
    });
    recipe.add(SaveStage::Ties, [&](WriteResult& st) {
        // The header was filled with File1Id 0; this puts in the id held in save.ties. `save` and
        // `dh` are captured by reference, so the step uses the ids as they stand when it runs, not
        // as they were when it was added.
        store.exec(QStringLiteral("Update SP set File1Id = ? where SPId = ?"),
                   {save.ties.file1Id, dh.spId}, st);
    });

    return save.run<ExciseInvoiceSaveResult>(recipe, session.cnDat, ids);
}

// --- reading back

bool LoadExciseInvoice(Session& session, long long spId, ExciseInvoiceModel& model,
                       ExciseInvoiceFooter& footer, ExciseInvoiceHeader& h, DocumentIds& ids,
                       WriteResult& st) {
    // Emptied before the read, so that a failed load does not leave the previous invoice's header
    // behind.
    h = ExciseInvoiceHeader{};
    const std::optional<Document> doc =
        loadExciseDocument<ExciseInvoiceKept>(session, spId, kExciseInvoiceDocId, h);
    if (!doc) return false;
    DocStore& store = docStoreOf(session);
    const DocumentHeader& dh = doc->header;
    const SavedValues m(dh.more);
    eachInvoiceColumn(h, ColumnReader{m});
    readExciseFooter(dh.more, invoiceFooterFields(), footer);

    SavedLineMasters masters(session.cnMst, st);
    // Each line's entry, the purchase behind it and what it has left, read
    // for all the lines at once.
    QHash<long long, long long> entryOfLine, purchaseOf;
    QList<long long> entries;
    {
        // Entry and page numbers are compared trimmed, in capitals and with null as empty text; of
        // several matching entries the one with the lowest PrdEntId wins.
        QSqlQuery q =
            runQuery(session.cnDat,
                     QStringLiteral(
                         "Select D.SPDetId, (Select E.PrdEntId from PrdEnt E where E.PrdId = "
                         "D.PrdId And upper(trim(coalesce(E.RgEntNo,''))) = "
                         "upper(trim(coalesce(D.RgEntNo,''))) And "
                         "upper(trim(coalesce(E.RgPgNo,''))) = upper(trim(coalesce(D.RgPgNo,''))) "
                         "Order By E.PrdEntId Limit 1) from SPDet D where D.SPId = ?"),
                     {spId});
        while (q.next()) {
            const long long entry = q.value(1).toLongLong();
            if (entry <= 0) continue;
            entryOfLine.insert(q.value(0).toLongLong(), entry);
            if (!entries.contains(entry)) entries << entry;
        }
        QStringList ids;
        for (const long long id : entries) ids << QString::number(id);
        // The ids travel as one JSON list such as [3,8], so a single bound value serves however
        // many entries there are; the empty list [] gives no rows.
        QSqlQuery p = runQuery(
            session.cnDat,
            QStringLiteral("Select PrdEntId, SpId from PrdEntDet where PrdEntId In (Select value "
                           "from json_each(?)) And DocId In (1, 174) Order By PrdEntDetId"),
            {QStringLiteral("[%1]").arg(ids.join(QLatin1Char(',')))});
        while (p.next())
            if (!purchaseOf.contains(p.value(0).toLongLong()))
                purchaseOf.insert(p.value(0).toLongLong(), p.value(1).toLongLong());
    }
    // A result of its own, so that a failed read of the balances becomes a note of st and the load
    // goes on.
    WriteResult read;
    const QHash<long long, double> left =
        RGEntryClosingBalances(session.cnDat, entries, dh.docDate, read);
    st.noteFailure(read);
    QHash<long long, QString> packs;
    auto more = [&](int row, const DocumentLine& d, const SavedValues& x) {
        auto put = [&](int column, const QString& text) { model.setText(row, column, text); };
        auto two = [&](int column, double value) { put(column, exciseWholeFigure(value)); };
        put(scol::Sr, QString::number(row));
        put(scol::Nos, exciseStoredFigure(x.number("ArtNo")));
        const long long packId = x.id("PackId");
        if (packId > 0) {
            if (!packs.contains(packId))
                packs.insert(packId, GetSqlTextNoted(session.cnMst,
                                                     QStringLiteral("Select PackType from PackMst "
                                                                    "where TypeId = ?"),
                                                     {packId}, st));
            put(scol::Pack, packs.value(packId));
            put(scol::PackId, QString::number(packId));
        }
        two(scol::Rate, d.rate);
        two(scol::Value, d.qty * d.rate);
        two(scol::ExTotal, x.number("ExPUnit") * d.qty);
        const int code = storedLineTaxType(kExciseInvoiceDocId, x.text("PrdExt5"));
        // chooseTaxType() takes a position in the list, not a code, so the code is searched for;
        // one that is not in the list is treated like no tax.
        int index = -1;
        for (int i = 0; i < lineTaxTypes().size(); ++i)
            if (lineTaxTypes()[i].code == code) index = i;
        if (code < 1 || index < 0) {
            put(scol::TaxCode, QStringLiteral("0"));
            put(scol::TaxPct, QStringLiteral("0"));
            put(scol::TaxVal, QStringLiteral("0"));
        } else {
            // The stored rate and value go in after the type is chosen, so the saved figures stand
            // whatever the choice put into those cells.
            model.chooseTaxType(row, index);
            put(scol::TaxPct, exciseStoredFigure(x.number("STax1Rate")));
            put(scol::TaxVal, exciseStoredFigure(x.number("STax1Val")));
        }
        // Built from the stored figures in the same way as a line's share of the footer's gross:
        // 10 at 5.00, less discounts of 2 and 0, plus a tax of 4, gives 52.
        two(scol::Net,
            d.qty * d.rate - x.number("Disc1Val") - x.number("Disc2Val") + x.number("STax1Val"));
        // An entry not found: no purchase, and the line's own quantity.
        const long long entry = entryOfLine.value(d.spDetId);
        put(scol::PurchaseSPId, QString::number(purchaseOf.value(entry)));
        // The balance has this line's quantity already taken off, so it is added back: 40 left and
        // 10 on the line show 50.
        put(scol::EntryQty, exciseStoredFigure(left.value(entry) + d.qty));
    };
    readExciseLines(*doc, model, masters, exciseLineColumns<scol>(),
                    {scol::Code, scol::Name, scol::Unit}, more);
    model.date = dh.docDate;
    model.partyId = dh.act1Id;

    WriteResult tied;
    ids = savedDocumentIds(store, dh, tied);
    // By now the model, footer and header are already filled, so a caller that gets false must not
    // go on with them.
    if (!tied) {
        st.fail(tied.shownAs(kTitleInformative, MsgIcon::Exclamation));
        return false;
    }
    ids.act1Id = dh.act1Id;
    return true;
}

// --- delete

WriteResult DeleteExciseInvoice(Session& session, long long spId) {
    // The party's open item goes with the voucher that names it.
    auto openItem = [&](DocStore& store, WriteResult& st) {
        // What names the open item comes from the invoice's own row, so this has to run while that
        // row still exists; a row already gone fails as deleted.
        const std::optional<QVariantList> row =
            store.firstRow(QStringLiteral("Select Act1Id, DocPref, DocNo, DocDate, NewId, OldId "
                                          "from SP where SPId = ? And DocId = ?"),
                           {spId, kExciseInvoiceDocId}, st);
        if (st && !row) st.failDeleted();
        if (!st) return;
        const std::optional<Tie> tie =
            findTie(store, kExciseTradingModule, PostingEngine::Accounts, spId, st);
        // Without a tie or its engine header id there is no voucher to name the item by, so no
        // adjustments are dropped.
        if (st && tie && tie->engineHeaderId > 0)
            DropAccountAdjustments(
                store,
                soldDocumentItem((*row)[4].toInt(), (*row)[5].toInt(), (*row)[0].toLongLong(),
                                 kExciseInvoiceDocId, (*row)[1].toString(), (*row)[2].toLongLong(),
                                 QDate::fromString((*row)[3].toString().left(10), Qt::ISODate),
                                 tie->engineHeaderId),
                st);
    };
    return deleteExciseDocument(session, spId, kExciseInvoiceDocId,
                                QStringLiteral("(CmdDelete Clike) "), openItem);
}

}  // namespace hal::sales
