// The main window: a multiple-document frame with the menu bar, toolbar and
// status bar that every screen of the program opens in.
#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace hal {

class Session;

class MDIHalc : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIHalc(Session& session, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }
    // Status bar panels 1 to 3: company, period, user.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    // Shows a screen as a child window of the frame.
    QMdiSubWindow* addChild(QWidget* screen);

private:
    Session& session_;
    QMdiArea* mdi_;
    QLabel* panels_[3];
};

}  // namespace hal
