// "Product Caption" names the five part lists of product names; "Product
// Category" keeps the values of one list at a time.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class frmPrdCap : public QWidget {
    Q_OBJECT
  public:
    explicit frmPrdCap(Session& session, QWidget* parent = nullptr);

    QLineEdit* txtCap[5];  // txtCap1 to txtCap5
    QPushButton* CmdSave;
    QPushButton* CmdClose;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void showCaptions();
    void CmdSave_Click();
    Session& session_;
    bool activationHooked_ = false;
};

class frmPrdMst : public QWidget {
    Q_OBJECT
  public:
    explicit frmPrdMst(Session& session, QWidget* parent = nullptr);

    QComboBox* cmbPrdCat;
    QTreeWidget* lvwPrd;
    QLineEdit* TxtName;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* CmdDelete;
    QPushButton* cmdClose;

    // Refills the values of the chosen part list.
    void RefreshCategoryList();

  private:
    int part() const;
    void limitToPart(int part);
    void itemChosen();
    void cmdNew_Click();
    void cmdSave_Click();
    void CmdDelete_Click();
    Session& session_;
    QString remembered_;
};

}  // namespace hal
