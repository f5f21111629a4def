// The two import screens of data management: the masters (and delivery
// challans) of another company, and the masters of an import database.
#pragma once

#include <QString>
#include <QWidget>

#include "transfer/source_picker_screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

class frmImport : public QWidget {
    Q_OBJECT
  public:
    explicit frmImport(Session& session, QWidget* parent = nullptr);
    ~frmImport() override;

    QCheckBox* ChCurrent;
    QLineEdit* Dir1;
    QPushButton* cmdBrowse;
    QPushButton* CmdSelComp;
    QLabel* lblCompName;
    QCheckBox* ChMaster;
    QCheckBox* chTrans;
    QProgressBar* PrgBar1;
    QProgressBar* PrgBar2;
    QPushButton* CmdOk;
    QPushButton* CmdCancel;

    // The source as chosen (0: none yet).
    int intSrcCompId() const { return source_.companyId; }

    void CmdSelComp_Click();
    void CmdOk_Click();

  private:
    QString sourceFolder() const;

    Session& session_;
    ChosenSource source_;
};

class FrmImpPrd : public QWidget {
    Q_OBJECT
  public:
    explicit FrmImpPrd(Session& session, QWidget* parent = nullptr);
    ~FrmImpPrd() override;

    QRadioButton* optPrd;
    QRadioButton* optCust;
    QRadioButton* optSupp;
    QLineEdit* Dir1;
    QPushButton* cmdBrowse;
    QProgressBar* PgBar1;
    QLabel* Label1;
    QPushButton* CmdOk;
    QPushButton* CmdCancel;

    void CmdOk_Click();

  private:
    Session& session_;
};

}  // namespace hal
