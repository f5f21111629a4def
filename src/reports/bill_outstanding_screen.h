// The bill-wise report windows: the small menu of the three reports
// (frmBillWOpts), the pending and adjusted bills of an account (rptBWOST),
// the pending bills of a group (rptBWOSTGrp) and the ageing of an account's
// bills (rptBWAgin), each a row of the report selector frame; and the
// reminder letters to sundry debtors (RptRmndLtr).
#pragma once

#include <QWidget>
#include <memory>

#include "accounts/bill_outstanding.h"
#include "accounts/reminder_letters.h"
#include "reports/report_kinds_screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class LedgerAccountFields;

// "Form1": the options of the bill-wise reports; Next opens the chosen one.
class frmBillWOpts : public QWidget {
    Q_OBJECT
  public:
    explicit frmBillWOpts(Session& session, QWidget* parent = nullptr);

    QRadioButton* optAct;
    QRadioButton* optBillWGrp;
    QRadioButton* optBillWAge;
    QPushButton* cmdNext;
    QPushButton* cmdClose;

    void cmdNext_Click();

  private:
    Session& session_;
};

// What the account windows share: the account by code or by name, the
// as-on date and the hand-over of a run to its template.
class BillAccountReport : public ReportSelectorFrame {
    Q_OBJECT
  public:
    ~BillAccountReport() override;

    QDateEdit* DTPToDt;  // the as-on date (the frame's end date)
    QLineEdit* txtActCode;
    QComboBox* cmbActName;

    long long accountId() const;

  protected:
    BillAccountReport(Session& session, const QString& formName, QWidget* parent);
    // Leaves the code box as the user would before the run.
    bool checkAccount();
    // The fill's outcome: false after telling the user why nothing is listed.
    bool filled(const WriteResult& st, bool found, const QString& noneText);
    BillRunOutput runOutput(const PrintOutput& output) const;

    std::unique_ptr<LedgerAccountFields> account_;
};

class rptBWOST : public BillAccountReport {
    Q_OBJECT
  public:
    explicit rptBWOST(Session& session, QWidget* parent = nullptr);

    QRadioButton* optPend;
    QRadioButton* optPendLet;
    QRadioButton* optAdj;
    QRadioButton* optSal;
    QRadioButton* optPur;
    QRadioButton* optAll;
    QCheckBox* chkInt;
    QLineEdit* txtIntRate;

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    BillRunRequest request() const;
};

class rptBWOSTGrp : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptBWOSTGrp(Session& session, QWidget* parent = nullptr);

    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QLineEdit* txtActCode;
    QComboBox* cmbActName;
    QRadioButton* optRec;
    QRadioButton* optPay;
    QRadioButton* optAllTrn;
    QRadioButton* optSalPur;
    QRadioButton* optAll;

    long long groupId() const;
    bool txtActCode_Validate();
    bool cmbActName_Validate();

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    GroupRunRequest request() const;
};

class rptBWAgin : public BillAccountReport {
    Q_OBJECT
  public:
    explicit rptBWAgin(Session& session, QWidget* parent = nullptr);

    QRadioButton* optRec;
    QRadioButton* optPay;
    QLineEdit* txtAge1;
    QLineEdit* txtAge2;
    QLineEdit* txtAge3;

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
};

// "Reminder Letters for Payment": the sundry debtors as on a date, listed
// by "&Show"; the ticked ones' letters previewed ("Print Pre&view") or
// printed (Ok, "&Print"). No destination; the date is taken as it is.
class RptRmndLtr : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptRmndLtr(Session& session, QWidget* parent = nullptr);

    QDateEdit* DTPDate;  // the as-on date (the frame's end date)
    QPushButton* CmdShow;
    QTreeWidget* LVWAct;
    QComboBox* CboPpr;
    QPushButton* CmdPreVw;
    QPushButton* CmdPrint;  // the frame's Ok
    QPushButton* CmdClose;  // the frame's Close

    void ListDebtors();
    void printLetters(bool toPrinter);

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    bool toPrinter_ = true;
};

}  // namespace hal
