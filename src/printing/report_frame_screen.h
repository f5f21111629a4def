// The report selector frame every report window is built on: the period, the product group tree
// with "Select All", the product source, the window's own options, the destination, the message
// area and progress bar, Ok and Close. A report window is a declaration of its kind (ReportKind)
// plus its own options, its computation and its output; the frame checks the period at Ok, shows
// the run's progress, keeps the run and deletes it when the window closes.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "core/work_run.h"
#include "printing/print_output_frame_screen.h"
#include "printing/report_frame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace hal {

class Session;

// One row of the table of report windows.
struct ReportKind {
    QString formName;
    QString caption;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    bool groupTree = false;
    bool productSource = false;
    // The captions of the period's dates.
    QString startCaption = QStringLiteral("Sta&rt Date :");
    QString endCaption = QStringLiteral("&End Date :");
    // A window of one date ("as on") in place of the period: the caption of
    // its date; empty for a period.
    QString asOnCaption;
    PrintOutputOptions destinations;
    // The window allows one run per opening: Ok stays disabled after it.
    bool onePerOpening = false;
    // The display format of the as-on date; empty keeps the period's.
    QString asOnFormat;
    // The work table the window's runs go to (empty: a register that fills none).
    WorkTable workTable;
    // The period is fitted into the selected year (on leaving a date and at
    // Ok) and opens on the year's first day; else it opens on the working
    // date (SetDefaultDates), any dates are taken and Ok checks only that
    // the start is not after the end.
    bool periodInYear = true;
    // A period in the year is fitted as each of its dates is left; off for
    // a window that fits it only among the checks of Ok.
    bool periodFittedOnLeaving = true;
    // Ok refuses a start after the end (with reversedText); a window that
    // takes its dates as picked turns this off.
    bool periodChecked = true;
    // What Ok shows for a start date after the end date.
    QString reversedText = kStartAfterEndText;
    QString reversedTitle = kReportValidationTitle;
    MsgIcon reversedIcon = MsgIcon::Information;
    // What the message area shows while the run is computed.
    QString generatingText = kGeneratingReportText;
    QString okCaption = QStringLiteral(">>  &Ok");
    QString closeCaption = QStringLiteral("X  C&lose");
    // The object names of the period's dates and of the destination frame,
    // for a window whose code and files know them by other names.
    QString startName = QStringLiteral("dtpStartDate");
    QString endName = QStringLiteral("dtpEndDate");
    QString destinationName = QStringLiteral("FrDest");
    // Off for a window that opens its results in windows of their own: the
    // destination frame is hidden and out of the Tab order.
    bool withDestination = true;
    // Off for a window that shows its run's progress in its own bar (or
    // none): the message area and the frame's bar stay as they are at Ok.
    bool runProgress = true;
    // The display format of the period's dates.
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    // The object name of Close (cmdClose).
    QString closeName = QStringLiteral("cmdClose");
    // The window has options above the period too (head_), such as the
    // account of a book; it then sets the whole Tab order itself.
    bool headOptions = false;
    // A window that runs without a period (the opening register, the print
    // of one document, a master list): no dates shown, none checked at Ok,
    // and the window opens in its first own control.
    bool withPeriod = true;
    // The window places the period's row (periodRow_) among its own options
    // and its dates in its own Tab order, instead of the row heading it; the
    // window's first own control takes the focus on opening.
    bool periodAmongOptions = false;
    // A period taken as picked (periodInYear off) that opens on the year's
    // first day and today fitted into the year all the same.
    bool periodOpensOnYear = false;
    // An as-on window whose date opens on today as it is, also outside the
    // selected year, and whose Ok takes the date as it stands: only leaving
    // the date fits it into the year.
    bool asOnOpensOnToday = false;
    // The window computes its run before the file name is checked: a name
    // refused then leaves the run computed.
    bool destinationCheckedAfterRun = false;
    // The window's own option checks (a page number to print from) look at
    // the options after the run is computed, so a refusal keeps the run.
    bool optionsCheckedAfterRun = false;
    // The message area, the progress bar and Ok and Close in one row under
    // the destination, where the window is too narrow for them beside it.
    bool commandsBelowDestination = false;
    // The end date under the start date, where the window is too narrow for
    // the two side by side.
    bool periodStacked = false;
    // The window's own options (the list it fills) take its left side, full
    // height; the period (captions above the dates), the destination and
    // the commands stand in a column at its right. For a window without a
    // group tree, a product source or options above the period.
    bool optionsBeside = false;
};

