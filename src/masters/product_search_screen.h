// The "Search Product" windows: frmSrchPrdAll (one product, by pattern,
// parts, supplier or extra fields), frmSrchPrd (one product, by pattern) and
// frmSrchMultiPrd (ticked products), and frmZTSelPrdGrp, which asks the sub
// group of a product added from a document line. The caller reads the
// answer from chosen() after the window closes.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hal {

class EntryGrid;
class Session;
struct ProductHit;

enum class ProductSearchKind { All, Single, Multi };

// What the search window answers: the product chosen (0: none, or
// cancelled) and, on frmSrchMultiPrd, the ticked products' ids in list
// order joined by commas (empty when cancelled).
struct ProductSearchChoice {
    long long productId = 0;
    QString tickedIds;
};

class ProductSearchWindow : public QDialog {
    Q_OBJECT
  public:
    ProductSearchWindow(Session& session, ProductSearchKind kind, QWidget* parent = nullptr);

    QRadioButton *optName, *optCode;
    QLineEdit *txtPrdName, *TxtPrdCode;
    QTreeWidget* lvwPrd;
    QPushButton *cmdOk, *cmdCancel;
    // frmSrchPrdAll and frmSrchMultiPrd only.
    std::array<QComboBox*, 5> cmbPrd{};
    std::array<QLabel*, 5> lbl{};
    QPushButton *cmdShow1 = nullptr, *cmdShow2 = nullptr;
    QLineEdit* txtPrdSrc = nullptr;
    QComboBox* cmbPrdSrc = nullptr;
    EntryGrid* Fg = nullptr;
    QCheckBox* chkSelectAll = nullptr;  // frmSrchMultiPrd only

    long long currentProduct() const { return current_; }
    const ProductSearchChoice& chosen() const { return chosen_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildFinders();
    void searchText(QLineEdit* box);
    void showHits(const QList<ProductHit>& hits, bool tickAsSelectAll);
    bool partLeft(int k);
    bool supplierLeft(bool byCode);
    void ok();
    void cancel();
    void answerRow();

    Session& session_;
    ProductSearchKind kind_;
    long long current_ = 0;
    std::array<long long, 5> partIds_{};
    ProductSearchChoice chosen_;
};

// frmZTSelPrdGrp: the company's sub groups, the last choice selected; the
// chosen sub group's id, 0 when there is none.
long long ChooseProductSubGroup(Session& session, QWidget* parent = nullptr);

}  // namespace hal
