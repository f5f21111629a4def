/*
 * Clears, locks, unlocks and presets the fields of a screen without knowing which screen it is.
 * Each routine for a whole screen hands a visitor to one recursive walk, which sorts every widget
 * it meets into a kind and lets the visitor act on that kind. Clearing puts today into the date
 * boxes, so default dates must be set after it or they are overwritten. The remaining routines
 * work on a single combo, text box or grid.
 */
#include "core/screen_routines.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <functional>

#include "core/dates.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"

namespace hal {
namespace {

enum class Kind {
    TextBox,
    Combo,
    ListBox,
    DatePicker,
    Check,
    Option,
    Grid,
    Label,
    OtherControl,
    Container,
    Ignored,  // menus, tool and status bars: not fields of the screen
};

// The order of the tests matters, as the Qt classes inherit from one another: text boxes, lists
// and grids are also QAbstractScrollArea, date boxes are QAbstractSpinBox, and check boxes and
// radio buttons are QAbstractButton. Moved below those general tests, they would all come out as
// OtherControl.
Kind kindOf(const QWidget* w) {
    if (qobject_cast<const QLabel*>(w)) return Kind::Label;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return Kind::TextBox;
    if (qobject_cast<const QComboBox*>(w)) return Kind::Combo;
    if (qobject_cast<const QListWidget*>(w)) return Kind::ListBox;
    if (qobject_cast<const QDateTimeEdit*>(w)) return Kind::DatePicker;
    if (qobject_cast<const QCheckBox*>(w)) return Kind::Check;
    if (qobject_cast<const QRadioButton*>(w)) return Kind::Option;
    if (qobject_cast<const QTableView*>(w)) return Kind::Grid;
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w) ||
        qobject_cast<const QToolBar*>(w) || qobject_cast<const QStatusBar*>(w) ||
        qobject_cast<const QMdiArea*>(w))
        return Kind::Ignored;
    if (qobject_cast<const QScrollArea*>(w)) return Kind::Container;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w) ||
        qobject_cast<const QCalendarWidget*>(w))
        return Kind::OtherControl;
    // Plain widgets, frames and group boxes end here, so the walk goes on into them.
    return Kind::Container;
}

// Visits the controls and containers under a screen in child order, without
// looking inside a control. The visitor returns false to stop the walk.
using Visitor = std::function<bool(QWidget*, Kind)>;

// Visits a container before its children. A false from the visitor passes up through every level
// and ends the whole walk.
bool walk(QWidget* parent, const Visitor& visit) {
    QList<QWidget*> children;
    if (auto* area = qobject_cast<QScrollArea*>(parent)) {
        // Only the scrolled page: the scroll bars are not fields of the screen.
        if (area->widget()) children << area->widget();
    } else {
        // A child that is a window of its own, such as a dialog, is left out.
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children << w;
    }
    for (QWidget* w : children) {
        const Kind kind = kindOf(w);
        if (kind == Kind::Ignored) continue;
        if (!visit(w, kind)) return false;
        // Only containers are entered, so the line edit inside an editable combo is not taken for
        // a text box of its own.
        if (kind == Kind::Container && !walk(w, visit)) return false;
    }
    return true;
}

void uncheck(QAbstractButton* button) {
    if (!button->isChecked()) return;
    // An exclusive group keeps one button on; lift that while clearing.
    QButtonGroup* group = button->group();
    // Both kinds of exclusiveness are remembered and put back as found, so a group that allowed
    // several choices still does afterwards.
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive) group->setExclusive(false);
    button->setAutoExclusive(false);
    if (auto* check = qobject_cast<QCheckBox*>(button))
        check->setCheckState(Qt::Unchecked);
    else
        button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive) group->setExclusive(true);
}

// A box that shows a time alone keeps it: a date put into it would move its
// time to the end of its one day.
void putDate(QDateTimeEdit* box, const QDate& date) {
    if (box->displayedSections() & QDateTimeEdit::DateSections_Mask) box->setDate(date);
}

// Text typed into an editable combo may belong to no item, so it is cleared besides the choice.
void clearCombo(QComboBox* combo) {
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->clearEditText();
}

// All data rows go and one empty row remains, as a new document starts.
bool clearGrid(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    if (!model) return true;
    const int rows = model->rowCount(grid->rootIndex());
    // Some Qt models answer a removal of zero rows with false, so an empty grid skips the call.
    if (rows > 0 && !model->removeRows(0, rows, grid->rootIndex())) return false;
    const int left = model->rowCount(grid->rootIndex());
    if (left == 0) return model->insertRows(0, 1, grid->rootIndex());
    // A model may keep an empty row of its own: from five rows, either none is left and one is
    // inserted, or one is left and nothing is added. Two or more left count as a failure.
    return left == 1;
}

