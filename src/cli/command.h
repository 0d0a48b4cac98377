// rovivar-cli's subcommands: each adds its parser and options to the
// program's, and runs once the command line is parsed.
#ifndef ROVIVAR_CLI_COMMAND_H_
#define ROVIVAR_CLI_COMMAND_H_

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "album/album.h"
#include "check/files_check.h"
#include "env/env.h"

namespace rovivar {

struct Command {
  CLI::App* parser;
  // Runs with the services `env` hands it; returns the exit status
  // (kExitDone, kExitFailed).
  std::function<int(const Env& env)> run;
};

// An option's value may not be empty: "" names no folder.
extern const CLI::Validator kNotEmpty;

Command AddMakeCommand(CLI::App& cli);
Command AddPrepareCommand(CLI::App& cli);
Command AddCheckCommand(CLI::App& cli);
Command AddPreviewCommand(CLI::App& cli);
Command AddExtractCommand(CLI::App& cli);
Command AddBurnCommand(CLI::App& cli);

// Makes the image of `album`, as `make` does, under the album's lock.
int MakeAlbum(const Env& env, const Album& album);
// The same, for a command that holds the album's lock already: prepare
// --make.
int MakeLockedAlbum(const Env& env, const Album& album);

// The check make runs before it writes a byte, which burn runs too, into
// `files`: false when an error refuses `album`, each finding told; else
// true, the warnings left to be told after the run.
bool PassesMakeCheck(const Env& env, const Album& album, FilesCheck& files);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_COMMAND_H_
