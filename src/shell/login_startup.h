// What the main window does before anyone works: provide the database files
// the program needs and choose the first screen.
#pragma once

#include <QString>

#include "platform/write_result.h"

namespace hal {

class Session;

enum class StartupFiles {
    Ready,
    NoSettings,  // the settings list no start-up file: the program must end
    Failed,      // a file could not be provided (st says which)
};

// Makes the shipped database files that are missing, then copies each missing
// start-up file that the settings database lists (Files, MdlId 16) from its
// source. Names in the list are plain file names of the data folder. What
// stops the program fails st.
StartupFiles ProvideSettingFiles(Session& session, WriteResult& st);

// Secures the passwords that an older system file keeps in the clear
// (SecureStoredPasswords), once the system connections are open. Where that
// needs a write and the data folder cannot be written, the companies still
// open to view: a note says so. Any other failure fails.
WriteResult SecurePasswordsAtStart(const Session& session);

enum class FirstScreen { Login, CompanyCreation, CompanySelection };

// The login when a company is selected, else company creation when there is
// no company, else company selection. Needs cnSys open. A company list that
// cannot be read fails st with the library's report.
FirstScreen ChooseFirstScreen(const Session& session, WriteResult& st);
// Select Company: creation when there is no company, else selection.
FirstScreen ChooseCompanyScreen(const Session& session, WriteResult& st);

}  // namespace hal
