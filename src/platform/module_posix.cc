// Modules opened with the dynamic loader. Nothing is unloaded again, not
// even a module that fails its caller's checks: not every library a
// module brings is safe to unload, and a failed load ends the command.
#include <dlfcn.h>

#include <algorithm>

#include "platform/file_system.h"
#include "platform/module.h"
#include "platform/path.h"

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

}  // namespace

std::vector<std::string> ModulePaths(FileSystem& files,
                                     const std::string& file_name,
                                     const std::string& installed_folder) {
  std::vector<std::string> paths;
  // The executable itself, not a link to it, lies beside the module.
  try {
    paths.push_back(JoinPath(ParentFolder(files.ProgramPath()), file_name));
  } catch (const FileError&) {
    // Not told: the installed one is all there is to try.
  }
  paths.push_back(installed_folder + "/" + file_name);
  return paths;
}

void* OpenModuleEntry(FileSystem& files, const std::vector<std::string>& paths,
                      const char* entry, std::string& opened) {
  const auto there = std::find_if(
      paths.begin(), paths.end(),
      [&](const std::string& path) { return FileExists(files, path); });
  opened = there != paths.end() ? *there : paths.back();
  // Every symbol bound at once: one that is missing fails here, with the
  // loader's reason, instead of ending the process at its first call.
  void* module = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) throw FileError(opened, LoaderReason(opened));
  void* address = dlsym(module, entry);
  if (!address) throw FileError(opened, LoaderReason(opened));
  return address;
}

}  // namespace rovivar
