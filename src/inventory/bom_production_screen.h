// The issue-to-production and receive-from-production windows driven by a
// bill of material: one window for both kinds, made for the kind the menu
// item hands over. The bill's button takes the inputs of one output quantity; the batch size, the
// quantities produced and rejected and the quantity scale them. A receipt has no lines: its save
// consumes the bill's inputs (and, with the automatic-issue switch, books their issue). The
// production windows' shared parts serve it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "production/bom_document.h"
#include "production/production_document.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class PartyFields;
class Prompter;
class Session;

namespace production {

class frmIsuPdnBOM : public QWidget {
    Q_OBJECT
  public:
    frmIsuPdnBOM(Session& session, int prdnDocId, QWidget* parent = nullptr);
    ~frmIsuPdnBOM() override;

    QLineEdit* TxtDocPrefix = nullptr;
    QLineEdit* TxtDocNo = nullptr;
    QDateEdit* DTPDate = nullptr;
    QLineEdit* TxtParty = nullptr;
    QComboBox* CboParty = nullptr;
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
    QLineEdit* txtRmk = nullptr;
    QLabel* LblNet = nullptr;
    EntryGrid* fgExtra = nullptr;

    const BomKind& kind() const { return kind_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* Fg() const { return frame_->grid(); }
    DocumentController& controller() { return *doc_; }
    const QList<BomGridLine>& lines() const { return lines_; }
    long long lngTrnId() const { return lngTrnId_; }
    bool blnSaved() const { return blnSaved_; }

    // ShowBomDocument: the saved document in the window, viewing.
    void showDocument(long long spId);
    // Save and Save and Print.
    void save(bool print);
    // The bill's button: the chosen bill's lines and output.
    void pickBill();

    // The bill picker, replaceable by tests: the chosen BOM1Id, 0 for none.
    std::function<long long()> chooseBill;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildGrid();
    void buildController();
    void connectQuantities();
    void resetScreen();
    void cancel();
    void edit();
    void print();
    bool onCommand(DocCommand command);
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

    Session& session_;
    Prompter& prompter_;
    const BomKind& kind_;
    PdnSettings settings_;
    DocumentFrame* frame_ = nullptr;
    QLabel* netCaption_ = nullptr;
    QList<BomGridLine> lines_;
    std::unique_ptr<BomLineEntry> entry_;
    std::unique_ptr<DocumentController> doc_;
    std::unique_ptr<PartyFields> partyFields_;
    long long lngTrnId_ = 0;
    long long bomId_ = 0;      // tag of TxtBomNo
    long long outPrdId_ = 0;   // tag of TxtProduct
    long long outUnitId_ = 0;  // tag of lblUnit
    double opQty_ = 0;         // tag of TxtQty: the bill's output quantity
    int intQtyDecimals_ = 0;
    bool blnNewDoc_ = false;
    bool blnSaved_ = false;
    bool asking_ = false;  // the zero quantity is being said
};

}  // namespace production
}  // namespace hal
