// rovivar: the window program. It takes no command line; its album lies
// in Files and CD beside the executable.
#include <cstdio>
#include <stdexcept>

#include "app/program_folder.h"
#include "window/main_window.h"

int main() {
  std::string folder;
  try {
    folder = rovivar::ProgramFolder();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "rovivar: cannot find the program's folder: %s\n",
                 e.what());
    return 1;
  }
  return rovivar::RunMainWindow(folder);
}
