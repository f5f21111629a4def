// The dispatch-note window: one window on the shared document frame for the
// six kinds of goods that leave the store without a sale (rejection 156,
// line rejection 152, process and return 173, returnable 158, chargeable
// 157, on loan 159), each set up by its row of the kind table. The document
// controller owns its numbering, series, search, modes, guards and close
// question; the challan line model holds its lines; the dispatch-note store
// checks and saves them.
#pragma once

#include <QStringList>
#include <memory>

#include "inventory/challan.h"
#include "inventory/challan_grid_screen.h"
#include "inventory/dispatch_note.h"
#include "inventory/dispatch_note_store.h"
#include "inventory/stock_note_screen.h"

class QPlainTextEdit;

namespace hal {

class DispatchNoteWindow : public NoteWindow {
    Q_OBJECT
  public:
    DispatchNoteWindow(Session& session, const inventory::DispatchNoteKind& kind,
                       QWidget* parent = nullptr);

    // The header's boxes of the kind, by this window's names.
    QLineEdit*& TxtDCNo = boxes_.dcNo;  // 156, 152 and 173
    QDateEdit*& dtpDCDate = boxes_.dcDate;
    QLineEdit*& txtInvNo = boxes_.billNo;
    QDateEdit*& DtpInvDate = boxes_.billDate;
    QLineEdit*& TxtTnpt = boxes_.transport;
    QComboBox* CboType = nullptr;  // 156 and 152
    QPlainTextEdit* txtRmk = nullptr;
    QLabel* LblNet = nullptr;
    QPushButton* CmdLink = nullptr;
    EntryGrid* fgExtra = nullptr;

    const inventory::DispatchNoteKind& kind() const { return *kind_; }
    const inventory::ChallanLines& lines() const { return *lines_; }
    bool blnSaved() const { return blnSaved_; }
    bool blnHeaderCompulsory() const { return blnHeaderCompulsory_; }

    // ShowDocument: the saved note in the window, in view mode.
    void showNote(long long spId);
    // The link picker's call-back: its ticked lines become the note's.
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;

  protected:
    int docId() const override { return kind_->docId; }
    void edit() override;

  private:
    void buildHeader();
    void buildGrid();
    void buildExtraGrid();
    void buildController();
    void ClearForm();
    void applyModeExtras(DocMode mode);
    void cancel();
    // SaveDocument (and Save and Print): the checks, the save, the window
    // cleared after the commit.
    void saveNote(bool print);
    inventory::DispatchNoteTyped typed() const;
    void loadFromLink();
    long long partyId() const;
    CommitAnswer commitCell(int row, int column, QString& text);
    CommitAnswer productChosen(int row, int column, const QString& text);

    const inventory::DispatchNoteKind* kind_;
    std::unique_ptr<inventory::ChallanLines> lines_;
    std::unique_ptr<ChallanGridRules> grid_;

    bool blnSaved_ = false;
    bool blnHeaderCompulsory_ = false;
};

// The dispatch-note windows by their form names, as the dispatcher opens
// them (two from the menu, the others by name alone).
QWidget* makeDispatchNoteWindow(Session& session, const QString& formName);
QStringList dispatchNoteFormNames();

template <class Dispatcher>
void registerDispatchNoteScreens(Dispatcher& dispatcher) {
    for (const QString& name : dispatchNoteFormNames())
        dispatcher.registerScreen(
            name, [name](Session& s, const auto&) { return makeDispatchNoteWindow(s, name); });
}

}  // namespace hal
