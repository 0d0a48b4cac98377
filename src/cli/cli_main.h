// rovivar-cli's start, apart from how each platform hands over its
// command line (main_posix.cc, main_win32.cc).
#ifndef ROVIVAR_CLI_CLI_MAIN_H_
#define ROVIVAR_CLI_CLI_MAIN_H_

#include <string>
#include <vector>

#include "env/env.h"

namespace rovivar {

// Runs the command line `args`, the program's name left out, each in
// UTF-8, with the services `env` hands it; returns the exit status.
int CliMain(const Env& env, std::vector<std::string> args);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_CLI_MAIN_H_
