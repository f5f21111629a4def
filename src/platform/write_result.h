// What a write or any other action of the program's logic hands back: ok, or
// the first thing that went wrong, for the caller to show once.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

// The outcome of a write: ok, or the first thing that went wrong. A write
// that fails leaves the caller's transaction to be rolled back.
struct WriteResult {
    bool ok = true;
    bool deletedMeanwhile = false;  // the row was gone when it was written again
    DbError error;
    // Set when the failure has a report of its own (the query routines'
    // library form); else the save-failure form of `error` is the message.
    std::optional<UserMessage> report;
    QString refusal;  // a rule of the program refused the write; the text says which
    // What the routine told the user on its way, in order, whether or not it
    // then failed (a setting it could not read and did without, a date it
    // moved): shown before the failure.
    QList<UserMessage> notes;

    void fail(const DbError& e);
    void fail(const UserMessage& m);
    void failDeleted();
    void refuse(const QString& text);
    void note(const UserMessage& m) { notes.append(m); }
    // Takes over another result's notes and, when it failed, its failure.
    void take(const WriteResult& inner);
    // Takes over another result's notes and keeps its failure, if any, as
    // one more note (shown as `show` would show it with this title and
    // icon): for a step that told its failure and went on.
    void noteFailure(const WriteResult& inner, const QString& title = kTitleInformation,
                     MsgIcon icon = MsgIcon::Information);
    // What the user is told.
    QString message() const;
    // The failure as `show` shows it with this title and icon: its own
    // report when it has one.
    UserMessage shownAs(const QString& title = kTitleInformation,
                        MsgIcon icon = MsgIcon::Information) const;
    // Shows the notes, then the failure once on the caller's prompter, in its
    // own report form when it has one, else with the caller's title and icon.
    void show(Prompter& prompter, const QString& title = kTitleInformation,
              MsgIcon icon = MsgIcon::Information) const;
    explicit operator bool() const { return ok; }
};

// Why a check refused what was typed, before a save or any other action:
// the message to show, the control to take the focus after it (its
// objectName; empty leaves the focus where it is) and the grid row at fault
// (from 0; -1 for none). Checks answer std::optional<Refusal>: nothing when
// they pass.
struct Refusal {
    UserMessage message;
    QString focus{};
    int row = -1;

    // A failure met while checking (a read that failed), refused as `show`
    // would tell it with this title and icon.
    static Refusal of(const WriteResult& failed, const QString& title = kTitleInformation,
                      MsgIcon icon = MsgIcon::Information, const QString& focus = {},
                      int row = -1) {
        return {failed.shownAs(title, icon), focus, row};
    }
};

}  // namespace hal
