#include "cli/console.h"

namespace rovivar {

// cmd takes a word in double quotes whole; a Windows name holds none.
std::string ShellWord(const std::string& word) {
  if (!word.empty() && word.find_first_not_of(
                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST"
                           "UVWXYZ0123456789_-./\\+,:@") == std::string::npos) {
    return word;
  }
  return "\"" + word + "\"";
}

}  // namespace rovivar
