// The order window's footer grids: the terms and conditions (a term picked
// by its name from the master, then its value, which may not stay blank)
// and the company's extra fields of the kind, each value checked by its
// field's rule.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "orders/order_display.h"
#include "platform/entry_grid.h"

class QWidget;

namespace hal {

class Prompter;
class Session;

namespace orders {

class OrderTermGrids {
  public:
    // What the grids read of the window around them, and tell it.
    struct Window {
        std::function<bool()> editing;  // an order is entered
        std::function<bool()> showing;  // the display writes the grids: no row check
        std::function<void()> changed;  // a term went: the footer follows
    };

    // The grids are made in `area`, named fgTerm and fgExtra.
    OrderTermGrids(Session& session, Prompter& prompter, QWidget* area, Window around);

    EntryGrid* terms() const { return terms_; }
    EntryGrid* fields() const { return fields_; }

    // The term names the term column lists.
    void fillLists();
    void showTerms(const QList<ShownTerm>& terms);
    void showFields(const QList<ShownField>& fields);
    // The terms picked (with an id) and every field's value, for the save.
    QList<StoredOrderTerm> storedTerms() const;
    QList<ShownField> fieldValues() const;

  private:
    void buildTerms();
    void buildFields();
    bool termKey(int row, int column);
    CommitAnswer commitTerm(int row, int column, QString& text);
    CommitAnswer commitField(int row, QString& text);

    Session& session_;
    Prompter& prompter_;
    Window around_;
    EntryGrid* terms_;
    EntryGrid* fields_;
};

}  // namespace orders
}  // namespace hal
