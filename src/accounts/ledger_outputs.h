// Where a ledger run goes besides the list window: the text to the company's
// text printer through "Ledger.txt", the text into a file of the user's
// naming in the data folder, and the preview of the template "rptLedger.rpt".
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "accounts/ledger_print.h"
#include "printing/print_run.h"

namespace hal {

class Prompter;
class Session;
class TextPrinterPort;
class TextPrintFile;

// Writes a run's text print into an open file.
using RunTextWriter = std::function<bool(TextPrintFile& file, WriteResult& st)>;

// Writes `fileName` in the data folder anew with the text and hands it to the
// printer GetReportPrinter names, or "LPT1". A failure to write the file is
// the failure; a printer setting read without is a note; a printer that does
// not take the file goes unreported.
WriteResult PrintRunText(const Session& session, const QString& fileName,
                         const RunTextWriter& write, TextPrinterPort& port);
// Writes the text into the named file of the data folder (overwritten when
// it exists); the name must be a plain file name (CheckPrintOutput).
bool WriteRunTextFile(const Session& session, const QString& fileName, const RunTextWriter& write,
                      WriteResult& st);
// The same in another folder.
bool WriteRunTextIn(const QString& folder, const QString& fileName, const RunTextWriter& write,
                    WriteResult& st);

inline const QString kLedgerTextFile = QStringLiteral("Ledger.txt");

// Writes "Ledger.txt" in the data folder anew and hands it to the printer
// GetReportPrinter names, or "LPT1". A failure to write the file is the
// failure, a printer setting read without a note; a printer that does not
// take it goes unreported, as with every text print handed to a port.
WriteResult PrintLedgerText(const Session& session, const QSqlDatabase& cnWork,
                            const LedgerPrintRequest& request, TextPrinterPort& port);

// Writes the text into the named file of the data folder (overwritten when it
// exists). The name must be a plain file name (CheckPrintOutput).
bool WriteLedgerFile(const Session& session, const QSqlDatabase& cnWork,
                     const LedgerPrintRequest& request, const QString& fileName, WriteResult& st);

// The preview of "rptLedger.rpt" over the run: formulas 0 to 6 (the company,
// and the title naming the account and the period), the work database as
// data file 0, the run as the selection.
ReportRunSettings LedgerPreviewRun(const Session& session, const LedgerPrintRequest& request);

}  // namespace hal
