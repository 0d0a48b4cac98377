// rovivar-cli's start on POSIX: its arguments are bytes, as given.
#include "cli/cli_main.h"
#include "env/default_env.h"

int main(int argc, char** argv) {
  const rovivar::DefaultEnv env;
  return rovivar::CliMain(env.env(),
                          std::vector<std::string>(argv + 1, argv + argc));
}
