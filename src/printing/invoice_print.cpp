/*
 * Turns an invoice print request and the choices made in the dialog into runs and carries them
 * out. RunInvoicePrint goes through the wanted copies; for each one BuildInvoiceRun settles
 * destination, template, formula slots and data files as a plain value, which is then applied to
 * the report runner or handed to a text layout. Formulas sit in a map keyed by slot number, so a
 * later insert replaces an earlier one and the order of the helper calls matters. The caller's
 * state carries the last template and the supplier code run from one run to the next.
 */
#include "printing/invoice_print.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/money.h"
#include "printing/excise_invoice_layout.h"
#include "printing/print_settings.h"
#include "printing/report_template.h"
#include "printing/tax_invoice_layout.h"
#include "printing/text_primitives.h"

namespace hal {
namespace {

// A caption such as "1,488.02" or "1488.02" as a currency amount.
double captionAmount(const QString& caption) {
    QString t = caption.trimmed();
    t.remove(u',');
    return t.toDouble();
}

// amountInWords by the remark rule: the plain number wording when the
// invoice carries a remark.
QString remarkWords(const InvoicePrintRequest& r) {
    // Without captions there is no amount to spell and no remark to test, so the caller's words go
    // through unchanged.
    if (!r.figures) return r.amountInWords;
    const double net = captionAmount(r.figures->net);
    return r.figures->remark.isEmpty() ? AmountInWords(net, kWordsIndian)
                                       : NumberInWords(net, kWordsIndian);
}

// Field numbers start at 1 while the formula names start at 0: callers put field n under Ext(n-1),
// so field 1 becomes Ext0 and field 11 becomes Ext10.
QString extraField(const Session& s, long long spId, int n, WriteResult& told) {
    return GetSqlTextNoted(
        s.cnDat, QStringLiteral("select SPFldVal from SPFldDet where SpId = ? and SPFldId = ?"),
        {spId, n}, told);
}

// Slots 12 and 13 by the bank the invoice names.
void bankCaptions(const Session& s, long long spId, QMap<int, QString>& formulas,
                  WriteResult& told) {
    // An invoice may have several SpBoci rows; just the one with the lowest SPBOCIId decides the
    // captions.
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("select BOCIId, ActId from SpBoci where SpId = ? "
                                          "order by SPBOCIId"),
                           {spId});
    const bool found = q.isActive() && q.next();
    // With no row both ids become 0 and the lookup of the setting still runs with them.
    const QVariant bociId = found ? q.value(0) : QVariant(0);
    const QVariant actId = found ? q.value(1) : QVariant(0);
    const int setting = int(GetSqlNumberNoted(
        s.cnMst, QStringLiteral("select PrintSet from BankSet where ActId = ? and BociId = ?"),
        {actId, bociId}, told));
    const QString country = QStringLiteral("COUNTRY OF ORIGIN INDIA");
    const QString beneficiary = QStringLiteral("DETAILS OF ULTIMATE BENEFICIARY");
    // Setting 1 prints both captions, 2 the country alone and 3 the beneficiary alone. The caption
    // that is not wanted is written as empty text instead of being skipped, so it also replaces
    // whatever the slot held before.
    switch (setting) {
        case 1:
            formulas.insert(12, formulaSlot(QStringLiteral("BCntryCap"), country));
            formulas.insert(13, formulaSlot(QStringLiteral("BBeneCap"), beneficiary));
            break;
        case 2:
            formulas.insert(12, formulaSlot(QStringLiteral("BCntryCap"), country));
            formulas.insert(13, formulaSlot(QStringLiteral("BBeneCap"), QString()));
            break;
        case 3:
            formulas.insert(12, formulaSlot(QStringLiteral("BCntryCap"), QString()));
            formulas.insert(13, formulaSlot(QStringLiteral("BBeneCap"), beneficiary));
            break;
        // Any other setting leaves slots 12 and 13 as they were. In a list run they then keep Ext4
        // and Ext5.
        default:
            break;
    }
}

// With `empty` the four slots are still written, but with empty text. That makes a second call
// able to blank the words of the first, which formatModeTemplate uses for RptSalEx6.rpt.
void wordsSlots(const InvoicePrintRequest& r, QMap<int, QString>& f, bool empty = false) {
    f.insert(23, formulaSlot(QStringLiteral("InWordEx "), empty ? QString() : r.strEXInWord));
    f.insert(24, formulaSlot(QStringLiteral("InWordECess "), empty ? QString() : r.strECessInWord));
    f.insert(25,
             formulaSlot(QStringLiteral("InWordHECess "), empty ? QString() : r.strHECessInWord));
    f.insert(26, formulaSlot(QStringLiteral("InWordTax "), empty ? QString() : r.strTaxInWord));
}

// The GST of the invoice under its own names, for a template that prints
// them: the CGST (kept where a line keeps its tax), SGST, IGST and cess
// totals of the lines, each with its words, the company's GSTIN, and
// GSTBill, which tells the template to print these in place of the excise
// and tax lines and the sales-tax numbers, and the amount in figures whose
// words the run prints (`total`, empty when the caller gave only words). An
// invoice without SGST, IGST or cess is not a GST invoice and gets none.
void gstFormulas(const Session& s, long long spId, const QString& templateName,
                 const QString& total, QMap<int, QString>& f, WriteResult& told) {
    // The template is loaded just to ask whether it knows GSTBill. The result stays local, so a
    // template that cannot be loaded ends here without a note in `told` and gets no GST slots, the
    // same as one that lacks the formula.
    WriteResult loaded;
    const std::optional<ReportTemplate> t = loadReportTemplate(templateName, loaded);
    if (!t || !t->acceptsFormula(QStringLiteral("GSTBill"))) return;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("select sum(STax1Val), sum(SGSTVal), sum(IGSTVal), "
                                          "sum(CESSVal) from SPDet where SPId = ?"),
                           {spId});
    // A sum without grouping returns one row even for an invoice without lines, so a missing row
    // here means that the query failed.
    if (!q.isActive() || !q.next()) {
        told.note(LabelledErrorMessage(QStringLiteral("(GST of the invoice) "), kTitleInformative,
                                       MsgIcon::Exclamation, q, s.cnDat));
        return;
    }
    const Money cgst = Money::fromVariant(q.value(0)), sgst = Money::fromVariant(q.value(1)),
                igst = Money::fromVariant(q.value(2)), cess = Money::fromVariant(q.value(3));
    // CGST is left out of this test because it shares its column with the ordinary tax of a line;
    // a sum there alone does not show a GST invoice.
    if (sgst.isZero() && igst.isZero() && cess.isZero()) return;
    // The switch is set after the exits above, so a template sees GSTBill together with the
    // amounts and never without them.
    f.insert(30, formulaSlot(QStringLiteral("GSTBill"), QStringLiteral("1")));
    // The company's GSTIN is kept as its CST number; a template of the list
    // gets it too.
    f.insert(39, QStringLiteral("CST='") + s.strCompCSTNo + u'\'');
    f.insert(40, formulaSlot(QStringLiteral("InvTotal"), total));
    const std::pair<const char*, Money> parts[] = {
        {"CGST", cgst}, {"SGST", sgst}, {"IGST", igst}, {"GSTCess", cess}};
    // Each part takes two slots, amount and then words: CGST 31 and 32, SGST 33 and 34, IGST 35
    // and 36, GSTCess 37 and 38. The order of the array therefore fixes the numbers, and a fifth
    // part would overwrite slots 39 and 40 set above.
    int slot = 31;
    for (const auto& [name, amount] : parts) {
        const QString n = QString::fromLatin1(name);
        // A zero part still uses up its two slots, with empty text, so the numbers of the parts
        // after it do not shift.
        const bool shown = !amount.isZero();
        f.insert(slot++,
                 formulaSlot(n + QStringLiteral("Amt"), shown ? amount.toString() : QString()));
        f.insert(slot++,
                 formulaSlot(QStringLiteral("InWord") + n,
                             shown ? AmountInWords(amount.toDouble(), kWordsIndian) : QString()));
    }
}

