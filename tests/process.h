// Runs a program of the build as a child process and keeps what it said.
#ifndef ROVIVAR_TESTS_PROCESS_H_
#define ROVIVAR_TESTS_PROCESS_H_

#include <string>
#include <vector>

namespace rovivar {

struct ProcessResult {
  int exit_code = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `argv` (argv[0] a path or a name on PATH) in `folder`, or in the
// current folder when it is empty, with no standard input.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::string& folder = "");

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_PROCESS_H_
