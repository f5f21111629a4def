/*
 * Reads what a receipt note window needs from the master, settings and year databases, and turns
 * it into structs, lists and grid cells. Products meet in productBy: a typed code or name is first
 * resolved to an id, and bills, return products and saved notes come to it with the id they hold.
 * Functions given a WriteResult report failed reads through it, while the plain list readers
 * simply return what they got. loadGoodsNote brings most of this together: it accepts the note
 * first, then empties the lines, fills them row by row and ends with an entry row.
 */
#include "inventory/goods_note_lookups.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_guards.h"
#include "masters/product_lookup.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "production/bom.h"
#include "security/passwords.h"
#include "settings/settings_document.h"
#include "stock/doc_lookups.h"
#include "stock/net_rate.h"
#include "store/docstore.h"
#include "store/document_load.h"
#include "trade/trade_kind.h"

namespace hal::inventory {

namespace {

// Positions count from 1, so "132" at 2 gives '3'. A position past the end gives a null character
// instead of reading outside the text; pos itself must be at least 1, as the lower end is not
// tested.
QChar charAt(const QString& text, int pos) {
    return pos <= text.size() ? text.at(pos - 1) : QChar();
}

// A kind's DocSet.Set1; a failed read is a note of `told` and gives "".
QString docSet1(Session& s, int docId, WriteResult& told) {
    WriteResult read;
    const QString set1 = settings::readDocSetTexts(s.cnSet, s.intSelNewId, docId, read).set1;
    told.noteFailure(read);
    return set1;
}

// The product of the id, with its units, within the company.
GoodsProduct productBy(
    const Session& s, long long prdId,
    const std::function<void(const QSqlQuery&, const QSqlDatabase&)>& failed = {}) {
    GoodsProduct p;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral(
            "Select PrdMst.PrdId, PrdMst.PrdCode, PrdMst.PrdName, PrdMst.PrdExt1, "
            "PrdMst.PrdUnit1Id, U1.UnitSName, PrdMst.Unit2Id, U2.UnitSName, PrdMst.UnitConv "
            "from PrdMst left join UnitMst U1 on U1.UnitId = PrdMst.PrdUnit1Id "
            "left join UnitMst U2 on U2.UnitId = PrdMst.Unit2Id where PrdMst.NewId = ? and "
            "PrdMst.PrdId = ?"),
        {s.intSelNewId, prdId});
    // Both a failed read and a missing product return the empty product with prdId 0; the callback
    // is the one way for a caller to tell them apart. Without it a failed query simply yields no
    // row below.
    if (failed && QueryFailed(q)) {
        failed(q, s.cnMst);
        return p;
    }
    // The units are left joined, so a product with no unit, or one whose unit row is gone, is
    // still found; its unit name is then empty.
    if (!q.next() || q.value(0).toLongLong() <= 0) return p;
    p.prdId = q.value(0).toLongLong();
    p.code = q.value(1).toString();
    p.name = q.value(2).toString();
    // The number of decimals sits in the third character of PrdExt1: "002" means 2 decimals.
    p.decimals = postext::readInt(q.value(3).toString(), 3);
    p.unitId = q.value(4).toLongLong();
    p.unitName = q.value(5).toString();
    p.unit2Id = q.value(6).toLongLong();
    p.unit2Name = q.value(7).toString();
    p.unitConv = q.value(8).toDouble();
    return p;
}

// The statement must select the id first and the text second; the item stores them the other way
// round. A query that fails gives an empty list.
QList<GoodsListItem> listOf(const QSqlDatabase& cn, const QString& sql,
                            const QVariantList& values) {
    QList<GoodsListItem> out;
    QSqlQuery q = runQuery(cn, sql, values);
    while (q.next()) out.append({q.value(1).toString(), q.value(0).toLongLong()});
    return out;
}

}  // namespace

