// "Tally Account's Amount": every accounting document of the year beside
// the total of its lines, the ones that do not add up marked.
#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class FrmTallyActAmt : public QWidget {
    Q_OBJECT
  public:
    explicit FrmTallyActAmt(Session& session, QWidget* parent = nullptr);
    void cmdShow_Click();

    QTreeWidget* LVWActT;
    QProgressBar* pg;
    QPushButton *cmdShow, *cmdOk;

  private:
    Session& session_;
};

}  // namespace hal
