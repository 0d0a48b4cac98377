// On Linux the processors a process may use are its affinity mask, which
// taskset and the like narrow.
#include <sched.h>

#include <algorithm>
#include <thread>

#include "platform/processors.h"

namespace rovivar {

size_t UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // A machine of more processors than a set holds tells all of them.
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    return std::max(1u, std::thread::hardware_concurrency());
  }
  return size_t(std::max(1, CPU_COUNT(&set)));
}

}  // namespace rovivar
