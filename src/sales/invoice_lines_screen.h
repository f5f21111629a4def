// The sales invoice window's lines on the entry grid: its columns, the lists
// of its product, packing, unit and tax type columns, and the invoice's rules on a
// key, a cell and a row (invoice_entry.h, invoice_lookups.h, invoice_codes.h)
// with what they answer shown: a product or a code filling its line, packs
// or a packing counted into a quantity, a CT-3 certificate picked, a line
// removed.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "sales/invoice_entry.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_model.h"
#include "trade/trade_line_rules_screen.h"
#include "trade/trade_window_part_screen.h"

namespace hal {

class InvoiceLines final : public TradeLineRules, private TradeWindowPart {
  public:
    // What the lines read of the invoice on screen besides its fields.
    struct Invoice {
        std::function<int()> docId;         // the kind (intInvDocId)
        std::function<bool()> fromLinks;    // made from linked documents
        std::function<void()> listsFilled;  // a product added: the window's lists again
    };

    // `fields` are the window's: the date, the party, the header quantity
    // and the duty rate are read and shown.
    InvoiceLines(TradeWindow& window, TradeFields& fields, Session& session, Prompter& prompter,
                 sales::InvoiceModel& model, Invoice invoice);

    // The grid's columns for the invoice's kind and settings: their titles
    // (the additional column's by `adCol`, its caption), kinds, editors and
    // hidden ones.
    void setUpColumns(const QString& adCol);
    // The lists of the product, packing, unit and tax type columns.
    void fillLists();

    // What a line's rules read of the header: the date, the party and the
    // party's state.
    sales::LineContext lineContext() const;

    bool key(int row, int column) override;
    CommitAnswer commit(int row, int column, QString& text) override;
    bool valid(int row) override;
    bool filled(int row) const override;
    // A delivery challan's line (product -1) stays.
    bool deletable(int row, int column) const override;
    void remove(int row) override;

  private:
    void takeCt3(int row);
    bool enterProduct(int row, const QString& text);
    // The quantity rules' context: a document made from links, the stock
    // left for the invoice's date.
    sales::QuantityContext quantityContext() const;
    bool fromChallan() const;  // made from a delivery challan

    sales::InvoiceModel& model_;
    Invoice invoice_;
    QHash<QString, long long> productIds_;      // list text -> product
    QString lastTaxType_ = QStringLiteral("");  // the tax type list as last opened
};

}  // namespace hal
