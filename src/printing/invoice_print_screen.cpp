/*
 * Shows the print dialog for one invoice and turns its controls into an InvoicePrintChoice, which
 * RunInvoicePrint carries out. Ok does not close the dialog, and the runner and state are members,
 * so the last template and the supplier code run last from one Ok to the next. The dialog is also
 * the mailer that RunInvoicePrint calls back for mail runs. The supplier code rows it caused in
 * the work database are removed when it closes.
 */
#include "printing/invoice_print_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/mail_composer.h"
#include "platform/prompter.h"
#include "printing/email_screen.h"
#include "printing/print_output_frame_screen.h"
#include "printing/printer_port.h"

namespace hal {

RptVOKSales::RptVOKSales(Session& session, InvoicePrintRequest request, Prompter& prompter,
                         QWidget* parent)
    : QDialog(parent), session_(session), request_(std::move(request)), prompter_(prompter) {
    setObjectName(QStringLiteral("RptVOKSales"));
    setWindowTitle(QStringLiteral("Report View"));
    kit::place(this, 2500, 2000, 6330, 6465);

    PrintOutputOptions destinations;
    destinations.withEmail = true;
    destinations.windowModeCaption = QStringLiteral("Window Mode");
    output_ = new PrintOutputFrame(destinations, this);

    auto* report =
        kit::named<QGroupBox>(this, QStringLiteral("fraReport"), QStringLiteral("Report"));
    optBill_ = kit::option(report, QStringLiteral("optBill"), QStringLiteral("Print &Bill"));
    optSumBill_ =
        kit::option(report, QStringLiteral("optSumBill"), QStringLiteral("Print Summary &Bill"));
    optSumBillPP_ = kit::option(report, QStringLiteral("optSumBillPP"),
                                QStringLiteral("Print Summary &Bill (PrePrinted)"));
    optAnnex_ = kit::option(report, QStringLiteral("optAnnex"), QStringLiteral("Print &Annexture"));
    auto* reportLayout = new QVBoxLayout(report);
    for (QRadioButton* o : {optBill_, optSumBill_, optSumBillPP_, optAnnex_})
        reportLayout->addWidget(o);
    // The bill itself is what is printed most; a first run needs a choice.
    optBill_->setChecked(true);

    auto* copies =
        kit::named<QGroupBox>(this, QStringLiteral("fraReportFor"), QStringLiteral("Report for"));
    auto* copiesLayout = new QVBoxLayout(copies);
    const QStringList captions = invoiceCopyCaptions();
    // The button's position is the copy index that choice() returns, so the order of the captions
    // must be kept; the fifth button, index 4, stands for all four copies.
    for (int i = 0; i < captions.size(); ++i) {
        QRadioButton* o = kit::option(copies, QStringLiteral("optRptType%1").arg(i), captions[i]);
        optRptType_.append(o);
        copiesLayout->addWidget(o);
    }
    optRptType_[0]->setChecked(true);

    chkSelect_ = kit::check(this, QStringLiteral("chkSelect"), QStringLiteral("&Select from list"));
    lvwListFrmt_ = kit::list(this, QStringLiteral("lvwListFrmt"),
                             {QStringLiteral("Document Name"), QStringLiteral("Report Name"),
                              QStringLiteral("DocWFrmtId")});
    lvwListFrmt_->setColumnWidth(0, kit::twips(2050));
    lvwListFrmt_->setColumnWidth(1, kit::twips(2100));
    // The id column is filled but hidden; choice() takes the template name from column 1, so the
    // column order matters.
    lvwListFrmt_->setColumnHidden(2, true);
    lvwListFrmt_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const NamedTemplate& t : ReadNamedTemplates(session_, request_.intDocId))
        new kit::ListItem(lvwListFrmt_, {t.docName, t.reportName, QString::number(t.id)});
    // A row is selected from the start, so ticking the box is enough to print from the list.
    if (lvwListFrmt_->topLevelItemCount() > 0)
        lvwListFrmt_->setCurrentItem(lvwListFrmt_->topLevelItem(0));
    // The box starts unticked and `toggled` fires only on a change, so the list has to be hidden
    // by hand once to match it.
    lvwListFrmt_->hide();
    connect(chkSelect_, &QCheckBox::toggled, lvwListFrmt_, &QWidget::setVisible);

