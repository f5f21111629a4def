#include "masters/label_screen.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "settings/settings_company.h"
#include "settings/settings_viewer_screen.h"

namespace hal {

namespace {

enum LabelColumn {
    ColQuantity,
    ColName,
    ColPrdId,
    ColDetId,
    ColRetailCode,
    ColWsQty,
    ColWsRate,
    ColProductCode,
    ColumnCount
};

const char* const kLayoutNames[kLabelLayouts] = {"optPrMode(0)", "optPrMode(1)", "optPrMode(2)",
                                                 "optPrMode(3)", "optPrMode(4)", "optPrMode(5)",
                                                 "optLblWSRate", "OptlblExt"};
const char* const kLayoutCaptions[kLabelLayouts] = {
    "&Normal (3 X 10)", "Nor&mal (3 X 12)",     "&Lasor (3 X 7)", "&Thermal Printer",
    "&Lasor (5 X 13)",  "&Lasor (5 X 13) - II", "5 X 13 WS Rate", "Labels with extra fields"};

// What went wrong, as the dialog's messages tell it: the error's own
// description, or for a full disk or a folder that cannot be written what
// to do about it.
QString described(const DbError& e) {
    const QString trouble = troubleMessage(e);
    return trouble.isEmpty() ? e.description : trouble;
}

// The failure of a step of the dialog: its label, the error's number and
// what went wrong.
void showWithLabel(Prompter& prompter, const QString& label, const WriteResult& r) {
    prompter.message(label + QString::number(r.error.number) + u' ' + described(r.error),
                     QStringLiteral("Information Message"), MsgIcon::Information);
}

}  // namespace

frmLabel::frmLabel(Session& session, const LabelRequest& request, Prompter& prompter,
                   QWidget* parent)
    : QDialog(parent), session_(session), request_(request), prompter_(prompter) {
    setObjectName(QStringLiteral("frmLabel"));
    setWindowTitle(QStringLiteral("Print Label"));
    kit::place(this, 2500, 1000, 9165, 7380);
    // Only the calling screen waits for the dialog: the preview it opens
    // stays usable.
    setWindowModality(Qt::WindowModal);

    lvwPrd_ = kit::list(
        this, QStringLiteral("lvwPrd"),
        {QStringLiteral("Quantity"), QStringLiteral("Product Name"), QStringLiteral("PrdId"),
         QStringLiteral("DetId"), QStringLiteral("Retail Code"), QStringLiteral("WS Qty"),
         QStringLiteral("WS Rate"), QStringLiteral("Product code")});
    const int widths[ColumnCount] = {800, 4650, 0, 0, 1500, 0, 0, 1500};
    for (int c = 0; c < ColumnCount; ++c) {
        lvwPrd_->setColumnWidth(c, kit::twips(widths[c]));
        lvwPrd_->setColumnHidden(c, widths[c] == 0);
    }
    lvwPrd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwPrd_->setRootIsDecorated(false);
    lvwPrd_->installEventFilter(this);
    // Enter on the list opens the line's label count, as a digit does.
    keepEnterKey(lvwPrd_);

    txtBlnkLbl_ = kit::textBox(this, QStringLiteral("txtBlnkLbl"));
    ChkAll_ = kit::check(this, QStringLiteral("ChkAll"), QStringLiteral("&Select All"));
    connect(ChkAll_, &QCheckBox::clicked, this, &frmLabel::tickAll);

    auto* layoutBox =
        kit::named<QGroupBox>(this, QStringLiteral("fraLayout"), QStringLiteral("Layout"));
    auto* layoutGrid = new QGridLayout(layoutBox);
    for (int i = 0; i < kLabelLayouts; ++i) {
        QRadioButton* o = kit::option(layoutBox, QString::fromLatin1(kLayoutNames[i]),
                                      QString::fromLatin1(kLayoutCaptions[i]));
        layouts_.append(o);
        layoutGrid->addWidget(o, i / 2, i % 2);
    }

    PrgBar_ = kit::named<QProgressBar>(this, QStringLiteral("PrgBar"));
    kit::keepPlaceWhenHidden(PrgBar_);
    lblRpt_ = kit::label(this, QStringLiteral("lblRpt"));
    cmdOk_ = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Print"));
    cmdCancel_ = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdOk_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &frmLabel::cmdOk_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lvwPrd_, 0, 0, 1, 3);
    grid->addWidget(ChkAll_, 1, 0);
    auto* blank = new QHBoxLayout;
    kit::addCaptioned(this, blank, QStringLiteral("Blank labels"), txtBlnkLbl_);
    grid->addLayout(blank, 1, 1);
    grid->addWidget(layoutBox, 2, 0, 1, 3);
    grid->addWidget(PrgBar_, 3, 0, 1, 3);
    grid->addWidget(lblRpt_, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, 5, 0, 1, 3);
    grid->setRowStretch(0, 1);
    kit::tabChain({lvwPrd_, ChkAll_, txtBlnkLbl_, layouts_.first(), cmdOk_, cmdCancel_});

