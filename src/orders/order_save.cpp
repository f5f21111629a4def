/*
 * Checks an order form and stores it: one header row, its detail lines, terms and extra fields,
 * and, for a sales order, the register rows of its CT-3 numbers. validForm reads only the form,
 * and saveOrder does not call it, so the check is a separate step for the caller. saveOrder copies
 * form and session into one OrderWrite, adds the writing steps to a SaveRecipe and runs them
 * against the data connection. The steps share that OrderWrite: the header step settles the
 * order's id, prefix and number, the line step leaves the line ids, and the link and register
 * steps build on both. Each step reports through the WriteResult it is given.
 */
#include "orders/order_save.h"

#include <QSet>
#include <optional>

#include "core/dates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "links/link_records.h"
#include "orders/order_kind.h"
#include "orders/order_purchase_lines.h"
#include "store/docstore.h"
#include "store/excise_register.h"

namespace hal::orders {

using namespace ocol;

namespace {

// OrdType of the typed type; empty: the column keeps what it holds.
QString orderTypeCode(const QString& type) {
    // The text is matched without regard to case or outer blanks, so " sc" gives "2". An empty
    // result means "do not write the column" to headerRow; it is not a value to store.
    const QString t = type.trimmed().toUpper();
    if (t == QStringLiteral("BO")) return QStringLiteral("1");
    if (t == QStringLiteral("SC")) return QStringLiteral("2");
    return {};
}

// PrdExt3 of a line: its first character the tax kind ("1" VAT, "2" CST),
// the rest as it was; any other kind leaves it as it was.
QString taxKindCode(const QString& kind, const QString& was) {
    QChar c;
    // Tax ids run one ahead of the stored digit: VAT is tax 2 and gives '1', CST is tax 3 and
    // gives '2'. An unknown kind leaves the character null, which the next test uses to return the
    // old code.
    if (const int taxId = taxIdOfKind(kind); taxId > 0) c = QChar(u'0' + (taxId - 1));
    if (c.isNull()) return was;
    return was.isEmpty() ? QString(c) : c + was.mid(1);
}

double lineQty(const OrderLine& l) {
    return l.isOpen() ? kOpenQtyStored : l.number(l.layout->qty);
}

const QString kOrderEmptyText = QStringLiteral("");

// A text column takes an empty text, never Null, for a box or cell left empty.
QString storedText(const QString& text) {
    return text.isNull() ? kOrderEmptyText : text;
}

// One CT-3 movement the order made, with its entry.
struct OwnMovement {
    // entryId stays 0 when the movement's entry could not be found. Such a movement is not reused
    // for a line and is therefore among those removed at the end.
    long long moveId = 0, entryId = 0, prdId = 0;
    QString entryNo;
    // Set from the Exists part of the query in writeRegisterRows. A shared entry must not be
    // rewritten for this order, because the other document's movement still refers to it.
    bool shared = false;  // the entry carries another document's movement too
    // Set once a line has taken this movement over. It stops a second line from taking the same
    // one and spares it from the final removal.
    bool kept = false;
};

// Everything one save works with, built before the transaction.
struct OrderWrite {
    OrderWrite(const OrderForm& form, int docId) : form(form), docId(docId) {}
    // Held by reference, so the form must outlive this object. saveOrder meets this by running the
    // whole recipe before it returns.
    const OrderForm& form;
    int docId;
    bool purchase() const { return docId == kPurchaseOrder; }
    // The order as the link steps and the register rows see it: its header,
    // and its lines as offered.
    DocumentSave save;
    // An alias into save, so a number or id set through header is at once what the link steps find
    // in the document. A copied OrderWrite would still point at the header of the one it was
    // copied from; pass it by reference.
    DocumentHeader& header = save.doc.header;
    QList<long long> definitions;  // read only for an open order, whose offers go
    // Filled by writeLines in the order of the form's lines and read by position in
    // writeRegisterRows, so both loops must walk the same list without skipping an id.
    QList<long long> lineIds;
    QDate today = CurrentDate();
};

// The columns that an insert and an update have in common. The order's id, prefix and number are
// left out on purpose: writeHeader adds them for a new order, while an update keeps the stored
// ones.
RowValues headerRow(const OrderWrite& w, int userId) {
    const OrderForm& f = w.form;
    const DocumentHeader& h = w.header;
    RowValues v;
    v.set(QStringLiteral("NewId"), h.newId)
        .set(QStringLiteral("OldId"), h.oldId)
        .set(QStringLiteral("LocId"), h.locId)
        .set(QStringLiteral("SManId"), 0)
        .set(QStringLiteral("DocId"), w.docId)
        .set(QStringLiteral("DocDate"), f.docDate)
        .set(QStringLiteral("GrpId"), QVariant(h.grp1Id))
        .set(QStringLiteral("ActId"), QVariant(f.actId))
        .set(QStringLiteral("cntid"), QVariant(f.cntId))
        .set(QStringLiteral("CustId"), QVariant(f.custId))
        .set(QStringLiteral("IdMark1"), storedText(f.jobWork))
        .set(QStringLiteral("IdMark2"), storedText(f.color));
    // Left out of the row when the type is unknown, so that an update does not overwrite the
    // stored OrdType.
    if (const QString code = orderTypeCode(f.type); !code.isEmpty())
        v.set(QStringLiteral("OrdType"), code);
    // A purchase order stores a default amount in DocAmt rather than its net; the net still
    // reaches the link steps through save.net.
    v.set(QStringLiteral("EffDate"), f.effDate)
        .set(QStringLiteral("STaxType"), QStringLiteral(""))
        .set(QStringLiteral("ETRate"), f.etRate)
        .set(QStringLiteral("ETVal"), f.etVal)
        .set(QStringLiteral("DocAmt"), w.purchase() ? Money() : Money::fromDouble(f.net))
        .set(QStringLiteral("DocRmk"), storedText(f.remarks))
        .set(QStringLiteral("SttsId"), f.status)
        .set(QStringLiteral("UserId"), userId)
        .set(QStringLiteral("OrdIsOpen"), f.open ? QStringLiteral("1") : QStringLiteral("2"));
    // Names from literals: no text is made for them on every save.
    for (const QString& zero :
         {QStringLiteral("DiscRate"), QStringLiteral("DiscVal"), QStringLiteral("STaxRate"),
          QStringLiteral("STaxVal"), QStringLiteral("AddOthRate"), QStringLiteral("AddOthVal"),
          QStringLiteral("LessOthRate"), QStringLiteral("LessOthVal"), QStringLiteral("RoundUp"),
          QStringLiteral("LinkId")})
        v.set(zero, 0);
    // The purchase order has no chapter, excisable goods nor customer's order.
    if (w.purchase()) return v;
    // The chapter is stored twice with different cuts: up to 100 characters in Ext1, and with one
    // blank added up to 30 in ChptNo. A chapter of 30 characters or more thus loses the added
    // blank, and an empty one is stored there as a single blank.
    v.set(QStringLiteral("Ext1"), storedText(f.chapter.left(100)))
        .set(QStringLiteral("ChptNo"), (f.chapter + QLatin1Char(' ')).left(30))
        .set(QStringLiteral("ExcGoodsId"), QVariant(f.excGoodsId))
        .set(QStringLiteral("OrderNo"), storedText(f.orderNo))
        .set(QStringLiteral("OrderDate"), f.orderDate);
    return v;
}

// Must run before the other writing steps, since they all take the order's id from the header. It
// also leaves in the header the prefix and number that the order really has, which saveOrder hands
// back to the caller.
void writeHeader(DocStore& store, OrderWrite& w, const Session& s, bool isNew, WriteResult& st) {
    DocumentHeader& h = w.header;
    if (isNew) {
        h.spId = store.nextKey(QStringLiteral("SPOrd"), QStringLiteral("SPOrdId"), st);
        // The number returned here replaces the typed one in the shared header, so the stored row,
        // the register movements and the result all carry the same number.
        h.docNo = freeOrderNo(store, h.newId, h.oldId, w.docId, h.docPref, h.docNo, st);
        if (!st) return;
        RowValues v = headerRow(w, s.intUserId);
        v.set(QStringLiteral("SPOrdId"), QVariant(h.spId))
            .set(QStringLiteral("DocPref"), h.docPref)
            .set(QStringLiteral("DocNo"), QVariant(h.docNo));
        store.insertRow(QStringLiteral("SPOrd"), v, st);
        return;
    }
    // An existing order keeps its stored prefix and number, whatever the form holds. The register
    // step looks up earlier movements by exactly these two, so taking them from the form could
    // miss the order's own rows.
    const auto row = store.firstRow(
        QStringLiteral("Select DocPref, DocNo from SPOrd where SPOrdId = ?"), {h.spId}, st);
    // A read that succeeds without a row means the order is gone. Both this case and a failed read
    // must leave before the row is dereferenced below.
    if (st && !row) st.failDeleted();
    if (!st) return;
    h.docPref = (*row)[0].toString();
    h.docNo = (*row)[1].toLongLong();
    store.updateRow(QStringLiteral("SPOrd"), QStringLiteral("SPOrdId"), h.spId,
                    headerRow(w, s.intUserId), st);
}

// A purchase line's SPOrdDet columns, set into `v` (a row alike the line
// before, or an empty one); the remark goes into both remark columns.
RowValues purchaseLineRow(const OrderLine& l, RowValues v) {
    // Every column is set unconditionally and in a fixed order. writeLines sends all the rows
    // under one column list, so a column set for only some lines would shift the values of the
    // others. The cess goes into ExRate and ExPUnit, the duty into EDRate and EDVal, and the
    // remark whole into RgPgNo but cut to 50 characters in DRemark.
    v.set(QStringLiteral("PrdId"), QVariant(qint64(l.number(pcol::PrdId))))
        .set(QStringLiteral("Qty"), lineQty(l))
        .set(QStringLiteral("UnitId"), QVariant(qint64(l.number(pcol::UnitId))))
        .set(QStringLiteral("Rate"), l.number(pcol::Rate))
        .set(QStringLiteral("Disc1Rate"), l.number(pcol::DiscRate))
        .set(QStringLiteral("Disc1Val"), l.number(pcol::DiscVal))
        .set(QStringLiteral("Disc2Rate"), 0)
        .set(QStringLiteral("Disc2Val"), 0)
        .set(QStringLiteral("ExRate"), l.number(pcol::CessRate))
        .set(QStringLiteral("ExPUnit"), l.number(pcol::CessVal))
        .set(QStringLiteral("EDRate"), l.number(pcol::DutyRate))
        .set(QStringLiteral("EDVal"), l.number(pcol::DutyVal))
        .set(QStringLiteral("STax1Rate"), l.number(pcol::TaxRate))
        .set(QStringLiteral("STax1Val"), l.number(pcol::TaxVal))
        .set(QStringLiteral("RgEntNo"), QStringLiteral(""))
        .set(QStringLiteral("RgPgNo"), storedText(l[pcol::Remark]))
        .set(QStringLiteral("PrdExt3"), purchaseTaxCode(l))
        .set(QStringLiteral("Qty1"), 0)
        .set(QStringLiteral("PrdAmt"), 0)
        .set(QStringLiteral("DRemark"), storedText(l[pcol::Remark].left(50)))
        .set(QStringLiteral("PackChrgRate"), l.number(pcol::PackRate))
        .set(QStringLiteral("PackChrgVal"), l.number(pcol::PackVal))
        .set(QStringLiteral("HECessRAte"), l.number(pcol::HeCessRate))
        .set(QStringLiteral("HECessVal"), l.number(pcol::HeCessVal));
    return v;
}

void writeLines(DocStore& store, OrderWrite& w, WriteResult& st) {
    // Taken before the old lines go, so that the lines get ids of their own.
    long long id = store.nextKey(QStringLiteral("SPOrdDet"), QStringLiteral("SPOrdDetId"), st);
    // The lines are replaced as a whole, not matched with the stored ones, so every save gives
    // them new ids. For a new order this finds nothing to delete.
    store.exec(QStringLiteral("Delete from SPOrdDet where SPOrdId = ?"), {w.header.spId}, st);
    int srNo = 0;
    QStringList columns;
    QVariantList values;
    // Only a size hint; the list grows by itself when the lines carry more values than this.
    values.reserve(w.form.lines.size() * 26);
    // Each line after the first sets its columns in the first one's order,
    // without looking them up.
    std::optional<RowValues> first;
    // Gives an empty row for the first line and a row patterned on it for each later one. This
    // holds only while every line sets the same columns in the same sequence.
    const auto lineRow = [&] { return first ? RowValues::alike(*first) : RowValues(); };
    for (const OrderLine& l : w.form.lines) {
        if (w.purchase()) {
            RowValues v = purchaseLineRow(l, lineRow());
            // Ids and serial numbers both count on from line to line: with a first key of 501,
            // three lines get ids 501, 502 and 503 and SrNo 1, 2 and 3.
            v.set(QStringLiteral("SPOrdDetId"), QVariant(id))
                .set(QStringLiteral("SPOrdId"), QVariant(w.header.spId))
                .set(QStringLiteral("SrNo"), ++srNo);
            // Read before the row is moved from below. Each line gives the same list, so the last
            // one stands for all of them.
            columns = v.columns();
            w.lineIds << id++;
            if (first) {
                values << std::move(v).takeValues();
            } else {
                // The first line's values are copied, not taken, because the row itself is kept as
                // the pattern for the lines after it.
                values << v.values();
                first = std::move(v);
            }
            continue;
        }
        // The other orders' lines use the plain column names, which come from ocol, where the
        // purchase branch names pcol. The CT-3 text is cut to 50 characters here, while
        // writeRegisterRows matches and stores it uncut.
        RowValues v = lineRow();
        v.set(QStringLiteral("SPOrdDetId"), QVariant(id))
            .set(QStringLiteral("SPOrdId"), QVariant(w.header.spId))
            .set(QStringLiteral("SrNo"), ++srNo)
            .set(QStringLiteral("PrdId"), QVariant(qint64(l.number(PrdId))))
            .set(QStringLiteral("Qty"), lineQty(l))
            .set(QStringLiteral("UnitId"), QVariant(qint64(l.number(UnitId))))
            .set(QStringLiteral("Rate"), l.number(Rate))
            .set(QStringLiteral("Add1Rate"), l.number(AddRate))
            .set(QStringLiteral("Add1Val"), l.number(AddVal))
            .set(QStringLiteral("EDRate"), l.number(EdRate))
            .set(QStringLiteral("EDVal"), l.number(EdVal))
            .set(QStringLiteral("STax1Rate"), l.number(TaxRate))
            .set(QStringLiteral("STax1Val"), l.number(TaxVal))
            .set(QStringLiteral("Disc1Rate"), l.number(DiscRate))
            .set(QStringLiteral("Disc1Val"), l.number(DiscVal))
            .set(QStringLiteral("Disc2Rate"), 0)
            .set(QStringLiteral("Disc2Val"), 0)
            .set(QStringLiteral("DRemark"), storedText(l[Ct3].trimmed().left(50)))
            .set(QStringLiteral("RgEntNo"), QStringLiteral(""))
            .set(QStringLiteral("RgPgNo"), QStringLiteral(""))
            .set(QStringLiteral("PrdExt3"), taxKindCode(l[TaxType], kOrderEmptyText))
            .set(QStringLiteral("Qty1"), 0)
            .set(QStringLiteral("PrdAmt"), 0);
        columns = v.columns();
        w.lineIds << id++;
        if (first) {
            values << std::move(v).takeValues();
        } else {
            values << v.values();
            first = std::move(v);
        }
    }
    // The lines go in several to a statement.
    if (st && !values.isEmpty()) store.insertRows(QStringLiteral("SPOrdDet"), columns, values, st);
}

// The lines as the link steps offer and consume them: each line's product,
// its quantity as typed and its rate.
QList<DocumentLine> linkedOrderLines(const OrderForm& f) {
    // One entry per form line, in the form's order, which is also the order of offerOfLine in the
    // mapping. The columns are found through the line's own layout, so this serves both grids.
    QList<DocumentLine> out;
    for (const OrderLine& l : f.lines) {
        DocumentLine d;
        d.prdId = qint64(l.number(l.layout->prdId));
        d.qty = l.number(l.layout->qty);
        d.rate = l.number(l.layout->rate);
        out << d;
    }
    return out;
}

// How an order offers and consumes: in the orders' family, never refused as
// a consumed base; an open order offers nothing. An order made from links
// stores every consumed line as line 1 of its offer, and is refused when an
// offer it was drawn from is gone.
LinkMapping orderLinkMapping(DocStore& store, const OrderForm& f) {
    LinkMapping m;
    m.family = kOrderLinkType;
    m.guardConsumedBase = false;
    m.offers = !f.open;
    m.consumed = [](const DocumentLine& line, int index) {
        LinkLine k = linkLineOf(line, index);
        k.srNo = 1;
        return std::optional<LinkLine>(k);
    };
    m.consumes = f.status == kStatusFromLink;
    m.agQDefId = f.agQDefId;
    // One offer id per form line, added even for lines without an offer, so that positions keep
    // matching the document's lines.
    for (const OrderLine& l : f.lines) m.offerOfLine << qint64(l.number(l.layout->baseOffer));
    // The lambda keeps a reference to the store and runs later, inside the recipe, so the store
    // must still exist then.
    m.checkSources = [&store](const QList<ConsumedOffer>& consumed, WriteResult& st) {
        for (const ConsumedOffer& c : consumed) {
            const auto offer =
                store.firstRow(QStringLiteral("Select LnkNew1Id from LnkNew1 where LnkNew1Id = ?"),
                               {c.lnkNew1Id}, st);
            // A failed read also yields no offer, so it is ruled out first; otherwise a database
            // error would be reported as a missing offer. The refusal text below is the one
            // saveOrder recognises to title the message "Save Error".
            if (!st) return;
            if (!offer) {
                st.refuse(kOrderSaveProblem);
                return;
            }
        }
    };
    return m;
}

// An open order's quantities are not known yet: what it offered before goes.
void withdrawOrderOffers(DocStore& store, const OrderWrite& w, WriteResult& st) {
    // Relies on the definitions that saveOrder reads in an earlier step, which it adds under the
    // same condition, an open order.
    const DocumentHeader& h = w.header;
    removeOrderOffers(store, w.definitions, h.spId, h.newId, h.oldId, st);
}

// The CT-3 rows of the lines. The order reaches an entry only through a
// movement of its own (its kind, its trimmed prefix and number, its id): a
// line keeps its entry and movement while the entry carries no other
// document's movement, and gets an entry of its own otherwise. Movements no
// line keeps go, and with them the entries they leave without a movement.
void writeRegisterRows(DocStore& store, const OrderWrite& w, bool isNew, int userId,
                       WriteResult& st) {
    // Works on a copy, so the trimmed prefix serves only the register rows and the header that
    // goes back to the caller keeps its own.
    DocumentHeader h = w.header;
    h.docPref = h.docPref.trimmed();
    QList<OwnMovement> own;
    const QList<long long> earlier =
        isNew ? QList<long long>() : orderMovements(store, w.docId, h.spId, h.docPref, h.docNo, st);
    for (long long id : earlier) {
        // Fetches the movement's entry and asks whether that entry also holds a movement that
        // differs from this order in kind, id, prefix or number. The coalesce lets a Null prefix
        // count as an empty one instead of making the comparison unknown.
        const auto m = store.firstRow(
            QStringLiteral("Select e.PrdEntId, e.PrdId, Trim(coalesce(e.RgEntNo,'')), Exists "
                           "(Select 1 from PrdEntDet o where o.PrdEntId = e.PrdEntId And Not "
                           "(o.DocId = ? And o.SPId = ? And Trim(coalesce(o.DocPref,'')) = ? And "
                           "o.DocNo = ?)) from PrdEntDet d Inner Join PrdEnt e On e.PrdEntId = "
                           "d.PrdEntId where d.PrdEntDetId = ?"),
            {w.docId, h.spId, h.docPref, h.docNo, id}, st);
        if (!st) return;
        OwnMovement o;
        o.moveId = id;
        if (m) {
            o.entryId = (*m)[0].toLongLong();
            o.prdId = (*m)[1].toLongLong();
            o.entryNo = (*m)[2].toString();
            o.shared = (*m)[3].toBool();
        }
        own << o;
    }
    // Zero means that no keys have been drawn yet; they are fetched when the first line needs an
    // entry of its own, and then counted on in memory.
    long long entryId = 0, moveId = 0;  // the next new ones
    // The new entries and movements go in after the loop, each table's
    // rows together.
    QStringList entryColumns, moveColumns;
    QVariantList entryValues, moveValues;
    // Each new entry and movement after the first sets its columns in the
    // first one's order, without looking them up.
    std::optional<RowValues> entryLike, moveLike;
    const auto alike = [](const std::optional<RowValues>& first) {
        return first ? RowValues::alike(*first) : RowValues();
    };
    for (int i = 0; i < w.form.lines.size() && st; ++i) {
        const OrderLine& l = w.form.lines[i];
        const QString no = l[Ct3].trimmed();
        // A line without a CT-3 number gets no register row. If it had one before, nothing marks
        // that movement as kept, and it is removed below.
        if (no.isEmpty()) continue;
        const long long prdId = qint64(l.number(PrdId));
        const double qty = lineQty(l);
        // The line's detail id comes from writeLines by position; value() would give 0 for a line
        // that has none.
        RowValues move =
            registerMovementOf(h, w.lineIds.value(i), 0, 0, qty, qint64(l.number(UnitId)),
                               l.number(Rate), userId, alike(moveLike));
        OwnMovement* reuse = nullptr;
        // Takes the first free movement with the same product and the same trimmed number. If two
        // lines carry product 7 and number "15" and the order had one such movement, the first
        // line takes it and the second gets a new entry.
        for (OwnMovement& o : own)
            if (!reuse && !o.kept && !o.shared && o.entryId > 0 && o.prdId == prdId &&
                o.entryNo == no)
                reuse = &o;
        if (reuse) {
            reuse->kept = true;
            RowValues entry = registerEntryOf(prdId, no, kOrderEmptyText, kOrderEmptyText,
                                              kOrderEmptyText, w.today);
            // Reuse updates both rows in place, so the entry and the movement keep their ids. This
            // is allowed only because the entry was found to hold no other document's movement.
            store.updateRow(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"), reuse->entryId,
                            entry, st);
            move.set(QStringLiteral("DocDate"), w.form.docDate);
            store.updateRow(QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"),
                            reuse->moveId, move, st);
            continue;
        }
        // Both keys are drawn together and once per save. If the first entry key is 40, the next
        // line that needs an entry gets 41 without another lookup.
        if (entryId == 0) {
            entryId = store.nextKey(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"), st);
            moveId = store.nextKey(QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"), st);
        }
        if (!st) return;
        RowValues entry = registerEntryOf(prdId, no, kOrderEmptyText, kOrderEmptyText,
                                          kOrderEmptyText, w.today, alike(entryLike));
        setNewRegisterEntry(entry, entryId);
        // The column list and the pattern must both be taken before takeValues, which moves the
        // row's contents away.
        entryColumns = entry.columns();
        if (!entryLike) entryLike = entry;
        entryValues += std::move(entry).takeValues();
        // The movement takes the entry's id before that id is advanced, which ties it to the entry
        // row just built for the same line.
        move.set(QStringLiteral("PrdEntDetId"), QVariant(moveId++))
            .set(QStringLiteral("PrdEntId"), QVariant(entryId++))
            .set(QStringLiteral("DocDate"), w.today)
            .set(QStringLiteral("Ext"), QStringLiteral(""));
        for (const QString& zero :
             {QStringLiteral("Qty1"), QStringLiteral("Qty2"), QStringLiteral("Qty3"),
              QStringLiteral("Rate1"), QStringLiteral("Rate2"), QStringLiteral("MRPRate"),
              QStringLiteral("CostId"), QStringLiteral("ExumRate"), QStringLiteral("SalRate")})
            move.set(zero, 0);
        moveColumns = move.columns();
        if (!moveLike) moveLike = move;
        moveValues += std::move(move).takeValues();
    }
    // Entries go in before the movements that refer to them. The two value lists grow together in
    // the loop, so testing one of them is enough.
    if (st && !entryValues.isEmpty()) {
        store.insertRows(QStringLiteral("PrdEnt"), entryColumns, entryValues, st);
        store.insertRows(QStringLiteral("PrdEntDet"), moveColumns, moveValues, st);
    }
    // Can only be worked out after the loop, when every line has had its chance to claim a
    // movement. For a new order the list is empty.
    QList<long long> dropped;
    for (const OwnMovement& o : own)
        if (!o.kept) dropped << o.moveId;
    removeRegisterMovements(store, dropped, st);
}

// Terms and extra fields are replaced as a whole: an existing order's rows are deleted and the
// form's inserted with new keys. A new order has none to delete.
void writeTermsAndFields(DocStore& store, const OrderWrite& w, bool isNew, WriteResult& st) {
    const long long id = w.header.spId;
    if (!isNew) {
        store.exec(QStringLiteral("Delete from SPOrdTerm where SPOrdId = ?"), {id}, st);
        // The rows are picked by document type as well as by id, since the id alone does not tell
        // which kind of document a field value belongs to.
        store.exec(QStringLiteral("Delete from SpFldDet where SpFldDocType = ? And SpId = ?"),
                   {kOrderFieldType, id}, st);
    }
    // A key is drawn only when there is a term to store; the 0 used otherwise reaches no row, as
    // the loop below does not run.
    long long termRow = w.form.terms.isEmpty() ? 0
                                               : store.nextKey(QStringLiteral("SPOrdTerm"),
                                                               QStringLiteral("SPOrdTermId"), st);
    for (const StoredOrderTerm& t : w.form.terms) {
        if (!st) return;
        store.insertRow(
            QStringLiteral("SPOrdTerm"),
            RowValues()
                .set(QStringLiteral("SPOrdTermId"), QVariant(termRow++))
                .set(QStringLiteral("SPOrdId"), QVariant(id))
                .set(QStringLiteral("TermId"), QVariant(t.termId))
                .set(QStringLiteral("TermVal"), t.value.isNull() ? QString("") : t.value),
            st);
    }
    // Same scheme as for the terms: one key drawn for the first field, the following ones counted
    // on from it.
    long long fieldRow = w.form.fields.isEmpty() ? 0
                                                 : store.nextKey(QStringLiteral("SpFldDet"),
                                                                 QStringLiteral("SpFldDetId"), st);
    for (const ShownField& f : w.form.fields) {
        if (!st) return;
        store.insertRow(
            QStringLiteral("SpFldDet"),
            RowValues()
                .set(QStringLiteral("SpFldDetId"), QVariant(fieldRow++))
                .set(QStringLiteral("SpId"), QVariant(id))
                .set(QStringLiteral("SPFldDocType"), kOrderFieldType)
                .set(QStringLiteral("spFldId"), QVariant(f.field.id))
                .set(QStringLiteral("SpFldVal"), f.value.isNull() ? QString("") : f.value),
            st);
    }
}

// The group of the order's party, read before the save; one that cannot be
// read is told and the save goes on.
void readPartyGroup(const Session& s, OrderWrite& w, WriteResult& told) {
    // The read gets a result of its own through notedRead, so its failure becomes a note in `told`
    // and does not stop the recipe. headerRow stores the group as GrpId, so this has to run before
    // the header is written.
    w.header.grp1Id = qint64(notedRead(told, [&](WriteResult& read) {
        return GetSqlNumber(s.cnMst, QStringLiteral("Select ActGrpId from ActMst where ActId = ?"),
                            {w.form.actId}, read);
    }));
}

// A row of -1 means that the refusal concerns no particular grid line.
Refusal refused(const QString& text, const QString& focus, int row = -1,
                const QString& title = QStringLiteral("Validation Message")) {
    return Refusal{UserMessage{text, title, MsgIcon::Information}, focus, row};
}

}  // namespace

// Returns an empty text when the value is accepted, and also for any rule other than "1", "2" and
// "3". Under rule "2" a 0 passes and -1 is refused; under rule "3" the 0 is refused as well.
QString extraFieldRefusal(const QString& rule, const QString& value, bool saving) {
    const QString r = rule.trimmed();
    // The grid takes a value of blanks; the save counts it as empty.
    if (r == QStringLiteral("1") && (saving ? value.trimmed() : value).isEmpty())
        return QStringLiteral("Blank Value is not allowded.");
    if (r == QStringLiteral("2") && cellNumber(value) < 0)
        return QStringLiteral("Value less than zero is not allowded.");
    if (r == QStringLiteral("3") && cellNumber(value) <= 0)
        return saving
                   ? QStringLiteral("Value can not be Less than or equal to zero or blank.")
                   : QStringLiteral("Value less than or equal to zero or blank is not allowded.");
    return {};
}

// The checks run in a fixed order and the first failure is returned alone, with the control to
// focus and, for a grid, its row. `strict` adds the job work, color, remark and unit checks.
std::optional<Refusal> validForm(const OrderForm& f, bool strict, const OrderKind& kind) {
    const bool purchase = kind.docId == kPurchaseOrder;
    if (f.docNo.trimmed().isEmpty())
        return refused(QStringLiteral("Enter Order No."), QStringLiteral("TxtDocNo"));
    if (f.actId == 0)
        return refused(purchase ? QStringLiteral("Select Vendor name.")
                                : QStringLiteral("Select Account name."),
                       QStringLiteral("TxtParty"));
    if (!purchase && f.custId == 0)
        return refused(QStringLiteral("Select Customet name."), QStringLiteral("TxtCustomer"));
    if (strict) {
        if (f.jobWork.trimmed().isEmpty())
            return refused(QStringLiteral("Enter JobWork"), QStringLiteral("TxtJW"));
        if (f.color.trimmed().isEmpty())
            return refused(QStringLiteral("Enter Color"), QStringLiteral("TxtColor"));
        if (f.remarks.trimmed().isEmpty())
            return refused(QStringLiteral("Enter Remark of the document."),
                           QStringLiteral("txtRemarks"));
    }
    if (f.lines.isEmpty())
        return refused(QStringLiteral("Enter atleast one product."), kOrderLinesGrid);
    for (int i = 0; i < f.lines.size(); ++i) {
        const OrderLine& l = f.lines[i];
        // An open line is exempt because its quantity is not a number yet; any other line needs a
        // quantity above zero.
        if (!l.isOpen() && l.number(l.layout->qty) <= 0)
            return refused(QStringLiteral("Quantity should not be zero."), kOrderLinesGrid, i,
                           QStringLiteral("Validation message"));
        if (strict && l.number(l.layout->unitId) == 0)
            return refused(QStringLiteral("Select Unit of the product."), kOrderLinesGrid, i);
    }
    for (int i = 0; i < f.fields.size(); ++i) {
        const QString rule = f.fields[i].field.rule.trimmed();
        // Checked as at saving time, so a value of blanks that the grid let through under rule "1"
        // is refused here.
        QString text = extraFieldRefusal(rule, f.fields[i].value, true);
        // The purchase order words a negative value its own way.
        if (purchase && !text.isEmpty() && rule == QStringLiteral("2"))
            text = QStringLiteral("Value can not be zero.");
        if (!text.isEmpty()) return refused(text, kOrderExtraGrid, i);
    }
    return std::nullopt;
}

OrderSaved saveOrder(Session& s, const OrderKind& kind, const OrderForm& f) {
    DocStore& store = docStoreOf(s);
    const bool isNew = f.id == 0;
    OrderWrite w(f, kind.docId);
    // Another name for the header inside w.save, so the assignments below fill the document that
    // the link steps work on.
    DocumentHeader& h = w.header;
    h.spId = f.id;
    h.docId = kind.docId;
    h.newId = s.intSelNewId;
    h.oldId = s.intSelOldId;
    h.locId = kind.docId == kPurchaseOrder ? s.intLocId : 0;
    h.userId = s.intUserId;
    h.docPref = f.docPref;
    // Text that is not a whole number becomes 0 here, as validForm only makes sure that the box is
    // not empty.
    h.docNo = f.docNo.trimmed().toLongLong();
    h.docDate = f.docDate;
    h.act1Id = f.actId;
    h.sttsId = f.status;
    w.save.isNew = isNew;
    w.save.net = Money::fromDouble(f.net);
    w.save.doc.lines = linkedOrderLines(f);

    // Collects notes from outside the steps' own results, so that a problem noted here does not
    // fail the save.
    WriteResult told;
    SaveRecipe recipe;
    recipe.failureTitle([](const WriteResult& st) {
        return st.refusal == kOrderSaveProblem ? QStringLiteral("Save Error")
                                               : QStringLiteral("Validation Message");
    });
    recipe.add(SaveStage::Read, [&](WriteResult&) { readPartyGroup(s, w, told); });
    if (f.open)
        recipe.add(SaveStage::Read, [&](WriteResult& st) {
            w.definitions = baseDefinitions(s.cnMst, h.newId, kind.docId, st, kOrderLinkType);
        });
    // The lambdas capture w, store and the local variables by reference, which holds because the
    // recipe runs before this function returns.
    recipe.add(SaveStage::Number, [&](WriteResult& st) { writeHeader(store, w, s, isNew, st); });
    recipe.add(SaveStage::Document, [&](WriteResult& st) { writeLines(store, w, st); });
    if (f.open)
        recipe.add(SaveStage::Links, [&](WriteResult& st) { withdrawOrderOffers(store, w, st); });
    addLinkSteps(recipe, store, s.cnMst, w.save, orderLinkMapping(store, f));
    if (kind.docId == kSalesOrder)
        recipe.add(SaveStage::Registers,
                   [&](WriteResult& st) { writeRegisterRows(store, w, isNew, s.intUserId, st); });
    recipe.add(SaveStage::Registers,
               [&](WriteResult& st) { writeTermsAndFields(store, w, isNew, st); });
    OrderSaved out;
    // Assigns only the base part of the result; the id, number and prefix keep their defaults
    // until the save is known to have succeeded.
    static_cast<SaveOutcome&>(out) = recipe.run(s.cnDat);
    // Done before the test below, so that the caller gets these notes even when the save failed.
    out.toldFirst(told);
    if (!out.saved) return out;
    // Taken from the header only now: writeHeader may already have put a new id and number there
    // in a save that failed later.
    out.id = h.spId;
    out.docNo = h.docNo;
    out.docPref = h.docPref;
    return out;
}

}  // namespace hal::orders
