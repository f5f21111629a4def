// What every document print dialog builds for one run, as values that tests
// compare: the output the user chose (the output frame), a message for the
// user, and the settings handed to the report runner.
#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "platform/prompter.h"
#include "platform/write_result.h"
#include "printing/report_runner.h"

namespace hal {

class Session;

// --- the output frame every document print dialog shares

enum class OutputDestination { Screen, Printer, File, Email };
enum class PrinterMode { None, Window, Text };

struct PrintOutput {
    OutputDestination destination = OutputDestination::Screen;
    PrinterMode mode = PrinterMode::None;  // with Printer: template or text layout
    QString fileName;                      // with File
    // With Text: which of the dialog's text modes (the quotation has two).
    int textMode = 0;
    // "&Print Preview" of a dialog that offers it beside Screen (the
    // destination then reads Screen).
    bool preview = false;
    bool operator==(const PrintOutput&) const = default;
};

// A message for the user, shown once by whoever runs the print.
struct PrintMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::Information;
    bool operator==(const PrintMessage&) const = default;
};

inline const QString kEnterFileNameText = QStringLiteral("Please enter correct file name.");
// File with an empty name, or a name with a folder part or "..": the
// message, and the file name box takes the focus.
std::optional<PrintMessage> CheckPrintOutput(const PrintOutput& output);

// Everything one run hands to the report runner.
struct ReportRunSettings {
    QString reportFileName;
    int windowState = 0;
    QString selectionFormula;
    ReportDestination destination = ReportDestination::Window;
    QString printFileName;
    QMap<int, QString> formulas;
    QMap<int, QString> dataFiles;
    // A subreport whose selection and data files the run changes ("": none).
    QString subreportName;
    QString subreportSelection;
    QMap<int, QString> subreportDataFiles;
    QMap<int, QString> subreportFormulas;
    // The template prints the party's own product codes (TSupCode) of this run.
    bool supplierCodes = false;
    bool operator==(const ReportRunSettings&) const = default;

    void applyTo(ReportRunner& runner) const;
};

// --- pieces every document print dialog builds its runs from

// The database file a template table reads, by role.
enum class DataFile { Year, Masters, System, Work };
QString dataFilePath(const Session& session, DataFile role);
// Positions from..to (both included) read the file of `role`.
void addDataFiles(QMap<int, QString>& out, const Session& session, DataFile role, int from, int to);

// "Name= 'value'": the usual form of a formula slot. A name that ends in a
// blank ("SalNo ") gives "SalNo = 'value'", as some templates spell it.
QString formulaSlot(const QString& name, const QString& value);
// Template names compare without regard to letter case.
bool sameTemplateName(const QString& name, const char* other);
// A template in the program folder, as the report file name of a run.
QString templatePath(const Session& session, const QString& name);
// Slots 1 to 4: the company's name, both address lines and city.
void companyAddressFormulas(const Session& session, QMap<int, QString>& formulas);
// Slots 1 to 7 of most document templates: the address, pin, state and
// both phone numbers ("CompPhone='p1 / p2'").
void companyFormulas(const Session& session, QMap<int, QString>& formulas);

// One run of a print dialog's "&Ok", as a value.
struct PrintRun {
    enum Kind {
        Report,      // run `settings`
        TextLayout,  // print text layout `layout`
        Nothing,     // no print and no message
        Stop,        // `message`, and the run ends
    };
    Kind kind = Nothing;
    ReportRunSettings settings;
    int layout = 0;
    PrintMessage message;
    bool focusFileName = false;
};

// The run that a File choice without a name stops at, or nothing.
std::optional<PrintRun> StopWithoutFileName(const PrintOutput& output);
// The destination of a report run from the output choice. In a dialog with
// print modes, Printer without a mode previews; without them it prints.
void setReportDestination(const PrintOutput& output, ReportRunSettings& settings,
                          bool withPrintModes = true);

// How a dialog words a failed report run.
using ReportFailureText = QString (*)(const ReportError& e, const ReportRunSettings& run);
// "Following file is missing." and the template's path for a template that
// cannot be opened; "(Printing) " and the description, number and source of
// any other failure.
QString MissingFileOrPrintingFailure(const ReportError& e, const ReportRunSettings& run);
// Resets the runner, applies the run and produces it; a failure is the
// result's, worded by `text` under `title`.
WriteResult ProduceReport(ReportRunner& runner, const ReportRunSettings& run,
                          ReportFailureText text, const QString& title,
                          MsgIcon icon = MsgIcon::Information);

}  // namespace hal