// Clears one control as a new document starts; false when it cannot be cleared.
bool clearControl(QWidget* w, Kind kind, bool keepGridAndLabels) {
    switch (kind) {
        case Kind::TextBox:
            // The kind covers three classes without a common clear(), and just one of the casts
            // succeeds.
            if (auto* line = qobject_cast<QLineEdit*>(w)) line->clear();
            if (auto* text = qobject_cast<QTextEdit*>(w)) text->clear();
            if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->clear();
            return true;
        case Kind::Combo:
            clearCombo(static_cast<QComboBox*>(w));
            return true;
        case Kind::ListBox: {
            auto* list = static_cast<QListWidget*>(w);
            // The items stay; only the current row and the selection go.
            list->setCurrentRow(-1);
            list->clearSelection();
            return true;
        }
        case Kind::DatePicker:
            putDate(static_cast<QDateTimeEdit*>(w), QDate::currentDate());
            return true;
        case Kind::Check:
        case Kind::Option:
            uncheck(static_cast<QAbstractButton*>(w));
            return true;
        case Kind::Grid:
            // The only case that can return false.
            return keepGridAndLabels || clearGrid(static_cast<QTableView*>(w));
        case Kind::Label:
            // Labels tagged "val" show values and are emptied; the others keep their text.
            if (!keepGridAndLabels && controlTag(w) == QLatin1String("val"))
                static_cast<QLabel*>(w)->clear();
            return true;
        default:
            return true;
    }
}

}  // namespace

void ClearControls(QWidget* screen) {
    if (!screen) return;
    // The walk stops at the first grid that fails, so one message is shown and the controls after
    // it keep their contents.
    walk(screen, [](QWidget* w, Kind kind) {
        if (clearControl(w, kind, false)) return true;
        ControlErrorMessage(QStringLiteral("Korvane Libraty Procedure 01/03 Error"), 5,
                            QStringLiteral("The rows of grid ") + w->objectName() +
                                QStringLiteral(" could not be removed."))
            .showOn(appPrompter());
        return false;
    });
}

void ClearAndLockControls(QWidget* screen) {
    if (!screen) return;
    walk(screen, [](QWidget* w, Kind kind) {
        clearControl(w, kind, true);
        // Disabling a Qt container would disable everything in it, labels included, so the
        // controls are locked one by one.
        if (kind != Kind::Label && kind != Kind::Container) w->setEnabled(false);
        return true;
    });
}

// Enables whatever the walk meets, also a control that was disabled before the screen was locked.
void UnlockControls(QWidget* screen) {
    if (!screen) return;
    walk(screen, [](QWidget* w, Kind) {
        w->setEnabled(true);
        return true;
    });
}

// A text that is not empty decides alone, and itemData is then not looked at. Trimmed and
// case-blind, " cash" finds "Cash"; the first match wins.
void SetComboValue(QComboBox* combo, long long itemData, const QString& text) {
    if (!combo) return;
    if (!text.isEmpty()) {
        const QString sought = text.trimmed().toUpper();
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).trimmed().toUpper() == sought) {
                combo->setCurrentIndex(i);
                return;
            }
        }
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // A list-only combo cannot show a value it does not hold; it is
            // left with nothing chosen rather than with some other item.
            LabelledErrorMessage(QStringLiteral("(Util-01/04) "), kTitleInformative,
                                 MsgIcon::Information, 383,
                                 QStringLiteral("'Text' property is read-only"), kAppTitle)
                .showOn(appPrompter());
        }
        return;
    }
    // A negative itemData empties the choice, whereas a value that no item holds leaves the combo
    // as it was.
    if (itemData < 0) {
        combo->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const long long data = combo->itemData(i).toLongLong(&ok);
        // Without ok, an item that has no data would read as 0 and match a sought 0.
        if (ok && data == itemData) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void SetDefaultDates(QWidget* screen, const Session& session) {
    if (!screen) return;
    const QDate today = QDate::currentDate();
    QDate date;
    // The work date comes first, then today, then the end of the year nearer to today: for a year
    // from 1 April 2024 to 31 March 2025, 10 March 2024 gives 1 April 2024 and 5 May 2025 gives 31
    // March 2025.
    if (IsDateInYear(session, session.dtWorkDate))
        date = session.dtWorkDate;
    else if (IsDateInYear(session, today))
        date = today;
    else
        date = today < session.dtFinYrFr ? session.dtFinYrFr : session.dtFinYrTo;
    walk(screen, [&date](QWidget* w, Kind kind) {
        if (kind == Kind::DatePicker) putDate(static_cast<QDateTimeEdit*>(w), date);
        return true;
    });
}

void SelectAllText(QLineEdit* box) {
    if (box) box->selectAll();
}

// Looks at columns, not rows: true when no visible column follows the given one in the model's
// order. With five columns of which 3 and 4 are hidden or have no width, column 2 gives true.
// Without a grid or model it is true as well.
bool IsLastGridRow(const QTableView* grid, int column) {
    if (!grid || !grid->model()) return true;
    const int columns = grid->model()->columnCount(grid->rootIndex());
    for (int c = column + 1; c < columns; ++c)
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0) return false;
    return true;
}

}  // namespace hal
