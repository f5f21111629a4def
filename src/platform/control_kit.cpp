/*
 * Makes the named controls of a screen, adds the keyboard behaviour they need and opens screens as
 * child windows. Key and focus rules are event filters owned by the control they serve, so they go
 * with it; a filter that returns true keeps the event from the control. A screen's starting place
 * travels as a property: place() stores it and addToArea() reads it once the frame exists. Trees
 * keep their keys as item data, which filling writes and searching reads.
 */
#include "platform/control_kit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "platform/date_box.h"
#include "platform/window_helpers.h"

namespace hal::kit {

namespace {

// The application's style, with a star for each character of a password.
class StarPasswordStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // The hint is the character's code; every other hint goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The property that keeps a screen's starting place for its frame.
const char* const kStartingPlace = "halStartingPlace";

}  // namespace

QSize twipsSize(int widthTwips, int heightTwips) {
    return {twips(widthTwips), twips(heightTwips)};
}

QPoint twipsPoint(int leftTwips, int topTwips) {
    return {twips(leftTwips), twips(topTwips)};
}

void place(QWidget* window, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    setStartingSize(window, widthTwips, heightTwips);
    window->move(twipsPoint(leftTwips, topTwips));
    // Moving the screen is not enough: inside an area its frame is what has to move, so the place
    // is kept for addToArea. At 15 twips to a pixel, 1500 by 750 twips is the point 100, 50.
    window->setProperty(kStartingPlace, twipsPoint(leftTwips, topTwips));
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    return named<QPushButton>(parent, name, caption);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption) {
    return named<QLabel>(parent, name, caption);
}

QLineEdit* textBox(QWidget* parent, const QString& name) {
    return named<QLineEdit>(parent, name);
}

QComboBox* combo(QWidget* parent, const QString& name) {
    return named<QComboBox>(parent, name);
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& caption) {
    return named<QCheckBox>(parent, name, caption);
}

namespace {

// The options that exclude an option: those of its button group where it
// has one (a frame may hold two groups side by side), else the options of
// its frame that stand in no group.
QList<QRadioButton*> optionsBeside(QRadioButton* option) {
    // The result includes the option itself when it belongs to such a group. An empty list means
    // that nothing excludes it, and the filter below then leaves its keys and focus alone.
    QList<QRadioButton*> beside;
    if (QButtonGroup* group = option->group()) {
        if (!group->exclusive()) return beside;
        for (QAbstractButton* b : group->buttons())
            if (auto* o = qobject_cast<QRadioButton*>(b)) beside << o;
        return beside;
    }
    QWidget* frame = option->parentWidget();
    if (!frame || !option->autoExclusive()) return beside;
    // Only direct children count, so options in a nested frame form a set of their own.
    for (QRadioButton* o : frame->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (o->autoExclusive() && !o->group()) beside << o;
    return beside;
}

// The chosen option of the group an option stands in, when it can take the
// focus; else nullptr.
QRadioButton* chosenOptionBeside(QRadioButton* option) {
    for (QRadioButton* o : optionsBeside(option))
        if (o->isChecked() && o->isEnabled() && o->isVisible()) return o;
    return nullptr;
}

bool isArrowKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// Tab and Shift+Tab enter a group of options on its chosen option, as the
// arrow keys then move the choice; with none chosen, on the option reached.
// An arrow key chooses the option it moves to, also while none is chosen.
class TabToChosenOption : public QObject {
  public:
    explicit TabToChosenOption(QRadioButton* option) : QObject(option), option_(option) {}
    // Returns false on every path: the option still handles the event itself, and the filter only
    // prepares or follows up.
    bool eventFilter(QObject*, QEvent* event) override {
        // The option left is chosen first, so that the move chooses the next.
        if (isArrowKey(event) && !optionsBeside(option_).isEmpty() && !option_->isChecked() &&
            !chosenOptionBeside(option_))
            option_->setChecked(true);
        if (event->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus from a click, a shortcut or code stays where it was put; only tabbing is
        // redirected.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return false;
        QRadioButton* chosen = chosenOptionBeside(option_);
        if (!chosen || chosen == option_) return false;
        QPointer<QRadioButton> to(chosen);
        QPointer<QRadioButton> from(option_);
        // The focus moves after the current focus event has been dealt with, not in the middle of
        // it. By then either option may be gone or the user may have moved on, hence the guarded
        // pointers and the focus check. The chosen option receives the same reason, but its own
        // filter finds itself chosen and stops there.
        QTimer::singleShot(0, chosen, [to, from, reason] {
            if (to && from && from->hasFocus()) to->setFocus(reason);
        });
        return false;
    }

  private:
    QRadioButton* option_;
};

}  // namespace

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = named<QRadioButton>(parent, name, caption);
    o->installEventFilter(new TabToChosenOption(o));
    return o;
}

QDateEdit* dateBox(QWidget* parent, const QString& name) {
    return named<DateBox>(parent, name);
}

namespace {

// Swallows the apostrophe key before the box sees it: a key the box's
// validator refuses would still set an editable list's completion going.
class ApostropheDropper : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // Compares the text, not the key code, so it holds for whichever key of the keyboard
        // layout types the apostrophe.
        return static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'");
    }
};

}  // namespace

