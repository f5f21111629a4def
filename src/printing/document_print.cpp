/*
 * Builds the print runs of the program's documents from a request, the session's company data and
 * the chosen output. A run comes back as a message that stops the print, a text layout, or report
 * settings: a template path, a selection formula, numbered formula slots and numbered data files.
 * The builders print and show nothing themselves; those that look things up put failures met on
 * the way into the caller's WriteResult. Text layouts of entry documents are printed by a separate
 * function, through a port, and small functions word the failures of a report run.
 */
#include "printing/document_print.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/common_messages.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "printing/invoice_text.h"
#include "printing/job_work_challan.h"
#include "printing/print_formats.h"
#include "printing/print_settings.h"
#include "printing/text_primitives.h"

namespace hal {
namespace {

constexpr int kFormatGraphic = 1;
constexpr int kFormatText = 2;

// The name must bring its own equals sign: "CSTNo=" with the value 12 gives CSTNo='12'.
QString quoted(const char* name, const QString& value) {
    return QLatin1String(name) + u'\'' + value + u'\'';
}

// Kept as a static inside the function so that it is constructed on first use, even when
// setProcessChallanPrinter is called while other static objects are still being set up. It is
// empty until then, which PrintEntryDocumentLayout tests for.
ProcessChallanPrinter& processPrinter() {
    static ProcessChallanPrinter printer;
    return printer;
}

// The builders have no prompter, so the reason for not printing travels in the run itself.
PrintRun stop(const QString& text, const QString& title) {
    PrintRun run;
    run.kind = PrintRun::Stop;
    run.message = {text, title, MsgIcon::Information};
    return run;
}

// Slots 1 to 7 of the order, schedule and bill-of-material templates.
void orderCompanyFormulas(const Session& s, QMap<int, QString>& f) {
    // Inserting under a number already in the map replaces its value, so a builder that calls this
    // adds its own formulas from slot 8 on.
    companyAddressFormulas(s, f);
    f.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    f.insert(6, formulaSlot(QStringLiteral("CompState"), s.strCompState));
    f.insert(7, quoted("CompPhone=", s.strCompPhone));
}

PrintRun reportRun(const Session& s, const QString& templateName, const QString& selection) {
    PrintRun run;
    run.kind = PrintRun::Report;
    run.settings.windowState = 2;
    // An empty name leaves the template path unset, for builders that choose the template
    // afterwards or have none for the kind of document.
    if (!templateName.isEmpty()) run.settings.reportFileName = templatePath(s, templateName);
    run.settings.selectionFormula = selection;
    return run;
}

}  // namespace

// --- RptPrnBill

const QStringList& exciseBillCopyCaptions() {
    static const QStringList captions = {QStringLiteral("Orignal for buyer"),
                                         QStringLiteral("Duplicate"), QStringLiteral("Triplicate"),
                                         QStringLiteral("Quadraplicate")};
    return captions;
}

// Works with two documents: the main report selects lngSalId, while the totals in words and the
// subreport belong to lngPurBId. The copy counts from 0 and matters to one template only.
PrintRun BuildExciseBillRun(const Session& s, const ExciseBillRequest& r, const PrintOutput& out,
                            int copy, WriteResult& told) {
    // Leaves before the file name check and the queries, since a text bill needs neither. The run
    // says that a text layout is due but sets no layout number.
    if (r.textBill && out.destination == OutputDestination::Printer &&
        out.mode == PrinterMode::Text) {
        PrintRun run;
        run.kind = PrintRun::TextLayout;
        return run;
    }
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    // Duty is summed line by line: lines with ExPUnit 2.5 and Qty 4, and ExPUnit 1 and Qty 10,
    // give 10 + 10 = 20. A failed read is recorded in told and the run is still built.
    const double duty = GetSqlNumberNoted(
        s.cnDat,
        QStringLiteral("Select Sum(ExPUnit * Qty) From Sp, SpDet Where Sp.SpId = ? And Sp.SpId "
                       "= SpDet.SpId"),
        {r.lngPurBId}, told);
    const double cess = GetSqlNumberNoted(
        s.cnDat,
        QStringLiteral("select sum(EcessVal) from SP, SPDet where SP.SPId = SPDet.SPId and "
                       "SP.SPId = ?"),
        {r.lngPurBId}, told);
    // Only document kind 2 reads its template name from the settings; the others use the fixed
    // one.
    const QString name =
        r.intDocId == 2 ? ReadPrnFrmtName(s.cnSet, s.intSelNewId, kFormatGraphic, r.intDocId, told)
                        : kExciseTradingTemplate;
    // No name is passed because reportRun would skip an empty one; the path is set below whatever
    // name was found.
    PrintRun run =
        reportRun(s, QString(), QStringLiteral("{SP.SPId} = ") + QString::number(r.lngSalId));
    ReportRunSettings& st = run.settings;
    // No check that the file exists: the runner reports a missing template.
    st.reportFileName = templatePath(s, name);
    setReportDestination(out, st, false);
    auto& f = st.formulas;
    companyAddressFormulas(s, f);
    f.insert(5, quoted("CSTNo=", s.strCompCSTNo));
    f.insert(6, quoted("InWordsTotDuty=", AmountInWords(duty, kWordsIndian)));
    f.insert(7, quoted("ExRegNo=", CompanyMasterText(s, "ExRegNo", told)));
    f.insert(8, quoted("ECCNo=", CompanyMasterText(s, "EccNo", told)));
    f.insert(10, quoted("TotECInWords=", AmountInWords(cess, kWordsIndian)));
    if (sameTemplateName(name, "RPTEXTRDKV.RPT")) {
        static const QStringList copies = {
            QStringLiteral("Orignal for buyer"), QStringLiteral("Duplicate for transport"),
            QStringLiteral("Triplicate "), QStringLiteral("Quadraplicate")};
        // value() gives an empty text for a copy outside 0 to 3 instead of reading past the list:
        // copy 1 gives Copies = 'Duplicate for transport', copy 4 gives Copies = ''.
        f.insert(12, QStringLiteral("Copies = '") + copies.value(copy) + u'\'');
    }
    // The number ranges follow on without a gap, 0 to 1, 2 to 10, then 11; changing the end of one
    // means moving those after it.
    addDataFiles(st.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(st.dataFiles, s, DataFile::Masters, 2, 10);
    addDataFiles(st.dataFiles, s, DataFile::System, 11, 11);
    st.subreportName = kPurchaseBillSubreport;
    // The subreport has its own selection and its own data file numbers, which start again at 0.
    st.subreportSelection = QStringLiteral("{SP.SPId} = ") + QString::number(r.lngPurBId);
    addDataFiles(st.subreportDataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(st.subreportDataFiles, s, DataFile::Masters, 2, 5);
    return run;
}

QString exciseBillFailureText(const ReportError& e, const ReportRunSettings& run) {
    // The builder does not look for the template, so a missing one first shows up here, and the
    // text names the full path that was tried. Other errors give description, number and source.
    if (e.number == report_error::kCannotOpenTemplate)
        return QStringLiteral("Following file is missing.\r\n\r\n") + run.reportFileName;
    return QStringLiteral("(Printing) ") + e.description + u' ' + QString::number(e.number) + u' ' +
           e.source;
}

// --- RptVOKBill

namespace {

// The kinds of the challan windows: for sale (128, 209), for process (130,
// 219) and for resale (131). Their print is a delivery challan: it carries
// that title when the company set no heading, and the GSTINs and the goods'
// value (the template's "Challan" lines).
bool deliveryChallan(int docId) {
    return docId == 128 || docId == 209 || docId == 130 || docId == 219 || docId == 131;
}
const QString kDeliveryChallanTitle = QStringLiteral("DELIVERY CHALLAN");

}  // namespace

// Text on a printer is settled first and returns a layout number for PrintEntryDocumentLayout; any
// other output becomes a report run. Both ways take their format from the settings and stop with a
// message when none is set.
PrintRun BuildEntryDocumentRun(const Session& s, const EntryDocumentRequest& r,
                               const PrintOutput& out, WriteResult& told) {
    if (out.destination == OutputDestination::Printer && out.mode == PrinterMode::Text) {
        // The rows with OldId 2 hold a layout number in FrmtName, so the name column is read as a
        // number here. Zero or less counts as no format defined.
        const int layout = int(GetSqlNumberNoted(
            s.cnSet,
            QStringLiteral(
                "Select FrmtName from PrnFrmt where NewId = ? And OldId = 2 And DocId = ?"),
            {s.intSelNewId, r.intDocId}, told));
        if (layout <= 0)
            return stop(kDefinePrintingFormatText, QStringLiteral("Information Message"));
        PrintRun run;
        // A positive number other than these three returns the run as constructed, with no layout
        // and no message.
        if (layout == kLayoutJobWorkChallan || layout == kLayoutDispatchForProcess ||
            layout == kLayoutProcessChallan) {
            run.kind = PrintRun::TextLayout;
            run.layout = layout;
        }
        return run;
    }
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    // The look-up gets a result of its own because a failure written straight into told would mark
    // told as failed. noteFailure keeps it as a note and leaves told.ok alone, so whether the
    // print goes on depends on the name found.
    WriteResult found;
    const std::array<QString, 3> format = GetDocPrintFormat(s, r.intDocId, kFormatGraphic, found);
    told.noteFailure(found);
    if (format[0].isEmpty())
        return stop(QStringLiteral("Please set Report File"), QStringLiteral("Validation Message"));
    // The second condition ties the lines to their document: for spId 57 the formula reads
    // {Sp.SPId} = 57 and {SP.SPId} = {SPDet.SPId}.
    PrintRun run = reportRun(s, format[0],
                             QStringLiteral("{Sp.SPId} = ") + QString::number(r.spId) +
                                 QStringLiteral(" and {SP.SPId} = {SPDet.SPId}"));
    ReportRunSettings& st = run.settings;
    setReportDestination(out, st);
    auto& f = st.formulas;
    companyFormulas(s, f);
    f.insert(8, quoted("LST=", s.strCompSSTNo));
    f.insert(9, quoted("CST=", s.strCompCSTNo));
    // The words come ready from the request and only the ending is added: "Ten" gives RIW = 'Ten
    // only'.
    f.insert(10, QStringLiteral("RIW = '") + r.amountInWords + QStringLiteral(" only'"));
    const bool challan = deliveryChallan(r.intDocId);
    // A heading of spaces counts as none for a challan, but a heading that is set goes in
    // untrimmed. Other kinds keep a blank heading: kind 128 without one prints DELIVERY CHALLAN,
    // kind 179 prints none.
    const QString heading =
        challan && format[1].trimmed().isEmpty() ? kDeliveryChallanTitle : format[1];
    f.insert(11, QStringLiteral("RptHdng = '") + heading + u'\'');
    if (challan) f.insert(12, formulaSlot(QStringLiteral("Challan"), QStringLiteral("1")));
    // Kinds 179 and 180 end at data file 3 where the others go on to 6.
    const bool production = r.intDocId == 179 || r.intDocId == 180;
    addDataFiles(st.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(st.dataFiles, s, DataFile::Masters, 2, production ? 3 : 6);
    return run;
}

// A later call replaces the printer set before. It must have run before a layout other than the
// job work challan is printed.
void setProcessChallanPrinter(ProcessChallanPrinter printer) {
    processPrinter() = std::move(printer);
}

WriteResult PrintEntryDocumentLayout(Session& s, long long spId, int docId, int layout,
                                     TextPrinterPort& port) {
    // The job work challan is printed directly; each other layout goes to the registered printer,
    // which gets the layout number and has to tell them apart.
    if (layout == kLayoutJobWorkChallan) return PrintJobWorkChallan(s, spId, docId, layout, port);
    if (!processPrinter()) {
        WriteResult st;
        // Failing with a UserMessage gives the result its own report, so show() uses this title
        // and icon and not the caller's.
        st.fail(UserMessage{kScreenNotAvailableMessage, kTitleInformation, MsgIcon::Information});
        return st;
    }
    return processPrinter()(s, spId, docId, layout, port);
}

// --- RptQuotBill

PrintRun BuildQuotationRun(const Session& s, const QuotationRequest& r, const PrintOutput& out,
                           WriteResult& told) {
    // Settled before the format look-up, so a quotation prints as text even when no graphic format
    // is set. The layout is the text mode chosen with the output.
    if (out.destination == OutputDestination::Printer && out.mode == PrinterMode::Text) {
        PrintRun run;
        run.kind = PrintRun::TextLayout;
        run.layout = out.textMode;
        return run;
    }
    const QString name = ReadPrnFrmtName(s.cnSet, s.intSelNewId, kFormatGraphic, r.intDocId, told);
    // Checked before the file name, so a user who lacks both is told about the format first.
    if (name.isEmpty()) return stop(kNoGraphicFormatText, QStringLiteral("Validation Message"));
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    PrintRun run = reportRun(s, name, QStringLiteral("{Sp.SPId} = ") + QString::number(r.spId));
    ReportRunSettings& st = run.settings;
    setReportDestination(out, st);
    auto& f = st.formulas;
    companyAddressFormulas(s, f);
    f.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    f.insert(6, formulaSlot(QStringLiteral("Compstate"), s.strCompState));
    f.insert(7, quoted("CompPhone=", s.strCompPhone));
    f.insert(8, quoted("LST=", s.strCompSSTNo));
    f.insert(9, quoted("CST=", s.strCompCSTNo));
    // The amount and caption slots compare the name trimmed; the data files
    // compare it as it stands.
    const QString trimmed = name.trimmed();
    // Slot 10 serves two templates: the amount in words for this one, the first part caption for
    // the next.
    if (sameTemplateName(trimmed, "RPTQTNNEW.RPT"))
        f.insert(10, quoted("AmtInWords=", AmountInWords(r.dblQtnNet, kWordsIndian)));
    if (sameTemplateName(trimmed, "RPTQTN3PART.RPT")) {
        std::optional<QSqlRecord> caps = FirstRecord(
            s.cnMst2,
            QStringLiteral("Select Cap1, Cap2, Cap3, Cap4, Cap5 from PrdCaption where NewId = ?"),
            {s.intSelNewId});
        // Cap1 to Cap5 go to slots 10 to 14 as Part1= to Part5=, so i = 2 fills slot 12 with
        // Part3=. Without a PrdCaption record the five slots stay unset.
        if (caps)
            for (int i = 0; i < 5; ++i)
                f.insert(10 + i, QStringLiteral("Part%1='").arg(i + 1) +
                                     ZTISNullStr(caps->value(i)) + u'\'');
    }
    auto& d = st.dataFiles;
    addDataFiles(d, s, DataFile::Year, 0, 1);
    // The data files differ by template in number and order: 0 to 14 with a year file last, 0 to
    // 12 with masters to the end, or 0 to 14 with a year file in the middle at 6.
    if (sameTemplateName(name, "RPTQUOTVOK.RPT")) {
        addDataFiles(d, s, DataFile::Masters, 2, 13);
        addDataFiles(d, s, DataFile::Year, 14, 14);
    } else if (sameTemplateName(name, "RPTQTNNEW.RPT")) {
        addDataFiles(d, s, DataFile::Masters, 2, 12);
    } else {
        addDataFiles(d, s, DataFile::Masters, 2, 5);
        addDataFiles(d, s, DataFile::Year, 6, 6);
        addDataFiles(d, s, DataFile::Masters, 7, 14);
    }
    st.subreportName = kQuotationTermsSubreport;
    st.subreportSelection = QStringLiteral("{Sp.SPId} = ") + QString::number(r.spId);
    // Here the masters file comes first, at 0, and the year files follow, the reverse of the main
    // report.
    addDataFiles(st.subreportDataFiles, s, DataFile::Masters, 0, 0);
    addDataFiles(st.subreportDataFiles, s, DataFile::Year, 1, 2);
    return run;
}

// Takes the same arguments as exciseBillFailureText, though it has no use for the run's settings.
QString quotationFailureText(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("Following internal error has occured\r\r") + e.description +
           QStringLiteral(" Source: ") + e.source + u' ' + QString::number(e.number);
}

// --- RptSO

QString orderCaption(int docId) {
    switch (docId) {
        case 2:
            return QStringLiteral("Purchase Order Report");
        case 5:
            return QStringLiteral("Buying Requisition Report");
        // Kind 1 lands here together with every unlisted kind; BuildOrderRun, in contrast, gives
        // an unlisted kind no heading.
        default:
            return QStringLiteral("Sales Order Report");
    }
}

PrintRun BuildOrderRun(const Session& s, const OrderRequest& r, const PrintOutput& out,
                       WriteResult& told) {
    // As for entry documents, a failed look-up becomes a note in told, and an empty name is what
    // stops the print.
    WriteResult found;
    const QString name = GetPrintFormatFile(s, r.intDocId, found);
    told.noteFailure(found);
    if (name.isEmpty())
        return stop(QStringLiteral("Please set Report File"), QStringLiteral("Validation Message"));
    // Comes after the template check but before the company text is read, so a stopped print skips
    // that query.
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    const QString id = QString::number(r.spId);
    PrintRun run = reportRun(s, name,
                             QStringLiteral("{SPOrd.SPOrdId} = ") + id +
                                 QStringLiteral(" and {SPOrd.SPOrdId} = {SPOrdDet.SPOrdId}"));
    ReportRunSettings& st = run.settings;
    setReportDestination(out, st, false);
    auto& f = st.formulas;
    orderCompanyFormulas(s, f);
    const char* heading = r.intDocId == 2   ? "PURCHASE ORDER"
                          : r.intDocId == 5 ? "BUYING REQUISITION"
                          : r.intDocId == 1 ? "SALES ORDER"
                                            : nullptr;
    // A kind other than 1, 2 or 5 leaves slot 8 out of the map altogether, rather than sending an
    // empty heading.
    if (heading) f.insert(8, QStringLiteral("RptHdng = '") + QLatin1String(heading) + u'\'');
    f.insert(9, formulaSlot(QStringLiteral("CST"), s.strCompCSTNo));
    f.insert(10, formulaSlot(QStringLiteral("LST"), s.strCompSSTNo));
    f.insert(11, formulaSlot(QStringLiteral("ECCCODE"), CompanyMasterText(s, "EccNo", told)));
    // The words and the ending are both in capitals here: "Ten" gives RIW = 'TEN ONLY'.
    f.insert(12, QStringLiteral("RIW = '") + r.amountInWords.toUpper() + QStringLiteral(" ONLY'"));
    addDataFiles(st.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(st.dataFiles, s, DataFile::Masters, 2, 6);
    addDataFiles(st.dataFiles, s, DataFile::System, 7, 7);
    st.subreportName = QStringLiteral("SubRptTerm");
    // The subreport selects the same order as the main report, so both must be built from the one
    // id.
    st.subreportSelection = QStringLiteral("{SPOrd.SPOrdId} = ") + id;
    addDataFiles(st.subreportDataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(st.subreportDataFiles, s, DataFile::Masters, 2, 2);
    return run;
}

// --- RptSOSch

QString scheduleCaption(int docId) {
    switch (docId) {
        case 1:
            return QStringLiteral("Sales Order Schedule Report");
        case 2:
            return QStringLiteral("Purchase Order Schedule Report");
        default:
            return QStringLiteral("Sales Order Report");
    }
}

// Takes no WriteResult because it makes no look-up that could fail: the template name is fixed.
PrintRun BuildScheduleRun(const Session& s, const ScheduleRequest& r, const PrintOutput& out) {
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    const QString id = QString::number(r.spId);
    // Decides both the template and the heading. An unlisted kind gets neither, while its
    // selection, company slots and data files are still filled.
    const bool known = r.intDocId == 1 || r.intDocId == 2;
    PrintRun run =
        reportRun(s, known ? QStringLiteral("rptSOSch.rpt") : QString(),
                  QStringLiteral("{SPOrdSch.SPOrdSchId} = ") + id +
                      QStringLiteral(" and {SPOrdSch.SPOrdSchId} = {SPOrdSchD.SPOrdSchId}"));
    ReportRunSettings& st = run.settings;
    setReportDestination(out, st, false);
    orderCompanyFormulas(s, st.formulas);
    if (known)
        st.formulas.insert(8, QStringLiteral("RptHdng = '") +
                                  (r.intDocId == 1 ? QStringLiteral("SALES ORDER SCHEDULE")
                                                   : QStringLiteral("PURCHASE ORDER SCHEDULE")) +
                                  u'\'');
    addDataFiles(st.dataFiles, s, DataFile::Year, 0, 3);
    addDataFiles(st.dataFiles, s, DataFile::Masters, 4, 5);
    return run;
}

// --- RptBom

PrintRun BuildBomRun(const Session& s, const BomRequest& r, const PrintOutput& out) {
    // Nothing here depends on a document kind: template, selection pattern and data files are
    // fixed, and only the id, company data and output vary.
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    const QString id = QString::number(r.bom1Id);
    PrintRun run = reportRun(s, QStringLiteral("rptBom23.rpt"),
                             QStringLiteral("{BOM1.BOM1Id} = ") + id +
                                 QStringLiteral(" and {BOM1.BOM1Id} = {BOM2.BOM1Id}"));
    ReportRunSettings& st = run.settings;
    setReportDestination(out, st, false);
    orderCompanyFormulas(s, st.formulas);
    // Main report and subreport both read masters files only, with no year file.
    addDataFiles(st.dataFiles, s, DataFile::Masters, 0, 5);
    st.subreportName = QStringLiteral("BOM3");
    // The main report joins BOM1 to BOM2 and the subreport joins the same BOM1 record to BOM3. For
    // id 12 both selections start with {BOM1.BOM1Id} = 12.
    st.subreportSelection = QStringLiteral("{BOM1.BOM1Id} = ") + id +
                            QStringLiteral(" and {BOM1.BOM1Id} = {BOM3.BOM1Id}");
    addDataFiles(st.subreportDataFiles, s, DataFile::Masters, 0, 3);
    return run;
}

// --- RptStock

QString stockCaption(int docId) {
    switch (docId) {
        case 85:
            return QStringLiteral("opening Stock");
        case 82:
            return QStringLiteral("Shortage Of Stock");
        case 83:
            return QStringLiteral("Excess Of Stock");
        // Unlisted kinds get a general caption; BuildStockRun likewise sets no template for them.
        default:
            return QStringLiteral("Report View");
    }
}

PrintRun BuildStockRun(const Session& s, const StockRequest& r, const PrintOutput& out) {
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    // Starts without template or selection, because both depend on the kind: 85 is the opening
    // stock, 82 and 83 share one template. Another kind keeps just the destination and the company
    // slots.
    PrintRun run = reportRun(s, QString(), QString());
    ReportRunSettings& st = run.settings;
    setReportDestination(out, st, false);
    auto& f = st.formulas;
    companyAddressFormulas(s, f);
    f.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    if (r.intDocId == 85) {
        // The session's intSelNewId and intSelOldId are part of the filter, and the conditions
        // below only narrow it. With 3 and 2 there, products "4,9" and party 7, it ends:
        // {OpStk.NewId} = 3 and {OpStk.OldId} = 2 and {OpStk.RefId} = 1 and {OpStk.PrdId} in [4,9]
        // and {OpStk.ActId} = 7.
        QString sel = QStringLiteral("{OpStk.DocId} = 85 And {OpStk.NewId} = ") +
                      QString::number(s.intSelNewId) + QStringLiteral(" and {OpStk.OldId} = ") +
                      QString::number(s.intSelOldId) + QStringLiteral(" and {OpStk.RefId} = 1");
        // The word NOT stands for no limit on products; anything else must be a comma-separated
        // list of ids, as it goes between the brackets unchanged.
        if (r.strPrdIds != QStringLiteral("NOT"))
            sel += QStringLiteral(" and {OpStk.PrdId} in [") + r.strPrdIds + u']';
        // A party id below 1 means every party.
        if (r.lngPrtyId >= 1)
            sel += QStringLiteral(" and {OpStk.ActId} = ") + QString::number(r.lngPrtyId);
        st.selectionFormula = sel;
        st.reportFileName = templatePath(s, QStringLiteral("RptOpStk23.rpt"));
        addDataFiles(st.dataFiles, s, DataFile::Masters, 0, 0);
        addDataFiles(st.dataFiles, s, DataFile::Year, 1, 1);
        addDataFiles(st.dataFiles, s, DataFile::Masters, 2, 3);
    } else if (r.intDocId == 82 || r.intDocId == 83) {
        // For these two kinds lngTemp alone picks the record; the product list and the party are
        // not used.
        st.selectionFormula = QStringLiteral("{SF1.SF1Id} = ") + QString::number(r.lngTemp);
        st.reportFileName = templatePath(s, QStringLiteral("RptShortStk.rpt"));
        // The heading takes slot 6 because this builder fills the company slots only up to 5.
        f.insert(6, r.intDocId == 82 ? QStringLiteral("RptHdng='Shortage Of Stock'")
                                     : QStringLiteral("RptHdng='Excess Of Stock'"));
        addDataFiles(st.dataFiles, s, DataFile::Year, 0, 1);
        addDataFiles(st.dataFiles, s, DataFile::Masters, 2, 3);
    }
    return run;
}

// Gives the number before the description: number 7 with "Disk full" reads Printing 7 Disk full.
QString printingFailureText(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("Printing ") + QString::number(e.number) + u' ' + e.description;
}

// Differs from printingFailureText in its first word only, so a change to one form usually belongs
// in both.
QString displayingFailureText(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("Displaying ") + QString::number(e.number) + u' ' + e.description;
}

}  // namespace hal
