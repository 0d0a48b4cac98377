// On Windows the program's album is the folder of the executable; its
// command line holds only what Explorer passes for files dropped on the
// program's icon.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "album/album.h"
#include "app/program_folder.h"
#include "platform/file_system.h"
#include "platform/unicode_win32.h"

namespace rovivar {

ProgramStart ReadCommandLine(FileSystem& files, int, const char* const*) {
  ProgramStart start;
  std::string exe;
  try {
    exe = files.ProgramPath();
  } catch (const FileError& error) {
    start.exit_status = 1;
    start.text = std::string("rovivar: cannot find the program's folder: ") +
                 error.what() + "\n";
    return start;
  }
  // At the root of a drive ("D:\rovivar.exe") the folder keeps its
  // separator: "D:\".
  start.folder = FolderForm(exe.substr(0, exe.rfind('\\') + 1));
  // Wide, from the system: main's argv holds the names in the ANSI code
  // page, which loses letters beyond it.
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words) {
    for (int i = 1; i < count; ++i) start.opened.push_back(Narrow(words[i]));
    LocalFree(words);
  }
  return start;
}

}  // namespace rovivar
