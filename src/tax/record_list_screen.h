// "Report": a window that lists the rows handed to it, with printing in
// text or graphics mode, the CSV export and the print-format settings.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

#include "printing/list_view_model.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class Session;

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

    // Lists the rows (read whole, so the caller may delete them afterwards).
    void load(const ListViewModel& rows);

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
    Session& session_;
    ListPrinter print_;
};

}  // namespace hal
