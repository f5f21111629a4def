// The order window's footer: the terms and extra-field grids side by side,
// the totals of the lines (the purchase order's with its cesses and packing
// charges), the education cess typed as a rate or as a value, and the
// remarks. The boxes it places and shows are the window's named members.
#pragma once

#include "orders/order_lines.h"

namespace hal {

class EntryGrid;
class Prompter;
class Session;

namespace orders {

class OrderWindow;

class OrderFooter {
  public:
    OrderFooter(Session& session, Prompter& prompter, OrderWindow& window);

    // Places the grids, the totals, the cess boxes and the remarks in the
    // frame's footer.
    void build(EntryGrid* terms, EntryGrid* fields);
    // The totals of the window's lines and the cess shown.
    void refresh();
    // The totals emptied.
    void clear();
    // The cess as a new order starts it, or as a stored order holds it
    // (shown with the order's lines).
    void startCess();
    void showCess(double rate, double value);
    // The cess value follows the rate again (a key on a line, open quantity
    // switched).
    void followRate();
    // The cess rate of the first line's product on the order's date.
    void followFirstProduct();
    // The cess value is typed only on an order with excise duty.
    void lockCessValue();

  private:
    Session& session_;
    Prompter& prompter_;
    OrderWindow& w_;
    Cess cess_;
};

}  // namespace orders
}  // namespace hal
