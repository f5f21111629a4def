// "Generate Year": adds the next or previous financial year to the selected
// company and, for a next year, carries the ticked balances, stock and links
// into it.
#pragma once

#include <QWidget>

#include "yearend/year_generation.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class frmGenYear : public QWidget {
    Q_OBJECT
  public:
    explicit frmGenYear(Session& session, QWidget* parent = nullptr);

    QLabel* lblCompName;
    QLabel* lblCurDate;
    QRadioButton* optYear[2];
    QCheckBox* ChOvrWrt;
    QCheckBox* ChClD;
    QDateEdit* DTPClDate;
    QCheckBox* chActBal;
    QCheckBox* chPrdStk;
    QCheckBox* ChLink;
    QRadioButton* OptVal[5];
    QLabel* lblNextDate;
    QPlainTextEdit* PicPrg;
    QProgressBar* PrgBar;
    QLabel* pic;
    QPushButton* cmdGenerate;
    QPushButton* cmdClose;
    QPushButton* CmdHelp;

    // The year Generate would make now.
    const Period& nextPeriod() const { return next_; }

  public Q_SLOTS:
    void cmdGenerate_Click();

  private:
    void optYear_Click(int index);
    void ChClD_Click();
    void ChOvrWrt_Click();
    void refreshNextPeriod();
    void print(const QString& line);
    void hideProgress();
    bool carryForward();

    Session& session_;
    yearend::YearChoice choice_;
    Period next_;
};

}  // namespace hal
