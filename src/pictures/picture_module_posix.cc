// The pictures module opened with the platform's module loader, and taken
// only when it was built as the program's own version.
#include <cstring>

#include "pictures/picture_module.h"
#include "platform/file.h"
#include "platform/module.h"

namespace rovivar {

std::vector<std::string> PictureModulePaths() {
  return ModulePaths(ROVIVAR_PICTURE_MODULE, ROVIVAR_PICTURE_MODULE_DIR);
}

const PictureFunctions& LoadPictureModule(
    const std::vector<std::string>& paths) {
  std::string path;
  const auto entry = reinterpret_cast<decltype(&RovivarPictureFunctions)>(
      OpenModuleEntry(paths, kPictureModuleEntry, path));
  const PictureFunctions& functions = *entry();
  if (std::strcmp(functions.version, ROVIVAR_VERSION) != 0) {
    throw FileError(path, std::string("built as version ") + functions.version +
                              ", not " ROVIVAR_VERSION);
  }
  return functions;
}

}  // namespace rovivar
