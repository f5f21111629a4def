#include "sales/invoice_save.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "accounts/bill_save.h"
#include "core/dates.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "production/auto_production.h"
#include "sales/invoice_entry.h"
#include "sales/invoice_extras.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_stored_columns.h"
#include "security/passwords.h"
#include "settings/settings_document.h"
#include "stock/link_walk.h"
#include "store/docstore.h"
#include "store/document_columns.h"
#include "store/excise_register.h"

namespace hal::sales {
namespace {

constexpr int kProforma = 221;

const QString kTitleValidationCap = QStringLiteral("Validation Message");
const QString kTitleSaveError = QStringLiteral("Save Error");
const QString kSaveProblem = QStringLiteral("Can't Save. Some problem occured while saving.");

// An invoice made from links draws on offers that another copy may have
// deleted since they were loaded: it is then refused, not saved against an
// offer that is gone.
void refuseGoneOffers(DocStore& store, const QList<ConsumedOffer>& offers, WriteResult& st) {
    for (const ConsumedOffer& c : offers) {
        const auto offer = store.firstRow(
            QStringLiteral("Select LnkNew1Id from LnkNew1 where LnkNew1Id = ?"), {c.lnkNew1Id}, st);
        if (!st) return;
        if (!offer) {
            st.fail(UserMessage{kSaveProblem, kTitleSaveError, MsgIcon::Information});
            return;
        }
    }
}

QString plain(double v) {
    return QString::number(v, 'g', 15);
}

// The lines as the store keeps them; the rate per unit. A line after the
// first sets its columns in the first line's order (`first`).
DocumentLine storedLine(const InvoiceLine& l, int docId, const QDate& today, long long& er1No,
                        const DocumentLine* first) {
    DocumentLine d;
    if (first) d.more = RowValues::alike(first->more);
    d.prdId = l.prdId;
    d.qty = l.qty;
    d.qty1 = l.freeQty;
    d.unitId = l.unitId;
    d.rate = perUnitRate(l);
    const QDate er1Date =
        l.er1Date.trimmed().isEmpty()
            ? today
            : QDate::fromString(l.er1Date.trimmed(), QStringLiteral("dd-MM-yyyy"));
    RowValues& m = d.more;
    eachInvoiceLineColumn(l, ColumnWriter{m});
    eachInvoiceLineDutyColumn(l, ColumnWriter{m});
    eachInvoiceLineGstColumn(l, ColumnWriter{m});
    m.set(QStringLiteral("SPDetExt"), QStringLiteral(""))
        .set(QStringLiteral("ReelNo"), QStringLiteral(""))
        .set(QStringLiteral("ER1No"), docId == 165 && !l.ct3.trimmed().isEmpty() ? er1No : 0)
        .set(QStringLiteral("ER1Date"), docId == 165 && er1Date.isValid() ? er1Date : today)
        .set(QStringLiteral("RetlCode"), l.byCode ? l.code : QStringLiteral("0"))
        .set(QStringLiteral("PrdExt5"), l.taxTypeId > 0 ? QString::number(l.taxTypeId) : QString())
        .set(QStringLiteral("PackCode"), QStringLiteral(" "))
        .set(QStringLiteral("CESSRate"), 0)
        .set(QStringLiteral("CESSVal"), 0);
    setLineDutyColumns(d.more, l);
    return d;
}

RowValues headerMore(const InvoiceModel& model, const InvoiceHeader& h, const QDate& today) {
    const InvoiceFooter& f = model.footer;
    // Every header sets its columns in one order: it follows the list of the
    // header built before it.
    thread_local RowValues last;
    RowValues m = RowValues::alike(last);
    eachSalesInvoiceColumn(h, ColumnWriter{m});
    setColumnsTo(m, {"DispDocDate", "BillDate"}, today);
    m.set(QStringLiteral("CostId"), 0)
        .set(QStringLiteral("Ext1"),
             invoiceExt1(h.balQty, model.switches.exciseOnly, model.switches.addlDuty))
        .set(QStringLiteral("Ext2"), model.switches.tradingBill ? 1 : 0);
    eachSalesInvoiceFooterColumn(f, ColumnWriter{m});
    eachFooterColumn(f, ColumnWriter{m});
    eachFooterFigure(f, ColumnWriter{m});
    eachHeaderColumn(h, ColumnWriter{m});
    setUnfilledHeaderColumns(m);
    last = m;
    return m;
}

// The excise register rows of the lines: a row per line (product and serial)
// kept under its id, the rows of lines no longer there removed.
bool writeExciseRows(DocStore& store, const Document& doc, const QList<InvoiceLine>& lines,
                     const InvoiceHeader& h, WriteResult& st) {
    QList<ExciseLine> rows;
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine& l = lines[i];
        rows << exciseLineOf(l, doc.lines[i].rate, l.amount);
    }
    const ExciseRowRules rules{
        .serialIsLinePosition = true, .isPay = QStringLiteral("2"), .isPayOnAddOnly = true};
    return hal::writeExciseRows(store, doc.header, h.partyId, rows, rules, st);
}

// A proforma line's CT-3 reference is a register entry of its own: made
// when the line first has one, brought up to date at each save. Entries the
// proforma no longer uses (a cleared reference, a removed line) go. Gives
// each line's entry (0 without a reference).
QList<long long> writeProformaEntries(DocStore& store, const DocumentHeader& dh,
                                      const QList<InvoiceLine>& lines, WriteResult& st) {
    QList<long long> entries;
    QSet<long long> before;
    for (const QVariant& id :
         store.column(QStringLiteral("Select PrdEntId from PrdEntDet where SPId = ? And DocId = ?"),
                      {dh.spId, dh.docId}, st))
        before.insert(id.toLongLong());
    const QDate today = QDate::currentDate();
    for (const InvoiceLine& l : lines) {
        long long id = 0;
        if (st && !l.ct3.trimmed().isEmpty()) {
            id = l.prdEntId;
            RowValues v = registerEntryOf(l.prdId, l.ct3.trimmed(), QStringLiteral(""),
                                          QStringLiteral(""), QStringLiteral(""), today);
            if (id > 0) {
                store.updateRow(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"), id, v, st);
            } else {
                id = store.nextKey(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"), st);
                setNewRegisterEntry(v, id);
                if (st) store.insertRow(QStringLiteral("PrdEnt"), v, st);
            }
        }
        before.remove(id);
        entries << id;
    }
    for (long long gone : before)
        if (st) store.exec(QStringLiteral("Delete from PrdEnt where PrdEntId = ?"), {gone}, st);
    return entries;
}

// The register rows of the lines with a CT-3 entry, found again by the
// invoice and its own kind: the old ones go, one per such line is written.
bool writeRegisterRows(DocStore& store, const Document& doc, const QList<InvoiceLine>& lines,
                       long long sf1Id, int userId, WriteResult& st) {
    const DocumentHeader& dh = doc.header;
    if (dh.docId != 165 && dh.docId != kProforma) return true;
    QList<long long> entries;
    if (dh.docId == kProforma) {
        entries = writeProformaEntries(store, dh, lines, st);
    } else {
        for (const InvoiceLine& l : lines) entries << l.prdEntId;
    }
    if (!st) return false;
    if (!store.exec(QStringLiteral("Delete from PrdEntDet where SPId = ? And DocId = ?"),
                    {dh.spId, dh.docId}, st))
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine& l = lines[i];
        if (l.ct3.trimmed().isEmpty() || entries[i] <= 0) continue;
        const long long id =
            store.nextKey(QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"), st);
        if (!st) return false;
        const double rate = doc.lines[i].rate;
        // A removal names the stock line of its invoice line; a proforma
        // invoice moves no stock.
        const long long stockHeader = dh.docId == kProforma ? 0 : sf1Id;
        long long stockLine = 0;
        if (stockHeader > 0) {
            const int srNo = doc.lines[i].srNo > 0 ? doc.lines[i].srNo : i + 1;
            const auto row = store.firstRow(
                QStringLiteral("Select SF2Id from SF2 where SF1Id = ? And SrNo = ? Order By SF2Id"),
                {stockHeader, srNo}, st);
            if (!st) return false;
            if (row) stockLine = (*row)[0].toLongLong();
        }
        RowValues v = registerMovementOf(dh, doc.lines[i].spDetId, stockHeader, stockLine, l.qty,
                                         l.unitId, rate, userId);
        v.set(QStringLiteral("PrdEntDetId"), QVariant(id))
            .set(QStringLiteral("PrdEntId"), QVariant(entries[i]))
            .set(QStringLiteral("DocDate"), dh.docDate);
        if (!store.insertRow(QStringLiteral("PrdEntDet"), v, st)) return false;
    }
    return true;
}

}  // namespace

QString invoiceExt1(const QString& balQty, bool exciseOnly, bool addlDuty) {
    return balQty.trimmed().left(12).leftJustified(12, QLatin1Char(' ')) +
           (exciseOnly ? QLatin1Char('1') : QLatin1Char('0')) +
           (addlDuty ? QLatin1Char('1') : QLatin1Char('0'));
}

// --- validation

std::optional<Refusal> ValidateInvoice(Session& session, const InvoiceModel& model,
                                       InvoiceHeader& header, const ShownFields& shown,
                                       long long savedSpId, Prompter& prompter) {
    const InvoiceFooter& f = model.footer;
    const InvoiceSettings& s = model.settings;
    // `row` is the model's line, from 1 (0 for none).
    auto refuse = [](const QString& text, const QString& focus, const QString& title,
                     MsgIcon icon = MsgIcon::Information, int row = 0) {
        return Refusal{UserMessage{text, title, icon}, focus, row - 1};
    };
    if (f.gross.paise() <= 0)
        return refuse(kGrossZeroMessage, {}, kTitleValidation, MsgIcon::Exclamation);
    if (f.net.paise() <= 0)
        return refuse(kNetZeroMessage, {}, kTitleValidation, MsgIcon::Exclamation);
    if (s.intTaxOnConfirm == 1 &&
        !prompter.confirm(QStringLiteral("You had given tax on ") + plain(f.taxOn) +
                              QStringLiteral(" % amount,\rAnd tax is ") + plain(f.sTaxRate) +
                              QStringLiteral("\rDo you want to continue?"),
                          QStringLiteral("Confirmation message")))
        return Refusal{};
    // What the checks tell and go on from is shown at once: a question may follow.
    auto tell = [&](const WriteResult& told) { told.show(prompter); };
    std::optional<UserMessage> moved;
    const QDate typed = header.docDate;
    header.docDate = FitDateInYear2(session.dtFinYrFr, session.dtFinYrTo, typed, moved);
    if (moved) moved->showOn(prompter);
    // The dates of invoice and of removal follow the document date, as its
    // box carries them along whenever it changes.
    if (header.docDate != typed) header.issDate = header.remDate = header.docDate;
    if (header.partyId == 0)
        return refuse(QStringLiteral("Please select the Account."), QStringLiteral("TxtParty"),
                      kTitleValidation);
    if (s.intExciseOff == 0 && s.intShowCustomer == 1 && header.custId == 0)
        return refuse(QStringLiteral("Please select the Customer."), QStringLiteral("TxtCustCode"),
                      kTitleValidation);
    if (header.docNo.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the document number."),
                      QStringLiteral("TxtDocNo"), kTitleValidation);
    const bool strict =
        readAndTell(
            [&](WriteResult& told) {
                return GetSqlText(
                    session.cnMst,
                    QStringLiteral("Select DocValid from DocValid where DocType = '1' And DocId = "
                                   "165 And NewId = ?"),
                    {session.intSelNewId}, told);
            },
            tell)
            .startsWith(QLatin1Char('1'));
    if (strict) {
        // Only the fields the screen shows can be filled, so only they are required.
        struct Strict {
            bool shown;
            bool empty;
            const char* message;
            const char* focus;
        };
        const Strict checks[] = {
            {shown.dcNo, header.dcNo.trimmed().isEmpty(), "Enter DC No.", "TxtDcNo"},
            {shown.orderNo, header.poNo.trimmed().isEmpty(), "Enter Order No.", "TxtOrderNo"},
            {shown.job, header.jobName.isEmpty(), "Enter jobWork Name.", "TxtJW"},
            {shown.colour, header.colour.isEmpty(), "Enter Color Name.", "TxtColor"},
            {shown.lrNo, header.lrNo.trimmed().isEmpty(), "Enter LR No.", "txtLRNo"},
            {shown.chapterHead, header.chapterHead.trimmed().isEmpty(), "Enter Chapter Head No.",
             "cmbChptNo"},
            {shown.vehNo, header.vehNo.trimmed().isEmpty(), "Enter Vehicle No.", "txtVehNo"},
            {shown.dutyRate, f.dutyRate == 0, "Enter Excise Duty Rate.", "txtDutyRate"},
            {shown.exGood, header.exGoodId == 0, "Select Excisable Goods.", "CboExGood"},
            {true, header.remark.trimmed().isEmpty(), "Enter document remark.", "txtRmk"},
        };
        for (const Strict& c : checks)
            if (c.shown && c.empty)
                return refuse(QString::fromLatin1(c.message), QString::fromLatin1(c.focus),
                              kTitleValidationCap);
    }
    if (model.lineCount() < 1)
        return refuse(QStringLiteral("Please select at least one product."), QStringLiteral("Fg"),
                      kTitleValidation);
    // Stock: each product once, its lines' quantities together.
    QHash<long long, double> wanted;
    QList<long long> order;
    for (int row = 1; row <= model.lineCount(); ++row) {
        const InvoiceLine& l = model.line(row);
        if (strict) {
            const char* msg = nullptr;
            if (l.packs.toDouble() == 0)
                msg = "Enter Packing Nos.";
            else if (l.packId == 0)
                msg = "Enter Packing Method.";
            else if (s.intExciseOff == 0 && l.duty.isZero())
                msg = "Enter Excise Rate.";
            if (msg)
                return refuse(QString::fromLatin1(msg), QStringLiteral("Fg"), kTitleValidationCap,
                              MsgIcon::Information, row);
        }
        if (l.prdId <= 0) continue;
        if (!wanted.contains(l.prdId)) order << l.prdId;
        wanted[l.prdId] += l.qty + l.freeQty;
    }
    if (s.intStockCheck == 1 || s.intStockCheck == 2) {
        for (long long prd : order) {
            const double stock = readAndTell(
                [&](WriteResult& told) {
                    return stockLeftForInvoice(session, header.docDate, prd, savedSpId, told);
                },
                tell);
            if (stock >= wanted[prd] - 1e-9) continue;
            QString name;
            for (const InvoiceLine& l : model.lines)
                if (l.prdId == prd) name = l.name;
            const QString text = QStringLiteral("The balance qty of ") + name +
                                 QStringLiteral(" is ") + plain(stock) +
                                 QStringLiteral(" and you are issuing ") + plain(wanted[prd]);
            if (s.intStockCheck == 1)
                return refuse(text, QStringLiteral("Fg"), kStockTitle, MsgIcon::Exclamation);
            if (prompter.message(text + QStringLiteral("\r\rDo you want to issue more than balance "
                                                       "stock?"),
                                 kStockQuestionTitle, MsgIcon::Question,
                                 MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
                return Refusal{{}, QStringLiteral("Fg")};
        }
    }
    for (int row = 1; row <= model.lineCount(); ++row) {
        const InvoiceLine& l = model.line(row);
        if ((l.tax1Val != 0 || l.tax2Val != 0) && l.tax3Val != 0)
            return refuse(QStringLiteral("Line %1 has IGST together with CGST/SGST.").arg(row),
                          QStringLiteral("Fg"), kTitleValidation, MsgIcon::Information, row);
    }
    if (header.dueDate.isValid() && header.dueDate < header.docDate)
        return refuse(
            QStringLiteral("The due date should be greather than or equal to document date"),
            QStringLiteral("DTPDueDate"), kTitleValidation);
    if (shown.issRemDates) {
        const QString sameDates = QStringLiteral(
            "Document Date, Invoice Preparation Date, Date of Removal should be same.");
        if (header.issDate != header.docDate)
            return refuse(sameDates, QStringLiteral("DTPIssDate"), kTitleValidationCap);
        if (header.remDate != header.docDate)
            return refuse(sameDates, QStringLiteral("DTPRemDate"), kTitleValidationCap);
    }
    if (header.issTime.isValid() && header.remTime.isValid() &&
        QTime(header.issTime.hour(), header.issTime.minute()) >
            QTime(header.remTime.hour(), header.remTime.minute()))
        return refuse(QStringLiteral("Time of invoice can not be greater than time of Removal."),
                      QStringLiteral("DTPRemTime"), kTitleValidationCap);
    return std::nullopt;
}

// --- account posting

BillAmounts invoiceAmounts(const InvoiceModel& model, const PostingAccounts& accounts,
                           const QDate& billDate) {
    using K = PostingKind;
    const InvoiceFooter& f = model.footer;
    QList<LineAmounts> lines;
    for (const InvoiceLine& l : model.lines)
        lines << LineAmounts{l.duty,
                             l.cess1Val,
                             l.cess2Val,
                             l.discVal,
                             l.addVal,
                             Money::fromDouble(l.tax1Val),
                             l.taxTypeId,
                             Money::fromDouble(l.tax2Val),
                             Money::fromDouble(l.tax3Val),
                             {}};
    BillAmounts a =
        billAmountsOf({f.net, f.aoVal, f.discVal, f.insurance, f.lessOthVal}, lines, billDate);
    moveGstToAccounts(a, accounts);
    bool ownLine = false;
    for (K k : {K::Discount, K::VAT, K::CST, K::ServiceTax, K::Excise, K::EduCess, K::HECess,
                K::AddOther, K::CGST, K::SGST, K::IGST, K::GSTCess})
        ownLine = ownLine || (accounts[k] > 0 && a[k] > Money());
    if (ownLine) a.roundUp = f.round;
    return a;
}

// --- the save

namespace {

// The invoices that book automatic production documents (a proforma does not).
bool booksAutoProduction(int docId) {
    return docId == 165 || docId == 228 || docId == 259;
}

// The lines the automatic documents of the invoice come from: each line's
// row, and its quantity with the free quantity.
QList<production::AutoSource> autoSourcesOf(const InvoiceModel& model) {
    QList<production::AutoSource> out;
    for (int row = 1; row <= model.lineCount(); ++row) {
        const InvoiceLine& l = model.line(row);
        out << production::AutoSource{
            row, l.prdId, l.qty + l.freeQty, l.unitId, perUnitRate(l), l.remark, l.name};
    }
    return out;
}

}  // namespace

bool invoicePosts(int docId) {
    return docId != kProforma;
}

SaveResult SaveInvoice(Session& session, const InvoiceModel& model, const InvoiceHeader& h,
                       const InvoiceIds& ids, Prompter& prompter) {
    DocStore& store = docStoreOf(session);
    const bool posted = invoicePosts(h.docId);
    BillSave save;
    save.start(session, ids, h.docId, h);
    save.net = model.footer.net;
    save.main = {kSalesAccount, kSalesGroup};
    DocumentHeader& dh = save.doc.header;
    dh.sttsId = h.sttsId;
    dh.grp2Id = kSalesGroup;
    dh.act2Id = kSalesAccount;
    dh.more = headerMore(model, h, save.today);

    SaveRecipe recipe(prompter);
    recipe.failureTitle([](const WriteResult&) { return kTitleValidationCap; });
    addBillSteps(recipe, session, store, save,
                 {h.docId, QStringLiteral("Sales"), PartySide::Debited, posted,
                  [&model, &save](const PostingAccounts& acts) {
                      return invoiceAmounts(model, acts, save.doc.header.docDate);
                  }});
    production::AutoProductionPlan autoPlan;
    if (booksAutoProduction(h.docId))
        recipe.add(SaveStage::Read, [&](WriteResult& st) {
            QString refusal;
            const auto mode = production::AutoProductionMode::of(model.settings.strAutoPrdn, true);
            if (!production::planAutoProduction(session, mode, autoSourcesOf(model), h.docDate,
                                                autoPlan, refusal))
                st.fail(UserMessage{refusal, kTitleValidationCap, MsgIcon::Information});
        });
    // A new invoice of a kind that takes its information more than one
    // link step back stores, for each line, its product's serial in the
    // document that far behind (0 for a typed line); the steps are read as
    // the save starts.
    QStringList serials;
    recipe.add(SaveStage::Ask, [&](WriteResult& st) {
        // Steps that cannot be read count as none, and are told.
        WriteResult stepsRead;
        const int steps = save.isNew ? settings::readLinkSteps(session.cnSet, session.intSelNewId,
                                                               h.docId, stepsRead)
                                     : 0;
        st.noteFailure(stepsRead);
        QList<LinkedLine> lines;
        for (const InvoiceLine& l : model.lines)
            lines << LinkedLine{l.prdId, l.lnkNew1Id, l.poSrNo};
        serials = OriginSerials(session.cnDat, lines, save.isNew, steps, st);
    });
    addDocumentSteps(recipe, store, save);
    // The lines, with the E.R.-1 numbers of new excise lines.
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        long long er1No = 0;  // read only when a line needs a new number: it scans every line
        for (qsizetype i = 0; i < model.lines.size(); ++i) {
            const InvoiceLine& l = model.lines[i];
            // An E.R.-1 number once given stays with the line.
            const long long kept = l.er1No.trimmed().toLongLong();
            const bool numbered = h.docId == 165 && !l.ct3.trimmed().isEmpty();
            if (st && numbered && kept <= 0 && er1No == 0)
                er1No = store.nextId(QStringLiteral("Select Max(ER1No) from SPDet"), {}, st);
            long long no = numbered ? (kept > 0 ? kept : er1No++) : 0;
            save.doc.lines << storedLine(
                l, h.docId, save.today, no,
                save.doc.lines.isEmpty() ? nullptr : &save.doc.lines.first());
            if (serials.value(i) != l.poSrNo)
                save.doc.lines.last().more.set(QStringLiteral("PrdExt4"), serials.value(i));
            // A trading bill's lines name the product of its purchase bill.
            if (h.purPrdId > 0)
                save.doc.lines.last().more.set(QStringLiteral("RgPgNo"),
                                               QString::number(h.purPrdId));
        }
    });
    if (posted) {
        // An invoice made from links keeps its status; its stock document
        // does not.
        StockMapping stock;
        stock.header = StockMapping::normalStatus;
        addStockStep(recipe, store, save, stock);
        LinkMapping links;
        // Offered and consumed lines carry the line's remark.
        links.offered = [&model](const DocumentLine& line, int index) {
            LinkLine k = linkLineOf(line, index);
            k.ext = model.lines.value(index).remark;
            return std::optional<LinkLine>(k);
        };
        links.consumes = save.isNew && h.sttsId == kStatusFromLink;
        links.agQDefId = h.agQDefId;
        for (const InvoiceLine& l : model.lines) links.offerOfLine << l.lnkNew1Id;
        links.checkSources = [&store](const QList<ConsumedOffer>& offers, WriteResult& st) {
            refuseGoneOffers(store, offers, st);
        };
        addLinkSteps(recipe, store, session.cnMst, save, links);
        recipe.add(SaveStage::Registers,
                   [&](WriteResult& st) { writeExciseRows(store, save.doc, model.lines, h, st); });
    }
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        writeRegisterRows(store, save.doc, model.lines, save.sf1Id, session.intUserId, st);
    });
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        writeInvoiceExtras(store, session, save.doc, model, !posted, st);
    });
    recipe.add(SaveStage::Generated, [&](WriteResult& st) {
        if (booksAutoProduction(h.docId))
            production::writeAutoProduction(store, autoPlan, dh, h.remark, save.isNew, st);
    });

    return save.run<SaveResult>(recipe, session.cnDat, ids);
}

}  // namespace hal::sales
