// "Sales Bill\Invoice": the one entry screen of sales invoices of the four
// kinds (intDecide 1 sales, 2 labour charges, 3 proforma, 4 commercial) on
// the shared document frame. It reads the controls into the invoice model,
// has the model compute, and shows the lines and totals the model holds.
// Its grid's rules (invoice_lines_screen.h) and its loaders of earlier
// documents (invoice_link_screen.h) are parts of their own.
#pragma once

#include <QHash>
#include <memory>

#include "sales/invoice_entry.h"
#include "sales/invoice_link_load.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_model.h"
#include "sales/invoice_save.h"
#include "trade/trade_window_screen.h"

namespace hal {

class InvoiceCommands;
class InvoiceLines;
class InvoiceLinks;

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

    // Shows a saved invoice (the ledger's drill-down, a typed number, the
    // search, the series, the end of a save).
    bool showSaved(long long spId) override;
    const sales::InvoiceIds& ids() const { return ids_; }

  private:
    long long shownId() const override { return ids_.spId; }
    void clearDocument() override { ClearInvoice(); }
    void buildHeader() override;
    void buildFooter() override;
    void buildMore() override;
    void load() override;
    void SetGridLayout();
    void POPCombo();
    void applyKindAndLayout();
    void ClearInvoice();
    void showGstTitles();
    // The caption of the kind, made from links or not.
    void showCaption(bool linked);
    // The commands the window answers itself (true), before the controller.
    bool onCommand(DocCommand command) override;

    // The document controller: the kind's row and the window's hooks.
    void buildController();
    // The shown bill's stored prefix and number back in their boxes.
    void showShownNumber();
    sales::InvoiceHeader headerFromScreen() const;
    void showHeader(const sales::InvoiceHeader& h);
    void saveBill(bool print) override;
    void logActivity(const QString& action, double amtOld, double amtNew);

    // Header accounts.
    void partyChanged();
    // The lines' GST split again by the date and the party's state.
    void resplitLines();
    QString partyState(long long party) const;

    // Footer.
    void footerTyped(QLineEdit* box) override;
    void footerLeft(QLineEdit* box) override;
    std::optional<bool> footerKey(QLineEdit* box, const TypedKey& key) override;

    int lineCount() const override { return model_->lineCount(); }
    void refreshLine(int row) override;
    void refreshFooter(QWidget* keep = nullptr) override;
    // Tells once per invoice and party which master lacks the GST state
    // that the lines' GST needs.
    void warnGstStateGap();

    std::unique_ptr<sales::InvoiceModel> model_;
    std::unique_ptr<InvoiceLines> lines_;  // the grid's lists and rules
    std::unique_ptr<InvoiceLinks> links_;  // lines from earlier documents
    QString gstStateChecked_;              // the party whose GST states were last checked
    QString strAdColFirst_;
    sales::InvoiceIds ids_;
    InvoiceCommands* commands_ = nullptr;  // print, labels, bank, details

    QHash<QLineEdit*, sales::FooterBox> footerBoxes_;
};

}  // namespace hal
