/*
 * Gives the process number from getpid, cast to the type shared by both platforms.
 */
#include <unistd.h>

#include "platform/process.h"

namespace rovivar {

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

}  // namespace rovivar
