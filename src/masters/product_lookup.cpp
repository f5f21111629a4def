/*
 * Turns the text typed in a document line's cell into a master's id, or into a refusal holding the
 * message to show. The four look-ups go through lookTyped, which settles blank text, failed reads
 * and unknown texts in one way, so each adds just its message and its query. Messages are handed
 * back to the caller and not shown here.
 */
#include "masters/product_lookup.h"

#include "core/query.h"
#include "core/session.h"
#include "masters/master_lookups.h"
#include "masters/product_from_entry.h"

namespace hal {

namespace {

QString withTyped(const QString& head, const QString& typed, TypedBreak brk) {
    return head + (brk == TypedBreak::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n")) + typed;
}

// Runs the read of a typed text: nothing typed is no id; an unknown text,
// or one whose read failed, refuses.
template <class Read>
Looked lookTyped(const QString& text, const UserMessage& missing, Read read) {
    Looked found;
    // Returns before the read runs: id stays 0 and there is no refusal, so the result still
    // converts to true.
    if (text.trimmed().isEmpty()) return found;
    found.id = read(found.read);
    if (!found.read || found.id <= 0) {
        // A failed read may have left an id behind; a refused result must not carry one.
        found.id = 0;
        found.refusal = Refusal{missing, {}, -1};
    }
    return found;
}

}  // namespace

QString productNotFoundMessage(const QString& typed, TypedBreak brk) {
    return withTyped(kProductNotFoundHead, typed, brk);
}

QString unitNotFoundMessage(const QString& typed, TypedBreak brk, const QString& head) {
    return withTyped(head, typed, brk);
}

Looked lookProductByCode(const Session& session, const QString& code) {
    return lookTyped(code, {kNoProductWithCode, kTitleValidation, MsgIcon::Information},
                     [&](WriteResult& st) { return productIdByCode(session, code, st); });
}

Looked lookProductByName(const Session& session, const QString& name, TypedBreak brk) {
    return lookTyped(name,
                     {productNotFoundMessage(name, brk), kTitleInformative, MsgIcon::Information},
                     [&](WriteResult& st) { return FindProductByName(session, name, st); });
}

Looked lookUnit(const Session& session, const QString& text, TypedBreak brk, UnitMatch match,
                const QString& head) {
    Looked found = lookTyped(
        text, {unitNotFoundMessage(text, brk, head), kTitleInformative, MsgIcon::Information},
        [&](WriteResult& st) -> long long {
            const long long id = unitIdByShortName(session, text, st);
            // The name is tried only after a clean read that found no short name. A failed read
            // stops here, so that the second query does not follow it.
            if (id > 0 || !st || match == UnitMatch::ShortName) return id;
            return static_cast<long long>(GetSqlNumber(
                session.cnMst,
                QStringLiteral("Select UnitId from UnitMst where upper(trim(UnitName)) "
                               "= ? order by UnitId"),
                {text.trimmed().toUpper()}, st));
        });
    // Runs after the id is settled: a failure here is reported in found.read, but the id stands
    // and no refusal is added.
    if (match == UnitMatch::ShortOrName && found.id > 0)
        found.shown = GetSqlText(session.cnMst,
                                 QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                                 {found.id}, found.read);
    return found;
}

Looked lookPack(const Session& session, const QString& text, bool asTyped) {
    return lookTyped(
        text, {kPackNotFound, kPackNotFoundTitle, MsgIcon::Information}, [&](WriteResult& st) {
            // With asTyped, " Box" answers 0 without a read and is refused as unknown, while "Box"
            // is looked up.
            return asTyped && text != text.trimmed() ? 0 : packIdByType(session, text, st);
        });
}

}  // namespace hal
