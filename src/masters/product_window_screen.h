// "Add/Edit Product Add Master": the modal window in which the product tree
// adds or edits one product: header fields, the five part boxes the name is
// built from, and the extra-field, supplier and packing grids.
#pragma once

#include <QDialog>
#include <array>

#include "masters/product_entry.h"
#include "platform/entry_grid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class FrmProductMaster;

class FrmProductAddMaster : public QDialog {
    Q_OBJECT
  public:
    // Add or edit as the tree's blnAdd says; the sub group is the tree's
    // intGroupId, the edited product its intId.
    FrmProductAddMaster(Session& session, FrmProductMaster& tree, QWidget* parent = nullptr);

    // Fills the window from the stored product intId of the tree.
    void TxtDisplay();

    QLineEdit *txtCode, *TxtName, *txtSpec, *txtConv, *txtDecimalQty, *txtDecimalRate, *TxtMinLvl,
        *txtMaxLvl, *TxtRecord, *TxtTrfCls, *TxtChptHd, *txtHSN;
    QComboBox *CboType, *cboMGroup, *CboGroup, *CboUnit, *cmbUnit2, *CmbPrdType;
    QCheckBox* ChEnbCtrl;
    std::array<QComboBox*, 5> cmbPrd{};
    std::array<QLabel*, 5> lbl{};
    EntryGrid *Fg, *fgSource, *FgPack;
    QPushButton *CmdSave, *CmdCancel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildGrids();
    void fillLists();
    void ReadPrdDefaultsIntoBoxes();
    void ClearPrdFields();
    void ResetForNewPrd();
    void proposeCode();
    void fillGroups(long long mainId);
    void showForm(const ProductForm& form);
    ProductForm readForm() const;
    void showFields(const QList<ExtraFieldValue>& fields);
    void showPacks(const QList<PackLine>& packs);
    bool partLeft(int k);
    void mainGroupLeft();
    CommitAnswer fieldCommit(int row, QString& text);
    CommitAnswer sourceCommit(int row, int column, QString& text);
    CommitAnswer packCommit(int row, int column, QString& text);
    bool dateRowGone(EntryGrid* grid, int row, bool stored);
    void packDelete(int row);
    void CmdSave_Click();

    Session& session_;
    FrmProductMaster& tree_;
    QString groupCode_;
    long long shownMainId_ = 0;  // the main group whose sub groups the list holds
    long long otherTypeId_ = 0;
    bool loadedNumberControl_ = false;
    QString storedExt1_;
    std::array<long long, 5> partIds_{};
    QList<long long> removedPackIds_;
    QList<SupplierAccount> suppliers_;
    bool filling_ = false;
};

}  // namespace hal
