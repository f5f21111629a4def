// The address and registration boxes of a company, laid out alike on the
// creation and the edit screens.
#pragma once

#include "company/company.h"
#include "platform/prompter.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace hal {

class Session;

// The list of GST states that takes the place of the free-text state on both
// company screens. Editable, so that a state stored as free text still shows
// as it is. Enter from the box before it lands on the list itself: the edit
// screen opens its list when the focus enters it, the creation screen, whose
// state was a plain box, does not.
QComboBox* makeStateList(QWidget* owner);
// Fills it with the catalogue's states by name, each with its code; no entry
// is chosen. A catalogue that cannot be opened shows "(PopCombo) " and why,
// under `failureTitle`.
void fillStateList(QComboBox* list, Session& session,
                   const QString& failureTitle = kTitleInformation);
// The code of the entry whose name the list shows; empty when none does.
QString chosenStateCode(const QComboBox* list);

struct CompanyBoxes {
    QLineEdit *txtname = nullptr, *txtsname = nullptr, *txtaddr = nullptr, *txtAddr2 = nullptr,
              *txtcity = nullptr, *txtpin = nullptr, *txtstate = nullptr, *txtphone = nullptr,
              *txtfax = nullptr, *txtemail = nullptr, *txturl = nullptr, *txtregadd = nullptr,
              *txtRegAdd2 = nullptr, *txtregcity = nullptr, *txtregpin = nullptr,
              *txtcstno = nullptr, *txtmstno = nullptr, *txtexrgno = nullptr, *txteccno = nullptr,
              *txtexrange = nullptr, *txtexdiv = nullptr, *txtexcomm = nullptr, *txtLBTNo = nullptr;

    // Makes the boxes in tab order on the grid from *row on, and leaves *row
    // on the next free row. The state row holds stateEditor when one is given
    // (txtstate then stays hidden behind it), else txtstate.
    void addBoxes(QWidget* owner, QGridLayout* grid, int* row, QWidget* stateEditor = nullptr);
    // What the boxes hold; the state as txtstate holds it.
    CompanyInfo boxesInfo() const;
};

}  // namespace hal
