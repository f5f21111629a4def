// The list window of the inventory reports: a heading over a report-style
// list of a run's lines, with, where the report offers them, "&Print" in
// text or window mode, "&CSV Files" and "Printer Setting". The report fills
// it from its list model; print and export read the list as shown.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "printing/list_view_model.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class Session;

// A line's look: its colour (invalid: the list's own) and whether bold.
struct ReportListLook {
    QColor colour;
    bool bold = false;
};

struct ReportListKind {
    QString formName;
    QString caption;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    bool printControls = true;  // print, CSV, printer setting, paper style, print mode
    // With the print controls: "&CSV Files", "Printer Setting" and the paper
    // style beside the print mode; off, the print mode and "&Print" alone.
    bool exportControls = true;
    QString closeCaption = QStringLiteral("X  C&lose");
    // The print modes and "Printer Setting" as a report's window captions
    // them; a caption without "&" leaves its control without an Alt key.
    QString textModeCaption = QStringLiteral("Te&xt Mode (A4)");
    QString windowModeCaption = QStringLiteral("&Window Mode");
    QString printerSettingCaption = QStringLiteral("Printer &Setting");
    long long printSettingId = 0;  // the report id "Printer Setting" keeps its settings under
    // Every column keeps the width it was given: the last shown one takes
    // no more, a narrow one no less. Off, the last shown column takes the
    // rest of the list's width.
    bool exactColumnWidths = false;
    // The list is ruled: a line at each cell's right and foot.
    bool gridLines = false;
    // The list's control name as its window names it.
    QString listName = QStringLiteral("LVW");
};

class ReportListWindow : public QWidget {
    Q_OBJECT
  public:
    ReportListWindow(Session& session, const ReportListKind& kind, QWidget* parent = nullptr);

    // Shows the model: its heading (the tag's first line), columns and rows,
    // each row with its look.
    void fill(const ListViewModel& model, const QList<ReportListLook>& looks);

    QLabel* lblHdng;
    QTreeWidget* LVW;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCSV = nullptr;
    QPushButton* cmdPrnSet = nullptr;
    QRadioButton* optPortrait = nullptr;
    QRadioButton* optLandscape = nullptr;
    QRadioButton* optTextMode = nullptr;
    QRadioButton* optWindowMode = nullptr;
    QPushButton* cmdClose;

    void cmdPrint_Click();
    void cmdCSV_Click();

    // Enter or a double click on a row runs `open` (the drill-down of a
    // list that has one); Enter no longer moves on from the list. An empty
    // `open` keeps Enter in the list, opening nothing.
    void setRowOpener(std::function<void()> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addExportControls(QHBoxLayout* bar);

    Session& session_;
    ReportListKind kind_;
    std::function<void()> openRow_;
};

}  // namespace hal
