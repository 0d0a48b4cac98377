// Why a command line does not parse, in rovivar-cli's words: the one place
// that puts CLI11's errors into them.
#ifndef ROVIVAR_CLI_USAGE_ERROR_H_
#define ROVIVAR_CLI_USAGE_ERROR_H_

#include <CLI/CLI.hpp>
#include <string>

namespace rovivar {

// What `error`, thrown by `cli.parse`, means for the command line given:
// options that exclude each other and words not expected, named from what
// was parsed; CLI11's own words for the rest, which name the option and
// the value it wants.
std::string UsageErrorText(const CLI::App& cli, const CLI::ParseError& error);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_USAGE_ERROR_H_
