// The merge screen: one company and year of another data folder merged into
// the selected company and year.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

#include "transfer/source_picker_screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace hal {

class ScreenRegistry;
class Session;

class frmMergeVOK : public QWidget {
    Q_OBJECT
  public:
    explicit frmMergeVOK(Session& session, QWidget* parent = nullptr);
    ~frmMergeVOK() override;

    // The source as chosen: folder, company and year (0: none yet).
    QString strAppPath;
    int intSrcCompId = 0;
    int intSrcYearId = 0;

    QLineEdit* txtPath;
    QPushButton* cmdBrowse;
    QLabel* lblCompName;
    QPushButton* CmdSelComp;
    QCheckBox* ChMaster;
    QCheckBox* ChTrans;
    QList<QCheckBox*> kindBoxes;  // the twenty document kinds, ChDC to ChCr
    QLabel* Picture1;
    QProgressBar* PrgBar1;
    QProgressBar* PrgBar2;
    QPushButton* CmdOk;
    QPushButton* CmdCancel;

    void CmdSelComp_Click();
    void CmdOk_Click();

  private:
    void showRun(bool running);

    Session& session_;
    ChosenSource source_;
};

// Registers frmMergeVOK, frmImport and FrmImpPrd.
void registerTransferScreens(ScreenRegistry& dispatcher);

}  // namespace hal
