// "Purchase voucher": the excise trading purchase voucher on the shared
// document frame. The header numbers the voucher through the document
// controller and names the supplier and, for a party that does not make
// the goods, the manufacturer; the line grid hands each typed cell to the
// voucher model (excise_voucher.h) and shows the lines it holds.
#pragma once

#include <QHash>
#include <QWidget>
#include <memory>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_footer.h"
#include "purchase/excise_voucher_save.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace hal {

class PartyFields;
class Prompter;
class Session;

class FrmPurchase : public QWidget {
    Q_OBJECT
  public:
    explicit FrmPurchase(Session& session, QWidget* parent = nullptr);
    ~FrmPurchase() override;

    purchase::ExciseVoucherModel& model() { return *model_; }
    const purchase::VoucherFooter& footer() const { return footer_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const { return frame_->grid(); }

    int LocalDocId = purchase::kVoucherDocId;
    long long lngTrnId = 0;  // SPId of the voucher on screen; 0 = none
    bool blnNewVoucher = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildController();
    void buildFooter();
    // The footer's figures into its boxes and labels, but `keep`, the box
    // being typed into.
    void showFooter(const QLineEdit* keep = nullptr);
    void footerTyped(QLineEdit* box);
    void footerLeft(QLineEdit* box);
    purchase::VoucherHeader headerFromScreen() const;
    void saveVoucher();
    void showVoucher(long long spId);
    void orderLeft();
    void backToIdle();
    void SetProp();
    void PopCombo();
    void SetFormDefault();
    void startNew();
    bool onCommand(DocCommand command);
    // The party's excise kind read; a manufacturer hides the manufacturer's
    // fields and, unless `toOrder` is false, the order number takes the focus.
    void partyTaken(long long actId, bool toOrder = true);
    void headerToModel();

    bool gridKey(int gridRow, int column);
    CommitAnswer commitCell(int gridRow, int column, QString& text);
    bool enterProduct(int row, const QString& text);
    bool enterUnit(int row, const QString& text);
    void refreshGrid();

    Session& session_;
    Prompter& prompter_;
    std::unique_ptr<purchase::ExciseVoucherModel> model_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<PartyFields> partyFields_;
    std::unique_ptr<DocumentController> doc_;
    purchase::VoucherFooter footer_;
    DocumentIds ids_;  // the shown voucher's; all 0 for a new one
    QHash<QLineEdit*, int> footerBoxes_;

    QLineEdit *TxtDocPrefix, *TxtDocNo, *TxtDueDays, *TxtParty, *txtMfrCode, *TxtOrderNo,
        *TxtBillNo, *txtRmk;
    QComboBox *CmbParty, *cmbMfr, *CmbSalesTaxType;
    QDateEdit *DTPDate, *DTPDueDate, *DTPOrderDate, *DTPBillDate;
    QLabel *lblSupplier, *lblMfr;
    QLabel *LblGross, *LblExAmt, *lblSubTot2, *LblNet;
};

}  // namespace hal
