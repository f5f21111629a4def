// Removing a whole company, or one financial year of a company: its rows of
// NewMst and OldMst and its year data files.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

enum class RemoveOutcome {
    NothingChosen,  // no node chosen: nothing changed
    Declined,       // the question was answered No: nothing changed
    Removed,        // rows and year files gone; no company selected, nobody logged in
    FilesLeft,      // rows gone, but some year files could not be deleted (reported)
    Failed,         // nothing changed (reported)
};

// nodeKey: the chosen node's key, "N<company id>" or "O<year id>" (empty when
// none is chosen); parentKey: the key of a year node's company node.
//
// Asks first; then removes the rows in one transaction and, once it has
// committed, the year data files. Only plain file names inside the data folder
// are deleted, and never a file that a remaining year or any company's own
// files use. The session's company connections are closed before any file
// goes, and no company or year stays selected.
//
// The question goes to `asker`; what the removal tells after it (why nothing
// was chosen or removed, the files left, or "Company / Year Deleted." as a
// note) is in `told`, for the caller to show once.
struct Removal {
    RemoveOutcome outcome = RemoveOutcome::Removed;
    WriteResult told;
};
Removal RemoveCompanyOrYear(Session& session, const QString& nodeKey, const QString& parentKey,
                            Prompter& asker);

}  // namespace hal
