/*
 * Chooses the wording by the error's dynamic type, then builds it from what the parsed subcommand
 * recorded about its options and leftover words. When a helper finds nothing to name it returns an
 * empty text, and CLI11's own message is used instead.
 */
#include "cli/usage_error.h"

#include <vector>

namespace rovivar {
namespace {

// The subcommand parsed, or the program itself when none was.
const CLI::App& ParsedCommand(const CLI::App& cli) {
  // The empty filter lists subcommands whether parsed or not, hence the test; the first hit will
  // do, since the program accepts at most one.
  for (const CLI::App* command : cli.get_subcommands({})) {
    if (command->parsed()) return *command;
  }
  return cli;
}

// "--split and --first cannot be given together".
std::string Excluded(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->count() == 0) continue;
    for (const CLI::Option* excluded : option->get_excludes()) {
      if (excluded->count() > 0) {
        return option->get_name() + " and " + excluded->get_name() +
               " cannot be given together";
      }
    }
  }
  return "";
}

// "make has no option --bogus", "check takes no more arguments: B".
std::string NotExpected(const CLI::App& cli, const CLI::App& command) {
  const std::vector<std::string> extras = command.remaining();
  if (extras.empty()) return "";
  const std::string who =
      &command == &cli ? cli.get_name() : command.get_name();
  for (const std::string& word : extras) {
    // An unknown option wins over plain words before it: B --bogus reports --bogus. A lone -
    // counts as a plain word.
    if (word.size() > 1 && word[0] == '-')
      return who + " has no option " + word;
  }
  std::string words;
  for (const std::string& word : extras) words += " " + word;
  return who + " takes no more arguments:" + words;
}

}  // namespace

std::string UsageErrorText(const CLI::App& cli, const CLI::ParseError& error) {
  const CLI::App& command = ParsedCommand(cli);
  std::string text;
  if (dynamic_cast<const CLI::ExcludesError*>(&error)) {
    text = Excluded(command);
  } else if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    text = NotExpected(cli, command);
  }
  return text.empty() ? error.what() : text;
}

}  // namespace rovivar
