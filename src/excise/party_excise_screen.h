// "Party wise Excise Definition" (frmPrtyWEx): the parties of an account
// group with the percentage of MRP in force on an effective date, typed anew
// in the "MRP %" column and saved as dated definitions; its date picker
// "Search Definition Date" (frmSearchPrtyWEx) and its printed list "Report
// for Party wise Excise Definition" (RptPrtyWEx).
#pragma once

#include <QDialog>
#include <QList>
#include <QWidget>

#include "excise/party_excise.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class EntryGrid;
class Session;

class frmPrtyWEx : public QWidget {
    Q_OBJECT
  public:
    explicit frmPrtyWEx(Session& session, QWidget* parent = nullptr);
    ~frmPrtyWEx() override;

    QComboBox* cmbActGrp;
    QDateEdit* DTPEffDate;
    EntryGrid* Fg;
    QPushButton *CmdShow, *CmdSave, *CmdSearch, *cndPrint, *cmdClear, *cmdClose;

    void ShowPartyDefinitions();
    void SavePartyDefinitions();
    bool ValidatePartyGrid();
    void ClearControls();
    // The parties in the grid with the percentages as they stand.
    QList<excise::PartyExcise> gridParties() const;
    long long selectedGroup() const;

  private:
    Session& session_;
    int accounts_ = 0;  // the account rows of the grid
};

class frmSearchPrtyWEx : public QDialog {
    Q_OBJECT
  public:
    frmSearchPrtyWEx(Session& session, QDateEdit* effectiveDate, QWidget* parent = nullptr);
    QTreeWidget* LvwPrtyWEx;
    QPushButton* cmdOk;
    QPushButton* CmdCancel;

  private:
    QDateEdit* effectiveDate_;
};

class RptPrtyWEx : public QDialog {
    Q_OBJECT
  public:
    RptPrtyWEx(Session& session, long long groupId, const QDate& day, QWidget* parent = nullptr);
    QLabel* lblHead;
    QTreeWidget* list;
    QRadioButton* OptTxtMode;
    QRadioButton* OptGrphMode;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

  private:
    Session& session_;
};

}  // namespace hal
