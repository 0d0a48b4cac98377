// rovivar-cli: the album maker without a window, and the tools around it,
// as subcommands. Without one it makes the image of FOLDER, as it always
// has, so that existing scripts go on working.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "album/album.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/help_format.h"

namespace rovivar {

const CLI::Validator kNotEmpty(
    [](std::string& value) {
      return value.empty() ? std::string("an empty name names nothing")
                           : std::string();
    },
    "");

namespace {

int Main(int argc, char** argv) {
  CLI::App cli(
      "Makes CD images for a disc player that reads pictures and sound out "
      "of audio tracks, and prepares, checks and reads them back. Each "
      "subcommand's --help says more.",
      "rovivar-cli");
  UseHelpFormat(cli);
  cli.set_version_flag("--version", "rovivar-cli " ROVIVAR_VERSION,
                       "print the version and exit");
  cli.require_subcommand(0, 1);
  std::string folder = ".";
  cli.add_option("FOLDER", folder,
                 "without a subcommand: the album to make, as by make FOLDER "
                 "(a folder named like a subcommand is written ./make)")
      ->check(kNotEmpty);
  const std::vector<Command> commands = {
      AddMakeCommand(cli), AddPrepareCommand(cli), AddCheckCommand(cli),
      AddPreviewCommand(cli), AddExtractCommand(cli)};
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return FinishOutput(kExitDone);
  } catch (const CLI::CallForAllHelp&) {
    std::fputs(cli.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return FinishOutput(kExitDone);
  } catch (const CLI::CallForVersion& version) {
    Print(version.what());
    return FinishOutput(kExitDone);
  } catch (const CLI::ParseError& error) {
    Message(std::string(error.what()) + "\nRun with --help for more.");
    return kExitUsage;
  }
  try {
    for (const Command& command : commands) {
      if (command.parser->parsed()) return FinishOutput(command.run());
    }
    return FinishOutput(MakeAlbum(ProgramFolderForm(folder)));
  } catch (const std::bad_alloc&) {
    Message("out of memory");
  } catch (const std::exception& error) {
    // A subcommand reports the failures of its files itself; what reaches
    // here is a library that would not start or could not go on.
    Message(error.what());
  }
  return kExitFailed;
}

}  // namespace
}  // namespace rovivar

int main(int argc, char** argv) { return rovivar::Main(argc, argv); }