GoodsNoteSettings readGoodsNoteSettings(Session& s, const GoodsNoteKind& kind, int qcDept,
                                        WriteResult& told) {
    GoodsNoteSettings st;
    st.intQCDept = qcDept;
    if (kind.form == GoodsNoteForm::NonReturnable) {
        // The row is looked up for document 125 whatever the kind's own id, so kind 199 of the
        // same window shares this setting.
        st.intLinkForce = postext::readInt(
            GetSqlTextNoted(
                s.cnMst,
                QStringLiteral("Select AgQDefExt1 from AgQDef where NewId = ? and DocType2 "
                               "= '1' and DocId2 = 125 order by AgQDefId"),
                {s.intSelNewId}, told),
            1);
        const QString set1 =
            GetSqlTextNoted(s.cnSet, QStringLiteral("select Set1 from SYSSet where NewId = ?"),
                            {s.intSelNewId}, told);
        // An empty text leaves intQCOn at its default instead of overwriting it with a value read
        // from nothing.
        if (!set1.isEmpty()) st.intQCOn = postext::readInt(set1, 3);
    }
    // Rates are hidden by a '2' in first place and by nothing else; an empty or unreadable text
    // leaves them shown.
    if (kind.form != GoodsNoteForm::Return)
        st.hideRates = charAt(docSet1(s, kind.docId, told), 1) == QLatin1Char('2');
    // This comes from the settings of document 172, not from those of the kind being opened.
    if (kind.form == GoodsNoteForm::Process)
        st.intBomMode = postext::readInt(docSet1(s, 172, told), 7);
    if (kind.form == GoodsNoteForm::Return) {
        // A text shorter than eight characters gives a null character, which becomes an empty
        // string, so "not set" stays different from any stored character.
        const QChar c = charAt(docSet1(s, 126, told), 8);
        st.strUnitSys = c.isNull() ? QString() : QString(c);
    }
    // GetDocValid may come back without an answer, and that counts as not valid.
    st.blnDocValid =
        GetDocValid(s.cnMst, s.intSelNewId, QStringLiteral("1"), kind.docId).value_or(false);
    return st;
}

DocumentKind goodsNoteDocumentKind(Session& session, const GoodsNoteKind& kind,
                                   Prompter& prompter) {
    const int docId = kind.docId;
    // The shared trade settings come first and the assignments below replace some of them, so this
    // call has to stay ahead of them. The lambda copies docId, so it does not depend on the kind
    // reference after this function returns.
    DocumentKind k = tradeDocumentKind(session, prompter, [docId] { return docId; });
    k.formName = kind.formName;
    k.caption = kind.caption;
    k.addQuestion = kGrnQuestion;
    k.noRecordsTitle = kGrnSearchTitle;
    k.lastOfSeries = QStringLiteral("Last GRN of the series");
    k.firstOfSeries = QStringLiteral("First GRN of the series");
    k.closeDefaultsToNo = !kind.closeDefaultYes;
    k.escapePressesClose = kind.escapePressesClose;
    return k;
}

GoodsEdit goodsNoteEditGuard(Session& session, const GoodsNoteKind& kind, long long spId,
                             Prompter& prompter) {
    // A status that cannot be read is told before anything is asked.
    WriteResult told;
    const QString stts =
        GetSqlTextNoted(session.cnDat, QStringLiteral("Select SttsId from SP where SPId = ?"),
                        {spId}, told)
            .trimmed();
    told.show(prompter);
    // Status "2" marks a note made from a link. The text was trimmed above because this comparison
    // is exact.
    const bool linked = stts == QLatin1String("2");
    // The link guards' refusal is told at once: a password may be asked next.
    auto linksAllowEdit = [&] {
        const WriteResult st = linksAllowChange(session, spId, kind.docId, stts, BaseChange::Edit);
        st.show(prompter);
        return st.ok;
    };
    // Here the password decides first, for linked notes too. A linked note then goes to RatesOnly
    // without passing the link guards, since its quantities are not opened; an unlinked one still
    // needs their consent for a full edit.
    if (kind.passwordFirst) {
        if (!CheckEditDeletePassword(session, prompter)) return GoodsEdit::Refused;
        if (linked) {
            prompter.message(
                kLinkedNoEditMessage + QStringLiteral(" Instead you can only change the rates"),
                QStringLiteral("Validation Message"), MsgIcon::Information);
            return GoodsEdit::RatesOnly;
        }
        return linksAllowEdit() ? GoodsEdit::Full : GoodsEdit::Refused;
    }
    // The guards are called for the message they show; their answer is not used, because a linked
    // note is refused in either case and no password is asked.
    if (linked) {
        linksAllowEdit();
        return GoodsEdit::Refused;
    }
    // For an unlinked note the guards run after the password, so a wrong password ends the matter
    // before their message can appear.
    if (!CheckEditDeletePassword(session, prompter)) return GoodsEdit::Refused;
    return linksAllowEdit() ? GoodsEdit::Full : GoodsEdit::Refused;
}

