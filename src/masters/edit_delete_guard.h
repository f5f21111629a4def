// The edit/delete password asked before a guarded edit or delete of a master.
#pragma once

#include <QString>

namespace hal {

class Prompter;
class Session;

namespace masters {

inline const QString kEditDeletePrompt = QStringLiteral("&Password for edit / delete?");
inline const QString kEditDeleteTitle = QStringLiteral("Edit / Delete Passward");

// Asks for the company's edit/delete password; true when it was typed right.
// Closing the box counts as an empty entry.
bool CheckEditDeletePassword(Session& session, Prompter& prompter);

}  // namespace masters
}  // namespace hal
