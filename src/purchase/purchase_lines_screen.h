// The purchase bill window's lines on the entry grid: its columns, the lists
// of its product, packing, unit, tax type and excise/ST columns, and the bill's
// rules on a key, a cell and a row (purchase_entry.h, purchase_lookups.h)
// with what they answer shown: a product, a code or an HSN code filling its
// line, a tax type taking the product's rate, an issued reel kept as it is.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "purchase/purchase_entry.h"
#include "purchase/purchase_lookups.h"
#include "purchase/purchase_model.h"
#include "purchase/purchase_save.h"
#include "trade/trade_line_rules_screen.h"
#include "trade/trade_window_part_screen.h"

namespace hal {

class PurchaseLines final : public TradeLineRules, private TradeWindowPart {
  public:
    // What the lines read of the bill on screen besides its fields.
    struct Bill {
        bool madeFromLink = false;  // its status says so
        bool linked = false;        // lines were drawn from links
    };

    // `fields` are the window's: the date, the party, the goods note and
    // the header quantity are read. `settings` are the window's, read at
    // its load.
    PurchaseLines(TradeWindow& window, TradeFields& fields, Session& session, Prompter& prompter,
                  purchase::PurchaseModel& model, const purchase::PurchaseSettings& settings,
                  std::function<Bill()> bill);

    // The grid's columns: their titles, kinds, editors, widths and hidden
    // ones.
    void setUpColumns();
    // The lists of the product, packing, unit, tax type and excise/ST
    // columns.
    void fillLists();
    // Enter on the grid meets the bill's own key rules first: false when the
    // bill takes no key (said why where it says).
    bool takesEnter();

    bool key(int row, int column) override;
    CommitAnswer commit(int row, int column, QString& text) override;
    bool valid(int row) override;
    bool filled(int row) const override;
    bool deletable(int row, int column) const override;
    void remove(int row) override { model_.KVGridRemRow(row); }

  private:
    // The products' list again (after one was added to the masters).
    void fillProducts();
    purchase::FillContext fillContext() const;
    purchase::KeyContext keyContext() const;
    bool enterProduct(int row, const QString& text);
    CommitAnswer leaveProduct(int row, const QString& text);
    QString listOpensOn(int row, int column);
    void enterTaxType(int row, const QString& text);
    void takeExciseSt(int row, const QString& text);

    purchase::PurchaseModel& model_;
    const purchase::PurchaseSettings& settings_;
    std::function<Bill()> bill_;
    QHash<QString, long long> productIds_;         // list text -> product
    QString lastTaxType_ = QStringLiteral("VAT");  // the tax-type list's entry shown last
    QString lastExciseSt_ = QStringLiteral("");    // the excise/ST list's entry chosen last
};

}  // namespace hal
