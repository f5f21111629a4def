/*
 * Runs the check, save and delete of a voucher through the kind's own hook where it has one and
 * through the shared routine otherwise. Each hook is tested by itself, so a kind may replace one
 * step and keep the others. The functions hold no state.
 */
#include "vouchers/voucher_steps.h"

#include "platform/write_result.h"

namespace hal::vouchers {

std::optional<Refusal> checkVoucherOfKind(Session& session, const VoucherKind& kind, Voucher& v,
                                          const std::function<QString()>& ownGroupType,
                                          WriteResult& st) {
    if (kind.hooks && kind.hooks->validate)
        return kind.hooks->validate(session, v, ownGroupType(), st);
    return ValidateVoucher(session, kind, v, st);
}

PostResult saveVoucherOfKind(Session& session, const VoucherKind& kind, const Voucher& v) {
    if (kind.hooks && kind.hooks->post) return kind.hooks->post(session, v);
    return PostVoucher(session, kind, v);
}

bool deleteVoucherOfKind(Session& session, const VoucherKind& kind, const Voucher& v,
                         WriteResult& told) {
    if (!kind.hooks || !kind.hooks->remove) {
        const WriteResult st = DeleteVoucher(session, kind, v);
        told.take(st);
        return bool(st);
    }
    const WriteResult removed = kind.hooks->remove(session, v.file1Id);
    if (removed) {
        told.take(removed);
        return true;
    }
    // A failure that left the voucher in place keeps it on screen; one that
    // found it gone resets the window.
    told.noteFailure(removed);
    // Only the outcome of the load counts; what it fills in is dropped. A voucher that still loads
    // was not removed, so the answer is then false.
    Voucher still;
    WriteResult read;
    const bool stands = LoadVoucher(session, kind, v.file1Id, still, read);
    told.take(read);
    return !stands;
}

}  // namespace hal::vouchers