    fillList();
    ChkAll_->setChecked(true);
    tickAll(true);
    // A layout that cannot be read is told as an opening failure; the
    // dialog goes on with no layout chosen.
    WriteResult read;
    const int remembered = readLabelLayout(session_.cnSet, session_.intSelNewId, read);
    if (!read.ok) showWithLabel(prompter_, QStringLiteral("(Loading) "), read);
    if (remembered > 0) layouts_[remembered - 1]->setChecked(true);
    PrgBar_->hide();
}

frmLabel::~frmLabel() {
    unloadRows();
}

void frmLabel::fillList() {
    WriteResult read;
    for (const LabelLine& l : PopLabelLines(session_, request_, read)) {
        auto* item = new QTreeWidgetItem(lvwPrd_);
        item->setText(ColQuantity, l.quantity);
        item->setText(ColName, l.productName);
        item->setText(ColPrdId, l.prdId);
        item->setText(ColDetId, l.detId);
        item->setText(ColRetailCode, l.retailCode);
        item->setText(ColWsQty, l.wsQty);
        item->setText(ColWsRate, l.wsRate);
        item->setText(ColProductCode, l.productCode);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        item->setCheckState(ColQuantity, Qt::Checked);
    }
    read.show(prompter_);
    if (lvwPrd_->topLevelItemCount() > 0) lvwPrd_->setCurrentItem(lvwPrd_->topLevelItem(0));
}

QList<LabelLine> frmLabel::listedLines() const {
    QList<LabelLine> lines;
    for (int i = 0; i < lvwPrd_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwPrd_->topLevelItem(i);
        LabelLine l;
        l.ticked = item->checkState(ColQuantity) == Qt::Checked;
        l.quantity = item->text(ColQuantity);
        l.productName = item->text(ColName);
        l.prdId = item->text(ColPrdId);
        l.detId = item->text(ColDetId);
        l.retailCode = item->text(ColRetailCode);
        l.wsQty = item->text(ColWsQty);
        l.wsRate = item->text(ColWsRate);
        l.productCode = item->text(ColProductCode);
        lines.append(l);
    }
    return lines;
}

void frmLabel::tickAll(bool ticked) {
    for (int i = 0; i < lvwPrd_->topLevelItemCount(); ++i)
        lvwPrd_->topLevelItem(i)->setCheckState(ColQuantity, ticked ? Qt::Checked : Qt::Unchecked);
}

int frmLabel::selectedLayout() const {
    for (int i = 0; i < layouts_.size(); ++i)
        if (layouts_[i]->isChecked()) return i + 1;
    return 0;
}

