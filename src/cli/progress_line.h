// Progress on standard error: one line rewritten in place on a terminal,
// plain lines elsewhere (a log, a pipe), each after the program's name.
#ifndef ROVIVAR_CLI_PROGRESS_LINE_H_
#define ROVIVAR_CLI_PROGRESS_LINE_H_

#include <cstdio>
#include <string>

namespace rovivar {

class ProgressLine {
 public:
  ProgressLine(std::FILE* out, bool one_line)
      : out_(out), one_line_(one_line) {}
  ~ProgressLine() { End(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // A step worth a line of its own in a log.
  void Show(const std::string& text);
  // A passing count, shown only in place on a terminal.
  void Transient(const std::string& text);
  // Ends the terminal line, so that what follows starts on its own.
  void End();

 private:
  std::FILE* out_;
  bool one_line_;
  bool line_open_ = false;
};

}  // namespace rovivar

#endif  // ROVIVAR_CLI_PROGRESS_LINE_H_
