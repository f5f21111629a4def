// "Search for Voucher": the pickers of the voucher screens, on the shared
// search picker. frmSearchVchrVQ lists number, date and the account of each
// voucher's first line; the older frmSearchVchr (cash deposits and
// withdrawals) lists number and date only.
#pragma once

#include <QList>

#include "platform/doc_search_screen.h"
#include "vouchers/voucher_save.h"

class QWidget;

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::vouchers {

enum class VoucherPicker { WithAccount, Older };

// The picker's shape for a kind: columns "Voucher No", "Voucher Date",
// "Vchr Id", "Date" (and "Account"), and the kind's message when empty.
SearchPickLayout voucherSearchLayout(int docId, VoucherPicker picker);
// The picker's rows: "PV  1", "05/Jan/2018", the id, "2018/01/05" (and the account).
QList<SearchPickRow> voucherPickRows(const QList<VoucherSearchRow>& rows, VoucherPicker picker);

// Shows the picker for the vouchers of the kind; the chosen File1Id, 0 when
// cancelled or there is none.
long long PickVoucher(Session& session, int docId, VoucherPicker picker, Prompter& prompter,
                      QWidget* parent);

}  // namespace hal::vouchers