// The search yields just an id; the second read brings the units, decimals and factor. An id of 0
// skips that read and returns the empty product.
GoodsProduct productByCode(const Session& s, const QString& code) {
    const Looked found = lookProductByCode(s, code);
    return found.id > 0 ? productBy(s, found.id) : GoodsProduct{};
}

GoodsProduct productByName(const Session& s, const QString& name) {
    const Looked found = lookProductByName(s, name);
    return found.id > 0 ? productBy(s, found.id) : GoodsProduct{};
}

GoodsProduct productById(const Session& s, long long prdId,
                         const std::function<void(const QSqlQuery&, const QSqlDatabase&)>& failed) {
    return productBy(s, prdId, failed);
}

// The quantities already typed in the row stay as they are when the product changes. The one
// exception is the converted quantity on the return form, which depends on the new product's
// factor.
void putProduct(GoodsNoteLines& lines, int row, const GoodsProduct& p) {
    const GoodsNoteColumns& c = lines.col();
    lines.setCell(row, c.prdId, QString::number(p.prdId));
    lines.setCell(row, c.code, p.code);
    lines.setCell(row, c.name, p.name);
    lines.setCell(row, c.decimals, QString::number(p.decimals));
    lines.setCell(row, c.unitId, QString::number(p.unitId));
    lines.setCell(row, c.unit, p.unitName);
    if (lines.kind().form == GoodsNoteForm::Return) {
        lines.setCell(row, c.unit2Id, QString::number(p.unit2Id));
        lines.setCell(row, c.unit2, p.unit2Name);
        lines.setCell(row, c.unitConv, plainNumber(p.unitConv));
        // With 4 accepted and a factor of 2.5 this shows 10. The decimals cell of the new product
        // is written above, before quantityText formats for the row.
        lines.setCell(row, c.converted,
                      lines.quantityText(row, lines.number(row, c.accepted) * p.unitConv));
    }
}

// The product is sought by id alone, without the company. A missing row, a failed read and an
// empty factor all give 0, so a caller dividing by the result must test it.
double productUnitConv(const Session& s, long long prdId) {
    QSqlQuery q =
        runQuery(s.cnMst, QStringLiteral("Select UnitConv from PrdMst where PrdId = ?"), {prdId});
    return q.next() ? q.value(0).toDouble() : 0.0;
}

QString defaultLineRate(Session& s, long long prdId, bool byName, WriteResult& st) {
    // The first row wins. Of orders dated the 3rd and the 5th, the one of the 5th counts; on equal
    // dates the higher SPOrdId does; and if that order holds the product twice, the line with the
    // lowest SPOrdDetId gives the rate.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select SPOrd.SPOrdId, SPOrdDet.Rate from SPOrd, SPOrdDet where "
                       "SPOrd.SPOrdId = SPOrdDet.SPOrdId and SPOrd.NewId = ? and SPOrd.OldId = ? "
                       "and SPOrdDet.PrdId = ? and SPOrd.DocId in (2, 5) "
                       "order by SPOrd.DocDate desc, SPOrd.SPOrdId desc, SPOrdDet.SPOrdDetId"),
        {s.intSelNewId, s.intSelOldId, prdId});
    // No row can mean no order or a failed query, and lastError separates the two. Both return
    // "0.00", but just the failure marks st as failed.
    if (!q.next()) {
        if (q.lastError().isValid())
            st.fail(UserMessage{q.lastError().text(), kAppTitle, MsgIcon::None});
        return QStringLiteral("0.00");
    }
    if (!byName) return FormatAmount(q.value(1).toDouble(), 2);
    // The line's own Rate is ignored on this path: the order's id goes to GetNetPrdRate, and the
    // result is not rounded to two decimals as it is by code.
    return plainNumber(GetNetPrdRate(q.value(0).toLongLong(), prdId, s.cnDat, s.intSelNewId,
                                     s.intSelOldId, kNetRateOrder, kRateBased));
}