// The data files and further slots of a template run in format mode.
void formatModeTemplate(const Session& s, const InvoicePrintRequest& r, const QString& name,
                        ReportRunSettings& run, WriteResult& told) {
    // The numbers are first and last positions of the template's tables, and the ranges of a
    // branch must join without gap or overlap. RptSalEx3.rpt, for instance, gets Year 0-1, Masters
    // 2-9, Year 10 and Masters 11-12, thirteen files in all.
    auto& d = run.dataFiles;
    addDataFiles(d, s, DataFile::Year, 0, 1);
    if (sameTemplateName(name, "RptSalCom1.rpt") || sameTemplateName(name, "RptSalCom2.rpt")) {
        addDataFiles(d, s, DataFile::Masters, 2, 5);
    } else if (sameTemplateName(name, "RptSalEx2.rpt")) {
        addDataFiles(d, s, DataFile::Masters, 2, 6);
    } else if (sameTemplateName(name, "RptSalEx3.rpt") || sameTemplateName(name, "RptSalInv.rpt")) {
        // The two templates share their first eleven files, but in format mode only RptSalEx3.rpt
        // takes the bank captions; RptSalInv.rpt gets them in the list branch of BuildInvoiceRun.
        if (sameTemplateName(name, "RptSalEx3.rpt")) bankCaptions(s, r.spId, run.formulas, told);
        addDataFiles(d, s, DataFile::Masters, 2, 9);
        addDataFiles(d, s, DataFile::Year, 10, 10);
        // RptSalInv.rpt is also a list template, which reads two more
        // masters tables: one template serves both.
        addDataFiles(d, s, DataFile::Masters, 11,
                     sameTemplateName(name, "RptSalInv.rpt") ? 14 : 12);
    } else if (sameTemplateName(name, "RptSalEx4.rpt") || sameTemplateName(name, "RptSalEx5.rpt") ||
               sameTemplateName(name, "RptSalEx6.rpt") || sameTemplateName(name, "RptSalEx7.rpt")) {
        // Building a run writes no rows, so this is just a flag. RunInvoicePrint acts on it by
        // filling TSupCode and passing the run number in slot 27.
        run.supplierCodes = true;
        // The eleven extra fields fill slots 12 to 22 here, ending right below the words in 23 to
        // 26. A list run keeps the same fields in other slots.
        for (int n = 1; n <= 11; ++n)
            run.formulas.insert(11 + n, formulaSlot(QStringLiteral("Ext") + QString::number(n - 1),
                                                    extraField(s, r.spId, n, told)));
        // BuildInvoiceRun has already written these slots. For RptSalEx6.rpt this call blanks
        // them; for the other three it repeats the same texts.
        wordsSlots(r, run.formulas, sameTemplateName(name, "RptSalEx6.rpt"));
        addDataFiles(d, s, DataFile::Masters, 2, 9);
        addDataFiles(d, s, DataFile::Year, 10, 10);
        addDataFiles(d, s, DataFile::Masters, 11, 12);
        addDataFiles(d, s, DataFile::Year, 13, 13);
        addDataFiles(d, s, DataFile::Work, 14, 14);
        if (sameTemplateName(name, "RptSalEx5.rpt") || sameTemplateName(name, "RptSalEx6.rpt"))
            addDataFiles(d, s, DataFile::Masters, 15, 15);
        if (sameTemplateName(name, "RptSalEx7.rpt")) addDataFiles(d, s, DataFile::Masters, 15, 20);
    } else {
        // A template with any other name is not refused: it gets this common set of twelve files,
        // positions 0 to 11.
        addDataFiles(d, s, DataFile::Masters, 2, 10);
        addDataFiles(d, s, DataFile::System, 11, 11);
    }
}

}  // namespace

