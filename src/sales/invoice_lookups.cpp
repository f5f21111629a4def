#include "sales/invoice_lookups.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/product_rates.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_entry.h"
#include "stock/store_stock.h"
#include "store/docstore.h"
#include "store/excise_register.h"
#include "store/last_values.h"
#include "trade/trade_lines.h"

namespace hal::sales {

namespace {

QString ymd(const QDate& d) {
    return d.toString(Qt::ISODate);
}

double masterTax(const Session& s, long long prdId, const QDate& date, double base, int taxId,
                 WriteResult& told) {
    WriteResult read;
    const double rate =
        GetPrdTaxRate(s.cnMst, prdId, s.intSelNewId, date, base, taxId, kTaxAsPercent, read);
    told.noteFailure(read);
    return roundHalfAway(rate, 2);
}

const QString kProductField = QStringLiteral(
    "Select PrdFldVal from PrdDetFld where PrdFldId = ? and PrdId = ? order by PrdDetFldId");

// The party's own MRP percentage for excise on MRP: the screen keeps it
// for every later line.
void takePartyMrpPercent(const Session& s, InvoiceModel& model, const LineContext& ctx,
                         WriteResult& told) {
    const double mrpPct = notedRead(told, [&](WriteResult& read) {
                              return PartyMrpPercent(s, ctx.partyId, ctx.invoiceDate, read);
                          }).value_or(0.0);
    if (model.settings.intExciseOnMRP == 1 && mrpPct > 0) model.settings.dblMRPPct = mrpPct;
}

}  // namespace

double lineRateBySource(const Session& s, const InvoiceSettings& set, const LineContext& ctx,
                        long long prdId, WriteResult& told) {
    const QString source = set.strRes1Pos18;
    if (source == QLatin1String("7")) {
        return notedRead(told, [&](WriteResult& read) {
            return GetLastDocValue(s.cnDat, prdId, 1, s.intSelNewId, s.intSelOldId, kLastDocLatest,
                                   kLastDocOrderRate, read);
        });
    }
    if (source == QLatin1String("B"))
        return GetSqlNumberNoted(
            s.cnDat,
            QStringLiteral("Select SPDet.Rate from SP, SPDet where SP.SPId = SPDet.SPId and "
                           "SP.NewId = ? and SP.OldId = ? and SP.DocId = 165 and SP.Act1Id = ? "
                           "and SP.DocDate <= ? and SPDet.PrdId = ? "
                           "order by SP.DocDate desc, SP.SPId desc"),
            {s.intSelNewId, s.intSelOldId, ctx.partyId, ymd(ctx.invoiceDate), prdId}, told);
    return GetProductRate(s, ctx.invoiceDate, prdId, ctx.partyId, kRateSales);
}

bool salesOrderAllows(const Session& session, const InvoiceSettings& s, const LineContext& ctx,
                      long long prdId, WriteResult& st) {
    if (s.intRes1Pos37 != 1) return true;
    return GetSqlNumber(
               session.cnDat,
               QStringLiteral("Select SPOrdDet.PrdId from SPOrd, SPOrdDet where SPOrd.SPOrdId = "
                              "SPOrdDet.SPOrdId and SPOrd.NewId = ? and SPOrd.OldId = ? and "
                              "SPOrdDet.PrdId = ? and SPOrd.DocId = 1 and SPOrd.DocDate <= ? and "
                              "SPOrd.ActId = ?"),
               {session.intSelNewId, session.intSelOldId, prdId, ymd(ctx.invoiceDate), ctx.partyId},
               st) > 0;
}

long long proposedExciseGoods(const Session& session, int docId, WriteResult& told) {
    const auto last = static_cast<long long>(GetSqlNumber(
        session.cnDat,
        QStringLiteral("Select NatRmvId from SP where NewId = ? And OldId = ? And DocId = ? "
                       "Order By DocDate Desc, SPId Desc Limit 1"),
        {session.intSelNewId, session.intSelOldId, docId}, told));
    if (last <= 0 || !told) return 0;
    return GetSqlNumber(session.cnMst,
                        QStringLiteral("Select ExGoodId from ExGood where ExGoodId = ?"), {last},
                        told) > 0
               ? last
               : 0;
}

namespace {

// The values one header column of the year's invoices (every kind) holds,
// once each.
QStringList headerValuesOfYear(const Session& session, const QString& column, WriteResult& told) {
    QStringList values;
    for (const QVariant& v : docStoreOf(session).column(
             QStringLiteral("Select Distinct %1 from SP where NewId = ? And OldId = ? And %1 Is "
                            "Not Null")
                 .arg(column),
             {session.intSelNewId, session.intSelOldId}, told))
        values << v.toString();
    return values;
}

}  // namespace

QStringList chapterHeadsOfYear(const Session& session, WriteResult& told) {
    return headerValuesOfYear(session, QStringLiteral("TermsDelevary"), told);
}

QStringList transportsOfYear(const Session& session, WriteResult& told) {
    return headerValuesOfYear(session, QStringLiteral("TPTName"), told);
}

void lookUpLineBasics(const Session& s, InvoiceModel& model, int row, const LineContext& ctx,
                      WriteResult& told) {
    InvoiceLine& l = model.line(row);
    const QVariantList byId = {l.prdId};
    l.unitId = static_cast<long long>(GetSqlNumberNoted(
        s.cnMst, QStringLiteral("Select PrdUnit1Id from PrdMst where PrdId = ?"), byId, told));
    l.unit =
        GetSqlTextNoted(s.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                        {l.unitId}, told);
    const double perNumber = GetSqlNumberNoted(s.cnMst, kProductField, {10, l.prdId}, told);
    const double packs = postext::valueOf(l.packs);
    if (packs != 0 && perNumber != 0) l.qty = roundHalfAway(packs * perNumber, 2);
    takePartyMrpPercent(s, model, ctx, told);
    l.rateDecimals = postext::readInt(
        GetSqlTextNoted(s.cnMst, QStringLiteral("Select PrdExt1 from PrdMst where PrdId = ?"), byId,
                        told),
        4);
}

void lookUpLineTaxes(const Session& s, InvoiceModel& model, int row, const LineContext& ctx,
                     double base, WriteResult& told) {
    InvoiceLine& l = model.line(row);
    const long long prdId = l.prdId;
    l.mrp = roundHalfAway(GetProductRate(s, ctx.invoiceDate, prdId, ctx.partyId, kRateMRP), 2);
    if (model.settings.intPrdTaxRate == 1) {
        l.exRate = masterTax(s, prdId, ctx.invoiceDate, base, 1, told);
        model.footer.dutyRate = l.exRate;
        l.cess1Rate = masterTax(s, prdId, ctx.invoiceDate, base, 7, told);
        l.cess2Rate = masterTax(s, prdId, ctx.invoiceDate, base, 8, told);
        l.tax1Rate = masterTax(s, prdId, ctx.invoiceDate, base, 2, told);
    }
    // Tax type: VAT with a rate, else CST at the CST rate.
    if (l.tax1Rate > 0) {
        l.taxTypeId = 1;
        l.taxType = QStringLiteral("VAT");
    } else {
        l.tax1Rate = masterTax(s, prdId, ctx.invoiceDate, base, 3, told);
        l.taxTypeId = 2;
        l.taxType = QStringLiteral("CST");
    }
    // GST, split by the states of the company and the party.
    GstRates master{l.tax1Rate, 0, 0};
    const bool underGst = ctx.invoiceDate >= gstStartDate();
    if (underGst) master.cgst = masterTax(s, prdId, ctx.invoiceDate, base, 4, told);
    master.sgst = masterTax(s, prdId, ctx.invoiceDate, base, 12, told);
    master.igst = masterTax(s, prdId, ctx.invoiceDate, base, 13, told);
    putMasterGst(l, master, ctx.invoiceDate, ctx.companyState, ctx.partyState);
    // Before GST the first tax is the VAT or CST of the master: never split again.
    l.hasMasterGst = underGst;
}

void fillLineWithProduct(const Session& session, InvoiceModel& model, int row, long long prdId,
                         const QString& typedName, const LineContext& ctx, WriteResult& told) {
    const Session& s = session;
    InvoiceSettings& set = model.settings;
    InvoiceLine& l = model.line(row);
    l.name = typedName;
    l.prdId = prdId;
    l.byCode = false;
    double qty = 0;
    if (l.packId != 0) {
        WriteResult read;
        qty = CalQty(s, prdId, l.packId, postext::valueOf(l.packs), read);
        told.noteFailure(read);
    }
    l.qty = qty != 0 ? qty : 1;

    l.code = GetSqlTextNoted(s.cnMst, QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"),
                             {prdId}, told);
    l.rateFactor = roundHalfAway(GetSqlNumberNoted(s.cnMst, kProductField, {9, prdId}, told), 2);
    lookUpLineBasics(s, model, row, ctx, told);

    l.rate = roundHalfAway(lineRateBySource(s, set, ctx, prdId, told),
                           l.rateDecimals > 0 ? l.rateDecimals : 2);
    if (set.intAddCol == 1 && row >= 2) l.addRate = model.line(row - 1).addRate;
    lookUpLineTaxes(s, model, row, ctx, l.qty * l.rate, told);
    told.noteFailure(model.CalcLine(row, col::Name));
}

QString proformaWithCt3(const Session& session, const QString& ct3, long long spId,
                        WriteResult& told) {
    return GetSqlTextNoted(
        session.cnDat,
        QStringLiteral("Select SP.DocPref || SP.DocNo from SP, SPDet where SP.SPId = "
                       "SPDet.SPId and SP.DocId = 221 and SP.SPId <> ? and "
                       "SPDet.DRemark = ? and SP.NewId = ? and SP.OldId = ? "
                       "Order By SP.SPId"),
        {spId, ct3, session.intSelNewId, session.intSelOldId}, told);
}

double stockLeftForInvoice(const Session& session, const QDate& date, long long prdId,
                           long long spId, WriteResult& told) {
    WriteResult read;
    double stock =
        GetOpenCloseStock(session, date, date, prdId, session.cnDat, QStringLiteral("CL"),
                          session.intSelNewId, session.intSelOldId, read);
    told.noteFailure(read);
    if (spId > 0)
        stock += GetSqlNumberNoted(
            session.cnDat,
            QStringLiteral("Select sum(coalesce(Qty, 0) + coalesce(Qty1, 0)) from SPDet "
                           "where SPId = ? and PrdId = ?"),
            {spId, prdId}, told);
    return stock;
}

QString partyAddress(const Session& session, long long actId) {
    QSqlQuery q(session.cnMst);
    q.prepare(QStringLiteral("Select MAdd1, MAdd2, MAdd3, MCity from ActDet where ActId = ?"));
    q.addBindValue(actId);
    if (!q.exec() || !q.next()) return {};
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        if (q.value(i).isNull()) return {};
        parts << q.value(i).toString();
    }
    return parts.join(QLatin1Char(' '));
}