QList<GoodsExtraField> goodsExtraFields(const Session& s, int docId, long long spId) {
    QList<GoodsExtraField> out;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("Select SpFldId, SPFldName, SpFldValid from SPFldMst where SpFldNewId = ? "
                       "and SpFldDocId = ? and SpFldDocType = '1' order by SpFldId"),
        {s.intSelNewId, docId});
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), {}});
    // A note not yet saved has no values to look up, so its fields come back with empty ones.
    if (spId <= 0) return out;
    for (GoodsExtraField& f : out) {
        QSqlQuery v = runQuery(
            s.cnDat,
            QStringLiteral("Select SpFldVal from SpFldDet where SPId = ? and SpFldDocType = '1' "
                           "and SpFldId = ? order by SpFldDetId"),
            {spId, f.id});
        // The lowest SpFldDetId counts if a field was stored more than once; a field with no
        // stored row keeps its empty value.
        if (v.next()) f.value = v.value(0).toString();
    }
    return out;
}

QList<GoodsListItem> goodsProducts(const Session& s) {
    return listOf(s.cnMst,
                  QStringLiteral("Select PrdId, PrdName from PrdMst where NewId = ? order by "
                                 "PrdName, PrdId"),
                  {s.intSelNewId});
}

// Units are not filtered by company, unlike the products above. This list is sorted by short name,
// whereas goodsUnitsByName sorts by full name even when it shows the short one.
QList<GoodsListItem> goodsUnits(const Session& s) {
    return listOf(s.cnMst,
                  QStringLiteral("Select UnitId, UnitSName from UnitMst order by UnitSName"), {});
}

QList<GoodsListItem> goodsUnitsByName(const Session& s, bool fullNames) {
    return listOf(s.cnMst,
                  fullNames ? QStringLiteral("Select UnitId, UnitName from UnitMst order by "
                                             "UnitName, UnitId")
                            : QStringLiteral("Select UnitId, UnitSName from UnitMst order by "
                                             "UnitName, UnitId"),
                  {});
}

QList<GoodsListItem> goodsPackMethods(const Session& s) {
    return listOf(s.cnMst, QStringLiteral("Select TypeId, PackType from PackMst order by PackType"),
                  {});
}

// The order is kept, so an index into these texts finds the matching id in items.
QStringList listTexts(const QList<GoodsListItem>& items) {
    QStringList out;
    for (const GoodsListItem& i : items) out << i.text;
    return out;
}

std::optional<GoodsNoteBill> goodsNoteBill(const Session& s, long long bomId) {
    const std::optional<production::Bom> bom = production::readBom(s.cnMst, bomId);
    if (!bom) return std::nullopt;
    GoodsNoteBill out;
    out.bomId = bom->id;
    out.number = production::billNumberText(*bom);
    out.output = productById(s, bom->outPrdId);
    out.outQty = bom->outQty;
    // The unit is the one written in the bill, which may differ from the product's own, while the
    // decimals come from the product. An input whose product is gone keeps its id and quantity but
    // has no code or name.
    for (const production::BomInput& in : bom->inputs) {
        const GoodsProduct p = productById(s, in.prdId);
        QSqlQuery unit = runQuery(
            s.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {in.unitId});
        out.inputs << GoodsBillLine{
            in.srNo,    in.prdId, p.code,    p.name,
            p.decimals, in.net,   in.unitId, unit.next() ? unit.value(0).toString() : QString()};
    }
    return out;
}

ReturnProduct returnProductOf(const Session& s, long long prdId, const QDate& date) {
    ReturnProduct out;
    const auto bill = production::billTakingIn(s, prdId, date);
    if (!bill) return out;
    out.prdId = bill->outPrdId;
    out.name = productById(s, bill->outPrdId).name;
    // The ratio is output to input: a bill that makes 10 out of 4 is kept as {10, 4}. The two
    // quantities are not divided here, so an input of 0 does no harm at this point.
    out.ratio = {bill->outQty, bill->inQty};
    return out;
}

