// The subcommand the Windows build does not have yet, extract: it is left
// out of the help, takes whatever follows it, and says in one line that it
// is not in this build, with a failure's status, so that a script learns
// as much.
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/console.h"

namespace rovivar {

Command AddExtractCommand(CLI::App& cli) {
  CLI::App* extract = cli.add_subcommand("extract", "");
  extract->group("");  // not in the help
  extract->set_help_flag();
  extract->prefix_command();
  return {extract, [](const Env&) {
            Message(
                "extract is not in the Windows build yet; the Linux build "
                "extracts albums");
            return kExitFailed;
          }};
}

}  // namespace rovivar
