#include "platform/entry_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QValidator>
#include <algorithm>

#include "platform/date_box.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/typed_date.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

const QString kNumberAccepts = QStringLiteral("./0123456789");
const QString kFigureKeys = QStringLiteral(",-./0123456789");

// A typed character: printable, without Ctrl or Alt.
QChar typedChar(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const QString t = e->text();
    if (t.size() != 1 || !t.at(0).isPrint()) return {};
    return t.at(0);
}

QDate cellDate(const QString& text, const QString& format) {
    const QDate d = QLocale::c().toDate(text.trimmed(), format);
    return d.isValid() ? d : ParseTypedDate(text);
}

// Paints the current cell light cyan while the grid has the focus (or, where
// the window keeps it marked, once it has had it).
class CellColourDelegate : public QStyledItemDelegate {
  public:
    explicit CellColourDelegate(EntryGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = grid_->cellColor(index);
        option->state &= ~QStyle::State_HasFocus;
    }

  private:
    EntryGrid* grid_;
};

void tagNoEnter(QWidget* w) {
    setControlTag(w, QStringLiteral("NOENTER"));
    for (QWidget* child : w->findChildren<QWidget*>())
        setControlTag(child, QStringLiteral("NOENTER"));
}

}  // namespace

EntryGrid::EntryGrid(QWidget* parent) : QTableView(parent), model_(new QStandardItemModel(this)) {
    setModel(model_);
    setItemDelegate(new CellColourDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // A row is as high as a drop-down list, so that the list fits over a cell.
    verticalHeader()->setDefaultSectionSize(QComboBox().sizeHint().height());
    setControlTag(this, QStringLiteral("NOENTER"));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { closeEditor(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { closeEditor(); });
}

QColor EntryGrid::currentCellColor() {
    return QColor(192, 255, 255);
}

QString EntryGrid::cellDateFormat() {
    return QStringLiteral("dd/MMM/yyyy");
}

void EntryGrid::setFormatString(const QString& format) {
    const QStringList titles = format.split(QLatin1Char('|'));
    model_->setColumnCount(int(titles.size()));
    columnEditing_.resize(titles.size());
    editorNames_.resize(titles.size());
    lists_.resize(titles.size());
    const QFontMetrics metrics(font());
    for (int c = 0; c < titles.size(); ++c) {
        QString title = titles[c];
        const bool right = title.startsWith(QLatin1Char('>'));
        if (right) title.remove(0, 1);
        auto* item = new QStandardItem(title.trimmed());
        item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        model_->setHorizontalHeaderItem(c, item);
        setColumnWidth(c, metrics.horizontalAdvance(title) + 8);
        columnEditing_[c].kind = c == 0 ? CellKind::Locked : CellKind::Text;
    }
}

void EntryGrid::checkRowOnLeaving() {
    // A window that lays its grid out again asks again: the check runs once.
    if (checksRowOnLeaving_) return;
    checksRowOnLeaving_ = true;
    setLeaveCheck(this, [this] {
        const int row = currentIndex().row();
        return row < 0 || !rowCheck || rowCheck(row);
    });
}

void EntryGrid::setColumnKind(int column, CellKind kind) {
    if (column < 0 || column >= columnEditing_.size()) return;
    columnEditing_[column].kind = kind;
}

void EntryGrid::setColumnEditing(int column, const CellEditing& editing) {
    if (column < 0 || column >= columnEditing_.size()) return;
    columnEditing_[column] = editing;
}

void EntryGrid::switchOffColumn(int column) {
    switchedOff_.insert(column);
    setColumnHidden(column, true);
}

void EntryGrid::setDesignHidden(int column, bool hidden) {
    setColumnHidden(column, hidden || switchedOff_.contains(column));
}

void EntryGrid::setEditorName(int column, const QString& name) {
    if (column >= 0 && column < editorNames_.size()) editorNames_[column] = name;
}

void EntryGrid::setListItems(int column, const QStringList& items) {
    if (column >= 0 && column < lists_.size()) lists_[column] = items;
}

int EntryGrid::rows() const {
    return model_->rowCount();
}

int EntryGrid::columns() const {
    return model_->columnCount();
}

void EntryGrid::numberRow(int row, int number) {
    setText(row, 0, QString::number(number));
}

void EntryGrid::setRows(int n) {
    closeEditor();
    placing_ = true;
    model_->removeRows(0, model_->rowCount());
    model_->setRowCount(n);
    for (int r = 0; r < n; ++r) numberRow(r, r + 1);
    placing_ = false;
}

void EntryGrid::resetRows() {
    setRows(1);
    placeCursor(0, 1);
}

int EntryGrid::appendRow() {
    const int row = model_->rowCount();
    model_->insertRow(row);
    const int before = row > 0 ? text(row - 1, 0).toInt() : 0;
    numberRow(row, before > 0 ? before + 1 : row + 1);
    return row;
}

QString EntryGrid::text(int row, int column) const {
    return model_->index(row, column).data(Qt::DisplayRole).toString();
}

void EntryGrid::setText(int row, int column, const QString& text) {
    const QModelIndex i = model_->index(row, column);
    if (!i.isValid()) return;
    model_->setData(i, text, Qt::DisplayRole);
    const QVariant align = model_->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    if (align.isValid()) model_->setData(i, align, Qt::TextAlignmentRole);
}

void EntryGrid::removeGridRow(int row) {
    const int last = rows() - 1;
    if (row < 0 || row > last) return;
    closeEditor();
    placing_ = true;
    for (int r = row; r < last; ++r)
        for (int c = 1; c < columns(); ++c) {
            // An empty cell below has no data to set: the cell is cleared first.
            const QModelIndex to = model_->index(r, c);
            model_->clearItemData(to);
            model_->setItemData(to, model_->itemData(model_->index(r + 1, c)));
        }
    model_->removeRow(last);
    placing_ = false;
}

bool EntryGrid::isRowEmpty(int row) const {
    for (int c = 1; c < columns(); ++c)
        if (!text(row, c).isEmpty()) return false;
    return true;
}

void EntryGrid::ensureEmptyLastRow() {
    if (!keepEmptyLast_) return;
    const int last = rows() - 1;
    if (last < 0) {
        appendRow();
        return;
    }
    const bool filled = rowFilled ? rowFilled(last) : !isRowEmpty(last);
    if (filled) appendRow();
}

void EntryGrid::placeCursor(int row, int column) {
    placing_ = true;
    setCurrentIndex(model_->index(row, column));
    placing_ = false;
}

void EntryGrid::moveToNextCell() {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return;
    if (cur.column() != lineEnd_) {
        int next = -1;
        const int last = rowEnd_ >= 0 ? qMin(rowEnd_, columns() - 1) : columns() - 1;
        for (int c = cur.column() + 1; c <= last; ++c) {
            if (c == rowEnd_ || (!isColumnHidden(c) && columnWidth(c) > 0)) {
                next = c;
                break;
            }
        }
        if (next >= 0) {
            setCurrentIndex(model_->index(cur.row(), next));
            return;
        }
        if (stayAtRowEnd_) return;
        if (downAtRowEnd_) {
            if (cur.row() + 1 < rows()) setCurrentIndex(model_->index(cur.row() + 1, cur.column()));
            return;
        }
    }
    moveToNextLine();
}

void EntryGrid::moveToNextLine() {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return;
    int row = cur.row();
    if (wrapToNextRow_ && row + 1 < rows()) ++row;
    setCurrentIndex(model_->index(row, firstEntryColumn()));
}

int EntryGrid::firstEntryColumn() const {
    for (int c = 1; c < columns(); ++c)
        if (!isColumnHidden(c) && columnWidth(c) > 0) return c;
    return 1;
}

CellEditing EntryGrid::editingOf(int row, int column) const {
    if (cellEditing) return cellEditing(row, column);
    if (column < 0 || column >= columnEditing_.size()) return {CellKind::Locked, {}, {}, 0};
    return columnEditing_[column];
}

QColor EntryGrid::cellColor(const QModelIndex& index) const {
    const bool current = index == currentIndex();
    const bool focused =
        hasFocus() || (editor_ && editorIndex_ == index) || (markedOffFocus_ && hadFocus_);
    return current && focused ? currentCellColor() : QColor(Qt::white);
}

QWidget* EntryGrid::makeEditor(const CellEditing& editing, int column) {
    QWidget* w = nullptr;
    switch (editing.kind) {
        case CellKind::List: {
            auto* combo = new QComboBox(viewport());
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            const int row = currentIndex().row();
            combo->addItems(listItems ? listItems(row, column) : lists_.value(column));
            if (editing.maxLength > 0) combo->lineEdit()->setMaxLength(editing.maxLength);
            if (listsDropDown_) {
                enterInOpenListOnlyTakes(combo);
                dropDownOnFocus(combo);
                // Keys typed into the open list go to its box: they pass the
                // cell's key rules there.
                combo->lineEdit()->installEventFilter(this);
                combo->view()->installEventFilter(this);
            }
            w = combo;
            break;
        }
        case CellKind::Date:
            w = new DateBox(viewport());
            break;
        default: {
            auto* box = new QLineEdit(viewport());
            if (editing.maxLength > 0) box->setMaxLength(editing.maxLength);
            if (editing.typesRight) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (editing.kind == CellKind::Numeric && editing.holdsFigure) {
                // A cell that takes only figure keys takes only a figure,
                // pasted text included.
                const QString accepts =
                    editing.accepts.isEmpty() ? kNumberAccepts : editing.accepts;
                const QString seeds = editing.seeds.isEmpty() ? numberSeeds_ : editing.seeds;
                const bool figureKeys = std::all_of(accepts.cbegin(), accepts.cend(), [](QChar c) {
                    return kFigureKeys.contains(c);
                });
                // A minus key may open the cell; the screen's check judges
                // the sign at Enter. Keys that take "," group the figure's
                // digits, and the cell is handed the figure whole.
                const QChar minus = QLatin1Char('-');
                if (figureKeys)
                    kit::figureBox(box, accepts.contains(minus) || seeds.contains(minus),
                                   accepts.contains(minus), accepts.contains(QLatin1Char(',')));
            }
            w = box;
            break;
        }
    }
    w->setObjectName(editorNames_.value(column));
    w->installEventFilter(this);
    tagNoEnter(w);
    return w;
}

bool EntryGrid::openEditor(QKeyEvent* key) {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || editor_) return false;
    const CellEditing editing = editingOf(cur.row(), cur.column());
    if (editing.kind == CellKind::Locked || cur.column() == 0) return false;
    QString cell = text(cur.row(), cur.column());
    const QChar ch = typedChar(key);
    const bool space = key->key() == Qt::Key_Space;
    const bool backspace = key->key() == Qt::Key_Backspace;
    if (ch == QLatin1Char('\'')) return false;
    if (!space && !backspace && ch.isNull()) return false;
    if (backspace && cell.isEmpty()) return false;
    if (keyCheck && !keyCheck(cur.row(), cur.column(), *key)) return false;
    // The check may have filled the cell (a picker it opened).
    cell = text(cur.row(), cur.column());

    // The editor starts with the cell's text (Space), the cell's text less its
    // last character (Backspace), or the key itself; a number cell opened by a
    // key that cannot start a number starts empty.
    QString seed;
    bool selectSeed = false;
    if (space) {
        seed = cell;
        if (spaceText) {
            const QString shown = spaceText(cur.row(), cur.column(), cell);
            if (!shown.isNull()) seed = shown;
        }
        selectSeed = true;
    } else if (backspace) {
        seed = cell.left(cell.size() - 1);
    } else if (editing.kind == CellKind::Numeric || !editing.seeds.isEmpty()) {
        const QString seeds = editing.seeds.isEmpty() ? numberSeeds_ : editing.seeds;
        if (seeds.contains(ch)) seed = ch;
    } else if (editing.kind != CellKind::Date) {
        seed = ch;
    }
    QString entry;
    if (editing.kind == CellKind::List && listEntry) entry = listEntry(cur.row(), cur.column());

    editorEditing_ = editing;
    editorIndex_ = cur;
    editor_ = makeEditor(editing, cur.column());
    editor_->setGeometry(visualRect(cur).adjusted(0, 0, 0, 0));
    if (auto* date = qobject_cast<DateBox*>(editor_)) {
        const QDate d = space || editing.dateOnAnyKey ? cellDate(cell, dateFormat_) : QDate();
        date->setDate(d.isValid() ? d : QDate::currentDate());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor_)) {
        if (!entry.isNull()) {
            combo->setCurrentIndex(combo->findText(entry));
            combo->lineEdit()->setText(entry);
            combo->lineEdit()->selectAll();
        } else {
            combo->setCurrentIndex(-1);
            combo->lineEdit()->setText(seed);
            if (selectSeed) combo->lineEdit()->selectAll();
        }
    } else if (auto* box = qobject_cast<QLineEdit*>(editor_)) {
        // A key that cannot start the figure opens the figure cell empty.
        if (!space && kit::isFigureBox(box) && box->validator()) {
            int at = 0;
            if (box->validator()->validate(seed, at) == QValidator::Invalid) seed.clear();
        }
        box->setText(seed);
        if (selectSeed) box->selectAll();
    }
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    if (auto* date = qobject_cast<DateBox*>(editor_); date && !space && !backspace) {
        // The key that opened a date cell is the first one of the date typed.
        if (auto* line = date->findChild<QLineEdit*>()) line->selectAll();
        QKeyEvent first(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(date, &first);
    }
    viewport()->update();
    return true;
}

QString EntryGrid::editorText() const {
    if (auto* date = qobject_cast<DateBox*>(editor_)) {
        const QString typed = date->text().trimmed();
        if (typed.isEmpty()) return {};
        return QLocale::c().toString(date->date(), dateFormat_);
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor_)) return combo->currentText();
    // A figure grouped by commas is handed on whole, without them.
    if (auto* box = qobject_cast<QLineEdit*>(editor_)) return kit::figureText(box);
    return {};
}

