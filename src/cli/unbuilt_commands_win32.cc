// The subcommands the Windows build does not have, extract and burn: each
// is left out of the help, takes whatever follows it, and says in one line
// that it is not in this build, with a failure's status, so that a script
// learns as much.
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/console.h"

namespace rovivar {
namespace {

Command Unbuilt(CLI::App& cli, const std::string& name,
                const std::string& words) {
  CLI::App* command = cli.add_subcommand(name, "");
  command->group("");  // not in the help
  command->set_help_flag();
  command->prefix_command();
  return {command, [words](const Env&) {
            Message(words);
            return kExitFailed;
          }};
}

}  // namespace

Command AddExtractCommand(CLI::App& cli) {
  return Unbuilt(cli, "extract",
                 "extract is not in the Windows build yet; the Linux build "
                 "extracts albums");
}

Command AddBurnCommand(CLI::App& cli) {
  return Unbuilt(cli, "burn",
                 "burn is not in the Windows build; burn CD\\VEDA.cue as an "
                 "audio CD with a CD burning program (README.txt says how)");
}

}  // namespace rovivar
