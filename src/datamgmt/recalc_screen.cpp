/*
 * Runs the recalculation of trade documents from a window of check boxes. The click walks the
 * ticked families in a fixed order, sales, purchase, excise sales, excise purchase, and hands each
 * to runFamily, which reads the settings, runs the documents and shows what came of it. The two
 * share a flag for documents met and a count of those left unchanged, reset at each click and told
 * at its end. A family that fails ends the click, so the later ones stay ticked. The older window
 * reuses all this through the protected constructor, with other families and a frame of its own.
 */
#include "datamgmt/recalc_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "datamgmt/recalc_run.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

// The form keeps the addresses of the families, not copies, so the objects these functions refer
// to must outlive the window.
FrmRecalc::FrmRecalc(Session& session, QWidget* parent)
    : FrmRecalc(session,
                {QStringLiteral("FrmRecalc"), QStringLiteral("Transaction"), &salesFamily(),
                 &purchaseFamily(), &exciseSalesFamily(), &excisePurchaseFamily()},
                parent) {}

FrmRecalc::FrmRecalc(Session& session, const Form& form, QWidget* parent)
    : QWidget(parent), session_(session), form_(form) {
    setObjectName(form.name);
    setWindowTitle(QStringLiteral("Recalculate Utility"));
    kit::place(this, 2500, 2000, 5505, 3885);
    closeOnEscape(this);
    auto* frame = kit::named<QGroupBox>(this, QStringLiteral("Frame1"));
    frame->setTitle(form.frameCaption);
    ChkSales = kit::check(frame, QStringLiteral("ChkSales"), QStringLiteral("&Sales"));
    ChkPur = kit::check(frame, QStringLiteral("ChkPur"), QStringLiteral("&Purchase"));
    chkSalEx = kit::check(frame, QStringLiteral("chkSalEx"), QStringLiteral("&Sales Excise"));
    ChkPurExc = kit::check(frame, QStringLiteral("ChkPurExc"), QStringLiteral("Purchase &Excise"));
    ChkSalRet = kit::check(frame, QStringLiteral("ChkSalRet"), QStringLiteral("Sa&le Return"));
    ChkPurRet = kit::check(frame, QStringLiteral("ChkPurRet"), QStringLiteral("Purchase &Return"));
    ChkGRN = kit::check(frame, QStringLiteral("ChkGRN"), QStringLiteral("&GRN"));
    ChkDc = kit::check(frame, QStringLiteral("ChkDc"), QStringLiteral("&DC"));
    auto* grid = new QGridLayout(frame);
    // Two boxes to a row, in the order of this list: ChkPurRet at index 5 goes to row 2, column 1.
    const QList<QCheckBox*> boxes{ChkSales,  ChkPur,    chkSalEx, ChkPurExc,
                                  ChkSalRet, ChkPurRet, ChkGRN,   ChkDc};
    for (int i = 0; i < boxes.size(); ++i) grid->addWidget(boxes[i], i / 2, i % 2);
    // The form names no family for these four and the click runs nothing for them, so the user
    // must not be able to tick them.
    for (QCheckBox* b : {ChkSalRet, ChkPurRet, ChkGRN, ChkDc}) b->setEnabled(false);
    ProgressBar1 = kit::named<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar2 = kit::named<QProgressBar>(this, QStringLiteral("ProgressBar2"));
    // A range of 0 to 1 at value 0 draws an empty bar; Qt takes a range of 0 to 0 for its moving
    // busy display.
    for (QProgressBar* p : {ProgressBar1, ProgressBar2}) {
        p->setRange(0, 1);
        p->setValue(0);
        kit::keepPlaceWhenHidden(p);
        p->hide();
    }
    CmdReCalc = kit::button(this, QStringLiteral("CmdReCalc"), QStringLiteral("Re&calculate"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdReCalc);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    // Put in while still empty, to fix its place: a derived constructor runs after this one and
    // can only fill it then.
    frames_ = new QVBoxLayout;
    layout->addLayout(frames_);
    layout->addWidget(ProgressBar1);
    layout->addWidget(ProgressBar2);
    layout->addLayout(buttons);
    connect(CmdReCalc, &QPushButton::clicked, this, &FrmRecalc::CmdReCalc_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

// The box is cleared and disabled only on success. A failed family keeps its tick and can be run
// again, while one that is done cannot be run twice in the same window. A markVatKind of 0 means
// there is no tax type to set first.
bool FrmRecalc::runFamily(QCheckBox* box, const RecalcFamily& family, int markVatKind) {
    Prompter& prompter = appPrompter();
    // This step commits by itself, so the new tax type stays even when the run after it fails.
    // When the step itself fails, no document has been recalculated yet.
    if (markVatKind > 0) {
        const WriteResult marked = MarkVatTaxType(session_, markVatKind);
        if (!marked) {
            marked.show(prompter, QStringLiteral("Korvane internal error (Recalc I.M.R)"),
                        MsgIcon::Critical);
            return false;
        }
    }
    // Read anew for each family, so a click with three families reads the settings three times.
    const RecalcSettings settings =
        shownRead(prompter, [&](WriteResult& notes) { return GetRecalcSettings(session_, notes); });
    // The total is known only once the run reports, so each report sets the range again. A run
    // that reports nothing never shows the bar.
    const RecalcOutcome r =
        RecalcDocuments(session_, family, settings, [this](int done, int total) {
            ProgressBar1->show();
            ProgressBar1->setRange(0, total);
            ProgressBar1->setValue(done);
        });
    // Put back before any message is shown and whether or not the run failed, so the next family
    // starts from an empty bar.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    if (r.documents > 0) blnRecalcDone_ = true;
    // Added up over the families, for one message at the end of the click.
    leftUnchanged_ += r.leftUnchanged;
    // What the run told on its way, then its failure in the library's form.
    WriteResult shown = r.status;
    // Only the copy gets the library's wording; r.status stays as the run returned it and decides
    // the result below. An error with no description falls back on the status's own message.
    if (!shown) {
        const DbError& e = r.status.error;
        shown.report =
            LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                QStringLiteral("Korvane internal error (Recalc I.M.R)"), e.number,
                                e.description.isEmpty() ? r.status.message() : e.description);
    }
    shown.show(prompter);
    if (!r.status) return false;
    box->setChecked(false);
    box->setEnabled(false);
    return true;
}

void FrmRecalc::CmdReCalc_Click() {
    Prompter& prompter = appPrompter();
    // runFamily only sets the flag and adds to the count, so without this reset an earlier click
    // would show in this one's closing messages.
    blnRecalcDone_ = false;
    leftUnchanged_ = 0;
    bool any = false;
    for (QCheckBox* b :
         {ChkSales, ChkPur, chkSalEx, ChkPurExc, ChkSalRet, ChkPurRet, ChkGRN, ChkDc})
        any = any || b->isChecked();
    if (!any) {
        prompter.message(QStringLiteral("Please Select at least one Transaction."),
                         QStringLiteral("Validation Massage"), MsgIcon::Information);
        return;
    }
    if (ChkSales->isChecked()) {
        if (!runFamily(ChkSales, *form_.sales, 0)) return;
        // Asked only when both boxes are ticked. No ends the whole click, the excise families
        // included, and their boxes keep their ticks.
        if (ChkPur->isChecked() &&
            prompter.message(QStringLiteral("Sales Recalulation is Complited.\nAre you want to "
                                            "continue Purchase Recalulation?"),
                             kAppTitle, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::No)
            return;
    }
    if (ChkPur->isChecked() && !runFamily(ChkPur, *form_.purchase, 0)) return;
    // The last argument is the document kind whose tax type is set before the run: 2 for the sales
    // side, 1 for the purchase side.
    if (chkSalEx->isChecked() && !runFamily(chkSalEx, *form_.exciseSales, 2)) return;
    if (ChkPurExc->isChecked() && !runFamily(ChkPurExc, *form_.excisePurchase, 1)) return;
    if (leftUnchanged_ > 0)
        prompter.message(leftUnchangedMessage(leftUnchanged_), kTitleInformative,
                         MsgIcon::Information);
    if (blnRecalcDone_) {
        prompter.message(QStringLiteral("Recalculation done successfully."), kAppTitle,
                         MsgIcon::Information);
        blnRecalcDone_ = false;
    } else {
        prompter.message(QStringLiteral("There is no record for Recalculation"), kAppTitle,
                         MsgIcon::Information);
    }
}

// The base constructor has built the whole window by the time this body runs, so only the stock
// frame is left to add.
FrmRecalVOK::FrmRecalVOK(Session& session, QWidget* parent)
    : FrmRecalc(session,
                {QStringLiteral("FrmRecalVOK"), QStringLiteral("Recalculate for accounts"),
                 &olderSalesFamily(), &olderPurchaseFamily(), &olderExciseSalesFamily(),
                 &olderExcisePurchaseFamily()},
                parent) {
    auto* frame = kit::named<QGroupBox>(this, QStringLiteral("Frame2"));
    frame->setTitle(QStringLiteral("Recalculate for stock"));
    chkITP = kit::check(frame, QStringLiteral("chkITP"), QStringLiteral("&1. Issue to production"));
    chkRFP =
        kit::check(frame, QStringLiteral("chkRFP"), QStringLiteral("&2. Receive from production"));
    // The stock recalculations were never built: the boxes stay disabled.
    auto* boxes = new QHBoxLayout(frame);
    for (QCheckBox* b : {chkITP, chkRFP}) {
        b->setEnabled(false);
        boxes->addWidget(b);
    }
    frames_->addWidget(frame);
    // Qt's tab order follows creation, which would put the stock boxes after the Close button.
    // Each call places its second widget right after its first, so the calls must run in chain
    // order.
    setTabOrder(ChkDc, chkITP);
    setTabOrder(chkITP, chkRFP);
    setTabOrder(chkRFP, CmdReCalc);
}

}  // namespace hal

#include "moc_recalc_screen.cpp"
