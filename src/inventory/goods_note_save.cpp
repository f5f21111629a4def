/*
 * Checks, saves, re-rates and deletes goods notes, turning the rows of the window's grid into a
 * stored document, stock lines, link offers and daily weighted rates. SaveDocument collects its
 * work as steps of one SaveRecipe, and the steps share the local DocumentSave, the note as it
 * stood before and the pack codes. Numbering fills the lines and codes that the later steps read
 * by grid row, so those lists must stay parallel to the grid. SaveDocument does not call
 * ValidateDocument; the caller runs that first. UpdateRatesOnly and DeleteDocument work outside
 * the recipe and open a transaction of their own.
 */
#include "inventory/goods_note_save.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

#include "accounts/bill_items.h"
#include "core/positional_text.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_guards.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "stock/weighted_rate.h"
#include "store/code_file.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal::inventory {
namespace {

const QString kLowerTitle = QStringLiteral("Validation message");
// The schema the code file is attached under for the length of a save.
const QString kCodeSchema = QStringLiteral("GrnCodes");

// An invalid date becomes a null variant, which is bound as SQL Null and not as an empty text.
QVariant isoDay(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// The lines before the waiting row.
int lineCount(const GoodsNoteLines& lines) {
    // A grid of 4 rows has 3 lines; the lower bound keeps an empty grid at 0 where the subtraction
    // would give -1.
    return std::max(0, lines.rows() - 1);
}

// What a check refused, for the window to show.
Refusal refused(const QString& text, const QString& title, const QString& focus, int row = -1,
                MsgIcon icon = MsgIcon::Information) {
    // The row stays -1 when the refusal concerns no particular line.
    return Refusal{UserMessage{text, title, icon}, focus, row};
}

// Accepted quantities by product, in the order the products first come.
struct ProductQuantities {
    // QHash gives its keys in no fixed order, so this list keeps the walk over the products the
    // same from run to run.
    QList<long long> order;
    QHash<long long, double> qty;
    void add(long long prdId, double q) {
        // Rows without a product are dropped here, so neither member holds an id of zero or less.
        if (prdId <= 0) return;
        // The test must come before the sum, because operator[] puts the product into the hash.
        // Rows of 5 and 3 for one product leave it once in the order, with 8 as its quantity.
        if (!qty.contains(prdId)) order << prdId;
        qty[prdId] += q;
    }
};

// The accepted quantities of the note as stored, and its date.
struct StoredNote {
    QDate date;
    ProductQuantities accepted;
};

// Gives the note's date and the sum of Qty3 per product, the column where the line builders put
// the accepted quantity. An absent note gives an invalid date and no products without failing st,
// while a failed read can leave the result half filled, so callers test st before they use it.
StoredNote storedNote(DocStore& store, long long spId, WriteResult& st) {
    StoredNote out;
    auto head = store.firstRow(QStringLiteral("Select DocDate from SP where SPId = ?"), {spId}, st);
    if (!st || !head) return out;
    // The first ten characters are the ISO date, so a time stored after it does not spoil the
    // parsing.
    out.date = QDate::fromString((*head)[0].toString().left(10), Qt::ISODate);
    QSqlQuery* q = store.run(
        QStringLiteral("Select PrdId, Qty3 from SPDet where SPId = ? Order By SrNo, SPDetId"),
        {spId}, st);
    if (!q) return out;
    while (q->next()) out.accepted.add(q->value(0).toLongLong(), q->value(1).toDouble());
    // Ends the read so that the statement does not stay open over the writes that follow; the
    // query is the store's, so it is not deleted here.
    q->finish();
    return out;
}

// The daily weighted rates after the note changed from `before` (nothing
// for a new note) to the lines now: a product received on the same day
// takes the change of its accepted quantity as a receipt; quantities that
// left the day (lines removed, another date, another product) are given
// back.
void updateWeightedRates(const Session& s, const StoredNote& before, const QDate& date,
                         const ProductQuantities& now, WriteResult& st) {
    // A new note has an invalid date in `before`, which differs from the valid date of the save,
    // so its quantities count in full as receipts.
    const bool sameDay = before.date == date;
    auto call = [&](const QDate& d, long long prdId, int mode, double q) {
        // After the first failure the remaining calls do nothing, and st keeps that first error.
        if (st) st = UpdateWTRate(s, d, prdId, mode, q);
    };
    // Old quantities are given back before new ones are received. A note of 10 moved to another
    // day reverses 10 on its old date here, and the loop below then receives 10 on the new one.
    for (long long prdId : before.accepted.order) {
        const double old = before.accepted.qty.value(prdId);
        // QHash::value gives 0 for a product the note no longer has, so a removed product is
        // reversed even when the date is unchanged.
        if (old != 0 && (!sameDay || now.qty.value(prdId) == 0))
            call(before.date, prdId, kWTReverseReceipt, old);
    }
    for (long long prdId : now.order) {
        const double q = now.qty.value(prdId);
        if (q <= 0) continue;
        // On the same day only the difference is passed: 10 raised to 12 gives 2, and 10 lowered
        // to 7 gives -3. Passing the full quantity would count the stored part twice.
        call(date, prdId, kWTReceipt, sameDay ? q - before.accepted.qty.value(prdId) : q);
    }
}

// Pack codes are "B", the year and a running number of the company's year.
QString packCodeOf(int yearId, long long number) {
    // Year 7 and number 125 give "B7125". The number is not padded, so codes differ in length.
    return QStringLiteral("B") + QString::number(yearId) + QString::number(number);
}

// The code file's row of the line's pack: the one of the company, kind,
// product and code brought up to date, else a new one.
void writeCodeRow(DocStore& store, const DocumentHeader& dh, const GoodsNoteLines& lines, int r,
                  const QString& code, WriteResult& st) {
    // The statements below name the GrnCodes schema, so the code file must be attached before this
    // runs.
    const GoodsNoteColumns& c = lines.col();
    const long long prdId = static_cast<long long>(lines.number(r, c.prdId));
    auto found =
        store.firstRow(QStringLiteral("Select CDId from GrnCodes.CdMst where NewId = ? And "
                                      "DocId = ? And PrdId = ? And RetlCode = ? Order By "
                                      "CDId"),
                       {dh.newId, dh.docId, prdId, code}, st);
    // An empty result means either no row or a failed read. Without this test a failure would be
    // taken for a missing row and lead on to the insert.
    if (!st) return;
    // These ten values stand in the order of the first ten placeholders of both the update and the
    // insert below, so a change here has to be made in both statements.
    const QVariantList values = {isoDay(dh.docDate),
                                 dh.docPref,
                                 dh.docNo,
                                 lines.cell(r, c.name),
                                 code,
                                 static_cast<long long>(lines.number(r, c.unitId)),
                                 lines.cell(r, c.unit).trimmed(),
                                 lines.number(r, c.rate),
                                 lines.number(r, c.packQty),
                                 lines.number(r, c.challan)};
    if (found) {
        // The row id goes last, for the Where clause. Should several rows match, the one with the
        // lowest CDId is updated, as the look-up is sorted by it.
        store.exec(
            QStringLiteral(
                "Update GrnCodes.CdMst Set DocDate = ?, DocPref = ?, DocNo = ?, PrdName = ?, "
                "RetlCode = ?, UnitId = ?, UnitName = ?, PurRate = ?, PackQty = ?, Qty = ? "
                "Where CDId = ?"),
            values + QVariantList{(*found)[0]}, st);
        return;
    }
    const long long id = store.nextId(QStringLiteral("Select Max(CDId) from GrnCodes.CdMst"), {},
                                      st, QStringLiteral("CdMst"));
    if (!st) return;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // A new row takes the prefix without its blanks; an update writes it as typed.
    QVariantList inserted = values;
    // Index 1 is the place of DocPref in the shared values.
    inserted[1] = dh.docPref.trimmed();
    // The ten shared values come first, then the six that only a new row takes: its id, the three
    // keys the look-up searches by, and today as both manufacturing and expiry date. An update
    // leaves those six as they are.
    store.exec(QStringLiteral("Insert into GrnCodes.CdMst (DocDate, DocPref, DocNo, PrdName, "
                              "RetlCode, UnitId, UnitName, "
                              "PurRate, PackQty, Qty, CDId, NewId, DocId, PrdId, MfgDate, "
                              "ExpDate, MRPRate, SalRate, WSQty, WSRate, TaxRate, TaxId, "
                              "TaxType, RgEntNo, BatchNo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, '', '', '')"),
               inserted + QVariantList{id, dh.newId, dh.docId, prdId, today, today}, st);
}

}  // namespace

// Builds the header columns that DocumentHeader has no field of its own for: fixed zeros and
// blanks first, then what was typed. buildGoodsNote puts the result in place of the header's extra
// columns and afterwards overrides AmtRct and File1Id for a note for process.
RowValues goodsNoteHeaderColumns(const GoodsNoteTyped& t, const QDate& today) {
    RowValues m;
    for (const char* zero :
         {"SManId",     "GdnId",        "cntid",       "CustId",  "NatRmvId", "CatId",
          "LinkId",     "DCGRN",        "DiscRate",    "DiscVal", "STaxType", "STaxRate",
          "STaxVal",    "SurRate",      "SurVal",      "TOTRate", "TOTVal",   "AddOthRate",
          "AddOthVal",  "LessOthRate",  "LessOthVal",  "RoundUp", "AmtRct",   "File1Id",
          "FreightVal", "PackChrgRate", "PackChrgVal", "ExcRate", "ExcVal",   "TransIns"})
        m.set(QString::fromLatin1(zero), 0);
    for (const char* blank : {"IdMark1", "IdMark2", "DueDays", "DispThrough", "DispDocNo",
                              "Destination", "TermsDelevary", "FreightType"})
        m.set(QString::fromLatin1(blank), QStringLiteral(""));
    // A null BillNo is turned into empty text because a null string would be bound as Null, and a
    // bill date not given becomes today. The other texts and dates are passed on as they come.
    m.set(QStringLiteral("DcNo"), t.dcNo)
        .set(QStringLiteral("DcDate"), t.dcDate)
        .set(QStringLiteral("PONo"), t.orderNo)
        .set(QStringLiteral("PODate"), t.orderDate)
        .set(QStringLiteral("DispDocDate"), today)
        .set(QStringLiteral("IssDate"), today)
        .set(QStringLiteral("RemvDate"), today)
        .set(QStringLiteral("IssTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("RemvTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("BillNo"), t.billNo.isNull() ? QStringLiteral("") : t.billNo)
        .set(QStringLiteral("BillDate"), t.billDate.isValid() ? t.billDate : today)
        .set(QStringLiteral("DocRmk"), t.remark)
        .set(QStringLiteral("VehNo"), t.vehNo)
        .set(QStringLiteral("LRNo"), t.lrNo)
        .set(QStringLiteral("LRDate"), t.lrDate)
        .set(QStringLiteral("TPTName"), t.transport);
    return m;
}

namespace {

DocumentLine storedLine(const GoodsNoteLines& lines, int r, const QString& code,
                        const QVariant& codeNo) {
    // Builds the line of a note with pack codes. The challan quantity goes to Qty, received to
    // Qty1, rejected to Qty2 and accepted to Qty3; storedNote reads Qty3 back at the next edit, so
    // the two must keep to the same column.
    const GoodsNoteColumns& c = lines.col();
    DocumentLine d;
    d.srNo = static_cast<int>(lines.number(r, 0));
    // A row without a serial takes its place in the grid counted from 1, so row 0 is stored as 1.
    if (d.srNo <= 0) d.srNo = r + 1;
    d.prdId = static_cast<long long>(lines.number(r, c.prdId));
    d.qty = lines.number(r, c.challan);
    d.qty1 = lines.number(r, c.received);
    d.unitId = static_cast<long long>(lines.number(r, c.unitId));
    d.rate = lines.number(r, c.rate);
    d.more.set(QStringLiteral("Qty2"), lines.number(r, c.rejected))
        .set(QStringLiteral("Qty3"), lines.number(r, c.accepted))
        .set(QStringLiteral("Qty4"), lines.number(r, c.second))
        .set(QStringLiteral("Qty6"), lines.number(r, c.poQty))
        .set(QStringLiteral("ArtNo"), lines.number(r, c.pack))
        .set(QStringLiteral("PackId"), static_cast<long long>(lines.number(r, c.packId)))
        // Cells never typed in are empty texts, not Null.
        .set(QStringLiteral("DRemark"), storedText(lines.cell(r, c.remarks)))
        .set(QStringLiteral("PrdExt3"), storedText(lines.cell(r, c.qcRemarks)))
        .set(QStringLiteral("PrdExt4"), storedText(lines.cell(r, c.qcBy)))
        .set(QStringLiteral("PrdExt5"), QStringLiteral(""))
        .set(QStringLiteral("RgEntNo"), QStringLiteral(""))
        .set(QStringLiteral("RgPgNo"), QStringLiteral(""))
        .set(QStringLiteral("PackCode"), code)
        .set(QStringLiteral("PackcodeNo"), codeNo);
    // The columns this kind of note has no value for are written as 0 and not left out.
    for (const char* zero :
         {"Disc1Rate", "Disc1Val",     "Disc2Rate",   "Disc2Val", "ExRate",   "ExPUnit",
          "STax1Rate", "STax1Val",     "EDRate",      "EDVal",    "SPDetExt", "Qty5",
          "Unit2Id",   "PackChrgRate", "PackChrgVal", "Add1Rate", "Add1Val",  "ECessRate",
          "ECessVal",  "HECessRate",   "HECessVal"})
        d.more.set(QString::fromLatin1(zero), 0);
    return d;
}

// A line of a note without packs or codes (for process, a process return or
// a quantity-only note): the return stores its second-unit quantity and no
// rate, the note for process its product to return, a quantity-only note its
// quantities alone; the columns none of them names keep their defaults.
DocumentLine plainNoteLine(const GoodsNoteLines& lines, int r) {
    const GoodsNoteColumns& c = lines.col();
    // SaveDocument gives this builder the notes that are not rated, so a form that is neither
    // process nor quantity-only is treated as a return here.
    const bool process = lines.kind().form == GoodsNoteForm::Process;
    const bool quantityOnly = lines.kind().form == GoodsNoteForm::QuantityOnly;
    DocumentLine d;
    d.srNo = static_cast<int>(lines.number(r, 0));
    if (d.srNo <= 0) d.srNo = r + 1;
    d.prdId = static_cast<long long>(lines.number(r, c.prdId));
    d.qty = lines.number(r, c.challan);
    d.qty1 = lines.number(r, c.received);
    d.unitId = static_cast<long long>(lines.number(r, c.unitId));
    // Only a note for process keeps its rate; the others store 0 whatever the grid holds.
    d.rate = process ? lines.number(r, c.rate) : 0.0;
    d.more.set(QStringLiteral("Qty2"), lines.number(r, c.rejected))
        .set(QStringLiteral("Qty3"), lines.number(r, c.accepted));
    // A quantity-only note leaves Qty5 and Unit2Id out altogether, a note for process writes both
    // as 0, and a return writes its converted quantity and second unit.
    if (!quantityOnly)
        d.more.set(QStringLiteral("Qty5"), process ? 0.0 : lines.number(r, c.converted))
            .set(QStringLiteral("Unit2Id"),
                 process ? 0LL : static_cast<long long>(lines.number(r, c.unit2Id)));
    for (const char* blank : {"PrdExt3", "PrdExt4", "PrdExt5", "RgEntNo", "RgPgNo"})
        d.more.set(QString::fromLatin1(blank), QStringLiteral(""));
    for (const char* zero : {"Qty4", "PackId", "ArtNo", "Disc1Rate", "Disc1Val", "Disc2Rate",
                             "Disc2Val", "ExRate", "ExPUnit"})
        d.more.set(QString::fromLatin1(zero), 0);
    // The rest belongs to the note for process alone: the product to return with its quantity and
    // rate, and the zeros of its further columns.
    if (!process) return d;
    d.more.set(QStringLiteral("DRemark"), QStringLiteral(" "))
        .set(QStringLiteral("SPDetExt"), QStringLiteral(" "))
        .set(QStringLiteral("PrdId2"), static_cast<long long>(lines.number(r, c.returnPrdId)))
        .set(QStringLiteral("QtyPrd2"), lines.number(r, c.returnQty))
        .set(QStringLiteral("RatePrd2"), lines.number(r, c.returnRate));
    for (const char* zero :
         {"STax1Rate", "STax1Val", "EDRate", "EDVal", "PackChrgRate", "PackChrgVal", "Add1Rate",
          "Add1Val", "ECessRate", "ECessVal", "HECessRate", "HECessVal", "Qty6", "LnkSPDetId"})
        d.more.set(QString::fromLatin1(zero), 0);
    return d;
}

// Each line's serial, product, accepted quantity and rate, as the offers
// and the consumption take them.
LinkLine acceptedLine(const GoodsNoteLines& lines, int r) {
    // The amount is the plain product without rounding: 4 accepted at 2.5 give 10.
    const GoodsNoteColumns& c = lines.col();
    LinkLine l;
    l.srNo = r + 1;
    l.prdId = static_cast<long long>(lines.number(r, c.prdId));
    l.qty = lines.number(r, c.accepted);
    l.rate = lines.number(r, c.rate);
    l.amt = l.qty * l.rate;
    return l;
}

// What a line of a note for process offers: its product to return, with the
// quantity and rate to return, where the setting asks for one; else what it
// accepted.
LinkLine goodsOfferedLine(const GoodsNoteLines& lines, int r) {
    const GoodsNoteColumns& c = lines.col();
    // Both conditions are needed. ValidateDocument refuses a process line without a product to
    // return under the same setting, so after that check the id read below is above zero.
    if (lines.kind().form != GoodsNoteForm::Process || lines.settings.intBomMode != 2)
        return acceptedLine(lines, r);
    LinkLine l;
    l.srNo = r + 1;
    l.prdId = static_cast<long long>(lines.number(r, c.returnPrdId));
    l.qty = lines.number(r, c.returnQty);
    l.rate = lines.number(r, c.returnRate);
    l.amt = l.qty * l.rate;
    return l;
}

// What a line took from its offer: a return counted in the second unit
// takes its converted quantity.
LinkLine goodsConsumedLine(const GoodsNoteLines& lines, int r) {
    LinkLine l = acceptedLine(lines, r);
    // With the unit system "2", a return that accepted 10 pieces and converts them to 3 of the
    // second unit takes 3 from its offer.
    if (lines.kind().form == GoodsNoteForm::Return &&
        lines.settings.strUnitSys == QLatin1String("2"))
        l.qty = lines.number(r, lines.col().converted);
    return l;
}

// The failure of a save as the goods-note windows tell it: on a note for
// process or of a process return the write lock held elsewhere names the
// note; the others as every save, a save problem under "Save Error".
WriteResult goodsNoteFailureTold(const WriteResult& st, long long spId, bool namesLockedNote) {
    // A fresh WriteResult counts as a success, so a save that did not fail comes back with nothing
    // to tell.
    WriteResult told;
    if (st.ok) return told;
    // A refusal or a note deleted by someone else has a message of its own and must not be covered
    // by the lock message, so both are ruled out before the database error is looked at.
    if (namesLockedNote && st.refusal.isEmpty() && !st.deletedMeanwhile &&
        st.error.isConcurrency()) {
        told.fail(
            UserMessage{kGoodsNoteLockedMessage + QStringLiteral("\r\n") + QString::number(spId),
                        kTitleSaveLater, MsgIcon::Information});
        return told;
    }
    // kGoodsSaveProblem is the refusal that sourceOffersKept sets, and the comparison gives it a
    // different title. If no message comes back, `told` stays a success; whether the save went
    // through is therefore read from the outcome and not from `told`.
    if (const auto m = SaveFailureMessage(
            st, st.refusal == kGoodsSaveProblem ? kGoodsSaveErrorTitle : kValidationTitle))
        told.fail(*m);
    return told;
}

}  // namespace

// The refusal of an extra field's value at the save, by its validity code.
QString extraFieldRefusal(const QString& valid, const QString& value) {
    // Used at the save for fields the user may never have visited. Code "1" trims the value first,
    // so a value of blanks alone is refused here although CheckExtraValue lets it pass. A code
    // other than the three tested accepts any value.
    const QString code = valid.trimmed();
    const double n = postext::valueOf(value);
    if (code == QLatin1String("1") && value.trimmed().isEmpty())
        return QStringLiteral("Blank Value is not allowded.");
    if (code == QLatin1String("2") && n < 0) return QStringLiteral("Value can not be zero.");
    if (code == QLatin1String("3") && n <= 0)
        return QStringLiteral("Value can not be Less than or equal to zero or blank.");
    return {};
}

// An edit is written by deleting and inserting again, so a field no longer in `extra` loses its
// stored value. The delete is limited to type '1' and leaves rows of other types under the same
// SpId alone.
void writeExtraValues(DocStore& store, long long spId, bool replace,
                      const QList<GoodsExtraField>& extra, WriteResult& st) {
    if (replace)
        store.exec(QStringLiteral("Delete from SpFldDet where SpId = ? And SPFldDocType = '1'"),
                   {spId}, st);
    for (const GoodsExtraField& f : extra) {
        // Also stops the loop before its first insert when the delete failed.
        if (!st) return;
        RowValues v;
        v.set(QStringLiteral("SpFldDetId"),
              QVariant(store.nextKey(QStringLiteral("SpFldDet"), QStringLiteral("SpFldDetId"), st)))
            .set(QStringLiteral("SpId"), QVariant(spId))
            .set(QStringLiteral("SPFldDocType"), QStringLiteral("1"))
            .set(QStringLiteral("spFldId"), QVariant(f.id))
            .set(QStringLiteral("SpFldVal"), f.value.isNull() ? QStringLiteral("") : f.value);
        // The key look-up in the chain above may have failed, and then the row has no valid key.
        // The insert comes before the next field asks for a key, so that look-up can take this row
        // into account.
        if (st) store.insertRow(QStringLiteral("SpFldDet"), v, st);
    }
}

// Sets up the parts of the save known from the window alone. Id 0 marks a new note, and the
// header's fixed values are set after start.
void startGoodsNoteSave(const YearContext& s, int docId, const GoodsNoteTyped& t,
                        const GoodsNoteState& state, DocumentSave& save) {
    // An empty prefix is stored as empty text, as the look-ups compare it.
    save.start(s, DocumentIds::of(state.isNew ? 0 : state.spId), docId,
               TypedDocument::of(t.docPref.isNull() ? QStringLiteral("") : t.docPref, t.docNo,
                                 t.docDate, t.partyId));
    DocumentHeader& dh = save.doc.header;
    // Only the status for a linked note is kept; any other text, an empty one included, is stored
    // as the normal status. goodsNoteLinks makes the same trimmed comparison, so the stored status
    // and the consuming of offers agree.
    dh.sttsId = state.sttsId.trimmed() == kStatusFromLink ? kStatusFromLink : kStatusNormal;
    dh.grp2Id = 6;
    // This is the default; SaveDocument replaces it with the output product on a note for process.
    dh.act2Id = 2;
    dh.upStk = kMovesStock;
}

// Confirms that the offers a note draws on still exist. False comes with st already failed or
// refused, so a caller may go by st alone; an empty list gives true.
bool sourceOffersKept(DocStore& store, const QList<ConsumedOffer>& sources, WriteResult& st) {
    for (const ConsumedOffer& offer : sources) {
        auto row =
            store.firstRow(QStringLiteral("Select LnkNew1Id from LnkNew1 where LnkNew1Id = ?"),
                           {offer.lnkNew1Id}, st);
        // Tested before the row, since a failed read also gives no row and would otherwise be
        // reported as a vanished offer.
        if (!st) return false;
        if (!row) {
            st.refuse(kGoodsSaveProblem);
            return false;
        }
    }
    return true;
}

// `offerOfLine` holds one offer id per line, found by the line's index. The mapping keeps a
// reference to the store in its check, so the store must outlive it.
LinkMapping goodsNoteLinks(DocStore& store, const GoodsNoteState& state, LinkMapping::Line line,
                           const QList<long long>& offerOfLine) {
    LinkMapping m;
    m.offered = std::move(line);
    m.guardConsumedBase = false;
    m.consumes = state.sttsId.trimmed() == kStatusFromLink;
    m.agQDefId = state.agQDefId;
    m.offerOfLine = offerOfLine;
    // The returned bool is dropped because st already carries the result.
    m.checkSources = [&store](const QList<ConsumedOffer>& offers, WriteResult& st) {
        sourceOffersKept(store, offers, st);
    };
    return m;
}

// Makes an offer that stands for no grid line, so the serial is not set. goodsNoteLinkMapping
// passes a rate of 0, which makes the amount 0 as well.
LinkLine billOutputOffered(long long prdId, double qty, double rate) {
    LinkLine l;
    l.prdId = prdId;
    l.qty = qty;
    l.rate = rate;
    l.amt = rate * qty;
    return l;
}

// Checks one extra value by its validity code: "1" asks for some text, "2" accepts 0 but nothing
// below it, and "3" asks for more than 0. Blanks count as text here because the value is not
// trimmed. An empty optional means the value is accepted.
std::optional<Refusal> CheckExtraValue(const QString& valid, const QString& text) {
    const QString code = valid.trimmed();
    QString refusal;
    if (code == QLatin1String("1") && text.isEmpty())
        refusal = QStringLiteral("Blank Value is not allowded.");
    else if (code == QLatin1String("2") && postext::valueOf(text) < 0)
        refusal = QStringLiteral("Value less than zero is not allowded.");
    else if (code == QLatin1String("3") && postext::valueOf(text) <= 0)
        refusal = QStringLiteral("Value less than or equal to zero or blank is not allowded.");
    if (refusal.isEmpty()) return std::nullopt;
    return refused(refusal, QStringLiteral("Validaiton Message"), {});
}

// Returns the first refusal it meets and an empty optional when there is none. The order is
// header, lines, extra fields and last the database look-up, so the query runs only for a note
// that passed the rest. It writes nothing; the focus name and row tell the window where to put the
// cursor.
std::optional<Refusal> ValidateDocument(Session& s, const GoodsNoteKind& kind,
                                        const GoodsNoteLines& lines, const GoodsNoteTyped& t,
                                        const QList<GoodsExtraField>& extra,
                                        const GoodsNoteState& state) {
    if (t.partyId <= 0)
        return refused(QStringLiteral("Please select the party."), kLowerTitle,
                       QStringLiteral("TxtParty"));
    if (t.docNo.trimmed().isEmpty())
        return refused(QStringLiteral("Please enter the document number."), kLowerTitle,
                       QStringLiteral("TxtDocNo"));
    const GoodsNoteSettings& set = lines.settings;
    if (set.blnDocValid) {
        // The entries refer to the strings of `t` without copying them, so the table is good only
        // while `t` lives. Its order decides which missing field is named first.
        const struct {
            const QString& text;
            const char *message, *focus;
        } compulsory[] = {
            {t.orderNo, "Enter Order No.", "TxtOrderNo"},
            {t.dcNo, "Enter DC No.", "txtDCNo"},
            {t.lrNo, "Enter LR No.", "txtLRNo"},
            {t.vehNo, "Enter Vehicle No.", "txtVehNo"},
            {t.transport, "Enter Transport name.", "txtTnpt"},
            {t.remark, "Enter document remark.", "txtRmk"},
        };
        for (const auto& f : compulsory)
            if (f.text.trimmed().isEmpty())
                return refused(QString::fromLatin1(f.message), kValidationTitle,
                               QString::fromLatin1(f.focus));
    }
    const int n = lineCount(lines);
    if (n < 1)
        return refused(QStringLiteral("Please select at least one product."), kLowerTitle,
                       QStringLiteral("Fg"));
    const GoodsNoteColumns& c = lines.col();
    const bool nonRet = kind.form == GoodsNoteForm::NonReturnable;
    // One message per line at most: the branches form a chain, and the first line with a fault
    // ends the check. With intQCOn at 1, a non-returnable note may have lines with nothing
    // accepted, which is how SaveDocument can come to save a note without any accepted quantity.
    for (int r = 0; r < n; ++r) {
        QString message;
        QString title = kValidationTitle;
        if (set.blnDocValid && lines.number(r, c.unitId) == 0)
            message = QStringLiteral("Select Unit of product.");
        else if (lines.number(r, c.accepted) <= 0 && !(nonRet && set.intQCOn == 1))
            message = QStringLiteral("Accepted Quantity can not be zero.");
        else if (nonRet && lines.number(r, c.packId) == 0)
            message = QStringLiteral("Enter Packing Method.");
        else if (nonRet && state.sttsId == QLatin1String("2") &&
                 lines.number(r, c.challan) > lines.number(r, c.balance))
            message = QStringLiteral("Quantity can not be more than balance quantity.");
        else if (kind.form == GoodsNoteForm::Process && set.intBomMode == 2 &&
                 lines.number(r, c.returnPrdId) <= 0) {
            message = QStringLiteral(
                          "As per your settings the product to return must be "
                          "entered.\rPlease enter product to return for ") +
                      lines.cell(r, c.name);
            title = kLowerTitle;
        }
        if (!message.isEmpty()) return refused(message, title, QStringLiteral("Fg"), r);
    }
    for (int r = 0; r < extra.size(); ++r) {
        const QString refusal = extraFieldRefusal(extra[r].valid, extra[r].value);
        if (!refusal.isEmpty())
            return refused(refusal, kValidationTitle, QStringLiteral("fgExtra"), r);
    }
    // The same DC No. may not be used twice for one party within the company and year. Both sides
    // are compared trimmed and in capitals, so " ab1" meets "AB1". Notes without lines do not
    // count, and an edit leaves itself out by its own id.
    if (kind.docId == 125 && !t.dcNo.trimmed().isEmpty()) {
        QSqlQuery q = runQuery(
            s.cnDat,
            QStringLiteral("Select DocPref, DocNo from SP where NewId = ? And OldId = ? And "
                           "DocId = 125 And Act1Id = ? And upper(trim(coalesce(DcNo, ''))) = ? "
                           "And SPId <> ? And Exists (Select 1 from SPDet where SPDet.SPId = "
                           "SP.SPId) Order By SPId Limit 1"),
            {s.intSelNewId, s.intSelOldId, t.partyId, t.dcNo.trimmed().toUpper(),
             state.isNew ? 0LL : state.spId});
        if (q.next())
            return refused(QStringLiteral("DC No. ") + t.dcNo +
                               QStringLiteral(" has already used in GRN No. ") +
                               q.value(0).toString() + q.value(1).toString().trimmed(),
                           kLowerTitle, {}, -1, MsgIcon::Exclamation);
    }
    return std::nullopt;
}

namespace {

// The lines as stored, with their pack codes: a rated note's line without
// one takes the next free number of the company and year.
void packedLines(DocStore& store, const GoodsNoteLines& lines, bool rated, DocumentSave& save,
                 QStringList& codes, QList<QVariant>& codeNos, WriteResult& st) {
    const GoodsNoteColumns& c = lines.col();
    const int n = lineCount(lines);
    const DocumentHeader& dh = save.doc.header;
    // 0 means no number has been asked for yet, so a note whose lines all have codes never runs
    // the query.
    long long next = 0;
    for (int r = 0; r < n && st; ++r) {
        QString code = lines.cell(r, c.packCode);
        // An empty cell has to stay a null number; reading it as a number would lose the
        // difference between no number and 0.
        QVariant codeNo = lines.cell(r, c.packCodeNo).isEmpty()
                              ? QVariant()
                              : QVariant(static_cast<long long>(lines.number(r, c.packCodeNo)));
        if (code.isEmpty() && rated) {
            if (next == 0)
                // Walks the pack-code index down from the largest
                // number to the first of this company and year: the
                // lines are the outer loop, whatever the planner guesses.
                next = store.nextId(QStringLiteral("Select D.PackcodeNo from SPDet D "
                                                   "cross join SP S on S.SPId = D.SPId "
                                                   "where D.PackcodeNo Is Not Null And "
                                                   "S.NewId = ? And S.OldId = ? "
                                                   "Order By D.PackcodeNo Desc Limit 1"),
                                    {dh.newId, dh.oldId}, st, QStringLiteral("SPDet"));
            // The number is asked for once and counted on in memory, because the lines coded here
            // are not stored yet and a second query would not see them. With year 7 and next at
            // 41, two lines without a code get "B741" and "B742".
            code = packCodeOf(dh.oldId, next);
            codeNo = next++;
        }
        // Codes, numbers and document lines each grow by one per row, so index r means the same
        // grid row in all three. Notes without rates keep the lists in step too, with whatever
        // their cells hold.
        codes << code;
        codeNos << codeNo;
        save.doc.lines << (rated ? storedLine(lines, r, code, codeNo) : plainNoteLine(lines, r));
    }
}

// Number: the stored note as it was (an edit's), the header's columns and
// the lines with their pack codes.
void buildGoodsNote(DocStore& store, const GoodsNoteLines& lines, const GoodsNoteTyped& t,
                    bool rated, DocumentSave& save, StoredNote& before, QStringList& codes,
                    QList<QVariant>& codeNos, WriteResult& st) {
    DocumentHeader& dh = save.doc.header;
    const bool process = lines.kind().form == GoodsNoteForm::Process;
    // Has to be read while the stored lines are still the old ones; updateNoteRates later works
    // out the change against it. For a new note `before` stays empty.
    if (!save.isNew) before = storedNote(store, dh.spId, st);
    // This replaces the whole set of extra columns, so the two values of a note for process must
    // be set after it.
    dh.more = goodsNoteHeaderColumns(t, save.today);
    if (process)
        dh.more.set(QStringLiteral("AmtRct"), t.outQty)
            .set(QStringLiteral("File1Id"), QVariant(t.bomId));
    packedLines(store, lines, rated, save, codes, codeNos, st);
}

// The weighted rates follow the accepted quantities.
void updateNoteRates(Session& s, const GoodsNoteLines& lines, const StoredNote& before,
                     const QDate& date, WriteResult& st) {
    const GoodsNoteColumns& c = lines.col();
    // Rows of one product are summed before the comparison with the stored note. Splitting a line
    // of 10 into 6 and 4 therefore comes to a change of 0.
    ProductQuantities now;
    for (int r = 0; r < lineCount(lines); ++r)
        now.add(static_cast<long long>(lines.number(r, c.prdId)), lines.number(r, c.accepted));
    updateWeightedRates(s, before, date, now, st);
}

// Only what was accepted moves stock (every line of the notes for process
// and of process returns); the stock header keeps status "1". A note
// without accepted quantity is posted only when it was before.
StockMapping goodsNoteStock(const GoodsNoteLines& lines, bool everyLine) {
    StockMapping m;
    // The function runs later, inside the recipe, and holds the grid by reference, so the grid
    // must stay alive and unchanged in its rows until then. Its index r is both the document line
    // and the grid row.
    m.lines = [&lines, everyLine](const DocumentLine& d, int r) {
        const double accepted = lines.number(r, lines.col().accepted);
        if (!everyLine && accepted <= 0) return QList<StockLine>{};
        StockLine l = StockMapping::asStored(d);
        // The stored line carries the challan quantity, so it is replaced: 10 on the challan with
        // 8 accepted moves 8.
        l.qty = accepted;
        return QList<StockLine>{l};
    };
    m.header = StockMapping::normalStatus;
    m.whenEmpty = StockMapping::WhenEmpty::KeepPosted;
    return m;
}

// The accepted lines offered and consumed; a note for process made to a
// bill of material offers the bill's output, once, in place of its lines.
LinkMapping goodsNoteLinkMapping(DocStore& store, const GoodsNoteLines& lines,
                                 const GoodsNoteTyped& t, const GoodsNoteState& state) {
    const GoodsNoteColumns& c = lines.col();
    const bool process = lines.kind().form == GoodsNoteForm::Process;
    const bool everyLine = process || lines.kind().form == GoodsNoteForm::Return;
    // Offered and consumed share this one test, so a line left out of the one is left out of the
    // other as well.
    auto taken = [&lines, everyLine](int r) {
        return everyLine || lines.number(r, lines.col().accepted) > 0;
    };
    QList<long long> sources;
    // Rows that are not taken still add their link id; skipping them would shift the later ids
    // onto the wrong lines.
    for (int r = 0; r < lineCount(lines); ++r)
        sources << static_cast<long long>(lines.number(r, c.linkId));
    LinkMapping m = goodsNoteLinks(
        store, state,
        [&lines, taken](const DocumentLine&, int r) {
            return taken(r) ? std::optional(goodsOfferedLine(lines, r)) : std::nullopt;
        },
        sources);
    // `taken` is captured by value because it is a local of this function and the mapping is used
    // after the return; the grid itself is held by reference.
    m.consumed = [&lines, taken](const DocumentLine&, int r) {
        return taken(r) ? std::optional(goodsConsumedLine(lines, r)) : std::nullopt;
    };
    if (process && t.bomId > 0) m.offeredInstead = {billOutputOffered(t.outPrdId, t.outQty, 0.0)};
    return m;
}

// An edit that leaves nothing accepted offers nothing any more.
void withdrawOfferedLines(DocStore& store, const DocumentHeader& dh, WriteResult& st) {
    // Only the offer's lines in LnkNew2 go; its header in LnkNew1 stays. The inner select limits
    // the delete to the offer of this note in its company and year.
    store.exec(QStringLiteral("Delete from LnkNew2 where LnkNew1Id In (Select LnkNew1Id from "
                              "LnkNew1 where DocType = '1' And TrnId = ? And NewId = ? And OldId "
                              "= ?)"),
               {dh.spId, dh.newId, dh.oldId}, st);
}

}  // namespace

// Sets up the steps first and runs them all at recipe.run. The steps capture locals by reference,
// so the save, `before`, the codes and the mappings' grid must live until the run is over. The
// result carries both the raw failure and the text for the window, and on success the id and
// number given.
GoodsNoteSaved SaveDocument(Session& s, const GoodsNoteKind& kind, GoodsNoteLines& lines,
                            const GoodsNoteTyped& t, const QList<GoodsExtraField>& extra,
                            const GoodsNoteState& state) {
    GoodsNoteSaved out;
    DocStore& store = docStoreOf(s);
    const GoodsNoteColumns& c = lines.col();
    const int n = lineCount(lines);
    // The notes for process and of process returns store, offer and
    // consume every line; the others only what was accepted.
    const bool process = kind.form == GoodsNoteForm::Process;
    const bool everyLine = process || kind.form == GoodsNoteForm::Return;
    // When false, neither extra values nor links are written; an edit then withdraws what the note
    // had offered.
    const bool accepted = everyLine || lines.HasAcceptedQty();
    // The notes with rates give their lines pack codes with rows in the code
    // file and move the products' weighted rates; the quantity-only notes
    // store their quantities, stock and links alone.
    const bool rated = kind.form == GoodsNoteForm::NonReturnable;

    DocumentSave save;
    startGoodsNoteSave(s, kind.docId, t, state, save);
    // A reference into `save`, so the steps and the code after the run see the id and number as
    // they stand at that time.
    DocumentHeader& dh = save.doc.header;
    // Must follow startGoodsNoteSave, which has just put the default there.
    if (process) dh.act2Id = t.outPrdId;
    // The note for process offers and consumes its lines' amount.
    save.net = process ? lines.amountTotal() : Money();

    SaveRecipe recipe;
    // The failure comes back in `told`, in the kind's own words, for the
    // window to show (not in the recipe's words).
    recipe.add(SaveStage::Read,
               [&](WriteResult& st) { dh.grp1Id = AccountGroupOf(s.cnMst, t.partyId, st); });
    // Filled in the Number stage and read in the Ties stage, so it is declared outside both steps.
    StoredNote before;
    addDocumentSteps(recipe, store, save);
    QStringList codes;
    QList<QVariant> codeNos;
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        buildGoodsNote(store, lines, t, rated, save, before, codes, codeNos, st);
    });
    if (rated)
        recipe.add(SaveStage::Document, [&](WriteResult& st) {
            // Relies on packedLines having given a code for all n rows.
            for (int r = 0; r < n && st; ++r) writeCodeRow(store, dh, lines, r, codes[r], st);
        });
    if (accepted)
        recipe.add(SaveStage::Document, [&](WriteResult& st) {
            writeExtraValues(store, dh.spId, !save.isNew, extra, st);
        });
    addStockStep(recipe, store, save, goodsNoteStock(lines, everyLine));
    if (accepted)
        addLinkSteps(recipe, store, s.cnMst, save, goodsNoteLinkMapping(store, lines, t, state));
    else if (!save.isNew)
        recipe.add(SaveStage::Links, [&](WriteResult& st) { withdrawOfferedLines(store, dh, st); });
    if (rated)
        recipe.add(SaveStage::Ties,
                   [&](WriteResult& st) { updateNoteRates(s, lines, before, dh.docDate, st); });

