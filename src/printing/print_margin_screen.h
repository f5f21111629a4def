// "Document Print Margin Setting": the top and bottom margins, in lines, of
// the text prints of a document kind.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hal {

class Session;

class FrmPrnFrmt : public QWidget {
    Q_OBJECT
  public:
    explicit FrmPrnFrmt(Session& session, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void documentChosen();
    void clearBoxes();
    void save();

    Session& session_;
    QComboBox* cmbDocName_;
    QLineEdit* txtFrmtName_;
    QLineEdit* txtTop_;
    QLineEdit* txtBottom_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

}  // namespace hal
