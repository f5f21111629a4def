// "Profit Share Distribution" (FrmProfitShrDist): the share in per cent of
// every capital account, shown by the account master before it saves an
// account of the capital group. It writes nothing itself: Save hands the
// shares to the account's save, Close leaves them as they are; both want a
// total of 100.
#pragma once

#include <QDialog>
#include <QList>

#include "accounts/profit_shares.h"

class QLabel;
class QPushButton;

namespace hal {

class EntryGrid;

class FrmProfitShrDist : public QDialog {
    Q_OBJECT
  public:
    explicit FrmProfitShrDist(const QList<ProfitShare>& shares, QWidget* parent = nullptr);

    EntryGrid* Fg;
    QLabel* LblNet;
    QPushButton* CmdSave;
    QPushButton* cmdClose;

    // True once Save was pressed with a total of 100.
    bool saved() const { return saved_; }
    // The shares as the grid shows them.
    QList<ProfitShare> shares() const;

    // Puts a typed share into the row's cell as the grid's editor does on Enter.
    void setShare(int row, const QString& typed);

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void LoadProfitShares();
    bool CheckShareTotal();
    void showTotal();
    QList<ProfitShare> shares_;
    bool saved_ = false;
    bool leaving_ = false;
};

}  // namespace hal
