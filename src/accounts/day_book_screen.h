// The day book windows and the voucher register windows. Each takes a
// period (or a day) and an output, and hands its selection to a report
// template: the day book and the journal and note registers through a run
// of JVTempReg, the traditional day book through a run of DayBook, the
// receipt, payment and cash deposit registers through a selection formula.
#pragma once

#include <QWidget>

#include "accounts/day_book.h"
#include "accounts/voucher_registers.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hal {

class PrintOutputFrame;
class Session;

// The frame of these windows: the period, the output, Ok and Close; a
// window adds its own rows.
class RegisterScreenBase : public QWidget {
    Q_OBJECT
  public:
    RegisterScreenBase(Session& session, const QString& name, const QString& caption,
                       QWidget* parent);

    QDateEdit* dtpfrom;
    QDateEdit* dtpto;
    PrintOutputFrame* output;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    virtual void cmdOk_Click() = 0;

  protected:
    void finishLayout(std::initializer_list<QWidget*> own);
    // The run to the chosen destination; a failure shown under `title`.
    void produce(ReportRunSettings run, const QString& title, bool printingPrefix);

    Session& session_;
    QGridLayout* grid_;
    int row_ = 0;
};

// "Day Book" (frmDayBookRpt) and the journal, debit-note and credit-note
// registers (frmJVRegRpt, frmDebitNoteRegRpt, frmCreditNoteRegRpt).
class RegisterScreen : public RegisterScreenBase {
    Q_OBJECT
  public:
    RegisterScreen(Session& session, RegisterKind kind, QWidget* parent = nullptr);
    ~RegisterScreen() override;

    QCheckBox* ChkPref = nullptr;  // the day book's "Filter on Prefix"
    QLineEdit* TxtPref = nullptr;

    long long runId() const { return runId_; }
    void cmdOk_Click() override;

  private:
    RegisterKind kind_;
    long long runId_ = 0;
};

// "Day Book" of one day in the traditional form (rptDayBook).
class rptDayBook : public RegisterScreenBase {
    Q_OBJECT
  public:
    explicit rptDayBook(Session& session, QWidget* parent = nullptr);
    ~rptDayBook() override;

    QDateEdit* dtpDate;
    long long runId() const { return runId_; }
    void cmdOk_Click() override;

  private:
    long long runId_ = 0;
};

// An account filter: a code box and a name list.
struct AccountPick {
    QLineEdit* code = nullptr;
    QComboBox* name = nullptr;
    QStringList groupTypes;  // empty: every account of the company
};

// "Receipt Register" (frmRcptRegRpt), "Payment Register" (frmPayRegRpt) and
// "Cash Deposit Register" (frmCshDepRegRpt).
class VoucherRegisterScreen : public RegisterScreenBase {
    Q_OBJECT
  public:
    VoucherRegisterScreen(Session& session, VoucherRegisterKind kind, QWidget* parent = nullptr);

    QRadioButton* optall = nullptr;
    QRadioButton* optselected = nullptr;
    QLineEdit* txtaccount;
    QComboBox* cboAccount;
    QRadioButton* optLineAll = nullptr;       // optdrall / optcrall
    QRadioButton* optLineSelected = nullptr;  // optdrselected / optcrselected
    QLineEdit* txtLineAccount = nullptr;      // txtdraccount / txtcraccount
    QComboBox* cboLineAccount = nullptr;      // cbodraccount / cbocraccount
    QRadioButton* optSortDt = nullptr;
    QRadioButton* optSortNo = nullptr;
    QComboBox* cmbList = nullptr;

    void cmdOk_Click() override;
    // Leaving a code box or a name list: the other one follows.
    void codeLeft(const AccountPick& pick);
    void nameLeft(const AccountPick& pick);

  private:
    void fillNames(const AccountPick& pick);
    AccountPick cashPick() const;
    AccountPick linePick() const;

    VoucherRegisterKind kind_;
};

}  // namespace hal
