// What every document print dialog builds for one run, as values that tests
// compare: the output the user chose (the output frame), a message for the
// user, and the settings handed to the report runner.
#pragma once

#include <QMap>
#include <QString>
#include <optional>

#include "platform/prompter.h"
#include "printing/report_runner.h"

namespace hal {

// --- the output frame every document print dialog shares

enum class OutputDestination { Screen, Printer, File, Email };
enum class PrinterMode { None, Window, Text };

struct PrintOutput {
    OutputDestination destination = OutputDestination::Screen;
    PrinterMode mode = PrinterMode::None;  // with Printer: template or text layout
    QString fileName;                      // with File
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
// File with an empty name: the message, and the file name box takes the focus.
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
    // The template prints the party's own product codes (TSupCode) of this run.
    bool supplierCodes = false;
    bool operator==(const ReportRunSettings&) const = default;

    void applyTo(ReportRunner& runner) const;
};

}  // namespace hal
