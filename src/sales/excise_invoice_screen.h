// "Sales Invoice": the excise trading sales invoice on the shared document
// frame. The header numbers the invoice through the document controller,
// names the party by code or name, takes the transport particulars and the
// times of issue and removal of the goods, and copies a customer's sales
// order; the line grid hands each typed cell to the invoice model
// (excise_invoice.h), and the footer works out the charges and the rounded
// net (excise_invoice_footer.h). Below the grid the supplier and purchase
// bill behind the current line show.
#pragma once

#include <memory>

#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"
#include "sales/excise_invoice_save.h"
#include "trade/excise_window_screen.h"

class QTimeEdit;

namespace hal {

class FrmSales : public ExciseTradeWindow {
    Q_OBJECT
  public:
    explicit FrmSales(Session& session, QWidget* parent = nullptr);
    ~FrmSales() override;

    sales::ExciseInvoiceModel& model() { return *model_; }
    const sales::ExciseInvoiceFooter& footer() const { return footer_; }
    DocumentController& controller() { return *doc_; }

    // The supplier and purchase bill behind the current line's register
    // entry, below the grid.
    void DispSupplier();
    // The sales tax type by its code (the list's item data, 1 "Taxable" to
    // 10 "URD"), as the invoice keeps it.
    int salesTaxType() const;
    void showSalesTaxType(int code);
    // The footer again.
    void showFooter(const QLineEdit* keep = nullptr) override;
    // The footer worked out again, what it tells shown (or, while a cell is
    // entered, kept after what the cell tells).
    void calcFooter(int marker);

  private:
    void buildHeader() override;
    void buildController();
    void buildFooter() override;
    void SetProp() override;
    void PopCombo() override;
    void clearOwn() override;
    void resetFooter() override;
    ExciseGridLines& lines() override { return *model_; }
    int docKind() const override { return sales::kExciseInvoiceDocId; }
    QString& footerText(int field) override { return footer_.text[size_t(field)]; }
    bool footerChanged(int field) override;
    void footerLeftAt(int field) override;
    bool onCommand(DocCommand command) override;
    sales::ExciseInvoiceHeader headerFromScreen() const;
    void save() override;
    void showDocument(long long spId) override;
    // The register entry of the line just given its product, from the
    // picker; false when none was chosen.
    bool pickEntry(int row);
    void printInvoice();
    void headerToModel();
    void orderLeft();

    bool gridKey(int gridRow, int column) override;
    CommitAnswer commitCell(int gridRow, int column, QString& text) override;
    bool lineValid(int row) override;
    CommitAnswer enterProduct(int row, const QString& text);
    CommitAnswer enterUnit(int row, const QString& text);
    CommitAnswer enterPack(int row, const QString& text);

    std::unique_ptr<sales::ExciseInvoiceModel> model_;
    sales::ExciseInvoiceFooter footer_;
    // What the cell being entered tells; set while the model checks it
    // (shown and emptied when the register entry's picker opens).
    WriteResult* cellTold_ = nullptr;

    QLineEdit *TxtOrdNo, *TxtDcNo, *TxtDispThru, *TxtTnpt, *TxtDestination, *txtVehNo, *txtLRNo,
        *txtRound;
    QDateEdit *DTPOrdDate, *DTPDCDate, *DTPLRDate, *DTPIsuDate, *DTPRemDate;
    QTimeEdit *DTPIsuTime, *DTPRemTime;
    QLabel *lblCustPONo, *lblSupp, *lblInvDate, *lblTotEDuCess;
};

}  // namespace hal
