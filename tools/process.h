// Runs programs as child processes, for the tests and the benchmark.
#ifndef ROVIVAR_TOOLS_PROCESS_H_
#define ROVIVAR_TOOLS_PROCESS_H_

#include <sys/types.h>

#include <string>
#include <vector>

namespace rovivar {

struct ProcessResult {
  int exit_code = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
  long peak_resident_kib = 0;
};

// Starts `argv` (argv[0] a path, or a name on PATH) in `folder`, or in the
// current folder when it is empty, with no standard input and its output
// to the files named (/dev/null when empty). Throws std::runtime_error.
pid_t StartProcess(const std::vector<std::string>& argv,
                   const std::string& folder = "",
                   const std::string& out_file = "",
                   const std::string& err_file = "");

// Waits for the process to end: its exit code and peak memory.
ProcessResult WaitProcess(pid_t pid);

// Runs `argv` to its end and keeps what it wrote.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::string& folder = "");

}  // namespace rovivar

#endif  // ROVIVAR_TOOLS_PROCESS_H_
