// "Entry form customisation": switch each field and grid column of the four
// customisable entry screens on or off, or reset them from the template; and
// ApplyFormCustomisation, which an entry screen calls when it loads.
#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace hal {
class Session;
}

namespace hal::settings {

// Shows or hides the screen's controls, and hides columns of its grid Fg, as
// the company's customisation rows for the kind say. Names match without
// regard to case; a name that matches no control is ignored.
void ApplyFormCustomisation(QWidget* screen, const Session& session, int docId);

class frmFormDef : public QWidget {
    Q_OBJECT
  public:
    explicit frmFormDef(Session& session, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ResetCustomisationState();
    // The Click of cmdShow; false when no kind is chosen.
    bool ShowClicked();
    void ShowCustomisation(int docId);
    void SaveCustomisationFlags();
    void ResetClicked();

    Session& session_;
    QComboBox* cboDoc_;
    QPushButton* cmdShow_;
    QPushButton* cmdSave_;
    QPushButton* cmdReset_;
    QTabWidget* SSTab1_;
    QTableWidget* FG_;
    QTableWidget* FGP_;
    bool loaded_ = false;
};

}  // namespace hal::settings
