// The "Drill Down" window: the account groups, the accounts of a group, the
// months of an account with a chart of their closing balances, the days of
// a month and the postings of a day, one list at a time, Enter going a level
// down and Esc a level up; a posting opens its document, and the list on
// view prints.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "core/screen_opener.h"
#include "reports/report_kinds_screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class Session;

// The months chart: one bar per row, its value the month's closing balance
// (a credit balance below the axis).
class TallyChart : public QWidget {
  public:
    explicit TallyChart(QWidget* parent = nullptr);
    void setRows(const QStringList& labels, const QList<double>& values);
    const QList<double>& values() const { return values_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList labels_;
    QList<double> values_;
};

// The window is one for the program: the menu and the list views of the
// trial balance and the final accounts point it at a level (the members
// "txtAct", "actId" and "actGrpId" of a request, then DecideDisp).
// On the report frame without a period or a destination: Ok ("&Print")
// prints the list on view in the chosen printing mode.
class frmActTally : public ReportSelectorFrame, public RetargetableScreen {
    Q_OBJECT
  public:
    explicit frmActTally(Session& session, QWidget* parent = nullptr);

    // The request's level, account and group, where it gives them; then
    // DecideDisp.
    void retarget(const ScreenArgs& args) override;

    QLineEdit* txtAct;  // hidden: "GRP", "ACT" or "YER", the level the window opens at
    long long actGrpId = 0;
    long long actId = 0;
    // The picked month (its name, number and calendar year) and day.
    QString txtMonthName, txtDay;
    int txtMonth = 0, txtYear = 0;

    QLabel* lblGrp;
    QLabel* lblAct;
    QLabel* lblMonth;
    QLabel* lblDay;
    QLabel* PicMsg;
    QTreeWidget* lwActGrp;
    QTreeWidget* lwAct;
    QTreeWidget* lwYear;
    QTreeWidget* lwMonth;
    QTreeWidget* lwDay;
    TallyChart* chrt;
    QGroupBox* framePrintMode;
    QRadioButton* optWin;
    QRadioButton* optText;
    QPushButton* cmdPrint;  // the frame's Ok

    // Shows the level txtAct names; "MON", "DAY" and "TRN" change nothing,
    // and any other text (an empty one too) closes the window.
    Q_INVOKABLE void DecideDisp();
    void ShowGrp();
    void ShowAct();
    void ShowYear();
    // The days of the month picked in lwYear; the list as it stands when
    // coming back from a day.
    void ShowMonth();
    // The postings of the day picked in lwMonth; nothing for an empty month.
    void ShowDay();
    // The posting picked in lwDay opens its document.
    void openPosting();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput&) override;

  private:
    void showOnly(QTreeWidget* list);
    void pickGroup();
    void pickAccount();
    // `failureLabel` heads what a failure to read the month tells: the
    // click's and the key's differ.
    void pickMonth(const QString& failureLabel);
    bool rebuildMonth_ = false;  // a month was picked since the last day
    QString monthPickLabel_;
    bool monthEmpty_ = true;  // the month on view lists no day
};

// Opens the drill-down's window as the list views do, on the accounts of a
// group ('G') or on the months of an account ('A', its group read from the
// masters).
void OpenAccountTally(Session& session, char kind, long long id);

}  // namespace hal
