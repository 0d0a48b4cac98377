// Other programs run as child processes: an argument vector, never a
// shell's command line, and their output taken line by line as it comes.
#ifndef ROVIVAR_PLATFORM_PROGRAM_RUN_H_
#define ROVIVAR_PLATFORM_PROGRAM_RUN_H_

#include <functional>
#include <string>
#include <vector>

namespace rovivar {

struct ProgramExit {
  bool found = true;  // false: no program of that name on the PATH
  int status = -1;    // its exit status; -1 when a signal ended it
};

using OutputLine = std::function<void(const std::string& line)>;

// Runs argv[0], looked up on the PATH, with `argv` in `folder`, its
// standard input empty. Each line it writes to standard output or
// standard error goes to `line` as it comes; a line ends at a newline or
// at a carriage return, as a count rewritten in place does, and empty
// ones are left out. Throws FileError (the program, the system's reason)
// when it cannot be started or read for another reason than not being
// there.
ProgramExit RunProgram(const std::vector<std::string>& argv,
                       const std::string& folder, const OutputLine& line);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_PROGRAM_RUN_H_
