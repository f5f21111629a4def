/*
 * Builds the opening balance form, fills it once from the stored row and writes it back on Save.
 * Amounts pass through three stages: the event filter screens keys, leaving a box reformats its
 * figure to two decimals, and save reads the figures again as Money. The session is held by
 * reference and must outlive the window.
 */
#include "excise/excise_opening_screen.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "excise/excise_opening.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/figure_box.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

FrmExOpBal::FrmExOpBal(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("FrmExOpBal"));
    setWindowTitle(QStringLiteral("Excise Opening Balance"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    DTPOpDate = kit::dateBox(this, QStringLiteral("DTPOpDate"));
    TxtExAmt = kit::textBox(this, QStringLiteral("TxtExAmt"));
    TxtETAmt = kit::textBox(this, QStringLiteral("TxtETAmt"));
    txtHECAmt = kit::textBox(this, QStringLiteral("txtHECAmt"));
    form->addRow(QStringLiteral("Date"), DTPOpDate);
    form->addRow(QStringLiteral("Excise Opening Balance"), TxtExAmt);
    form->addRow(QStringLiteral("Edu. Cess. Opening Balance"), TxtETAmt);
    form->addRow(QStringLiteral("HECess Opening Balance"), txtHECAmt);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton* save = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    QPushButton* cancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    // The local button named save hides the method, so the call needs this->.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    // Closes whatever the window holds, without a question.
    connect(cancel, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cancel);

    for (QLineEdit* box : {TxtExAmt, TxtETAmt, txtHECAmt}) {
        box->setAlignment(Qt::AlignRight);
        // Sends the box's key presses through eventFilter below before the box sees them.
        box->installEventFilter(this);
        // A negative amount is taken; "," groups the digits ("1,00,000.00").
        kit::groupedFigureBox(box, true);
        selectAllOnFocus(box);
        // Captures the pointer by value, since the loop variable is gone when the signal fires.
        // The text is read as a figure and written back with two decimals, so the boxes look the
        // same after typing as after loading.
        connect(box, &QLineEdit::editingFinished, this,
                [box] { box->setText(FormatAmount(kit::figureIn(box), 2)); });
    }
    fitOnLeaving(DTPOpDate, [this](const QDate& d) {
        return FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d, prompter_);
    });
    kit::tabChain({DTPOpDate, TxtExAmt, TxtETAmt, txtHECAmt, save, cancel});

    // When there is no row or the read fails, the form still opens, with the year's first day and
    // zero amounts.
    const excise::ExciseOpening o = shownRead(
        prompter_, [&](WriteResult& st) { return excise::LoadExciseOpening(session_, st); });
    DTPOpDate->setDate(o.opDate);
    TxtExAmt->setText(FormatAmount(o.amounts.ex.toDouble(), 2));
    TxtETAmt->setText(FormatAmount(o.amounts.et.toDouble(), 2));
    txtHECAmt->setText(FormatAmount(o.amounts.he.toDouble(), 2));
    kit::place(this, 2500, 1000, 4800, 3600);
    closeOnEscape(this);
}

// The amounts take "+", ",", "-", ".", "/" and the digits; Backspace,
// Enter and the moving keys pass.
bool FrmExOpBal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Returning true swallows the key. "a" (97) is stopped and "5" (53) goes on to the box.
        // Arrow keys carry no text, and Backspace, Enter and Ctrl combinations give unprintable
        // characters, so they pass without the range being asked.
        if (text.size() == 1 && text[0].isPrint() && !excise::openingAmountKey(text[0]))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the form as it stands and hands it to SaveExciseOpening, which does the transaction.
void FrmExOpBal::save() {
    excise::ExciseOpening o;
    o.opDate = DTPOpDate->date();
    o.amounts = {Money::fromDouble(kit::figureIn(TxtExAmt)),
                 Money::fromDouble(kit::figureIn(TxtETAmt)),
                 Money::fromDouble(kit::figureIn(txtHECAmt))};
    const WriteResult saved = excise::SaveExciseOpening(session_, o);
    // A failed save leaves the window open with the typed values, so the clerk can try again.
    if (!saved) {
        ShowSaveFailure(saved, prompter_);
        return;
    }
    // The "Record Saved" note is shown before the window closes; closing stays the last step, as
    // nothing may use the window after it.
    saved.show(prompter_);
    closeScreen(this);
}

}  // namespace hal

#include "moc_excise_opening_screen.cpp"
