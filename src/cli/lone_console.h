// rovivar-cli started on a console of its own, as Explorer starts it on a
// double-click: run as asked, it would make the album beside itself and
// close its window before anyone could read a word of what it did.
#ifndef ROVIVAR_CLI_LONE_CONSOLE_H_
#define ROVIVAR_CLI_LONE_CONSOLE_H_

#include <string>
#include <vector>

namespace rovivar {

enum class Start {
  kRun,             // the command line, as given
  kExplainAndWait,  // kLoneConsoleWords, then a key pressed
};

// How to start with `args` on a console that `console_processes` share,
// this one included (0 when it is not known).
Start HowToStart(const std::vector<std::string>& args,
                 unsigned long console_processes);

// What the program is and where to read more, for one who double-clicked
// it.
extern const char kLoneConsoleWords[];

}  // namespace rovivar

#endif  // ROVIVAR_CLI_LONE_CONSOLE_H_
