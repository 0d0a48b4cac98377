/*
 * Quotes a word for a POSIX shell unless it holds plain characters only.
 */
#include "cli/console.h"

namespace rovivar {

std::string ShellWord(const std::string& word) {
  if (!word.empty() &&
      word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST"
                             "UVWXYZ0123456789_-./+,:@") == std::string::npos) {
    return word;
  }
  std::string quoted = "'";
  // "it's" becomes 'it'\''s'; an empty word becomes ''.
  for (char c : word) quoted += c == '\'' ? "'\\''" : std::string(1, c);
  return quoted + "'";
}

}  // namespace rovivar
