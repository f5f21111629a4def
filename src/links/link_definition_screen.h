// "Link Defination" (frmLinkDef): every material link definition of the
// company in one grid, changed in place and written back on "&Ok".
#pragma once

#include <QWidget>

#include "links/link_definitions.h"
#include "platform/entry_grid.h"

class QPushButton;

namespace hal {

class EntryGrid;
class Session;

class frmLinkDef : public QWidget {
    Q_OBJECT
  public:
    explicit frmLinkDef(Session& session, QWidget* parent = nullptr);

    EntryGrid* Fg;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // Saves the grid and closes; a failed save is shown and the grid kept.
    void cmdOk_Click();

  private:
    LinkGrid readGrid() const;
    void writeGrid(const LinkGrid& grid);
    LinkUse inUse(long long id);
    CommitAnswer commitCell(int row, int column, QString& text);
    bool keyCheck(int row, int column, const QKeyEvent& key);
    bool rowCheck(int row);
    // What Ok does with an open cell editor; false when the editor refused.
    bool takeOpenEditor();

    Session& session_;
    LinkDocKinds kinds_;
    QList<long long> removed_;
    bool leaveRefused_ = false;  // the grid's last leave check refused
};

}  // namespace hal
