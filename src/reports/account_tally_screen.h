// The "Drill Down" window: the account groups, the accounts of a group, the
// months of an account with a chart of their closing balances, the days of
// a month and the postings of a day, one list at a time, Enter going a level
// down and Esc a level up; a posting opens its document, and the list on
// view prints.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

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

class frmActTally : public QWidget {
    Q_OBJECT
  public:
    explicit frmActTally(Session& session, QWidget* parent = nullptr);
    ~frmActTally() override;

    // The window on the accounts of a group, or on the months of an account.
    static frmActTally* forGroup(Session& session, long long grpId);
    static frmActTally* forAccount(Session& session, long long actId);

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
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    // Shows the level txtAct names.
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
    void cmdPrint_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showOnly(QTreeWidget* list);
    void pickGroup();
    void pickAccount();
    void pickMonth();
    Session& session_;
    bool rebuildMonth_ = false;  // a month was picked since the last day
    bool monthEmpty_ = true;     // the month on view lists no day
};

}  // namespace hal
