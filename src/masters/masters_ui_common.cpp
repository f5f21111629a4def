#include "masters/masters_ui_common.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>

namespace hal::masters {

void closeWindow(QWidget* screen) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

void showChildWindow(QWidget* from, QWidget* child) {
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = nullptr;
    for (QWidget* w = from; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    }
    child->show();
}

void refuseApostrophe(QLineEdit* box) {
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), box));
}

}  // namespace hal::masters
