// "BOM (Bill Of Material) Entry" (frmBOM): a bill of material on the shared
// document frame, its input lines on the "&Input" tab and its by-product
// lines on the "&Bi-Product" tab; copy of another bill's content, search,
// series, print.
#pragma once

#include <QWidget>
#include <memory>

#include "production/bom.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace hal {

class DocumentController;
class DocumentFrame;
class EntryGrid;
class Prompter;
class Session;
struct Looked;
enum class CommitAnswer;

class frmBOM : public QWidget {
    Q_OBJECT
  public:
    explicit frmBOM(Session& session, QWidget* parent = nullptr);
    ~frmBOM() override;

    DocumentFrame* frame() const { return frame_; }
    EntryGrid* inputGrid() const;
    EntryGrid* byProductGrid() const { return Fg2; }
    long long lngTrnId() const { return bomId_; }
    void showSaved(long long bomId);

    QLineEdit* TxtDocPrefix;
    QLineEdit* TxtDocNo;
    QDateEdit* DTPDate;
    QLineEdit* TxtPrdCode;
    QComboBox* CboProduct;
    QLineEdit* TxtQty;
    QLabel* lblUnit;
    QLineEdit* txtQty2;
    QLabel* lblUnit2;
    QCheckBox* chkSec;
    QLineEdit* txtRmk;
    QLineEdit* txtCpBOMNo;
    QPushButton* cmdCpBOMNo;
    QPushButton* cmdPrint;
    QPushButton* cmdReports;
    QTabWidget* SSTab1;
    EntryGrid* Fg2;

  private:
    void buildHeader();
    void buildGrids();
    void buildController();
    void cancel();
    void clearFields();
    void fillScreen(const production::Bom& bom, bool keepIdentity);
    production::Bom bomFromScreen() const;
    void save(bool print);
    void copyBom();
    void print(long long bomId);

    // Header: the output product by code or by name.
    // False, after telling, for a product the bill cannot take as its output.
    bool outputTyped(bool byCode, const QString& text, const QString& missing);
    void quantityTyped();
    void secondQuantityLeft();

    // Lines.
    const production::BomProduct* productById(long long id) const;
    const production::BomProduct* productBy(bool byCode, const QString& text, Looked& found);
    bool isByProduct(const EntryGrid* g) const { return g == Fg2; }
    // The product is on another line of either grid (message shown).
    bool duplicate(const EntryGrid* g, long long prdId, int row);
    bool cellKey(EntryGrid* g, int row, int column);
    CommitAnswer commitCell(EntryGrid* g, int row, int column, QString& text);
    CommitAnswer productCommitted(EntryGrid* g, int row, bool byCode, QString& text);
    void fillLines(EntryGrid* g, const production::Bom* bom);
    int decimalsOf(const EntryGrid* g, int row) const;

    Session& session_;
    Prompter& prompter_;
    DocumentFrame* frame_;
    std::unique_ptr<DocumentController> doc_;
    QList<production::BomProduct> products_;
    long long bomId_ = 0;
    long long outPrdId_ = 0, outUnitId_ = 0, outUnit2Id_ = 0;
    double unitConv_ = 0;
    int outDecimals_ = 0;
};

}  // namespace hal
