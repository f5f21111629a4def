// What the main window does before anyone works: provide the database files
// the program needs and choose the first screen.
#pragma once

#include <QString>

namespace hal {

class Prompter;
class Session;

enum class StartupFiles {
    Ready,
    NoSettings,  // the settings list no start-up file: the program must end
    Failed,      // a file could not be provided (after the message)
};

// Makes the shipped database files that are missing, then copies each missing
// start-up file that the settings database lists (Files, MdlId 16) from its
// source. Names in the list are plain file names of the data folder.
StartupFiles ProvideSettingFiles(Session& session, Prompter& prompter);

enum class FirstScreen { Login, CompanyCreation, CompanySelection };

// The login when a company is selected, else company creation when there is
// no company, else company selection. Needs cnSys open.
FirstScreen ChooseFirstScreen(const Session& session, Prompter& prompter);
// Select Company: creation when there is no company, else selection.
FirstScreen ChooseCompanyScreen(const Session& session, Prompter& prompter);

}  // namespace hal
