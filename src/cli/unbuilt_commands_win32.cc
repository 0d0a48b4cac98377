// The subcommands the Windows build does not have yet. Each is left out of
// the help, takes whatever follows it, and says in one line that it is not
// in this build, with a failure's status, so that a script learns as much.
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/console.h"

namespace rovivar {
namespace {

Command Unbuilt(CLI::App& cli, const std::string& name,
                const std::string& instead) {
  CLI::App* command = cli.add_subcommand(name, "");
  command->group("");  // not in the help
  command->set_help_flag();
  command->prefix_command();
  return {command, [name, instead] {
            Message(name + " is not in the Windows build yet; " + instead);
            return kExitFailed;
          }};
}

}  // namespace

Command AddPrepareCommand(CLI::App& cli) {
  return Unbuilt(cli, "prepare",
                 "make the pictures 80 x 80 24-bit bitmaps and the clips "
                 "8-bit mono 44,100 Hz waves by hand, or use the Linux "
                 "build");
}

Command AddExtractCommand(CLI::App& cli) {
  return Unbuilt(cli, "extract", "the Linux build extracts albums");
}

}  // namespace rovivar