    // Held in an optional because only rated notes need it. It is attached before the run and
    // stays in scope until the function returns, so writeCodeRow can name its schema throughout
    // the steps.
    std::optional<CodeFileAttached> codeFile;
    if (rated) codeFile.emplace(s, kCodeSchema);
    // Leaves before the recipe has run, so a code file that can not be attached stops the save
    // with no step carried out.
    if (codeFile && !codeFile->ok()) {
        out.failure.fail(codeFile->error());
        out.told = goodsNoteFailureTold(out.failure, dh.spId, everyLine);
        return out;
    }
    // Assigns only the base part of the result; the members that GoodsNoteSaved adds are filled in
    // separately below.
    static_cast<SaveOutcome&>(out) = recipe.run(s.cnDat);
    if (!out.saved) {
        out.told = goodsNoteFailureTold(out.failure, dh.spId, everyLine);
        return out;
    }
    out.spId = dh.spId;
    out.docNo = dh.docNo;
    out.docPref = dh.docPref;
    // Puts the codes into the grid only after a successful save, so a failed one leaves no codes
    // behind that were never stored. The next save of the same grid finds them and takes no new
    // numbers.
    for (int r = 0; r < n; ++r) {
        lines.setCell(r, c.packCode, codes.value(r));
        lines.setCell(r, c.packCodeNo,
                      codeNos.value(r).isNull() ? QString() : codeNos.value(r).toString());
    }
    return out;
}

