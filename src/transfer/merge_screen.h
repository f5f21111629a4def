// The merge screen: one company and year of another data folder merged into
// the selected company and year.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace hal {

class MenuDispatcher;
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
    void closeSources();

    Session& session_;
    QSqlDatabase cnSrcSys, cnSrcMst;
    QString sysConnection_, mstConnection_;
    int choices_ = 0;
};

// Registers the merge screen with the main window's menus.
void registerTransferScreens(MenuDispatcher& dispatcher);

}  // namespace hal
