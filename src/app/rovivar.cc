// rovivar: the window program. Its album lies in Files and CD beside the
// executable, or on Linux in the folder its command line names.
#include <cerrno>
#include <cstdio>
#include <string>

#include "app/program_folder.h"
#include "env/default_env.h"
#include "platform/file.h"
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
    const std::string reason =
        rovivar::SystemReason(std::error_code(errno, std::generic_category()));
    std::fprintf(stderr, "rovivar: standard output: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
