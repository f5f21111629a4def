// "Form Setting": which entry screen each selectable menu key opens for the
// selected company and year, with the options stored beside the choice.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QWidget>

#include "company/entry_form_setting.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hal {

class Session;

class frmFormSetting : public QWidget {
    Q_OBJECT
  public:
    explicit frmFormSetting(Session& session, QWidget* parent = nullptr);
    ~frmFormSetting() override;

    // The user's choices, as the list, the combo and Save do them.
    void chooseMenuItem(int row);
    void chooseEntryScreen(int index);
    void save();
    // The tax position of the retail purchase screen ("FrmPurRetlTP") of the
    // company and year: "Tax in products" unless its option text says 1.
    void ShowPurRetlTaxOption();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void fillTaxPositionList();
    void hideOptions();
    entryform::FormOptions collectFormOptions() const;

    Session& session_;
    bool loaded_ = false;
    QString setName_, catalogueName_;
    QSqlDatabase cnSet_, cnCatalogue_;
    QList<entryform::MenuChoice> menus_;
    QList<entryform::FormChoice> forms_;

    QListWidget* lstFrmSet;
    QComboBox* cboFrmSet;
    QLineEdit* txtFrmSet;
    QComboBox *cboEntColOpt, *cboDiscOpt, *cboTaxOpt, *cboTaxWhat;
    QLabel *lblEntColOpt, *lblDiscOpt, *lblTaxOpt, *lblTaxWhat;
    QCheckBox *chkFreeQty, *chkRateProtect;
    QPushButton *cmdsave, *cmdclose;
};

}  // namespace hal
