// "Purchase voucher": the excise trading purchase voucher on the shared
// document frame. The header numbers the voucher through the document
// controller and names the supplier and, for a party that does not make
// the goods, the manufacturer; the line grid hands each typed cell to the
// voucher model (excise_voucher.h) and shows the lines it holds.
#pragma once

#include <memory>

#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_footer.h"
#include "purchase/excise_voucher_save.h"
#include "trade/excise_window_screen.h"

namespace hal {

class FrmPurchase : public ExciseTradeWindow {
    Q_OBJECT
  public:
    explicit FrmPurchase(Session& session, QWidget* parent = nullptr);
    ~FrmPurchase() override;

    purchase::ExciseVoucherModel& model() { return *model_; }
    const purchase::VoucherFooter& footer() const { return footer_; }

    int LocalDocId = purchase::kVoucherDocId;

  private:
    void buildHeader() override;
    void buildController();
    void buildFooter() override;
    void showFooter(const QLineEdit* keep = nullptr) override;
    QString& footerText(int field) override { return footer_.text[size_t(field)]; }
    bool footerChanged(int field) override;
    void footerLeftAt(int field) override;
    void resetFooter() override { footer_.reset(); }
    void clearOwn() override;
    ExciseGridLines& lines() override { return *model_; }
    int docKind() const override { return LocalDocId; }
    purchase::VoucherHeader headerFromScreen() const;
    void save() override;
    void showDocument(long long spId) override;
    void orderLeft();
    void SetProp() override;
    void PopCombo() override;
    bool onCommand(DocCommand command) override;
    // The party's excise kind read; a manufacturer hides the manufacturer's
    // fields and, unless `toOrder` is false, the order number takes the focus.
    void partyTaken(long long actId, bool toOrder = true);
    void headerToModel();

    bool gridKey(int gridRow, int column) override;
    CommitAnswer commitCell(int gridRow, int column, QString& text) override;
    bool lineValid(int row) override;
    CommitAnswer enterProduct(int row, const QString& text);
    bool enterUnit(int row, const QString& text);

    std::unique_ptr<purchase::ExciseVoucherModel> model_;
    purchase::VoucherFooter footer_;

    QLineEdit *txtMfrCode, *TxtOrderNo, *TxtBillNo;
    QComboBox* cmbMfr;
    QDateEdit *DTPOrderDate, *DTPBillDate;
    QLabel *lblSupplier, *lblMfr;
    QLabel* lblSubTot2;
    // The tax type's list entry chosen last (-1: none since the screen was
    // cleared), which a line of no known type opens on.
    int lastTaxType_ = -1;
};

}  // namespace hal
