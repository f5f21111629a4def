#include "purchase/purchase_save.h"

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "accounts/bill_items.h"
#include "accounts/bill_save.h"
#include "core/dockinds.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "security/passwords.h"
#include "stock/link_walk.h"
#include "store/docstore.h"
#include "store/document_columns.h"
#include "store/document_load.h"
#include "store/excise_register.h"
#include "store/postings.h"
#include "store/saved_document.h"
#include "trade/document_delete.h"

namespace hal::purchase {
namespace {

const QString kTitleValidationCap = QStringLiteral("Validation Message");

QDate dateOf(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// "Excise" on a line keeps '0' after its tax type, anything else '1'.
QString taxMark(const PurchaseLine& l) {
    return QString::number(l.taxTypeId > 0 ? l.taxTypeId : 0) +
           (l.exciseSt.trimmed() == QLatin1String("Excise") ? QLatin1Char('0') : QLatin1Char('1'));
}

bool hasReel(const PurchaseLine& l) {
    return !(l.bf.isEmpty() && l.gsm.isEmpty() && l.size.isEmpty() && l.reelNo.isEmpty());
}

// Calls each(column, member) for a line's reel: its BF, GSM, size and reel
// number, each stored with a blank after it.
template <class Each, class Text>
void eachReelColumn(Each&& each, Text& bf, Text& gsm, Text& size, Text& reelNo) {
    each("DRemark", spacedText(bf));
    each("SPDetExt", spacedText(gsm));
    each("PackCode", spacedText(size));
    each("ReelNo", spacedText(reelNo));
}

// The line's own columns beside those every kind keeps alike, written and
// read back by this one map; the packs are stored as the number their text
// reads.
template <class Line, class Each>
void eachBillLineColumn(Line& l, Each&& each) {
    eachLineColumn(l, each);
    eachLineChargeColumn(each, numberAsText(l.nos, postext::valueOf), l.add2, l.packVal);
    eachLineGstColumn(each, l.cgstRate, l.cgstVal, l.sgstRate, l.sgstVal, l.igstRate, l.igstVal);
    each("CESSRate", l.cessRate);
    each("CESSVal", l.cessVal);
    // The packing charge's rate and the addition before the duty, part of
    // the assessable value.
    each("PackChrgRate", l.packPct);
    each("AddCol2", l.add1);
    each("ExRate", l.exRate);
    eachReelColumn(each, l.bf, l.gsm, l.size, l.reelNo);
}

// A line after the first sets its columns in the first line's order
// (`first`).
DocumentLine storedLine(const PurchaseLine& l, const QString& srcSerial,
                        const DocumentLine* first) {
    DocumentLine d;
    if (first) d.more = RowValues::alike(first->more);
    d.prdId = l.prdId;
    d.qty = l.qty;
    d.unitId = l.unitId;
    d.rate = l.rate;
    // The duty per unit; a line without quantity carries none.
    const double perUnit = l.qty != 0 ? l.duty.toDouble() / l.qty : 0.0;
    eachBillLineColumn(l, ColumnWriter{d.more});
    d.more.set(QStringLiteral("ExPUnit"), perUnit)
        .set(QStringLiteral("Add1Rate"), 1)
        .set(QStringLiteral("PrdExt3"), storedText(l.remark))
        .set(QStringLiteral("PrdExt4"), storedText(srcSerial))
        .set(QStringLiteral("PrdExt5"), taxMark(l))
        .set(QStringLiteral("RgEntNo"), QStringLiteral(""))
        .set(QStringLiteral("RgPgNo"), QStringLiteral(""))
        .set(QStringLiteral("Qty2"), 0)
        .set(QStringLiteral("Qty3"), 0)
        .set(QStringLiteral("Qty4"), 0)
        .set(QStringLiteral("Qty5"), 0)
        .set(QStringLiteral("Unit2Id"), 0);
    setLineDutyColumns(d.more, l);
    return d;
}

// The bill's own header columns, written and read back by this one map.
template <class Header, class Each>
void eachBillColumn(Header& h, Each&& each) {
    eachReference(each, "LRNo", "LRDate", h.grnNo, h.grnDate);
    eachReference(each, "PONo", "PODate", h.orderNo, h.orderDate);
    eachReference(each, "BillNo", "BillDate", h.billNo, h.billDate);
    each("cntid", h.agentId);
    each("NatRmvId", h.exGoodId);
    each("DCGRN", h.grnTag);
}

RowValues headerMore(const PurchaseModel& model, const PurchaseHeader& h, const QString& ext1,
                     const QDate& today) {
    const PurchaseFooter& f = model.footer;
    RowValues m;
    setColumnsTo(m, {"CustId", "AmtRct"}, 0);
    setColumnsTo(m, {"DispDocDate", "IssDate", "RemvDate"}, today);
    setColumnsTo(m, {"IssTime", "RemvTime"}, QStringLiteral("00:00"));
    setColumnsTo(m, {"DispThrough", "DispDocNo"}, QStringLiteral(""));
    eachBillColumn(h, ColumnWriter{m});
    // "Add Other" lives in SurRate/SurVal. The bill type is the first
    // character of Ext1; the rest is kept.
    const QString type = QString::number(h.billType >= 1 && h.billType <= 4 ? h.billType : 0);
    m.set(QStringLiteral("SurRate"), f.addOthRate)
        .set(QStringLiteral("SurVal"), f.addOthVal)
        .set(QStringLiteral("TransIns"), f.transIns)
        .set(QStringLiteral("Ext1"), type + ext1.mid(1));
    // The footer's working boxes are kept too, so that a bill shown again
    // and saved posts its discount and taxes as before.
    eachFooterColumn(f, ColumnWriter{m});
    eachFooterFigure(f, ColumnWriter{m});
    eachHeaderColumn(h, ColumnWriter{m});
    setUnfilledHeaderColumns(m);
    return m;
}

// SP1: the TDS box of the bill, one row kept under its id.
bool writeTdsBox(DocStore& store, long long spId, const TdsBox& t, WriteResult& st) {
    auto two = [](const QString& text) {
        return FormatAmount(postext::valueOf(text), 0).toDouble();
    };
    RowValues v;
    v.set(QStringLiteral("F1Rate"), two(t.tdsRate))
        .set(QStringLiteral("F1Val"), two(t.tdsVal))
        .set(QStringLiteral("F2Rate"), two(t.ecessRate))
        .set(QStringLiteral("F2Val"), two(t.ecessVal))
        .set(QStringLiteral("F3Rate"), two(t.hecessRate))
        .set(QStringLiteral("F3Val"), two(t.hecessVal))
        .set(QStringLiteral("F4Rate"), two(t.surRate))
        .set(QStringLiteral("F4Val"), two(t.surVal));
    auto row = store.firstRow(QStringLiteral("Select SP1Id from SP1 where SPId = ? Order By SP1Id"),
                              {spId}, st);
    if (!st) return false;
    if (row)
        return store.updateRow(QStringLiteral("SP1"), QStringLiteral("SP1Id"), (*row)[0], v, st);
    const long long id = store.nextKey(QStringLiteral("SP1"), QStringLiteral("SP1Id"), st);
    v.set(QStringLiteral("SP1Id"), QVariant(id)).set(QStringLiteral("SPId"), QVariant(spId));
    return st && store.insertRow(QStringLiteral("SP1"), v, st);
}

// The excise register: one row per line. A re-saved bill keeps the rows of
// its lines (the i-th line of a product takes the i-th row of that product,
// with its register serial); rows of lines no longer there go.
bool writeExciseRows(DocStore& store, const Document& doc, const QList<PurchaseLine>& lines,
                     long long partyId, WriteResult& st) {
    QList<ExciseLine> rows;
    for (const PurchaseLine& l : lines) rows << exciseLineOf(l, l.rate, l.assessable);
    const ExciseRowRules rules{
        .serialIsLinePosition = false, .isPay = QStringLiteral(""), .isPayOnAddOnly = false};
    return hal::writeExciseRows(store, doc.header, partyId, rows, rules, st);
}

// The reel register: a line with reel data has an entry (made once) and a
// movement of this bill; a line without any loses its movement, and so do
// the lines removed since the bill was shown.
bool writeReelRows(DocStore& store, const Document& doc, const PurchaseModel& model,
                   long long sf1Id, const QList<long long>& sf2Ids, int userId, WriteResult& st) {
    const DocumentHeader& dh = doc.header;
    const QDate today = QDate::currentDate();
    for (const auto& [entry, movement] : model.removedReels)
        if (movement > 0 &&
            !store.exec(
                QStringLiteral("Delete from PrdEntDet where PrdEntDetId = ? And PrdEntId = ?"),
                {movement, entry}, st))
            return false;
    for (int i = 0; i < model.lines.size(); ++i) {
        const PurchaseLine& l = model.lines[i];
        if (!hasReel(l)) {
            if (l.prdEntDetId > 0 &&
                !store.exec(QStringLiteral("Delete from PrdEntDet where PrdEntDetId = ? And "
                                           "PrdEntId = ?"),
                            {l.prdEntDetId, l.prdEntId}, st))
                return false;
            continue;
        }
        long long entry = l.prdEntId;
        if (entry <= 0) {
            entry = store.nextKey(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"), st);
            RowValues e = registerEntryOf(l.prdId, l.bf, l.gsm, l.size, l.reelNo, today);
            setNewRegisterEntry(e, entry);
            if (!st || !store.insertRow(QStringLiteral("PrdEnt"), e, st)) return false;
        }
        RowValues m = registerMovementOf(dh, doc.lines[i].spDetId, sf1Id, sf2Ids.value(i), l.qty,
                                         l.unitId, l.rate, userId);
        int rows = 0;
        if (l.prdEntDetId > 0) {
            m.set(QStringLiteral("DocDate"), dh.docDate);
            if (!store.updateWhere(QStringLiteral("PrdEntDet"), m,
                                   QStringLiteral("PrdEntDetId = ? And PrdEntId = ?"),
                                   {l.prdEntDetId, entry}, st, &rows))
                return false;
        }
        if (rows > 0) continue;
        const long long id =
            store.nextKey(QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"), st);
        m.set(QStringLiteral("PrdEntDetId"), QVariant(id))
            .set(QStringLiteral("PrdEntId"), QVariant(entry))
            .set(QStringLiteral("DocDate"), dh.docDate);
        if (!st || !store.insertRow(QStringLiteral("PrdEntDet"), m, st)) return false;
    }
    return true;
}

// The automatic TDS journal the bill still ties by its System row: a
// kind-69 voucher with the automatic prefix. {SystemId, File1Id}.
struct TdsJournal {
    long long systemId = 0, file1Id = 0;
};
std::optional<TdsJournal> tiedJournal(RowWriter& store, long long spId, WriteResult& st) {
    auto row = store.firstRow(
        QStringLiteral("Select S.SystemId, S.DstId from System S Join File1 F On F.File1Id = "
                       "S.DstId where S.ScrType = ? And S.ScrId = ? And S.ScrDocId = ? And "
                       "S.DstType = ? And S.DstDocId = ? And Trim(F.DocId) = ? And F.DocPref = ? "
                       "Order By S.SystemId"),
        {kFamilyDocument, spId, kPurchaseKind, kFamilyVoucher, kJournalKind,
         QString::number(kJournalKind), kAutoPrefix},
        st);
    if (!st || !row) return std::nullopt;
    return TdsJournal{(*row)[0].toLongLong(), (*row)[1].toLongLong()};
}

// Removes the bill's automatic journal (header, lines) and every tie of the
// bill to a journal; a voucher the tie no longer names stays.
bool DelAutoJv(DocStore& store, long long spId, WriteResult& st) {
    if (auto j = tiedJournal(store, spId, st)) deleteVoucher(store, j->file1Id, st);
    store.exec(QStringLiteral("Delete from System where ScrType = ? And ScrId = ? And ScrDocId = ? "
                              "And DstType = ? And DstDocId = ?"),
               {kFamilyDocument, spId, kPurchaseKind, kFamilyVoucher, kJournalKind}, st);
    return st.ok;
}

Money tdsTotal(const TdsBox& t) {
    Money sum;
    for (const QString* v : {&t.tdsVal, &t.surVal, &t.ecessVal, &t.hecessVal})
        sum += Money::fromDouble(postext::valueOf(*v));
    return sum;
}

// The TDS journal of the bill: written (or rewritten and numbered afresh)
// while the deduction is above 0, removed when it is not. Returns the
// journal's File1Id and its tie's SystemId (0, 0 without a journal).
TdsJournal SaveJVTDS(DocStore& store, const DocumentHeader& dh, const TdsBox& tds,
                     WriteResult& st) {
    const Money total = tdsTotal(tds);
    if (total <= Money()) {
        DelAutoJv(store, dh.spId, st);
        return {};
    }
    const std::optional<TdsJournal> kept = tiedJournal(store, dh.spId, st);
    if (!st) return {};
    const QDate today = QDate::currentDate();
    AccountHeader h;
    h.docId = QString::number(kJournalKind);
    h.docPref = kAutoPrefix;
    h.docNo = store.nextId(QStringLiteral("Select Max(DocNo) from File1 where NewId = ? And OldId "
                                          "= ? And DocPref = ?"),
                           {dh.newId, dh.oldId, kAutoPrefix}, st);
    h.newId = dh.newId;
    h.oldId = dh.oldId;
    h.locId = dh.locId;
    h.sttsId = kStatusNormal;
    h.docDate = dh.docDate;
    h.grpId = dh.grp1Id;
    h.actId = dh.act1Id;
    h.actEffect = kDebit;
    h.docAmt = total;
    h.docRmk = QStringLiteral("This is auto entry passed from purchase voucher number ") +
               dh.docPref + QString::number(dh.docNo) + QStringLiteral(" dated ") +
               dh.docDate.toString(QStringLiteral("dd-MMM-yyyy")) +
               QStringLiteral(" for TDS deductions");
    h.chqNo = QStringLiteral("");
    h.chqDate = today;
    h.userId = dh.userId;
    AccountLine l;
    l.grpId = kTdsGroup;
    l.actId = kTdsAccount;
    l.actEffect = kCredit;
    l.amt = total;
    l.chqNo = QStringLiteral("");
    l.chqDate = today;
    l.docRmk = QStringLiteral("");
    if (!st) return {};
    // The journal keeps the clock's hour and minute of its writing, as "9:5"
    // for 09:05, where the shared writer gives a voucher "00:00".
    const QTime now = QTime::currentTime();
    const QString time =
        QString::number(now.hour()) + QLatin1Char(':') + QString::number(now.minute());
    if (kept) {
        rewriteVoucher(store, kept->file1Id, h, {l}, st);
        store.exec(QStringLiteral("Update File1 Set DocNo = ?, DocTime = ? where File1Id = ?"),
                   {h.docNo, time, kept->file1Id}, st);
        return st ? *kept : TdsJournal{};
    }
    // Ties left by a journal that is gone go first.
    DelAutoJv(store, dh.spId, st);
    TdsJournal made;
    made.file1Id = writeVoucher(store, h, {l}, st);
    if (st)
        store.exec(QStringLiteral("Update File1 Set DocTime = ? where File1Id = ?"),
                   {time, made.file1Id}, st);
    SystemTie tie;
    tie.scrType = kFamilyDocument;
    tie.scrId = dh.spId;
    tie.scrDocId = kPurchaseKind;
    tie.dstType = kFamilyVoucher;
    tie.dstId = made.file1Id;
    tie.dstDocId = kJournalKind;
    tie.sysExt = QStringLiteral("");
    if (st) made.systemId = writeSystemTie(store, tie, st);
    return st ? made : TdsJournal{};
}

// A bill made from links: every line names the offer it was drawn from, and
// every such offer is still there.
bool offersPresent(DocStore& store, const QList<PurchaseLine>& lines, WriteResult& st) {
    QSet<long long> seen;
    for (const PurchaseLine& l : lines) {
        if (l.lnkNew1Id <= 0) return false;
        if (seen.contains(l.lnkNew1Id)) continue;
        seen.insert(l.lnkNew1Id);
        auto row = store.firstRow(
            QStringLiteral("Select LnkNew1Id from LnkNew1 where LnkNew1Id = ?"), {l.lnkNew1Id}, st);
        if (!st || !row) return false;
    }
    return true;
}

}  // namespace

QStringList originSerials(const YearContext& s, const PurchaseModel& model, bool isNew,
                          int linkSteps, WriteResult& st) {
    QList<LinkedLine> lines;
    for (const PurchaseLine& l : model.lines) lines << LinkedLine{l.prdId, l.lnkNew1Id, l.srcSrNo};
    return OriginSerials(s.cnDat, lines, isNew, linkSteps, st);
}

// --- checks

bool headerCompulsory(Session& session, WriteResult& st) {
    return GetSqlText(session.cnMst,
                      QStringLiteral("Select DocValid from DocValid where DocType = '1' And DocId "
                                     "= ? And NewId = ?"),
                      {kPurchaseKind, session.intSelNewId}, st)
        .startsWith(QLatin1Char('1'));
}

namespace {

// The party's other purchase invoice of the year that carries the same
// supplier's bill number (trimmed, in capitals). A read that fails refuses
// too: the number cannot be told free.
std::optional<Refusal> billNumberTaken(Session& session, const PurchaseHeader& h,
                                       long long savedSpId) {
    // Asked at every check: the statement is kept prepared.
    std::optional<QString> earlier;
    QSqlQuery failed;
    const bool read = readKeptRows(
        session.cnDat,
        QStringLiteral("Select DocPref, DocNo from SP where NewId = ? And OldId = ? And DocId "
                       "= ? And Act1Id = ? And upper(trim(coalesce(BillNo,''))) = ? And SPId "
                       "<> ? Order By SPId Limit 1"),
        {session.intSelNewId, session.intSelOldId, kPurchaseKind, h.partyId,
         h.billNo.trimmed().toUpper(), savedSpId},
        [&](const RowValue& value) {
            earlier = value(0).toString() + QString::number(value(1).toLongLong());
            return false;
        },
        &failed);
    if (!read)
        return Refusal{UserMessage{QStringLiteral("(Validating) ") +
                                       DbError::from(failed.lastError(), session.cnDat).description,
                                   kTitleInformation, MsgIcon::Information}};
    if (!earlier) return std::nullopt;
    return Refusal{UserMessage{QStringLiteral("Bill No. ") + h.billNo +
                                   QStringLiteral(" has already entered in purchase Doc No. ") +
                                   *earlier,
                               kTitleValidation, MsgIcon::Exclamation}};
}

}  // namespace

std::optional<Refusal> ValidateBill(Session& session, const PurchaseModel& model,
                                    const PurchaseHeader& h, bool compulsory, long long savedSpId) {
    const PurchaseFooter& f = model.footer;
    // `row` is the model's line, from 1 (0 for none).
    auto refuse = [](const QString& text, const QString& focus, const QString& title,
                     MsgIcon icon = MsgIcon::Information, int row = 0) {
        return Refusal{UserMessage{text, title, icon}, focus, row - 1};
    };
    if (h.partyId == 0)
        return refuse(QStringLiteral("Please select the Account."), QStringLiteral("TxtParty"),
                      kTitleValidation);
    if (h.docNo.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the document number."),
                      QStringLiteral("TxtDocNo"), kTitleValidation);
    if (compulsory) {
        struct Strict {
            bool empty;
            const char* message;
            const char* focus;
        };
        const Strict checks[] = {
            {h.grnNo.trimmed().isEmpty(), "Enter DC No.", "TxtGRNNo"},
            {h.orderNo.trimmed().isEmpty(), "Enter Order No.", "TxtOrderNo"},
            {h.jobName.isEmpty(), "Enter jobWork Name.", "TxtJW"},
            {h.colour.isEmpty(), "Enter Color Name.", "TxtColor"},
            {h.dcNo.trimmed().isEmpty(), "Enter LR No.", "txtLRNo"},
            {h.chapterHead.trimmed().isEmpty(), "Enter Chapter Head No.", "cmbChptNo"},
            {h.vehNo.trimmed().isEmpty(), "Enter Vehicle No.", "txtVehNo"},
            {f.dutyRate == 0, "Enter Excise Duty Rate.", "txtDutyRate"},
            {h.exGoodId == 0, "Select Excisable Goods.", "CboExGood"},
            {h.remark.trimmed().isEmpty(), "Enter document remark.", "txtRmk"},
        };
        for (const Strict& c : checks)
            if (c.empty)
                return refuse(QString::fromLatin1(c.message), QString::fromLatin1(c.focus),
                              kTitleValidationCap);
    }
    if (model.lineCount() < 1)
        return refuse(QStringLiteral("Please select at least one product."), QStringLiteral("Fg"),
                      kTitleValidation);
    for (int row = 1; row <= model.lineCount(); ++row) {
        const PurchaseLine& l = model.line(row);
        const char* msg = nullptr;
        if (compulsory && postext::valueOf(l.nos) == 0)
            msg = "Enter Packing Nos.";
        else if (compulsory && l.packId == 0)
            msg = "Enter Packing Method.";
        else if (compulsory && l.duty.isZero())
            msg = "Enter Excise Rate.";
        else if (l.amount <= Money())
            msg = "Total Amount can not be zero.";
        if (msg)
            return refuse(QString::fromLatin1(msg), QStringLiteral("Fg"), kTitleValidationCap,
                          MsgIcon::Information, row);
    }
    if (f.gross <= Money())
        return refuse(QStringLiteral("The gross value of voucher is zero."), QStringLiteral("Fg"),
                      kTitleValidation);
    if (f.net <= Money())
        return refuse(QStringLiteral("The net value is zero."), QStringLiteral("Fg"),
                      kTitleValidation);
    if (h.dueDate.isValid() && h.dueDate < h.docDate)
        return refuse(
            QStringLiteral("The due date should be greather than or equal to document date"),
            QStringLiteral("DTPDueDate"), kTitleValidation);
    if (h.billDate.isValid() && h.docDate < h.billDate)
        return refuse(
            QStringLiteral("The bill recieved date should not be earlier than bill date."),
            QStringLiteral("DTPDate"), QString(), MsgIcon::None);
    if (!h.billNo.trimmed().isEmpty())
        if (auto taken = billNumberTaken(session, h, savedSpId)) return taken;
    if (h.purActId <= 0)
        return refuse(QStringLiteral("Please select purchase accout."), {}, kTitleValidation);
    return std::nullopt;
}

// --- account posting

BillAmounts purchaseAmounts(const PurchaseModel& model, const PostingAccounts& accounts,
                            const QDate& billDate) {
    const PurchaseFooter& f = model.footer;
    QList<LineAmounts> lines;
    for (const PurchaseLine& l : model.lines)
        lines << LineAmounts{l.duty,    l.cess1Val,  l.cess2Val, l.discVal, l.add2,
                             l.cgstVal, l.taxTypeId, l.sgstVal,  l.igstVal, l.cessVal};
    BillAmounts a =
        billAmountsOf({f.net, f.addOthVal, f.discVal, f.transIns, f.lessOthVal}, lines, billDate);
    moveGstToAccounts(a, accounts);
    bool split = f.sTaxVal > Money();
    for (Money m : a.kinds) split = split || m > Money();
    if (split) a.roundUp = f.round;
    return a;
}

// --- the save

PurchaseSaveResult SaveBill(const YearContext& session, const PurchaseModel& model,
                            const PurchaseHeader& h, const PurchaseIds& ids, Prompter& prompter) {
    DocStore& store = docStoreOf(session);
    const bool fromLinks = h.sttsId == kStatusFromLink;
    BillSave save;
    save.start(session, ids, kPurchaseKind, h);
    save.net = model.footer.net;
    save.keepStoredNumber = false;
    DocumentHeader& dh = save.doc.header;
    dh.sttsId = fromLinks ? kStatusFromLink : kStatusNormal;
    dh.act2Id = h.purActId;

    SaveRecipe recipe(prompter);
    recipe.failureTitle([](const WriteResult& st) {
        return st.refusal == kSaveProblemMessage ? kSaveErrorTitle : kTitleValidationCap;
    });
    // The bill tells a lock held by another copy with its description in brackets.
    recipe.concurrencyText([](const DbError& e) {
        return u'(' + e.description + QStringLiteral(") ") + kPurchaseConcurrencyText;
    });
    addBillSteps(recipe, session, store, save,
                 {kPurchaseKind, QStringLiteral("purchase"), PartySide::Credited, true,
                  [&model, &save](const PostingAccounts& acts) {
                      return purchaseAmounts(model, acts, save.doc.header.docDate);
                  }});
    recipe.add(SaveStage::Read, [&](WriteResult& st) {
        const long long purGroup = AccountGroupOf(session.cnMst, h.purActId, st);
        dh.grp2Id = purGroup;
        save.main = {h.purActId, purGroup};
    });
    QStringList serials;
    recipe.add(SaveStage::Ask, [&](WriteResult& st) {
        serials = originSerials(session, model, save.isNew, h.linkSteps, st);
    });
    addDocumentSteps(recipe, store, save);
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        dh.more = headerMore(model, h, save.storedExt1, save.today);
        for (int i = 0; i < model.lines.size(); ++i)
            save.doc.lines << storedLine(model.lines[i], serials.value(i),
                                         i > 0 ? &save.doc.lines.constFirst() : nullptr);
        if (fromLinks && !offersPresent(store, model.lines, st) && st)
            st.refuse(kSaveProblemMessage);
    });
    recipe.add(SaveStage::Document,
               [&](WriteResult& st) { writeTdsBox(store, dh.spId, model.tds, st); });
    // A bill made from links keeps its status; its stock document does not.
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
    links.consumes = fromLinks;
    links.agQDefId = h.agQDefId;
    for (const PurchaseLine& l : model.lines) links.offerOfLine << l.lnkNew1Id;
    addLinkSteps(recipe, store, session.cnMst, save, links);
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        writeExciseRows(store, save.doc, model.lines, h.partyId, st);
    });
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        QList<long long> sf2Ids;
        if (save.sf1Id > 0)
            for (const QVariant& v : store.column(
                     QStringLiteral("Select SF2Id from SF2 where SF1Id = ? Order By SrNo, SF2Id"),
                     {save.sf1Id}, st))
                sf2Ids << v.toLongLong();
        if (st) writeReelRows(store, save.doc, model, save.sf1Id, sf2Ids, session.intUserId, st);
    });
    TdsJournal journal;
    recipe.add(SaveStage::Generated,
               [&](WriteResult& st) { journal = SaveJVTDS(store, dh, model.tds, st); });

    PurchaseSaveResult out = save.run<PurchaseSaveResult>(recipe, session.cnDat, ids);
    if (out.saved) {
        out.ids.tdsJvId = journal.file1Id;
        out.ids.tdsSystemId = journal.systemId;
    }
    return out;
}