// The position in the list is the copy index: the dialog makes one option per entry in this order,
// and BuildInvoiceRun looks up the printed heading by the same index. Reordering the entries
// changes what is printed on which copy.
const QStringList& invoiceCopyCaptions() {
    static const QStringList captions = {
        QStringLiteral("Original"), QStringLiteral("Duplicate for Transport"),
        QStringLiteral("Triplicate for Accessee"), QStringLiteral("Extra Copy"),
        QStringLiteral("Print above four copies")};
    return captions;
}

// A failed query and a kind without rows both give an empty list. The order by id also decides
// which row the dialog selects first.
QList<NamedTemplate> ReadNamedTemplates(const Session& session, int docId) {
    QList<NamedTemplate> out;
    QSqlQuery q = runQuery(session.cnSet,
                           QStringLiteral("select DocName, RptName, DocWFrmtId from DocWFrmt where "
                                          "NewId = ? and DocId = ? order by DocWFrmtId"),
                           {session.intSelNewId, docId});
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    return out;
}

// Settles the destination first, because a text layout or a refused file name returns before a
// template is chosen and so leaves `lastTemplate` alone. Then come the template with its words and
// total, and last the slots and data files, which differ between a template from the list and one
// from the report options.
InvoiceRun BuildInvoiceRun(const Session& s, const InvoicePrintRequest& r,
                           const InvoicePrintChoice& choice, int copy, QString& lastTemplate,
                           WriteResult& told) {
    InvoiceRun run;
    ReportRunSettings& st = run.settings;
    const PrintOutput& out = choice.output;
    switch (out.destination) {
        case OutputDestination::Screen:
            st.destination = ReportDestination::Window;
            break;
        case OutputDestination::Printer:
            if (out.mode == PrinterMode::Text) {
                // The text layout is looked up per document kind. A number other than the three
                // known ones makes the run Nothing, and RunInvoicePrint passes over that copy
                // without a message.
                const int layout = int(GetSqlNumberNoted(
                    s.cnSet,
                    QStringLiteral("Select FrmtName from PrnFrmt where NewId = ? And OldId = 2 And "
                                   "DocId = ?"),
                    {s.intSelNewId, r.intDocId}, told));
                const bool known = layout == kLayoutExciseInvoice ||
                                   layout == kLayoutLabourInvoice || layout == kLayoutTaxInvoice;
                run.kind = known ? InvoiceRun::TextLayout : InvoiceRun::Nothing;
                run.layout = known ? layout : 0;
                return run;
            }
            // Without a mode the report stays on the preview window.
            st.destination = out.mode == PrinterMode::Window ? ReportDestination::Printer
                                                             : ReportDestination::Window;
            break;
        case OutputDestination::File:
            // A message from the check means the output cannot be used as entered. The focus flag
            // travels with the run so that the dialog can put the cursor back in the file name
            // box.
            if (std::optional<PrintMessage> m = CheckPrintOutput(out)) {
                run.kind = InvoiceRun::Stop;
                run.message = *m;
                run.focusFileName = true;
                return run;
            }
            st.destination = ReportDestination::File;
            st.printFileName = out.fileName;
            break;
        case OutputDestination::Email:
            // No report destination is set for mail, because RunInvoicePrint hands the prepared
            // runner to the mailer instead of running it.
            run.byMail = true;
            break;
    }

    // Both conditions are needed: with the box ticked but an empty list there is no template, and
    // the run falls back to the report options.
    const bool listMode = choice.selectFromList && choice.listTemplate.has_value();
    QString words = r.amountInWords;
    // The amount the words are of, in figures: the net, the gross for the
    // annexure; when the caller gave only the words, the amount it gave
    // with them (unknown without one).
    const double net = r.figures ? captionAmount(r.figures->net) : 0;
    const double gross = r.figures ? captionAmount(r.figures->gross) : 0;
    // With captions the amount passed in is used. Without them the argument is ignored and the
    // caller's own amount counts, so bill and annexure then show the same total.
    const auto figure = [&](double amount) {
        if (r.figures) return Money::fromDouble(amount).toString();
        return r.amount ? r.amount->toString() : QString();
    };
    QString total = figure(net);
    QString name;
    if (listMode) {
        name = *choice.listTemplate;
    } else {
        switch (choice.report) {
            case InvoiceReport::Bill: {
                WriteResult found;  // a template the program lacks is told, the run goes on
                name = GetPrintFormatFile(s, r.intDocId, found);
                told.noteFailure(found);
                if (r.figures) words = AmountInWords(net, kWordsIndian);
                break;
            }
            case InvoiceReport::Annexure:
                name = QStringLiteral("RptSalesAnex.rpt");
                if (r.figures) words = AmountInWords(gross, kWordsIndian);
                total = figure(gross);
                break;
            case InvoiceReport::SummaryBill:
                name = QStringLiteral("RptSalesBill.rpt");
                if (r.figures) words = AmountInWords(net, kWordsIndian);
                break;
            case InvoiceReport::SummaryBillPrePrinted:
                name = QStringLiteral("RptSalesBillPP.rpt");
                if (r.figures) words = AmountInWords(net, kWordsIndian);
                break;
            case InvoiceReport::None:
                // On the dialog's first run this is still empty, and the check below stops the
                // run.
                name = lastTemplate;
                break;
        }
    }
    // This has to come before `lastTemplate` is stored; otherwise a stopped run would wipe the
    // remembered template.
    if (name.isEmpty()) {
        run.kind = InvoiceRun::Stop;
        run.message =
            listMode ? PrintMessage{QStringLiteral("Please select proper report file name"),
                                    QStringLiteral("Information Message"), MsgIcon::Information}
                     : PrintMessage{QStringLiteral("Please set Report File"),
                                    QStringLiteral("Validation Message"), MsgIcon::Information};
        return run;
    }
    // A template picked from the list is remembered as well, so a later run without a report
    // option repeats it.
    lastTemplate = name;
    run.kind = InvoiceRun::Report;
    st.windowState = 2;
    // The first condition picks the invoice and the second ties the line rows to it. For spId 1024
    // the text reads {Sp.SPId} = 1024 and {SP.SPId} = {SPDet.SPId}.
    st.selectionFormula = QStringLiteral("{Sp.SPId} = ") + QString::number(r.spId) +
                          QStringLiteral(" and {SP.SPId} = {SPDet.SPId}");
    st.reportFileName = templatePath(s, name);

    auto& f = st.formulas;
    // The company's formulas go in first, so an insert below with the same slot number wins over
    // them.
    companyFormulas(s, f);

    if (listMode) {
        // Ext0 to Ext9 take slots 8 to 17. Slot 18 belongs to the amount in words, so Ext10 is
        // moved to 23: n = 10 gives 17, n = 11 gives 23.
        for (int n = 1; n <= 11; ++n)
            f.insert(n <= 10 ? n + 7 : 23,
                     formulaSlot(QStringLiteral("Ext") + QString::number(n - 1),
                                 extraField(s, r.spId, n, told)));
        f.insert(18, QStringLiteral("RIW = '") + remarkWords(r) + QStringLiteral(" only'"));
        const bool salInv = sameTemplateName(QFileInfo(name).fileName(), "RptSalInv.rpt");
        // This must follow the loop above, which has put Ext4 and Ext5 into slots 12 and 13; bank
        // settings 1 to 3 replace them with the captions.
        if (salInv) bankCaptions(s, r.spId, f, told);
        addDataFiles(st.dataFiles, s, DataFile::Year, 0, 1);
        addDataFiles(st.dataFiles, s, DataFile::Masters, 2, 9);
        addDataFiles(st.dataFiles, s, DataFile::Year, 10, 10);
        if (salInv) addDataFiles(st.dataFiles, s, DataFile::Masters, 11, 14);
        gstFormulas(s, r.spId, name, total, f, told);
        return run;
    }

    f.insert(8, QStringLiteral("LST='") + s.strCompSSTNo + u'\'');
    f.insert(9, QStringLiteral("CST='") + s.strCompCSTNo + u'\'');
    // The copy index is used nowhere else in the build, so a template from the list gets the same
    // settings for each of the four copies.
    f.insert(10, QStringLiteral("RptHdng1='") + invoiceCopyCaptions().value(copy) + u'\'');
    const QString file = QFileInfo(name).fileName();
    // The remark rule applies to this one template in format mode and must be settled before the
    // words are written to slot 11.
    if (sameTemplateName(file, "RptSalEx3.rpt")) words = remarkWords(r);
    f.insert(11, QStringLiteral("RIW = '") + words + QStringLiteral(" only'"));
    // The words go in before formatModeTemplate runs, so that it can blank them for RptSalEx6.rpt.
    wordsSlots(r, f);
    formatModeTemplate(s, r, file, st, told);
    gstFormulas(s, r.spId, file, total, f, told);
    return run;
}

