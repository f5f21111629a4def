// The bill-of-material report windows: "B.O.M Reports", the menu the bill of
// material entry opens from "Rep&orts"; "BOM Report RM Wise", the bills by
// raw material; and "Report View ", the register of the issues to and
// receipts from production made from a bill of material.
#pragma once

#include <QWidget>

#include "core/screen_opener.h"
#include "reports/report_kinds_screen.h"

class QComboBox;
class QRadioButton;

namespace hal {

// No period and no destination: Ok opens the chosen report's window.
class RptBOMRpts : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptBOMRpts(Session& session, QWidget* parent = nullptr);
    QRadioButton* optBOMRpt;
    QRadioButton* optRMRpt;

  protected:
    bool computeRun(const RunProgress&) override { return true; }
    // Opens "BOM Report RM Wise" when "Raw Material Wise Report" is chosen;
    // any other choice has no report behind it.
    void present(const PrintOutput&) override;
};

class RptBOMRMWise : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit RptBOMRMWise(Session& session, QWidget* parent = nullptr);
    QRadioButton* OptAll;
    QRadioButton* OptSelected;
    QComboBox* CmbSelected;  // its tag holds the chosen product's id

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;
};

// Opened for kind 181 or 182.
// One window for both kinds: opened again from the other item, it runs for
// that kind.
class RptIsuRecProdBom : public ReportSelectorFrame, public RetargetableScreen {
    Q_OBJECT
  public:
    RptIsuRecProdBom(Session& session, int docKind, QWidget* parent = nullptr);
    int docKind() const { return docKind_; }
    void retarget(const ScreenArgs& args) override { docKind_ = args.docId; }

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;

  private:
    int docKind_;
};

}  // namespace hal
