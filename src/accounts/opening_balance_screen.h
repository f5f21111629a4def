// "Account Opening Balance" (FrmOpenBal): the year's opening balance of each
// account, the stock value, and the difference the reserved account 13
// takes. Everything typed, and every break-up confirmed, stays in the window
// until Save writes it all at once; closing without saving writes nothing.
#pragma once

#include <QHash>
#include <QWidget>

#include "accounts/opening_balances.h"
#include "platform/entry_grid.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class Session;

class FrmOpenBal : public QWidget {
    Q_OBJECT
  public:
    explicit FrmOpenBal(Session& session, QWidget* parent = nullptr);

    // Grid columns.
    enum Col { ColCode = 1, ColName, ColAmount, ColSide, ColRemark, ColActId, ColOpBalId, ColMark };

    EntryGrid* Fg;
    QLineEdit* txtOpStkVal;
    QLabel* lblDrTotal;
    QLabel* lblCrTotal;
    QLabel* lblOpDiffAct;
    QLabel* lblOpDiff;
    QPushButton* CmdSave;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;
    QPushButton* cmdGetStkVal;

    void CmdSave_Click();
    void cmdClose_Click();
    // The grid as the save takes it (every row but the blank last one).
    QList<OpeningLine> gridLines() const;
    bool changed() const { return changed_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildGrid();
    void LoadOpeningGrid();
    void RecalcOpeningTotals();
    CommitAnswer commit(int row, int column, QString& text);
    CommitAnswer commitCode(int row, QString& text);
    CommitAnswer commitName(int row, QString& text);
    // A line that takes an account shows the side it is held at.
    void showHeldSide(int row);
    void removeRow(int row);
    // Opens the break-up window for the row, as the side is confirmed.
    void showBreakUp(int row);
    // False when the user chose Cancel; true when the window may close.
    // typedOnly: only keys typed into the grid count as unsaved work.
    bool askToSave(bool typedOnly);

    Session& session_;
    QHash<long long, BreakUp> breakUps_;  // confirmed this time, by account
    bool changed_ = false;
    bool closing_ = false;
};

}  // namespace hal
