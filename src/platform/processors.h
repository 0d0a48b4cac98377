// How many processors this process may run on: those the system lets it
// use, which a user can narrow (taskset on Linux, a process's affinity on
// Windows), not all the machine has. One implementation per platform.
#ifndef ROVIVAR_PLATFORM_PROCESSORS_H_
#define ROVIVAR_PLATFORM_PROCESSORS_H_

#include <cstddef>

namespace rovivar {

// At least 1.
size_t UsableProcessors();

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_PROCESSORS_H_
