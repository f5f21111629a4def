// The utility "ReNumber Vouchers" (FrmReNumVchr): a list of trade documents
// and a list of accounting vouchers, each with its "Show List ..." of the
// existing prefixes, the new prefix and the start number; ReNumber runs the
// renumbering of the list shown last.
#pragma once

#include <QWidget>

#include "vouchers/renumber.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hal {

class Prompter;
class Session;

class FrmReNumVchr : public QWidget {
    Q_OBJECT
  public:
    explicit FrmReNumVchr(Session& session, QWidget* parent = nullptr);

    // The family listed last and its kinds.
    vouchers::RenumberFamily intReNumMode = vouchers::RenumberFamily::None;
    QList<int> kinds;

  private:
    void showList(vouchers::RenumberFamily family);
    void renumber();

    Session& session_;
    Prompter& prompter_;
    QComboBox *CboDocSP = nullptr, *CboDocFile1 = nullptr;
    QListWidget* LstPref = nullptr;
    QLineEdit *TxtNewPref = nullptr, *TxtDocNo = nullptr;
    QPushButton* CmdReNum = nullptr;
};

}  // namespace hal
