// The order window (frmSO for the sales order, frmPO for the purchase
// order) on the shared document frame: the header with its account pairs
// (OrderHeader), the line grid of the kind's layout (OrderLineGrid), the terms and
// extra-field grids (OrderTermGrids) and the footer with the education
// cess (OrderFooter); the commands through the document controller. The kind's row sets the
// captions, the document id of every query and what the window has of the sales order's header.
#pragma once

#include <QWidget>
#include <memory>

#include "links/link_pickers_screen.h"
#include "orders/order_display.h"
#include "orders/order_kind.h"
#include "orders/order_lines.h"
#include "orders/order_save.h"
#include "orders/order_store.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "trade/document_controller.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class EntryGrid;
class Prompter;
class Session;

namespace orders {

class OrderFooter;
class OrderHeader;
class OrderLineGrid;
class OrderTermGrids;

class OrderWindow : public QWidget, public LinkLinesReceiver {
    Q_OBJECT
  public:
    OrderWindow(Session& session, const OrderKind& kind, QWidget* parent = nullptr);
    ~OrderWindow() override;

    QLineEdit* TxtDocPrefix;
    QLineEdit* TxtDocNo;
    QDateEdit* DTPOrder;
    QLineEdit* TxtOldSoNo;
    QCheckBox* ChOpen;
    QLineEdit* TxtParty;
    QComboBox* CboParty;
    QLineEdit* txtOrderNo;
    QDateEdit* DTPOrderDate;
    QLineEdit* TxtCustomer;
    QComboBox* CboCustomer;
    QComboBox* CboExGood;
    QLineEdit* txtCons;
    QComboBox* cmbCons;
    QComboBox* cmbChptNo;
    QComboBox* CboType;
    QDateEdit* DTPEffective;
    QLineEdit* TxtColor;
    QLineEdit* TxtJW;
    QPushButton* CmdLink;
    QLabel* lblTotQty;
    QLabel* lblTotAmt;
    QLabel* lblTotDisc;
    QLabel* lblTotED;
    QLabel* lblTotStax;
    QLabel* LblNetAmt;
    QLabel* LblNetAmt1;
    QLineEdit* TxtETRate;
    QLineEdit* TxtETVal;
    QLineEdit* txtRemarks;
    // The purchase order's own footer figures and its "Suspend this PO"
    // (nullptr on a sales order).
    QLabel* lblECess = nullptr;
    QLabel* lblHECess = nullptr;
    QLabel* lblPack = nullptr;
    QCheckBox* chkSus = nullptr;
    EntryGrid* fgTerm;
    EntryGrid* fgExtra;

    EntryGrid* grid() const;
    DocumentFrame* frame() const { return frame_; }
    DocumentController& controller() { return *doc_; }
    const OrderSettings& settings() const { return settings_; }
    const OrderKind& kind() const { return kind_; }
    // The order on screen (lngTrnId), 0 when none.
    long long orderId() const { return trnId_; }
    QString status() const { return status_; }

    // Shows a stored order; `copy` keeps the new order's prefix, number,
    // date and status (the copy from an earlier order).
    void showOrder(long long id, bool copy = false);
    // The lines of the grid (the rows with a product).
    QList<OrderLine> lines() const;
    // Writes the lines back into the grid and the footer from them.
    void showLines(const QList<OrderLine>& lines);
    // The order as the screen holds it, for its save.
    OrderForm form() const;
    // Save and Save & Print: the checks, the save, the screen reset.
    bool save(bool andPrint);
    // The picked pending lines become the order's lines (the picker's Done).
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;
    // "Load from Lin&k".
    void loadFromLink();
    bool linkLoaded() const { return linkLoaded_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildFooter();
    void buildGrids();
    void buildController();
    void fillLists();
    void setFormDefault();
    void clearScreen();
    void showNumberOf(long long id);
    void showStoredNumber();
    void modeShown(DocMode mode);
    void openSwitched(bool open);
    void oldOrderLeft();
    void print(long long id, double net);
    bool onCommand(DocCommand command);
    bool purchase() const { return kind_.docId == kPurchaseOrder; }
    QDate dateLeft(const QDate& date);

    Session& session_;
    Prompter& prompter_;
    const OrderKind& kind_;
    DocumentFrame* frame_;
    std::unique_ptr<DocumentController> doc_;
    std::unique_ptr<OrderHeader> header_;
    std::unique_ptr<OrderLineGrid> lines_;
    std::unique_ptr<OrderTermGrids> terms_;
    std::unique_ptr<OrderFooter> footer_;
    OrderSettings settings_;
    long long trnId_ = 0;
    long long lnkTrn1Id_ = 0;
    QString status_ = QStringLiteral("1");
    bool linked_ = false;
    bool linkLoaded_ = false;
    long long agQDefId_ = 0;
    bool showing_ = false;  // the display writes the boxes: no switch or cess runs
};

}  // namespace orders
}  // namespace hal
