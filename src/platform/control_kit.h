// The control kit every screen builds its window from: sizes given in twips,
// controls created with the name tests find them by, list rows that sort as
// a user reads, lists of keyed nodes, and child windows of the main window.
// Controls still sit in the screen's own Qt layouts; the kit only makes them.
#pragma once

#include <initializer_list>

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <utility>

#include "platform/window_helpers.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;
class QWidget;

namespace hal::kit {

// --- Sizes

// Screen sizes and places are given in twips, 15 to a pixel.
constexpr int twips(int t) {
    return twipsToPixels(t);
}

QSize twipsSize(int widthTwips, int heightTwips);
QPoint twipsPoint(int leftTwips, int topTwips);

// The window's starting place and size (see setStartingSize). A screen
// shown in the main window's area opens its frame at that place.
void place(QWidget* window, int leftTwips, int topTwips, int widthTwips, int heightTwips);

// --- Named controls

// Creates a control of type T (constructor arguments first, the parent last)
// with its name, for the tests to find it.
template <class T, class... Args>
T* named(QWidget* parent, const QString& name, Args&&... args) {
    auto* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
QLabel* label(QWidget* parent, const QString& name, const QString& caption = QString());
QLineEdit* textBox(QWidget* parent, const QString& name);
QComboBox* combo(QWidget* parent, const QString& name);
QCheckBox* check(QWidget* parent, const QString& name, const QString& caption);
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption);
// The shared date box (date_box.h): a date is taken as typed, whatever the
// display format the screen then gives it, or refused with a message.
QDateEdit* dateBox(QWidget* parent, const QString& name);
// The box refuses the apostrophe key, typed or pasted.
void refuseApostrophe(QLineEdit* box);
// The key filter of a window for an editable list: the keys typed into the
// list (which holds the focus, not its line box) reach `filter` as keys of
// its line box, so that the window drops or refuses them as it does in a
// line box of the same field.
void filterTyping(QComboBox* list, QObject* filter);
// A list that is chosen from only: every typed character is refused, in the
// list and in its open drop-down; the arrows, F4, Enter and Escape still work.
void refuseTyping(QComboBox* list);
// The box hides what is typed, showing a "*" for each character.
void passwordBox(QLineEdit* box);
// A list of rows under column titles: no tree lines, whole rows chosen, not
// edited in place.
QTreeWidget* list(QWidget* parent, const QString& name, const QStringList& titles);
// Light grey lines between the list's rows and columns, for a list whose
// window draws them.
void drawGridLines(QTreeWidget* list);
// Whether drawGridLines has ruled the list.
bool drawsGridLines(const QTreeWidget* list);
inline const QColor kGridLineColour{192, 192, 192};
// The control keeps its place in the layout while hidden, so that showing it
// later (a progress bar, a log) moves nothing else.
void keepPlaceWhenHidden(QWidget* control);
// Tab (and Enter, where it moves on) goes through the controls in this order.
void tabChain(std::initializer_list<QWidget*> controls);
QTableWidget* grid(QWidget* parent, const QString& name, int rows, int columns);

// --- Controls placed in a box layout

// Puts `box` in `layout`, after a label with `caption` as a row of its own
// when the caption is not empty. Returns the label, or null.
QLabel* addCaptioned(QWidget* parent, QBoxLayout* layout, const QString& caption, QWidget* box);

QCheckBox* addCheck(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption);
QPushButton* addButton(QWidget* parent, QBoxLayout* layout, const QString& name,
                       const QString& caption);
QLineEdit* addLine(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& caption,
                   QLabel** label = nullptr);
QComboBox* addCombo(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption, QLabel** label = nullptr);

// --- Lists

// A list row that sorts as a user reads: numbers by their value, other text
// without regard to letter case.
class ListItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

// A node of a keyed tree: the text shown and the key the screen acts on.
struct TreeNode {
    QString text;
    QString key;
    QList<TreeNode> children;
};

// A tree without column titles whose nodes carry keys.
QTreeWidget* keyedTree(QWidget* parent, const QString& name);
// Fills the tree anew with the nodes.
void fillKeyedTree(QTreeWidget* tree, const QList<TreeNode>& nodes);
// The key of a node; empty for none.
QString keyOf(const QTreeWidgetItem* node);
// The node with the key under a parent with `parentKey` (a top node: an
// empty parent key); null when there is none.
QTreeWidgetItem* nodeOfKey(const QTreeWidget* tree, const QString& key, const QString& parentKey);

// --- Child windows of the main window

// Shows the screen as a child window of the area: a frame that goes with
// the screen when it closes, its buttons' letters before the menus', at the
// screen's starting place (see place) when it has one.
QMdiSubWindow* addToArea(QMdiArea* area, QWidget* screen);

// Shows the screen as a child window of the main window of `from`, or as a
// window of its own when there is none. The screen is deleted when it
// closes. Returns its frame in the main window, or null.
QMdiSubWindow* showChild(QWidget* from, QWidget* screen);

// Brings a screen already open forward: its frame in the main window
// becomes the active one (shown again when minimised), a window of its own
// is raised and activated.
void bringForward(QWidget* screen);

}  // namespace hal::kit
