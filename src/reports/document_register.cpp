/*
 * Turns a request for a document, rejection or order register into the settings of one report run,
 * and supplies the choice lists, name look-ups and period check around it. A table of openings
 * ties menu items to a kind, a screen and a caption. RegisterRunKind has to settle a kind of 0
 * before RegisterReportRun uses the kind for the selection formula, title, template and data
 * files. Orders branch off to a builder of their own because they read other tables. Apart from
 * the openings, built once, nothing is kept between calls.
 */
#include "reports/document_register.h"

#include <QSqlQuery>

#include "core/dates.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "platform/database.h"
#include "printing/report_error.h"

namespace hal {

namespace {

// The family comes last and defaults to Documents, so rows of the other two families must name
// theirs. The texts are read as Latin-1 when RegisterOpenings converts them.
struct OpeningRow {
    const char* menuItem;
    int kind;
    RegisterScreen screen;
    const char* caption;
    RegisterFamily family = RegisterFamily::Documents;
};

// Who opens which register, for which kind and under which caption.
const OpeningRow kOpenings[] = {
    {"mnuGRN1DtWise3", 125, RegisterScreen::DateWise, "GRN - Non Retunable report - Date wise."},
    {"mnuGRN1PrtyWise3", 125, RegisterScreen::PartyWise, "GRN - Non Returnable - Party wise."},
    {"mnuGRN1PrdWise3", 125, RegisterScreen::ProductWise, "GRN - Product wise - Non returnable."},
    {"mnuGRN1Sum3", 125, RegisterScreen::Summary, "GRN - Non returnable - Summary"},
    {"mnuGRN2DtWise3", 126, RegisterScreen::DateWise, "GRN - Process Return report - Date wise."},
    {"mnuGRN2PrtWise3", 126, RegisterScreen::PartyWise, "GRN - Process Return - Party wise."},
    {"mnuGRN2PrdWise3", 126, RegisterScreen::ProductWise, "GRN - Product wise - Process Return."},
    {"mnuGRN2Sum3", 126, RegisterScreen::Summary, "GRN - Process Return - Summary"},
    {"mnuGRNPrcDt3", 172, RegisterScreen::DateWise, "GRN - For process report - Date wise."},
    {"mnuGRNPrcPrty3", 172, RegisterScreen::PartyWise, "GRN - For Process - Party wise."},
    {"mnuGRNPrcPrd3", 172, RegisterScreen::ProductWise, "GRN - For process - Procuct wise."},
    {"mnuGRNPrcSum3", 172, RegisterScreen::Summary, "GRN - For process - Summary"},
    {"mnu1DtWs3", 128, RegisterScreen::DateWise, "GDN Sales Report - Date Wise"},
    {"mnu1Prty3", 128, RegisterScreen::PartyWise, "GDN Sales Report - Party Wise"},
    {"mnu1PrdWise3", 128, RegisterScreen::ProductWise, "GDN Sales Report - Product Wise"},
    {"mnu1Sum3", 128, RegisterScreen::Summary, "GDN Sales Report - Summary"},
    {"mnu3DtWise3", 130, RegisterScreen::DateWise, "GDN For process Report - Date Wise"},
    {"mnuPrtyWise3", 130, RegisterScreen::PartyWise, "GDN For Process Report - Party Wise"},
    {"mnu3PrdWise3", 130, RegisterScreen::ProductWise, "GDN For Process Report - Product Wise"},
    {"mnu3Sum3", 130, RegisterScreen::Summary, "GDN For Process Report - Summary"},
    {"mnu41Dt3", 173, RegisterScreen::DateWise, "GDN Process Return - Date Wise"},
    {"mnu41Prt3", 173, RegisterScreen::PartyWise, "GDN Process Return - Party Wise"},
    {"mnu41Prd3", 173, RegisterScreen::ProductWise, "GDN Process Return - Product Wise"},
    {"mnu41Sum3", 173, RegisterScreen::Summary, "GDN Process Return - Summary"},
    {"mnu5DtWise3", 156, RegisterScreen::DateWise, "GDN Rejection Report - Date Wise"},
    {"mnu5PrtyWise3", 156, RegisterScreen::PartyWise, "GDN Rejection Report - Party Wise"},
    {"mnu5PrdWise3", 156, RegisterScreen::ProductWise, "GDN Rejection Report - Product Wise"},
    {"mnu5Sum3", 156, RegisterScreen::Summary, "GDN Rejection Report - Summary"},
    {"mnuIsuDeptDt2", 209, RegisterScreen::DateWise, "Issue to department - Date Wise"},
    {"mnuIPGEN3", 179, RegisterScreen::DateWise, "Issue to production - General"},
    {"mnuIPDt3", 179, RegisterScreen::ProductWise, "Issue to Production - Product wise"},
    {"mnuIPSum3", 179, RegisterScreen::Summary, "Issue to production - Summary"},
    {"mnuRPGen3", 180, RegisterScreen::DateWise, "Receive from production - General"},
    {"mnuRPPrd3", 180, RegisterScreen::ProductWise, "Receive from production - Product wise"},
    {"mnuRPSum3", 180, RegisterScreen::Summary, "Receive from production - Summary"},
    {"mnuSRDt2", 0, RegisterScreen::DateWise, "Sales Report - Date Wise"},
    {"mnuSRPrty2", 0, RegisterScreen::PartyWise, "Sales Report - Party Wise"},
    {"mnuPrd2", 0, RegisterScreen::ProductWise, "Sales Report - Product Wise"},
    {"mnuSR2", 0, RegisterScreen::Summary, "Sales Report - Summary"},
    {"mnuSalLabDT2", 228, RegisterScreen::DateWise, "Sales Labour Charges - Date Wise"},
    {"mnuSalLabP2", 228, RegisterScreen::PartyWise, "Sales Labour Charges - Party Wise"},
    {"mnuSalLabPrty2", 228, RegisterScreen::ProductWise, "Sales Labour Charges - Product Wise"},
    {"mnuSalLab2", 228, RegisterScreen::Summary, "Sales Labour Charges - Summary"},
    {"mnuDT2", 170, RegisterScreen::DateWise, "Purchase Report - General"},
    {"mnuPurPrty2", 170, RegisterScreen::PartyWise, "Purchase Report - Party Wise"},
    {"mnuPurPrd2", 170, RegisterScreen::ProductWise, "Purchase Report - Product Wise"},
    {"mnuPurSum2", 170, RegisterScreen::Summary, "Purchase Report - Summary"},
    {"", 259, RegisterScreen::DateWise, "Sales Commercial - Date Wise"},
    {"", 259, RegisterScreen::PartyWise, "Sales Commercial - Party Wise"},
    {"", 259, RegisterScreen::ProductWise, "Sales Commercial - Product Wise"},
    {"", 259, RegisterScreen::Summary, "Sales Commercial - Summary"},
    {"mnuPrtPrd3", 128, RegisterScreen::PartyProductWise,
     "GDN - Party wise product wise register."},
    // The rejections at receipt of the non-returnable receipt notes.
    {"mnuGRNRetGen3", 125, RegisterScreen::DateWise, "GRN non returnable rejection General",
     RegisterFamily::Rejections},
    {"mnuGRNRetPrty3", 125, RegisterScreen::PartyWise, "GRN non returnable rejection Party wise",
     RegisterFamily::Rejections},
    {"mnuGRNRetPrd3", 125, RegisterScreen::ProductWise, "GRN non returnable rejection product wise",
     RegisterFamily::Rejections},
    {"mnuGRNRetPrtPrd3", 125, RegisterScreen::PartyProductWise,
     "GRN non returnable rejection Party wise product wise", RegisterFamily::Rejections},
    {"mnuGRNRetPrdPrt3", 125, RegisterScreen::ProductPartyWise,
     "GRN non returnable rejection product wise Party wise", RegisterFamily::Rejections},
    {"mnuGRNRetSum3", 125, RegisterScreen::Summary, "GRN non returnable rejection Summary",
     RegisterFamily::Rejections},
    // The sales (1) and purchase (2) orders; the caption is the window's own.
    {"mnuSODt2", 1, RegisterScreen::DateWise, "Sales Order Report General", RegisterFamily::Orders},
    {"mnuSOPrty2", 1, RegisterScreen::PartyWise, "Sales Order Party Wise", RegisterFamily::Orders},
    {"mnuSOPrd2", 1, RegisterScreen::ProductWise, "Sales Order Product Wise",
     RegisterFamily::Orders},
    {"mnuPODT2", 2, RegisterScreen::DateWise, "Purchase Order Report General",
     RegisterFamily::Orders},
    {"mnuPOPrty2", 2, RegisterScreen::PartyWise, "Purchase Order Party Wise",
     RegisterFamily::Orders},
    {"mniuPOPrd2", 2, RegisterScreen::ProductWise, "Purchse Order Product wise",
     RegisterFamily::Orders},
};

// The names of the kinds in the titles.
struct KindName {
    int kind;
    const char* name;
};
// Kinds absent from this table, such as 209 and 228, get an empty name, and their titles then
// carry just the screen's wording and the period.
const KindName kKindNames[] = {
    {125, "GRN - Non-Returnable"}, {126, "GRN - Returnable"},
    {127, "GRN - Resale"},         {128, "GDN - Sales"},
    {130, "GDN - Processing"},     {131, "GDN - ReSale"},
    {152, "GDN - Line-Rejection"}, {156, "GDN - Rejection"},
    {157, "GDN - Chargable"},      {158, "GDN - Returnable"},
    {159, "GDN - On Loan"},        {164, "Delivery Challan"},
    {165, "Sales Invoice"},        {166, "GRN - Vendor Return"},
    {167, "GRN - On Loan"},        {168, "GRN - Sales Return"},
    {169, "GRN - Non-Master"},     {170, "Purchase Voucher"},
    {172, "GRN - For process"},    {173, "GDN - Process Return"},
    {179, "Issue To Production"},  {180, "Receive From Production"},
};

// Kinds of one group mostly share a template on a given screen. None means that RegisterTemplate
// finds no file.
enum class KindGroup { None, ReceiptNote, DispatchNote, Sales, Purchase, Production, Department };

// A kind of 0 falls to None, which is why it has to be replaced by the real sales kind before a
// template is chosen. The order kinds 1 and 2 fall there too; their files come from
// OrderRegisterTemplate.
KindGroup groupOf(int kind) {
    switch (kind) {
        case 125:
        case 126:
        case 127:
        case 166:
        case 167:
        case 168:
        case 169:
        case 172:
            return KindGroup::ReceiptNote;
        case 128:
        case 130:
        case 131:
        case 152:
        case 156:
        case 157:
        case 158:
        case 159:
        case 164:
        case 173:
            return KindGroup::DispatchNote;
        case 161:
        case 165:
        case 228:
        case kSalesCommercialKind:
            return KindGroup::Sales;
        case 170:
            return KindGroup::Purchase;
        case 179:
        case 180:
            return KindGroup::Production;
        case 209:
            return KindGroup::Department;
        default:
            return KindGroup::None;
    }
}

// The kinds whose templates read the masters file twice more.
bool readsEightFiles(int kind) {
    // This is narrower than the groups: 161 and 228 belong to the sales group like 165, yet do not
    // get the two extra files.
    return kind == 165 || kind == 170;
}

// Used for the titles of the document and rejection registers: 5 April 2024 shows as 05/04/2024.
// The order registers use dashes.
QString shownDate(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Runs a query whose first column is an id and whose second is a name, and returns the rows in the
// query's order. A failure is reported just through the optional pointer; without it, a failed
// query and one without rows both give an empty list.
QList<RegisterChoice> choices(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& values,
                              std::optional<DbError>* failure = nullptr) {
    QList<RegisterChoice> out;
    QSqlQuery q = runQuery(db, sql, values);
    // A query that failed to run is not active, and next() on it returns false, so the loop below
    // adds nothing. On success the caller's optional is left untouched, not cleared.
    if (!q.isActive() && failure) *failure = DbError::from(q.lastError(), db);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// Looks up an id by name within the selected company. The SQL must take the company id first and
// the name second, and must compare against a trimmed upper-case name: "  steel rod " is bound as
// "STEEL ROD". Blank text gives 0 without a query, and so does a name without a match.
long long findByName(const Session& s, const QString& sql, const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    QSqlQuery q = runQuery(s.cnMst, sql, {s.intSelNewId, text.trimmed().toUpper()});
    return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace

// Writes a date as a literal of the report formulas, with year, month and day in that order: 5
// April 2024 gives date(2024,04,05).
QString RegisterFormulaDate(const QDate& d) {
    return QStringLiteral("date(") + d.toString(QStringLiteral("yyyy,MM,dd")) + u')';
}

// Gives the window's form name for a screen of a family. Orders know three screens, and the others
// yield an empty name there, while documents and rejections have a name for all six.
QString RegisterFormName(RegisterScreen screen, RegisterFamily family) {
    if (family == RegisterFamily::Rejections) {
        switch (screen) {
            case RegisterScreen::DateWise:
                return QStringLiteral("RptRejDatewise");
            case RegisterScreen::PartyWise:
                return QStringLiteral("RptRejPrtyWse");
            case RegisterScreen::ProductWise:
                return QStringLiteral("RptRejPrdWse");
            case RegisterScreen::Summary:
                return QStringLiteral("RptRejSummary");
            case RegisterScreen::PartyProductWise:
                return QStringLiteral("RptRejPrtyPrdWse");
            case RegisterScreen::ProductPartyWise:
                return QStringLiteral("RptRejPrdPrtyWse");
        }
        return {};
    }
    if (family == RegisterFamily::Orders) {
        switch (screen) {
            case RegisterScreen::DateWise:
                return QStringLiteral("RptSODatewise");
            case RegisterScreen::PartyWise:
                return QStringLiteral("RptSOPrtyWse");
            case RegisterScreen::ProductWise:
                return QStringLiteral("RptSOPrdWse");
            default:
                return {};
        }
    }
    switch (screen) {
        case RegisterScreen::DateWise:
            return QStringLiteral("RptVOKDatewise");
        case RegisterScreen::PartyWise:
            return QStringLiteral("RptVOKPrtyWse");
        case RegisterScreen::ProductWise:
            return QStringLiteral("RptVOKPrdWse");
        case RegisterScreen::Summary:
            return QStringLiteral("RptVOKSummary");
        case RegisterScreen::PartyProductWise:
            return QStringLiteral("RptVOKPrtyPrdWse");
        case RegisterScreen::ProductPartyWise:
            return QStringLiteral("RptVOKPrdPrtyWse");
    }
    return {};
}

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid. Within a family the rows keep the order of kOpenings.
const QList<RegisterOpening>& RegisterOpenings(RegisterFamily family) {
    static const QList<QList<RegisterOpening>> byFamily = [] {
        // The family's integer value is the index into these three lists, here and at the return.
        // A value outside 0 to 2 would index past the end, so a further family needs a larger
        // list.
        QList<QList<RegisterOpening>> out(3);
        for (const OpeningRow& r : kOpenings)
            out[int(r.family)].append({QString::fromLatin1(r.menuItem), r.kind, r.screen,
                                       QString::fromLatin1(r.caption), r.family});
        return out;
    }();
    return byFamily[int(family)];
}

std::optional<RegisterOpening> RegisterOpeningOf(int kind, RegisterScreen screen,
                                                 RegisterFamily family) {
    // The family matters because kind 125 with the date-wise screen occurs among the documents and
    // again among the rejections. A pair without a row, such as 179 party-wise, ends in nullopt.
    for (const RegisterOpening& o : RegisterOpenings(family))
        if (o.kind == kind && o.screen == screen) return o;
    return std::nullopt;
}

QString RegisterKindName(int kind, RegisterScreen screen) {
    // These two tests come before the table, so they blank names that the table does hold.
    if (screen == RegisterScreen::PartyWise && (kind == 179 || kind == 180)) return {};
    // On this screen 173 lies above the range and stays nameless, although the table calls it "GDN
    // - Process Return" for the other screens.
    if (screen == RegisterScreen::PartyProductWise && (kind < 125 || kind > 170)) return {};
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return QString::fromLatin1(k.name);
    return {};
}

// Picks the template's file name from the kind's group and the screen; an empty result means that
// the combination has none. The flag customised matters just for date-wise sales, and byDocNumbers
// just for the sales summary: 165 on the summary screen gives rptSummarySal165No.rpt with it and
// rptSummarySal165.rpt without.
QString RegisterTemplate(int kind, RegisterScreen screen, bool customised, bool byDocNumbers) {
    const KindGroup g = groupOf(kind);
    const char* name = nullptr;
    switch (screen) {
        case RegisterScreen::DateWise:
            name = g == KindGroup::ReceiptNote    ? "rptGRNReport.rpt"
                   : g == KindGroup::DispatchNote ? "rptDCReport164.rpt"
                   : g == KindGroup::Sales
                       ? (customised ? "rptSalReport165Cust.rpt" : "rptSalReport165.rpt")
                   : g == KindGroup::Purchase   ? "rptPurReportDCL.rpt"
                   : g == KindGroup::Production ? "RptIRPReport.rpt"
                   : g == KindGroup::Department ? "rptIssuDept.rpt"
                                                : nullptr;
            break;
        case RegisterScreen::PartyWise:
            // Production and department kinds have no party-wise template, so 179 or 209 ends with
            // an empty name here.
            name = g == KindGroup::ReceiptNote    ? "rptPrtyWseGRN.rpt"
                   : g == KindGroup::DispatchNote ? "rptPrtyWseDC164.rpt"
                   : g == KindGroup::Sales        ? "rptPrtyWseSal165.rpt"
                   : g == KindGroup::Purchase     ? "rptPrtyWsePur.rpt"
                                                  : nullptr;
            break;
        case RegisterScreen::ProductWise:
            name = g == KindGroup::ReceiptNote    ? "rptPrdWseGRN.rpt"
                   : g == KindGroup::DispatchNote ? "rptPrdWseDC164.rpt"
                   : g == KindGroup::Sales        ? "rptPrdWseSal165New.rpt"
                   : g == KindGroup::Purchase     ? "rptPrdWsePurDCL.rpt"
                   : g == KindGroup::Production   ? "RptIRPPrdWse.rpt"
                                                  : nullptr;
            break;
        case RegisterScreen::Summary:
            name = g == KindGroup::ReceiptNote    ? "rptGRNSummary.rpt"
                   : g == KindGroup::DispatchNote ? "rptSummary.rpt"
                   : g == KindGroup::Sales
                       ? (byDocNumbers ? "rptSummarySal165No.rpt" : "rptSummarySal165.rpt")
                   : g == KindGroup::Purchase   ? "rptSummaryDCL.rpt"
                   : g == KindGroup::Production ? "RptIRPSummary.rpt"
                                                : nullptr;
            break;
        case RegisterScreen::PartyProductWise:
            // The kind is tested as well as the group: 172 and 173 are left out of their groups,
            // and of the sales kinds just 161 and 165 qualify, so 228 gets nothing. Dispatch notes
            // and sales reuse the files of the party-wise screen.
            name = g == KindGroup::ReceiptNote && kind != 172    ? "rptPrtyPrdWseGRN.rpt"
                   : g == KindGroup::DispatchNote && kind != 173 ? "rptPrtyWseDC164.rpt"
                   : kind == 161 || kind == 165                  ? "rptPrtyWseSal165.rpt"
                   : g == KindGroup::Purchase                    ? "RptPurPrtyDCL.rpt"
                                                                 : nullptr;
            break;
        case RegisterScreen::ProductPartyWise:
            // Receipt notes other than 172 have this layout; 125 gets the file, while 128 gets an
            // empty name.
            name = g == KindGroup::ReceiptNote && kind != 172 ? "rptPrdPrtyWseGRN.rpt" : nullptr;
            break;
    }
    // The null pointer becomes an empty string, which RegisterReportRun tests before it sets the
    // file name.
    return name ? QString::fromLatin1(name) : QString();
}

QString OrderRegisterTemplate(int kind, RegisterScreen screen) {
    // With other kinds turned away here, a kind that is not sales can be taken as purchase in the
    // switch below.
    if (kind != 1 && kind != 2) return {};
    const bool sales = kind == 1;
    switch (screen) {
        case RegisterScreen::DateWise:
            return sales ? QStringLiteral("rptSOReport.rpt") : QStringLiteral("RptPOReportDCL.rpt");
        case RegisterScreen::PartyWise:
            return sales ? QStringLiteral("rptPrtyWseSO.rpt") : QStringLiteral("RptPoPrtyDCL.rpt");
        case RegisterScreen::ProductWise:
            return sales ? QStringLiteral("rptPrdWseSO.rpt") : QStringLiteral("rptPrdWsePO.rpt");
        default:
            return {};
    }
}

// Builds the conditions common to the document and rejection registers: period, company, year,
// kind and the join of a document to its lines. Both ends of the period are included, so April
// 2024 runs from >= date(2024,04,01) to <= date(2024,04,30). The result is a chain of conditions
// to which RegisterReportRun appends more, each starting with its own "and".
QString RegisterPeriodFormula(const Session& s, RegisterScreen screen, int kind, const QDate& from,
                              const QDate& to) {
    const QString company = QString::number(s.intSelNewId);
    const QString year = QString::number(s.intSelOldId);
    if (screen == RegisterScreen::DateWise || screen == RegisterScreen::Summary)
        return QStringLiteral("{Sp.docdate} >= ") + RegisterFormulaDate(from) +
               QStringLiteral(" and {Sp.docdate} <= ") + RegisterFormulaDate(to) +
               QStringLiteral(" ") + QStringLiteral(" and {SP.NewId} = ") + company +
               QStringLiteral(" and {SP.OldId} = ") + year + QStringLiteral(" and {SP.DocId} = ") +
               QString::number(kind) + QStringLiteral(" and {SP.SPId} = {SPDet.SPId}");
    // The remaining screens state the same conditions, with the join and the kind placed ahead of
    // company and year.
    return QStringLiteral("{Sp.DocDate} >= ") + RegisterFormulaDate(from) +
           QStringLiteral("and {Sp.DocDate} <= ") + RegisterFormulaDate(to) +
           QStringLiteral(" and {SP.SPId} = {SPDet.SPId} and {SP.DocId} = ") +
           QString::number(kind) + QStringLiteral(" and {SP.NewId} = ") + company +
           QStringLiteral(" and {SP.OldId} = ") + year;
}

namespace {

// The order registers: SPOrd and its lines, the title's dates as dd-MM-yyyy.
ReportRunSettings orderRegisterRun(const Session& s, const RegisterRequest& rq) {
    // The formula below is complete for an unfiltered register, with period, company, year, kind
    // and the join to the order lines. The switch then adds at most one more condition.
    ReportRunSettings run;
    run.windowState = 2;
    QString formula = QStringLiteral("{SPOrd.DocDate} >= ") + RegisterFormulaDate(rq.from) +
                      QStringLiteral(" And {SPOrd.DocDate} <= ") + RegisterFormulaDate(rq.to) +
                      QStringLiteral("  And {SPOrd.NewId} = ") + QString::number(s.intSelNewId) +
                      QStringLiteral(" And {SPOrd.OldId} = ") + QString::number(s.intSelOldId) +
                      QStringLiteral(" And {SPOrd.DocId} = ") + QString::number(rq.kind) +
                      QStringLiteral(" And {SPOrd.SPOrdId} = {SPOrdDet.SPOrdId}");
    QString heading;
    // The party counts on the party-wise screen alone and the product on the product-wise screen
    // alone. An id of 0 or less adds no condition and so lists them all; an id set for another
    // screen is ignored.
    switch (rq.screen) {
        case RegisterScreen::PartyWise:
            if (rq.partyId > 0)
                formula += QStringLiteral(" and {ActMst.ActId} = ") + QString::number(rq.partyId);
            heading = QStringLiteral("Party Wise ");
            break;
        case RegisterScreen::ProductWise:
            if (rq.productId > 0)
                formula += QStringLiteral(" and {PrdMst.PrdId} = ") + QString::number(rq.productId);
            heading = QStringLiteral("Product Wise ");
            break;
        // The date-wise screen lands here, and so do screens that orders do not have; for the
        // latter OrderRegisterTemplate gives no file.
        default:
            heading = QStringLiteral("Date Wise ");
            break;
    }
    // A party-wise request of kind 1 for April 2024 ends up with the title "Party Wise Sales Order
    // report - from 01-04-2024 to 30-04-2024".
    heading += rq.kind == 1 ? QStringLiteral("Sales Order report - from ")
                            : QStringLiteral("Purchase Order report - from ");
    run.selectionFormula = formula;
    setReportDestination(rq.output, run, false);
    const QString file = OrderRegisterTemplate(rq.kind, rq.screen);
    // Without a template the file name keeps its initial value; the run is still returned, and the
    // builder reports no error.
    if (!file.isEmpty()) run.reportFileName = templatePath(s, file);
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6, formulaSlot(QStringLiteral("CompPhone1"), s.strCompPhone));
    const QString shown = QStringLiteral("dd-MM-yyyy");
    run.formulas.insert(7, QStringLiteral("RptTitle= '") + heading + rq.from.toString(shown) +
                               QStringLiteral(" to ") + rq.to.toString(shown) + u'\'');
    // Five files in all: positions 0 and 1 come from the year's file and 2 to 4 from the masters.
    // The ranges must join without a gap or overlap.
    addDataFiles(run.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 2, 4);
    return run;
}

// How a register's title starts on each screen.
QString titleStart(RegisterScreen screen, RegisterFamily family) {
    // The text opens a quote that it does not close. RegisterReportRun adds the name and period,
    // perhaps a party, and then the closing quote when it stores the formula.
    switch (screen) {
        case RegisterScreen::DateWise:
            return QStringLiteral("RptTitle = 'Date Wise ");
        case RegisterScreen::Summary:
            return QStringLiteral("RptTitle = ' ");
        case RegisterScreen::PartyWise:
            return QStringLiteral("RptTitle = 'Party Wise ");
        case RegisterScreen::ProductWise:
        case RegisterScreen::ProductPartyWise:
            return QStringLiteral("RptTitle = 'Product Wise ");
        case RegisterScreen::PartyProductWise:
            return family == RegisterFamily::Rejections
                       ? QStringLiteral("RptTitle = 'Party Wise ")
                       : QStringLiteral("RptTitle = 'Party wise product wise ");
    }
    return {};
}

}  // namespace

ReportRunSettings RegisterReportRun(const Session& s, const RegisterRequest& rq) {
    // Orders leave before anything else is built, because what follows assumes the tables SP and
    // SPDet, while orders live in SPOrd and SPOrdDet.
    if (rq.family == RegisterFamily::Orders) return orderRegisterRun(s, rq);
    const bool rejections = rq.family == RegisterFamily::Rejections;
    ReportRunSettings run;
    run.windowState = 2;
    // Ids enter the formula as numbers only; names never do.
    QString formula = RegisterPeriodFormula(s, rq.screen, rq.kind, rq.from, rq.to);
    // Rejection registers read the same documents as the ordinary ones; this condition narrows
    // them to lines with a rejected quantity above zero.
    if (rejections) formula += QStringLiteral(" And {SpDet.Qty2} > 0");
    // Ids of 0 or less stand for no choice. Whether a chosen id is used at all depends on the
    // screen, as the switch below decides.
    const bool party = rq.partyId > 0, product = rq.productId > 0;
    // The rejection registers name what they list, the others the kind.
    QString name = RegisterKindName(rq.kind, rq.screen);
    if (rejections)
        name = rq.screen == RegisterScreen::PartyProductWise ? QStringLiteral("Rejecton")
                                                             : QStringLiteral("Rejection");
    // Kind 125 on the date-wise document screen for April 2024 gives RptTitle = 'Date Wise GRN -
    // Non-Returnable Report - from 01/04/2024 to 30/04/2024. The quote is still open at this point
    // so that the switch can append a party.
    QString title =
        titleStart(rq.screen, rq.family) + name +
        (rq.screen == RegisterScreen::Summary ? QStringLiteral(" Summary Report - from ")
                                              : QStringLiteral(" Report - from ")) +
        shownDate(rq.from) + QStringLiteral(" to ") + shownDate(rq.to);
    switch (rq.screen) {
        case RegisterScreen::DateWise: {
            // On this screen a chosen party filters just the kinds 179 and 180, and these also
            // name it in the title. For other kinds the party is ignored here.
            const bool production = rq.kind == 179 || rq.kind == 180;
            if (production && party) {
                formula += QStringLiteral(" and {SP.Act1Id} = ") + QString::number(rq.partyId);
                title += QStringLiteral(" for the party ") + rq.partyName;
            }
            break;
        }
        // The party is matched on the document's own CustId, whereas the party screens match the
        // account's ActId and the date-wise screen Act1Id. The three fields are not
        // interchangeable.
        case RegisterScreen::Summary:
            if (party)
                formula += QStringLiteral(" and {SP.CustId} = ") + QString::number(rq.partyId);
            break;
        case RegisterScreen::PartyWise:
            if (party)
                formula += QStringLiteral(" and {ActMst.ActId} = ") + QString::number(rq.partyId);
            break;
        case RegisterScreen::ProductWise:
            if (product)
                formula += QStringLiteral(" and {PrdMst.PrdId} = ") + QString::number(rq.productId);
            break;
        case RegisterScreen::PartyProductWise:
        // Both combined screens take either filter, both or neither, so the formula grows by zero
        // to two conditions. They differ in template and title, not in selection.
        case RegisterScreen::ProductPartyWise:
            if (product)
                formula += QStringLiteral(" and {PrdMst.PrdId} = ") + QString::number(rq.productId);
            if (party)
                formula += QStringLiteral(" And {ActMst.ActId} = ") + QString::number(rq.partyId);
            break;
    }
    run.selectionFormula = formula;
    setReportDestination(rq.output, run, false);
    const QString file = RegisterTemplate(rq.kind, rq.screen, rq.customised, rq.byDocNumbers);
    // A combination without a template, such as 179 party-wise, leaves the file name at its
    // initial value.
    if (!file.isEmpty()) run.reportFileName = templatePath(s, file);
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6, formulaSlot(QStringLiteral("CompPhone1"), s.strCompPhone));
    // This closes the quote opened by titleStart, so additions to the title have to come before
    // it.
    run.formulas.insert(7, title + u'\'');
    // Each register gets six files: the year's at 0 and 1, the masters at 2 to 5. Positions 6 and
    // 7 depend on kind and screen.
    addDataFiles(run.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 2, 5);
    // Positions 6 and 7 on the screens that give them: the masters for the
    // sales and purchase kinds, else no file.
    const bool givesEight =
        rejections ? rq.screen != RegisterScreen::Summary
                   : rq.screen != RegisterScreen::DateWise && rq.screen != RegisterScreen::Summary;
    // The kind is tested before the screen, so 165 gets the masters at 6 and 7 even date-wise.
    // Kind 128 gets two empty entries party-wise and stops at position 5 date-wise.
    if (readsEightFiles(rq.kind)) {
        addDataFiles(run.dataFiles, s, DataFile::Masters, 6, 7);
    } else if (givesEight) {
        // The empty names hold the positions open, and 6 goes in before 7 to keep the sequence
        // unbroken.
        run.dataFiles.insert(6, QString());
        run.dataFiles.insert(7, QString());
    }
    return run;
}

// A kind other than 0 is returned as it is. The sales registers open with 0, and their kind is
// looked up here through the settings connection, with the outcome of the look-up passed on in
// told. The result belongs in the request before RegisterReportRun is called, since that function
// puts the kind into the formula as it stands.
int RegisterRunKind(const Session& s, int kind, WriteResult& told) {
    if (kind != 0) return kind;
    return notedRead(told, [&](WriteResult& st) {
        return GetSalesDocId(s, s.cnSet, QStringLiteral("mnuSal1"), st);
    });
}

// Joins description, number and source with blanks, so "File not found", 53 and "Report" read
// "File not found 53 Report". The run settings are unused but belong to the signature, as in the
// other failure texts.
QString RegisterFailureText(const ReportError& e, const ReportRunSettings&) {
    return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}

// Returns nothing when the period is acceptable. Otherwise the refusal holds the message and the
// name of the control to focus, and the first failing test decides which.
std::optional<Refusal> CheckRegisterPeriod(const Session& s, const QDate& from, const QDate& to) {
    const UserMessage outside{kOutOfYearText, QStringLiteral("Validation Message"),
                              MsgIcon::Information};
    const QString start = QStringLiteral("dtpStartDate");
    if (!IsDateInYear(s, from)) return Refusal{outside, start};
    if (to > s.dtFinYrTo) return Refusal{outside, QStringLiteral("dtpEndDate")};
    // The start has already passed as lying in the year, so an end before the year is also a
    // reversed period. Testing it here makes the out-of-year message win: in a year from 1 April
    // 2024, a start of 10 April and an end of 20 March focus the start date.
    if (to < s.dtFinYrFr) return Refusal{outside, start};
    // A reversed period leaves the focus where it was.
    if (from > to) return Refusal{{kFromAfterToRegisterText, QString(), MsgIcon::None}, QString()};
    return std::nullopt;
}

// Lists the company's accounts by name, whatever their group. Unlike the two lists below, it can
// hand a database error to the caller.
QList<RegisterChoice> RegisterAccounts(const Session& s, std::optional<DbError>* failure) {
    return choices(
        s.cnMst,
        QStringLiteral("SELECT ActId, ActName FROM ActMst WHERE NewId = ? ORDER BY ActName"),
        {s.intSelNewId}, failure);
}

// Keeps the accounts whose group has one of the five listed types. The join drops an account whose
// group has no row in ActGrpMst. No failure pointer is passed, so an error looks like an empty
// list.
QList<RegisterChoice> RegisterPartyAccounts(const Session& s) {
    return choices(
        s.cnMst,
        QStringLiteral("SELECT ActMst.ActId, ActMst.ActName FROM ActMst, ActGrpMst WHERE "
                       "ActMst.NewId = ? AND ActMst.ActGrpId = ActGrpMst.ActGrpId AND "
                       "ActGrpType IN ('ASST', 'EMPLY', 'PRTY', 'CASH', 'LIAB') ORDER "
                       "BY ActMst.ActName"),
        {s.intSelNewId});
}

// As with the party accounts, a failed query cannot be told from a company without products.
QList<RegisterChoice> RegisterProducts(const Session& s) {
    return choices(
        s.cnMst,
        QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName"),
        {s.intSelNewId});
}

// The stored name is trimmed and raised to capitals in the SQL, the typed one in findByName, so
// case and outer blanks do not matter. Where names repeat, the lowest ActId wins. The result is 0
// for blank text and for an unknown name alike, and RegisterReportRun reads 0 as no filter.
long long FindRegisterParty(const Session& s, const QString& text) {
    return findByName(s,
                      QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND "
                                     "upper(trim(ActName)) = ? ORDER BY ActId LIMIT 1"),
                      text);
}

// Follows the same rules as the party look-up: the lowest PrdId wins among equal names, and 0
// means blank or not found.
long long FindRegisterProduct(const Session& s, const QString& text) {
    return findByName(s,
                      QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND "
                                     "upper(trim(PrdName)) = ? ORDER BY PrdId LIMIT 1"),
                      text);
}

// Builds a register with a fixed kind, 165, and a fixed template, so it needs neither
// RegisterRunKind nor RegisterTemplate. The caller gives just the period, a party and the output.
ReportRunSettings SalesRegisterReportRun(const Session& s, const QDate& from, const QDate& to,
                                         long long partyId, const PrintOutput& output) {
    ReportRunSettings run;
    run.windowState = 2;
    run.reportFileName = templatePath(s, kSalesRegisterTemplate);
    run.selectionFormula = QStringLiteral("{SP.DocId} = 165 and {SP.DocDate} >= ") +
                           RegisterFormulaDate(from) + QStringLiteral(" and {SP.DocDate} <= ") +
                           RegisterFormulaDate(to);
    // A party id of 0 or less lists all parties. The condition goes in ahead of the join to the
    // lines, which closes the formula.
    if (partyId > 0)
        run.selectionFormula += QStringLiteral(" and {SP.Act1Id} = ") + QString::number(partyId);
    run.selectionFormula += QStringLiteral(" and {SP.SPId} = {SPDet.SPId}");
    setReportDestination(output, run, false);
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    // Slots 6 and 7 hold the state and the phone here, while RegisterReportRun uses them for the
    // phone and the title. This run sets no title formula.
    run.formulas.insert(6, formulaSlot(QStringLiteral("CompState"), s.strCompState));
    run.formulas.insert(7, QStringLiteral("CompPhone='") + s.strCompPhone + u'\'');
    // Four files suffice here, the year's at 0 and 1 and the masters at 2 and 3.
    addDataFiles(run.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 2, 3);
    return run;
}

// Takes its wording from the shared printing failure text, not from RegisterFailureText, so the
// two kinds of register can report the same error differently.
QString SalesRegisterFailureText(const ReportError& e, const ReportRunSettings& run) {
    return MissingFileOrPrintingFailure(e, run);
}

}  // namespace hal
