// The program's own modules, shared libraries opened at run time by the
// commands that need them, so that the libraries they bring load only
// then. One implementation per platform.
#ifndef ROVIVAR_PLATFORM_MODULE_H_
#define ROVIVAR_PLATFORM_MODULE_H_

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file.h"

namespace rovivar {

class FileSystem;

// Where the program looks for its module `file_name`, in this order:
// beside its own executable as `files` tells it (a build folder), then in
// `installed_folder`.
std::vector<std::string> ModulePaths(FileSystem& files,
                                     const std::string& file_name,
                                     const std::string& installed_folder);

// Opens the first of `paths` that is there in `files`, else the last, and
// returns
// the address of its export `entry`; `opened` becomes the path opened. The
// module stays loaded to the process's end. Throws FileError(path,
// reason) when it does not load or lacks the entry, with the system
// loader's reason (which names a library it needs that is missing).
void* OpenModuleEntry(FileSystem& files, const std::vector<std::string>& paths,
                      const char* entry, std::string& opened);

// A module whose entry returns its table of C calls, led by the ABI number
// it speaks (`uint32_t abi`). Opens it as OpenModuleEntry does and returns
// the table; throws FileError as that does, and for a module that speaks
// another ABI than `abi`: "speaks `name` ABI 2, not 1".
template <typename Calls>
const Calls& OpenModuleCalls(FileSystem& files,
                             const std::vector<std::string>& paths,
                             const char* entry, const char* name,
                             uint32_t abi) {
  std::string path;
  const auto calls_of = reinterpret_cast<const Calls* (*)()>(
      OpenModuleEntry(files, paths, entry, path));
  const Calls& calls = *calls_of();
  if (calls.abi != abi) {
    throw FileError(path, std::string("speaks ") + name + " ABI " +
                              std::to_string(calls.abi) + ", not " +
                              std::to_string(abi));
  }
  return calls;
}

// A module's calls, opened by `open` at the first use that needs them;
// after a failure the next use tries again. Uses may come from many
// threads at once.
template <typename Calls>
class ModuleOnFirstUse {
 public:
  using Open = const Calls& (*)(FileSystem& files,
                                const std::vector<std::string>& paths);

  ModuleOnFirstUse(FileSystem& files, std::vector<std::string> paths, Open open)
      : files_(files), paths_(std::move(paths)), open_(open) {}

  const Calls& calls() const {
    std::lock_guard<std::mutex> hold(opening_);
    if (!calls_) calls_ = &open_(files_, paths_);
    return *calls_;
  }

 private:
  FileSystem& files_;
  const std::vector<std::string> paths_;
  const Open open_;
  mutable std::mutex opening_;
  mutable const Calls* calls_ = nullptr;
};

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_MODULE_H_
