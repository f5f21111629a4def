// The bill of material of a receipt note for process in its window's
// header: the bill chosen (".."), its output product and the quantity of it
// the note stands for. The note's lines come from the bill's inputs and
// follow the quantity.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "inventory/goods_note_save.h"
#include "platform/placed_fields.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class DocumentFrame;
class GoodsNoteGrid;
class Prompter;
class Session;

class GoodsNoteBillHeader : public QObject {
  public:
    // `grid` shows the note's lines; `billTaken` is told when a bill filled
    // them (a note made to a bill is not loaded from a link).
    GoodsNoteBillHeader(Session& session, Prompter& prompter, QWidget* window, DocumentFrame* frame,
                        GoodsNoteGrid& grid, std::function<void()> billTaken);

    QLabel* lblBom = nullptr;
    QLineEdit* TxtBomNo = nullptr;
    QPushButton* CmdBOM = nullptr;
    QLineEdit* TxtProduct = nullptr;
    QLabel* lblQty = nullptr;
    QLineEdit* TxtQty = nullptr;

    // The boxes' places in the header's fifth row, placed with the window's
    // own; then setUp, once they are.
    QList<kit::FieldPlace> places();
    void setUp();
    // Shown only in the bill mode (1) of the kind's settings.
    void showFor(int bomMode);
    // No bill chosen.
    void clear();
    // The bill's number, its output product (whose decimals the quantity
    // takes) and the quantity, which is also the base the lines scale by.
    void showBill(long long bomId, long long outPrdId, double qty);
    // The bill, its product and the quantity typed, for the save.
    void typedInto(inventory::GoodsNoteTyped& t) const;

    // ".." while the note is open for entry and not loaded from a link: the
    // bill search, then the bill and its inputs as the lines.
    void CmdBOM_Click();
    // The quantity left: refused when zero; else the lines scaled to it.
    bool TxtQty_Validate();

  protected:
    // The quantity takes figures only.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
    Prompter& prompter_;
    QWidget* window_;
    DocumentFrame* frame_;
    GoodsNoteGrid& grid_;
    std::function<void()> billTaken_;
};

}  // namespace hal
