// The receipt-note window: one window on the shared document frame for the
// kinds of goods received (non-returnable 125, rejection 199, for process
// 172, process return 126, and the quantity-only resale 127, sales return
// 168, vendor return 166, non-master 169 and on-loan 167 notes), each set
// up by its row of the kind table. The document controller owns its
// numbering, series, search, modes and close question; the line grid owns
// the lines and their entry, the line model the quantity rules.
#pragma once

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>

#include "inventory/goods_note.h"
#include "inventory/goods_note_bill_screen.h"
#include "inventory/goods_note_grid_screen.h"
#include "inventory/goods_note_lookups.h"
#include "inventory/goods_note_save.h"
#include "inventory/stock_note_screen.h"

namespace hal {

class RptDocAdj23;

class GoodsNoteWindow : public NoteWindow {
    Q_OBJECT
    Q_PROPERTY(int intQCDept MEMBER intQCDept)
  public:
    GoodsNoteWindow(Session& session, const inventory::GoodsNoteKind& kind,
                    QWidget* parent = nullptr);

    // Gives the non-returnable window its kind (125 or 199) and runs the
    // load steps that depend on it again: the grid's settings, the extra
    // fields and the default prefix.
    Q_INVOKABLE void AssignId(int kind);

    int intQCDept = 0;  // 1: the window works for the quality-check department

    // The header's boxes of the kind, by this window's names.
    QLineEdit*& txtBillNo = boxes_.billNo;  // the non-returnable kinds'
    QDateEdit*& DTPBillDate = boxes_.billDate;
    QLineEdit*& txtDCNo = boxes_.dcNo;
    QDateEdit*& dtpDCDate = boxes_.dcDate;
    QLineEdit*& txtTnpt = boxes_.transport;
    QLineEdit* txtRmk = nullptr;
    EntryGrid* fgExtra = nullptr;

    const inventory::GoodsNoteKind& kind() const { return *kind_; }
    const inventory::GoodsNoteLines& lines() const { return grid_->lines(); }
    const inventory::GoodsNoteSettings& settings() const { return grid_->lines().settings; }
    bool blnRateOnly() const { return blnRateOnly_; }
    QString status() const { return link_.status; }

    // ShowDocument: the saved note in the window, in view mode.
    void showNote(long long spId);

    // The bill of material of a note for process; none on the other kinds.
    GoodsNoteBillHeader* billHeader() const { return bill_.get(); }

    // "Load From Lin&k" and the picker's call-back.
    void CmdLink_Click();
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;
    bool blnSaved() const { return blnSaved_; }
    long long lngDocAgQDefId() const { return link_.defId; }

  protected:
    int docId() const override { return kind_->docId; }
    void edit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildController();
    void loadKind();
    void ClearForm();
    void ApplyQcLock();
    void applyModeExtras(DocMode mode);
    void cancel();
    void documentAdjustment();
    void printLabels(bool packCode);
    // SaveDocument (and Save and Print): the checks, the save, the window
    // cleared; the rate-only correction in its mode.
    void saveNote(bool print);
    inventory::GoodsNoteTyped typed() const;
    QList<inventory::GoodsExtraField> extraValues() const;
    void buildExtraGrid();
    QPushButton* linkCommand() const;

    const inventory::GoodsNoteKind* kind_;
    std::unique_ptr<GoodsNoteGrid> grid_;
    std::unique_ptr<GoodsNoteBillHeader> bill_;
    QList<QPushButton*> ownCommands_;
    QPointer<RptDocAdj23> adjustment_;  // the non-returnable window reuses its report

    bool blnRateOnly_ = false;
    bool blnSaved_ = false;
    QString unitSysAtLoad_;  // the return window's unit system as its settings give it
};

// The receipt-note windows by their form names, as the menus and callers
// open them.
QList<std::pair<QString, std::function<QWidget*(Session&)>>> goodsNoteScreenMakers();

// The window opened with the note its opener names in "Frm_lngTrnId" shown
// (a note of its own kind, company and year only); 0 or none opens it idle.
void openGoodsNoteById(QWidget* window, long long spId);

template <class Dispatcher>
void registerGoodsNoteScreens(Dispatcher& dispatcher) {
    for (const auto& [name, make] : goodsNoteScreenMakers())
        dispatcher.registerScreen(name, [make](Session& s, const auto& args) {
            QWidget* window = make(s);
            openGoodsNoteById(window,
                              args.members.value(QStringLiteral("Frm_lngTrnId")).toLongLong());
            return window;
        });
}

}  // namespace hal
