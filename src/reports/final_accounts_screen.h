// The "Profit & Loss Report" and "Balance Sheet" report windows (rows of the
// report selector frame) and their two-sided list windows.
#pragma once

#include "accounts/final_text_pages.h"
#include "platform/money.h"
#include "reports/report_kinds_screen.h"
#include "reports/report_list_screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace hal {

class Prompter;
struct PLPrintRequest;
struct StockValues;
enum class PLBSKind;

// The page settings of the final accounts' text prints: "A4 Size" or
// "12 inch" in "Setting" (or neither, for one unbroken page), and "Selected
// Pages" from "From Page No. ". The window owns it.
class FinalPageSettings : public QObject {
  public:
    // Adds the controls to the window's options from `row` on; they follow
    // the destination's choice. "A4 Size" is chosen unless `a4Chosen` is
    // false, which leaves both sizes unticked.
    FinalPageSettings(ReportSelectorFrame* window, PrintOutputFrame* destination,
                      QGridLayout* options, int row, bool a4Chosen = true);

    QGroupBox* fraSetting;
    QRadioButton* OptA4;
    QRadioButton* Opt12;
    QCheckBox* chSelPg;
    QLineEdit* txtPgNo;

    QList<QWidget*> controls() const;
    FinalPaper paper() const;
    int startPage() const;
    // "Selected Pages" without a page for a print: "Enter Page No.".
    bool check(Prompter& prompter) const;

  private:
    void enable();
    PrintOutputFrame* destination_;
};

// The period or as-on window with the stock value boxes, "C&alculate Stock
// Values" and the detail tick, common to both final accounts.
class FinalAccountsWindow : public ReportSelectorFrame {
    Q_OBJECT
  public:
    // The profit and loss account opens on "A4 Size"; the balance sheet
    // opens with neither size ticked (`a4Chosen` false).
    FinalAccountsWindow(Session& session, const QString& formName, const QString& detailCaption,
                        bool a4Chosen, QWidget* parent);
    ~FinalAccountsWindow() override;

    QLineEdit* TxtOpStk;
    QLineEdit* TxtClStk;
    QPushButton* cmdCal;
    QCheckBox* chkDet;
    FinalPageSettings* settings;

    long long lngPLStdId() const { return runId(); }
    StockValues typedStock() const;
    void cmdCal_Click();

  protected:
    bool checkOptions() override;
    void present(const PrintOutput& output) override;
    // The opening and closing stock by the window's own rule.
    virtual void calculateStock() = 0;
    virtual PLPrintRequest printRequest() const = 0;
    virtual PLBSKind listKind() const = 0;

  private:
    static void tellFileFailure(Prompter& p, const QString& label, const WriteResult& st);
};

class RptPNL : public FinalAccountsWindow {
    Q_OBJECT
  public:
    explicit RptPNL(Session& session, QWidget* parent = nullptr);
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;

  protected:
    bool computeRun(const RunProgress& progress) override;
    void calculateStock() override;
    PLPrintRequest printRequest() const override;
    PLBSKind listKind() const override;
};

class RptBS : public FinalAccountsWindow {
    Q_OBJECT
  public:
    explicit RptBS(Session& session, QWidget* parent = nullptr);
    QDateEdit* DTPFrDt;  // the as-on date
    Money profit() const { return profit_; }

  protected:
    bool computeRun(const RunProgress& progress) override;
    void calculateStock() override;
    PLPrintRequest printRequest() const override;
    PLBSKind listKind() const override;

  private:
    Money profit_;
};

// "Profit & Loss Report" (FrmPNL) or "Balance Sheet" (FrmBS): a run two-sided,
// Enter or a double click offering the row's groups and accounts in lstAct,
// Enter there opening the accounts drill-down.
class FrmPNL : public ReportListWindow {
    Q_OBJECT
  public:
    FrmPNL(Session& session, PLBSKind kind, long long runId, const QString& heading,
           QWidget* parent = nullptr);

    QListWidget* lstAct;
    QString strPLBS;  // "PNL" or "BS"

    // Fills lstAct from the current row; false when it offers nothing.
    bool showEntries();
    // Opens the drill-down on lstAct's current entry.
    void drillDown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Session& session_;
};

}  // namespace hal
