// "Opening Stock" (FrmOpStkVOK): the opening stock of the store (intDecide 1)
// or of one party (intDecide 2), by product group, in two units, edited as
// one list on the entry grid and saved in one transaction.
#pragma once

#include <QHash>
#include <QSet>
#include <QWidget>
#include <memory>

#include "stock/opening_stock_entry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace hal {

class EntryGrid;
class PartyFields;
class Prompter;
class Session;
enum class CommitAnswer;

class FrmOpStkVOK : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int intDecide READ intDecide WRITE setIntDecide)
  public:
    explicit FrmOpStkVOK(Session& session, int decide = 1, QWidget* parent = nullptr);
    ~FrmOpStkVOK() override;

    int intDecide() const { return decide_; }
    void setIntDecide(int decide);
    const QString& strPrdList() const { return products_.strPrdList; }

    QLabel* lblParty;
    QLineEdit* TxtParty;
    QComboBox* CboParty;
    QComboBox* cboMnGrp;
    QComboBox* cboSubGrp;
    QPushButton* cmdShow;
    QPushButton* CmdSave;
    QPushButton* CmdPrint;
    QPushButton* CmdClose;
    QComboBox* CboSrchPrd;
    QPushButton* CmdSearch;
    EntryGrid* Fg;
    QLabel* lblTotQty;
    QLabel* LblTotAmt;
    QLabel* pic;
    QProgressBar* pg;

    void show_();  // Show
    void save();
    void print();
    void search();

  private:
    bool partyMode() const { return decide_ == 2; }
    long long partyTag() const;
    void buildControls();
    void buildGrid();
    void resetGrid();
    void mainGroupLeft();
    long long groupIdOf(const QComboBox* box) const;
    void calcTotals();
    void fillSearchList();
    bool searchProductLeft();

    bool cellKey(int row, int column);
    CommitAnswer commitCell(int row, int column, QString& text);
    CommitAnswer productChosen(int row, bool byCode, const QString& text);
    bool duplicate(int row, long long prdId);
    void fillLine(int row, const OpeningProduct& p, bool byCode, const QString& typed);
    void removeLine(int row);
    OpeningCells cellsOf(int row) const;
    void setCells(int row, const OpeningCells& c);

    Session& session_;
    Prompter& prompter_;
    int decide_ = 1;
    std::unique_ptr<PartyFields> party_;
    OpeningProductList products_;
    QHash<long long, OpeningStockLine> stored_;  // the lines of the last Show, by key
    QSet<long long> edited_;                     // keys of stored lines edited since
    QList<long long> removed_;                   // keys of stored lines removed since
    long long shownParty_ = 0;
};

}  // namespace hal
