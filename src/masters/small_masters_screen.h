// The list windows of the small masters ("Unit Master", "Pack Master",
// "Term Master", "Extra Field Master") and their entry dialogs. One design,
// told apart by the master they keep.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "masters/small_masters.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class MasterListScreen : public QWidget {
    Q_OBJECT
  public:
    MasterListScreen(Session& session, SmallMaster master, QWidget* parent = nullptr);
    // The report window opened from the list closes with it.
    ~MasterListScreen() override;

    // Refills the list; shows the empty-list message when there is no row.
    void FillList();

    QTreeWidget* lvwList;
    QLabel* lblId;  // the key of the entry to edit, empty to add
    QPushButton* Command1[5];

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openEntry(bool edit);
    void deleteSelected();
    void print();
    long long selectedId() const;
    Session& session_;
    SmallMaster master_;
    QPointer<QWidget> report_;
};

class MasterEntryDialog : public QDialog {
    Q_OBJECT
  public:
    // id 0 adds a new entry.
    MasterEntryDialog(Session& session, SmallMaster master, long long id,
                      QWidget* parent = nullptr);

    QLineEdit* txtName;       // txtUnit(0), txtPack, txtTerm, txtFld
    QLineEdit* txtShortName;  // txtUnit(1), units only
    QComboBox* cmbUQC;        // units only
    QComboBox* cmbFldValid;   // extra fields only
    QLabel* lblId;            // lblUnit1Id, lblTerm1Id, lblPrdFldId
    QPushButton* Command1[2];

  private:
    bool leaveName(QLineEdit* box, EntryBox which);
    void save();
    Session& session_;
    SmallMaster master_;
    long long id_;
};

}  // namespace hal
