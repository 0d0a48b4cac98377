// rovivar-cli's start on Windows: its arguments come in wide characters,
// so that any path survives, and go on in UTF-8.
#include "cli/cli_main.h"
#include "env/default_env.h"
#include "platform/unicode_win32.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(rovivar::Narrow(argv[i]));
  const rovivar::DefaultEnv env;
  return rovivar::CliMain(env.env(), args);
}
