/*
 * Keeps the first failure of a routine together with the notes gathered on its way, and turns both
 * into what the user is told. A result changes to failed only while it is still ok, so a caller
 * may go on reporting further failures without losing the first cause. Notes are added whatever
 * the state.
 */
#include "platform/write_result.h"

namespace hal {

void WriteResult::fail(const DbError& e) {
    if (!ok) return;  // the first failure is the one to report
    ok = false;
    error = e;
}

void WriteResult::fail(const UserMessage& m) {
    if (!ok) return;
    ok = false;
    error.number = -1;
    error.description = m.text;
    report = m;
}

void WriteResult::failDeleted() {
    if (!ok) return;
    ok = false;
    deletedMeanwhile = true;
}

void WriteResult::refuse(const QString& text) {
    if (!ok) return;
    ok = false;
    refusal = text;
}

void WriteResult::take(const WriteResult& inner) {
    // Notes come over before the early return, so they survive when inner succeeded or this result
    // has already failed.
    notes += inner.notes;
    if (inner.ok || !ok) return;
    ok = false;
    deletedMeanwhile = inner.deletedMeanwhile;
    error = inner.error;
    report = inner.report;
    refusal = inner.refusal;
}

void WriteResult::noteFailure(const WriteResult& inner, const QString& title, MsgIcon icon) {
    notes += inner.notes;
    if (!inner.ok) notes.append(inner.shownAs(title, icon));
}

UserMessage WriteResult::shownAs(const QString& title, MsgIcon icon) const {
    return report ? *report : UserMessage{message(), title, icon};
}

QString WriteResult::message() const {
    if (ok) return {};
    if (!refusal.isEmpty()) return refusal;
    if (deletedMeanwhile) return kDeletedMeanwhileMessage;
    return report ? report->text : saveErrorMessage(error);
}

void WriteResult::show(Prompter& prompter, const QString& title, MsgIcon icon) const {
    for (const UserMessage& m : notes) m.showOn(prompter);
    if (!ok) shownAs(title, icon).showOn(prompter);
}

}  // namespace hal
