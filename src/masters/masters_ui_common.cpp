/*
 * Places child windows inside the main window's MDI area or on their own, and makes line edits
 * select their text on focus.
 */
#include "masters/masters_ui_common.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "core/screen_routines.h"

namespace hal::masters {

namespace {

class SelectAllOnFocus : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast below is unchecked, so this filter may only be installed on a QLineEdit.
        if (event->type() == QEvent::FocusIn) {
            // After the focus has settled: a mouse click would place the cursor.
            auto* box = static_cast<QLineEdit*>(watched);
            // With the box as context, Qt drops the call if the box is deleted first.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
        return false;
    }
};

}  // namespace

void showChildWindow(QWidget* from, QWidget* child) {
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = nullptr;
    // The search starts at the widget itself and climbs to the nearest MDI area; a null start
    // finds none.
    for (QWidget* w = from; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(child);
        installScreenKeys(child);
        // Closing the frame then deletes it together with the child it holds.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    }
    child->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget())) sizeFrameToScreen(sub);
}

void selectAllOnFocus(QLineEdit* box) {
    // The box is the filter's parent and frees it.
    box->installEventFilter(new SelectAllOnFocus(box));
}

}  // namespace hal::masters
