// The account ledger windows: "Ledger" (rptLedger), where the account, the
// period, interest and the account filter are chosen and Ok computes a run
// and sends it to the list, the printer, a file or the template preview; and
// the list window (frmLedger) that shows a run and opens the document behind
// a line.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

#include "accounts/ledger_print.h"
#include "accounts/ledger_run.h"
#include "printing/list_view_model.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class PrintOutputFrame;
class Session;

// What the list window shows: a run of the requesting window.
struct LedgerListRequest {
    long long runId = 0;
    long long actId = 0;
    QDate from, to;
    bool interest = false;
};

// The body of a ledger list window (the account ledger's and the cash
// book's): placed and sized, the heading `lblHdng`, the list `lvwLedger` with
// its columns and "C&lose", which closes the window; a click on a row runs
// openRow.
struct LedgerListParts {
    QLabel* heading;
    QTreeWidget* list;
    QPushButton* close;
};
LedgerListParts buildLedgerListWindow(QWidget* window, const QList<ListColumn>& columns,
                                      const std::function<void()>& openRow);

class frmLedger : public QWidget {
    Q_OBJECT
  public:
    frmLedger(Session& session, const LedgerListRequest& request, QWidget* parent = nullptr);

    QTreeWidget* lvwLedger;
    QLabel* lblHdng;
    QPushButton* cmdClose;

    // Opens the document of the selected line (nothing for opening, narration,
    // cheque and total lines).
    void openSelected();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillLedgerList();

    Session& session_;
    LedgerListRequest request_;
};

class rptLedger : public QWidget {
    Q_OBJECT
  public:
    explicit rptLedger(Session& session, QWidget* parent = nullptr);
    ~rptLedger() override;

    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QLineEdit* txtActCode;  // its tag holds the chosen account's ActId
    QComboBox* cmbActName;
    QCheckBox* chkInt;
    QLineEdit* txtIntRate;
    QCheckBox* chkActFilt;
    QComboBox* cmbActFilt;
    PrintOutputFrame* output;
    QRadioButton* OptA4;
    QRadioButton* Opt12;
    QCheckBox* chSelPg;
    QLineEdit* txtPgNo;
    QProgressBar* pg;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    long long lngActLedgId() const { return state_.lngActLedgId; }
    // The account of the ledger: the code box's tag (0 when empty).
    long long accountId() const;

    void cmdOk_Click();
    // Leaving the code box or the name list: false (after the message) when
    // what was typed names no account; the focus then stays there.
    bool txtActCode_Validate();
    bool cmbActName_Validate();

  private:
    void fillAccountLists();
    LedgerPrintRequest printRequest() const;
    bool checkRequest();
    void showList();
    void toPrinter();
    void toFile();
    void toPreview();

    Session& session_;
    LedgerRunState state_;
};

}  // namespace hal
