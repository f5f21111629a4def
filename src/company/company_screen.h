// "Company Information": a new company and its first financial year.
#pragma once

#include <QWidget>

#include "company/company.h"
#include "company/company_boxes_screen.h"
#include "platform/date_box.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hal {

class Session;

class frmCompInfo : public QWidget, public CompanyBoxes {
    Q_OBJECT
  public:
    explicit frmCompInfo(Session& session, QWidget* parent = nullptr);

    QComboBox* cmbState;  // the GST state, chosen from the catalogue's list
    DateBox* dtpFinDate;
    DateBox* DTPToDt;
    QPushButton* cmdsave;
    QPushButton* cmdclose;

    // What the fields hold, as the creation takes it.
    CompanyInfo info() const;

  Q_SIGNALS:
    // A company has been created: no company is selected any more.
    void companyCreated();

  public Q_SLOTS:
    void cmdsave_Click();

  private:
    Session& session_;
};

}  // namespace hal
