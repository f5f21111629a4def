// The bill of material of a process challan in its window's header: the
// bill chosen (".."), its date and output product, the output quantity in
// its two units and its rate, and the document adjustment report. The
// challan's lines follow the bill's inputs and the output quantity.
#pragma once

#include <QObject>
#include <functional>

#include "inventory/challan.h"
#include "inventory/challan_bom.h"
#include "inventory/challan_lookups.h"
#include "inventory/challan_save.h"
#include "platform/document_frame.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class Prompter;
class Session;

class ChallanBillHeader : public QObject {
  public:
    // What the bill asks of its challan window: the challan's date, its
    // number as shown, the lines shown again after the bill changed them,
    // and what a bill chosen undoes of the window (the challan is no longer
    // made from links).
    struct Challan {
        std::function<QDate()> date;
        std::function<QString()> number;
        std::function<void()> linesChanged;
        std::function<void()> billTaken;
    };

    // The boxes placed in the header of `frame` (rows 5 and 6) and the
    // report's command among the frame's own; `lines` are the challan's.
    ChallanBillHeader(Session& session, Prompter& prompter, QWidget* window, DocumentFrame* frame,
                      inventory::ChallanLines& lines, int docId, Challan challan);

    QLabel* lblBom = nullptr;
    QLineEdit* TxtBomNo = nullptr;
    QDateEdit* DTPBomNo = nullptr;
    QPushButton* CmdBOM = nullptr;
    QLineEdit* TxtProduct = nullptr;
    QLabel* lblQty = nullptr;
    QLineEdit* TxtQty = nullptr;
    QLabel* lblUnit1 = nullptr;
    QLabel* lblQty2 = nullptr;
    QLineEdit* txtQty2 = nullptr;
    QLabel* lblUnit2 = nullptr;
    QLineEdit* txtRate = nullptr;
    QPushButton* cmdDocAdj = nullptr;

    const inventory::ChallanBill& bill() const { return bill_; }

    // The bill search (on a new challan only), and the bill of the search's
    // id in the header with its inputs as the lines.
    void CmdBOM_Click();
    void useBill(long long bomId);
    void cmdDocAdj_Click();

    // No bill, the boxes empty, and the document setting that hides them
    // read again.
    void clear();
    // A saved challan's bill, output quantities and rate.
    void showSaved(const inventory::ChallanHeader& h);
    // The bill is chosen on a new challan only; its quantity follows it.
    void modeShown(DocMode mode);
    // The bill and the output as typed, for the save.
    void typedInto(inventory::ChallanTyped& t) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeBoxes();
    void showBill();
    void applyDocSettings();
    void outputQuantityChanged();
    bool TxtQty_Validate();
    void txtQty2_Validate();

    Session& session_;
    Prompter& prompter_;
    QWidget* window_;
    DocumentFrame* frame_;
    inventory::ChallanLines& lines_;
    int docId_;
    Challan challan_;
    QList<QWidget*> billHidden_;  // what character 7 of the document setting hides
    inventory::ChallanBill bill_;
};

}  // namespace hal
