// The preview window of a report run, and the presenter that shows it and
// sends reports to the printer.
#pragma once

#include <QWidget>
#include <memory>

#include "printing/report_runner.h"

class QPrinter;
class QTextBrowser;
class QTextDocument;

namespace hal {

// The laid-out report in a read-only browser, with Print and Close.
class ReportPreviewScreen : public QWidget {
    Q_OBJECT
  public:
    explicit ReportPreviewScreen(const RenderedReport& report, QWidget* parent = nullptr);
    ~ReportPreviewScreen() override;

    const QTextDocument* document() const { return document_.get(); }

  private:
    void printWithDialog();

    std::unique_ptr<QTextDocument> document_;
    QTextBrowser* rptView_ = nullptr;
};

// Prints the report on the given printer, one report page to a sheet or
// more; an empty text, else the reason.
QString printReport(const RenderedReport& report, QPrinter& printer);

// Shows previews as windows of their own and prints on the default printer
// without asking. The program installs it once at start.
class QtReportPresenter : public ReportPresenter {
  public:
    QString preview(const RenderedReport& report, int windowState) override;
    QString print(const RenderedReport& report) override;
};
void installReportPresenter();

}  // namespace hal
