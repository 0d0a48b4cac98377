/*
 * Adapts CLI11's help through the two hooks overridden here: one writes the usage lines, the other
 * what follows an option's name. UseHelpFormat installs the formatter, and CLI11 then calls the
 * hooks while it prints help.
 */
#include "cli/help_format.h"

#include <memory>

namespace rovivar {
namespace {

// What CLI11 prints for a value: the type name, then ":" and each check's
// summary.
std::string TypeNameAlone(const CLI::Option* option) {
  const std::string full = option->get_type_name();
  // Without a colon find gives npos, and substr keeps the whole name.
  return full.substr(0, full.find(':'));
}

}  // namespace

std::string HelpFormat::make_usage(const CLI::App* app,
                                   std::string name) const {
  const bool has_subcommands = !app->get_subcommands([](const CLI::App* sub) {
                                     // CLI11 keeps option groups as subcommands without a name;
                                     // they must not count as something to type.
                                     return !sub->get_name().empty();
                                   })
                                    .empty();
  if (!has_subcommands) {
    return CLI::Formatter::make_usage(app, name);
  }
  std::string usage = "Usage: " + name + " SUBCOMMAND [OPTIONS] ...\n";
  for (const CLI::Option* positional :
       app->get_options([](const CLI::Option* option) {
         return option->get_positional();
       })) {
    usage += "   or: " + name + " " + make_option_usage(positional) + "\n";
  }
  return usage;
}

std::string HelpFormat::make_option_opts(const CLI::Option* option) const {
  std::string opts;
  // Flags have type size 0 and take no value, so they skip all of this.
  if (option->get_type_size() != 0) {
    const std::string type = TypeNameAlone(option);
    if (!option->get_positional() && !type.empty()) opts += " " + type;
    if (!option->get_default_str().empty()) {
      opts += "=" + option->get_default_str();
    }
    // This maximum is CLI11's mark for an option that takes any number of values.
    if (option->get_expected_max() == CLI::detail::expected_max_vector_size) {
      opts += " ...";
    }
    if (option->get_required()) opts += " REQUIRED";
  }
  // Outside the block above, so that flags name their needs and exclusions too.
  for (const CLI::Option* needed : option->get_needs()) {
    opts += " (needs " + needed->get_name() + ")";
  }
  for (const CLI::Option* excluded : option->get_excludes()) {
    opts += " (not with " + excluded->get_name() + ")";
  }
  return opts;
}

void UseHelpFormat(CLI::App& cli) {
  cli.formatter(std::make_shared<HelpFormat>());
  cli.set_help_flag("-h,--help", "print this help and exit");
}

}  // namespace rovivar
