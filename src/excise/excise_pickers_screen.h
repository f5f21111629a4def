// "Search Debit Entry" (frmSrchDbEnt) on the shared search picker: the debit
// entries of the year in the order of entry, answering an Ex1Id (0 when
// cancelled or empty); "&Ok" untouched answers the first row. The challans
// are vouchers and are picked by the voucher search ("Search for Voucher").
#pragma once

#include "platform/doc_search_screen.h"

class QWidget;

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::excise {

SearchPickLayout debitEntryPickLayout();
long long PickDebitEntry(Session& session, Prompter& prompter, QWidget* parent);

}  // namespace hal::excise
