/*
 * Runs the dialog in which one product's rates or taxes are viewed and edited date by date; the
 * derived screen supplies the reading, the new-date setup and the save. A changed date shows its
 * entries, or none, at once, while Enter or leaving the date box goes through confirmDate, which
 * may offer to start a new date. Viewing keeps the date box open and the inputs locked, editing
 * the reverse. The flags puttingDate_ and confirming_ keep date and focus changes made by the code
 * from being handled as the user's.
 */
#include "masters/dated_entry_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/master_messages.h"
#include "masters/rate_dates_screen.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

// Creates and connects the controls but neither lays them out nor loads a date: the derived part
// does not exist yet, so its overrides cannot be reached from here. The derived class has to call
// buildLayout and choose the first mode itself.
DatedEntryScreen::DatedEntryScreen(Session& session, DatedEntries kind, long long prdId,
                                   QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind), prdId_(prdId) {
    DTPDate = kit::named<DateBox>(this, QStringLiteral("DTPDate"), QDate::currentDate());
    // Enter in the date box confirms the date here, it does not move on.
    setControlTag(DTPDate, QStringLiteral("NOENTER"));
    DTPDate->installEventFilter(this);
    DTPDate->setLeaveCheck([this] { return confirmDate(); });
    lblPrdName = kit::label(this, QStringLiteral("lblPrdName"),
                            shownRead(appPrompter(), [&](WriteResult& st) {
                                return ProductNameOf(session, prdId, st);
                            }));
    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    cmdSave = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdEdit = kit::button(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdDelete = kit::button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    CmdSearch = kit::button(this, QStringLiteral("CmdSearch"), QStringLiteral("Sea&rch"));
    // In a QDialog an auto-default button is pressed by Enter, which this screen needs for the
    // date box and the grid.
    for (QPushButton* b : {cmdSave, cmdCancel, cmdEdit, cmdDelete, CmdSearch})
        b->setAutoDefault(false);
    shownDate_ = QDate::currentDate();

    connect(DTPDate, &QDateEdit::dateChanged, this, [this] { dateChanged(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { Save_Click(); });
    // Cancel closes from any state: the date being left is not confirmed.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    skipLeaveChecks(cmdCancel);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { Edit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Delete_Click(); });
    connect(CmdSearch, &QPushButton::clicked, this, [this] { Search_Click(); });
}

void DatedEntryScreen::buildLayout(QLayout* boxes) {
    auto* layout = new QVBoxLayout(this);
    auto* productRow = new QHBoxLayout;
    productRow->addWidget(
        kit::label(this, QStringLiteral("lblPrdCaption"), QStringLiteral("Product Name :")));
    productRow->addWidget(lblPrdName, 1);
    layout->addLayout(productRow);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(kit::label(this, QStringLiteral("lblDate"), QStringLiteral("Date :")));
    dateRow->addWidget(DTPDate);
    dateRow->addStretch();
    layout->addLayout(dateRow);
    // A screen without boxes of its own passes null, and the grid then follows the date row
    // directly.
    if (boxes) layout->addLayout(boxes);
    layout->addWidget(Fg, 1);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdSave, cmdCancel, cmdEdit, cmdDelete, CmdSearch})
        commands->addWidget(b);
    layout->addLayout(commands);
}

void DatedEntryScreen::setInputsEnabled(bool enabled) {
    // The open cell editor is closed while the grid is still enabled, so that none stays open on a
    // locked grid.
    if (!enabled) Fg->closeEditor();
    Fg->setEnabled(enabled);
}

void DatedEntryScreen::focusInputs() {
    Fg->setFocus();
}

// Pass false when the date has no entries: Edit and Delete then stay off while the date box
// remains open for another date.
void DatedEntryScreen::setViewing(bool canEditOrDelete) {
    setInputsEnabled(false);
    cmdSave->setEnabled(false);
    cmdEdit->setEnabled(canEditOrDelete);
    cmdDelete->setEnabled(canEditOrDelete);
    DTPDate->setEnabled(true);
}

// The date is locked for as long as the inputs are open, so the entries being typed cannot end up
// under another date. dateChanged and confirmDate both do nothing while the box is disabled.
void DatedEntryScreen::setEditing() {
    confirming_ = true;  // the date box gives up the focus as it is locked
    DTPDate->setEnabled(false);
    confirming_ = false;
    setInputsEnabled(true);
    cmdSave->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void DatedEntryScreen::putDate(const QDate& date) {
    // setDate emits dateChanged before it returns, and the flag makes that handler ignore it. The
    // caller therefore has to show the entries of the new date itself.
    puttingDate_ = true;
    DTPDate->setDate(date);
    puttingDate_ = false;
}

bool DatedEntryScreen::hasEntriesOn(const QDate& date) const {
    WriteResult st;
    const bool has = HasEntriesOn(session_, kind_, prdId_, date, st);
    st.show(appPrompter());
    return has;
}

void DatedEntryScreen::dateChanged() {
    if (puttingDate_ || confirming_ || !DTPDate->isEnabled()) return;
    showPickedDate();
}

void DatedEntryScreen::showPickedDate() {
    if (hasEntriesOn(DTPDate->date()))
        showEntriesOfDate();
    else
        dateWithoutEntries();
}

// A date with entries is shown and may be left. For one without, Yes opens editing and lets the
// focus go, while No restores the previous date and returns false.
bool DatedEntryScreen::confirmDate() {
    // The question box and the locking of the date box move the focus and can bring the leave
    // check back in here; answering true then avoids a second question.
    if (confirming_ || !DTPDate->isEnabled()) return true;
    confirming_ = true;
    const QDate date = DTPDate->date();
    bool leave = true;
    if (hasEntriesOn(date)) {
        showEntriesOfDate();
    } else {
        const QString question =
            kind_ == DatedEntries::Rates
                ? QStringLiteral("Do you want to add rate entries for this date?")
                : QStringLiteral("Do you want to add tax entries for this date?");
        if (appPrompter().message(question, QStringLiteral("Question"), MsgIcon::Question,
                                  MsgButtons::YesNo) == MsgAnswer::Yes) {
            // Cleared here because this branch returns early. setEditing comes before startNewDate
            // and focusInputs, since a disabled widget cannot take the focus.
            confirming_ = false;
            setEditing();
            startNewDate();
            focusInputs();
            return true;
        }
        // The date shown before comes back with its own entries: the screen
        // may have shown the declined date's empty ones meanwhile, which an
        // Edit and Save would otherwise store under the date put back.
        puttingDate_ = true;
        // With 5 March on screen and 9 March declined, for example, the box returns to 5 March.
        // The change signal is suppressed, so showPickedDate is called explicitly below.
        DTPDate->setDate(shownDate_);
        puttingDate_ = false;
        showPickedDate();
        DTPDate->setFocus();
        leave = false;
    }
    confirming_ = false;
    return leave;
}

bool DatedEntryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DTPDate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (DTPDate->commitTypedText()) confirmDate();
            // Enter is consumed even when the typed text was not accepted as a date, so it does
            // not reach the dialog's own key handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DatedEntryScreen::Save_Click() {
    // Ends the cell edit in progress before saveEntries reads the grid.
    Fg->closeEditor();
    const std::optional<WriteResult> result = saveEntries();
    // No value means that saveEntries has already told the user why it refused, so no second
    // message appears and editing goes on.
    if (!result) return;
    if (!result->ok) {
        // The date keeps its rows and the screen its input: Save may be pressed again.
        DatedSaveFailure(*result).showOn(appPrompter());
        return;
    }
    resetScreen();
}

void DatedEntryScreen::Edit_Click() {
    setEditing();
    focusInputs();
}

void DatedEntryScreen::Delete_Click() {
    const QString question = kind_ == DatedEntries::Rates
                                 ? QStringLiteral("Are you sure to Delete the Rate Entries?")
                                 : QStringLiteral("Are you sure to Delete the Tax Entries?");
    if (appPrompter().message(question, masters::kTitleConfirmCapital, MsgIcon::Question,
                              MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // The date in the picker, as a save takes it: the tax window shows a
    // date without entries at once, while the date last shown is another.
    const WriteResult result = DeleteEntriesOn(session_, kind_, prdId_, DTPDate->date());
    if (!result.ok) {
        DatedSaveFailure(result).showOn(appPrompter());
        return;
    }
    resetScreen();
}

void DatedEntryScreen::Search_Click() {
    RateDatePicker picker(session_, kind_, this);
    picker.PopListView(prdId_);
    if (picker.exec() != QDialog::Accepted || !picker.pickedDate().isValid()) return;
    // putDate raises no change handling, so the entries are shown by the next line. They are
    // looked up again first, and a date without entries leaves the display as it is.
    putDate(picker.pickedDate());
    if (hasEntriesOn(DTPDate->date())) showEntriesOfDate();
}

}  // namespace hal

#include "moc_dated_entry_screen.cpp"
