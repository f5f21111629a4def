/*
 * Lets the user pick a document kind and edit its format name and its top and bottom margins. A
 * choice in the list reads the stored row through `session_.cnFrmt` and fills the boxes; `save()`
 * writes the boxes back under the same document id. The list's current index is the state shared
 * by the handlers: below zero means no document, and then the boxes are emptied and Save is
 * disabled.
 */
#include "printing/print_margin_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/list_print_settings.h"
#include "printing/print_formats.h"
#include "schema/column_limits_screen.h"

namespace hal {

// The list is filled and reset before its signal is connected, so `documentChosen()` does not run,
// and nothing is read, while the window is being built.
FrmPrnFrmt::FrmPrnFrmt(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrnFrmt"));
    setWindowTitle(QStringLiteral("Document Print Margin Setting"));
    kit::place(this, 3000, 2000, 4800, 3060);

    cmbDocName_ = kit::combo(this, QStringLiteral("cmbDocName"));
    // The document id travels as the item's data, which is where `documentChosen()` and `save()`
    // get their key; the caption is for display.
    for (const MarginDocument& doc : marginDocuments())
        cmbDocName_->addItem(doc.caption, doc.docId);
    // A combo box selects its first item by itself once items are added. This undoes that, so the
    // window opens with no document chosen.
    cmbDocName_->setCurrentIndex(-1);
    dropDownOnFocus(cmbDocName_);
    // Enter takes the document from the open list and moves on to its format name.
    enterInOpenListMovesOn(cmbDocName_);
    txtFrmtName_ = kit::textBox(this, QStringLiteral("txtFrmtName"));
    limitToColumn(txtFrmtName_, schema::Role::PrintFormats, QStringLiteral("Frmt1"),
                  QStringLiteral("FrmtName"));
    txtTop_ = kit::textBox(this, QStringLiteral("txtTop"));
    txtBottom_ = kit::textBox(this, QStringLiteral("txtBottom"));
    // Margins are whole numbers of lines: only digits are taken.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // Both boxes share one validator, owned by the window. The pattern also accepts an empty box,
    // so `save()` can hand empty text to `boxNumber`.
    txtTop_->setValidator(digits);
    txtBottom_->setValidator(digits);
    cmdSave_ = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose_ = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Document :"), this), 0, 0);
    grid->addWidget(cmbDocName_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Format Name :"), this), 1, 0);
    grid->addWidget(txtFrmtName_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Top Margin :"), this), 2, 0);
    grid->addWidget(txtTop_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bottom Margin :"), this), 3, 0);
    grid->addWidget(txtBottom_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose_);
    grid->addLayout(buttons, 4, 0, 1, 3);
    // The longest document name never widens the window past its 4800 twips.
    fitListsToLayout(this);

    for (QWidget* w : {static_cast<QWidget*>(cmbDocName_), static_cast<QWidget*>(txtFrmtName_),
                       static_cast<QWidget*>(txtTop_), static_cast<QWidget*>(txtBottom_)})
        w->installEventFilter(this);
    connect(cmbDocName_, &QComboBox::currentIndexChanged, this, [this] { documentChosen(); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { save(); });
    // Closes whatever the window holds, without a question.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdClose_);
    cmdSave_->setEnabled(false);
}

// Watches the list and the three boxes. The event is only observed: it goes on to the base class,
// so the widgets still handle their own focus changes.
bool FrmPrnFrmt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Selecting is put off until the current event is done, because a mouse click that brings
        // the focus would place the cursor and drop the selection again. With `edit` as context,
        // the call lapses if the box is destroyed first.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut && watched == cmbDocName_ &&
               cmbDocName_->currentIndex() < 0) {
        // Leaving the list without a choice changes no index and so sends no signal; text typed
        // into the boxes beforehand is removed here instead.
        clearBoxes();
    }
    return QWidget::eventFilter(watched, event);
}

void FrmPrnFrmt::clearBoxes() {
    txtFrmtName_->clear();
    txtTop_->clear();
    txtBottom_->clear();
    cmdSave_->setEnabled(false);
}

void FrmPrnFrmt::documentChosen() {
    if (cmbDocName_->currentIndex() < 0) {
        clearBoxes();
        return;
    }
    // Without a row the boxes go blank, but Save is enabled all the same, so margins can be
    // entered for a document that has none yet.
    const std::optional<MarginRow> row =
        ReadMarginRow(session_.cnFrmt, cmbDocName_->currentData().toInt());
    txtFrmtName_->setText(row ? row->formatName : QString());
    txtTop_->setText(row ? QString::number(row->top) : QString());
    txtBottom_->setText(row ? QString::number(row->bottom) : QString());
    cmdSave_->setEnabled(true);
}

void FrmPrnFrmt::save() {
    // Without a current item the data would be invalid and `toInt()` would yield 0 as the document
    // id.
    if (cmbDocName_->currentIndex() < 0) return;
    // The format name is the one required entry; the margins are not checked here.
    if (txtFrmtName_->text().isEmpty()) {
        appPrompter().message(QStringLiteral("Enter format name."),
                              QStringLiteral("validation Message"), MsgIcon::Information);
        txtFrmtName_->setFocus();
        return;
    }
    MarginRow row{txtFrmtName_->text(), boxNumber(txtTop_->text()), boxNumber(txtBottom_->text())};
    const WriteResult saved =
        SaveMarginRow(session_.cnFrmt, cmbDocName_->currentData().toInt(), row);
    // On failure the boxes keep what was typed and Save stays enabled, so the user can try again.
    if (!saved) {
        appPrompter().message(formatSaveFailure(saved), kTitleInformation, MsgIcon::Information);
        return;
    }
    appPrompter().message(QStringLiteral("Print Format Setting for selected doument saved."),
                          QStringLiteral("Validation Message"), MsgIcon::Information);
    cmbDocName_->setFocus();
}

}  // namespace hal

#include "moc_print_margin_screen.cpp"
