// The day book windows and the voucher register windows. Each takes a
// period (or a day) and an output, and hands its selection to a report
// template: the day book and the journal and note registers through a run
// of JVTempReg, the traditional day book through a run of DayBook, the
// receipt, payment and cash deposit registers through a selection formula.
#pragma once

#include "accounts/day_book.h"
#include "accounts/voucher_registers.h"
#include "printing/report_frame_screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace hal {

class Session;

// "Day Book" (frmDayBookRpt) and the journal, debit-note and credit-note
// registers (frmJVRegRpt, frmDebitNoteRegRpt, frmCreditNoteRegRpt).
class RegisterScreen : public ReportSelectorFrame {
    Q_OBJECT
  public:
    RegisterScreen(Session& session, RegisterKind kind, QWidget* parent = nullptr);

    QCheckBox* ChkPref = nullptr;  // the day book's "Filter on Prefix"
    QLineEdit* TxtPref = nullptr;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    RegisterRequest request() const;

    RegisterKind register_;
};

// "Day Book" of one day in the traditional form (rptDayBook).
class rptDayBook : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptDayBook(Session& session, QWidget* parent = nullptr);

    QDateEdit* dtpDate;  // the one day (the frame's end date)

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
};

// An account filter: a code box and a name list.
struct AccountPick {
    QLineEdit* code = nullptr;
    QComboBox* name = nullptr;
    QStringList groupTypes;  // empty: every account of the company
};

// "Receipt Register" (frmRcptRegRpt), "Payment Register" (frmPayRegRpt) and
// "Cash Deposit Register" (frmCshDepRegRpt).
class VoucherRegisterScreen : public ReportSelectorFrame {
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

    // Leaving a code box or a name list: the other one follows.
    void codeLeft(const AccountPick& pick);
    void nameLeft(const AccountPick& pick);

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void fillNames(const AccountPick& pick);
    // codeLeft and nameLeft each time the pair's boxes are left.
    void lookUpOnLeave(const AccountPick& pick);
    AccountPick cashPick() const;
    AccountPick linePick() const;

    VoucherRegisterKind register_;
};

}  // namespace hal