namespace {

// A saved line of a goods note as the grid shows it. The unit ids are kept
// as stored: a line without one shows an empty id.
struct GoodsNoteSavedLine {
    QString srNo;
    long long prdId = 0, packId = 0, returnPrdId = 0;
    QVariant unitId, unit2Id;
    double qty = 0, poQty = 0, received = 0, rejected = 0, accepted = 0, converted = 0;
    double rate = 0, returnQty = 0, returnRate = 0;
    QString packs, second, remarks, qcBy, qcRemarks, packCode, packCodeNo;
};

// Where a goods note keeps its header and lines.
struct GoodsNoteColumnMap {
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(GoodsNoteHeader& h, Each&& each) {
        // Each call pairs a column name with the field that holds it. A header field not named
        // here or in the helpers, such as the party's name, is not filled by loadDocument and has
        // to be set afterwards.
        eachNumberColumn(each, h.docPref, h.docNo, h.docDate);
        eachStockNoteColumn(h, each, h.partyId, h.file1Id, h.act2Id, h.amtRct);
        eachReference(each, "DcNo", "DcDate", h.dcNo, h.dcDate);
    }
    template <class Each>
    static void line(GoodsNoteSavedLine& l, Each&& each) {
        eachLineQuantityColumn(l, each);
        eachStockLineColumn(each, l.packId, l.packs, l.qcRemarks, l.second, l.converted, l.unit2Id);
        each("SrNo", l.srNo);
        // The numbered quantity columns have fixed meanings: Qty1 received, Qty2 rejected, Qty3
        // accepted, Qty6 the order quantity. Exchanging two would still compile but would show
        // saved notes with the wrong figures.
        each("Qty6", l.poQty);
        each("Qty1", l.received);
        each("Qty2", l.rejected);
        each("Qty3", l.accepted);
        each("DRemark", l.remarks);
        each("PrdExt4", l.qcBy);
        each("Packcode", l.packCode);
        each("PackcodeNo", l.packCodeNo);
        each("PrdId2", l.returnPrdId);
        each("QtyPrd2", l.returnQty);
        each("RatePrd2", l.returnRate);
    }
};

}  // namespace

