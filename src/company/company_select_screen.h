// "Select Company": the tree of companies and their financial years.
#pragma once

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class Session;

class frmSelAccHalc : public QWidget {
    Q_OBJECT
  public:
    explicit frmSelAccHalc(Session& session, QWidget* parent = nullptr);

    QTreeWidget* TvwNewOld;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The key of the node last clicked or collapsed ("N<id>" or "O<id>").
    const QString& lastKey() const { return lastKey_; }
    // Clicks a node as the user does (tests and keyboard selection).
    void NodeClick(QTreeWidgetItem* node);

  Q_SIGNALS:
    // After OK: the company and year are the working context.
    void companySelected(const QString& companyName, const QString& period);
    // After OK failed to open the company: no company is selected any more.
    void selectionLost();

  public Q_SLOTS:
    void cmdOk_Click();

  private:
    Session& session_;
    QString lastKey_;
};

}  // namespace hal