// Changes the rates of a stored note without saving it anew: its lines, its stock lines where a
// tie exists, and its offered lines, matched by the serial in column 0. It issues no update of the
// weighted rates, the code file or the note's header. All rows are changed in one transaction or
// none.
WriteResult UpdateRatesOnly(Session& s, long long spId, const GoodsNoteLines& lines) {
    DocStore& store = docStoreOf(s);
    const GoodsNoteColumns& c = lines.col();
    WriteResult st;
    Transaction tx(s.cnDat);
    // A transaction that did not start fails st here, and the steps below are skipped through it.
    if (!tx.active()) st.fail(tx.error());
    std::optional<Tie> tie;
    if (st) tie = findTie(store, kStoreModule, PostingEngine::Store, spId, st);
    for (int r = 0; r < lineCount(lines) && st; ++r) {
        const long long srNo = static_cast<long long>(lines.number(r, 0));
        const double rate = lines.number(r, c.rate);
        store.exec(QStringLiteral("Update SPDet Set Rate = ? Where SPId = ? And SrNo = ?"),
                   {rate, spId, srNo}, st);
        // A note without a posted stock header has no stock lines to re-rate.
        if (tie && tie->engineHeaderId > 0)
            store.exec(QStringLiteral("Update SF2 Set Rate = ? Where SF1Id = ? And SrNo = ?"),
                       {rate, tie->engineHeaderId, srNo}, st);
        // The amount is worked out again from the quantity stored in the offer and not from the
        // grid: 7 at 1.113 give 7.79. The rate is bound twice for that reason.
        store.exec(QStringLiteral("Update LnkNew2 Set Rate = ?, Amt = Round(Qty * ?, 2) Where SrNo "
                                  "= ? And LnkNew1Id In (Select LnkNew1Id from LnkNew1 where "
                                  "DocType = '1' And TrnId = ? And NewId = ? And OldId = ?)"),
                   {rate, rate, srNo, spId, s.intSelNewId, s.intSelOldId}, st);
    }
    // A commit that fails turns st into a failure, so the next line still rolls back.
    if (st && !tx.commit()) st.fail(tx.error());
    if (!st) tx.rollback();
    return st;
}

