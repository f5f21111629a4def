/*
 * Builds the main frame, with an MDI area in its centre and three labels in the status bar, and
 * puts screens into that area.
 */
#include "core/main_window_screen.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "core/session.h"

namespace hal {

MDIHalc::MDIHalc(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("MDIHalc"));
    setWindowTitle(kMainCaption);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("sbPanel%1").arg(i + 1));
        // The first panel has stretch 2 and the others 1.
        statusBar()->addWidget(panels_[i], i == 0 ? 2 : 1);
    }
    resize(1024, 720);
}

void MDIHalc::setPanelText(int panel, const QString& text) {
    // Panels count from 1 but the array from 0; other numbers are ignored.
    if (panel >= 1 && panel <= 3) panels_[panel - 1]->setText(text);
}

QString MDIHalc::panelText(int panel) const {
    return panel >= 1 && panel <= 3 ? panels_[panel - 1]->text() : QString();
}

QMdiSubWindow* MDIHalc::addChild(QWidget* screen) {
    QMdiSubWindow* w = mdi_->addSubWindow(screen);
    // Closing the child deletes it together with its screen, so neither pointer may be used
    // afterwards.
    w->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    return w;
}

}  // namespace hal
