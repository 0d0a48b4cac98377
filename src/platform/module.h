// The program's own modules (Linux alone): shared libraries of the same
// build, opened at run time by the commands that need them, so that the
// libraries they bring load only then. Each exports one entry that tells
// the build it comes from and makes the C++ service it holds; calls and
// what they throw cross as themselves, both sides sharing one C++ runtime.
#ifndef ROVIVAR_PLATFORM_MODULE_H_
#define ROVIVAR_PLATFORM_MODULE_H_

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "version.h"

namespace rovivar {

class FileSystem;

// What a module's entry returns.
template <typename Service>
struct ModuleEntry {
  // ROVIVAR_BUILD_ID of the build it comes from. It leads, so that the
  // entry of any build reads alike up to here.
  const char* build;
  // The module's service, whose files are opened through `files`. Throws
  // what the service's constructor throws.
  std::unique_ptr<Service> (*make)(FileSystem& files);
};

// The name every module exports its entry under: an extern "C" function of
// no arguments that returns its ModuleEntry's address.
constexpr char kModuleEntry[] = "RovivarModule";

// The entry of a module of this build whose service is a `Made` built
// over the program's files: what its one export returns.
template <typename Service, typename Made>
const ModuleEntry<Service>* EntryOf() {
  static constexpr ModuleEntry<Service> kEntry = {
      ROVIVAR_BUILD_ID, [](FileSystem& files) -> std::unique_ptr<Service> {
        return std::make_unique<Made>(files);
      }};
  return &kEntry;
}

// Where the program looks for its module `file_name`, in this order:
// beside its own executable as `files` tells it (a build folder), then in
// the folder the package installs its modules in.
std::vector<std::string> ModulePaths(FileSystem& files,
                                     const std::string& file_name);

// Opens the first of `paths` that is there in `files`, else the last, and
// returns its entry's ModuleEntry. The module stays loaded to the
// process's end. Throws FileError(path, reason, kNotSupported) when it
// does not load, with the system loader's reason (which names a library
// it needs that is missing), when it lacks the entry, and when it comes
// from another build than the program.
const void* OpenModuleEntry(FileSystem& files,
                            const std::vector<std::string>& paths);

// The service of the module at `paths`, over `files`. Throws as
// OpenModuleEntry does, and what the service's constructor throws.
template <typename Service>
std::unique_ptr<Service> OpenModule(FileSystem& files,
                                    const std::vector<std::string>& paths) {
  const auto& entry =
      *static_cast<const ModuleEntry<Service>*>(OpenModuleEntry(files, paths));
  return entry.make(files);
}

// A module's service, opened at the first use that needs it; after a
// failure the next use tries again. Uses may come from many threads at
// once.
template <typename Service>
class ModuleOnFirstUse {
 public:
  ModuleOnFirstUse(FileSystem& files, std::vector<std::string> paths)
      : files_(files), paths_(std::move(paths)) {}

  const Service& service() const {
    std::lock_guard<std::mutex> hold(opening_);
    if (!service_) service_ = OpenModule<Service>(files_, paths_);
    return *service_;
  }

 private:
  FileSystem& files_;
  const std::vector<std::string> paths_;
  mutable std::mutex opening_;
  mutable std::unique_ptr<const Service> service_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_MODULE_H_
