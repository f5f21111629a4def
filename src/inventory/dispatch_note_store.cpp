/*
 * Loads, checks and saves dispatch notes, with a note's lines held in a ChallanLines whose last
 * row is the empty entry row. loadDispatchNote fills the lines and header from SP and SPDet;
 * ValidateDispatchNote only reads what was entered and returns the first refusal; SaveDispatchNote
 * turns the same lines into document and link lines and runs them through a save recipe. The save
 * does not call the check, so a caller must validate first, as the window does. What differs
 * between kinds (rates, type, DC number, source line) is decided from the DispatchNoteKind row.
 */
#include "inventory/dispatch_note_store.h"

#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/challan_lookups.h"
#include "inventory/goods_note.h"
#include "links/link_records.h"
#include "platform/prompter.h"
#include "store/docstore.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::inventory {

namespace {

// Heads the refusals for a missing party, number or product; the other checks use
// kValidationTitle.
const QString kDispatchLowerTitle = QStringLiteral("Validation message");

// Cuts the text to its first ten characters, yyyy-MM-dd, so a value with a time part still parses.
// Null or unreadable text gives an invalid QDate.
QDate dispatchDay(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The lines before the entry row.
int dispatchLineCount(const ChallanLines& lines) {
    // The last row is left out whatever it holds: three rows count as two lines, and an empty
    // model gives 0 rather than -1.
    return std::max(0, lines.rows() - 1);
}

// A master's text by id; empty when the row is gone.
QString masterText(const Session& s, const QString& sql, long long id) {
    // One query per call, so loading a note asks the masters four times for each line.
    QSqlQuery q = runQuery(s.cnMst, sql, {id});
    return q.next() ? q.value(0).toString() : QString();
}

// The rate and amount a line is stored with: the chargeable kind's own, 0
// on every other kind whatever its hidden cells hold. The amount is the
// rate times the quantity, not rounded.
double storedRate(const DispatchNoteKind& kind, const ChallanLines& lines, int r) {
    return kind.withRates ? lines.number(r, lines.col().rate) : 0.0;
}

DocumentLine dispatchLine(const DispatchNoteKind& kind, const ChallanLines& lines, int r) {
    const ChallanColumns& c = lines.col();
    DocumentLine d;
    // The serial is the one shown in column 0; a blank or zero cell falls back to the row's
    // position, so row 0 becomes 1.
    d.srNo = static_cast<int>(lines.number(r, 0));
    if (d.srNo <= 0) d.srNo = r + 1;
    d.prdId = static_cast<long long>(lines.number(r, c.prdId));
    d.qty = lines.number(r, c.qty);
    d.unitId = static_cast<long long>(lines.number(r, c.unitId));
    d.rate = storedRate(kind, lines, r);
    for (const char* zero : {"Disc1Rate", "Disc1Val", "Disc2Rate", "Disc2Val", "ExRate", "ExPUnit",
                             "Qty2", "Qty3", "Qty4"})
        d.more.set(QString::fromLatin1(zero), 0);
    for (const char* blank : {"RgEntNo", "RgPgNo", "PrdExt4", "PrdExt5"})
        d.more.set(QString::fromLatin1(blank), QStringLiteral(""));
    // A remark never typed is an empty text, not Null.
    d.more.set(QStringLiteral("PrdExt3"), storedText(lines.cell(r, c.remark)))
        .set(QStringLiteral("PackId"), static_cast<long long>(lines.number(r, c.packId)))
        .set(QStringLiteral("ArtNo"), lines.number(r, c.packs));
    // The kinds without a source line are complete here; what follows must stay specific to the
    // process and return kind.
    if (!kind.sourceLine) return d;
    // The process and return kind fills the excise and packing columns
    // besides, and names the source line it returns against.
    for (const char* zero : {"MrpRate", "STax1Rate", "STax1Val", "EDRate", "EDVal", "Qty5",
                             "Unit2Id", "PackChrgRate", "PackChrgVal", "Add1Rate", "Add1Val",
                             "ECessRate", "ECessVal", "HECessRate", "HECessVal", "Qty6"})
        d.more.set(QString::fromLatin1(zero), 0);
    // DRemark gets a single blank, unlike the empty text of SPDetExt. LnkSPDetId is read back by
    // loadDispatchNote into the same column, so saving an edited note again keeps its source line.
    d.more.set(QStringLiteral("RetlCode"), QStringLiteral("0"))
        .set(QStringLiteral("SPDetExt"), QStringLiteral(""))
        .set(QStringLiteral("DRemark"), QStringLiteral(" "))
        .set(QStringLiteral("LnkSPDetId"), lines.number(r, kind.sourceLineColumn()));
    return d;
}

// The amount is worked out afresh from rate and quantity instead of being read from the amount
// cell: 10.125 times 3 stays 30.375. Kinds without rates give 0 for both.
LinkLine dispatchLinkLine(const DispatchNoteKind& kind, const ChallanLines& lines, int r) {
    LinkLine l;
    l.srNo = r + 1;
    l.prdId = static_cast<long long>(lines.number(r, lines.col().prdId));
    l.qty = lines.number(r, lines.col().qty);
    l.rate = storedRate(kind, lines, r);
    l.amt = l.rate * l.qty;
    l.ext = lines.cell(r, lines.col().remark);
    return l;
}

}  // namespace

// Everything but the Escape behaviour comes from the challans' document kind, built from this
// kind's grid.
DocumentKind dispatchDocumentKind(Session& session, const DispatchNoteKind& kind,
                                  Prompter& prompter) {
    DocumentKind k = challanDocumentKind(session, kind.grid, prompter);
    // Escape presses Close: "Are you sure to Quit?" in every mode.
    k.escapePressesClose = true;
    return k;
}

// Returns false when no header has this id in the selected year and kind, or when the note has no
// lines. In both cases h is unchanged, but in the second the lines have already been reset.
bool loadDispatchNote(Session& s, const DispatchNoteKind& kind, long long spId,
                      DispatchNoteHeader& h, ChallanLines& lines) {
    QSqlQuery head = runQuery(
        s.cnDat,
        QStringLiteral("Select DocPref, DocNo, DocDate, Act1Id, DcNo, DcDate, PONo, PODate, "
                       "BillNo, BillDate, LRNo, LRDate, VehNo, TPTName, DocRmk, IssTime, SttsId "
                       "from SP where SPId = ? and NewId = ? and OldId = ? and DocId = ?"),
        {spId, s.intSelNewId, s.intSelOldId, kind.docId});
    if (!head.next()) return false;
    // SPDetId settles the order of lines that share a serial, so a note reads the same each time.
    QSqlQuery det = runQuery(s.cnDat,
                             QStringLiteral("Select SrNo, PrdId, ArtNo, PackId, Qty, UnitId, Rate, "
                                            "PrdExt3, LnkSPDetId from SPDet where SPId = ? order "
                                            "by SrNo, SPDetId"),
                             {spId});
    const ChallanColumns& c = lines.col();
    // A reset model already has its first row, which is why only the second and later lines append
    // one.
    lines.reset();
    int r = 0;
    for (; det.next(); ++r) {
        if (r > 0) lines.appendRow();
        const long long prdId = det.value(1).toLongLong();
        const long long packId = det.value(3).toLongLong();
        const long long unitId = det.value(5).toLongLong();
        const double qty = det.value(4).toDouble();
        const double rate = det.value(6).toDouble();
        lines.setCell(r, 0, det.value(0).toString());
        // Code, name, packing method and unit come from the masters as they stand now, not from
        // the note: a renamed product shows its new name. If the master row is gone the text is
        // blank, but the id cells below still keep the line's ids.
        lines.setCell(
            r, c.code,
            masterText(s, QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"), prdId));
        lines.setCell(
            r, c.name,
            masterText(s, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"), prdId));
        lines.setCell(r, c.packs, plainNumber(det.value(2).toDouble()));
        lines.setCell(
            r, c.method,
            masterText(s, QStringLiteral("Select PackType from PackMst where TypeId = ?"), packId));
        lines.setCell(r, c.qty, plainNumber(qty));
        lines.setCell(
            r, c.unit,
            masterText(s, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                       unitId));
        lines.setCell(r, c.rate, FormatAmount(rate, 2));
        // SPDet's amount is not read; it is rebuilt from quantity and rate, so 4 at 12.5 gives 50.
        lines.setCell(r, c.amount, FormatAmount(qty * rate, 2));
        lines.setCell(r, c.remark, det.value(7).toString());
        lines.setCell(r, c.prdId, QString::number(prdId));
        lines.setCell(r, c.unitId, QString::number(unitId));
        lines.setCell(r, c.packId, QString::number(packId));
        lines.setCell(r, c.srcRate, FormatAmount(rate, 2));
        if (kind.sourceLine)
            lines.setCell(r, kind.sourceLineColumn(), plainNumber(det.value(8).toDouble()));
    }
    if (r == 0) return false;
    // The entry row that dispatchLineCount later leaves out. After three lines r is 3, so the row
    // shows serial 4.
    lines.setCell(lines.appendRow(), 0, QString::number(r + 1));

    // Cleared only after the last failing return, so the caller's header is replaced whole or not
    // at all.
    h = DispatchNoteHeader{};
    h.spId = spId;
    h.docPref = head.value(0).toString();
    h.docNo = head.value(1).toLongLong();
    h.docDate = dispatchDay(head.value(2));
    h.act1Id = head.value(3).toLongLong();
    h.dcNo = head.value(4).toString();
    h.dcDate = dispatchDay(head.value(5));
    h.poNo = head.value(6).toString();
    h.poDate = dispatchDay(head.value(7));
    h.billNo = head.value(8).toString();
    h.billDate = dispatchDay(head.value(9));
    h.lrNo = head.value(10).toString();
    h.lrDate = dispatchDay(head.value(11));
    h.vehNo = head.value(12).toString();
    h.transport = head.value(13).toString();
    h.remark = head.value(14).toString();
    // The type travels in the IssTime column; SaveDispatchNote writes it there through
    // dispatchTypeStored.
    h.type = kind.hasType ? dispatchTypeShown(head.value(15).toString()) : QString();
    h.sttsId = head.value(16).toString();
    h.partyCode =
        masterText(s, QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"), h.act1Id);
    // Asked once h is filled. The window reads this flag to decide whether the party is locked.
    lines.linked = h.linked();
    return true;
}

QString shownDispatchCaption(const DispatchNoteKind& kind, bool linked) {
    return linked ? kind.linkedCaption : kind.caption;
}

// An account must match both year ids. The window removes each party not in this set, so an empty
// set leaves its party list empty.
QSet<long long> accountsOfYear(const Session& s) {
    QSet<long long> ofYear;
    QSqlQuery q =
        runQuery(s.cnMst, QStringLiteral("Select ActId from ActMst where NewId = ? And OldId = ?"),
                 {s.intSelNewId, s.intSelOldId});
    while (q.next()) ofYear.insert(q.value(0).toLongLong());
    return ofYear;
}

// Checks run in order (party, number, header texts, lines, extra fields) and stop at the first
// failure; nullopt means all passed. Each refusal names the box to focus, so these names must
// match the window's.
std::optional<Refusal> ValidateDispatchNote(const DispatchNoteKind& kind, const ChallanLines& lines,
                                            const DispatchNoteTyped& t,
                                            const QList<GoodsExtraField>& extra,
                                            bool headerCompulsory) {
    if (t.partyId <= 0)
        return goodsRefusal(QStringLiteral("Please select the party."), kDispatchLowerTitle,
                            QStringLiteral("TxtParty"));
    if (t.docNo.isEmpty())
        return goodsRefusal(QStringLiteral("Please enter the document number."),
                            kDispatchLowerTitle, QStringLiteral("TxtDocNo"));
    if (headerCompulsory) {
        const bool rejection = kind.hasType;
        // The texts are references into t, so nothing is copied. A kind with a DC box but no type
        // is not asked for a DC number, because that row is checked only for rejections.
        const struct {
            const QString& text;
            const char *message, *focus;
            bool checked;
        } compulsory[] = {
            {t.orderNo, rejection ? "Enter RCIA No." : "Enter Order No.", "TxtOrderNo", true},
            {t.billNo, rejection ? "Enter Invoice No." : "Enter invoice No.", "txtInvNo", true},
            {t.dcNo, "Enter DC No.", "TxtDCNo", rejection},
            {t.lrNo, "Enter LR No.", "txtLRNo", true},
            {t.vehNo, "Enter Vehicle No.", "txtVehNo", true},
            {t.transport, "Enter Transport name.", "TxtTnpt", true},
            {t.remark, "Enter document remark.", "txtRmk", true},
        };
        // Blanks alone count as empty.
        for (const auto& f : compulsory)
            if (f.checked && f.text.trimmed().isEmpty())
                return goodsRefusal(QString::fromLatin1(f.message), kValidationTitle,
                                    QString::fromLatin1(f.focus));
    }
    const int n = dispatchLineCount(lines);
    if (n < 1)
        return goodsRefusal(QStringLiteral("Please select at least one product."),
                            kDispatchLowerTitle, QStringLiteral("Fg"));
    const ChallanColumns& c = lines.col();
    // Packing and unit are demanded only when the header is compulsory. The last test always
    // applies: with rates, a quantity of 5 and an amount of 0 is refused; without rates, the
    // amount is ignored and the quantity must be above 0.
    for (int r = 0; r < n; ++r) {
        QString message;
        if (headerCompulsory && lines.number(r, c.packs) == 0)
            message = QStringLiteral("Enter Packing Nos.");
        else if (headerCompulsory && lines.number(r, c.packId) == 0)
            message = QStringLiteral("Enter Packing Method.");
        else if (headerCompulsory && lines.number(r, c.unitId) == 0)
            message = QStringLiteral("Select Unit of product.");
        else if (kind.withRates && lines.number(r, c.amount) <= 0)
            message = QStringLiteral("Amount can not be zero.");
        else if (!kind.withRates && lines.number(r, c.qty) <= 0)
            message = QStringLiteral("Quantity can not be zero.");
        if (!message.isEmpty())
            return goodsRefusal(message, kValidationTitle, QStringLiteral("Fg"), r);
    }
    for (int r = 0; r < extra.size(); ++r) {
        const QString refusal = extraFieldRefusal(extra[r].valid, extra[r].value);
        if (!refusal.isEmpty())
            return goodsRefusal(refusal, kValidationTitle, QStringLiteral("fgExtra"), r);
    }
    return std::nullopt;
}

DispatchNoteSaved SaveDispatchNote(const YearContext& s, const DispatchNoteKind& kind,
                                   const ChallanLines& lines, const DispatchNoteTyped& t,
                                   const QList<GoodsExtraField>& extra,
                                   const GoodsNoteState& state) {
    DispatchNoteSaved out;
    DocStore& store = docStoreOf(s);
    const ChallanColumns& c = lines.col();
    const int n = dispatchLineCount(lines);

    DocumentSave save;
    startGoodsNoteSave(s, kind.docId, t, state, save);
    // A reference into save, so what the recipe's steps put in the header, such as its id, can be
    // read here after the run.
    DocumentHeader& dh = save.doc.header;
    // Only the kinds with a DC number store one; the others today's date.
    GoodsNoteTyped header = t;
    if (!kind.hasDc()) {
        header.dcNo = QStringLiteral("");
        header.dcDate = save.today;
    }
    dh.more = goodsNoteHeaderColumns(header, save.today);
    // Must follow the assignment above, which replaces the whole column set.
    if (kind.hasType) dh.more.set(QStringLiteral("IssTime"), dispatchTypeStored(t.type));

    QList<long long> sources;
    Money net;
    // Lines and sources are filled in step, so that index r means the same grid row in both and in
    // the link callback below.
    for (int r = 0; r < n; ++r) {
        save.doc.lines << dispatchLine(kind, lines, r);
        sources << static_cast<long long>(lines.number(r, c.linkId));
        net += Money::fromDouble(lines.number(r, c.amount));
    }
    // Hidden amount cells may hold values on kinds without rates, so their sum is dropped and the
    // net is zero.
    save.net = kind.withRates ? net : Money();

    SaveRecipe recipe;
    // The title is chosen by comparing the refusal text, so that text must stay exactly
    // kGoodsSaveProblem for the save error title to appear.
    recipe.failureTitle([](const WriteResult& st) {
        return st.refusal == kGoodsSaveProblem ? kGoodsSaveErrorTitle : kValidationTitle;
    });
    recipe.add(SaveStage::Read,
               [&](WriteResult& st) { dh.grp1Id = AccountGroupOf(s.cnMst, t.partyId, st); });
    addDocumentSteps(recipe, store, save);
    // dh is captured by reference: its id is read when the step runs, after the document steps,
    // not when the step is added.
    recipe.add(SaveStage::Document,
               [&](WriteResult& st) { writeExtraValues(store, dh.spId, !save.isNew, extra, st); });
    // The issue from store stock; its header keeps status "1".
    addStockStep(recipe, store, save, StockMapping::linesAsStored());
    addLinkSteps(recipe, store, s.cnMst, save,
                 goodsNoteLinks(
                     store, state,
                     [&kind, &lines](const DocumentLine&, int r) {
                         // Never an empty optional: each document line yields a link line, built
                         // from the grid row and not from the DocumentLine passed in.
                         return std::optional(dispatchLinkLine(kind, lines, r));
                     },
                     sources));

    // Only the base part of out is assigned here; the id, number and prefix are copied from the
    // header after a successful run.
    static_cast<SaveOutcome&>(out) = recipe.run(s.cnDat);
    if (!out.saved) return out;
    out.spId = dh.spId;
    out.docNo = dh.docNo;
    out.docPref = dh.docPref;
    return out;
}

}  // namespace hal::inventory
