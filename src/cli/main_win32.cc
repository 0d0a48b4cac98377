// rovivar-cli's start on Windows: its arguments come in wide characters,
// so that any path survives, and go on in UTF-8. Started on a console of
// its own, with no arguments, it says what it is and waits for a key.
#include <conio.h>
#include <windows.h>

#include "cli/cli_main.h"
#include "cli/console_stream.h"
#include "cli/lone_console.h"
#include "env/default_env.h"
#include "platform/unicode_win32.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(rovivar::Narrow(argv[i]));
  DWORD processes[2];
  if (rovivar::HowToStart(args, GetConsoleProcessList(processes, 2)) ==
      rovivar::Start::kExplainAndWait) {
    rovivar::WriteText(stdout, rovivar::kLoneConsoleWords);
    _getwch();
    return 0;
  }
  const rovivar::DefaultEnv env;
  return rovivar::CliMain(env.env(), args);
}
