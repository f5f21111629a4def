// "Excise Options" (frmExOptions): the hub of the excise windows. Each
// button opens its window as the one shared instance, the way a menu item
// does; a window not built yet says so.
#pragma once

#include <QWidget>

namespace hal {

class Session;

class frmExOptions : public QWidget {
    Q_OBJECT
  public:
    explicit frmExOptions(Session& session, QWidget* parent = nullptr);

  private:
    void open(const QString& screen, const QString& member = {}, int value = 0);

    Session& session_;
};

}  // namespace hal
