// On Windows the processors a process may use are its affinity mask.
#include <windows.h>

#include <bitset>

#include "platform/processors.h"

namespace rovivar {

size_t UsableProcessors() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) ||
      process == 0) {
    return 1;
  }
  return std::bitset<sizeof process * 8>(process).count();
}

}  // namespace rovivar
