// "Sales Invoice": the excise trading sales invoice on the shared document
// frame. The header numbers the invoice through the document controller,
// names the party by code or name, takes the transport particulars and the
// times of issue and removal of the goods, and copies a customer's sales
// order; the line grid hands each typed cell to the invoice model
// (excise_invoice.h), and the footer works out the charges and the rounded
// net (excise_invoice_footer.h). Below the grid the supplier and purchase
// bill behind the current line show.
#pragma once

#include <QHash>
#include <QWidget>
#include <memory>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"
#include "sales/excise_invoice_save.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace hal {

class PartyFields;
class Prompter;
class Session;

class FrmSales : public QWidget {
    Q_OBJECT
  public:
    explicit FrmSales(Session& session, QWidget* parent = nullptr);
    ~FrmSales() override;

    sales::ExciseInvoiceModel& model() { return *model_; }
    const sales::ExciseInvoiceFooter& footer() const { return footer_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const { return frame_->grid(); }
    DocumentController& controller() { return *doc_; }

    // The supplier and purchase bill behind the current line's register
    // entry, below the grid.
    void DispSupplier();
    // The sales tax type by its code (the list's item data, 1 "Taxable" to
    // 10 "URD"), as the invoice keeps it.
    int salesTaxType() const;
    void showSalesTaxType(int code);
    // The lines as the model holds them, into the grid; the footer again.
    void refreshGrid();
    void showFooter(const QLineEdit* keep = nullptr);

    long long lngTrnId = 0;  // SPId of the invoice on screen; 0 = none
    bool blnNewInvoice = false;
    DocumentIds ids_;  // of the invoice on screen

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildController();
    void buildFooter();
    void SetProp();
    void PopCombo();
    void SetFormDefault();
    void backToIdle();
    void startNew();
    bool onCommand(DocCommand command);
    // The number boxes back to the invoice on screen as stored.
    void showStoredNumber();
    sales::ExciseInvoiceHeader headerFromScreen() const;
    void saveInvoice();
    void showInvoice(long long spId);
    // The register entry of the line just given its product, from the
    // picker; false when none was chosen.
    bool pickEntry(int row);
    void printInvoice();
    void headerToModel();
    void footerTyped(QLineEdit* box);
    void footerLeft(QLineEdit* box);
    void orderLeft();

    bool gridKey(int gridRow, int column);
    CommitAnswer commitCell(int gridRow, int column, QString& text);
    CommitAnswer enterProduct(int row, const QString& text);
    CommitAnswer enterUnit(int row, const QString& text);
    CommitAnswer enterPack(int row, const QString& text);

    Session& session_;
    Prompter& prompter_;
    std::unique_ptr<sales::ExciseInvoiceModel> model_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<PartyFields> partyFields_;
    std::unique_ptr<DocumentController> doc_;
    sales::ExciseInvoiceFooter footer_;
    QHash<QLineEdit*, int> footerBoxes_;

    QLineEdit *TxtDocPrefix, *TxtDocNo, *TxtDueDays, *TxtParty, *TxtOrdNo, *TxtDcNo, *TxtDispThru,
        *TxtTnpt, *TxtDestination, *txtVehNo, *txtLRNo, *txtRmk, *txtRound;
    QComboBox *CmbParty, *CmbSalesTaxType;
    QDateEdit *DTPDate, *DTPDueDate, *DTPOrdDate, *DTPDCDate, *DTPLRDate, *DTPIsuDate, *DTPRemDate;
    QTimeEdit *DTPIsuTime, *DTPRemTime;
    QLabel *lblCustPONo, *lblSupp, *lblInvDate, *LblGross, *LblExAmt, *lblTotEDuCess, *LblNet;
};

}  // namespace hal
