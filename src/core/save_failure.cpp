/*
 * Turns the outcome of a failed write into the one message to show, testing its fields in a fixed
 * order and returning at the first that applies. Both routines that take a whole result try the
 * shared trouble check just before the general advice to save later, so that a cause which waiting
 * does not cure gets its own text.
 */
#include "core/save_failure.h"

namespace hal {

std::optional<UserMessage> SaveTroubleMessage(const DbError& e) {
    const QString trouble = troubleMessage(e);
    if (trouble.isEmpty()) return std::nullopt;
    return UserMessage{trouble, kTitleInformative, MsgIcon::Exclamation};
}

std::optional<UserMessage> SaveFailureMessage(const WriteResult& st, const QString& refusalTitle) {
    if (st.ok) return std::nullopt;
    // A refusal wins even when an error is set too.
    if (!st.refusal.isEmpty()) return UserMessage{st.refusal, refusalTitle, MsgIcon::Information};
    if (st.deletedMeanwhile)
        return UserMessage{kDeletedMeanwhileMessage, kAppTitle, MsgIcon::Exclamation};
    if (st.error.isConcurrency())
        return UserMessage{saveErrorMessage(st.error), kTitleSaveLater, MsgIcon::Information};
    if (st.report) return st.report;
    if (const auto trouble = SaveTroubleMessage(st.error)) return trouble;
    return UserMessage{
        saveErrorMessage(st.error) + QStringLiteral("\r\rPlease save this bill after some time."),
        kTitleInformative, MsgIcon::Exclamation};
}

// Does not test ok, so call it only for a failed result.
UserMessage MasterSaveFailure(const WriteResult& result, const QString& adviceBreak) {
    if (!result.refusal.isEmpty()) return {result.refusal, kTitleValidation, MsgIcon::Information};
    if (result.report) return *result.report;
    // Dropping the suffix's first character lets it stand alone.
    if (result.error.isConcurrency())
        return {kConcurrencySuffix.mid(1), kTitleSaveLater, MsgIcon::Information};
    if (const auto trouble = SaveTroubleMessage(result.error)) return *trouble;
    return {saveErrorMessage(result.error) + adviceBreak +
                QStringLiteral("Please save this bill after some time."),
            kTitleInformative, MsgIcon::Exclamation};
}

}  // namespace hal
