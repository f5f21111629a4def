// The register windows: the documents of one kind by date, by party, by
// product, by party and product or as a summary; the sales register; and
// the sales commercial reports menu that opens the registers for the
// commercial invoice. Each is a row of the report selector frame: it fills
// no work table, and Ok hands the report runner the run that
// reports/document_register.h builds.
#pragma once

#include <QWidget>

#include "core/screen_opener.h"
#include "reports/document_register.h"
#include "reports/report_kinds_screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;

namespace hal {

// The dates of the date-wise and summary windows.
inline const QString kRegisterDateFormat = QStringLiteral("dd-MM-yyyy");

// An editable box of names: the id found for its text goes into its tag
// ("Party Name does not found" or "Product Name doesn't found" keeps the
// focus in it).
QComboBox* registerNameBox(QWidget* parent, const Session& session, const QString& name,
                           const QList<RegisterChoice>& entries, bool products);
// "All" (chosen) and "Selected" over a box, in a frame of their own;
// "Selected" enables the box. A labelled box has the caption "Selected"
// beside it (lblSelected). On one line, the box follows the two choices
// instead of standing under them.
QGroupBox* registerAllOrSelected(QWidget* parent, const QString& caption, QRadioButton*& all,
                                 const QString& allName, QRadioButton*& selected,
                                 const QString& selectedName, QComboBox* box, bool labelled = false,
                                 bool oneLine = false);
// The id kept in a box's tag; 0 for none.
long long registerBoxId(const QComboBox* box);
// "Please Select the Party." or "Please Select the product." when the
// option "Selected" has no id behind its box; true when refused.
bool refuseUnchosenName(const QRadioButton* selected, QComboBox* box, const QString& text);
// The period check of CheckRegisterPeriod on the window's dates: its
// message, and the focus to the date it names; true when refused.
bool refuseRegisterPeriod(const Session& session, ReportSelectorFrame* window);

// What the registers share: the kind the window was opened for, and Ok running the register of the
// window's family. The one window of a register opened again for another kind runs for that kind
// from then on, its dates, options and lists as they stand.
class DocumentRegisterWindow : public ReportSelectorFrame, public RetargetableScreen {
    Q_OBJECT
  public:
    DocumentRegisterWindow(Session& session, int docKind, RegisterScreen screen,
                           QWidget* parent = nullptr,
                           RegisterFamily family = RegisterFamily::Documents);
    int docKind() const { return docKind_; }
    void retarget(const ScreenArgs& args) override;

  protected:
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;
    // The window's own choices in the request.
    virtual void fillRequest(RegisterRequest&) const {}
    // The period check of the date-wise, party-wise and product-wise windows.
    bool refusePeriod();

    RegisterScreen screen_;
    RegisterFamily family_;
    int docKind_;

  private:
    void showKindCaption();
};

class RptVOKDatewise : public DocumentRegisterWindow {
    Q_OBJECT
  public:
    RptVOKDatewise(Session& session, int docKind, QWidget* parent = nullptr);
    QRadioButton* optStandard;
    QRadioButton* optCustomised;
    QComboBox* cboParty;

  protected:
    bool checkSelection() override { return !refusePeriod(); }
    void fillRequest(RegisterRequest& rq) const override;
};

class RptVOKSummary : public DocumentRegisterWindow {
    Q_OBJECT
  public:
    RptVOKSummary(Session& session, int docKind, QWidget* parent = nullptr);
    QCheckBox* chkDocNo;
    QCheckBox* chkSelParty;
    QComboBox* cmbAct;

  protected:
    bool checkOptions() override;
    void fillRequest(RegisterRequest& rq) const override;
};

// The party-wise and product-wise windows: one frame of "All" and
// "Selected" over a box of names.
class RptVOKPrtyWse : public DocumentRegisterWindow {
    Q_OBJECT
  public:
    RptVOKPrtyWse(Session& session, int docKind, QWidget* parent = nullptr);
    QRadioButton* OptAll;
    QRadioButton* OptSelected;
    QComboBox* CmbSelected;

  protected:
    RptVOKPrtyWse(Session& session, int docKind, RegisterScreen screen, QWidget* parent,
                  RegisterFamily family = RegisterFamily::Documents);
    bool checkSelection() override;
    void fillRequest(RegisterRequest& rq) const override;
};

class RptVOKPrdWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    RptVOKPrdWse(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptVOKPrtyPrdWse : public DocumentRegisterWindow {
    Q_OBJECT
  public:
    RptVOKPrtyPrdWse(Session& session, int docKind, QWidget* parent = nullptr);
    QRadioButton* OptAllPrty;
    QRadioButton* OptSelPrty;
    QComboBox* CmbSelPrty;
    QRadioButton* OptAll;
    QRadioButton* OptSelected;
    QComboBox* CmbSelected;

  protected:
    // The rejection registers by party and product, and by product and
    // party (which checks the product first).
    RptVOKPrtyPrdWse(Session& session, int docKind, RegisterScreen screen, QWidget* parent,
                     RegisterFamily family);
    bool checkSelection() override;
    void fillRequest(RegisterRequest& rq) const override;
};

// The sales register ("Registration Reports"); a new window per opening.
class RptRegRpts : public ReportSelectorFrame {
    Q_OBJECT
    Q_PROPERTY(int intDecide MEMBER intDecide)
  public:
    explicit RptRegRpts(Session& session, QWidget* parent = nullptr);
    int intDecide = 1;
    QRadioButton* optAll;
    QRadioButton* optSelect;
    QComboBox* cmbParty;

  protected:
    bool checkOptions() override;
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;
};

// "Sales Commercial Reports": opens a register for the commercial invoice.
class frmSalComRpt : public QWidget {
    Q_OBJECT
  public:
    explicit frmSalComRpt(Session& session, QWidget* parent = nullptr);
    ~frmSalComRpt() override;
    QRadioButton* opt[4];
    void cmdOk_Click();

  private:
    Session& session_;
};

}  // namespace hal
