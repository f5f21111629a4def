// "Company Preferences Setting": the company-wide options, the text-mode
// printer and local folder, the fixed heading lines per document kind and
// the consumption and quality-check options.
#pragma once

#include <QSqlDatabase>
#include <QWidget>
#include <functional>

#include "settings/settings_company.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeView;
class QFileSystemModel;

namespace hal {
class Session;
}

namespace hal::settings {

class OptionFrame;

class frmPrdSet : public QWidget {
    Q_OBJECT
  public:
    explicit frmPrdSet(Session& session, QWidget* parent = nullptr);
    ~frmPrdSet() override;

    // Opens the envelope settings screen; set by whoever shows this one.
    std::function<void()> openEnvelopeSettings;

    // What the controls say, as the save stores it.
    PreferencesInput currentInput() const;
    // Validates and saves; closes the screen when everything was stored.
    bool SaveClicked();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildGeneralTab(QWidget* tab);
    void buildPrinterTab(QWidget* tab);
    void buildHeadingTab(QWidget* tab);
    void buildSystemsTab(QWidget* tab);
    void FillPreferenceLists();
    void LoadCompanyPreferences();
    void LoadPrintSettings();
    void LoadSystemSettings();
    void LoadFixedHeading();
    void setRounding(int step, int style);
    void showConsumeDocument(int mode);
    void focusFirstOfTab();

    Session& session_;
    QSqlDatabase sysDb_;
    QString sysConnection_;
    bool loaded_ = false;
    QString defaultPrinter_;

    QTabWidget* SSTab1_;
    QCheckBox *ChPrdCode_, *ChEnbNoCtrl_, *ChkPurRate_, *ChRound_, *ChDupPrd_, *ChkPrn_,
        *chkTaxMst_, *chkQCGRN_, *chkQCPrdn_, *chkAutoBiPrd_;
    QComboBox *CboRound_, *CboRndStyle_, *CboPrinter_, *CboDoc_, *cmbDoc2_, *cmbDoc3_, *Drive1_;
    QTreeView* Dir1_;
    QFileSystemModel* folders_;
    QLineEdit* TxtFldr_;
    QList<QLineEdit*> TxtLine_;
    OptionFrame *fraStock_, *fraITP_, *fraRM_, *fraTaxCalc_, *fraRate_, *fraProtect_, *fraSO_,
        *fraPrdSel_;
};

}  // namespace hal::settings
