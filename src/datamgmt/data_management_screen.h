// The data-management launcher and its screens: replacement of a product or
// an account, deletion of data, and the check of entries.
#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hal {

class Prompter;
class ScreenRegistry;
class Session;

// frmData "Data management": thirteen buttons, each opening one utility by
// its class name (openScreen; a screen not in this version says so).
class FrmData : public QWidget {
    Q_OBJECT
  public:
    using Opener = std::function<void(const QString& className)>;
    FrmData(Session& session, Opener openScreen, QWidget* parent = nullptr);

  private:
    Session& session_;
    Opener open_;
};

// frmDataMng "Data Management": product or account replacement.
class FrmDataMng : public QWidget {
    Q_OBJECT
  public:
    explicit FrmDataMng(Session& session, QWidget* parent = nullptr);

    QCheckBox *chPrd, *chAct;
    QLineEdit *txtPrdCode1, *txtPrdCode2, *txtActCode1, *txtActCode2;
    QComboBox *cmbPrd1, *cmbPrd2, *cmbAct1, *cmbAct2, *cmbTrn;
    QPushButton *cmdReplace, *cmdClose;

    void cmdReplace_Click();

  private:
    void wirePick(QLineEdit* code, QComboBox* names, bool product);
    bool leaveCode(QLineEdit* code, QComboBox* names, bool product);
    bool leaveName(QLineEdit* code, QComboBox* names, bool product);
    Session& session_;
};

// frmDelDat "Delete Data".
class FrmDelDat : public QWidget {
    Q_OBJECT
  public:
    explicit FrmDelDat(Session& session, QWidget* parent = nullptr);

    QRadioButton *optDelOpStk, *optTrn, *optPrdTrn, *optActTrn;
    QPushButton *cmdYes, *cmdNo;
    QLabel* Label1;

    void cmdYes_Click();

  private:
    Session& session_;
};

// frmChkEnt: the check and correction of stock and accounting entries.
class FrmChkEnt : public QWidget {
    Q_OBJECT
  public:
    explicit FrmChkEnt(Session& session, QWidget* parent = nullptr);

    QLabel* lblHead;
    QPushButton *cmdStart, *cmdClose;
    QProgressBar* pg;

    void cmdStart_Click();

  private:
    Session& session_;
};

// The value update of the "Update Database" screen, with the screen's pg
// and lblInfo as progress; it starts at once, as the structure update does.
void UpdateDatabaseValuesOn(QWidget* screen, Session& session, Prompter& prompter);

// Registers the screens above and the recalculation windows FrmRecalc and
// FrmRecalVOK (the older form, which no menu opens).
void registerDataManagementScreens(ScreenRegistry& dispatcher);

}  // namespace hal
