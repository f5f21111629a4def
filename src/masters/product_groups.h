// Main groups and sub groups of the product hierarchy: reading one for its
// dialog, the checks before a save, the save, and the deletes of the tree.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

struct MainGroupData {
    long long id = 0;  // 0 while adding
    QString name;
    QString code;
    QString remark;
};

struct SubGroupData {
    long long id = 0;  // 0 while adding
    long long mainId = 0;
    QString mainName;
    QString name;
    QString code;
    QString remark;
};

// A main group as the sub group dialog lists it.
struct MainGroupRef {
    long long id = 0;
    QString name;
    QString code;
};

// The selected company's main groups by name.
QList<MainGroupRef> ReadMainGroups(const Session& session);
std::optional<MainGroupRef> ReadMainGroupRef(const Session& session, long long mainId);

std::optional<MainGroupData> ReadMainGroup(const Session& session, long long id);
std::optional<SubGroupData> ReadSubGroup(const Session& session, long long id);

// Nothing when the group may be saved; otherwise its refusal ("Validation
// message") and the box to focus. A group being edited is not its own
// duplicate; a duplicate check that cannot be read is a note of `told`,
// shown before the refusal, and counts as none.
std::optional<Refusal> ValidateMainGroup(const Session& session, const MainGroupData& g,
                                         WriteResult& told);
std::optional<Refusal> ValidateProductGroup(const Session& session, const SubGroupData& g,
                                            WriteResult& told);

// Adds (id 0) or rewrites the row in one transaction; the row's id, or 0
// when st failed.
long long SaveMainGroup(Session& session, const MainGroupData& g, WriteResult& st);
long long SaveProductGroup(Session& session, const SubGroupData& g, WriteResult& st);

bool MainGroupHasNoGroups(const Session& session, long long mainId, WriteResult& st);
bool GroupHasNoProducts(const Session& session, long long groupId, WriteResult& st);

enum class DeleteOutcome { Deleted, Refused, Cancelled, Failed };

// What a master's delete or save that asks the user on its way ends in, and
// what is left to tell: a refusal or the write's failure (with any note
// before it), for the caller to show once. What comes before the question
// (a check that could not be read) is shown on the prompter as it comes.
template <typename Outcome>
struct AskedResult {
    Outcome outcome{};
    WriteResult st;
};
using DeleteResult = AskedResult<DeleteOutcome>;

// The checks, the question and the delete of the tree's Delete Main and
// Delete Sub commands.
DeleteResult DeleteMainGroup(Session& session, long long mainId, Prompter& prompter);
DeleteResult DeleteSubGroup(Session& session, long long groupId, Prompter& prompter);

}  // namespace hal