bool EntryGrid::editorHasFocus() const {
    return editor_ && (editor_->hasFocus() || editor_->isAncestorOf(QApplication::focusWidget()));
}

bool EntryGrid::commitEditor() {
    if (!editor_ || committing_) return false;
    if (auto* date = qobject_cast<DateBox*>(editor_)) {
        // A cleared date box means no date; anything else must be a date.
        if (!date->text().trimmed().isEmpty() && !date->commitTypedText()) return false;
    }
    // An editor left for another control commits with the focus already on
    // its way there: the commit starts no focus move inside that one, which
    // would tell the other control it lost a focus it never had (and run its
    // leave rule). A refusal takes the focus back once the move is over.
    const QWidget* now = QApplication::focusWidget();
    const bool left = now && now != editor_ && !editor_->isAncestorOf(now);
    const int row = editorIndex_.row();
    const int column = editorIndex_.column();
    QString value = editorText();
    committing_ = true;
    committingOnLeave_ = left;
    const CommitAnswer answer = commitCheck ? commitCheck(row, column, value) : CommitAnswer::Write;
    committing_ = false;
    committingOnLeave_ = false;
    if (answer == CommitAnswer::Refuse) {
        if (editor_ && left)
            takeFocusBackLater(editor_);
        else if (editor_)
            editor_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    closeEditor();
    if (answer == CommitAnswer::Write) setText(row, column, value);
    Q_EMIT cellCommitted(row, column);
    ensureEmptyLastRow();
    if (!left) setFocus(Qt::OtherFocusReason);
    // A check that laid the rows out again (a line taken out) keeps the
    // cursor where the editor stood when it stays.
    if (answer == CommitAnswer::Stay && !currentIndex().isValid() && row < rows())
        placeCursor(row, column);
    if (answer != CommitAnswer::Stay && moveAfterCommit_ && row < rows()) {
        placeCursor(row, column);
        if (column == editorNextLine_)
            moveToNextLine();
        else
            moveToNextCell();
    }
    return true;
}

void EntryGrid::closeEditor() {
    if (!editor_) return;
    QWidget* w = editor_;
    editor_ = nullptr;
    editorIndex_ = QPersistentModelIndex();
    w->removeEventFilter(this);
    const bool hadFocus = w->isAncestorOf(QApplication::focusWidget()) || w->hasFocus();
    // The grid takes the focus before the editor hides: a hidden focus
    // widget passes it along the focus chain, which from an editor made last
    // wraps to the window's first control and would run that one's leave rule.
    const bool back = hadFocus && isEnabled() && isVisible();
    if (back) setFocus(Qt::OtherFocusReason);
    w->hide();
    w->deleteLater();
    if (back) setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void EntryGrid::focusPastGrid(bool forward) {
    // Tab from an editor would start from the editor, made last, and wrap
    // to the window's first control: the walk starts from the grid.
    QWidget* screen = this;
    while (screen->parentWidget() && !screen->isWindow() && screen->windowType() != Qt::SubWindow)
        screen = screen->parentWidget();
    for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) || !screen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) ||
            !w->isVisible() || !w->isEnabled())
            continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

