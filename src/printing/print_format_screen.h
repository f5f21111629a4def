// "Document Print Format Definition": the report template and the text
// layout a company prints each document kind with, out of the catalogue's
// formats; the template's display name and report heading can be changed.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hal {

class Session;

class FrmPrntFrmt : public QWidget {
    Q_OBJECT
  public:
    explicit FrmPrntFrmt(Session& session, QWidget* parent = nullptr);

  private:
    void loadDocuments();
    void documentChosen();
    void graphicChosen();
    void save();

    Session& session_;
    int docId_ = 0;
    long long graphicFormatId_ = 0;
    QListWidget* lstPrnt_;
    QComboBox* cboPrnt_;
    QLineEdit* txtPrnt_;
    QLabel* lblFile_;
    QLineEdit* txtNewName_;
    QComboBox* cboText_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

}  // namespace hal
