// The link report screens: the report menu (frmPenRpts), the pending and
// executed reports of a run of documents (RptPendLink, RptNonPendLink) or of
// one document (RptPendLinkDoc, RptNonPendLinkDoc), and the document
// adjustment report (RptDocAdj23), which entry screens also open for their
// own document. The reports run on the report selector frame.
#pragma once

#include <QList>
#include <QWidget>

#include "links/link_reports.h"
#include "printing/report_frame_screen.h"
#include "printing/report_runner.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;

// The rows of this folder's report windows in the table of report windows.
const QList<ReportKind>& linkReportKinds();
// Adds this folder's rows to the table of report windows.
void registerLinkReportKinds();

// "Pending and executed reports": five choices, "&Ok" opens the chosen one.
class frmPenRpts : public QWidget {
    Q_OBJECT
  public:
    explicit frmPenRpts(Session& session, QWidget* parent = nullptr);
    QList<QRadioButton*> options;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    void cmdOk_Click();

  private:
    Session& session_;
};

// The party and product frames the run reports share.
class LinkFilterFrames : public QWidget {
    Q_OBJECT
  public:
    LinkFilterFrames(Session& session, QWidget* parent);
    QRadioButton* OptAll;
    QRadioButton* OptSelect;
    QLineEdit* TxtParty;
    QComboBox* CboParty;
    QRadioButton* OptAllPrd;
    QRadioButton* OptSelPrd;
    QLineEdit* TxtPrdCode;
    QComboBox* CboProduct;
    long long actId = 0, prdId = 0;

    void readInto(LinkReportChoice& c) const;
    // The checks on leaving each field; false: refused, the focus stays.
    bool partyCodeLeft();
    bool partyNameLeft();
    bool productCodeLeft();
    bool productNameLeft();

  private:
    void modeChanged();
    Session& session_;
};

// The link list's check on leaving it: the entry, or a refusal shown.
struct ChosenLink {
    long long agQDefId = 0;
    int docId1 = 0;
    QString docType1;
    QString baseName;
};

// What the link reports share on the frame: the run they fill in the work
// tables and its report, and the rows of the run reports (a single document,
// the period among the options, party and product).
class LinkReportFrame : public ReportSelectorFrame {
    Q_OBJECT
  public:
    int runNumber() const { return int(runId_); }

    QCheckBox* chkSingle = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QDateEdit* DTPFrDt = nullptr;
    QDateEdit* DTPToDt = nullptr;
    LinkFilterFrames* filters = nullptr;

  protected:
    LinkReportFrame(Session& session, const QString& formName, QWidget* parent);

    // "Show report for single ducument number" and its number at `row`.
    void addSingleDocument(int row);
    // The period at `row`, its dates shown as the clerk types them.
    void addPeriod(int row);
    // The party and product frames at `row`.
    void addFilters(int row);
    // A single document takes neither the period nor these.
    void lockedBySingle(const QList<QWidget*>& others);
    // Reads the period, the single document and the filters.
    void readInto(LinkReportChoice& c) const;

    // Keeps the run's number; false after telling why it failed.
    bool tookRun(const LinkRun& run);
    void produce(const ReportRunSettings& settings);

    ReportRunner runner_;
};

// RptPendLink ("Pending Report") and RptNonPendLink ("Non Pending Report").
class RptPendLink : public LinkReportFrame {
    Q_OBJECT
  public:
    RptPendLink(Session& session, LinkReportKind kind, QWidget* parent = nullptr);
    ~RptPendLink() override;

    QComboBox* CboLink;
    QLabel* lblBaseMdl;
    QLineEdit* TxtJW;
    QLineEdit* TxtColor;

    bool linkLeft();

  protected:
    bool checkSelection() override;
    bool checkOptions() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    LinkReportKind kind_;
    ChosenLink link_;
    LinkReportChoice choice_;
    QDate runFrom_, runTo_;
};

// RptPendLinkDoc and RptNonPendLinkDoc.
class RptPendLinkDoc : public LinkReportFrame {
    Q_OBJECT
  public:
    RptPendLinkDoc(Session& session, LinkReportKind kind, QWidget* parent = nullptr);
    ~RptPendLinkDoc() override;

    QComboBox* CboLink;
    QLabel* lblBaseMdl;
    QLineEdit* TxtDocNo;

    bool linkLeft();
    bool docNoLeft();

  protected:
    bool checkSelection() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    LinkReportKind kind_;
    ChosenLink link_;
    LinkDocument doc_;
};

// "Non Pending Report": the document adjustment report.
class RptDocAdj23 : public LinkReportFrame {
    Q_OBJECT
  public:
    explicit RptDocAdj23(Session& session, QWidget* parent = nullptr);
    ~RptDocAdj23() override;

    // Caller mode: the screen of a document of kind 125, 130 or 172 opens
    // the report for that document (its prefix and number). With exactly
    // one definition whose base is that kind the report runs at once.
    static RptDocAdj23* OpenForDocument(QWidget* from, Session& session, int kind,
                                        const QString& docNo);

    QComboBox* CboLink;
    QCheckBox* chkCust;

    int intDecide = 0;
    int intLocDocId = 0;
    QString strDocNo;

    void LoadAdjLists();
    bool linkLeft();

  protected:
    bool checkSelection() override;
    bool checkOptions() override;
    bool computeRun(const RunProgress& progress) override;
    void present(const PrintOutput& output) override;

  private:
    LinkReportChoice choice_;
    QDate runFrom_, runTo_;
};

}  // namespace hal
