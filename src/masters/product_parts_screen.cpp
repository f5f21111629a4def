/*
 * Builds the two windows that maintain the product parts and passes their input to the functions
 * of product_parts.h, which check, ask and write. The caption window loads five texts and saves
 * them together. The category window shows one list at a time: its combo carries the part number,
 * its tree the stored values, and its name box the value being edited. The box's "tag" property
 * holds that value's row id, and having no tag means that a save adds a new row.
 */
#include "masters/product_parts_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/product_parts.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "platform/write_result.h"
#include "schema/column_limits_screen.h"

namespace hal {

namespace {
// Column 0 of a tree item keeps its value's row id under this role.
constexpr int kIdRole = Qt::UserRole;
}  // namespace

frmPrdCap::frmPrdCap(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrdCap"));
    setWindowTitle(QStringLiteral("Product Caption"));
    kit::place(this, 3000, 1000, 4800, 3210);
    auto* form = new QFormLayout(this);
    for (int i = 0; i < 5; ++i) {
        txtCap[i] = kit::textBox(this, QStringLiteral("txtCap%1").arg(i + 1));
        selectAllOnFocus(txtCap[i]);
        form->addRow(QStringLiteral("Caption %1").arg(i + 1), txtCap[i]);
    }
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    CmdClose = kit::button(this, QStringLiteral("CmdClose"), QStringLiteral("C&lose"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(CmdSave);
    row->addWidget(CmdClose);
    form->addRow(row);
    connect(CmdSave, &QPushButton::clicked, this, &frmPrdCap::CmdSave_Click);
    // Closes whatever the window holds, without a question.
    connect(CmdClose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(CmdClose);
    // Fills the boxes at once, as the activation hook is not connected until the window is shown.
    showCaptions();
}

// Each activation of the window among the main window's windows shows the
// stored captions again, so that unsaved typing is dropped. A message box
// closing over the window is no such activation: what was typed stays.
void frmPrdCap::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The hook is made here and not in the constructor because the sub window becomes the parent
    // only when this widget is put into it. The flag keeps a second show from connecting again,
    // which would run showCaptions twice for each activation.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && !activationHooked_) {
        activationHooked_ = true;
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmPrdCap::showCaptions);
    }
}

// Reading the captions may also delete the company's extra caption rows; whatever was noted on the
// way goes to the prompter through shownRead.
void frmPrdCap::showCaptions() {
    const PartCaptionTexts caps = shownRead(
        appPrompter(), [&](WriteResult& told) { return ReadPartCaptions(session_, told); });
    for (int i = 0; i < 5; ++i) txtCap[i]->setText(caps[i]);
}

void frmPrdCap::CmdSave_Click() {
    PartCaptionTexts caps;
    for (int i = 0; i < 5; ++i) caps[i] = txtCap[i]->text();
    const CaptionSaveResult saved = SavePartCaptions(session_, caps, appPrompter());
    saved.st.show(appPrompter());
    // Caption 1 is the required one, so the focus goes to its box, after the refusal has been
    // shown.
    if (saved.outcome == CaptionSave::NoFirstCaption) {
        txtCap[0]->setFocus();
        return;
    }
    CmdSave->setEnabled(false);
}

frmPrdMst::frmPrdMst(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrdMst"));
    setWindowTitle(QStringLiteral("Product Category"));
    kit::place(this, 2500, 50, 6600, 7125);
    cmbPrdCat = kit::combo(this, QStringLiteral("cmbPrdCat"));
    lvwPrd = kit::named<QTreeWidget>(this, QStringLiteral("lvwPrd"));
    lvwPrd->setRootIsDecorated(false);
    TxtName = kit::textBox(this, QStringLiteral("TxtName"));
    // A limit to start with, before any category is chosen; RefreshCategoryList sets it again for
    // the chosen part.
    limitToPart(1);
    selectAllOnFocus(TxtName);
    cmdNew = kit::button(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdSave = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    CmdDelete = kit::button(this, QStringLiteral("CmdDelete"), QStringLiteral("&Delete"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(cmbPrdCat, 0, 0, 1, 4);
    grid->addWidget(lvwPrd, 1, 0, 1, 4);
    grid->addWidget(TxtName, 2, 0, 1, 4);
    grid->addWidget(cmdNew, 3, 0);
    grid->addWidget(cmdSave, 3, 1);
    grid->addWidget(CmdDelete, 3, 2);
    grid->addWidget(cmdClose, 3, 3);
    connect(cmdNew, &QPushButton::clicked, this, &frmPrdMst::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPrdMst::cmdSave_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmPrdMst::CmdDelete_Click);
    // Closes whatever the window holds, without a question.
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdClose);
    connect(lvwPrd, &QTreeWidget::currentItemChanged, this, [this] { itemChosen(); });

    // Empty when the company has no caption row, and also when all five of its captions are empty.
    const QList<PartCategory> categories = PartCategories(session_);
    if (categories.isEmpty()) {
        appPrompter().message(kNoPartCaptionsMessage, QStringLiteral("Validation Message"),
                              MsgIcon::Information);
        for (QWidget* w : {static_cast<QWidget*>(lvwPrd), static_cast<QWidget*>(cmdNew),
                           static_cast<QWidget*>(CmdDelete), static_cast<QWidget*>(cmdSave),
                           static_cast<QWidget*>(TxtName)})
            w->setEnabled(false);
        TxtName->clear();
        // Leaves before the combo is filled or connected, so no refresh can enable the controls
        // again.
        return;
    }
    // The part number travels as the item's data because the index may differ from it: with only
    // captions 1 and 3 filled, index 1 is part 3.
    for (const PartCategory& c : categories) cmbPrdCat->addItem(c.caption, c.part);
    cmbPrdCat->setCurrentIndex(0);
    // Connected after the combo is filled and its index set, so that those steps do not trigger
    // refreshes; the one first fill is the call below.
    connect(cmbPrdCat, &QComboBox::currentIndexChanged, this, [this] { RefreshCategoryList(); });
    RefreshCategoryList();
}

// The name box takes no more than the part's name column holds.
void frmPrdMst::limitToPart(int part) {
    const PartTable t = partTable(part);
    limitToColumn(TxtName, schema::Role::Masters, t.table, t.name);
}

int frmPrdMst::part() const {
    // Gives 0 while the combo has no current item.
    return cmbPrdCat->currentData().toInt();
}

// Reloads the list from the database and selects its first value, so an unsaved name in the box is
// replaced.
void frmPrdMst::RefreshCategoryList() {
    cmdNew->setEnabled(true);
    // Holds back currentItemChanged until the function returns, while the list is cleared and
    // refilled. For this reason itemChosen is called directly at the end.
    const QSignalBlocker block(lvwPrd);
    lvwPrd->clear();
    lvwPrd->setHeaderLabels({cmbPrdCat->currentText()});
    lvwPrd->setColumnWidth(0, kit::twips(6000));
    limitToPart(part());
    const QList<PartValue> values = ReadPartValues(session_, part());
    for (const PartValue& v : values) {
        auto* item = new QTreeWidgetItem(lvwPrd, QStringList{v.name});
        item->setData(0, kIdRole, v.id);
    }
    // An empty list switches off everything but New, which is then the way to enter its first
    // value.
    const bool any = !values.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(lvwPrd), static_cast<QWidget*>(CmdDelete),
                       static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(TxtName)})
        w->setEnabled(any);
    if (!any) {
        TxtName->clear();
        // Drops the id of the value shown before; otherwise a later save would try to rewrite that
        // row.
        TxtName->setProperty("tag", QVariant());
        return;
    }
    lvwPrd->setCurrentItem(lvwPrd->topLevelItem(0));
    itemChosen();
}

void frmPrdMst::itemChosen() {
    const QTreeWidgetItem* item = lvwPrd->currentItem();
    // There is no current item when the list has been emptied; the box then stays as it is.
    if (!item) return;
    TxtName->setText(item->text(0));
    TxtName->setProperty("tag", item->data(0, kIdRole));
    // Kept for cmdSave_Click, which puts this name back when a duplicate is refused.
    remembered_ = item->text(0);
    cmdSave->setEnabled(true);
    cmdNew->setEnabled(true);
}

void frmPrdMst::cmdNew_Click() {
    TxtName->clear();
    // An invalid value removes the property, so cmdSave_Click reads 0 from it and the save adds a
    // row.
    TxtName->setProperty("tag", QVariant());
    TxtName->setEnabled(true);
    TxtName->setFocus();
    // Stays off until a value is chosen or the list is refreshed.
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(true);
}

void frmPrdMst::cmdSave_Click() {
    const long long id = TxtName->property("tag").toLongLong();
    WriteResult st;
    const PartValueSave saved = SavePartValue(session_, part(), id, TxtName->text(), st);
    st.show(appPrompter());
    switch (saved) {
        case PartValueSave::EmptyName:
            TxtName->setFocus();
            return;
        case PartValueSave::Duplicate:
            // The refused text gives way to the name last taken from the list; the tag is not
            // touched.
            TxtName->setText(remembered_);
            TxtName->setFocus();
            return;
        case PartValueSave::Failed:
            // The typed name and the tag stay in place, so Save can be pressed again.
            return;
        case PartValueSave::Saved:
            break;
    }
    RefreshCategoryList();
    if (lvwPrd->topLevelItemCount() > 1) lvwPrd->setFocus();
}

void frmPrdMst::CmdDelete_Click() {
    const QTreeWidgetItem* item = lvwPrd->currentItem();
    if (!item) return;
    // Works on the current row of the list, not on the name box: text typed there affects neither
    // the id nor the question.
    const DeleteResult deleted = DeletePartValue(
        session_, part(), item->data(0, kIdRole).toLongLong(), item->text(0), appPrompter());
    deleted.st.show(appPrompter());
    // After a refusal, a cancel or a failure the list still matches the table, so its selection is
    // kept.
    if (deleted.outcome == DeleteOutcome::Deleted) RefreshCategoryList();
    if (lvwPrd->topLevelItemCount() >= 2) lvwPrd->setFocus();
}

}  // namespace hal

#include "moc_product_parts_screen.cpp"
