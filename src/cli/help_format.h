// How rovivar-cli's --help reads: each option's value named once, and the
// program's two forms of command line on their own usage lines.
#ifndef ROVIVAR_CLI_HELP_FORMAT_H_
#define ROVIVAR_CLI_HELP_FORMAT_H_

#include <CLI/CLI.hpp>
#include <string>

namespace rovivar {

class HelpFormat : public CLI::Formatter {
 public:
  // A program with subcommands: "SUBCOMMAND ..." first, then the form
  // without one that its positionals give ("[FOLDER]").
  std::string make_usage(const CLI::App* app, std::string name) const override;
  // A value by its type name alone ("crop|pad|stretch", "SECONDS"): CLI11
  // would add each check's own summary after a colon, which says the
  // choices a second time; the option's text says what the values mean.
  // A positional is named by its name, without a type.
  std::string make_option_opts(const CLI::Option* option) const override;
};

// Gives `cli` the help format and the help flag's words; before any
// subcommand is added, since each takes both from its parent.
void UseHelpFormat(CLI::App& cli);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_HELP_FORMAT_H_
