// "Sales Bill\Invoice": the one entry screen of sales invoices of the four
// kinds (intDecide 1 sales, 2 labour charges, 3 proforma, 4 commercial) on
// the shared document frame. It reads the controls into the invoice model,
// has the model compute, and shows the lines and totals the model holds.
#pragma once

#include <QHash>
#include <memory>

#include "sales/invoice_entry.h"
#include "sales/invoice_link_load.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_model.h"
#include "sales/invoice_save.h"
#include "trade/trade_window_screen.h"

class QProgressBar;
class QPushButton;

namespace hal {

class InvoiceCommands;

class frmSales165 : public TradeWindow {
    Q_OBJECT
  public:
    // The kind and the invoice to show at load (the ledger's drill-down) are
    // given before the load runs, as the openers set them.
    frmSales165(Session& session, int intDecide, QWidget* parent = nullptr);
    ~frmSales165() override;

    int intDecide = 0;
    int intInvDocId = 0;

    sales::InvoiceModel& model() { return *model_; }

    // The quantity of `packs` packs of a product's packing.
    double CalQty(long long prdId, long long packId, double packs) const;

    // Shows a saved invoice (the ledger's drill-down, a typed number, the
    // search, the series, the end of a save).
    bool showSaved(long long spId) override;
    const sales::InvoiceIds& ids() const { return ids_; }

    // The link picker's "&Done": its ticked lines become the invoice's lines.
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;

  private:
    long long shownId() const override { return ids_.spId; }
    void clearDocument() override { ClearInvoice(); }
    void buildHeader() override;
    void buildFooter() override;
    void buildMore() override { buildLinkControls(); }
    void load() override;
    void SetGridLayout();
    void POPCombo();
    void applyKindAndLayout();
    void ClearInvoice();
    void showGstTitles();
    // The commands the window answers itself (true), before the controller.
    bool onCommand(DocCommand command) override;

    // The document controller: the kind's row and the window's hooks.
    void buildController();
    sales::InvoiceHeader headerFromScreen() const;
    void showHeader(const sales::InvoiceHeader& h);
    void saveBill(bool print) override;
    void logActivity(const QString& action, double amtOld, double amtNew);

    // Grid editing.
    bool lineKey(int row, int column) override;
    void takeCt3(int row);
    CommitAnswer commitLine(int row, int column, QString& text) override;
    bool lineValid(int row) override;
    bool lineFilled(int row) const override;
    // The quantity rules' context: a document made from links, the stock
    // left for the invoice's date.
    sales::QuantityContext quantityContext() const;
    bool enterProduct(int row, const QString& text);
    sales::LineContext lineContext() const;
    bool enterPackCount(int row, const QString& text);
    bool enterPackMethod(int row, const QString& text);
    bool deletable(int row, int column) const override;
    void removeLine(int row) override { sales::RemoveLine(*model_, row).show(prompter_); }

    // Header accounts.
    void partyChanged();

    // Footer.
    void footerTyped(QLineEdit* box) override;
    void footerLeft(QLineEdit* box) override;
    std::optional<bool> footerKey(QLineEdit* box, const TypedKey& key) override;

    // Lines from earlier documents (invoice_link_screen.cpp).
    void buildLinkControls();
    void clearLinkState();
    void linkStateInto(sales::InvoiceHeader& h) const;
    void showLinkState(const sales::InvoiceHeader& h);
    void showLoadedHeader(const sales::LoadedHeader& h);
    void CmdLink_Click();
    void orderNoLeft();
    void dcNoLeft();
    void cmdSelPurBill_Click();

    int lineCount() const override { return model_->lineCount(); }
    void refreshLine(int row) override;
    void refreshFooter(QWidget* keep = nullptr) override;
    // Tells once per invoice and party which master lacks the GST state
    // that the lines' GST needs.
    void warnGstStateGap();

    std::unique_ptr<sales::InvoiceModel> model_;
    long long lngActId_ = 0;
    QString strInvSttsId_;
    QString gstStateChecked_;  // the party whose GST states were last checked
    QString strAdColFirst_;
    sales::InvoiceIds ids_;
    InvoiceCommands* commands_ = nullptr;  // print, labels, bank, details
    bool blnLinkLoaded_ = false;
    long long lngAgQDefId_ = 0;
    int intBaseDocId_ = 0;
    sales::PurchaseBillChoice purBill_;

    QPushButton *cmdSelPurBill = nullptr, *cmdPrnTrading = nullptr;
    QLabel* lblSelPurBill = nullptr;
    QHash<QLineEdit*, sales::FooterBox> footerBoxes_;
};

}  // namespace hal
