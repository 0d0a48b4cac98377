/*
 * Puts the program's messages and results on their two streams, and at the end turns a failed
 * write of results into a failed exit status.
 */
#include "cli/console.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/console_stream.h"
#include "platform/file.h"

namespace rovivar {

void Message(const std::string& text) {
  size_t begin = 0;
  // Runs at least once, so empty text still gives one prefixed line.
  do {
    const size_t end = text.find('\n', begin);
    const std::string line = text.substr(begin, end - begin);
    WriteText(stderr, kMessagePrefix + line + "\n");
    begin = end == std::string::npos ? end : end + 1;
  } while (begin < text.size());  // a last newline ends the last line
}

void Print(const std::string& line) { WriteText(stdout, line + "\n"); }

bool ProgressOnOneLine() {
  const char* term = std::getenv("TERM");
  // An unset, empty or "dumb" TERM rules out rewriting, even on a terminal.
  return IsTerminal(stderr) && term != nullptr && *term != '\0' &&
         std::strcmp(term, "dumb") != 0;
}

std::string ListedNames(const std::vector<std::string>& names) {
  constexpr size_t kShown = 4;
  std::string list;
  for (size_t i = 0; i < names.size() && i < kShown; ++i) {
    list += (i ? ", " : "") + names[i];
  }
  if (names.size() > kShown) {
    list += " and " + std::to_string(names.size() - kShown) + " more";
  }
  return list;
}

int FinishOutput(int status) {
  // Cleared so that a stale reason is not told: if an earlier write failed but this flush
  // succeeds, errno can stay 0 and "write error" is said.
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    Message(std::string("cannot write to standard output: ") +
            (error != 0
                 ? SystemReason(std::error_code(error, std::generic_category()))
                 : "write error"));
    return kExitFailed;
  }
  return status;
}

}  // namespace rovivar
