// "Purchase Invoice": the entry window of purchase bills (kind 170) on the
// shared document frame. It reads the controls into the bill model, has the
// model compute, and shows the lines and totals the model holds; its
// commands number, save, find, show, edit and delete bills through
// purchase_save.h. Its grid's rules (purchase_lines_screen.h) and its "Load
// from Lin&k" (purchase_link_screen.h) are parts of their own.
#pragma once

#include <QHash>
#include <memory>

#include "links/link_sources.h"
#include "purchase/purchase_lookups.h"
#include "purchase/purchase_model.h"
#include "purchase/purchase_save.h"
#include "trade/trade_window_screen.h"

namespace hal {

class PurchaseLines;
class PurchaseLinks;

class frmPur170EX : public TradeWindow {
    Q_OBJECT
  public:
    explicit frmPur170EX(Session& session, QWidget* parent = nullptr);
    ~frmPur170EX() override;

    purchase::PurchaseModel& model() { return *model_; }
    const purchase::PurchaseSettings& settings() const { return settings_; }

    // Enters a new bill with the prefix and number in their boxes: fields
    // unlocked and emptied, one empty line, the focus in "DueDays".
    void startNewBill() { doc_->beginNew(); }
    // Shows a saved bill (its header, lines, footer and TDS box); false when
    // it cannot be read.
    bool showSaved(long long spId) override;

    // What the shown bill is tied to (all 0 for a new one).
    const purchase::PurchaseIds& ids() const { return ids_; }

    // "Load from Lin&k" and what the bill keeps of it: its status, the link
    // definition, the steps.
    PurchaseLinks& links() { return *links_; }

  private:
    long long shownId() const override { return ids_.spId; }
    void clearDocument() override { SetFormDefault(); }
    void buildHeader() override;
    void buildFooter() override;
    void load() override;
    void SetProp();
    void POPCombo();
    void SetFormDefault();
    void DecideScreen();
    // The commands the window answers itself (true), before the controller.
    bool onCommand(DocCommand command) override;

    // The document controller: the kind's row and the window's hooks; the
    // commands and the display of a saved bill.
    void buildController();
    void saveBill(bool print) override;
    // "&Print" and the print after "S&ave && Print": the invoice print
    // dialog of the bill shown, its net in words.
    void printBill();
    void openPrintDialog();
    void showStoredNumber();
    purchase::PurchaseHeader headerFromScreen();
    void showHeader(const purchase::PurchaseHeader& h);

    // Grid: Enter on the remark goes to the next line's code, on an empty
    // line's name out of the grid.
    bool gridEnter() override;

    // Header.
    void billTypeLeft();
    void chooseTaxOption(bool vat);

    // Footer.
    void footerTyped(QLineEdit* box) override;
    void footerLeft(QLineEdit* box) override;
    std::optional<bool> footerKey(QLineEdit* box, const TypedKey& key) override;
    void readCharges();
    void tdsToModel();
    void tdsFromModel();

    int lineCount() const override { return model_->lineCount(); }
    void refreshLine(int row) override;
    void refreshFooter(QWidget* keep = nullptr) override;

    std::unique_ptr<purchase::PurchaseModel> model_;
    purchase::PurchaseSettings settings_;
    std::unique_ptr<PurchaseLinks> links_;  // lines from earlier documents
    std::unique_ptr<PurchaseLines> lines_;  // the grid's lists and rules
    purchase::PurchaseIds ids_;

    QHash<QLineEdit*, purchase::FooterBox> footerBoxes_;
    QList<QLineEdit*> tdsBoxes_;  // rate and value of TDS, surcharge, E.Cess, H.E.Cess
};

}  // namespace hal
