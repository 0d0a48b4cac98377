// rovivar-cli's start on POSIX: its arguments are bytes, as given.
#include "cli/cli_main.h"

int main(int argc, char** argv) {
  return rovivar::CliMain(std::vector<std::string>(argv + 1, argv + argc));
}
