// The hundi windows: the entry (frmHundi) on the shared document frame, the
// picker of a party's invoices (frmSelectInv) and the search of stored hundis
// (frmSearchHundiInv, on the shared search picker). The hundi reports are in
// hundi_reports_screen.h.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/doc_search_screen.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "printing/report_runner.h"
#include "sales/hundi.h"
#include "sales/hundi_reports.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class PrintOutputFrame;
class Prompter;
class Session;

// The party's invoices that are on no hundi, to be ticked.
class frmSelectInv : public QDialog {
    Q_OBJECT
  public:
    frmSelectInv(Session& session, long long partyId, QWidget* parent = nullptr);
    QTreeWidget* LvwPrty;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    // The ticked invoices, in list order.
    QList<sales::PickerInvoice> checked() const;

  private:
    QList<sales::PickerInvoice> invoices_;
};

// The search of the stored hundis with lines (frmSearchHundiInv) on the
// shared search picker: number, date and "Bill No.", in the order they are
// stored; Enter in the list moves on to "&Ok".
SearchPickLayout hundiSearchLayout();
// The chosen hundi's id; 0 when none is chosen.
long long PickHundi(Session& session, Prompter& prompter, QWidget* parent = nullptr);

class frmHundi : public QWidget {
    Q_OBJECT
  public:
    explicit frmHundi(Session& session, QWidget* parent = nullptr);

    QLineEdit* TxtDocPrefix;
    QLineEdit* TxtDocNo;
    QDateEdit* DTPDate;
    QComboBox* CboParty;
    QComboBox* cboFinancer;
    QLineEdit* TxtParty;
    QLineEdit* txtFinancer;
    QPushButton* cmbSelInv;
    QLabel* lblTotAmount;
    QPushButton* cmdLeterFin;
    QPushButton* cmdLeterPrty;
    QPushButton* cmdInvDetail;

    EntryGrid* grid() const;
    DocumentFrame* frame() const { return frame_; }
    // The hundi shown (0: none or a new entry).
    long long hundiId() const { return hundiId_; }
    // What RptHundiInv reads of this screen when its OK is pressed.
    sales::HundiPrintChoice printChoice(int decideReport) const;

    void showHundi(long long id);

  private:
    void buildHeader();
    void buildController();
    void accountChosen(QComboBox* list, QLineEdit* code);
    void selectInvoices();
    // Picked invoices show their amounts as plain numbers, a stored
    // hundi's with two decimals; the total is always a plain number.
    void fillGrid(const QList<sales::HundiLine>& lines, bool picked = false);
    sales::Hundi hundiFromScreen() const;
    bool validate();
    void save();
    void cancel();
    void openPrint(sales::HundiPrint kind);
    bool cellKey(int row, int column);
    CommitAnswer commitCell(int row, int column, QString& text);

    Session& session_;
    Prompter& prompter_;
    DocumentFrame* frame_;
    long long hundiId_ = 0;
    // A CENVAT number was stored by Enter: the cursor goes down a line.
    bool cenvatStored_ = false;
    std::unique_ptr<DocumentController> doc_;  // numbering, guards, modes
};

}  // namespace hal
