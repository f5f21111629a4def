/*
 * Turns a user's choice into the settings of a report run: template, selection formula, formula
 * slots and data files. Nothing is printed here; the caller passes the result to the runner. The
 * print of one hundi can also end in a stop or in an empty run, while the period report expects
 * dates that CheckHundiReportDates has already accepted. Both fill company slots and data file
 * positions through the same helpers.
 */
#include "sales/hundi_reports.h"

#include "core/session.h"
#include "printing/report_formula.h"
#include "printing/report_frame.h"

namespace hal::sales {

namespace {

// A null result leaves the template name empty, from which HundiPrintRun tells that there is
// nothing to run.
const char* printTemplate(int decide) {
    switch (decide) {
        case int(HundiPrint::FinanceLetter):
            return "rptFinanceLetter.rpt";
        case int(HundiPrint::PartyLetter):
            return "RptPartyLetter.rpt";
        case int(HundiPrint::InvoiceDetail):
            return "rptHundiDetailInv.rpt";
        default:
            return nullptr;
    }
}

// The company's name and address in slots 1 to 6 of both hundi prints.
void companyLines(const Session& s, QMap<int, QString>& f) {
    // Slot 5 is set after the address formulas because QMap::insert replaces an entry with the
    // same key. Slot 6 is left to the callers: one puts the state there, the other the phone.
    companyAddressFormulas(s, f);
    f.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
}

// Both prints read the masters from positions 0 to 3 and the year file from 4 and 5.
void hundiDataFiles(const Session& s, QMap<int, QString>& files) {
    addDataFiles(files, s, DataFile::Masters, 0, 3);
    addDataFiles(files, s, DataFile::Year, 4, 5);
}

// 4 becomes "04" and 11 becomes " 11".
QString formulaPart(int value) {
    return value < 10 ? QStringLiteral("0%1").arg(value) : QStringLiteral(" %1").arg(value);
}

Refusal outOfYear(const QString& focus) {
    return {UserMessage{QStringLiteral("Out of financial year."),
                        QStringLiteral("Validation Message"), MsgIcon::Information},
            focus};
}

}  // namespace

// The missing file name is tested before the missing template, so a print kind outside 1 to 3 can
// still end with the file name message.
PrintRun HundiPrintRun(const Session& session, const HundiPrintChoice& choice,
                       const PrintOutput& output) {
    PrintRun run;
    run.kind = PrintRun::Report;
    ReportRunSettings& r = run.settings;
    r.windowState = 2;  // the viewer options: a maximised preview
    if (const char* name = printTemplate(choice.decideReport)) {
        // The formula picks the hundi by party, prefix and number. A typed prefix " a/ " is
        // compared as "A/", and a number text that cannot be read as a number counts as 0.
        r.reportFileName = templatePath(session, QString::fromLatin1(name));
        // The prefix goes in as a literal of the formula: the parser binds it.
        r.selectionFormula = QStringLiteral("{Hundi1.ActId1} = ") +
                             QString::number(choice.partyId) +
                             QStringLiteral(" and Ucase({Hundi1.DocPref}) = ") +
                             reportFormulaString(choice.prefix.trimmed().toUpper()) +
                             QStringLiteral(" and {Hundi1.DocNo} = ") +
                             QString::number(choice.docNo.trimmed().toLongLong());
        // Ties each invoice line to its own header; the two letters select on the header alone.
        if (choice.decideReport == int(HundiPrint::InvoiceDetail))
            r.selectionFormula += QStringLiteral(" and {Hundi1.Hundi1Id} = {Hundi2.Hundi1Id}");
    }
    if (auto stop = StopWithoutFileName(output)) return *stop;
    if (r.reportFileName.isEmpty()) {
        run.kind = PrintRun::Nothing;
        return run;
    }
    setReportDestination(output, r, false);
    companyLines(session, r.formulas);
    r.formulas.insert(6, formulaSlot(QStringLiteral("CompState"), session.strCompState));
    r.formulas.insert(7, QStringLiteral("CompPhone='") + session.strCompPhone + u'\'');
    hundiDataFiles(session, r.dataFiles);
    return run;
}

// Both ends of the year are inside it. Once the year checks pass, only the order of the dates is
// left to test, and a period of one day is accepted.
std::optional<Refusal> CheckHundiReportDates(const Session& session, const QDate& from,
                                             const QDate& to) {
    const QString fromDate = QStringLiteral("DTPFrDt"), toDate = QStringLiteral("DTPToDt");
    if (from < session.dtFinYrFr || from > session.dtFinYrTo) return outOfYear(fromDate);
    if (to > session.dtFinYrTo) return outOfYear(toDate);
    if (to < session.dtFinYrFr) return outOfYear(fromDate);
    if (from > to) return Refusal{UserMessage{kFromAfterToText, kAppTitle, MsgIcon::None}};
    return std::nullopt;
}

// 5 November 2018 gives "date( 2018, 11,05)".
QString hundiFormulaDate(const QDate& date) {
    return QStringLiteral("date( %1,%2,%3)")
        .arg(date.year())
        .arg(formulaPart(date.month()), formulaPart(date.day()));
}

// Both dates belong to the period. NewId and OldId keep the report to the selected company and
// year, and the link between the tables gives each line its own header.
QString HundiReportSelection(const Session& session, const QDate& from, const QDate& to) {
    return QStringLiteral("{Hundi1.DocDate} >= ") + hundiFormulaDate(from) +
           QStringLiteral("and {Hundi1.DocDate} <= ") + hundiFormulaDate(to) +
           QStringLiteral(" and {Hundi1.Hundi1Id} = {Hundi2.Hundi1Id} ") +
           QStringLiteral(" and {Hundi1.NewId} = %1").arg(session.intSelNewId) +
           QStringLiteral(" and {Hundi1.OldId} = %1").arg(session.intSelOldId);
}

ReportRunSettings HundiReportSettings(const Session& session, const HundiReportChoice& choice) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    r.selectionFormula = HundiReportSelection(session, choice.from, choice.to);
    r.destination = choice.printer ? ReportDestination::Printer : ReportDestination::Window;
    r.reportFileName =
        templatePath(session, choice.billWise ? QStringLiteral("rptHundiBillWise.rpt")
                                              : QStringLiteral("rptHundiReport.rpt"));
    const QString title = choice.billWise ? QStringLiteral("Hundi report bill wise ")
                                          : QStringLiteral("Hundi report");
    companyLines(session, r.formulas);
    r.formulas.insert(6, formulaSlot(QStringLiteral("CompPhone1"), session.strCompPhone));
    const QString form = QStringLiteral("dd/MM/yyyy");
    // A hundi-wise report for April 2018 gets RptTitle = 'Hundi report from 01/04/2018 to
    // 30/04/2018'. These dates are for reading only; the selection formula writes its own form.
    r.formulas.insert(7, QStringLiteral("RptTitle = '") + title + QStringLiteral(" from ") +
                             choice.from.toString(form) + QStringLiteral(" to ") +
                             choice.to.toString(form) + u'\'');
    hundiDataFiles(session, r.dataFiles);
    return r;
}

}  // namespace hal::sales
