// The voucher routines as a kind runs them: where the kind's row brings a
// step of its own (the excise challan's checks, save and delete), that step,
// else the accounting voucher's. The windows call these and never choose.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "vouchers/voucher_model.h"
#include "vouchers/voucher_save.h"

namespace hal {
class Session;
struct WriteResult;
}  // namespace hal

namespace hal::vouchers {

// The checks before a save. `ownGroupType` answers the own account's group
// type; it is asked only by a kind whose checks weigh it.
std::optional<Refusal> checkVoucherOfKind(Session& session, const VoucherKind& kind, Voucher& v,
                                          const std::function<QString()>& ownGroupType,
                                          WriteResult& st);

// The save of a checked voucher.
PostResult saveVoucherOfKind(Session& session, const VoucherKind& kind, const Voucher& v);

// The delete of a saved voucher; what it told (and a failure) in `told`,
// for the window to show once. True when the voucher is gone, so that the
// window resets: deleted, or for a kind with a delete of its own, deleted
// meanwhile by another copy (its failure told, the voucher no more readable).
bool deleteVoucherOfKind(Session& session, const VoucherKind& kind, const Voucher& v,
                         WriteResult& told);

}  // namespace hal::vouchers
