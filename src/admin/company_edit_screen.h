// "Company Information": the address, registration numbers and GST state of
// the selected company.
#pragma once

#include <QWidget>

#include "company/company.h"
#include "company/company_boxes_screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hal {

class Session;

class frmCompEditADM : public QWidget, public CompanyBoxes {
    Q_OBJECT
  public:
    explicit frmCompEditADM(Session& session, QWidget* parent = nullptr);

    QComboBox* cmbState;
    QPushButton* cmdsave;
    QPushButton* cmdclose;

    // The load: the state list, then the selected company's row.
    void Form_Load();
    void PopCombo();
    void search();
    // What the fields hold; the state is the text of the list.
    CompanyInfo info() const;

  Q_SIGNALS:
    // The company's details were saved; its name is now companyName.
    void companySaved(const QString& companyName);

  public Q_SLOTS:
    void cmdsave_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
    bool loaded_ = false;
};

}  // namespace hal
