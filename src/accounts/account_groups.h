// Account groups (ActGrpMst of the company masters file): reading one, the
// checks before a save, the save and the delete with its refusals.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/prompter.h"

namespace hal {

struct AccountGroup {
    long long id = 0;
    QString code;
    QString name;
    QString type;  // ActGrpType; empty while none is chosen
    bool trading = false;
};

// The id New proposes: the largest ActGrpId plus one, 31 at least; 0 after a
// failure (reported in *st when given).
long long ProposedGroupId(const YearContext& session, WriteResult* st = nullptr);

// The group by id on the second masters connection; nothing when it is gone.
std::optional<AccountGroup> ReadAccountGroup(const YearContext& session, long long id);

// The first check that refuses the group, in the screen's order: the name,
// a duplicate name, a duplicate code (an empty code that another group
// shares asks for a code), the type. Names and codes are compared trimmed
// and in upper case, within the company, leaving out the group itself.
// Nothing with st failed (the library's report) when a check cannot be read:
// the group is not saved then.
std::optional<Refusal> CheckAccountGroup(const YearContext& session, const AccountGroup& g,
                                         WriteResult& st);

struct GroupSave {
    WriteResult result;
    std::optional<Refusal> refusal;  // a check refused the group taken anew
    long long id = 0;                // the saved group's id
};

// Adds (adding) or rewrites the group in one transaction. A new group whose
// id another user took meanwhile gets a fresh id, and the checks run again
// (a check that cannot be read fails the result).
GroupSave SaveAccountGroup(const YearContext& session, const AccountGroup& g, bool adding);

// Why the group may not be deleted: accounts under it (in any company of the
// file), or a reserved id. Nothing when it may, or with st failed (the
// library's report) when the accounts cannot be read: it may not be deleted
// then.
std::optional<Refusal> GroupDeleteRefusal(const YearContext& session, long long id,
                                          WriteResult& st);

// Deletes the group in one transaction, its refusals checked again there. A
// group already gone is a refusal with the "search again" text.
WriteResult DeleteAccountGroup(const YearContext& session, long long id);

}  // namespace hal
