// "Delete Company / Year": the tree of companies and their years, and the
// removal of the chosen company or year.
#pragma once

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class Session;

class frmDelCmpHalc : public QWidget {
    Q_OBJECT
  public:
    explicit frmDelCmpHalc(Session& session, QWidget* parent = nullptr);

    QTreeWidget* TvwNewOld;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    // Builds the tree anew; the chosen node stays chosen while it is there.
    void FillCompanyYearTree();
    // The key of the chosen node ("N<id>" or "O<id>"), empty when none is.
    const QString& chosenKey() const { return chosenKey_; }
    // Chooses a node as a click or a collapse does.
    void NodeClick(QTreeWidgetItem* node);

  Q_SIGNALS:
    // A company or year was removed: no company is selected, nobody logged in.
    void companyRemoved();

  public Q_SLOTS:
    void cmdDelete_Click();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    Session& session_;
    bool keyMoving_ = false;  // an arrow key is moving the tree's current node
    QString chosenKey_;
    QString chosenParentKey_;
};

}  // namespace hal