// --- reading back

namespace {

// A saved bill's header: the store's own members, the bill's header, its
// type (the first character of Ext1) and its footer's stored rates and boxes.
struct BillSavedHeader {
    DocumentHeader dh;
    PurchaseHeader h;
    QString ext1;
    PurchaseFooter f;
};

// A saved bill line: the line itself, its duty and tax mark as stored.
struct BillSavedLine {
    long long spDetId = 0;
    PurchaseLine l;
    Money duty;
    QString taxMark;  // PrdExt5
};

// Where a bill keeps its header and lines: the same maps its save writes by.
struct BillColumnMap {
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(BillSavedHeader& s, Each&& each) {
        eachTradeHeaderColumn(s.dh, s.h, each);
        eachBillColumn(s.h, each);
        each("Ext1", s.ext1);
        each("SurRate", s.f.addOthRate);
        each("SurVal", s.f.addOthVal);
        each("TransIns", s.f.transIns);
        each("ExcRate", s.f.dutyRate);
        eachFooterColumn(s.f, each);
        each("ETRate", s.f.etRate);
    }
    template <class Each>
    static void line(BillSavedLine& s, Each&& each) {
        each("SPDetId", s.spDetId);
        eachLineQuantityColumn(s.l, each);
        eachBillLineColumn(s.l, each);
        each("EDVal", s.duty);
        each("PrdExt5", s.taxMark);
        each("PrdExt4", s.l.srcSrNo);
    }
};

}  // namespace

