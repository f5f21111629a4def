// The account ledger windows: "Ledger" (rptLedger), where the account, the
// period, interest and the account filter are chosen and Ok computes a run
// and sends it to the list, the printer, a file or the template preview; and
// the list window (frmLedger) that shows a run and opens the document behind
// a line.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

#include "accounts/ledger_print.h"
#include "accounts/ledger_run.h"
#include "printing/list_view_model.h"
#include "printing/report_frame_screen.h"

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

// The account of a ledger or book selection window: the code box
// `txtActCode` (its tag holds the chosen account's ActId) and the editable
// name list `cmbActName`, both refusing the apostrophe. Leaving either finds
// the account by the text (trimmed, any case) among the company's accounts of
// the group type (of any group when empty) and shows it in the other; one not
// found is said ("There is no Account with this code!", "... name!"), the
// account chosen before is dropped and the field keeps the focus, each time
// it is left so.
class LedgerAccountFields {
  public:
    LedgerAccountFields(Session& session, QWidget* window, const QString& groupType = {});
    // Cuts the fields' connections: no check runs while the window goes.
    ~LedgerAccountFields();
    LedgerAccountFields(const LedgerAccountFields&) = delete;
    LedgerAccountFields& operator=(const LedgerAccountFields&) = delete;

    QLineEdit* const code;
    QComboBox* const name;

    long long accountId() const;
    bool codeLeft();
    bool nameLeft();

  private:
    long long accountBy(const QString& column, const QString& text) const;

    Session& session_;
    QString groupType_;
    QList<QMetaObject::Connection> connections_;
    // False once the fields are cut off: the boxes' leave checks outlive them.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A ledger list window (the account ledger's and the cash book's): placed
// and sized, the heading `lblHdng`, the list `lvwLedger` with its columns and
// "C&lose", which closes the window. Enter on a line, or a click on it, opens
// the document behind it by the line's transaction and document columns.
class LedgerListWindow : public QWidget {
    Q_OBJECT
  public:
    QLabel* lblHdng;
    QTreeWidget* lvwLedger;
    QPushButton* cmdClose;

    // Opens the document of the selected line (nothing for opening, narration,
    // cheque and total lines).
    void openSelected();

    // Brings a list window of the kind that is open in the main window of
    // `from` to the front; false when none is open.
    static bool raiseOpen(QWidget* from, const QMetaObject& kind);

  protected:
    // Where a line keeps what opens its document.
    struct DrillColumns {
        int trnId;
        int docId;
    };
    LedgerListWindow(Session& session, const QString& name, const QString& title,
                     const QList<ListColumn>& columns, DrillColumns drill, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The account's name, for the heading.
    QString accountName(long long actId) const;
    // Adds a line: its figures right-aligned where the columns are, the
    // bold cells, and the cells of `redColumn` (-1: none) in red.
    void addLine(const QStringList& cells, const QList<int>& boldCells, int redColumn);

    Session& session_;

  private:
    QList<ListColumn> columns_;
    DrillColumns drill_;
};

class frmLedger : public LedgerListWindow {
    Q_OBJECT
  public:
    frmLedger(Session& session, const LedgerListRequest& request, QWidget* parent = nullptr);

  private:
    void FillLedgerList();

    LedgerListRequest request_;
};

// "Ledger" on the report selector frame.
class rptLedger : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptLedger(Session& session, QWidget* parent = nullptr);

    QDateEdit* DTPFrDt;  // the frame's dates
    QDateEdit* DTPToDt;
    QLineEdit* txtActCode;  // its tag holds the chosen account's ActId
    QComboBox* cmbActName;
    QCheckBox* chkInt;
    QLineEdit* txtIntRate;
    QCheckBox* chkActFilt;
    QComboBox* cmbActFilt;
    QRadioButton* OptA4;
    QRadioButton* Opt12;
    QCheckBox* chSelPg;
    QLineEdit* txtPgNo;

    long long lngActLedgId() const { return state_.lngActLedgId; }
    // The account of the ledger: the code box's tag (0 when empty).
    long long accountId() const;

    // Leaving the code box or the name list: false (after the message) when
    // what was typed names no account; the focus then stays there.
    bool txtActCode_Validate();
    bool cmbActName_Validate();

  protected:
    bool checkSelection() override;
    bool checkOptions() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void fillAccountLists();
    LedgerPrintRequest printRequest() const;
    void showList();
    void toPrinter(const PrintOutput& output);
    void toFile(const PrintOutput& output);
    void toPreview();

    LedgerAccountFields account_;
    LedgerRunState state_;
};

}  // namespace hal
