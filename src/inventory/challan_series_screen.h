// "GDN Series Settings": the dispatch kinds that share the company's common
// numbering series, one check box each, saved together.
#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace hal {

class Prompter;
class Session;

class frmGDNSr : public QWidget {
    Q_OBJECT
  public:
    explicit frmGDNSr(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QList<QCheckBox*> boxes;  // in the order of the offered kinds
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // Saves the ticks and closes; a failed save says so and keeps them.
    void CmdSave_Click();

  private:
    Session& session_;
    Prompter& prompter_;
};

}  // namespace hal
