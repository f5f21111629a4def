#include "purchase/purchase_link_load.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

#include "core/dockinds.h"
#include "core/session.h"
#include "core/values.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_lookups.h"
#include "settings/settings_document.h"
#include "stock/link_walk.h"

namespace hal::purchase {

namespace {

double toDecimals(double v, int decimals) {
    return roundHalfAway(v, decimals > 0 ? decimals : 2);
}

// The tax type an order line names by the first character of PrdExt3.
QString orderTaxType(const QString& code) {
    if (code == QLatin1String("1")) return QStringLiteral("VAT");
    if (code == QLatin1String("2")) return QStringLiteral("CST");
    return {};
}

// One ticked row of the picker as a line of the bill, with its own
// product's duty, cess and CGST rates on its amount.
PurchaseLine lineOf(const Session& s, const QStringList& c, const QDate& billDate,
                    WriteResult& told) {
    PurchaseLine l;
    l.prdId = c.value(0).toLongLong();
    const LineProduct p = readLineProduct(s, l.prdId, told);
    l.code = p.code;
    l.name = p.name;
    l.unitId = p.unitId;
    l.unit = p.unit;
    l.qtyDecimals = p.qtyDecimals;
    l.rateDecimals = p.rateDecimals;
    l.balQty = c.value(1).toDouble();
    l.qty = toDecimals(l.balQty, l.qtyDecimals);
    l.rate = toDecimals(c.value(2).toDouble(), l.rateDecimals);
    // An offer without a rate still gives a line that computes.
    if (l.rate == 0) l.rate = toDecimals(1, l.rateDecimals);
    l.loadedRate = l.rate;
    l.assessable = l.amount = Money::fromDouble(l.qty * l.rate);
    const double base = l.amount.toDouble();
    l.exRate = productTaxPercent(s, l.prdId, billDate, base, 1, told);
    l.duty = Money::fromDouble(l.assessable.toDouble() * l.exRate / 100);
    l.cess1Rate = productTaxPercent(s, l.prdId, billDate, base, 7, told);
    l.cess2Rate = productTaxPercent(s, l.prdId, billDate, base, 8, told);
    l.taxType = QStringLiteral("VAT");
    l.taxTypeId = 1;
    l.cgstRate = productTaxPercent(s, l.prdId, billDate, base, 2, told);
    l.lnkNew2Id = c.value(3).toLongLong();
    l.lnkNew1Id = c.value(4).toLongLong();
    l.srcSrNo = c.value(6);
    return l;
}

void rememberRates(PurchaseModel& model) {
    for (FooterBox b : {FooterBox::PackRate, FooterBox::ETRate, FooterBox::STaxRate,
                        FooterBox::AORate, FooterBox::SurRate, FooterBox::TOTRate})
        model.rememberFooter(b);
}

// The lines of an order (SPOrd with SPOrdDet) give each bill line whose
// product they hold its rates; the first order line gives the footer's.
void ratesFromOrder(PurchaseModel& model, SourceReader& year, long long spOrdId,
                    WriteResult& told) {
    QSqlQuery q = year.all(
        QStringLiteral("Select D.PrdId, D.Rate, D.Disc1Rate, D.PackChrgRate, D.EDRate, D.ExRate, "
                       "D.HECessRate, D.PrdExt3, D.STax1Rate, O.ETRate from SPOrd O join SPOrdDet "
                       "D on D.SPOrdId = O.SPOrdId where O.SPOrdId = ? order by D.SrNo, "
                       "D.SPOrdDetId"),
        {spOrdId});
    QVector<QSqlRecord> order;
    while (q.isActive() && q.next()) order << q.record();
    if (order.isEmpty()) return;
    auto prdOf = [&order](int i) { return order[i].value(0).toLongLong(); };

    // The duty of the first line's product in the order, else of its first line.
    PurchaseFooter& f = model.footer;
    int dutyLine = 0;
    for (int i = 0; i < order.size(); ++i)
        if (prdOf(i) == model.line(1).prdId) {
            dutyLine = i;
            break;
        }
    f.dutyRate = roundHalfAway(order[dutyLine].value(4).toDouble(), 2);

    // Each line's product is looked for from where the line before found its own.
    int from = 0;
    for (int r = 1; r <= model.lineCount(); ++r) {
        PurchaseLine& l = model.line(r);
        int found = -1;
        for (int i = from; i < order.size() && found < 0; ++i)
            if (prdOf(i) == l.prdId) found = i;
        if (found < 0) {
            told.note(UserMessage{notFoundInOrderMessage(l.name),
                                  QStringLiteral("Informative message"), MsgIcon::Exclamation});
            from = 0;
            continue;
        }
        from = found;
        const QSqlRecord& o = order[found];
        l.rate = toDecimals(o.value(1).toDouble(), l.rateDecimals);
        l.discPct = o.value(2).toDouble();
        l.packPct = o.value(3).toDouble();
        l.exRate = f.dutyRate;
        l.cess1Rate = o.value(5).toDouble();
        l.cess2Rate = o.value(6).toDouble();
        const QString type = o.value(7).toString().left(1);
        if (!orderTaxType(type).isEmpty()) {
            l.taxType = orderTaxType(type);
            l.taxTypeId = type.toInt();
        }
        l.cgstRate = o.value(8).toDouble();
        // The whole line follows its new rate, discount, packing and duty.
        model.CalPrdVal(r, pcol::Rate);
    }

    const QSqlRecord& head = order.first();
    const QString type = head.value(7).toString().left(1);
    f.packRate = 0;
    f.etRate = roundHalfAway(head.value(9).toDouble(), 2);
    if (type == QLatin1String("1")) {
        f.sTaxRate = roundHalfAway(head.value(8).toDouble(), 2);
        f.aoRate = 0;
        f.vat = true;
    } else if (type == QLatin1String("2")) {
        f.sTaxRate = 0;
        f.aoRate = roundHalfAway(head.value(8).toDouble(), 2);
        // A CST rate counts only under the CST option.
        f.vat = false;
    }
    f.surRate = f.totRate = 0;
}

// A document of the store gives every line its duty and the footer its rates.
void ratesFromDocument(PurchaseModel& model, SourceReader& year, long long spId) {
    const auto rates = ReadDocumentRates(year, spId);
    if (!rates) return;
    model.applyDutyRate(roundHalfAway(rates->excRate, 2));
    PurchaseFooter& f = model.footer;
    f.packRate = roundHalfAway(rates->packRate, 2);
    f.etRate = roundHalfAway(rates->etRate, 2);
    f.sTaxRate = roundHalfAway(rates->sTaxRate, 2);
    f.aoRate = roundHalfAway(rates->addOthRate, 2);
    f.surRate = roundHalfAway(rates->surRate, 2);
    f.totRate = roundHalfAway(rates->totRate, 2);
    if (f.sTaxRate > 0)
        f.vat = true;
    else
        f.surRate = f.totRate = 0;
}

}  // namespace

QString notFoundInOrderMessage(const QString& productName) {
    return QStringLiteral("Information of ") + productName + QStringLiteral(" not found in PO!");
}

PurchaseLinkLoad loadPurchaseLinkLines(const Session& session, PurchaseModel& model,
                                       const QList<QStringList>& ticked, const LinkLoadContext& ctx,
                                       WriteResult& told) {
    const Session& s = session;
    PurchaseLinkLoad out;
    // Every line typed before goes, whatever is ticked.
    while (model.lineCount() > 0) model.KVGridRemRow(1);
    for (const QStringList& c : ticked) {
        if (c.value(5) != QLatin1String("1")) continue;
        const PurchaseLine l = lineOf(s, c, ctx.billDate, told);
        model.footer.dutyRate = l.exRate;
        model.lines << l;
        // As if the quantity had been typed on the line.
        const int row = model.lineCount();
        WriteResult qty;
        const bool taken =
            KVGridColValid(model, row, pcol::Qty, QString::number(l.qty, 'g', 15), ctx.qty, qty);
        told.noteFailure(qty);
        if (!taken) model.CalPrdVal(row, pcol::Qty);
    }
    out.loaded = model.lineCount();
    model.CalTotal();
    WriteResult stepsRead;
    out.linkSteps = settings::readLinkSteps(s.cnSet, s.intSelNewId, kPurchaseBillKind, stepsRead,
                                            QStringLiteral("1"));
    told.noteFailure(stepsRead);
    if (out.loaded == 0) return out;

    SourceReader year{s.cnDat, QStringLiteral("(ShowGrid) "), &out.failures};
    const auto source = ReadLinkOffer(year, model.line(1).lnkNew1Id);
    if (!source) return out;
    out.srcDocId = source->docId;
    out.goodsNote = IsGoodsNoteDoc(source->docId);

    // The rates come from the origin: the source itself, or the document as
    // many link steps behind it as the kind says; none when that walk ends.
    std::optional<LinkSourceOffer> origin = source;
    if (out.linkSteps > 1) {
        const long long id =
            GetOrgLnkNew1Id(s.cnDat, out.linkSteps, source->trnId, source->docType);
        origin = id > 0 ? ReadLinkOffer(year, id) : std::nullopt;
    }
    if (origin) {
        QString docType = origin->docType;
        long long trnId = origin->trnId;
        ScheduleToOrder(year, docType, trnId);
        if (docType == QLatin1String("2"))
            ratesFromOrder(model, year, trnId, told);
        else if (docType == QLatin1String("1"))
            ratesFromDocument(model, year, trnId);
        rememberRates(model);
        model.footer.edited = FooterBox::None;
        model.CalTotal();
    }

    // The references follow the first line's own source.
    ReadLinkedReferences(s.cnDatSet, year, *source, ReferenceRule::PurchaseBill, out.header, told);
    return out;
}

}  // namespace hal::purchase