namespace {

// A failure of the supplier codes' run as the print dialog tells it.
UserMessage supplierCodeFailure(const QString& text) {
    return {text, kTitleInformative, MsgIcon::Exclamation};
}

}  // namespace

// New number, removal of the previous run's rows and the new rows form one transaction. After a
// failure the rollback leaves the previous rows in place, and the caller can go on using its old
// number. `st` is handed through each step, and once it has failed the loop does not fetch another
// line.
long long FillSupplierCodes(Session& s, long long spId, long long previousRun, WriteResult& told) {
    Transaction t(s.cnWork);
    if (!t.active()) {
        told.fail(supplierCodeFailure(t.error().description));
        return 0;
    }
    WriteResult st;
    long long runNo = 0;
    {
        // The writers and the query live in an inner block, so they are gone before the
        // transaction is committed or rolled back.
        RowWriter w(s.cnWork);
        RowWriter masters(s.cnMst);  // a failed read stops the fill through st
        runNo = w.nextKey(QStringLiteral("TSupCode"), QStringLiteral("RunNo"), st);
        if (previousRun > 0)
            w.exec(QStringLiteral("delete from TSupCode where RunNo = ?"), {previousRun}, st);
        QSqlQuery q =
            runQuery(s.cnDat,
                     QStringLiteral("select SpDet.SpDetId, SpDet.PrdId, Sp.Act1Id from Sp, "
                                    "SpDet where Sp.SpId = SpDet.SpId and Sp.SpId = ?"),
                     {spId});
        // An earlier failure in `st` is kept; the query's own error is recorded only when nothing
        // went wrong before it.
        if (st && !q.isActive()) st.fail(DbError::from(q.lastError(), s.cnDat));
        while (st && q.next()) {
            const std::optional<QVariantList> found = masters.firstRow(
                QStringLiteral("select SupplCode from PrdSource where PrdId = ? and ActId = ?"),
                {q.value(1), q.value(2)}, st);
            const QString code = found ? ZTISNullStr(found->value(0)) : QString();
            // A line whose product has no code for this party gets no row at all, so a template
            // finds nothing for it under the run number.
            if (code.isEmpty()) continue;
            w.insertRow(QStringLiteral("TSupCode"),
                        RowValues()
                            .set(QStringLiteral("Spdetid"), q.value(0))
                            .set(QStringLiteral("SupCode"), code)
                            .set(QStringLiteral("RunNo"), QVariant(runNo)),
                        st);
        }
    }
    // A commit that fails takes the same way out as a failed write: rollback, message and 0.
    if (st && !t.commit()) st.fail(t.error());
    if (!st) {
        t.rollback();
        told.fail(supplierCodeFailure(st.report ? st.report->text : st.error.description));
        return 0;
    }
    // The number comes back even when no line had a code, so an invoice without codes is not taken
    // for a failure.
    return runNo;
}

