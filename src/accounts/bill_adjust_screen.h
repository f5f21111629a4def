// "Bill Wise Adjustment" (FrmBilAdjDoc): the open items one account of a
// document may settle, shown before the document's save. The grid model
// does the work; the window shows it, takes the typed amounts and hands the
// answer to the save.
#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <utility>

#include "accounts/bill_adjust.h"
#include "platform/entry_grid.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace hal {

class Session;

// The adjustment model on an entry grid: its ten columns, the ids hidden,
// only the adjusted amount typed (while `editable` answers true), each typed
// amount checked by the model and `changed` called once it is taken.
void setUpAdjustmentGrid(EntryGrid* fg, AdjustmentGrid& model, std::function<bool()> editable,
                         std::function<void()> changed);
// The model's rows into the grid; one empty row when it has none.
void showAdjustmentRows(EntryGrid* fg, const AdjustmentGrid& model);

class FrmBilAdjDoc : public QDialog {
    Q_OBJECT
  public:
    explicit FrmBilAdjDoc(QWidget* parent = nullptr);

    EntryGrid* Fg;
    QLabel* lblAccount;
    QLabel* lblTotal;
    QLabel* lblAdjBy;
    QLabel* lblAdjust;
    QLabel* lblUnAdjust;
    QLabel* lblPreAmt;
    QPushButton* CmdAdjust;
    QCheckBox* ChZero;
    QPushButton* CmdSaveClose;

    // Modes "1" and "2": reads the account's items and shows them.
    bool PopGrid(const QSqlDatabase& cnDat, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                 PopGridMode mode, WriteResult& st);
    // A grid read beforehand, shown as PopGrid shows its own.
    void showModel(const AdjustmentGrid& grid);
    const AdjustmentGrid& model() const { return grid_; }

    void CmdAdjust_Click();
    // The checks, then the dialog closes with its answer taken.
    void CmdSaveClose_Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showGrid();
    void showTotals();

    AdjustmentGrid grid_;
};

// Shows the dialog for each account of a document in turn, before its save:
// an account whose answer is saved goes into `answers`; one closed without
// saving keeps the save's unattended stand-in; an edited one below what
// others adjusted is not shown (SaveNegative). False after a failed read,
// which has been shown.
bool AskBillWiseAdjustments(QWidget* parent, Session& session,
                            const QList<std::pair<BillWiseDoc, PopGridMode>>& accounts,
                            BillWiseAnswers& answers);

// The same for grids read beforehand (a save that must read them as its
// transaction will find the accounts).
void AskBillWiseAdjustments(QWidget* parent, const QList<AdjustmentGrid>& grids,
                            BillWiseAnswers& answers);

// Whether the document windows ask the dialog before their saves. The
// program turns it on; off (as in tests of other things), a saved bill's
// amount goes on account as an unattended save puts it.
void setBillAdjustmentsAsked(bool asked);
bool billAdjustmentsAsked();

// Before a bill's save: the dialog for its party's open item, unless the
// party is not bill-wise (a cash, bank, income, expense, sales or purchase
// account). False after a failed read, which has been shown: the save does
// not go on.
bool AskBillPartyAdjustment(QWidget* parent, Session& session, const BillWiseDoc& item, bool isNew,
                            BillWiseAnswers& answers);

}  // namespace hal
