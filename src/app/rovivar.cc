// rovivar: the window program. Its album lies in Files and CD beside the
// executable, or on Linux in the folder its command line names.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/program_folder.h"
#include "env/default_env.h"
#include "window/main_window.h"

int main(int argc, char** argv) {
  const rovivar::DefaultEnv env;
  const rovivar::ProgramStart start =
      rovivar::ReadCommandLine(env.env().files, argc, argv);
  if (!start.folder.empty()) {
    return rovivar::RunMainWindow(env.env(), start.folder, start.opened);
  }
  if (start.exit_status != 0) {
    std::fputs(start.text.c_str(), stderr);
    return start.exit_status;
  }
  // Help or version asked for: a full disk or a closed pipe is a failure.
  if (std::fputs(start.text.c_str(), stdout) == EOF ||
      std::fflush(stdout) == EOF) {
    std::fprintf(stderr, "rovivar: standard output: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}
