// "Sales Bill\Invoice": the one entry screen of sales invoices of the four
// kinds (intDecide 1 sales, 2 labour charges, 3 proforma, 4 commercial) on
// the shared document frame. It reads the controls into the invoice model,
// has the model compute, and shows the lines and totals the model holds.
#pragma once

#include <QHash>
#include <QWidget>
#include <memory>

#include "links/link_pickers_screen.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "sales/invoice_link_load.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_model.h"
#include "sales/invoice_save.h"
#include "trade/document_controller.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class InvoiceCommands;
class PartyFields;
class Prompter;
class Session;

class frmSales165 : public QWidget, public LinkLinesReceiver {
    Q_OBJECT
  public:
    // The kind and the invoice to show at load (the ledger's drill-down) are
    // given before the load runs, as the openers set them.
    frmSales165(Session& session, int intDecide, QWidget* parent = nullptr);
    ~frmSales165() override;

    int intDecide = 0;
    long long lngTrnId = 0;  // SPId of the invoice on screen, 0 when none
    long long lngTemp = 0;
    int intInvDocId = 0;

    sales::InvoiceModel& model() { return *model_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const;

    // The quantity of `packs` packs of a product's packing.
    double CalQty(long long prdId, long long packId, double packs) const;

    // Shows a saved invoice (the ledger's drill-down, a typed number, the
    // search, the series, the end of a save).
    bool showSaved(long long spId);
    const sales::InvoiceIds& ids() const { return ids_; }
    bool blnNewBill = false;

    // The link picker's "&Done": its ticked lines become the invoice's lines.
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildFooter();
    void load();
    void SetGridLayout();
    void POPCombo();
    void applyKindAndLayout();
    void ClearInvoice();
    void showGstTitles();
    // The commands the window answers itself (true), before the controller.
    bool onCommand(DocCommand command);

    // The document controller: the kind's row and the window's hooks.
    void buildController();
    sales::InvoiceHeader headerFromScreen() const;
    void showHeader(const sales::InvoiceHeader& h);
    void saveBill(bool print);
    void logActivity(const QString& action, double amtOld, double amtNew);

    // Grid editing.
    bool gridKey(int gridRow, int column, const QKeyEvent& key);
    void takeCt3(int row);
    CommitAnswer commitCell(int gridRow, int column, QString& text);
    bool enterProduct(int row, const QString& text);
    sales::LineContext lineContext() const;
    bool enterPackCount(int row, const QString& text);
    bool enterPackMethod(int row, const QString& text);
    bool enterUnit(int row, const QString& text);
    void deleteLine(int gridRow);

    // Header accounts.
    void partyChanged();

    // Footer.
    void footerTyped(QLineEdit* box);
    void footerLeft(QLineEdit* box);

    void showAccount(QLineEdit* code, QComboBox* name, long long id);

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

    void refreshLine(int row);
    void refreshGrid();
    void refreshFooter(QWidget* keep = nullptr);
    // Tells once per invoice and party which master lacks the GST state
    // that the lines' GST needs.
    void warnGstStateGap();

    Session& session_;
    Prompter& prompter_;
    std::unique_ptr<sales::InvoiceModel> model_;
    DocumentFrame* frame_ = nullptr;
    long long lngActId_ = 0;
    std::unique_ptr<PartyFields> partyFields_;
    QString strInvSttsId_;
    QString gstStateChecked_;  // the party whose GST states were last checked
    QString strAdColFirst_;
    QHash<QString, long long> productIds_;  // list text -> product
    sales::InvoiceIds ids_;
    std::unique_ptr<DocumentController> doc_;  // numbering, series, guards, modes
    InvoiceCommands* commands_ = nullptr;      // print, labels, bank, details
    bool blnLinkLoaded_ = false;
    long long lngAgQDefId_ = 0;
    int intBaseDocId_ = 0;
    sales::PurchaseBillChoice purBill_;

    // Header.
    QLineEdit *TxtDocPrefix, *TxtDocNo, *TxtDueDays, *TxtParty, *TxtCustCode, *TxtCnge, *TxtDcNo,
        *TxtOrderNo, *txtLRNo, *txtVehNo, *TxtDestination, *TxtJW, *TxtColor, *txtDutyRate,
        *TxtTQty, *txtKM, *txtCustOrdNo, *txtBooking, *txtNewDocNo, *txtHundi, *txtBalQty;
    QComboBox *CboParty, *CboCustName, *CboCnge, *cboTrpt, *cmbTrptMode, *cmbChptNo, *CboExGood,
        *CmbSTaxType;
    QDateEdit *DTPDate, *DTPDueDate, *DTPDCDate, *DTPOrderDate, *DTPLRDate, *DTPIssDate,
        *DTPRemDate, *DTPCustOrdDate;
    QLabel *lblAddress, *lblAdCol, *lblNote;
    QPushButton *CmdLink = nullptr, *cmdSelPurBill = nullptr, *cmdPrnTrading = nullptr;
    QLabel* lblSelPurBill = nullptr;
    QCheckBox *chkTradingBill, *chkExOnly, *chkAddlDuty, *ChkUpStk;
    // Footer.
    QHash<QLineEdit*, sales::FooterBox> footerBoxes_;
    QLineEdit *txtInsurence, *txtTransIns, *TxtRound, *txtTaxOn, *txtRmk, *txtAddRmk;
    QLabel *LblGross, *lblAdColVal, *lblSubTot1, *lblSubTot2, *lblExcVal, *LblNet, *lblCGSTVal,
        *LblExTotal, *LblEcessTotal, *LblHecessTotal, *LblTaxTotal;
    QRadioButton *optSTax, *optCST;
};

}  // namespace hal
