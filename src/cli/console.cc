#include "cli/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rovivar {

void Message(const std::string& text) {
  size_t begin = 0;
  do {
    const size_t end = text.find('\n', begin);
    const std::string line = text.substr(begin, end - begin);
    std::fprintf(stderr, "%s%s\n", kMessagePrefix, line.c_str());
    begin = end == std::string::npos ? end : end + 1;
  } while (begin != std::string::npos);
}

void Print(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

bool ProgressOnOneLine() {
  const char* term = std::getenv("TERM");
  return isatty(STDERR_FILENO) == 1 && term != nullptr && *term != '\0' &&
         std::strcmp(term, "dumb") != 0;
}

int FinishOutput(int status) {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    Message(std::string("cannot write to standard output: ") +
            (error != 0 ? std::strerror(error) : "write error"));
    return kExitFailed;
  }
  return status;
}

}  // namespace rovivar
