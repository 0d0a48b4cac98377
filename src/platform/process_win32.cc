/*
 * Gives the process number from GetCurrentProcessId, whose DWORD is already an unsigned long.
 */
#include <windows.h>

#include "platform/process.h"

namespace rovivar {

unsigned long ProcessId() { return GetCurrentProcessId(); }

}  // namespace rovivar
