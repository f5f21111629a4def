// The two modal steps of "Load from Link": the link search (frmSearchLink)
// answers a link definition, the pending-line picker (frmPrdOrdSel) lists
// what the party's base documents still offer under it and hands the ticked
// lines to the entry screen through ShowGrid.
#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

#include "links/link_pickers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

// --- link search

struct LinkSearchRequest {
    QString family;  // the entry screen's family: "1" documents, "2" orders
    int docId = 0;   // its kind
};

class frmSearchLink : public QDialog {
    Q_OBJECT
  public:
    explicit frmSearchLink(Session& session, QWidget* parent = nullptr);

    // Fills the list; with none, says so, offers the link definitions and
    // leaves only Cancel.
    void PopLinks(const LinkSearchRequest& request);
    // True when the clerk went to define links instead.
    bool definitionsOpened() const { return definitionsOpened_; }
    // The chosen AgQDefId after the dialog closed: 0 unless "&Ok" closed it.
    long long lngSrchId() const { return answer_; }

    QTreeWidget* lvwDoc;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose();

    Session& session_;
    long long chosen_ = 0;  // what "&Ok" returns
    long long answer_ = 0;
    bool definitionsOpened_ = false;
};

// Shows the search modally; the chosen definition or 0 (also when the clerk
// went to define the first link instead, which `definitionsOpened` tells).
long long SearchLink(Session& session, const LinkSearchRequest& request, QWidget* parent,
                     bool* definitionsOpened = nullptr);

// --- pending-line picker

class frmPrdOrdSel;

// What an entry screen that loads lines from links implements: "&Done"
// calls ShowGrid while the picker is still open; the screen reads the
// picker's tickedRows() (columns as ArrSelPrd has them).
class LinkLinesReceiver {
  public:
    virtual ~LinkLinesReceiver() = default;
    virtual void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) = 0;
};

class frmPrdOrdSel : public QDialog {
    Q_OBJECT
  public:
    explicit frmPrdOrdSel(Session& session, QWidget* parent = nullptr);
    ~frmPrdOrdSel() override;

    // Fills the list with the party's pending lines up to the date.
    void PopListView(const PendingLinesRequest& request, LinkLinesReceiver* caller);

    // The hidden selection grid (ArrSelPrd) and its ticked rows.
    const QList<QStringList>& ArrSelPrd() const;
    QList<QStringList> tickedRows() const;

    QLabel* lblCustName;
    QTreeWidget* LvwLnkNew2;
    QLineEdit* txtPrdCode;
    QPushButton* cmdSearch;
    QCheckBox* chkSelectAll;
    QPushButton* cmdReset;
    QPushButton* cmdDone;
    QPushButton* cmdClose;
    QProgressBar* pg;

  private:
    // The list's ticks into the selection, the hidden grid left as it is.
    void readTicks();
    // The hidden grid brought in line with the list's ticks.
    void synchronise();
    void showTicks();
    void done_();

    Session& session_;
    LinkLinesReceiver* caller_ = nullptr;
    std::unique_ptr<PendingSelection> selection_;
};

}  // namespace hal
