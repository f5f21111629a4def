// The issue-to-production and receive-from-production windows driven by a
// bill of material: one window for both kinds, made for the kind the menu
// item hands over. The bill's button takes the inputs of one output quantity; the batch size, the
// quantities produced and rejected and the quantity scale them. A receipt has no lines: its save
// consumes the bill's inputs (and, with the automatic-issue switch, books their issue). The
// production windows' shared parts serve it.
#pragma once

#include <functional>
#include <memory>

#include "inventory/production_window_screen.h"
#include "production/bom_document.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal::production {

class frmIsuPdnBOM : public PdnWindow {
    Q_OBJECT
  public:
    frmIsuPdnBOM(Session& session, int prdnDocId, QWidget* parent = nullptr);

    QLineEdit* TxtBomNo = nullptr;
    QPushButton* CmdBOM = nullptr;
    QLineEdit* TxtProduct = nullptr;
    QLineEdit* txtBatchNo = nullptr;
    QLineEdit* txtBatchSize = nullptr;
    QLineEdit* txtQtyPrd = nullptr;
    QLineEdit* txtQtyRej = nullptr;
    QLineEdit* TxtQty = nullptr;
    QLabel* lblUnit = nullptr;
    QLineEdit* txtRate = nullptr;

    const BomKind& kind() const { return kind_; }
    const QList<BomGridLine>& lines() const { return lines_; }

    // ShowBomDocument: the saved document in the window, viewing.
    void showDocument(long long spId) override;
    // The bill's button: the chosen bill's lines and output.
    void pickBill();

    // The bill picker, replaceable by tests: the chosen BOM1Id, 0 for none.
    std::function<long long()> chooseBill;

  protected:
    std::optional<PdnSaved> checkAndSave(long long spId) override;
    void clearOwn() override;
    void modeShown(DocMode mode) override;
    void editBegun() override;
    std::optional<bool> ownKey(QLineEdit* box, const TypedKey& key) override;

  private:
    void buildHeader();
    void buildGrid();
    void connectQuantities();
    void showLines();
    void setOutput(long long bomId, const QString& number, long long prdId, const QString& name,
                   double opQty, int decimals);
    void batchSizeChanged();
    void quantitiesChanged();
    void quantityLeft();
    QString outputText(double value) const;
    BomDocument typedDocument() const;
    bool cellKey(int row, int column, const QKeyEvent& key);
    CommitAnswer commitCell(int row, int column, QString& text);
    void deleteLine(int row);
    bool billPicked() const { return bomId_ > 0; }

    const BomKind& kind_;
    QLabel* netCaption_ = nullptr;
    QList<BomGridLine> lines_;
    std::unique_ptr<BomLineEntry> entry_;
    long long bomId_ = 0;      // tag of TxtBomNo
    long long outPrdId_ = 0;   // tag of TxtProduct
    long long outUnitId_ = 0;  // tag of lblUnit
    double opQty_ = 0;         // tag of TxtQty: the bill's output quantity
    int intQtyDecimals_ = 0;
    bool asking_ = false;  // the zero quantity is being said
};

}  // namespace hal::production
