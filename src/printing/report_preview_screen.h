// The preview window of a report run, and the presenter that shows it and
// sends reports to the printer.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "printing/report_runner.h"

class QPrinter;
class QTextBrowser;
class QTextDocument;

namespace hal {

// The laid-out report in a read-only browser, with Print and Close; Escape
// closes it too. Closing gives the focus back to the control and window that
// had it when the preview opened, or to the preview it was opened over.
class ReportPreviewScreen : public QWidget {
    Q_OBJECT
  public:
    explicit ReportPreviewScreen(const RenderedReport& report, QWidget* parent = nullptr);
    ~ReportPreviewScreen() override;

    const QTextDocument* document() const { return document_.get(); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void printWithDialog();

    std::unique_ptr<QTextDocument> document_;
    QPointer<QWidget> openerWindow_;
    QPointer<QWidget> openerFocus_;
    QTextBrowser* rptView_ = nullptr;
};

// Prints the report on the given printer, one report page to a sheet or
// more; an empty text, else the reason.
QString printReport(const RenderedReport& report, QPrinter& printer);

// Shows previews as windows of their own (of the dialog that asked for one,
// when a dialog waits, which the preview then holds until closed) and prints
// on the default printer without asking. The program installs it once at
// start.
class QtReportPresenter : public ReportPresenter {
  public:
    QString preview(const RenderedReport& report, int windowState) override;
    QString print(const RenderedReport& report) override;
};
void installReportPresenter();

}  // namespace hal
