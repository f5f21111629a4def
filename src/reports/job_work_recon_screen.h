// The job-work material reconciliation windows: the selector frmRecon (the
// party, the period and the products), the list frmReconRpt of the ticked
// products' figures, and the detail LvwStkMntNewDet of one product's
// consuming lines, stepping through the products it was given.
#pragma once

#include <QDate>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "reports/job_work_recon.h"
#include "reports/report_kinds_screen.h"
#include "reports/report_list_screen.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

// The reconciliation lists caption their print modes "Text Mode (A4)" and
// "Window Mode", without Alt keys.
void plainPrintModes(ReportListKind& kind);

// A key pressed in a reconciliation list that opens the row's detail: a key
// that types a character, Enter included, but not those that leave the list
// (Escape, Tab). Arrows, function keys, Delete and the like type nothing
// and keep their work in the list.
bool keyOpensReconDetail(const QKeyEvent* key);

// What a list or detail window reports on: it keeps its own copy, so that
// closing the selector changes nothing in it.
struct ReconSelection {
    JobWorkMode mode = JobWorkMode::ProcessOut;
    long long partyId = 0;
    QString partyName;
    QDate from, to;
};

// No destination: Ok lists the ticked products' figures. The dates are
// taken as they are.
class frmRecon : public ReportSelectorFrame {
    Q_OBJECT
  public:
    frmRecon(Session& session, int intDecide, QWidget* parent = nullptr);

    QComboBox* CmbParty;
    QPushButton* cmdShow;
    QTreeWidget* LVPrd;
    QCheckBox* chkSelAll;

    int intDecide() const { return int(mode_); }
    void CmdShow_Click();
    // The party, the period and the mode as the selector holds them now.
    ReconSelection selection() const;

  protected:
    bool checkSelection() override { return partyChosen(); }
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput&) override;

  private:
    bool partyChosen();

    JobWorkMode mode_;
    QList<long long> chosen_;
};

class frmReconRpt : public ReportListWindow {
    Q_OBJECT
  public:
    frmReconRpt(Session& session, const ReconSelection& selection, const QList<long long>& prdIds,
                QWidget* parent = nullptr);

    // Opens the detail of the current row, on the party, period and mode
    // the selector holds at that moment (its own copy once it has closed).
    void openDetail();

    QPointer<const frmRecon> frmParent;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
    ReconSelection selection_;
};

class LvwStkMntNewDet : public ReportListWindow {
    Q_OBJECT
  public:
    LvwStkMntNewDet(Session& session, const ReconSelection& selection, const QString& strTPrdIds,
                    QWidget* parent = nullptr);

    QLabel* labPrd;
    QLabel* Label1;
    QLabel* labOpen;
    QLabel* labDisp;
    QLabel* labConsume;
    QLabel* labBal;
    QLabel* lblDispRct;
    QPushButton* cmdPre;
    QPushButton* cmdNext;

    void cmdNext_Click();
    void cmdPre_Click();

  private:
    void FillReconDetail();

    Session& session_;
    ReconSelection selection_;
    QList<long long> prdIds_;
    int index_ = 0;
};

}  // namespace hal