QString partyStateCode(const Session& session, long long actId, WriteResult& told) {
    return GetSqlTextNoted(session.cnMst,
                           QStringLiteral("Select GSTStateCode from ActMst where ActId = ?"),
                           {actId}, told)
        .trimmed();
}

QList<ProductItem> productListItems(const Session& session) {
    QList<ProductItem> items;
    QSqlQuery q(session.cnMst);
    q.prepare(QStringLiteral(
        "Select PrdId, PrdName, PrdCode from PrdMst where NewId = ? order by PrdName, PrdId"));
    q.addBindValue(session.intSelNewId);
    if (!q.exec()) return items;
    while (q.next()) {
        const QString name = q.value(1).toString();
        items.append({session.intPrdDispCode == 1
                          ? q.value(2).toString() + QStringLiteral(" - ") + name
                          : name,
                      q.value(0).toLongLong()});
    }
    return items;
}

void takeLineCt3(const Session& session, InvoiceModel& model, int row, const QString& ct3,
                 const QString& stock, long long prdEntId, const QDate& today, WriteResult& told) {
    InvoiceLine& l = model.line(row);
    l.ct3 = ct3;
    l.ct3Stock = stock;
    l.prdEntId = prdEntId;
    if (l.ct3.isEmpty()) return;
    // Goods removed under a certificate bear no duty and no cess: the line
    // is computed again without them.
    l.exRate = l.exPerUnit = 0;
    l.cess1Rate = l.cess2Rate = 0;
    l.duty = l.cess1Val = l.cess2Val = Money();
    told.noteFailure(model.CalcLine(row, col::ExRate));
    if (!l.er1No.trimmed().isEmpty()) return;
    auto er1No = static_cast<long long>(
        GetSqlNumberNoted(session.cnDat, QStringLiteral("Select Max(ER1No) from SPDet"), {}, told));
    for (int r = 1; r <= model.lineCount(); ++r)
        er1No = qMax(er1No, model.line(r).er1No.trimmed().toLongLong());
    l.er1No = QString::number(er1No + 1);
    l.er1Date = today.toString(QStringLiteral("dd-MM-yyyy"));
}