bool EntryGrid::filterEditorKey(QKeyEvent* key) {
    if (isEnterKey(key->key())) {
        commitEditor();
        return true;
    }
    if (editorEditing_.staysOnLeave &&
        (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        focusPastGrid(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    const QChar ch = typedChar(key);
    if (ch.isNull()) return false;
    if (ch == QLatin1Char('\'')) return true;
    if (editorEditing_.kind == CellKind::Date) return false;
    QString accepts = editorEditing_.accepts;
    if (accepts.isEmpty() && editorEditing_.kind == CellKind::Numeric) accepts = kNumberAccepts;
    return !accepts.isEmpty() && !accepts.contains(ch);
}

bool EntryGrid::editorOwns(const QWidget* popup) const {
    // A drop-down is a window of its own: its parents lead to its list.
    for (const QWidget* w = popup; w; w = w->parentWidget())
        if (w == editor_) return true;
    return false;
}

bool EntryGrid::pickFromDroppedList(QObject* watched, QEvent* event) {
    auto* combo = qobject_cast<QComboBox*>(editor_);
    if (!combo || event->type() != QEvent::KeyPress || watched != combo->view()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnterKey(key->key())) return false;
    // The entry picked, else the text as typed.
    const QModelIndex entry = combo->view()->currentIndex();
    if (entry.isValid()) combo->setCurrentIndex(entry.row());
    combo->hidePopup();
    commitEditor();
    return true;
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event) {
    if (pickFromDroppedList(watched, event)) return true;
    if (!editor_ || !(watched == editor_ || editor_->isAncestorOf(qobject_cast<QWidget*>(watched))))
        return QTableView::eventFilter(watched, event);
    // While a list editor's drop-down is open, its keys and focus are its own:
    // Enter there picks an item, it does not commit the cell. Another
    // control's list left open (a header list dropped down on focus) does
    // not take the cell's keys.
    if (editorOwns(QApplication::activePopupWidget()))
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) return filterEditorKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut && watched == editor_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box, a drop-down or another window took the focus for a
        // while: the editor waits.
        if (committing_ || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // Left for a command that abandons the entry (Cancel, Close): the
        // cell keeps what was typed and runs no check.
        if (leftForControlSkippingChecks(editor_)) return false;
        const bool back = editorEditing_.focusBackOnLeave;
        if (editorEditing_.kind == CellKind::Date) {
            // Leaving a date box takes its date as Enter does; a text that is
            // no date is dropped.
            auto* date = static_cast<DateBox*>(editor_);
            const QString typed = date->text().trimmed();
            if (typed.isEmpty() || ParseTypedDate(typed).isValid()) {
                const bool move = moveAfterCommit_;
                moveAfterCommit_ = false;
                if (commitEditor() && back) takeFocusBackLater(this);
                moveAfterCommit_ = move;
                return true;
            }
        }
        if (editorEditing_.staysOnLeave) return false;
        if (editorEditing_.commitOnLeave &&
            editorText() != text(editorIndex_.row(), editorIndex_.column())) {
            const bool move = moveAfterCommit_;
            moveAfterCommit_ = false;
            // A refusal keeps the editor, which takes the focus back itself.
            if (commitEditor() && back) takeFocusBackLater(this);
            moveAfterCommit_ = move;
            return true;
        }
        closeEditor();
        if (back) takeFocusBackLater(this);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex cur = currentIndex();
    if (isEnterKey(event->key())) {
        if (enterIgnored && enterIgnored()) return;
        if (cur.isValid() && enterLeaves && enterLeaves(cur.row(), cur.column())) {
            focusNextChild();
            return;
        }
        if (cur.isValid() && cur.column() == homeColumn_) {
            setCurrentIndex(model_->index(cur.row(), firstEntryColumn()));
            return;
        }
        if (cur.isValid() && cur.column() == nextLineColumn_) {
            const int row = cur.row() + 1 < rows() ? cur.row() + 1 : cur.row();
            setCurrentIndex(model_->index(row, firstEntryColumn()));
            return;
        }
        moveToNextCell();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        if (cur.isValid()) Q_EMIT deletePressed(cur.row());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Backspace ||
        !typedChar(event).isNull()) {
        openEditor(event);
        return;
    }
    QTableView::keyPressEvent(event);
}

void EntryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (editor_ && editorIndex_ != current) closeEditor();
    QTableView::currentChanged(current, previous);
    viewport()->update();
    if (placing_ || !rowCheck || !previous.isValid() || !current.isValid() ||
        previous.row() == current.row() || previous.row() >= rows())
        return;
    if (!rowCheck(previous.row()))
        placeCursor(previous.row(), refusalKeepsColumn_ ? current.column() : previous.column());
}

QModelIndex EntryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    if (!to.isValid() || to.column() != 0 || columns() < 2) return to;
    const QModelIndex cur = currentIndex();
    if (action == MoveHome || !cur.isValid() || cur.column() == 0)
        return model_->index(to.row(), firstEntryColumn());
    return cur;
}

void EntryGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    hadFocus_ = true;
    // An editor left open waits for its Enter.
    if (editor_ && editorEditing_.staysOnLeave && editor_->isVisible()) {
        editor_->setFocus(event->reason());
        return;
    }
    // The cursor comes to the first column a clerk types into, not to the
    // line number, where keys do nothing.
    const QModelIndex cur = currentIndex();
    if (rows() > 0 && (!cur.isValid() || cur.column() == 0))
        placeCursor(cur.isValid() ? cur.row() : 0, firstEntryColumn());
    viewport()->update();
}

void EntryGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace hal

#include "moc_entry_grid.cpp"
