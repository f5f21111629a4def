// The order window's line grid: its columns by the kind (the sales order's
// 28, the purchase order's 33), the product and unit looked up by code or
// name, the gates of a key on a cell, the commit of a cell by the sales or
// the purchase rules, the row check and the removal of a line. The header
// boxes it reads (open quantity, the date, the party) and what follows a
// changed line (the footer, the cess of the first product) stay the
// window's.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "orders/order_lines.h"
#include "orders/order_purchase_lines.h"
#include "platform/entry_grid.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace hal {

class DocumentFrame;
class Prompter;
class Session;

namespace orders {

struct OrderKind;
struct OrderSettings;

class OrderLineGrid {
  public:
    // What the grid reads of the window around it, and tells it.
    struct Window {
        QWidget* window = nullptr;       // where a refusal's focus is found
        DocumentFrame* frame = nullptr;  // the grid, and whether an order is entered
        QCheckBox* open = nullptr;       // "Open Quantity"
        QDateEdit* date = nullptr;       // the order's date
        QLineEdit* party = nullptr;      // the party, by its tag
        std::function<bool()> linked;    // the lines came from links
        std::function<bool()> showing;   // the display writes the grid: no row check
        std::function<void()> changed;   // a line changed: the footer follows
        // A product was entered: the education cess follows the first line's.
        std::function<void()> productEntered;
        // A key reached a line's cell: the cess follows its rate again.
        std::function<void()> cellKeyed;
    };

    // `settings` are the window's, read after the grid is built.
    OrderLineGrid(Session& session, Prompter& prompter, const OrderKind& kind,
                  const OrderSettings& settings, Window around);

    EntryGrid* grid() const;
    // The titles, column kinds, editors and hidden columns of the kind, and
    // the grid's checks.
    void build();
    // The product, unit and (for a sales order that lists codes) code lists.
    void fillLists();

    OrderLine lineAt(int row) const;
    // The rows with a product.
    QList<OrderLine> lines() const;
    // The lines written into the grid, one empty row after them.
    void show(const QList<OrderLine>& lines);
    // The purchase rules of the order as the window holds it.
    PurchaseRules purchaseRules() const;

  private:
    bool purchase() const;
    void buildPurchase();
    void buildSales();
    void writeLine(int row, const OrderLine& line);
    bool lineKey(int row, int column);
    CommitAnswer commitLine(int row, int column, QString& text);
    CommitAnswer commitSalesCell(int row, int column, QString& text);
    CommitAnswer commitPurchaseCell(int row, int column, QString& text);
    bool enterProduct(int row, long long prdId, const QString& code, const QString& name);
    void dropProduct(int row, int column);
    void deleteLine(int row);
    // A changed line written back, and the footer after it.
    CommitAnswer lineChanged(int row, const OrderLine& line);

    Session& session_;
    Prompter& prompter_;
    const OrderKind& kind_;
    const OrderSettings& settings_;
    Window around_;
};

}  // namespace orders
}  // namespace hal
