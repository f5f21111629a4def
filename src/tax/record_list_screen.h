// "Report": a window that lists the rows handed to it, with printing in
// text or graphics mode, the CSV export and the print-format settings.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

#include "printing/list_view_model.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class Session;

// Which columns a stock list shows (1 = shown), read by the blank row of the
// column-choice layout.
struct StockColumnChoice {
    int Opening = 0, Purchase = 0, SalesRet = 0, Excess = 0, Received = 0, Sales = 0,
        PurchaseRet = 0, Shortage = 0, Issued = 0, Rate = 0, StkValue = 0;
};

// The cells of a blank row: the plain layout nine; the column-choice layout
// (intDecideScr 1) six, one per shown movement column, one more, one for
// the rate (ticked on the parent or chosen) and one for the value. Without
// a column choice every flag counts 0.
int BlankRowCells(int intDecideScr, const std::optional<StockColumnChoice>& choice,
                  bool parentRate);

class rptZT : public QWidget {
    Q_OBJECT
  public:
    explicit rptZT(Session& session, QWidget* parent = nullptr);
    ~rptZT() override;

    // Set by the caller before load().
    QWidget* frmParent = nullptr;
    QString strRptTitle;
    QDate dtFr, dtTo;
    QString strTotal;  // "YES" adds the total row
    // 1: the column-choice layout of a stock list; else the plain layout.
    int intDecideScr = 0;
    std::optional<StockColumnChoice> columnChoice;

    // Lists the rows (read whole, so the caller may delete them afterwards).
    void load(const ListViewModel& rows);
    // Ends the list with a separator row whose cells are all one blank.
    void AddBlankRow();

    QLabel* lblHdng;
    QTreeWidget* lvwLedger;
    QRadioButton *optTxMode, *optGrMode, *optLandScape, *optPortate;
    QPushButton *cmdPrint, *cmdPrintSet, *cmdExport, *cmdClose;

    // Prints the list in a mode with a paper orientation (0 as the printer
    // has it); tests replace it.
    using ListPrinter = std::function<void(int mode, int orientation)>;
    void setListPrinter(ListPrinter printer) { print_ = std::move(printer); }

  private:
    void cmdPrint_Click();
    void sizeColumns();
    Session& session_;
    ListPrinter print_;
};

}  // namespace hal
