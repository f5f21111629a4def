// The delivery challan window: one window on the shared document frame for
// the five kinds of goods sent out without a bill (for sale 128, issue to
// departments 209, for process 130, opening stock with a vendor 219, for
// resale 131), each set up by its row of the kind table. The document
// controller owns its numbering, series, search, modes, guards and close
// question; the line model owns the quantity, rate and amount rules.
#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <utility>

#include "inventory/challan.h"
#include "inventory/challan_bill_screen.h"
#include "inventory/challan_bom.h"
#include "inventory/challan_grid_screen.h"
#include "inventory/challan_lookups.h"
#include "inventory/challan_print.h"
#include "inventory/stock_note_screen.h"

namespace hal {

class ChallanWindow : public NoteWindow {
    Q_OBJECT
  public:
    ChallanWindow(Session& session, const inventory::ChallanKind& kind, QWidget* parent = nullptr);

    // The header's boxes of the kind, by this window's names.
    QLineEdit*& txtInvNo = boxes_.billNo;
    QDateEdit*& DtpInvDate = boxes_.billDate;
    QLineEdit*& TxtTnpt = boxes_.transport;
    // On an issue to departments the department in the party's place.
    QLabel* lblParty = nullptr;
    QLineEdit* txtDept = nullptr;
    QComboBox* cboDept = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* LblNet = nullptr;
    QPushButton* CmdLink = nullptr;
    EntryGrid* fgExtra = nullptr;

    const inventory::ChallanKind& kind() const { return *kind_; }
    const inventory::ChallanLines& lines() const { return *lines_; }
    const inventory::ChallanSettings& settings() const { return lines_->settings; }
    // The process design's bill of material and the output product it
    // gives; none on the other kinds.
    ChallanBillHeader* billHeader() const { return bill_.get(); }

    // ShowDocument: the saved challan in the window, in view mode.
    void showChallan(long long spId);
    // The link picker's call-back: its ticked lines become the challan's.
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;
    // SaveDocument: true when the challan was saved (blnSaved).
    bool SaveDocument();

  protected:
    int docId() const override { return kind_->docId; }
    void edit() override;
    // Edit, Print, Save and Save and Print; Delete goes straight to the
    // controller.
    bool onCommand(DocCommand command) override;

  private:
    void buildHeader();
    void buildGrid();
    void buildExtraGrid();
    void buildController();
    void ClearForm();
    void applyModeExtras(DocMode mode);
    void cancel();
    void loadFromLink();
    void departmentCodeLeft();
    void departmentNameLeft();
    CommitAnswer commitCell(int row, int column, QString& text);
    CommitAnswer productChosen(int row, int column, const QString& text);
    StockNoteBoxes boxes() const;
    long long partyId() const;

    const inventory::ChallanKind* kind_;
    std::unique_ptr<inventory::ChallanLines> lines_;
    std::unique_ptr<ChallanGridRules> grid_;
    std::unique_ptr<ChallanBillHeader> bill_;
    QList<QWidget*> vendorHidden_;  // what the opening stock with a vendor hides

    long long savedSpId_ = 0;  // the challan of the last save, for Save and Print
};

// The challan windows by their form names, as the menus open them: the
// kind is the opener's `intLocDocId` (131 on the resale window).
QWidget* makeChallanWindow(Session& session, const QString& formName, int intLocDocId);
QStringList challanFormNames();
// "GDN Series Settings" (frmGDNSr).
QWidget* makeGDNSeriesWindow(Session& session);

// The challan windows, the series settings, and the process challan's text
// prints in the print dialog.
template <class Dispatcher>
void registerChallanScreens(Dispatcher& dispatcher) {
    inventory::installProcessChallanPrinter();
    dispatcher.registerScreen(QStringLiteral("frmGDNSr"),
                              [](Session& s, const auto&) { return makeGDNSeriesWindow(s); });
    for (const QString& name : challanFormNames())
        dispatcher.registerScreen(name, [name](Session& s, const auto& args) {
            return makeChallanWindow(s, name,
                                     args.members.value(QStringLiteral("intLocDocId")).toInt());
        });
}

}  // namespace hal
