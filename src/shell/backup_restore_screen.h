// "BackUp Data" and "Restore Data" (a drive, a folder, and a button that
// copies every data file), the please-wait window shown meanwhile, and the
// About box.
#pragma once

#include <QDialog>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace hal {

class MenuDispatcher;
class Session;

// The layout both copy screens share.
class DataCopyScreen : public QWidget {
    Q_OBJECT
  public:
    QComboBox* Drive1;
    QTreeView* Dir1;
    QLabel* lblFolder;
    QPushButton* cmdBackUp;
    QPushButton* cmdCancel;

    // The folder the copy goes to or comes from: the folder list's selected
    // entry, else the folder it shows.
    QString chosenFolder() const;
    // Shows the folder in the folder list and selects it.
    void setFolder(const QString& folder);

  public Q_SLOTS:
    void Drive1_Change();
    virtual void cmdBackUp_Click() = 0;

  protected:
    DataCopyScreen(Session& session, const QString& name, const QString& caption,
                   const QString& label, const QString& button, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    Session& session_;

  private:
    QFileSystemModel* model_;
    bool placed_ = false;
};

class frmBackUp : public DataCopyScreen {
    Q_OBJECT
  public:
    explicit frmBackUp(Session& session, QWidget* parent = nullptr);
    void cmdBackUp_Click() override;
};

class frmRestore : public DataCopyScreen {
    Q_OBJECT
  public:
    explicit frmRestore(Session& session, QWidget* parent = nullptr);
    void cmdBackUp_Click() override;
};

// "Please wait...": shown while a copy runs, closed by its caller.
class frmMsg : public QDialog {
    Q_OBJECT
  public:
    explicit frmMsg(const QString& text, QWidget* parent = nullptr);
    QLabel* Label1;
};

class frmAbout : public QWidget {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* parent = nullptr);
    QLabel* lblInfo;
    QPushButton* Command1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool placed_ = false;
};

// Registers frmBackUp, frmRestore and frmAbout with the menu.
void registerBackupScreens(MenuDispatcher& dispatcher);

}  // namespace hal