    cmdOk_ = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose_ = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // Buttons in a QDialog react to Enter by default. With this off, Enter in a field such as the
    // file name does not start a print or close the dialog.
    cmdOk_->setAutoDefault(false);
    cmdClose_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &RptVOKSales::ok);
    // Close goes through reject(), which calls done(), so the supplier codes are released on this
    // way out too.
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(output_, 0, 0, 1, 2);
    grid->addWidget(report, 1, 0);
    grid->addWidget(copies, 1, 1);
    grid->addWidget(chkSelect_, 2, 0, 1, 2);
    grid->addWidget(lvwListFrmt_, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdClose_);
    grid->addLayout(buttons, 4, 0, 1, 2);
}

// Covers a dialog destroyed without done() having run. After done() the run number is already 0
// and nothing is deleted a second time.
RptVOKSales::~RptVOKSales() {
    releaseSupplierCodes();
}

InvoicePrintChoice RptVOKSales::choice() const {
    InvoicePrintChoice c;
    c.output = output_->output();
    // With none of the four options checked the report is None, which makes BuildInvoiceRun repeat
    // the last template.
    c.report = optBill_->isChecked()        ? InvoiceReport::Bill
               : optSumBill_->isChecked()   ? InvoiceReport::SummaryBill
               : optSumBillPP_->isChecked() ? InvoiceReport::SummaryBillPrePrinted
               : optAnnex_->isChecked()     ? InvoiceReport::Annexure
                                            : InvoiceReport::None;
    for (int i = 0; i < optRptType_.size(); ++i)
        if (optRptType_[i]->isChecked()) c.copyIndex = i;
    c.selectFromList = chkSelect_->isChecked();
    // The template is filled in whether or not the box is ticked; BuildInvoiceRun looks at both.
    // An empty list leaves it unset, and a list without a current row falls back to its first.
    if (lvwListFrmt_->topLevelItemCount() > 0) {
        const QTreeWidgetItem* row = lvwListFrmt_->currentItem();
        if (!row) row = lvwListFrmt_->topLevelItem(0);
        c.listTemplate = row->text(1);
    }
    return c;
}

// Reads the controls afresh at each click. Passing `this` as the mailer leads a mail run back to
// sendReport().
void RptVOKSales::ok() {
    if (RunInvoicePrint(session_, request_, choice(), state_, runner_, prompter_, textPrinterPort(),
                        this))
        output_->focusFileName();
}

// The mail screen is given the prepared runner first and then runs modally, so with four copies
// the next one is not built until this screen is closed.
void RptVOKSales::sendReport(ReportRunner& runner) {
    FrmEmail mail(session_, prompter_, mailComposer(), this);
    mail.SendMail(runner);
    mail.exec();
}

void RptVOKSales::releaseSupplierCodes() {
    if (state_.supplierCodeRun <= 0) return;
    ClearSupplierCodes(session_, state_.supplierCodeRun).show(prompter_);
    // Cleared even when the delete failed, so the failure is told once and not again from the
    // destructor.
    state_.supplierCodeRun = 0;
}

// Accepting, rejecting and closing the window all end here in a QDialog. The release comes first,
// so that a failure is shown while the dialog is still open.
void RptVOKSales::done(int result) {
    releaseSupplierCodes();
    QDialog::done(result);
}

// exec() blocks until the dialog closes, so the dialog can live on the stack, and its supplier
// codes are gone when this returns unless their delete failed.
void ShowInvoicePrint(Session& session, const InvoicePrintRequest& request, QWidget* parent) {
    RptVOKSales dialog(session, request, appPrompter(), parent);
    dialog.exec();
}

}  // namespace hal

#include "moc_invoice_print_screen.cpp"
