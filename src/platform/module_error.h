// The failure that crosses the boundary of the program's own modules: an
// export runs its call so that no exception leaves the module, and hands
// the failure over as a kind and a reason in a C struct, which the program
// turns back into the FileError.
#ifndef ROVIVAR_PLATFORM_MODULE_ERROR_H_
#define ROVIVAR_PLATFORM_MODULE_ERROR_H_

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

// Runs `call` and returns 0; an exception becomes `error` and a nonzero
// return: a FileError's kind and reason (its path being the caller's
// own), else what FileError(path, reason) would say. `Error` has an `int
// kind` and a `char reason[]`.
template <typename Error, typename Call>
int GuardedCall(Error* error, Call call) {
  error->kind = int(FileError::Kind::kMalformed);
  try {
    call();
    return 0;
  } catch (const FileError& failure) {
    error->kind = int(failure.kind());
    CopyText(error->reason, failure.reason());
  } catch (const std::bad_alloc&) {
    CopyText(error->reason, "out of memory");
  } catch (const std::exception& failure) {
    CopyText(error->reason, failure.what());
  }
  return 1;
}

// The FileError a module's `error` stands for, about `path`.
template <typename Error>
FileError ModuleFailure(const std::string& path, const Error& error) {
  return FileError(path, error.reason, FileError::Kind(error.kind));
}

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_MODULE_ERROR_H_
