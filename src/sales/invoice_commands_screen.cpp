/*
 * Puts the extra buttons on the sales invoice screen and carries out their clicks. The constructor
 * sorts the buttons into two groups, and modeChanged enables one or the other as the document
 * frame changes mode. The print, label, envelope and e-way bill handlers read the screen's widgets
 * by object name and pass the results to the functions in invoiceOutputs or to ExportEwayBill. The
 * dialogs for line details, extra fields and bank info write into the screen's invoice model, and
 * only when they are accepted.
 */
#include "sales/invoice_commands_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "masters/envelope_screen.h"
#include "masters/label_screen.h"
#include "platform/control_kit.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/prompter.h"
#include "printing/document_print_screen.h"
#include "printing/invoice_print_screen.h"
#include "sales/bank_info_screen.h"
#include "sales/invoice_commands.h"
#include "sales/line_details_screen.h"
#include "sales/sales_invoice_screen.h"

namespace hal {

using namespace sales;

// One set of output functions for the program, handed out by reference, so replacing a member
// redirects later output. The initialiser goes by position and must follow the order of the
// members in InvoiceOutputs.
InvoiceOutputs& invoiceOutputs() {
    static InvoiceOutputs outputs{ShowInvoicePrint, ShowExciseBillPrint,
                                  [](Session& s, const LabelRequest& r, Prompter& p,
                                     QWidget* parent) { PrintProductLabels(s, r, p, parent); },
                                  PrintEnvelopeOnDefaultPrinter};
    return outputs;
}

// The screen becomes the QObject parent and so deletes this object; the references to the session
// and the prompter must stay valid that long.
InvoiceCommands::InvoiceCommands(frmSales165& screen, Session& session, Prompter& prompter)
    : QObject(&screen), screen_(screen), session_(session), prompter_(prompter) {
    DocumentFrame* frame = screen.frame();
    QWidget* p = frame;
    auto add = [&](const char* name, const QString& caption, QList<QPushButton*>& group,
                   const std::function<void()>& action, const QString& tip = {}) {
        QPushButton* b = kit::button(p, QString::fromLatin1(name), caption);
        if (!tip.isEmpty()) b->setToolTip(tip);
        frame->extraButtons()->addWidget(b);
        // connect keeps its own copy of action, so the temporary passed to add may go away. With
        // this as context, the connection ends with the object.
        connect(b, &QPushButton::clicked, this, action);
        group << b;
    };
    add("cmdFields", QStringLiteral("&Fields"), entering_, [this] { lineDetails(); });
    add("cmdExtra", QStringLiteral("E&xtra"), entering_, [this] { extraFields(); });
    add("cmdBnkInfo", QStringLiteral("&Banck Info"), entering_, [this] { bankInfo(); });
    add("CmdPrint", QStringLiteral("&Print"), savedOnly_, [this] { printInvoice(false); });
    add("cmdLabPrnt", QStringLiteral("Pr&int Labels"), savedOnly_, [this] { printLabels(); });
    // The three envelope buttons carry the same caption and differ only in tooltip and role. The
    // role 0, 1 or 2 is the index into the tables of printEnvelope.
    add(
        "cmdActEnv", QStringLiteral("Envolop"), savedOnly_, [this] { printEnvelope(0); },
        QStringLiteral("Envelope to the party"));
    add(
        "cmdCustomer", QStringLiteral("Envolop"), savedOnly_, [this] { printEnvelope(1); },
        QStringLiteral("Envelope to the customer"));
    add(
        "cmdConsignee", QStringLiteral("Envolop"), savedOnly_, [this] { printEnvelope(2); },
        QStringLiteral("Envelope to the consignee"));
    add("cmdJSON", QStringLiteral("JSON EWayBill"), savedOnly_, [this] { exportEwayBill(); });
    connect(frame, &DocumentFrame::modeChanged, this, &InvoiceCommands::modeChanged);
    // The signal tells only of later changes, so the current mode is applied once by hand;
    // otherwise the buttons would ignore it until the first change.
    modeChanged(frame->mode());
}

// The groups are never enabled together: Showing enables the output buttons, New and Edit the
// entry buttons, and any other mode neither.
void InvoiceCommands::modeChanged(DocMode mode) {
    const bool entering = mode == DocMode::New || mode == DocMode::Edit;
    for (QPushButton* b : savedOnly_) b->setEnabled(mode == DocMode::Showing);
    for (QPushButton* b : entering_) b->setEnabled(entering);
}

// Tries a label, then an edit box, then a combo box of that name. A name that matches none gives
// an empty text, so a renamed widget shows up as a blank caption and not as an error.
QString InvoiceCommands::text(const char* name) const {
    const QString n = QString::fromLatin1(name);
    if (auto* l = screen_.findChild<QLabel*>(n)) return l->text();
    if (auto* e = screen_.findChild<QLineEdit*>(n)) return e->text();
    if (auto* c = screen_.findChild<QComboBox*>(n)) return c->currentText();
    return {};
}

// Brings the number and prefix boxes in line with the saved row before anything is printed. If the
// row is not found, the boxes keep what they show.
void InvoiceCommands::showStoredNumber() {
    const StoredNumber n = storedNumberOf(session_, screen_.lngTrnId);
    if (!n.found) return;
    screen_.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"))->setText(QString::number(n.docNo));
    screen_.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"))->setText(n.docPref);
}

void InvoiceCommands::printInvoice(bool afterSave) {
    // The trading bill is chosen only from the print button. After a save the ordinary invoice
    // request is used, whether or not the box is ticked.
    if (!afterSave &&
        screen_.findChild<QCheckBox*>(QStringLiteral("chkTradingBill"))->isChecked()) {
        showStoredNumber();
        invoiceOutputs().tradingBill(session_, tradingBillRequest(session_, screen_.lngTrnId),
                                     &screen_);
        return;
    }
    showStoredNumber();
    InvoiceTotalsText t;
    t.net = text("LblNet");
    t.gross = text("LblGross");
    t.remark = text("txtRmk");
    t.exciseTotal = text("LblExTotal");
    t.eduCessTotal = text("LblEcessTotal");
    t.heCessTotal = text("LblHecessTotal");
    t.tax = text(afterSave ? "LblTaxTotal" : "lblCGSTVal");
    invoiceOutputs().invoice(
        session_, invoicePrintRequest(screen_.intInvDocId, screen_.lngTrnId, t), &screen_);
}

void InvoiceCommands::printLabels() {
    showStoredNumber();
    LabelRequest r = labelRequestOf(session_, screen_.lngTrnId);
    if (r.docId == 0) return;  // the invoice is gone
    // Set only after the test above, which relies on a docId of 0 to mean that no invoice was
    // found. The kind and the date then come from the screen.
    r.docId = screen_.intInvDocId;
    r.date = screen_.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->date();
    invoiceOutputs().labels(session_, r, prompter_, &screen_);
}

// Both tables are indexed by role and must keep the same order, or the question would name one
// account and the envelope go to another.
void InvoiceCommands::printEnvelope(int role) {
    static const char* const combos[] = {"CboParty", "CboCustName", "CboCnge"};
    static const char* const codes[] = {"TxtParty", "TxtCustCode", "TxtCnge"};
    if (!confirmEnvelope(text(combos[role]), prompter_)) return;
    // The account id is kept as text in the code box's "tag" property; a missing or empty tag
    // gives 0.
    const long long actId = screen_.findChild<QLineEdit*>(QString::fromLatin1(codes[role]))
                                ->property("tag")
                                .toString()
                                .toLongLong();
    invoiceOutputs().envelope(session_, actId, prompter_);
}

void InvoiceCommands::exportEwayBill() {
    const long long consignee = screen_.findChild<QLineEdit*>(QStringLiteral("TxtCnge"))
                                    ->property("tag")
                                    .toString()
                                    .toLongLong();
    // The consignee is the one now on the screen, while the distance and transport mode are read
    // from the saved row. An id of 0 is refused by the consignee check.
    ExportEwayBill(session_, screen_.lngTrnId, consignee).show(prompter_);
}

void InvoiceCommands::bankInfo() {
    // A reference into the model, so the two assignments at the end change the invoice itself.
    // Cancelling leaves both ids as they were.
    InvoiceExtras& x = screen_.model().extras;
    frmBankInfo dialog(session_, x.bociId, prompter_, &screen_);
    if (dialog.exec() != QDialog::Accepted) return;
    x.bociId = dialog.chosenBociId();
    x.bankActId = dialog.chosenBankActId();
}

void InvoiceCommands::lineDetails() {
    EntryGrid* grid = screen_.grid();
    InvoiceModel& m = screen_.model();
    // Model lines count from 1 and grid rows from 0. With no current cell the index row is -1,
    // which gives 0 and is refused below, as is the empty last row. The range is tested before
    // m.line(row) is called.
    const int row = grid->currentIndex().row() + 1;
    if (row < 1 || row > m.lineCount() || m.line(row).prdId <= 0) {
        prompter_.message(QStringLiteral("Please select proper product from product list."),
                          QStringLiteral("Information Message"), MsgIcon::Information);
        grid->setFocus();
        return;
    }
    InvoiceLine& line = m.line(row);
    // The qualifier is needed: inside this class the plain name lineDetails means this method and
    // hides the function in sales.
    frmPrdDet dialog(sales::lineDetails(line), &screen_);
    dialog.lngSpId = screen_.lngTrnId;
    dialog.lngPrdId = line.prdId;
    dialog.intSrNo = row;
    if (dialog.exec() == QDialog::Accepted) setLineDetails(m.line(row), dialog.details());
}

void InvoiceCommands::extraFields() {
    InvoiceModel& m = screen_.model();
    frmPrdDetExtra dialog(extraFieldsOf(session_, screen_.intInvDocId), m.extras.fields, &screen_);
    dialog.lngSpId = screen_.lngTrnId;
    dialog.intDocIdT = screen_.intInvDocId;
    if (dialog.exec() != QDialog::Accepted) return;
    const auto values = dialog.values();
    // Values are merged by key: those the dialog returns replace the old ones, and fields it does
    // not return keep theirs.
    for (auto it = values.cbegin(); it != values.cend(); ++it) m.extras.fields[it.key()] = *it;
}

}  // namespace hal

#include "moc_invoice_commands_screen.cpp"
