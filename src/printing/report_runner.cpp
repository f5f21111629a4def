/*
 * Carries out one report request: loads the template, checks the settings against it, reads the
 * data, lays the report out and delivers it. The setters collect the request, and inputs() decides
 * whether a setting goes to the main report or to the chosen subreport. run() calls render() and,
 * if that succeeds, deliver(), which writes a file or hands the pages to the presenter. The
 * presenter is shared by all runners and has to be set before a run to the window or the printer.
 */
#include "printing/report_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "printing/report_document.h"
#include "printing/report_template.h"

namespace hal {

namespace {

// Not owned. While it is null, window and printer runs return an error; file runs do not need it.
ReportPresenter* g_presenter = nullptr;

// The formula values of one report, by formula name in lower case; a slot
// with a name the template does not know fails the run.
bool formulaValues(const ReportTemplate& t, const ReportInputs& in, QHash<QString, QString>* out,
                   ReportError* error) {
    for (const QString& text : in.formulas) {
        // An empty slot sets nothing and is no error.
        if (text.trimmed().isEmpty()) continue;
        std::optional<ReportFormulaValue> v = parseReportFormulaValue(text);
        if (!v) {
            *error = ReportError::make(report_error::kFormulaError,
                                       QStringLiteral("Error in formula: %1").arg(text));
            return false;
        }
        // Refusing an undeclared name keeps a misspelt formula from printing as a silent blank.
        if (!t.acceptsFormula(v->name)) {
            *error = ReportError::make(
                report_error::kUnknownFormula,
                QStringLiteral("The report %1 has no formula named %2.").arg(t.name, v->name));
            return false;
        }
        // The renderer looks values up in lower case. When two slots name the same formula, the
        // one read later wins.
        out->insert(v->name.toLower(), v->value);
    }
    return true;
}

}  // namespace

QString reportFileWrittenMessage(const QString& path) {
    return QStringLiteral("The report has been written to ") + QDir::toNativeSeparators(path) +
           QStringLiteral(".");
}

// Keeps the pointer alone, so the presenter must live as long as reports may run.
void setReportPresenter(ReportPresenter* presenter) {
    g_presenter = presenter;
}
ReportPresenter* reportPresenter() {
    return g_presenter;
}

// Assigning a fresh runner also clears the last error and the written file name, and covers fields
// added later. The shared presenter stays.
void ReportRunner::Reset() {
    *this = ReportRunner();
}

// Subreport names are matched in any letter case, as template names are.
ReportInputs& ReportRunner::inputs() {
    if (subreport_.isEmpty()) return main_;
    for (auto it = subreports_.begin(); it != subreports_.end(); ++it)
        if (it.key().compare(subreport_, Qt::CaseInsensitive) == 0) return it.value();
    // The first setting for a name creates its entry. Whether the template has such a subreport is
    // not known until render() checks it.
    return subreports_[subreport_];
}

// Unlike inputs(), looks without creating: a subreport nobody changed gets default inputs.
ReportInputs ReportRunner::subreportInputs(const QString& name) const {
    for (auto it = subreports_.begin(); it != subreports_.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// *out is written at the very end, so a failed render leaves it as it was. Settings are checked
// before the data they concern is read.
ReportError ReportRunner::render(RenderedReport* out) {
    WriteResult loaded;
    std::optional<ReportTemplate> t = loadReportTemplate(reportFileName_, loaded);
    if (!t) return ReportError::make(report_error::kCannotOpenTemplate, loaded.message());

    for (auto it = subreports_.begin(); it != subreports_.end(); ++it) {
        if (!t->subreport(it.key()))
            return ReportError::make(
                report_error::kNoSubreport,
                QStringLiteral("The report %1 has no subreport %2.").arg(t->name, it.key()));
    }

    ReportDataSource source;
    ReportError error;
    // A copy, so that the sort fields can be added without changing the stored request. They go to
    // the main report alone.
    ReportInputs mainInputs = main_;
    mainInputs.sortFields = sortFields_;
    QHash<QString, QString> values;
    ReportDataRows rows;
    if (!formulaValues(*t, mainInputs, &values, &error)) return error;
    if (!source.fetch(*t, mainInputs, &rows, &error)) return error;

    // Subreports print in the bands of the main report; each is read once.
    QHash<QString, QList<ReportPrintLine>> subLines;
    for (auto it = t->subreports.begin(); it != t->subreports.end(); ++it) {
        const ReportInputs in = subreportInputs(it.key());
        QHash<QString, QString> subValues;
        ReportDataRows subRows;
        if (!formulaValues(*it.value(), in, &subValues, &error)) return error;
        if (!source.fetch(*it.value(), in, &subRows, &error)) return error;
        // The template keeps these keys in lower case, which is why the lookup below lowers the
        // name. Reading ahead lets a subreport in a group band repeat without fetching again.
        subLines.insert(it.key(), renderSubreport(*it.value(), subRows, subValues));
    }
    *out = renderReport(*t, rows, values,
                        [&](const QString& name) { return subLines.value(name.toLower()); });
    return {};
}

ReportError ReportRunner::deliver(const RenderedReport& report) {
    QString why;
    switch (destination_) {
        case ReportDestination::File: {
            if (printFileName_.trimmed().isEmpty())
                return ReportError::make(report_error::kCannotWriteFile,
                                         QStringLiteral("No print file name is given."));
            QString path = printFileName_.trimmed();
            if (QFileInfo(path).isRelative()) {
                if (printFileFolder_.trimmed().isEmpty())
                    return ReportError::make(
                        report_error::kCannotWriteFile,
                        QStringLiteral("No folder is known for the print file %1.").arg(path));
                // "bill.txt" with the folder "D:/data" becomes "D:/data/bill.txt".
                path = QDir(printFileFolder_).absoluteFilePath(path);
            }
            // The name's ending counts while the type is Unset: a file "a.odt" with the type Text
            // is written as plain text.
            const bool document = printFileType_ == ReportFileType::WordProcessor ||
                                  (printFileType_ == ReportFileType::Unset &&
                                   path.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive));
            // The cast gives null for a console application and for no application object at all,
            // so both are refused before anything is written.
            if (document && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                return ReportError::make(
                    report_error::kCannotWriteFile,
                    QStringLiteral("A word-processor file needs the graphical program."));
            const bool rich = printFileType_ == ReportFileType::RichText ||
                              (printFileType_ == ReportFileType::Unset &&
                               path.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive));
            const WriteResult written = document ? writeReportOdt(report, path)
                                        : rich   ? writeReportRtf(report, path)
                                                 : writeReportText(report, path);
            if (!written)
                return ReportError::make(
                    report_error::kCannotWriteFile,
                    QStringLiteral("Cannot write the file %1: %2")
                        .arg(QDir::toNativeSeparators(path), written.message()));
            // Set after the write has succeeded, so writtenFile() does not name a file that
            // failed.
            writtenFile_ = path;
            return {};
        }
        case ReportDestination::Window:
            if (!g_presenter)
                return ReportError::make(report_error::kNoPreview,
                                         QStringLiteral("No preview window can be shown."));
            // The presenter answers with a reason, and an empty one means success.
            why = g_presenter->preview(report, windowState_);
            return why.isEmpty() ? ReportError() : ReportError::make(report_error::kNoPreview, why);
        case ReportDestination::Printer:
            if (!g_presenter)
                return ReportError::make(report_error::kNoDefaultPrinter,
                                         QStringLiteral("No default printer."));
            why = g_presenter->print(report);
            return why.isEmpty() ? ReportError()
                                 : ReportError::make(report_error::kNoDefaultPrinter, why);
    }
    return {};
}

ReportError ReportRunner::run() {
    RenderedReport report;
    // Cleared first, so that a failed run does not show the file of the run before.
    writtenFile_.clear();
    lastError_ = render(&report);
    if (!lastError_.failed()) lastError_ = deliver(report);
    return lastError_;
}

}  // namespace hal
