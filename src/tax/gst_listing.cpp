/*
 * Turns a listing request into the settings a report run needs, and reads the name lists from
 * which such a request is filled. The check comes first: the formula and the title take the dates
 * and ids as they are and test nothing themselves. gstListingRun then joins the parts: the
 * template by grouping, the row selection, the company's texts, the title and the data files. The
 * list and name lookups are limited to the session's company and read the masters connection.
 */
#include "tax/gst_listing.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal::gst {
namespace {

// Writes a date as a literal of the report's formula language, month and day padded to two digits:
// 5 April 2024 becomes date(2024,04,05).
QString formulaDate(const QDate& d) {
    return QStringLiteral("date(%1,%2,%3)")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Each text ends in "from " because gstListingTitle puts the first date straight after it. Only
// document type 170 gets the purchase wording; the other types share the sales wording.
QString heading(const GstListingRequest& r) {
    const bool purchase = r.docId == 170;
    switch (r.grouping) {
        case GstGrouping::IgstRate:
            return purchase ? QStringLiteral("GSTR-2(IGST) Report (Purchase report) - from ")
                            : QStringLiteral("GSTR-1(IGST) Report (Sales report) - from ");
        case GstGrouping::HsnSummary:
            return purchase ? QStringLiteral("HSN Summary (Purchase) - from ")
                            : QStringLiteral("HSN Summary (Sales) - from ");
        case GstGrouping::BillSummary:
            return purchase ? QStringLiteral("GSTR-2 Report (Purchase report) - from ")
                            : QStringLiteral("GSTR-1 Summary - from ");
        default:
            return purchase ? QStringLiteral("GSTR-2 Report (Purchase report) - from ")
                            : QStringLiteral("GSTR-1 Report (Sales report) - from ");
    }
}

// The statement must select the id first and the name second, as the columns are read by position.
// The list keeps the order of the statement's rows.
QList<NamedId> namedIds(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QList<NamedId> out;
    QSqlQuery q = runQuery(db, sql, values);
    while (q.next()) out << NamedId{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

// Accounts of the company whose group is of one of the types (a fixed list).
QList<NamedId> accountsOfTypes(Session& s, const QString& types) {
    // The types go into the statement as text, quotes included, and are not bound like the company
    // id. Callers must therefore pass fixed literals, never something typed by a user.
    return namedIds(s.cnMst,
                    QStringLiteral("SELECT ActMst.ActId, ActMst.ActName FROM ActMst JOIN ActGrpMst "
                                   "ON ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE ActMst.NewId = ? "
                                   "AND ActGrpMst.ActGrpType IN (") +
                        types + QStringLiteral(") ORDER BY ActMst.ActName"),
                    {s.intSelNewId});
}

long long idByName(Session& s, const QString& sql, const QString& name, WriteResult& st) {
    // The company id is bound before the name, so a statement given here needs its two
    // placeholders in that order. The number read is rounded to a whole id.
    return qRound64(GetSqlNumber(s.cnMst, sql, {s.intSelNewId, name}, st));
}

}  // namespace

QList<NamedId> gstSalesmen(Session& s) {
    return accountsOfTypes(s, QStringLiteral("'EMPY'"));
}

QList<NamedId> gstSalesAccounts(Session& s) {
    return accountsOfTypes(s, QStringLiteral("'SALE', 'PURC'"));
}

QList<NamedId> gstParties(Session& s) {
    return accountsOfTypes(s, QStringLiteral("'ASST', 'EMPLY', 'PRTY', 'CASH', 'LIAB'"));
}

QList<NamedId> gstProducts(Session& s) {
    return namedIds(s.cnMst,
                    QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? ORDER BY "
                                   "PrdName"),
                    {s.intSelNewId});
}

// Both sides are trimmed and put in upper case by the database, so " steel rod " finds "Steel
// Rod". Blanks inside the name still count.
long long gstProductIdByName(Session& s, const QString& name, WriteResult& st) {
    return idByName(s,
                    QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND "
                                   "upper(trim(PrdName)) = upper(trim(?))"),
                    name, st);
}

long long gstPartyIdByName(Session& s, const QString& name, WriteResult& st) {
    return idByName(s,
                    QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND "
                                   "upper(trim(ActName)) = upper(trim(?))"),
                    name, st);
}

std::optional<Refusal> checkGstListing(const Session& s, const GstListingRequest& r) {
    // A product is required only when the request is limited to one; otherwise the id is not
    // looked at.
    if (r.oneProduct && r.productId <= 0)
        return Refusal{{QStringLiteral("Please select the product."),
                        QStringLiteral("Validation Message..."), MsgIcon::Information},
                       QStringLiteral("cmbProduct")};
    const UserMessage outside{QStringLiteral("Out of financial year."),
                              QStringLiteral("Validation Message"), MsgIcon::Information};
    // Both bounds belong to the year: a period from its first to its last day passes. The start
    // date is tested before the end date, so with both outside the focus goes to the start.
    if (r.from < s.dtFinYrFr || r.from > s.dtFinYrTo)
        return Refusal{outside, QStringLiteral("DTPFrDt")};
    if (r.to > s.dtFinYrTo || r.to < s.dtFinYrFr)
        return Refusal{outside, QStringLiteral("DTPToDt")};
    // Reached only with both dates inside the year. A period of a single day passes, and the
    // refusal names no control for the focus.
    if (r.from > r.to)
        return Refusal{{QStringLiteral("From Date Should not be Greater than To Date"), QString(),
                        MsgIcon::None},
                       {}};
    return std::nullopt;
}

