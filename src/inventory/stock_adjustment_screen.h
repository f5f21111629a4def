// "Shortage of Stock" (FrmShortStk) and "Excess Of Stock" (FrmExcsStk): one
// window on the shared document frame, its kind (82 or 83) deciding where the
// two differ; and "Search for Stock" (frmSearchStk), the search picker's
// layout of the stock documents of a kind.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/doc_search_screen.h"
#include "stock/stock_adjustment.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace hal {

class DocumentController;
class DocumentFrame;
class EntryGrid;
class Prompter;
class Session;
enum class CommitAnswer;

SearchPickLayout stockSearchLayout();
// "SH  5", "10/May/2023", the id.
QList<SearchPickRow> stockPickRows(const QList<StockDocRow>& rows);
// Shows "Search for Stock" for the kind's documents of the year; the chosen
// SF1Id, 0 when cancelled, closed or there is none ("There is no Stock
// Information.").
long long PickStockDocument(const Session& session, int docId, Prompter& prompter, QWidget* parent);

class FrmStockAdjustment : public QWidget {
    Q_OBJECT
  public:
    FrmStockAdjustment(Session& session, int docId, QWidget* parent = nullptr);
    ~FrmStockAdjustment() override;

    const StockAdjustmentKind& kind() const { return kind_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const;
    // The document on the screen (0 when none) and the one Print prints.
    long long lngSF1Id() const { return sf1Id_; }
    long long lngTemp() const { return lngTemp_; }
    void showSaved(long long sf1Id);

    QLineEdit* TxtDocPrefix;
    QLineEdit* TxtDocNo;
    QDateEdit* DTPDate;
    QPushButton* cmdPrint;

  private:
    void buildHeader();
    void buildGrid();
    void buildController();
    void cancel();
    // The prefix and number the document on the screen is stored under;
    // both empty when none is shown.
    void showStoredNumber();
    void fillLines(const StockAdjustment* doc);
    QList<StockAdjustmentLine> linesOnScreen() const;
    void save(bool print);
    void print();

    bool cellKey(int row, int column);
    CommitAnswer commitCell(int row, int column, QString& text);
    CommitAnswer productChosen(int row, bool byCode, const QString& text);
    void fillLine(int row, long long prdId);
    void emptyProduct(int row);
    QString qtyText(double qty) const;
    QString proposedRateText(double rate) const;
    long long productByName(const QString& name);
    void fillProductList();

    Session& session_;
    Prompter& prompter_;
    const StockAdjustmentKind& kind_;
    DocumentFrame* frame_;
    std::unique_ptr<DocumentController> doc_;
    long long sf1Id_ = 0;
    long long lngTemp_ = 0;
    int productListener_ = 0;
};

}  // namespace hal
