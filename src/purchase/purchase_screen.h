// "Purchase Invoice": the entry window of purchase bills (kind 170) on the
// shared document frame. It reads the controls into the bill model, has the
// model compute, and shows the lines and totals the model holds; its
// commands number, save, find, show, edit and delete bills through
// purchase_save.h.
#pragma once

#include <QHash>
#include <memory>

#include "links/link_sources.h"
#include "purchase/purchase_lookups.h"
#include "purchase/purchase_model.h"
#include "purchase/purchase_save.h"
#include "trade/trade_window_screen.h"

namespace hal {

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

    QString strBillStts = QStringLiteral("1");
    bool blnLinked = false;
    long long lngLinkDefId = 0;  // the link definition the lines were loaded through

    // "Load from Lin&k": the link definition, then the party's pending
    // lines; the picker's Done calls ShowGrid (purchase_link_screen.cpp).
    void CmdLink_Click();
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;
    bool blnLinkRowsLoaded = false;  // a load brought lines; cleared by the reset only
    int intLinkSteps = 0;            // link steps of the purchase bill
    int intSrcDocId = 0;             // kind of the first line's source

  private:
    long long shownId() const override { return ids_.spId; }
    void clearDocument() override { SetFormDefault(); }
    void buildHeader() override;
    void buildFooter() override;
    void load() override;
    void SetProp();
    void POPCombo();
    void RefillProductCombo();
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

    // Grid.
    purchase::FillContext fillContext() const;
    bool lineKey(int row, int column) override;
    CommitAnswer commitLine(int row, int column, QString& text) override;
    bool lineValid(int row) override;
    bool lineFilled(int row) const override;
    bool enterProduct(int row, const QString& text);
    void enterTaxType(int row, const QString& text);
    bool deletable(int row, int column) const override;
    void removeLine(int row) override { model_->KVGridRemRow(row); }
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

    void clearLinkState();

    int lineCount() const override { return model_->lineCount(); }
    void refreshLine(int row) override;
    void refreshFooter(QWidget* keep = nullptr) override;

    std::unique_ptr<purchase::PurchaseModel> model_;
    purchase::PurchaseSettings settings_;
    long long lngCurPrdId_ = 0;
    purchase::PurchaseIds ids_;

    QHash<QLineEdit*, purchase::FooterBox> footerBoxes_;
    QList<QLineEdit*> tdsBoxes_;  // rate and value of TDS, surcharge, E.Cess, H.E.Cess
};

}  // namespace hal
