// Modules opened with the dynamic loader. Nothing is unloaded again, not
// even a module that fails its checks: not every library a module brings
// is safe to unload, and a failed load ends the command.
#include <dlfcn.h>

#include <algorithm>

#include "module_files.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/module.h"
#include "platform/path.h"
#include "version.h"

namespace rovivar {
namespace {

// The loader's text starts with the path when it is about the file itself,
// which the FileError names already.
std::string LoaderReason(const std::string& path) {
  const char* text = dlerror();
  std::string reason = text ? text : "failed, and the loader gave no reason";
  const std::string named = path + ": ";
  if (reason.compare(0, named.size(), named) == 0) {
    reason.erase(0, named.size());
  }
  return reason;
}

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
  throw FileError(path, reason, FileError::Kind::kNotSupported);
}

}  // namespace

std::vector<std::string> ModulePaths(FileSystem& files,
                                     const std::string& file_name) {
  std::vector<std::string> paths;
  // The executable itself, not a link to it, lies beside the module.
  try {
    paths.push_back(JoinPath(ParentFolder(files.ProgramPath()), file_name));
  } catch (const FileError&) {
    // Not told: the installed one is all there is to try.
  }
  paths.push_back(JoinPath(ROVIVAR_MODULE_DIR, file_name));
  return paths;
}

const void* OpenModuleEntry(FileSystem& files,
                            const std::vector<std::string>& paths) {
  const auto there = std::find_if(
      paths.begin(), paths.end(),
      [&](const std::string& path) { return files.Probe(path).Opens(); });
  const std::string& path = there != paths.end() ? *there : paths.back();
  // Every symbol bound at once: one that is missing fails here, with the
  // loader's reason, instead of ending the process at its first call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) Refuse(path, LoaderReason(path));
  void* address = dlsym(module, kModuleEntry);
  if (!address) Refuse(path, LoaderReason(path));
  const void* entry = reinterpret_cast<const void* (*)()>(address)();
  // Every build's entry starts with its build's identity.
  const std::string build = *static_cast<const char* const*>(entry);
  if (build != ROVIVAR_BUILD_ID) {
    Refuse(path, "is of another build (" + build + ") than the program (" +
                     ROVIVAR_BUILD_ID + ")");
  }
  return entry;
}

}  // namespace rovivar