WriteResult ClearSupplierCodes(Session& s, long long runNo) {
    WriteResult st;
    // 0 stands for "no run yet", so there is nothing to delete and the result is Ok.
    if (runNo <= 0) return st;
    QSqlError e;
    if (!execSql(s.cnWork, QStringLiteral("delete from TSupCode where RunNo = ?"), {runNo}, &e))
        st.fail(supplierCodeFailure(e.text()));
    return st;
}

// Builds and carries out one copy completely before the next is built, so messages appear in the
// order of the copies and `state` is up to date for each. The return value is true only for a run
// stopped by its file name.
bool RunInvoicePrint(Session& s, const InvoicePrintRequest& r, const InvoicePrintChoice& choice,
                     InvoicePrintState& state, ReportRunner& runner, Prompter& prompter,
                     TextPrinterPort& port, ReportMailer* mailer) {
    QList<int> copies = {choice.copyIndex};
    // Index 4 is an option and not a copy of its own; it expands to the four real copies 0 to 3.
    if (choice.copyIndex == kFourCopies) copies = {0, 1, 2, 3};
    for (int copy : copies) {
        WriteResult told;
        const InvoiceRun run = BuildInvoiceRun(s, r, choice, copy, state.lastTemplate, told);
        // Notes are shown before the kind is looked at, so they also appear for a run that is then
        // stopped or skipped.
        told.show(prompter);
        switch (run.kind) {
            case InvoiceRun::Stop:
                // The same choice would stop every further copy alike.
                prompter.message(run.message.text, run.message.title, run.message.icon);
                return run.focusFileName;
            case InvoiceRun::Nothing:
                continue;
            case InvoiceRun::TextLayout:
                // The tax layout gets the prompter because it talks to the user while printing.
                // The excise layout returns a result instead, which is shown once it is done.
                if (run.layout == kLayoutTaxInvoice)
                    PrintTaxInvoice(s, r.spId, r.intDocId, prompter, port);
                else
                    PrintExciseInvoice(s, r.spId, r.intDocId, run.layout, port).show(prompter);
                continue;
            case InvoiceRun::Report:
                break;
        }
        // One runner serves all copies and later runs of the dialog, so it is reset before the new
        // settings go in.
        runner.Reset();
        run.settings.applyTo(runner);
        if (run.settings.supplierCodes) {
            WriteResult filled;
            // Each successful fill removes the rows of the one before, so four copies leave a
            // single set behind. If it fails, the message is shown, `state` keeps the old number
            // and the report still runs, without the SupRun formula.
            const long long runNo = FillSupplierCodes(s, r.spId, state.supplierCodeRun, filled);
            if (runNo == 0) {
                filled.show(prompter);
            } else {
                state.supplierCodeRun = runNo;
                runner.setFormula(kSupplierCodeRunSlot,
                                  formulaSlot(QStringLiteral("SupRun"), QString::number(runNo)));
            }
        }
        if (run.byMail) {
            // Without a mailer a mail run ends here and nothing is sent.
            if (mailer) mailer->sendReport(runner);
            continue;
        }
        const ReportError e = runner.run();
        if (e.failed())
            prompter.message(e.description + u' ' + QString::number(e.number) + u' ' + e.source,
                             kTitleInformative, MsgIcon::Exclamation);
    }
    return false;
}

}  // namespace hal
