// "Customize Coloumns": the column choice of the standard tax reports, one
// check box per column of TaxDetails and the four VAT rates of the summary's
// rate pairs. OK replaces the stored row.
#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace hal {

class Session;

class frmColOptions : public QDialog {
    Q_OBJECT
  public:
    // strReport "Purchase": the Bill No and Bill Date boxes are shown ticked
    // and locked, else hidden; intDecide 1 (summary) hides the detail frame.
    frmColOptions(Session& session, const QString& strReport, int intDecide,
                  QWidget* parent = nullptr);

    QHash<QString, QCheckBox*> boxes;  // by TaxDetails column
    QGroupBox* frameDetail;
    QLineEdit* txtTax[4];
    QCheckBox* ChkAll;
    QPushButton* cmdOk;

  private:
    void load();
    void ok();

    Session& session_;
    QString strReport_;
    int intDecide_;
};

}  // namespace hal
