/*
 * Turns one run into text on disk, text at a printer, or the settings of a report preview. Both
 * text routes end in writeText, which opens the path, lets the given RunTextWriter fill the file
 * and closes it; the printing route then hands the finished file over. The ledger functions supply
 * ledgerText as that writer and leave the file handling to the general functions. Failures travel
 * back in the WriteResult. The preview writes no file and just fills a ReportRunSettings.
 */
#include "accounts/ledger_outputs.h"

#include <QDir>

#include "core/row_writer.h"
#include "core/session.h"
#include "printing/printer_port.h"
#include "printing/text_print_file.h"
#include "printing/text_print_job.h"

namespace hal {

namespace {

bool writeText(const QString& path, const RunTextWriter& write, WriteResult& st) {
    TextPrintFile file;
    if (!file.open(path)) {
        st.fail(DbError{-1, file.errorString(), path});
        return false;
    }
    // When the writer gives up, st stays as the writer left it, so a writer that returns false has
    // to record the reason itself.
    if (!write(file, st)) return false;
    // A failed close counts as a failed write, so PrintRunText does not go on to the printer with
    // that file.
    if (!file.close()) {
        st.fail(DbError{-1, file.errorString(), path});
        return false;
    }
    return true;
}

}  // namespace

WriteResult PrintRunText(const Session& session, const QString& fileName,
                         const RunTextWriter& write, TextPrinterPort& port) {
    WriteResult st;
    const QString path = QDir(session.dataFolder()).filePath(fileName);
    if (!writeText(path, write, st)) return st;
    st.notes += SendToReportPrinter(session, port, path).notes;
    return st;
}

bool WriteRunTextFile(const Session& session, const QString& fileName, const RunTextWriter& write,
                      WriteResult& st) {
    return WriteRunTextIn(session.dataFolder(), fileName, write, st);
}

bool WriteRunTextIn(const QString& folder, const QString& fileName, const RunTextWriter& write,
                    WriteResult& st) {
    // The check comes before the path is built, so a refused name opens no file.
    if (!files::isPlainName(fileName)) {
        st.refuse(kEnterFileNameText);
        return false;
    }
    return writeText(QDir(folder).filePath(fileName.trimmed()), write, st);
}

namespace {

RunTextWriter ledgerText(const Session& session, const QSqlDatabase& cnWork,
                         const LedgerPrintRequest& request) {
    // The lambda refers to the caller's session, connection and request, so it must run while they
    // live; both users below run it before they return.
    return [&](TextPrintFile& file, WriteResult& st) {
        return WriteLedgerText(session, cnWork, request, file, st);
    };
}

}  // namespace

WriteResult PrintLedgerText(const Session& session, const QSqlDatabase& cnWork,
                            const LedgerPrintRequest& request, TextPrinterPort& port) {
    return PrintRunText(session, kLedgerTextFile, ledgerText(session, cnWork, request), port);
}

bool WriteLedgerFile(const Session& session, const QSqlDatabase& cnWork,
                     const LedgerPrintRequest& request, const QString& fileName, WriteResult& st) {
    return WriteRunTextFile(session, fileName, ledgerText(session, cnWork, request), st);
}

ReportRunSettings LedgerPreviewRun(const Session& s, const LedgerPrintRequest& request) {
    ReportRunSettings run;
    run.windowState = 2;  // the viewer options: a maximised preview
    run.reportFileName = templatePath(s, QStringLiteral("rptLedger.rpt"));
    run.destination = ReportDestination::Window;
    run.formulas.insert(0, QStringLiteral("CompName = '") + s.strCompName + u'\'');
    run.formulas.insert(1, QStringLiteral("CompAdd1 = '") + s.strCompAdd1 + u'\'');
    run.formulas.insert(2, QStringLiteral("CompAdd2 = '") + s.strCompAdd2 + u'\'');
    run.formulas.insert(3, QStringLiteral("CompCity = '") + s.strCompCity + u'\'');
    run.formulas.insert(4, QStringLiteral("CompPin = '") + s.strCompPin + u'\'');
    run.formulas.insert(
        5, QStringLiteral("CompPhone = '") + s.strCompPhone + u',' + s.strCompPhone2 + u'\'');
    run.formulas.insert(
        6, QStringLiteral("RptTitle = 'Ledger of ") + request.accountName +
               QStringLiteral(" from ") + request.from.toString(QStringLiteral("dd-MMM-yyyy")) +
               QStringLiteral(" to ") + request.to.toString(QStringLiteral("dd-MMM-yyyy")) + u'\'');
    run.dataFiles.insert(0, s.strWorkDbPath);
    // ActLedg holds the rows of other runs too, so the report is limited to one; run 7 gives
    // "{ActLedg.ActLedgId} = 7".
    run.selectionFormula =
        QStringLiteral("{ActLedg.ActLedgId} = ") + QString::number(request.runId);
    return run;
}

}  // namespace hal
