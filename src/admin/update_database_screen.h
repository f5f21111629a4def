// The "Update Database" screen: the structure update of the selected company
// and year, and the value update, each on its own button.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace hal {

class Prompter;
class Session;

class FrmUpDatabase : public QWidget {
    Q_OBJECT
  public:
    FrmUpDatabase(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // The value update that "2. Update Database Values" runs; the button
    // stays disabled until one is given.
    void setValuesUpdate(std::function<void(Session&, Prompter&)> update);

  private:
    void updateStructure();
    void updateValues();

    Session& session_;
    Prompter& prompter_;
    std::function<void(Session&, Prompter&)> valuesUpdate_;
    QPushButton* cmdStruc_;
    QPushButton* cmdData_;
    QPushButton* cmdClose_;
    QProgressBar* pg_;
    QLabel* lblInfo_;
};

}  // namespace hal
