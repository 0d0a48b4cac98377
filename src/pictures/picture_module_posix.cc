// The pictures module opened with the dynamic loader. Nothing is unloaded
// again, not even a module that fails the checks: not every library
// libvips brings is safe to unload, and a failed load ends the command.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "pictures/picture_module.h"
#include "platform/file.h"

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

std::vector<std::string> PictureModulePaths() {
  std::vector<std::string> paths;
  // The executable itself, not a link to it, lies beside the module.
  std::error_code error;
  const std::filesystem::path self =
      std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    paths.push_back((self.parent_path() / ROVIVAR_PICTURE_MODULE).string());
  }
  paths.push_back(ROVIVAR_PICTURE_MODULE_DIR "/" ROVIVAR_PICTURE_MODULE);
  return paths;
}

const PictureFunctions& LoadPictureModule(
    const std::vector<std::string>& paths) {
  const auto there = std::find_if(paths.begin(), paths.end(), FileExists);
  const std::string& path = there != paths.end() ? *there : paths.back();
  // Every symbol bound at once: one that is missing fails here, with the
  // loader's reason, instead of ending the process at its first call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) throw FileError(path, LoaderReason(path));
  const auto entry = reinterpret_cast<decltype(&RovivarPictureFunctions)>(
      dlsym(module, kPictureModuleEntry));
  if (!entry) throw FileError(path, LoaderReason(path));
  const PictureFunctions& functions = *entry();
  if (std::strcmp(functions.version, ROVIVAR_VERSION) != 0) {
    throw FileError(path, std::string("built as version ") + functions.version +
                              ", not " ROVIVAR_VERSION);
  }
  return functions;
}

}  // namespace rovivar