bool LoadBill(Session& session, long long spId, PurchaseModel& model, PurchaseHeader& h,
              PurchaseIds& ids, WriteResult& st) {
    DocStore& store = docStoreOf(session);
    BillSavedHeader saved;
    QList<BillSavedLine> savedLines;
    WriteResult read;
    if (!loadDocument(store, spId, BillColumnMap{}, saved, savedLines, read) ||
        saved.dh.docId != kPurchaseKind)
        return false;
    const DocumentHeader& dh = saved.dh;

    h = saved.h;
    readTypedDocument(dh, h, int(postext::valueOf(h.dueDays)));
    h.purActId = dh.act2Id;
    h.billType = saved.ext1.left(1).toInt();

    model.newBill();
    SavedLineMasters masters(session.cnMst, st);
    for (const BillSavedLine& s : std::as_const(savedLines)) {
        PurchaseLine& l = model.line(model.lineCount() + 1);
        l = s.l;
        const SavedProduct p = masters.product(l.prdId);
        l.code = p.code;
        l.name = p.name;
        l.hsn = p.hsn;
        l.qtyDecimals = p.qtyDecimals;
        l.rateDecimals = p.rateDecimals;
        if (l.packId > 0)
            l.packMethod = GetSqlTextNoted(
                session.cnMst, QStringLiteral("Select PackType from PackMst where TypeId = ?"),
                {l.packId}, st);
        else
            l.packMethod.clear();
        l.unit = masters.unitName(l.unitId);
        l.loadedRate = l.rate;
        l.assessable = Money::fromDouble(l.qty * l.rate) - l.discVal + l.packVal + l.add1;
        l.duty = s.duty;
        l.exPerUnit = l.qty != 0 ? FormatAmount(l.duty.toDouble() / l.qty, 2) : QString();
        const QString mark = s.taxMark.trimmed();
        l.taxTypeId = storedLineTaxType(kPurchaseKind, mark);
        l.taxType = lineTaxTypeName(kPurchaseKind, l.taxTypeId);
        l.exciseSt = mark.size() >= 2 && mark.right(1) == QLatin1String("0")
                         ? QStringLiteral("Excise")
                         : QStringLiteral("ST");
        l.amount = l.assessable + l.duty + l.cess1Val + l.cess2Val + l.add2 + l.cgstVal +
                   l.sgstVal + l.igstVal + l.cessVal;
        QSqlQuery reel =
            runQuery(session.cnDat,
                     QStringLiteral("Select PrdEntId, PrdEntDetId from PrdEntDet where "
                                    "SPId = ? And DocId = ? And SPDetId = ? Order By "
                                    "PrdEntDetId"),
                     {spId, kPurchaseKind, s.spDetId});
        if (reel.next()) {
            l.prdEntId = reel.value(0).toLongLong();
            l.prdEntDetId = reel.value(1).toLongLong();
        }
    }

    // The footer as stored; its figures computed afresh from the lines.
    PurchaseFooter& f = model.footer;
    f = saved.f;
    f.vat = f.sTaxRate > 0;
    f.edited = FooterBox::None;
    model.CalTotal();
    for (int b = 0; b < kFooterBoxes; ++b) model.rememberFooter(FooterBox(b));

    // The TDS box as stored; empty without a row.
    model.tds = TdsBox{};
    QSqlQuery sp1 = runQuery(session.cnDat,
                             QStringLiteral("Select F1Rate, F1Val, F2Rate, F2Val, F3Rate, F3Val, "
                                            "F4Rate, F4Val from SP1 where SPId = ? Order By SP1Id"),
                             {spId});
    if (sp1.next()) {
        auto v = [&](int i) { return FormatAmount(sp1.value(i).toDouble(), 2); };
        model.tds = TdsBox{v(0), v(1), v(6), v(7), v(2), v(3), v(4), v(5)};
    }

    ids = PurchaseIds{};
    static_cast<DocumentIds&>(ids) = savedDocumentIds(store, dh, st);
    if (auto j = tiedJournal(store, spId, st)) {
        ids.tdsJvId = j->file1Id;
        ids.tdsSystemId = j->systemId;
    }
    return bool(st);
}

