// The album folder the window program works on: the folder that holds the
// program as it was started or, on Linux, the one its command line names.
// One implementation per platform.
#ifndef ROVIVAR_APP_PROGRAM_FOLDER_H_
#define ROVIVAR_APP_PROGRAM_FOLDER_H_

#include <string>
#include <vector>

namespace rovivar {

class FileSystem;

// What the window program is to do, as its command line asks.
struct ProgramStart {
  // The album folder, with no trailing separator except at the root;
  // empty when the program is to end at once with `exit_status`.
  std::string folder;
  int exit_status = 0;
  // What it prints then: the help or the version on standard output
  // (status 0), a message starting "rovivar: " on standard error (status
  // 2 for a usage error, 1 for any other).
  std::string text;
  // Pictures, sounds and folders to prepare into the album's Files once
  // the window is open, as a drop on it does.
  std::vector<std::string> opened;
};

// Linux takes `rovivar [ALBUM]`, -h or --help, and --version. Windows
// takes the paths Explorer passes for files dropped on the program's
// icon, if any. Without ALBUM the folder is the program's own. The
// program's path and the album are looked at through `files`.
ProgramStart ReadCommandLine(FileSystem& files, int argc,
                             const char* const* argv);

}  // namespace rovivar

#endif  // ROVIVAR_APP_PROGRAM_FOLDER_H_
