// "Purchase Invoice": the entry window of purchase bills (kind 170) on the
// shared document frame. It reads the controls into the bill model, has the
// model compute, and shows the lines and totals the model holds; its
// commands number, save, find, show, edit and delete bills through
// purchase_save.h.
#pragma once

#include <QHash>
#include <QWidget>
#include <memory>

#include "links/link_pickers_screen.h"
#include "links/link_sources.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "purchase/purchase_lookups.h"
#include "purchase/purchase_model.h"
#include "purchase/purchase_save.h"
#include "trade/document_controller.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace hal {

class PartyFields;
class Prompter;
class Session;

class frmPur170EX : public QWidget, public LinkLinesReceiver {
    Q_OBJECT
  public:
    explicit frmPur170EX(Session& session, QWidget* parent = nullptr);
    ~frmPur170EX() override;

    purchase::PurchaseModel& model() { return *model_; }
    const purchase::PurchaseSettings& settings() const { return settings_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const;

    // Enters a new bill with the prefix and number in their boxes: fields
    // unlocked and emptied, one empty line, the focus in "DueDays".
    void startNewBill();
    // Shows a saved bill (its header, lines, footer and TDS box); false when
    // it cannot be read.
    bool showSaved(long long spId);

    // What the shown bill is tied to (all 0 for a new one).
    const purchase::PurchaseIds& ids() const { return ids_; }

    long long lngTrnId = 0;  // SPId of the bill on screen; 0 = none
    long long lngTemp = 0;   // the bill shown last
    bool blnNewBill = false;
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildFooter();
    void load();
    void SetProp();
    void POPCombo();
    void RefillProductCombo();
    void SetFormDefault();
    void DecideScreen();
    // The commands the window answers itself (true), before the controller.
    bool onCommand(DocCommand command);

    // The document controller: the kind's row and the window's hooks; the
    // commands and the display of a saved bill.
    void buildController();
    void saveBill(bool print);
    // "&Print" and the print after "S&ave && Print": the invoice print
    // dialog of the bill shown, its net in words.
    void printBill();
    void openPrintDialog();
    void showStoredNumber();
    purchase::PurchaseHeader headerFromScreen();
    void showHeader(const purchase::PurchaseHeader& h);
    void showAccount(QLineEdit* code, QComboBox* name, long long id);

    // Grid.
    purchase::FillContext fillContext() const;
    bool gridKey(int gridRow, int column, const QKeyEvent& key);
    CommitAnswer commitCell(int gridRow, int column, QString& text);
    bool enterProduct(int row, const QString& text);
    bool enterUnit(int row, const QString& text);
    bool enterPack(int row, const QString& text);
    void enterTaxType(int row, const QString& text);
    void deleteLine(int gridRow);
    bool gridEnter();

    // Header.
    void billTypeLeft();
    void chooseTaxOption(bool vat);

    // Footer.
    void footerTyped(QLineEdit* box);
    void footerLeft(QLineEdit* box);
    void readCharges();
    void tdsToModel();
    void tdsFromModel();

    void clearLinkState();
    void showLinkReferences(const LinkedReferences& h);

    void refreshLine(int row);
    void refreshGrid();
    void refreshFooter(QWidget* keep = nullptr);

    Session& session_;
    Prompter& prompter_;
    std::unique_ptr<purchase::PurchaseModel> model_;
    purchase::PurchaseSettings settings_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<PartyFields> partyFields_;
    long long lngCurPrdId_ = 0;
    QHash<QString, long long> productIds_;  // list text -> product
    purchase::PurchaseIds ids_;
    std::unique_ptr<DocumentController> doc_;  // numbering, series, guards, modes

    // Header.
    QLineEdit *TxtDocPrefix, *TxtDocNo, *TxtDueDays, *TxtParty, *TxtGRNNo, *TxtCnge, *txtLRNo,
        *TxtJW, *TxtColor, *TxtOrderNo, *TxtBillNo, *txtTQty, *txtDutyRate;
    QComboBox *cmbBillType, *CboParty, *CboCnge, *cmbPurAct, *cmbChptNo, *CboExGood, *CmbSTaxType;
    QDateEdit *DTPDate, *DTPDueDate, *DTPGRNDate, *DTPLRDate, *DTPOrderDate, *DTPBillDate;
    QPushButton* CmdLink;
    QLabel* lblNote;
    QCheckBox* ChkUpStk;
    // Footer.
    QHash<QLineEdit*, purchase::FooterBox> footerBoxes_;
    QList<QLineEdit*> tdsBoxes_;  // rate and value of TDS, surcharge, E.Cess, H.E.Cess
    QLineEdit *txtTransIns, *TxtRound, *TxtDestination, *TxtTnpt, *txtVehNo;
    QPlainTextEdit* txtRmk;
    QLabel *LblGross, *lblAmt, *lblPrdDisc, *lblPackCh, *lblExcVal, *lblECess, *lblHECess, *lblTax,
        *lblSubTot1, *lblSubTot2, *LblNet;
    QRadioButton *optSTax, *optCST;
};

}  // namespace hal
