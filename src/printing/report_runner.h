// The report runner: every print through a report template goes through it.
// A screen sets the request step by step, as it would on a report control
// (template, selection formula, destination, formula values by slot, data
// files by table position, a subreport to change), then runs it; the report
// is at its destination when run() returns.
#pragma once

#include <QMap>
#include <QString>

#include "printing/report_data.h"
#include "printing/report_error.h"
#include "printing/report_render.h"

namespace hal {

enum class ReportDestination { Window = 0, Printer = 1, File = 2 };

// The print file types that callers set; Unset writes an OpenDocument file
// when the name ends in ".odt", a rich-text file when it ends in ".rtf" and a
// text file otherwise.
enum class ReportFileType { Unset = -1, Text = 2, RichText = 4, WordProcessor = 17 };

// Shows and prints laid-out reports; the screen library installs the one of
// the running program. Each returns an empty text or the reason it failed.
class ReportPresenter {
  public:
    virtual ~ReportPresenter() = default;
    // windowState 2: maximised.
    virtual QString preview(const RenderedReport& report, int windowState) = 0;
    virtual QString print(const RenderedReport& report) = 0;
};
void setReportPresenter(ReportPresenter* presenter);
ReportPresenter* reportPresenter();

// Tells the user where a report sent to a file went.
QString reportFileWrittenMessage(const QString& path);

class ReportRunner {
  public:
    // Clears every setting of an earlier run.
    void Reset();

    // The template: a file name as the screens give it, with or without folder.
    void setReportFileName(const QString& name) { reportFileName_ = name; }
    void setWindowState(int state) { windowState_ = state; }
    void setDestination(ReportDestination d) { destination_ = d; }
    // The print file: a full path, or a name (or relative path) that goes
    // into the print file folder.
    void setPrintFileName(const QString& path) { printFileName_ = path; }
    // Where a print file named without its folder goes: the company's local
    // folder, else the data folder. Never the program's working folder: with
    // no folder set such a name is refused.
    void setPrintFileFolder(const QString& folder) { printFileFolder_ = folder; }
    void setPrintFileType(ReportFileType type) { printFileType_ = type; }
    void setSortField(int number, const QString& text) { sortFields_.insert(number, text); }

    // The settings below apply to the subreport chosen last, or to the main
    // report when none is chosen.
    void setSubreportToChange(const QString& name) { subreport_ = name; }
    void setSelectionFormula(const QString& formula) { inputs().selectionFormula = formula; }
    // "Name= 'value'"; a later text in a slot replaces the earlier one.
    void setFormula(int slot, const QString& text) { inputs().formulas.insert(slot, text); }
    void setDataFile(int position, const QString& path) {
        inputs().dataFiles.insert(position, path);
    }
    // The data files carry no password; what a screen passes is not kept.
    void setPassword(const QString&) {}

    // Produces the report at its destination.
    ReportError run();
    const ReportError& lastError() const { return lastError_; }
    // The full path of the file the last run wrote; empty when it wrote none.
    const QString& writtenFile() const { return writtenFile_; }

    // Builds the report without sending it anywhere.
    ReportError render(RenderedReport* out);

  private:
    ReportInputs& inputs();
    ReportInputs subreportInputs(const QString& name) const;
    ReportError deliver(const RenderedReport& report);

    QString reportFileName_;
    int windowState_ = 0;
    ReportDestination destination_ = ReportDestination::Window;
    QString printFileName_;
    QString printFileFolder_;
    QString writtenFile_;
    ReportFileType printFileType_ = ReportFileType::Unset;
    QMap<int, QString> sortFields_;
    QString subreport_;
    ReportInputs main_;
    QMap<QString, ReportInputs> subreports_;  // key: the name as first given
    ReportError lastError_;
};

}  // namespace hal
