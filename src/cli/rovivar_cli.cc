// rovivar-cli: the album maker without a window, and the tools around it,
// as subcommands. Without one it makes the image of FOLDER, as it always
// has, so that existing scripts go on working.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "album/album.h"
#include "cli/cli_main.h"
#include "cli/close_word.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/console_stream.h"
#include "cli/help_format.h"
#include "cli/usage_error.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "version.h"

namespace rovivar {

const CLI::Validator kNotEmpty(
    [](std::string& value) {
      return value.empty() ? std::string("an empty name names nothing")
                           : std::string();
    },
    "");

namespace {

constexpr char kHelpWord[] = "help";

// The subcommand a word that names no folder was likely meant to be;
// empty when none is close.
std::string MeantSubcommand(const std::vector<Command>& commands,
                            const std::string& word) {
  std::vector<std::string> words = {kHelpWord};
  for (const Command& command : commands) {
    words.push_back(command.parser->get_name());
  }
  return ClosestWord(word, words);
}

// A usage error, which makes nothing, with the program's short usage.
int UsageError(const CLI::App& cli, const std::string& what) {
  Message(what + "\n" + HelpFormat().make_usage(&cli, cli.get_name()) +
          "Run with --help for more.");
  return kExitUsage;
}

std::string NoSuchFolder(const std::string& folder) {
  return folder + ": no such folder to make, nor a subcommand";
}

// The short form, FOLDER alone, makes FOLDER; a word that names no folder
// there is taken for a mistyped subcommand, and a bare call in a folder
// that is no album for someone who does not know the program yet. Both
// are usage errors, which make nothing: kExitUsage, or kExitDone to go on.
int CheckShortForm(FileSystem& files, const CLI::App& cli,
                   const std::vector<Command>& commands, bool folder_given,
                   const std::string& folder) {
  if (!folder_given) {
    if (files.Probe(Album(".").files_folder()).NameTaken()) return kExitDone;
    return UsageError(
        cli,
        "the current folder holds no Files folder, so it is no album to "
        "make; give the album's folder, or a subcommand");
  }
  if (files.Probe(folder).NameTaken()) return kExitDone;
  const std::string meant = MeantSubcommand(commands, folder);
  return UsageError(
      cli, NoSuchFolder(folder) +
               (meant.empty() ? "" : " (did you mean " + meant + "?)"));
}

}  // namespace

int CliMain(const Env& env, std::vector<std::string> args) {
  CLI::App cli(
      "Makes CD images for a disc player that reads pictures and sound out "
      "of audio tracks, and prepares, checks and reads them back. Each "
      "subcommand's --help says more.",
      kProgramName);
  UseHelpFormat(cli);
  cli.set_version_flag("--version", "rovivar-cli " ROVIVAR_VERSION,
                       "print the version and exit");
  cli.require_subcommand(0, 1);
  std::string folder = ".";
  CLI::Option* folder_option =
      cli.add_option(
             "FOLDER", folder,
             "without a subcommand: the album to make, as by make FOLDER "
             "(a folder named like a subcommand is written ./make)")
          ->check(kNotEmpty);
  const std::vector<Command> commands = {
      AddMakeCommand(cli),    AddPrepareCommand(cli), AddCheckCommand(cli),
      AddPreviewCommand(cli), AddExtractCommand(cli), AddBurnCommand(cli)};
  // `help` and `help SUBCOMMAND` are --help as people also ask for it.
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  if (!args.empty() && args.back() == kHelpWord) {
    args.pop_back();
    args.insert(args.begin(), "--help");
  }
  try {
    cli.parse(args);
  } catch (const CLI::CallForHelp&) {
    WriteText(stdout, cli.help());
    return FinishOutput(kExitDone);
  } catch (const CLI::CallForAllHelp&) {
    WriteText(stdout, cli.help("", CLI::AppFormatMode::All));
    return FinishOutput(kExitDone);
  } catch (const CLI::CallForVersion& version) {
    Print(version.what());
    return FinishOutput(kExitDone);
  } catch (const CLI::ParseError& error) {
    // A mistyped subcommand followed by its arguments is a folder and words
    // not expected: the subcommand it was meant to be is the better hint.
    const bool none_parsed =
        std::none_of(commands.begin(), commands.end(),
                     [](const Command& c) { return c.parser->parsed(); });
    if (none_parsed && folder_option->count() > 0 &&
        !env.files.Probe(folder).NameTaken()) {
      const std::string meant = MeantSubcommand(commands, folder);
      if (!meant.empty()) {
        return UsageError(
            cli, NoSuchFolder(folder) + " (did you mean " + meant + "?)");
      }
    }
    Message(UsageErrorText(cli, error) + "\nRun with --help for more.");
    return kExitUsage;
  }
  try {
    for (const Command& command : commands) {
      if (command.parser->parsed()) return FinishOutput(command.run(env));
    }
    const int usage = CheckShortForm(env.files, cli, commands,
                                     folder_option->count() > 0, folder);
    if (usage != kExitDone) return usage;
    return FinishOutput(MakeAlbum(env, Album(FolderForm(folder))));
  } catch (const std::bad_alloc&) {
    Message("out of memory");
  } catch (const std::exception& error) {
    // A subcommand reports the failures of its files itself; what reaches
    // here is a library that would not start or could not go on.
    Message(error.what());
  }
  return kExitFailed;
}

}  // namespace rovivar