void refuseApostrophe(QLineEdit* box) {
    // The validator keeps it out of pasted text as well.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), box));
    // Both the validator and the filter are children of the box and are deleted with it.
    box->installEventFilter(new ApostropheDropper(box));
}

namespace {

// An editable list hands a typed key to its line box without the line box's
// event filters; sent on, the key meets them. Keys the list acts on itself
// (Enter, Escape, the arrows, F4) stay with the list.
class TypingToLineBox : public QObject {
  public:
    explicit TypingToLineBox(QComboBox* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || event->type() != QEvent::KeyPress || !list_->lineEdit())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Arrows and F4 carry no text, and Enter and Escape carry control characters, so they all
        // fall through to the list.
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        // Shortcuts such as Ctrl+C are not typing. Shift is not tested, so capital letters are
        // still passed on.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), typed, key->isAutoRepeat(),
                       ushort(key->count()));
        // Delivery is immediate, so a copy on the stack is enough. The line box's filters see it
        // before the line box does.
        QCoreApplication::sendEvent(list_->lineEdit(), &copy);
        // The list must not handle the original as well, or the character would be entered twice.
        return true;
    }

  private:
    QComboBox* list_;
};

// A list chosen from only: a typed character, in the list or its open
// drop-down, neither picks an entry nor opens the list.
class NoTyping : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // A space is printable and so is refused too, which keeps it from opening the list.
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
};

}  // namespace

void refuseTyping(QComboBox* list) {
    auto* filter = new NoTyping(list);
    list->installEventFilter(filter);
    // The open drop-down takes its keys in the view, not in the list, so the filter has to stand
    // on both.
    list->view()->installEventFilter(filter);
}

void filterTyping(QComboBox* list, QObject* filter) {
    // A list that is not editable has no line box, and nothing is installed.
    if (!list || !list->lineEdit()) return;
    list->lineEdit()->installEventFilter(filter);
    // Several filters may be added to one list, but a single forwarder serves them all; the
    // property marks that it is there.
    if (list->property("halTypingToLineBox").toBool()) return;
    list->setProperty("halTypingToLineBox", true);
    list->installEventFilter(new TypingToLineBox(list));
}

void passwordBox(QLineEdit* box) {
    // One style for every password box, kept while the application runs.
    static QPointer<QStyle> stars;
    if (!stars) {
        // Built from the style's name, which gives the proxy a base style of its own. Handed the
        // application's style object, it would take ownership of it.
        stars = new StarPasswordStyle(QApplication::style()->name());
        // A widget does not own the style set on it, so the application does. When it goes the
        // guarded pointer turns null, and a later call makes a new style.
        stars->setParent(qApp);
    }
    box->setStyle(stars);
    box->setEchoMode(QLineEdit::Password);
}

QTreeWidget* list(QWidget* parent, const QString& name, const QStringList& titles) {
    auto* l = named<QTreeWidget>(parent, name);
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This also gives the list as many columns as there are titles.
    l->setHeaderLabels(titles);
    return l;
}

namespace {

// Each cell as the style paints it, then its right and bottom edges.
class GridLineDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QRect r = option.rect;
        // The painter is shared with the cells painted next, so its pen is put back afterwards.
        painter->save();
        painter->setPen(kGridLineColour);
        // The lines lie inside the cell: one starting at x 0 and 100 wide has its right edge drawn
        // at x 99. Left and top edges are left to the neighbouring cells.
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

}  // namespace

void drawGridLines(QTreeWidget* list) {
    // The list does not take ownership of a delegate set on it; being its child gets the delegate
    // deleted.
    list->setItemDelegate(new GridLineDelegate(list));
}

bool drawsGridLines(const QTreeWidget* list) {
    // The delegate class has no Q_OBJECT, so qobject_cast could not tell it from its base class.
    return list && dynamic_cast<GridLineDelegate*>(list->itemDelegate()) != nullptr;
}

void keepPlaceWhenHidden(QWidget* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the change takes effect only when set back.
    control->setSizePolicy(policy);
}

void tabChain(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        // Links neighbours in turn: for A, B, C first A to B, then B to C. The pairs must run in
        // this order for the chain to hold.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QTableWidget* grid(QWidget* parent, const QString& name, int rows, int columns) {
    return named<QTableWidget>(parent, name, rows, columns);
}

QLabel* addCaptioned(QWidget* parent, QBoxLayout* layout, const QString& caption, QWidget* box) {
    if (caption.isEmpty()) {
        if (layout) layout->addWidget(box);
        return nullptr;
    }
    auto* l = new QLabel(caption, parent);
    // A letter marked with & in the caption then moves the focus to the box.
    l->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(l);
    // The stretch gives the box the spare width of the row.
    row->addWidget(box, 1);
    if (layout) layout->addLayout(row);
    return l;
}

