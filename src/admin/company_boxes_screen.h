// The address and registration boxes of a company, laid out alike on the
// creation and the edit screens.
#pragma once

#include "admin/company.h"

class QGridLayout;
class QLineEdit;
class QWidget;

namespace hal {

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
