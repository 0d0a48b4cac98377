// The folder that holds the running executable, as the platform reports
// it: no trailing separator, except at the root of a drive.
#ifndef ROVIVAR_APP_PROGRAM_FOLDER_H_
#define ROVIVAR_APP_PROGRAM_FOLDER_H_

#include <string>

namespace rovivar {

// Throws std::runtime_error when the platform cannot tell.
std::string ProgramFolder();

}  // namespace rovivar

#endif  // ROVIVAR_APP_PROGRAM_FOLDER_H_