// Asks the link guard whether the note may go. DeleteDocument makes no call to this function, so
// the caller asks first.
WriteResult CanDelete(Session& s, const GoodsNoteKind& kind, long long spId) {
    return linksAllowChange(s, spId, kind.docId, kStatusNormal, BaseChange::Delete);
}

// Gives back the weighted rates and deletes the note in one transaction, so a failure in either
// leaves both as they were.
WriteResult DeleteDocument(Session& s, const GoodsNoteKind& kind, long long spId) {
    DocStore& store = docStoreOf(s);
    WriteResult st;
    Transaction tx(s.cnDat);
    if (!tx.active()) st.fail(tx.error());
    if (st) {
        // The kind is part of the look-up, so an id that belongs to another kind of document is
        // not deleted. No row found is reported as a note deleted meanwhile.
        auto row =
            store.firstRow(QStringLiteral("Select SPId from SP where SPId = ? And DocId = ?"),
                           {spId, kind.docId}, st);
        if (st && !row) st.failDeleted();
    }
    // Limited to the one form whose save moves the weighted rates. It has to come before the
    // delete, because the quantities to give back are read from the stored lines.
    if (st && kind.form == GoodsNoteForm::NonReturnable) {
        const StoredNote before = storedNote(store, spId, st);
        // An empty date and no products now make the stored quantities count as gone: 10 accepted
        // become a reversal of 10 on the note's own date.
        if (st) updateWeightedRates(s, before, QDate(), {}, st);
    }
    if (st) st = store.deleteDocumentChain(spId);
    if (st && !tx.commit()) st.fail(tx.error());
    if (!st) tx.rollback();
    return st;
}

}  // namespace hal::inventory