// --- edit and delete

bool CanEditBill(Session& session, const PurchaseIds& ids, Prompter& prompter, WriteResult& told) {
    told.take(linksAllowChange(session, ids.spId, kPurchaseKind, ids.sttsId, BaseChange::Edit));
    return told.ok && CheckEditDeletePassword(session, prompter);
}

WriteResult CanDeleteBill(Session& session, const PurchaseIds& ids) {
    return linksAllowChange(session, ids.spId, kPurchaseKind, ids.sttsId, BaseChange::Delete);
}

WriteResult DeleteBill(Session& session, const PurchaseIds& ids) {
    return deleteDocumentWith(session, ids.spId, [&](DocStore& store, WriteResult& st) {
        std::optional<QVariantList> row =
            store.firstRow(QStringLiteral("Select DocPref, DocNo, DocDate, Act1Id, NewId, OldId, "
                                          "LocId from SP where SPId = ? And DocId = ?"),
                           {ids.spId, kPurchaseKind}, st);
        if (st && !row) st.failDeleted();
        if (!st) return;
        DocumentHeader dh;
        dh.spId = ids.spId;
        dh.docId = kPurchaseKind;
        dh.docPref = (*row)[0].toString();
        dh.docNo = (*row)[1].toLongLong();
        dh.docDate = dateOf((*row)[2]);
        dh.act1Id = (*row)[3].toLongLong();
        dh.newId = (*row)[4].toInt();
        dh.oldId = (*row)[5].toInt();
        dh.locId = (*row)[6].toInt();
        // The party's open item goes first, while its voucher still names it.
        const long long file1Id = ids.file1Id > 0 ? ids.file1Id : [&] {
            auto t = findTie(store, kStoreModule, PostingEngine::Accounts, ids.spId, st);
            return t ? t->engineHeaderId : 0LL;
        }();
        // A party whose group cannot be read is told and taken for a party.
        bool nonParty = false;
        if (st && file1Id > 0) {
            WriteResult read;
            nonParty = IsActInGroupType(session.cnMst, dh.act1Id, kNonPartyGroupTypes, read);
            st.noteFailure(read);
        }
        if (st && file1Id > 0 && !nonParty)
            DropAccountAdjustments(
                store,
                partyBillWise(dh, dh.act1Id, PartySide::Credited, dh.docDate, file1Id, Money()),
                st);
        if (st)
            store.exec(QStringLiteral("Delete from PrdEntDet where SPId = ? And DocId = ?"),
                       {ids.spId, kPurchaseKind}, st);
        if (st) DelAutoJv(store, ids.spId, st);
    });
}

}  // namespace hal::purchase
