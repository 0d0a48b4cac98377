// What the exports of the program's own modules share: a call run so that
// no exception leaves the module, its failure handed over as a reason in
// a C buffer, which the program turns back into a FileError.
#ifndef ROVIVAR_PLATFORM_MODULE_EXPORT_H_
#define ROVIVAR_PLATFORM_MODULE_EXPORT_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "platform/file.h"

namespace rovivar {

// `from` cut to the room `to` has.
template <size_t N>
void CopyText(char (&to)[N], const std::string& from) {
  const size_t n = std::min(from.size(), N - 1);
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Runs `call` and returns 0; an exception becomes `reason` (a FileError's
// reason alone, its path being the caller's own) and a nonzero return.
template <size_t N, typename Call>
int GuardedCall(char (&reason)[N], Call call) {
  try {
    call();
    return 0;
  } catch (const FileError& failure) {
    CopyText(reason, failure.reason());
  } catch (const std::bad_alloc&) {
    CopyText(reason, "Out of memory");
  } catch (const std::exception& failure) {
    CopyText(reason, failure.what());
  }
  return 1;
}

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_MODULE_EXPORT_H_
