// The "Trial Balance" report window (a row of the report selector frame with
// one as-on date) and its "Total Balance" list window; the "Schedule" window
// (the trial balance of one account group, the outstanding lists among them)
// and its "Schedule" list window.
#pragma once

#include "reports/report_kinds_screen.h"
#include "reports/report_list_screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace hal {

struct TBPrintRequest;
class FinalPageSettings;

// The account group a report window takes by its code or by its name:
// leaving either finds the company's group (trimmed, any letter case, any
// type) and shows it in the other, the code box's tag holding its id; an
// unknown one is told (`missing`, under "Validation message") and the box
// keeps the focus. An empty name clears the choice.
long long ChosenGroup(const QLineEdit* code);
bool LeaveGroupCode(const Session& session, QLineEdit* code, QComboBox* name,
                    const QString& missing);
bool LeaveGroupName(const Session& session, QLineEdit* code, QComboBox* name,
                    const QString& missing);

class rptTotBal : public ReportSelectorFrame {
    Q_OBJECT
  public:
    explicit rptTotBal(Session& session, QWidget* parent = nullptr);

    QDateEdit* DTPFrDt;  // the as-on date (the frame's end date)
    QGroupBox* fraSetting;
    QRadioButton* OptA4;
    QRadioButton* Opt12;
    QCheckBox* chSelPg;
    QLineEdit* txtPgNo;

    long long lngTBWrkId() const { return runId(); }

  protected:
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    TBPrintRequest printRequest() const;
    FinalPageSettings* settings_;
};

// "Total Balance": the list of a trial balance run. Enter or a double click
// on a row opens the accounts drill-down on its group or account.
class frmTotBal : public ReportListWindow {
    Q_OBJECT
  public:
    frmTotBal(Session& session, long long runId, QWidget* parent = nullptr);
    void openRow();

  private:
    Session& session_;
    QList<ListRow> rows_;  // the rows as filled, with their ids
};

// "Schedule": the closing balances of one group's accounts. The menu gives
// the group (0: the user chooses it by code or by name); a group that exists
// is fixed and its fields hidden.
class RptSchedule : public ReportSelectorFrame {
    Q_OBJECT
  public:
    RptSchedule(Session& session, long long groupId = 0, QWidget* parent = nullptr);

    QDateEdit* DTPFrDt;
    QLabel* lblActGrp;
    QLineEdit* txtActCode;
    QComboBox* cmbActName;
    QCheckBox* ChkPhone;
    QGroupBox* fraSetting;
    QRadioButton* OptA4;
    QRadioButton* Opt12;
    QCheckBox* chSelPg;
    QLineEdit* txtPgNo;

    const long long lngActGrpId;
    long long lngTBWrkId() const { return runId(); }
    // The chosen group (the code field's tag); 0 while none is chosen.
    long long chosenGroup() const;

    // The leave checks of the code and the name: an unknown one keeps the focus.
    bool txtActCode_Validate();
    bool cmbActName_Validate();

  protected:
    bool checkSelection() override;  // CheckGroupChosen
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    TBPrintRequest printRequest() const;
    FinalPageSettings* settings_;
};

// "Schedule": the list of a schedule run under its heading; it has no
// drill-down.
class FrmSchedule : public ReportListWindow {
    Q_OBJECT
  public:
    FrmSchedule(Session& session, long long runId, const QString& heading,
                QWidget* parent = nullptr);
};

}  // namespace hal
