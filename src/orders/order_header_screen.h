// The order window's header: the boxes of the kind placed in their Enter
// order (the sales order's with its customer, consignee, excisable goods
// and chapter head; the purchase order's with "Suspend this PO"), the
// account pairs found by code or name, the header's lists, and the header
// shown from a stored order and read into the order's form. The boxes are
// the window's named members; the window's key filter watches the typed
// ones.
#pragma once

#include <memory>

namespace hal {

class PartyFields;
class Prompter;
class Session;

namespace orders {

class OrderWindow;
struct OrderForm;
struct StoredOrder;

class OrderHeader {
  public:
    OrderHeader(Session& session, Prompter& prompter, OrderWindow& window);
    ~OrderHeader();

    // Places the boxes and binds the account pairs.
    void build();
    // The accounts, types, excisable goods and chapter heads listed.
    void fillLists();
    // The accounts and lists as a new order starts.
    void reset();
    // The stored order's header (all but its number, date and remarks).
    void show(const StoredOrder& order);
    // The header into the order's form (all but its number and date).
    void read(OrderForm& form) const;

  private:
    bool sales() const;

    Session& session_;
    Prompter& prompter_;
    OrderWindow& w_;
    std::unique_ptr<PartyFields> partyFields_;
};

}  // namespace orders
}  // namespace hal
