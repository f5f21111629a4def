// The link report screens: the report menu (frmPenRpts), the pending and
// executed reports of a run of documents (RptPendLink, RptNonPendLink) or of
// one document (RptPendLinkDoc, RptNonPendLinkDoc), and the document
// adjustment report (RptDocAdj23), which entry screens also open for their
// own document.
#pragma once

#include <QWidget>

#include "links/link_reports.h"
#include "printing/report_runner.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class PrintOutputFrame;
class Session;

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

// RptPendLink ("Pending Report") and RptNonPendLink ("Non Pending Report").
class RptPendLink : public QWidget {
    Q_OBJECT
  public:
    RptPendLink(Session& session, LinkReportKind kind, QWidget* parent = nullptr);
    ~RptPendLink() override;

    QComboBox* CboLink;
    QLabel* lblBaseMdl;
    QCheckBox* chkSingle = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QLineEdit* TxtJW;
    QLineEdit* TxtColor;
    LinkFilterFrames* filters;
    PrintOutputFrame* output;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    QProgressBar* PrgBar1;

    bool linkLeft();
    void cmdOk_Click();
    int runNumber() const { return run_; }

  private:
    Session& session_;
    LinkReportKind kind_;
    ChosenLink link_;
    int run_ = 0;
    ReportRunner runner_;
};

// RptPendLinkDoc and RptNonPendLinkDoc.
class RptPendLinkDoc : public QWidget {
    Q_OBJECT
  public:
    RptPendLinkDoc(Session& session, LinkReportKind kind, QWidget* parent = nullptr);
    ~RptPendLinkDoc() override;

    QComboBox* CboLink;
    QLabel* lblBaseMdl;
    QLineEdit* TxtDocNo;
    PrintOutputFrame* output;
    QPushButton* CmdOk;
    QPushButton* CmdClose;

    bool linkLeft();
    bool docNoLeft();
    void cmdOk_Click();

  private:
    Session& session_;
    LinkReportKind kind_;
    ChosenLink link_;
    LinkDocument doc_;
    int run_ = 0;
    ReportRunner runner_;
};

// "Non Pending Report": the document adjustment report.
class RptDocAdj23 : public QWidget {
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
    QCheckBox* chkSingle;
    QLineEdit* txtDocNo;
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    QCheckBox* chkCust;
    LinkFilterFrames* filters;
    PrintOutputFrame* output;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    QProgressBar* PrgBar1;

    int intDecide = 0;
    int intLocDocId = 0;
    QString strDocNo;

    void LoadAdjLists();
    bool linkLeft();
    void cmdOk_Click();
    int runNumber() const { return run_; }

  private:
    Session& session_;
    int run_ = 0;
    ReportRunner runner_;
};

}  // namespace hal