QCheckBox* addCheck(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption) {
    QCheckBox* box = check(parent, name, caption);
    if (layout) layout->addWidget(box);
    return box;
}

QPushButton* addButton(QWidget* parent, QBoxLayout* layout, const QString& name,
                       const QString& caption) {
    QPushButton* b = button(parent, name, caption);
    if (layout) layout->addWidget(b);
    return b;
}

QLineEdit* addLine(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& caption,
                   QLabel** label) {
    QLineEdit* box = textBox(parent, name);
    QLabel* l = addCaptioned(parent, layout, caption, box);
    // Set to null when the caption is empty, as no label is made then.
    if (label) *label = l;
    return box;
}

QComboBox* addCombo(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption, QLabel** label) {
    QComboBox* box = combo(parent, name);
    QLabel* l = addCaptioned(parent, layout, caption, box);
    if (label) *label = l;
    return box;
}

bool ListItem::operator<(const QTreeWidgetItem& other) const {
    // A row not yet in a tree has no sort column and compares by its first.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QString a = text(column), b = other.text(column);
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber), y = b.toDouble(&bNumber);
    // By value 9 comes before 10, where text order would put 10 first. If either cell is not a
    // number, an empty one included, both compare as text. Texts that differ only in case count as
    // equal: neither is less.
    if (aNumber && bNumber) return x < y;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

namespace {

// Filling and reading must agree on this role and on column 0.
constexpr int kKeyRole = Qt::UserRole;

void addNodes(QTreeWidget* tree, QTreeWidgetItem* parent, const QList<TreeNode>& nodes) {
    for (const TreeNode& n : nodes) {
        // Constructing an item with its parent appends it there and hands over ownership, so the
        // nodes keep their order in the list.
        auto* item = parent ? new QTreeWidgetItem(parent, QStringList{n.text})
                            : new QTreeWidgetItem(tree, QStringList{n.text});
        item->setData(0, kKeyRole, n.key);
        addNodes(tree, item, n.children);
    }
}

QTreeWidgetItem* findUnder(QTreeWidgetItem* parent, const QString& key, const QString& parentKey) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* node = parent->child(i);
        // Both keys are compared because a key may occur under several parents: "3" under "A" is
        // another node than "3" under "B". The search goes depth first and the first match wins. A
        // top node's parent() is null, whose key reads as empty.
        if (keyOf(node) == key && keyOf(node->parent()) == parentKey) return node;
        if (QTreeWidgetItem* found = findUnder(node, key, parentKey)) return found;
    }
    return nullptr;
}

}  // namespace

QTreeWidget* keyedTree(QWidget* parent, const QString& name) {
    auto* tree = named<QTreeWidget>(parent, name);
    tree->setHeaderHidden(true);
    return tree;
}

void fillKeyedTree(QTreeWidget* tree, const QList<TreeNode>& nodes) {
    // Deletes the old items, so node pointers held from before are no longer valid.
    tree->clear();
    addNodes(tree, nullptr, nodes);
}

QString keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QTreeWidgetItem* nodeOfKey(const QTreeWidget* tree, const QString& key, const QString& parentKey) {
    // Starts from the tree's hidden root, whose children are the top nodes.
    return findUnder(tree->invisibleRootItem(), key, parentKey);
}

QMdiSubWindow* addToArea(QMdiArea* area, QWidget* screen) {
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = area->addSubWindow(screen);
    // Screen and frame are separate widgets, so each needs the attribute; otherwise closing could
    // leave an empty frame behind.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    installScreenKeys(screen);
    frame->setWindowTitle(screen->windowTitle());
    frame->show();
    screen->show();
    sizeFrameToScreen(frame);
    // Moved only after the sizing. A screen that never went through place() has no such property
    // and stays where the area put its frame.
    if (const QVariant at = screen->property(kStartingPlace); at.isValid())
        frame->move(at.toPoint());
    keepFrameInArea(frame);
    return frame;
}

QMdiSubWindow* showChild(QWidget* from, QWidget* screen) {
    QMdiArea* area = nullptr;
    // First looks upward, for a caller that itself sits in the area; the next step searches the
    // caller's whole window, for one beside the area, such as a toolbar. With a null caller both
    // are skipped and the screen opens by itself.
    for (QWidget* w = from; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (!area && from) area = from->window()->findChild<QMdiArea*>();
    if (area) return addToArea(area, screen);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    return nullptr;
}

void bringForward(QWidget* screen) {
    // A screen in the area is a direct child of its frame, so one step up is enough.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        frame && frame->mdiArea()) {
        if (frame->isMinimized()) frame->showNormal();
        frame->mdiArea()->setActiveSubWindow(frame);
        return;
    }
    screen->raise();
    // Raising changes only the stacking; activating asks for the keyboard focus as well.
    screen->activateWindow();
}

}  // namespace hal::kit
