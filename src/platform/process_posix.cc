#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"

namespace rovivar {

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

bool ProcessRunning(unsigned long id) {
  const auto pid = static_cast<pid_t>(id);
  // Signal 0 only asks; a process of another user answers EPERM.
  if (pid <= 0 || static_cast<unsigned long>(pid) != id) return false;
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace rovivar