// The editable "cboProduct" of a report window: the company's product names
// by name, none chosen, refusing the apostrophe.
QComboBox* reportProductCombo(QWidget* parent, const Session& session);

// The table of report windows, one row per window. Each folder keeps the
// rows of its own report windows and adds them here when it registers its
// screens; a later report is a row of its folder, its computation and its
// template. A row already registered under the same form name is kept.
void registerReportKinds(const QList<ReportKind>& kinds);
// The rows registered so far, in the order they came.
const QList<ReportKind>& reportKinds();
// The row of a window (by its form name) among `kinds`; an empty row when
// there is none.
ReportKind kindNamed(const QList<ReportKind>& kinds, const QString& formName);

class ReportSelectorFrame : public QWidget {
    Q_OBJECT
  public:
    ReportSelectorFrame(Session& session, const ReportKind& kind, QWidget* parent = nullptr);
    ~ReportSelectorFrame() override;

    QDateEdit* dtpStartDate;
    QDateEdit* dtpEndDate;
    QTreeWidget* TvwPrd = nullptr;
    QCheckBox* chSel = nullptr;
    QComboBox* cmbSource = nullptr;  // its tag ("tag") holds the chosen supplier's ActId
    PrintOutputFrame* FrDest;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    QLabel* Picture1;
    QProgressBar* PrgBar;

    // The run the window holds (0 until the first).
    long long runId() const { return runId_; }
    // The ticked groups ("S" nodes), in tree order.
    QList<long long> checkedGroupIds() const;
    // The chosen supplier; 0 for none.
    long long sourceId() const;

    void cmdOk_Click();
    // The product source's leave check: "Product Source not found." keeps
    // the focus in the box.
    bool cmbSource_Validate();

  protected:
    // Where the window puts its own options, between the selection and the
    // destination; it finishes with finishLayout() and its controls in the
    // order Tab and Enter go through them.
    QGridLayout* options_;
    // Options above the period (ReportKind::headOptions); null otherwise.
    QGridLayout* head_ = nullptr;
    // The labelled dates; the frame places it unless periodAmongOptions.
    QHBoxLayout* periodRow_;
    // The column at the right of a window whose options stand beside
    // (ReportKind::optionsBeside), where it may add controls under the
    // commands before finishLayout(); null otherwise.
    QVBoxLayout* besideColumn_ = nullptr;
    void finishLayout(const QList<QWidget*>& own);

    // The window's own checks at Ok, before the period's and after it.
    virtual bool checkSelection() { return true; }
    virtual bool checkOptions() { return true; }
    // The period's check at Ok, between the two: fits the dates (the frame
    // writes them back, refused or not) and refuses a period the window
    // cannot run. By default the period of the kind (periodInYear,
    // periodChecked and the reversed period's message).
    virtual std::optional<Refusal> checkPeriod(QDate& from, QDate& to);
    // Computes the run into runId_ (the run protocol of core/work_run.h);
    // false after telling the user why it failed.
    virtual bool computeRun(const RunProgress& progress) = 0;
    // Shows, previews or writes the run.
    virtual void present(const PrintOutput& output) = 0;
    // The user ticked or unticked a node of the group tree (not "Select
    // All", not a main group's tick passed on to its groups).
    virtual void nodeTickedByHand(QTreeWidgetItem* node) { Q_UNUSED(node); }

    Session& session_;
    ReportKind kind_;
    long long runId_ = 0;

  private:
    void nodeChanged(QTreeWidgetItem* node, int column);
    void selectAll(bool on);
    bool settingTicks_ = false;
};

}  // namespace hal