bool loadGoodsNote(Session& s, const GoodsNoteKind& kind, long long spId, GoodsNoteHeader& shown,
                   GoodsNoteLines& lines, WriteResult& told) {
    // The header is read into a local copy, so shown and lines stay untouched when the note is
    // refused and false is returned.
    GoodsNoteHeader h;
    QList<GoodsNoteSavedLine> saved;
    WriteResult read;
    if (!loadDocument(docStoreOf(s), spId, GoodsNoteColumnMap{}, h, saved, read,
                      DocumentScope{s.intSelNewId, s.intSelOldId, kind.docId}) ||
        saved.isEmpty())
        return false;
    // Neither the id nor a trimmed status comes from the load. The trim matters because linked()
    // compares with exactly "2".
    h.spId = spId;
    h.sttsId = h.sttsId.trimmed();
    QSqlQuery party =
        runQuery(s.cnMst, QStringLiteral("Select ActUsrCode1, ActName from ActMst where ActId = ?"),
                 {h.partyId});
    // A party that is not found leaves code and name empty; the note is still shown with its
    // partyId.
    if (party.next()) {
        h.partyCode = party.value(0).toString();
        h.partyName = party.value(1).toString();
    }
    shown = h;

    const GoodsNoteColumns& c = lines.col();
    lines.setRows(0);
    for (const GoodsNoteSavedLine& l : std::as_const(saved)) {
        const int r = lines.appendRow();
        lines.setCell(r, 0, l.srNo);
        // Code, name and decimals are those of the product master today; the ids and quantities
        // are the ones saved with the line. If the product is gone, its id is still kept in the
        // row.
        const GoodsProduct prd = productBy(s, l.prdId);
        lines.setCell(r, c.prdId, QString::number(l.prdId));
        lines.setCell(r, c.code, prd.code);
        lines.setCell(r, c.name, prd.name);
        lines.setCell(r, c.decimals, QString::number(prd.decimals));
        // quantityText is given just the row and the value, so the decimals cell must be filled
        // before the first use of this helper.
        auto qty = [&](int column, double value) {
            lines.setCell(r, column, lines.quantityText(r, value));
        };
        qty(c.challan, l.qty);
        qty(c.received, l.received);
        qty(c.rejected, l.rejected);
        qty(c.accepted, l.accepted);
        lines.setCell(r, c.unitId, l.unitId.toString());
        lines.setCell(r, c.unit,
                      GetSqlTextNoted(
                          s.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                          {l.unitId}, told));
        // A negative column number means that this form's layout has no rate, and so no amount
        // either.
        if (c.rate >= 0) {
            lines.setCell(r, c.rate, FormatAmount(l.rate, 2));
            // The amount is worked out again from the accepted quantity, not the received one: 5
            // received, 4 accepted at 12.50 gives 50.00.
            lines.setCell(r, c.amount, FormatAmount(l.rate * l.accepted, 2));
        }
        if (kind.form == GoodsNoteForm::NonReturnable) {
            lines.setCell(r, c.pack, l.packs);
            lines.setCell(r, c.packId, l.packId > 0 ? QString::number(l.packId) : QString());
            if (l.packId > 0) {
                lines.setCell(r, c.method,
                              GetSqlTextNoted(s.cnMst,
                                              QStringLiteral("Select PackType from PackMst where "
                                                             "TypeId = ? order by TypeId"),
                                              {l.packId}, told));
                WriteResult packRead;
                // The quantity per pack depends on product and method together. When there is
                // none, or the read fails, the cell stays empty instead of showing 0; a failure is
                // also noted in told.
                const double perPack = packQuantity(s, prd.prdId, l.packId, packRead);
                told.noteFailure(packRead);
                lines.setCell(r, c.packQty, perPack > 0 ? plainNumber(perPack) : QString());
            }
            qty(c.poQty, l.poQty);
            // Copies the accepted quantity as loaded, so it can be compared after the line is
            // edited. It must follow the writing of the accepted cell above.
            lines.setCell(r, c.savedAccepted, lines.cell(r, c.accepted));
            lines.setCell(r, c.second, l.second);
            lines.setCell(r, c.remarks, l.remarks);
            lines.setCell(r, c.qcBy, l.qcBy);
            lines.setCell(r, c.qcRemarks, l.qcRemarks);
            lines.setCell(r, c.packCode, l.packCode);
            lines.setCell(r, c.packCodeNo, l.packCodeNo);
        }
        if (kind.form == GoodsNoteForm::Process) {
            lines.setCell(r, c.returnPrdId,
                          l.returnPrdId > 0 ? QString::number(l.returnPrdId) : QString());
            if (l.returnPrdId > 0)
                lines.setCell(r, c.returnName, productById(s, l.returnPrdId).name);
            // These two are written as plain numbers, without the decimals of the received
            // product, because they belong to the returned one.
            lines.setCell(r, c.returnQty, plainNumber(l.returnQty));
            lines.setCell(r, c.returnRate, plainNumber(l.returnRate));
        }
        if (kind.form == GoodsNoteForm::Return) {
            qty(c.converted, l.converted);
            // A missing second unit shows as "0" here, whereas a missing first unit leaves its
            // cell empty.
            lines.setCell(r, c.unit2Id, QString::number(l.unit2Id.toLongLong()));
            lines.setCell(
                r, c.unit2,
                GetSqlTextNoted(s.cnMst,
                                QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                                {l.unit2Id}, told));
            // The factor is the product's present one, but the converted quantity above is the
            // saved one. If the factor was changed since, the two need not agree until the line is
            // calculated again.
            lines.setCell(r, c.unitConv, plainNumber(prd.unitConv));
        }
    }
    lines.appendRow();  // the entry row, numbered after the lines
    return true;
}

QString shownCaption(const GoodsNoteKind& kind, bool linked) {
    return linked ? kind.shownCaption + QStringLiteral("   (Linked)") : kind.shownCaption;
}

}  // namespace hal::inventory
