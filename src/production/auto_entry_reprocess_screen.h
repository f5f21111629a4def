// frmAutoEntRep "Auto Entry Reprocess": the period, the source kind whose
// automatic entries are rebuilt, and the source kind whose automatic
// entries are deleted.
#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {
class Session;
}

namespace hal::production {

class frmAutoEntRep : public QWidget {
    Q_OBJECT

  public:
    explicit frmAutoEntRep(Session& session, QWidget* parent = nullptr);

    QDateEdit *DTPFrDt, *DTPToDt;
    QRadioButton *optSel1, *optRM2, *optSel2, *optRMDel1;
    QComboBox *cmbDoc2, *cmbDoc3;
    QPushButton *cmdReproc, *cmdDel, *cmdClose;
    QProgressBar* pg;

    void cmdReproc_Click();
    void cmdDel_Click();

  private:
    Session& session_;
};

}  // namespace hal::production
