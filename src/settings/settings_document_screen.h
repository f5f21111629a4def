// "Document Settings": per document kind, the options its entry screens read
// when they load, and the sales invoice's link steps.
#pragma once

#include <QWidget>
#include <functional>

#include "settings/settings_document.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace hal {
class Session;
}

namespace hal::settings {

class OptionFrame;

class frmVOKDocSet : public QWidget {
    Q_OBJECT
  public:
    explicit frmVOKDocSet(Session& session, QWidget* parent = nullptr);

    // Opens the party-wise excise definition screen; set by whoever shows this one.
    std::function<void()> openPartyWiseExcise;

    // The state of the controls and the texts a save would store.
    DocSettings currentSettings() const;
    QString MakeString() const { return makeSet1(currentSettings()); }
    QString MakeSet2String() const { return makeSet2(currentSettings()); }
    bool SaveDocSettings(int docId);
    // Hides the quantity, link-step, excise, header-detail, customer, tax
    // message, additional-column and rate-and-amount options.
    void HideDocSetOptions();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildColumnsTab(QWidget* tab);
    void buildHeaderTab(QWidget* tab);
    void buildTaxTab(QWidget* tab);
    void ShowClicked();
    void setKindVisibility(int docId);
    void showSettings(const DocSettings& s);
    int chosenKind() const;

    Session& session_;
    bool loaded_ = false;
    QComboBox* cmbDocs_;
    QTabWidget* SSTab1_;
    QLabel* lblSteps_;
    QLineEdit* txtSteps_;
    QCheckBox *chkRateAmt_, *chkEx_, *chkExCompl_, *chkExReq_, *chkGRN_, *chkLR_, *chkOrder_,
        *chkJOB_, *chkDest_, *chkVeh_, *chkTRPT_, *chkTaxMsg_, *chkCustNot_, *chkAddCol_,
        *chkExRound_, *chkDocNo_, *chkColForEx_, *chkColInTax_, *chkExMRP_, *chkExOnPack_;
    OptionFrame *fraBOM_, *fraQty_, *fraAddCol_, *fraCess1_, *fraCess2_;
    QLabel* lblAddCol_;
    QLineEdit *txtColHead_, *txtDecTax_, *txtExMRP_, *txtTaxOn_, *txtExExempt_, *txtJobName_,
        *txtColor_;
};

}  // namespace hal::settings