// A digit, Enter or Backspace typed on the list opens the selected line's
// label count for editing, the digit typed into it; other characters are
// dropped. Moving keys and Space (ticking) keep their work.
bool frmLabel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    // Tab or Shift+Tab in an open count keeps what was typed and leaves the
    // list, as Tab on the list does; it does not walk into the next count.
    if (watched != lvwPrd_ && watched == lvwPrd_->indexWidget(lvwPrd_->currentIndex())) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        endCountEdit();
        lvwPrd_->setFocus(Qt::OtherFocusReason);
        focusNextPrevChild(key->key() == Qt::Key_Tab &&
                           !key->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (watched != lvwPrd_) return QDialog::eventFilter(watched, event);
    // A key the open count editor let through (its Enter) is not a new edit.
    if (lvwPrd_->indexWidget(lvwPrd_->currentIndex())) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (typed.isEmpty() || typed == QLatin1String(" ") || key->key() == Qt::Key_Escape ||
        key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QDialog::eventFilter(watched, event);
    const QChar c = typed.at(0);
    const bool digit = c >= u'0' && c <= u'9';
    const bool opens = digit || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                       key->key() == Qt::Key_Backspace;
    QTreeWidgetItem* item = lvwPrd_->currentItem();
    if (!opens || !item) return true;
    lvwPrd_->setCurrentItem(item, ColQuantity);
    lvwPrd_->editItem(item, ColQuantity);
    QWidget* editor = lvwPrd_->indexWidget(lvwPrd_->currentIndex());
    if (!editor) return true;
    editor->installEventFilter(this);
    if (auto* box = qobject_cast<QLineEdit*>(editor); box && digit) box->setText(QString(c));
    return true;
}

void frmLabel::endCountEdit() {
    QWidget* editor = lvwPrd_->indexWidget(lvwPrd_->currentIndex());
    if (!editor) return;
    QAbstractItemDelegate* delegate = lvwPrd_->itemDelegate();
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void frmLabel::cmdOk_Click() {
    // A count still open is taken as typed: the clerk sees it in the list.
    endCountEdit();
    const int layout = selectedLayout();
    if (layout == 0) {
        prompter_.message(kChooseLabelLayoutMessage, QStringLiteral("Information Message"),
                          MsgIcon::Information);
        return;
    }
    const WriteResult remembered = saveLabelLayout(session_.cnSet, session_.intSelNewId, layout);
    if (!remembered.ok) showWithLabel(prompter_, QStringLiteral("(Printong) "), remembered);

    const QList<LabelLine> lines = listedLines();
    PrgBar_->setMaximum(1);
    PrgBar_->setValue(0);
    PrgBar_->show();
    PrgBar_->setMaximum(qMax(1, int(lines.size())));
    const LabelRun run = buildLabelRows(session_, request_, lines, txtBlnkLbl_->text(), runNo_,
                                        [this](int done, int) { PrgBar_->setValue(done); });
    // What the run told on its way comes before its failure.
    for (const UserMessage& m : run.result.notes) m.showOn(prompter_);
    if (!run.result.ok) {
        // The transaction was rolled back: the rows of the run before stay,
        // and go when the dialog closes.
        const DbError& e = run.result.error;
        labelPrintFailure(e.number, described(e), e.source).showOn(prompter_);
        PrgBar_->hide();
        return;
    }
    runNo_ = run.runNo;

    CRLbl_.Reset();
    SetReportViewerOptions(CRLbl_);
    prepareLabelReport(session_, layout, runNo_, CRLbl_);
    lblRpt_->setText(QDir(session_.dataFolder()).filePath(labelTemplate(layout)));
    const ReportError error = CRLbl_.run();
    if (error.failed()) {
        labelPrintFailure(error.number, error.description, error.source).showOn(prompter_);
        const WriteResult removed = deleteLabelRun(session_.cnWork, runNo_);
        if (removed.ok) runNo_ = 0;
    }
    PrgBar_->hide();
}

void frmLabel::done(int result) {
    unloadRows();
    QDialog::done(result);
}

void frmLabel::unloadRows() {
    if (runNo_ == 0) return;
    const WriteResult removed = deleteLabelRun(session_.cnWork, runNo_);
    runNo_ = 0;
    if (!removed.ok) showWithLabel(prompter_, QStringLiteral("(UnLoading) "), removed);
}

void PrintProductLabels(Session& session, const LabelRequest& request, Prompter& prompter,
                        QWidget* parent) {
    const int mode = shownRead(prompter, [&](WriteResult& st) {
        return settings::readLabelPrintMode(session.cnSys, session.intSelNewId, st);
    });
    if (mode == 0) {
        frmLabel dialog(session, request, prompter, parent);
        dialog.exec();
    } else if (mode == 1) {
        // Every line with the counts it lists and the remembered layout; the
        // preview holds the labels, so the rows go when the dialog does.
        frmLabel dialog(session, request, prompter, parent);
        dialog.cmdOk_Click();
    }
}

}  // namespace hal

#include "moc_label_screen.cpp"
