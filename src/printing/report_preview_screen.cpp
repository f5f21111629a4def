#include "printing/report_preview_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "printing/report_document.h"

namespace hal {

ReportPreviewScreen::ReportPreviewScreen(const RenderedReport& report, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(reportDocument(report)),
      openerWindow_(QApplication::activeWindow()),
      openerFocus_(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("ReportPreviewScreen"));
    setWindowTitle(report.title);
    setAttribute(Qt::WA_DeleteOnClose);

    rptView_ = kit::named<QTextBrowser>(this, QStringLiteral("rptView"));
    rptView_->setLineWrapMode(QTextEdit::NoWrap);
    rptView_->setDocument(document_.get());

    auto* cmdPrint = kit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    auto* cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPreviewScreen::printWithDialog);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(rptView_);
    resize(900, 650);
}

ReportPreviewScreen::~ReportPreviewScreen() {
    // The browser must let go of the document before the document goes.
    rptView_->setDocument(nullptr);
}

void ReportPreviewScreen::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted()) return;
    // A preview asked for while another held its dialog (the copies of one
    // Ok) belongs to that one; the focus goes back to it, not to the dialog
    // it still holds, so that the keyboard reaches the next copy.
    if (auto* previous = qobject_cast<ReportPreviewScreen*>(parentWidget());
        previous && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
        return;
    }
    if (!openerWindow_) return;
    openerWindow_->activateWindow();
    if (openerFocus_ && openerFocus_->window() == openerWindow_)
        openerFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

void ReportPreviewScreen::printWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    document_->print(&printer);
}

QString printReport(const RenderedReport& report, QPrinter& printer) {
    if (!printer.isValid()) return QStringLiteral("No default printer.");
    std::unique_ptr<QTextDocument> doc = reportDocument(report);
    printer.setDocName(report.title);
    doc->print(&printer);
    return {};
}

QString QtReportPresenter::preview(const RenderedReport& report, int windowState) {
    // A preview asked for from a dialog that waits for its answer (the
    // invoice print dialog) belongs to that dialog: it opens in front of it,
    // and holds it until closed, so that a second Ok cannot open a second
    // preview beside the first.
    QWidget* dialog = QApplication::activeModalWidget();
    auto* window = new ReportPreviewScreen(report, dialog);
    if (dialog) window->setWindowModality(Qt::WindowModal);
    if (windowState == 2)
        window->showMaximized();
    else
        window->show();
    return {};
}

QString QtReportPresenter::print(const RenderedReport& report) {
    if (QPrinterInfo::defaultPrinter().isNull()) return QStringLiteral("No default printer.");
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return printReport(report, printer);
}

void installReportPresenter() {
    static QtReportPresenter presenter;
    setReportPresenter(&presenter);
}

}  // namespace hal

#include "moc_report_preview_screen.cpp"
