// The list window of the tax reports ("Tax Report"): the heading, the list
// and the commands to print it (text mode, or window mode in portrait or
// landscape), to export it as CSV, to set the print format and to close.
// RptLvTax fills it with the standard summary or the RG-1 listing.
#pragma once

#include <QWidget>
#include <functional>

#include "tax/tax_custom.h"
#include "tax/tax_summary.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class Session;

class TaxListWindow : public QWidget {
    Q_OBJECT
  public:
    QLabel* lblHd;
    QTreeWidget* lvwsales;
    QPushButton* cmdPrint;
    QPushButton* cmdCSV;
    QPushButton* cmdPrnSet;
    QGroupBox* frPrMode;
    QRadioButton* optText;
    QRadioButton* optWinMode;
    QGroupBox* frPaperMode;
    QRadioButton* optPortate;
    QRadioButton* optLandscape;
    QPushButton* cmdOk;

    // Prints the list: mode 0 text, 1 graphic with the orientation (0 as the
    // printer stands, 1 portrait, 2 landscape). The list print by default.
    using ListPrinter = std::function<void(int mode, int orientation)>;
    void setListPrinter(ListPrinter printer) { print_ = std::move(printer); }

    // Shows a built report: columns, rows, bold cells and the print heading.
    void showReport(const tax::TaxListReport& report);

  protected:
    TaxListWindow(Session& session, const QString& name, QWidget* parent);
    // The selection screen's progress bar as a fill drives it.
    static tax::FillProgress progressOn(QProgressBar* pg);

    Session& session_;

  private:
    void printClicked();

    ListPrinter print_;
};

// The standard summary window (the RG-1 listing with request.rg1): the
// report is built while the window is made, driving the selection screen's
// progress bar when one is given.
class RptLvTax : public TaxListWindow {
    Q_OBJECT
  public:
    RptLvTax(Session& session, const tax::SummaryRequest& request, QProgressBar* pg = nullptr,
             QWidget* parent = nullptr);

    const tax::SummaryRequest& request() const { return request_; }

  private:
    tax::SummaryRequest request_;
};

// The standard detail window, one row per document line.
class RptLvTaxDetail : public TaxListWindow {
    Q_OBJECT
  public:
    RptLvTaxDetail(Session& session, const tax::SummaryRequest& request, QProgressBar* pg = nullptr,
                   QWidget* parent = nullptr);
};

// The custom report window: no CSV and no printer setting.
class RptNewTax : public TaxListWindow {
    Q_OBJECT
  public:
    RptNewTax(Session& session, const tax::CustomRequest& request, QProgressBar* pg = nullptr,
              QWidget* parent = nullptr);
};

}  // namespace hal
