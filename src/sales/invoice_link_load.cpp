#include "sales/invoice_link_load.h"

#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

#include "accounts/bill_postings.h"
#include "accounts/posting_definitions.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "masters/year_files.h"
#include "platform/database.h"
#include "printing/product_rates.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_entry.h"
#include "settings/settings_document.h"
#include "stock/link_walk.h"

namespace hal::sales {
namespace {

constexpr int kSalesOrderKind = 1;
constexpr int kChallanKind = 164;

// The first ten characters are the date part, so a stored date with a time after it still reads. A
// null or empty value gives an invalid QDate.
QDate linkDateOf(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
double rate2(double v) {
    return roundHalfAway(v, 2);
}

// Reads of a year file; failures reported as loading from link.
SourceReader readerOf(const QSqlDatabase& db, QStringList* failures) {
    return SourceReader{db, QStringLiteral("(Loading from link) "), failures};
}

// The product's code, name and first unit, with the unit's short name.
void putProduct(const Session& s, InvoiceLine& l, QStringList* failures) {
    SourceReader mst = readerOf(s.cnMst, failures);
    // The left join keeps a product whose unit is missing, with id 0 or an empty unit name. When
    // no product row is found, the line keeps the code, name and unit it had.
    if (auto r = mst.first(QStringLiteral("Select P.PrdCode, P.PrdName, P.PrdUnit1Id, U.UnitSName "
                                          "from PrdMst P left join UnitMst U on U.UnitId = "
                                          "P.PrdUnit1Id where P.PrdId = ?"),
                           {l.prdId})) {
        l.code = r->value(0).toString();
        l.name = r->value(1).toString();
        l.unitId = r->value(2).toLongLong();
        l.unit = r->value(3).toString();
    }
}

// The excise rate of a line on the invoice date, over its amount.
double exciseOf(const Session& s, const InvoiceLine& l, const QDate& date, WriteResult& told) {
    WriteResult read;
    // The rate is looked up for quantity times rate, so both must be on the line before the call:
    // 10 pieces at 25 are looked up as 250.
    const double rate = GetPrdTaxRate(s.cnMst, l.prdId, s.intSelNewId, date, l.qty * l.rate, 1,
                                      kTaxAsPercent, read);
    told.noteFailure(read);
    return rate2(rate);
}

// The newest rate of each tax of the product's master, whatever its date.
QHash<int, double> newestMasterTaxes(const Session& s, long long prdId, QStringList* failures) {
    SourceReader mst = readerOf(s.cnMst, failures);
    // Rows come newest first, and the higher PrdTaxId wins between two of the same date. The loop
    // below relies on this order: it keeps the first row it meets for each tax and passes over the
    // older ones.
    QSqlQuery q = mst.all(QStringLiteral("Select TaxId, PrdTaxRate from PrdTax where PrdId = ? and "
                                         "NewId = ? order by PrdTaxDate desc, PrdTaxId desc"),
                          {prdId, s.intSelNewId});
    QHash<int, double> newest;
    while (q.isActive() && q.next())
        if (!newest.contains(q.value(0).toInt()))
            newest.insert(q.value(0).toInt(), q.value(1).toDouble());
    return newest;
}

// The master's newest GST rates (CGST, SGST, IGST), split by the states, on
// a line of tax type VAT.
void masterGstOnLine(InvoiceLine& l, const QHash<int, double>& newest, const LineContext& ctx) {
    // A tax the product has no row for is absent from the hash and comes out of value() as 0.
    putMasterGst(l, {newest.value(4), newest.value(12), newest.value(13)}, ctx.invoiceDate,
                 ctx.companyState, ctx.partyState);
    // Set for every line that takes master GST. An order line read afterwards in
    // masterTaxesAndBaseLine may replace it with its own tax type.
    l.taxTypeId = 1;
    l.taxType = lineTaxTypeName(kSalesInvoiceKind, 1);
}

// Loaded lines without the master's taxes get no GST: the clerk is told
// once why when a line's product has GST rates.
void tellGstNotPickedUp(const Session& s, const InvoiceModel& model, const QDate& invoiceDate,
                        WriteResult& told) {
    // With the setting at 1 the loaders have already put the master's rates on the lines, and
    // before the GST start date there is nothing to tell.
    if (model.settings.intPrdTaxRate == 1 || invoiceDate < gstStartDate()) return;
    for (const InvoiceLine& l : model.lines) {
        // Skips lines without a real product, such as the challan summary line with its negative
        // id, and lines that already hold one of the three rates.
        if (l.prdId <= 0 || l.tax1Rate != 0 || l.tax2Rate != 0 || l.tax3Rate != 0) continue;
        const QHash<int, double> newest = newestMasterTaxes(s, l.prdId, nullptr);
        if (newest.value(4) > 0 || newest.value(12) > 0 || newest.value(13) > 0) {
            // Returning at the first such line keeps this to one message, however many lines are
            // concerned.
            told.note(UserMessage{kGstNotPickedUpMessage, kTitleInformative, MsgIcon::Information});
            return;
        }
    }
}

// With taxes from the product master: the newest rate of each tax, then
// what the line's own base line says (CT-3 and tax type of an order line,
// packs of a document line).
void masterTaxesAndBaseLine(const Session& s, InvoiceLine& l, SourceReader& year, long long& er1No,
                            const LineContext& ctx, QStringList* failures, WriteResult& told) {
    // The order of steps matters: the master's rates go on first, the base line may then replace
    // the tax type and bring a CT-3 reference, and the test for that reference comes last so that
    // it can clear the duty rates.
    const QHash<int, double> newest = newestMasterTaxes(s, l.prdId, failures);
    // Replaces the excise rate for the invoice date that the caller has just put on the line. The
    // footer's duty rate, set before this call, keeps the dated one.
    l.exRate = newest.value(1);
    l.cess1Rate = newest.value(7);
    l.cess2Rate = newest.value(8);
    masterGstOnLine(l, newest, ctx);

    // Without an offer behind the link the line stays as the master filled it.
    auto offer = ReadLinkOffer(year, l.lnkNew1Id);
    if (offer) {
        QString docType = offer->docType;
        long long trnId = offer->trnId;
        ScheduleToOrder(year, docType, trnId);
        if (docType == QLatin1String("2")) {
            // A product may stand on several lines of the order; the first by serial number is
            // taken, not the one that was ticked.
            if (auto row = year.first(
                    QStringLiteral("Select D.PrdExt3, D.DRemark from SPOrd O join SPOrdDet D on "
                                   "D.SPOrdId = O.SPOrdId where O.SPOrdId = ? and D.PrdId = ? "
                                   "order by D.SrNo, D.SPOrdDetId"),
                    {trnId, l.prdId})) {
                // The order line's remark serves as the CT-3 reference, so an order line with any
                // remark also loses its duty at the end of this method.
                l.ct3 = row->value(1).toString();
                // Zero means the highest stored number has not been read yet. It is read once for
                // the whole load and then counted up in the caller's variable, because the new
                // lines are not in the table yet: with 41 stored, the lines get 42, 43 and so on,
                // where a fresh read for each would give 42 every time.
                if (er1No == 0)
                    er1No =
                        static_cast<long long>(GetSqlNumberNoted(
                            s.cnDat, QStringLiteral("Select Max(ER1No) from SPDet"), {}, told)) +
                        1;
                l.er1No = QString::number(er1No++);
                l.er1Date = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
                // The tax type is the first character of PrdExt3. An empty text or one starting
                // with a letter gives 0.
                l.taxTypeId = row->value(0).toString().left(1).toInt();
                l.taxType = lineTaxTypeName(kSalesInvoiceKind, l.taxTypeId);
            }
        } else if (auto row = year.first(QStringLiteral("Select ArtNo, PackId from SPDet where "
                                                        "SPId = ? and PrdId = ? order by SrNo, "
                                                        "SPDetId"),
                                         {trnId, l.prdId})) {
            // For a base line that is not an order's, the packs and packing are carried over,
            // while the tax type stays as masterGstOnLine set it.
            l.packs = row->value(0).toString();
            l.packId = row->value(1).toLongLong();
            l.packMethod = GetSqlTextNoted(
                s.cnMst, QStringLiteral("Select PackType from PackMst where TypeId = ?"),
                {l.packId}, told);
        }
    }
    // Goods removed under a CT-3 carry no duty.
    if (!l.ct3.isEmpty()) l.exRate = l.cess1Rate = l.cess2Rate = 0;
}

// One excise rate on every line.
void dutyOnEveryLine(InvoiceModel& model, double rate) {
    model.footer.dutyRate = rate;
    for (int r = 1; r <= model.lineCount(); ++r) {
        // The rate is stored before computeLine runs, so that the line's figures are worked out
        // from the new one.
        model.line(r).exRate = rate;
        model.computeLine(r, col::ExRate);
    }
}

// The footer rates of the base document (DocType '2' an order, '1' a
// document of the store).
void footerFromBase(InvoiceModel& model, SourceReader& year, const QString& docType,
                    long long trnId, LoadedHeader& header) {
    InvoiceFooter& f = model.footer;
    const bool masterTaxes = model.settings.intPrdTaxRate == 1;
    if (docType == QLatin1String("2")) {
        QSqlQuery q = year.all(
            QStringLiteral("Select D.PrdId, D.EDRate, O.ETRate, D.PrdExt3, D.STax1Rate, O.DocPref, "
                           "O.DocNo, O.DocDate from SPOrd O join SPOrdDet D on D.SPOrdId = "
                           "O.SPOrdId where O.SPOrdId = ? order by D.SrNo, D.SPOrdDetId"),
            {trnId});
        std::optional<QSqlRecord> used;
        // Needs at least one line in the model. loadLinkedLines makes sure of it by returning
        // early when nothing was ticked.
        const long long first = model.line(1).prdId;
        while (q.isActive() && q.next()) {
            if (!used) used = q.record();
            if (q.value(0).toLongLong() == first) {
                used = q.record();
                break;
            }
        }
        // An order without lines leaves the footer and the header values as they were.
        if (!used) return;
        // With taxes from the product master the lines already have their own excise rates, which
        // one rate for all would overwrite.
        if (!masterTaxes) {
            dutyOnEveryLine(model, used->value(1).toDouble());
            f.packRate = 0;
            f.etRate = used->value(2).toDouble();
        }
        // The same STax1Rate column feeds one of two footer rates, by the first character of
        // PrdExt3: kind 2 puts it in sTaxRate, kind 3 in aoRate, and the other one is set to 0.
        // Any other kind leaves both rates and the vat mark untouched.
        const QString kind = used->value(3).toString().left(1);
        if (kind == QLatin1String("2")) {
            f.sTaxRate = used->value(4).toDouble();
            f.aoRate = 0;
            f.vat = true;
        } else if (kind == QLatin1String("3")) {
            f.sTaxRate = 0;
            f.aoRate = used->value(4).toDouble();
            f.vat = false;
        }
        f.surRate = f.totRate = 0;
        // Prefix and number are joined without a separator: prefix "SO/" and number 12 give
        // "SO/12".
        header.orderNo = used->value(5).toString() + used->value(6).toString();
        header.orderDate = linkDateOf(used->value(7));
    } else if (docType == QLatin1String("1")) {
        const auto rates = ReadDocumentRates(year, trnId);
        if (!rates) return;
        if (!masterTaxes) dutyOnEveryLine(model, rates->excRate);
        f.packRate = rates->packRate;
        f.etRate = rates->etRate;
        f.sTaxRate = rates->sTaxRate;
        f.aoRate = rates->addOthRate;
        f.surRate = rates->surRate;
        f.totRate = rates->totRate;
        // Here the mark follows from the rate itself, as a store document's rates carry no tax
        // kind. Without a sales tax rate, the two rates that go with it are cleared as well.
        f.vat = f.sTaxRate > 0;
        if (!f.vat) f.surRate = f.totRate = 0;
    }
}

// Null until setPurchaseBillPicker is called, so users of purchaseBillPicker must check it. It is
// a plain pointer that is not deleted here: whoever registers a picker keeps it alive and sets
// null before destroying it.
PurchaseBillPicker* gPurchaseBillPicker = nullptr;

}  // namespace

// The other kinds get an empty caption.
QString linkedCaption(int invDocId) {
    if (invDocId == 165) return QStringLiteral("Sales Invoice  (Linked)");
    if (invDocId == 228) return QStringLiteral("Sales Invoice Labour charges (Linked)");
    return {};
}

// Each ticked row is a list of texts read by position: product 0, balance 1, rate 2, link ids 3
// and 4, order serial number 6, additional rate 9, document number 10. A row that is too short
// gives empty texts and zeros rather than an error. Any change to the columns of the list that
// supplies the rows must be matched here.
LinkLoadResult loadLinkedLines(const Session& session, InvoiceModel& model,
                               const QList<QStringList>& ticked, int invDocId,
                               const LineContext& ctx, WriteResult& told) {
    const Session& s = session;
    LinkLoadResult out;
    // Nothing picked: the invoice keeps its lines and footer.
    if (ticked.isEmpty()) return out;
    model.lines.clear();
    SourceReader current = readerOf(s.cnDat, &out.failures);
    const QString source = model.settings.strRes1Pos18;
    // For these three settings the rate is looked up afresh; for any other the rate of the ticked
    // row is used.
    const bool looksUpRate = source == QLatin1String("5") || source == QLatin1String("7") ||
                             source == QLatin1String("B");
    long long er1No = 0;
    for (const QStringList& c : ticked) {
        InvoiceLine l;
        l.prdId = c.value(0).toLongLong();
        l.balQty = c.value(1).toDouble();
        // The line starts with the whole open balance; balQty keeps that figure beside the
        // quantity.
        l.qty = l.balQty;
        l.lnkNew2Id = c.value(3).toLongLong();
        l.lnkNew1Id = c.value(4).toLongLong();
        l.poSrNo = c.value(6);
        l.addRate = c.value(9).toDouble();
        l.detDocNo = c.value(10);
        putProduct(s, l, &out.failures);
        l.rate = rate2(looksUpRate ? lineRateBySource(s, model.settings, ctx, l.prdId, told)
                                   : c.value(2).toDouble());
        // Tested after rounding, so a rate of 0.004, which rounds to 0.00, also becomes 1.
        if (l.rate == 0) l.rate = 1;
        // Copied after the replacement above, so that both rates start out equal.
        l.preRate = l.rate;
        l.exRate = exciseOf(s, l, ctx.invoiceDate, told);
        // Overwritten on every pass: the footer ends up with the excise rate of the last ticked
        // row, unless the base document sets another below.
        model.footer.dutyRate = l.exRate;
        if (model.settings.intPrdTaxRate == 1)
            masterTaxesAndBaseLine(s, l, current, er1No, ctx, &out.failures, told);
        // The line has to be in the model first, since computeLine finds it by its number. Numbers
        // start at 1, so the line just added is number lineCount().
        model.lines << l;
        model.computeLine(model.lineCount(), col::Name);
    }
    out.loaded = model.lineCount();
    tellGstNotPickedUp(s, model, ctx.invoiceDate, told);

    // The footer from the base document of line 1, or from the chain's origin.
    WriteResult stepsRead;
    const int steps =
        settings::readLinkSteps(s.cnSet, s.intSelNewId, invDocId, stepsRead, QStringLiteral("1"));
    told.noteFailure(stepsRead);
    const auto first = ReadLinkOffer(current, model.line(1).lnkNew1Id);
    std::unique_ptr<YearFileConnection> otherYear;
    QSqlDatabase yearDb = s.cnDat;
    if (first) {
        out.baseDocId = first->docId;
        out.stockOut = IsStockOutDoc(first->docId);
        // The base belongs to another year when its OldId differs from the session's. If that
        // year's file is not found or does not open, a failure is added and yearDb stays on the
        // current year's connection.
        if (first->oldId != s.intSelOldId) {
            // An earlier year's base document is read from its own year file.
            WriteResult yearsRead;
            const auto years = CompanyYearFiles(s, yearsRead);
            // Kept so that the failure below can give the reason the list of years could not be
            // read, instead of saying just that the file was not found.
            const QString why = yearsRead.error.description;
            for (const YearFile& y : years.value_or(QList<YearFile>{}))
                if (y.oldId == first->oldId) otherYear = std::make_unique<YearFileConnection>(s, y);
            if (otherYear && otherYear->isOpen())
                yearDb = otherYear->db();
            else
                out.failures << QStringLiteral("(Loading from link) ") +
                                    (why.isEmpty() ? QStringLiteral("year file not found") : why);
        }
        SourceReader year = readerOf(yearDb, &out.failures);
        // Starts as the current year's copy of the offer and is replaced by the earlier year's own
        // if that can be read. The document id must be the one valid in the file that yearDb
        // points to.
        LinkSourceOffer base = *first;
        if (otherYear && otherYear->isOpen()) {
            // The offer as the earlier year holds it.
            if (auto o = ReadLinkOffer(year, model.line(1).lnkNew1Id)) base = *o;
        }
        QString docType = base.docType;
        long long trnId = base.trnId;
        // With more than one link step the footer comes from the document at the start of the
        // chain. If no origin is found or its offer cannot be read, the direct base document is
        // used.
        if (steps > 1) {
            if (const long long origin = GetOrgLnkNew1Id(yearDb, steps, trnId, docType)) {
                if (auto o = ReadLinkOffer(year, origin)) {
                    docType = o->docType;
                    trnId = o->trnId;
                }
            }
        }
        ScheduleToOrder(year, docType, trnId);
        footerFromBase(model, year, docType, trnId, out.header);
        // The references are read from the direct base document, not from the origin that may just
        // have supplied the footer rates.
        ReadLinkedReferences(s.cnDatSet, year, base, ReferenceRule::SalesInvoice, out.header, told);
    }
    // Cleared before the totals, so that no footer box still counts as being typed in when they
    // are worked out.
    model.footer.edited = FooterBox::None;
    told.noteFailure(model.CalcTotals());
    return out;
}

// Compares prefix and number as one text, without regard to case or outer blanks: " so/12 " finds
// prefix SO/ with number 12. The coalesce is needed because joining a null prefix would make the
// whole text null and match nothing. Where several orders match, the lowest id comes first. The
// callers take 0 as not found.
long long findSalesOrder(const Session& s, const QString& typed, WriteResult& told) {
    return static_cast<long long>(GetSqlNumberNoted(
        s.cnDat,
        QStringLiteral("Select SPOrdId from SPOrd where NewId = ? and OldId = ? and DocId = ? and "
                       "upper(trim(coalesce(DocPref, '') || DocNo)) = ? order by SPOrdId"),
        {s.intSelNewId, s.intSelOldId, kSalesOrderKind, typed.trimmed().toUpper()}, told));
}

// Matches as findSalesOrder does, but among the store documents of the challan kind.
long long findChallan(const Session& s, const QString& typed, WriteResult& told) {
    return static_cast<long long>(GetSqlNumberNoted(
        s.cnDat,
        QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? and "
                       "upper(trim(coalesce(DocPref, '') || DocNo)) = ? order by SPId"),
        {s.intSelNewId, s.intSelOldId, kChallanKind, typed.trimmed().toUpper()}, told));
}

// If the order is not found or cannot be read, the method returns before touching the model, so
// the lines already entered stay.
OrderLoad loadSalesOrder(const Session& session, InvoiceModel& model, const QString& typed,
                         const LineContext& ctx, WriteResult& told) {
    const Session& s = session;
    OrderLoad out;
    QStringList failures;
    SourceReader year = readerOf(s.cnDat, &failures);
    const long long found = findSalesOrder(s, typed, told);
    if (found == 0) return out;
    auto order = year.first(QStringLiteral("Select SPOrdId, DocDate, IdMark1, IdMark2, ActId, "
                                           "cntid from SPOrd where SPOrdId = ?"),
                            {found});
    for (const QString& f : failures)
        told.note(UserMessage{f, kTitleInformation, MsgIcon::Information});
    if (!order) return out;
    out.spOrdId = order->value(0).toLongLong();
    LoadedHeader& h = out.header;
    h.orderDate = linkDateOf(order->value(1));
    h.jobName = order->value(2).toString();
    h.colour = order->value(3).toString();
    h.partyId = order->value(4).toLongLong();
    // The order's one contact id fills both customer and consignee fields of the header.
    h.custId = order->value(5).toLongLong();
    h.cngeId = order->value(5).toLongLong();

    // The GST of the lines is split by the order party's state.
    LineContext orderCtx = ctx;
    // A copy, because the caller's context may still carry another party. Only the GST split uses
    // it; excise is looked up with the caller's invoice date.
    orderCtx.partyId = h.partyId.value_or(0);
    if (model.settings.intPrdTaxRate == 1)
        orderCtx.partyState = partyStateCode(s, orderCtx.partyId, told);

    model.lines.clear();
    QSqlQuery q = year.all(QStringLiteral("Select PrdId, Qty, UnitId, Rate from SPOrdDet "
                                          "where SPOrdId = ? order by SPOrdDetId"),
                           {out.spOrdId});
    while (q.isActive() && q.next()) {
        InvoiceLine l;
        l.prdId = q.value(0).toLongLong();
        putProduct(s, l, nullptr);
        l.packId = 0;
        // An order line with no quantity or a negative one is loaded as 1, and the rate is treated
        // the same way below.
        l.qty = q.value(1).toDouble() > 0 ? q.value(1).toDouble() : 1;
        // Must come after putProduct, which set the product's first unit: the unit the order was
        // written in replaces it.
        l.unitId = q.value(2).toLongLong();
        l.unit = GetSqlTextNoted(s.cnMst,
                                 QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                                 {l.unitId}, told);
        l.rate = rate2(q.value(3).toDouble() > 0 ? q.value(3).toDouble() : 1);
        l.preRate = l.rate;
        l.exRate = exciseOf(s, l, ctx.invoiceDate, told);
        model.footer.dutyRate = l.exRate;
        if (model.settings.intPrdTaxRate == 1)
            masterGstOnLine(l, newestMasterTaxes(s, l.prdId, nullptr), orderCtx);
        model.lines << l;
        model.computeLine(model.lineCount(), col::Name);
    }
    tellGstNotPickedUp(s, model, ctx.invoiceDate, told);
    told.noteFailure(model.CalcTotals());
    return out;
}

// There are three outcomes. A challan not found loses its old summary line and leaves the other
// lines; one already invoiced sets refused and leaves the model alone; otherwise all lines give
// way to a single summary line.
ChallanLoad loadChallan(const Session& session, InvoiceModel& model, const QString& typed,
                        int invDocId, long long invoiceSpId, WriteResult& told) {
    const Session& s = session;
    ChallanLoad out;
    QStringList failures;
    SourceReader year = readerOf(s.cnDat, &failures);
    const long long found = findChallan(s, typed, told);
    auto dc = found == 0 ? std::nullopt
                         : year.first(QStringLiteral("Select SPId, DocDate, IdMark1, IdMark2, "
                                                     "Act1Id, CustId, LRNo, LRDate, PONo, PODate, "
                                                     "VehNo from SP where SPId = ?"),
                                      {found});
    // Covers both a number that matched nothing and a failed read; the read's failures are shown
    // here. The summary lines are removed from the last line back, so that a removal does not
    // shift the lines still to be looked at.
    if (!dc) {
        for (const QString& f : failures)
            told.note(UserMessage{f, kTitleInformation, MsgIcon::Information});
        // The summary line of a challan typed before goes.
        for (int r = model.lineCount(); r >= 1; --r)
            if (model.line(r).prdId == kChallanLineProduct) model.lines.remove(r - 1);
        told.noteFailure(model.CalcTotals());
        return out;
    }
    const long long spId = dc->value(0).toLongLong();
    // A challan may be on one invoice of this kind in the same company and year. The invoice on
    // screen is left out by its own id, so typing the same challan again on a saved invoice is not
    // refused.
    auto other = year.first(QStringLiteral("Select SPId from SP where DocId = ? and NewId = ? and "
                                           "OldId = ? and DCGRN = ? and SPId <> ?"),
                            {invDocId, s.intSelNewId, s.intSelOldId, spId, invoiceSpId});
    if (other) {
        told.fail(UserMessage{kChallanInvoicedMessage, QStringLiteral("Validation Message"),
                              MsgIcon::Information});
        out.refused = true;
        return out;
    }
    // Set only once the challan has passed the check, so a refused one does not hand back its id.
    out.spId = spId;
    LoadedHeader& h = out.header;
    h.dcDate = linkDateOf(dc->value(1));
    h.jobName = dc->value(2).toString();
    h.colour = dc->value(3).toString();
    h.partyId = dc->value(4).toLongLong();
    h.custId = dc->value(5).isNull() ? 0LL : dc->value(5).toLongLong();
    h.lrNo = dc->value(6).toString();
    h.lrDate = linkDateOf(dc->value(7));
    h.orderNo = dc->value(8).toString();
    h.orderDate = linkDateOf(dc->value(9));
    h.vehNo = dc->value(10).toString();

    // The sums give one row even for a challan without lines; its nulls read as 0.
    auto sums = year.first(QStringLiteral("Select Sum(ArtNo), Sum(Qty), Sum(Qty * Rate) from SPDet "
                                          "where SPId = ?"),
                           {spId});
    InvoiceLine l;
    l.name = kChallanLineName;
    l.prdId = kChallanLineProduct;
    // Fifteen digits keep large counts whole: the default of six would print 1234567 as
    // 1.23457e+06.
    l.packs = sums ? QString::number(sums->value(0).toDouble(), 'g', 15) : QString();
    l.qty = sums ? sums->value(1).toDouble() : 0;
    const double amount = sums ? rate2(sums->value(2).toDouble()) : 0;
    // A challan of no quantity gives rate 0, not a division error.
    l.rate = l.qty != 0 ? rate2(amount / l.qty) : 0;
    l.preRate = l.rate;
    // The header's duty rate; none with excise off.
    l.exRate = model.settings.intExciseOff == 1 ? 0 : model.footer.dutyRate;
    model.lines.clear();
    model.lines << l;
    // Run before the challan's own figures are put in, as they must have the last word. Three
    // pieces for 100.00 give a rate of 33.33, and 3 times 33.33 is 99.99; the assignments below
    // keep the line at 100.00.
    model.computeLine(1, col::Name);
    // The summary stands for the challan's own amount.
    model.line(1).assessable = amount;
    // Duty is taken on the challan's amount, not on quantity times the rounded rate: 100.00 at 8
    // percent gives 8.00.
    model.line(1).duty = Money::fromDouble(amount * l.exRate / 100);
    model.line(1).amount = Money::fromDouble(amount);
    told.noteFailure(model.CalcTotals());
    return out;
}

void setPurchaseBillPicker(PurchaseBillPicker* picker) {
    gPurchaseBillPicker = picker;
}
PurchaseBillPicker* purchaseBillPicker() {
    return gPurchaseBillPicker;
}

// An id of 0 or less means no bill and gives an empty label without a read.
QString purchaseBillLabel(const Session& session, long long purBillId, WriteResult& told) {
    if (purBillId <= 0) return {};
    const QString no = GetSqlTextNoted(
        session.cnDat, QStringLiteral("Select BillNo from SP where SPId = ?"), {purBillId}, told);
    const QDate date = QDate::fromString(
        GetSqlTextNoted(session.cnDat, QStringLiteral("Select BillDate from SP where SPId = ?"),
                        {purBillId}, told)
            .left(10),
        Qt::ISODate);
    // The C locale keeps the month name in English whatever the system language, as in
    // 05-Mar-2024. A bill without a readable date leaves that part empty.
    return QStringLiteral("Purchase Bill No : ") + no + QStringLiteral(" Purchase Bill Date ") +
           QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

QString applyPurchaseBill(const Session& session, InvoiceModel& model,
                          const PurchaseBillChoice& choice, WriteResult& told) {
    // Without a chosen bill or a first line nothing is changed, and the empty text tells the
    // caller so.
    if (choice.purBillId <= 0 || model.lineCount() == 0) return {};
    InvoiceLine& l = model.line(1);
    l.exRate = rate2(choice.exRate);
    l.exPerUnit = rate2(choice.exPerUnit);
    l.cess1Rate = rate2(choice.eCessRate);
    l.cess2Rate = rate2(choice.heCessRate);
    // Called after all four rates are on the line, so that one calculation takes them all in.
    told.noteFailure(model.CalcLine(1, col::ExRate));
    return purchaseBillLabel(session, choice.purBillId, told);
}

}  // namespace hal::sales
