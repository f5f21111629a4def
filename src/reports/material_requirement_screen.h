// The material requirement window RptMtrlRqmt on the report selector frame:
// Show lists the open orders and schedules of a link, the user ticks the
// documents wanted, and Ok explodes their pending products into materials
// and prints one of the five layouts.
#pragma once

#include "reports/report_kinds_screen.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class RptMtrlRqmt : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptMtrlRqmt(Session& session, QWidget* parent = nullptr);
    ~RptMtrlRqmt() override;

    QComboBox* CboLink;
    QPushButton* CmdShow;
    QTreeWidget* LVWDoc;
    QCheckBox* ChkSelAll;
    QCheckBox* ChkStock;
    QRadioButton* OptGenSum;
    QRadioButton* OptDet;
    QRadioButton* OptSum;
    QRadioButton* OptParty;
    QRadioButton* OptPrd;

    void CmdShow_Click();
    // The link's leave check: "Select Link Name." or "Link Name not found."
    // keep the focus in the box; a link found goes into the box's tag.
    bool CboLink_Validate();

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    long long linkId() const;
    void chkSelAll_Click(bool on);
    int docsTicked_ = 0;
    QString heading_;
};

}  // namespace hal
