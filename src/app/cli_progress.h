// Shows an album run's progress texts on a terminal line, or as plain
// lines where the output is not a terminal.
#ifndef ROVIVAR_APP_CLI_PROGRESS_H_
#define ROVIVAR_APP_CLI_PROGRESS_H_

#include <cstdio>
#include <string>

namespace rovivar {

class CliProgress {
 public:
  CliProgress(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

  // Takes the run's texts in order: the scan's counts " 0", " 1", ...,
  // then each track's index from " 0" again, then "Done!".
  void Show(const std::string& text);
  // Ends the terminal line after the run, finished or not.
  void End();

 private:
  void Line(const std::string& line);

  std::FILE* out_;
  bool terminal_;
  bool scanning_ = true;
  bool line_open_ = false;
  int pictures_ = 0;
};

}  // namespace rovivar

#endif  // ROVIVAR_APP_CLI_PROGRESS_H_
