// The cash and bank book windows: "Cash Ledger" (rptLedgerCash) and "Bank
// Ledger" (rptLedgerBank), where the account and the period are chosen and
// Ok builds the book's one run and sends it to the list, the printer or a
// file; and the cash ledger list window (frmLedgerCash). The bank book shows
// its run in the account ledger's list window.
#pragma once

#include <QDate>
#include <QWidget>

#include "accounts/cash_book.h"
#include "accounts/ledger_screen.h"
#include "printing/report_frame_screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace hal {

class Session;

// The book window both books share, on the report selector frame: the
// account above the period, the printer's pages; each book is a small
// subclass.
class BookScreen : public ReportSelectorFrame {
    Q_OBJECT
  public:
    BookScreen(Session& session, BookKind kind, QWidget* parent);

    QLineEdit* txtActCode;  // its tag holds the chosen account's ActId
    QComboBox* cmbActName;
    QDateEdit* DTPFrDt;  // the frame's dates
    QDateEdit* DTPToDt;
    QCheckBox* chSelPg;
    QLineEdit* txtPgNo;

    long long lngActLedgId() const { return state_.lngActLedgId; }
    long long accountId() const;
    BookKind kind() const { return book_; }
    virtual BookPeriod period() const { return BookPeriod::None; }

    bool txtActCode_Validate();
    bool cmbActName_Validate();

  protected:
    // The book's own options (between the period and the destination) in
    // Tab order.
    void finishBook(const QList<QWidget*>& own);
    bool checkOptions() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;
    // The Screen destination.
    virtual void showRun() = 0;
    BookPrintRequest printRequest() const;

  private:
    void toPrinter(const PrintOutput& output);

    BookKind book_;
    LedgerAccountFields account_;
    LedgerRunState state_;
};

class rptLedgerCash : public BookScreen {
    Q_OBJECT
  public:
    explicit rptLedgerCash(Session& session, QWidget* parent = nullptr);

    QRadioButton* optMonthly;  // optBal(1)
    QRadioButton* optDaily;    // optBal(0)

    BookPeriod period() const override;

  protected:
    void showRun() override;
};

class rptLedgerBank : public BookScreen {
    Q_OBJECT
  public:
    explicit rptLedgerBank(Session& session, QWidget* parent = nullptr);

    QCheckBox* chkInt;
    QLineEdit* txtIntRate;

  protected:
    void showRun() override;
};

// What the cash ledger list shows: a run of the cash book window.
struct CashListRequest {
    long long runId = 0;
    long long actId = 0;
    QDate from, to;
    BookPeriod period = BookPeriod::Monthly;
};

class frmLedgerCash : public LedgerListWindow {
    Q_OBJECT
  public:
    frmLedgerCash(Session& session, const CashListRequest& request, QWidget* parent = nullptr);

  private:
    void FillCashLedgerList();

    CashListRequest request_;
};

}  // namespace hal
