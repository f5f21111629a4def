#include "purchase/purchase_lookups.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/product_rates.h"
#include "purchase/purchase_columns.h"

namespace hal::purchase {

namespace {

QString ymd(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

struct ProductRow {
    QString name, code, hsn, ext1;
    long long unitId = 0;
};

ProductRow readProduct(const Session& s, long long prdId) {
    ProductRow p;
    QSqlQuery q(s.cnMst);
    q.prepare(QStringLiteral(
        "Select PrdName, PrdCode, PrdIdMark, PrdExt1, PrdUnit1Id from PrdMst where PrdId = ?"));
    q.addBindValue(prdId);
    if (q.exec() && q.next()) {
        p.name = q.value(0).toString();
        p.code = q.value(1).toString();
        p.hsn = q.value(2).toString();
        p.ext1 = q.value(3).toString();
        p.unitId = q.value(4).toLongLong();
    }
    return p;
}

}  // namespace

double productTaxPercent(const Session& s, long long prdId, const QDate& date, double base,
                         int taxId, WriteResult& told) {
    WriteResult read;
    const double rate =
        GetPrdTaxRate(s.cnMst, prdId, s.intSelNewId, date, base, taxId, kTaxAsPercent, read);
    told.noteFailure(read);
    return roundHalfAway(rate, 2);
}

LineProduct readLineProduct(const Session& s, long long prdId, WriteResult& told) {
    const ProductRow p = readProduct(s, prdId);
    LineProduct out;
    out.code = p.code;
    out.name = p.name;
    out.hsn = p.hsn;
    out.qtyDecimals = postext::readInt(p.ext1, 3);
    out.rateDecimals = postext::readInt(p.ext1, 4);
    out.unitId = p.unitId;
    out.unit =
        GetSqlTextNoted(s.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                        {p.unitId}, told);
    return out;
}

PurchaseSettings GetSettings(const Session& s, WriteResult& st) {
    // A setting that cannot be read is told and its default taken.
    auto text = [&st](const QSqlDatabase& cn, const QString& sql, const QVariantList& values) {
        return GetSqlTextNoted(cn, sql, values, st);
    };
    PurchaseSettings set;
    const QString res1 = text(s.cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                              {s.intSelNewId});
    set.intPartyRateMode = postext::readInt(res1, 21);
    set.intTaxFromMaster = postext::readInt(res1, 25);
    const QString ext1 =
        text(s.cnMst,
             QStringLiteral("Select AgQDefExt1 from AgQDef where NewId = ? and DocType2 = '1' and "
                            "DocId2 = 170 order by AgQDefId"),
             {s.intSelNewId});
    set.intLinkEntryMode = postext::readInt(ext1, 1);
    set.strDocSet1 = text(
        s.cnSet,
        QStringLiteral("Select Set1 from DocSet where NewId = ? and DocId = 170 and LocId = ?"),
        {s.intSelNewId, s.intLocId});
    const QString formExt =
        text(s.cnSet,
             QStringLiteral("Select Ext1 from FormDef where FormName = 'frmPur170EX' and NewId = ? "
                            "and OldId = ?"),
             {s.intSelNewId, s.intSelOldId});
    set.intVatBoxMode = postext::readInt(formExt, 4);
    QSqlQuery q(s.cnMst);
    q.prepare(
        QStringLiteral("Select DocValid, DocNote from DocValid where NewId = ? and DocType = '1' "
                       "and DocId = 170"));
    q.addBindValue(s.intSelNewId);
    if (q.exec() && q.next()) {
        set.blnHeaderCompulsory = q.value(0).toString().left(1) == QLatin1String("1");
        set.note = q.value(1).toString();
    }
    return set;
}

bool headerGroupShown(const QString& strDocSet1, int position) {
    return strDocSet1.mid(position - 1, 1) != QLatin1String("0");
}

QList<FieldsShown> billFieldsHidden(const PurchaseSettings& settings) {
    auto hidden = [](std::initializer_list<const char*> names) {
        FieldsShown f{{}, false};
        for (const char* n : names) f.names << QString::fromLatin1(n);
        return f;
    };
    const std::pair<int, FieldsShown> groups[] = {
        {12, hidden({"lblGRNNo", "TxtGRNNo", "lblGRNDate", "DTPGRNDate"})},
        {13, hidden({"lblLRNo", "txtLRNo", "lblLRDate", "DTPLRDate"})},
        {14, hidden({"lblOrderNo", "TxtOrderNo", "lblOrderDate", "DTPOrderDate"})},
        {15, hidden({"lblJW", "TxtJW", "lblColor", "TxtColor"})},
        {16, hidden({"lblDestination", "TxtDestination"})},
        {17, hidden({"lblVehNo", "txtVehNo"})},
        {18, hidden({"lblTnpt", "TxtTnpt"})},
    };
    QList<FieldsShown> fields;
    for (const auto& [position, group] : groups)
        if (!headerGroupShown(settings.strDocSet1, position)) fields << group;
    if (settings.intVatBoxMode == 2)
        fields << hidden({"optSTax", "optCST", "TxtSTaxRate", "TxtSTaxVal", "lblTxtAOVal",
                          "TxtAORate", "TxtAOVal"});
    return fields;
}

void fillLineFromProduct(const Session& s, PurchaseModel& model, int row, long long prdId,
                         const QString& typed, bool byCode, const FillContext& ctx,
                         WriteResult& told) {
    const LineProduct p = readLineProduct(s, prdId, told);
    PurchaseLine& l = model.line(row);
    l.prdId = prdId;
    if (byCode) {
        l.code = typed;
        l.name = p.name;
    } else {
        l.name = typed;
        l.hsn = p.hsn;
        l.code = p.code;
    }
    l.qtyDecimals = p.qtyDecimals;
    l.rateDecimals = p.rateDecimals;
    l.unitId = p.unitId;
    l.unit = p.unit;
    l.qty = 1;
    l.rate = roundHalfAway(GetPrtyWRate(s, ctx.billDate, prdId, ctx.partyId, kRatePurchase),
                           l.rateDecimals > 0 ? l.rateDecimals : 2);
    l.amount = l.assessable = Money::fromDouble(l.rate);
    const double base = l.amount.toDouble();
    // The line's own product gives its rates, whatever the first line holds.
    l.exRate = productTaxPercent(s, prdId, ctx.billDate, base, 1, told);
    model.footer.dutyRate = l.exRate;
    l.duty = Money::fromDouble(l.assessable.toDouble() * l.exRate / 100);
    l.cess1Rate = productTaxPercent(s, prdId, ctx.billDate, base, 7, told);
    l.cess2Rate = productTaxPercent(s, prdId, ctx.billDate, base, 8, told);
    l.taxType = QStringLiteral("VAT");
    l.taxTypeId = 1;
    l.cgstRate = productTaxPercent(s, prdId, ctx.billDate, base, 2, told);
    model.CalTotal();

    // The bill-level boxes follow the first line's product.
    PurchaseFooter& f = model.footer;
    const long long first = model.line(1).prdId;
    f.etRate = productTaxPercent(s, first, ctx.billDate, f.excVal.toDouble(), 7, told);
    model.rememberFooter(FooterBox::ETRate);
    model.CalTotal();
    f.totRate = productTaxPercent(s, first, ctx.billDate, f.subTot2.toDouble(), 6, told);
    model.rememberFooter(FooterBox::TOTRate);
    if (f.vat) {
        f.sTaxRate = productTaxPercent(s, first, ctx.billDate, f.subTot2.toDouble(), 2, told);
        model.rememberFooter(FooterBox::STaxRate);
        model.CalTotal();
        f.surRate = productTaxPercent(s, first, ctx.billDate, f.sTaxVal.toDouble(), 5, told);
    } else {
        f.aoRate = productTaxPercent(s, first, ctx.billDate, f.subTot2.toDouble(), 3, told);
        model.rememberFooter(FooterBox::AORate);
        model.CalTotal();
        f.surRate = productTaxPercent(s, first, ctx.billDate, f.aoVal.toDouble(), 5, told);
    }
    model.rememberFooter(FooterBox::SurRate);
    model.CalTotal();
    model.CalPrdVal(row, pcol::Name);
}

WriteResult ValidCol_1(const Session& s, PurchaseModel& model, int row, const QString& text,
                       const FillContext& ctx) {
    WriteResult st;
    if (text.trimmed().isEmpty()) {
        if (row <= model.lineCount()) model.KVGridRemRow(row);
        return st;
    }
    // A code that cannot be read is told before the refusal.
    const Looked found = lookProductByCode(s, text);
    st.noteFailure(found.read);
    if (found.refusal) {
        st.fail(found.refusal->message);
        return st;
    }
    fillLineFromProduct(s, model, row, found.id, text, true, ctx, st);
    return st;
}

bool enterProductName(Session& s, PurchaseModel& model, int row, const QString& text,
                      const SubGroupChooser& chooseGroup, const FillContext& ctx,
                      Prompter& prompter, WriteResult& told, bool* added) {
    if (added) *added = false;
    if (text.trimmed().isEmpty()) {
        if (row <= model.lineCount()) {
            PurchaseLine& l = model.line(row);
            l.prdId = 0;
            l.name.clear();
            l.code.clear();
        }
        return true;
    }
    // A failed look-up is told before the question that follows it.
    WriteResult read;
    long long prdId = FindProductByName(s, text, read);
    read.show(prompter);
    if (prdId <= 0) {
        prdId = OfferProductFromEntry(s, text, chooseGroup, prompter);
        if (prdId <= 0) return false;
        if (added) *added = true;
    }
    fillLineFromProduct(s, model, row, prdId, text, false, ctx, told);
    return true;
}

double cgstRateFromMaster(const Session& s, long long prdId, const QDate& date, WriteResult& told) {
    return GetSqlNumberNoted(
        s.cnMst,
        QStringLiteral("Select PrdTaxRate from PrdTax where NewId = ? and PrdId = ? and TaxId = 2 "
                       "and PrdTaxDate <= ? and PrdTaxRate > 0 order by PrdTaxDate desc"),
        {s.intSelNewId, prdId, ymd(date)}, told);
}

bool StoreHSNCode(const Session& s, PurchaseModel& model, int row, const QString& text,
                  Prompter& prompter, WriteResult& told) {
    PurchaseLine& l = model.line(row);
    if (text.isEmpty()) {
        l.hsn.clear();
        return true;
    }
    // A failed read is told before the question.
    WriteResult read;
    const QString stored = GetSqlText(
        s.cnMst, QStringLiteral("Select PrdIdMark from PrdMst where PrdId = ?"), {l.prdId}, read);
    read.show(prompter);
    const QString typed = text.trimmed();
    QString question;
    QString title = kAppTitle;
    if (!typed.isEmpty() && typed.toUpper() != stored.trimmed().toUpper()) {
        question = QStringLiteral("The HSN code you entered is = (") + typed +
                   QStringLiteral(") and the HSN code stored in master is = (") + stored +
                   QStringLiteral(").\rDo you want to store this new code in master?");
    } else if (typed.isEmpty() && !stored.isEmpty()) {
        question = QStringLiteral("Do you want to store HSN code = (") + typed +
                   QStringLiteral(") in product master?");
        title = QStringLiteral("Confirmation message");
    } else {
        l.hsn = text;
        return true;
    }
    if (prompter.message(question, title, MsgIcon::Question, MsgButtons::YesNoDefaultNo) !=
        MsgAnswer::Yes)
        return false;
    QSqlQuery q(s.cnMst);
    q.prepare(QStringLiteral("Update PrdMst set PrdIdMark = ? where PrdId = ?"));
    q.addBindValue(typed.toUpper());
    q.addBindValue(l.prdId);
    if (!q.exec()) {
        told.fail(LabelledErrorMessage(QStringLiteral("(HSN code) "), kTitleInformation,
                                       MsgIcon::Information, 0, q.lastError().text(), kAppTitle));
        return false;
    }
    told.note(UserMessage{kHsnStored, kTitleInformation, MsgIcon::Information});
    l.hsn = text;
    return true;
}

std::optional<QString> reelIssuedIn(const Session& s, long long prdEntId, WriteResult& st) {
    if (prdEntId <= 0) return std::nullopt;
    QSqlQuery q(s.cnDat);
    q.prepare(QStringLiteral(
        "Select PrdEntDet.DocPref, PrdEntDet.DocNo from PrdEnt, PrdEntDet where PrdEnt.PrdEntId = "
        "PrdEntDet.PrdEntId and PrdEntDet.DocId = 79 and PrdEnt.PrdEntId = ?"));
    q.addBindValue(prdEntId);
    if (!q.exec()) {
        st.fail(LabelledErrorMessage(QStringLiteral("(fg_keypress)"), kTitleInformation,
                                     MsgIcon::Information, 0, q.lastError().text(), kAppTitle));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return q.value(0).toString() + q.value(1).toString();
}

QString reelIssuedMessage(const QString& docPrefNo) {
    return QStringLiteral("This Reel No Already Issue for Production in DocNo ") + docPrefNo +
           QStringLiteral(" therefore it can not be Editable");
}

QString newestPrefix(const Session& s, WriteResult& st) {
    return GetSqlText(s.cnDat,
                      QStringLiteral("Select DocPref from SP where NewId = ? and OldId = ? and "
                                     "DocId = 170 order by DocDate desc, SPId desc"),
                      {s.intSelNewId, s.intSelOldId}, st);
}

}  // namespace hal::purchase
