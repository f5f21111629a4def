// The stock ledger selection windows over a tree of main groups, groups and
// products: RptStkLdgTreeSel (with the party, "Advance ..." and, for the
// job-work reconciliation, the report option) and its plain twin
// RptStkLdgrTreePrd; the ledger list window LVWStkLdg over their run; and
// the reconciliation summary LvwStkMntNew of the ticked products.
#pragma once

#include <QPointer>

#include "reports/job_work_recon_screen.h"
#include "reports/product_pick.h"
#include "reports/report_kinds_screen.h"
#include "reports/report_list_screen.h"
#include "reports/stock_ledger_list.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace hal {

class RptStkLdgTreeSel : public ReportSelectorFrame {
    Q_OBJECT
  public:
    // plain: RptStkLdgrTreePrd. intDecide 1 or 2 makes the full window the
    // job-work reconciliation's selection (process-out, process-in);
    // intDocId names the ledger list's parent (3: the full window, 2: the
    // plain one); 0 names this window.
    RptStkLdgTreeSel(Session& session, bool plain, int intDecide = 0, int intDocId = 0,
                     QWidget* parent = nullptr);

    long long lSLID() const { return runId_; }
    int intDecide() const { return intDecide_; }
    const ProductPickList& picks() const { return picks_; }

    QComboBox* CmbParty = nullptr;  // its tag holds the chosen party's ActId
    QPushButton* CmdAdv = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optDet = nullptr;
    QRadioButton* otpSummery = nullptr;

    // The ticked product nodes, in tree order.
    QList<long long> tickedProducts() const;
    // Takes the ids picked in the multi-product search ("id,id").
    void takePicks(const QString& picks);
    void CmdAdv_Click();
    bool CmbParty_Validate();
    // What the reconciliation windows opened from here report on.
    ReconSelection reconSelection() const;

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    void nodeTicked(QTreeWidgetItem* node);
    void tickAll(bool on);
    bool reconciliation() const { return intDecide_ == 1 || intDecide_ == 2; }

    bool plain_;
    int intDecide_;
    int intDocId_;
    ProductPickList picks_;
    bool settingTicks_ = false;
};

// "Ledger": the run of the selection window that the request names, under
// its headings and totals; without such a window, the heading alone.
class LVWStkLdg : public ReportListWindow {
    Q_OBJECT
  public:
    LVWStkLdg(Session& session, const ReportSelectorFrame* parentScreen, QWidget* parent = nullptr);
};

// The open selection window LVWStkLdg reads by intDocId (3: RptStkLdgTreeSel,
// 2: RptStkLdgrTreePrd, 1: RptStkLdgrTree); null when none is open.
const ReportSelectorFrame* LedgerListParent(int intDocId);

// "Material Reconsilation Report": the job-work figures of the ticked
// products with the party over the period; any key or a double click on a
// row opens its detail.
class LvwStkMntNew : public ReportListWindow {
    Q_OBJECT
  public:
    // `progress` runs over the `steps` nodes of the selection's tree, ticked
    // or not, as the selection's progress bar counts them.
    LvwStkMntNew(Session& session, const ReconSelection& selection, const QList<long long>& prdIds,
                 const RunProgress& progress = {}, int steps = 0, QWidget* parent = nullptr);

    // The selection window that asked for the list: a row's detail takes
    // its party and period as they stand when the row is opened.
    QPointer<const RptStkLdgTreeSel> frmParent;

    void openDetail();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
    ReconSelection selection_;  // for a list whose selection window is gone
};

}  // namespace hal