QString gstSelectionFormula(const Session& s, const GstListingRequest& r) {
    // These conditions are in every listing: the period with both its days, the join of document
    // and lines, the document type, and the session's company and old id. The optional filters
    // below each begin with " and ", so they can only follow this part.
    QString f = QStringLiteral("{Sp.DocDate} >= ") + formulaDate(r.from) +
                QStringLiteral(" and {Sp.DocDate} <= ") + formulaDate(r.to) +
                QStringLiteral(" and {SP.SPId} = {SPDet.SPId} and {SP.DocId} = ") +
                QString::number(r.docId) + QStringLiteral(" and {SP.NewId} = ") +
                QString::number(s.intSelNewId) + QStringLiteral(" and {SP.OldId} = ") +
                QString::number(s.intSelOldId);
    // The party of the document, so that purchase bills are found as well.
    if (r.selectedParty) f += QStringLiteral(" and {SP.Act1Id} = ") + QString::number(r.partyId);
    // An id of 0 adds no condition here or in the two filters below, which is how "all" is
    // expressed.
    if (r.oneProduct && r.productId > 0)
        f += QStringLiteral(" and {SpDet.PrdId} =  ") + QString::number(r.productId);
    if (r.salesmanId > 0)
        f += QStringLiteral(" and {SP.SManId} = ") + QString::number(r.salesmanId);
    if (r.salesAccountId > 0)
        f += QStringLiteral(" and {SP.Act2Id} = ") + QString::number(r.salesAccountId);
    // One filled number, GSTIN or CST, is enough for B2B, while B2C needs both blank. With Both,
    // no condition is added.
    if (r.registration == RegistrationFilter::B2B)
        f += QStringLiteral(" and (Trim({ActDet.GSTIN}) <> '' or Trim({ActDet.CSTNo}) <> '') ");
    else if (r.registration == RegistrationFilter::B2C)
        f += QStringLiteral(" and (Trim({ActDet.GSTIN}) = '' and Trim({ActDet.CSTNo}) = '') ");
    // Every grouping takes one side of this split: a line with an IGST rate of 18 appears only in
    // the IGST grouping, and a line at 0 only in the others.
    f += r.grouping == GstGrouping::IgstRate ? QStringLiteral(" and {SPDet.IGSTRate} > 0")
                                             : QStringLiteral(" and {SPDet.IGSTRate} <= 0");
    return f;
}

QString gstListingTitle(const GstListingRequest& r) {
    // The empty text makes gstListingRun leave formula 7 unset for this document type.
    if (r.docId == 259) return {};
    const QString suffix = r.registration == RegistrationFilter::B2B   ? QStringLiteral(" - B 2 B")
                           : r.registration == RegistrationFilter::B2C ? QStringLiteral(" - B 2 C")
                                                                       : QString();
    // A B2B sales listing without grouping for April 2024 reads "GSTR-1 Report (Sales report) -
    // from 01/04/2024 to 30/04/2024 - B 2 B".
    return formulaSlot(QStringLiteral("RptTitle"),
                       heading(r) + r.from.toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" to ") + r.to.toString(QStringLiteral("dd/MM/yyyy")) +
                           suffix);
}

const char* gstTemplateName(GstGrouping g) {
    switch (g) {
        case GstGrouping::None:
            return "RptGSTHc.rpt";
        case GstGrouping::BillHsn:
            return "RptGSTHcHSN.rpt";
        case GstGrouping::HsnSummary:
            return "RptGSTHcHSNSum.rpt";
        case GstGrouping::BillRate:
            return "RptGSTHcBillRate.rpt";
        case GstGrouping::Rate:
            return "RptGSTHcRate.rpt";
        case GstGrouping::IgstRate:
            return "RptIGSTHcRate.rpt";
        case GstGrouping::BillSummary:
            return "RptGSTBillSum.rpt";
    }
    // The switch names each grouping, so this is reached only by a value outside the enum; it
    // falls back to the ungrouped template.
    return "RptGSTHc.rpt";
}

ReportRunSettings gstListingRun(const Session& s, const GstListingRequest& r) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, QLatin1String(gstTemplateName(r.grouping)));
    run.windowState = 2;
    run.selectionFormula = gstSelectionFormula(s, r);
    run.destination = r.toPrinter ? ReportDestination::Printer : ReportDestination::Window;
    // The table refers to the session's own strings instead of copying them, which holds because
    // it is used up within this call. Slot 7 is left out of the numbering for the title added
    // below.
    const struct {
        int slot;
        const char* name;
        const QString& value;
    } company[] = {{1, "CompName", s.strCompName}, {2, "CompAdd1", s.strCompAdd1},
                   {3, "CompAdd2", s.strCompAdd2}, {4, "CompCity", s.strCompCity},
                   {5, "CompPin", s.strCompPin},   {6, "CompPhone1", s.strCompPhone},
                   {8, "CompCST", s.strCompCSTNo}, {9, "CompLST", s.strCompSSTNo}};
    for (const auto& c : company)
        run.formulas.insert(c.slot, formulaSlot(QLatin1String(c.name), c.value));
    const QString title = gstListingTitle(r);
    if (!title.isEmpty()) run.formulas.insert(7, title);
    // Set A: year file at 0 and 1, masters at 2 to 5. Set B (the bill-wise
    // summary) reads its masters at 2, 3, 5 and 6 and leaves 4 unset: its
    // template names nothing of that table.
    addDataFiles(run.dataFiles, s, DataFile::Year, 0, 1);
    // Slots 2 and 3 are the same in both sets; only the second pair of masters depends on the
    // grouping.
    addDataFiles(run.dataFiles, s, DataFile::Masters, 2, 3);
    if (r.grouping == GstGrouping::BillSummary)
        addDataFiles(run.dataFiles, s, DataFile::Masters, 5, 6);
    else
        addDataFiles(run.dataFiles, s, DataFile::Masters, 4, 5);
    return run;
}

}  // namespace hal::gst
