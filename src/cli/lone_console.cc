#include "cli/lone_console.h"

namespace rovivar {

Start HowToStart(const std::vector<std::string>& args,
                 unsigned long console_processes) {
  // A Command Prompt or a batch file shares its console with the program.
  return args.empty() && console_processes == 1 ? Start::kExplainAndWait
                                                : Start::kRun;
}

const char kLoneConsoleWords[] =
    "rovivar-cli makes and checks a CD album from a Command Prompt, for\n"
    "example: rovivar-cli prepare PHOTOS -o ALBUM --make\n"
    "README.txt beside it says how, and rovivar-cli --help lists its\n"
    "commands. For the window with one button, start rovivar.exe.\n"
    "\n"
    "Press any key to close this window.\n";

}  // namespace rovivar
