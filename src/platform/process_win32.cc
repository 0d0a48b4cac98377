#include <windows.h>

#include "platform/process.h"

namespace rovivar {

unsigned long ProcessId() { return GetCurrentProcessId(); }

bool ProcessRunning(unsigned long id) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
  if (process == nullptr) {
    // No such process, or one that may not be opened: only the first is
    // gone.
    return GetLastError() != ERROR_INVALID_PARAMETER;
  }
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

}  // namespace rovivar
