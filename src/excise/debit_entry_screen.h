// "Excise Debit Entry" (frmExDbEn): the prefix and number of the entry, its
// date, the range of sales invoices and the period it covers, and the
// amounts debited to the CENVAT credit and to the PLA. The window reads its
// fields into a DebitEntry, calls the debit entry logic and shows what it
// returns.
#pragma once

#include <QWidget>
#include <memory>

#include "excise/debit_entry.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace hal {

class DocumentController;
class Prompter;
class Session;

class frmExDbEn : public QWidget {
    Q_OBJECT
  public:
    explicit frmExDbEn(Session& session, QWidget* parent = nullptr);
    ~frmExDbEn() override;

    long long lngEx1Id = 0;  // the entry on screen, 0 when none
    long long lngPLAId = 0;  // its PLA row, 0 when none
    bool blnNew = false;

    // Shows a saved entry (a typed number, the search).
    bool ShowEntry(long long ex1Id);
    excise::DebitEntry entryFromScreen() const;

  private:
    void headerReset();
    void resetAll();
    void buildController();
    void editEntry();
    void saveEntry();
    void searchEntry();

    Session& session_;
    Prompter& prompter_;
    std::unique_ptr<DocumentController> doc_;
    QGroupBox* fraHeader = nullptr;
    QLineEdit *TxtDocPrefix = nullptr, *TxtDocNo = nullptr, *txtFrDocPref = nullptr,
              *txtFrDocNo = nullptr, *txtToDocPref = nullptr, *txtToDocNo = nullptr,
              *txtExcise = nullptr, *txtEcess = nullptr, *txtHecess = nullptr, *txtPLAExd = nullptr,
              *txtPLAEcess = nullptr, *txtPLAHecess = nullptr;
    QDateEdit *DTPDate = nullptr, *DTPFrDate = nullptr, *DTPToDate = nullptr;
    QPushButton *CmdNew = nullptr, *CmdEdit = nullptr, *CmdSave = nullptr, *CmdDelete = nullptr,
                *CmdSearch = nullptr, *CmdCancel = nullptr, *CmdClose = nullptr;
};

}  // namespace hal