namespace {

// The quantity of a line without one of its own (at most 1): that of its
// packs by its packing, 1 when that gives none.
void packsQuantity(const Session& session, InvoiceLine& l, double packs, WriteResult& told) {
    if (l.qty > 1) return;
    double q = 0;
    if (l.prdId != 0 && l.packId != 0) {
        WriteResult read;
        q = CalQty(session, l.prdId, l.packId, packs, read);
        told.noteFailure(read);
    }
    l.qty = q != 0 ? q : 1;
}

}  // namespace

bool enterLinePacks(const Session& session, InvoiceModel& model, int row, const QString& text,
                    const LineContext& ctx, WriteResult& told) {
    const double packs = postext::valueOf(text);
    if (packs <= 0) return false;
    InvoiceLine& l = model.line(row);
    packsQuantity(session, l, packs, told);
    l.packs = text;
    const double perNumber = GetSqlNumberNoted(
        session.cnMst,
        QStringLiteral("Select PrdFldVal from PrdDetFld where PrdId = ? and PrdFldId = 10"),
        {l.prdId}, told);
    if (perNumber != 0) l.qty = roundHalfAway(packs * perNumber, 2);
    takePartyMrpPercent(session, model, ctx, told);
    told.noteFailure(model.CalcLine(row, col::Qty));
    return true;
}

bool enterLinePackMethod(const Session& session, InvoiceModel& model, int row, const QString& text,
                         WriteResult& told) {
    InvoiceLine& l = model.line(row);
    const WriteResult taken = takeLineCell(session, kInvoiceProducts, col::PackMethod, l, text);
    told.noteFailure(taken);
    if (!taken) return false;
    if (l.packId == 0) return true;
    packsQuantity(session, l, postext::valueOf(l.packs), told);
    told.noteFailure(model.CalcLine(row, col::Qty));
    return true;
}

}  // namespace hal::sales
