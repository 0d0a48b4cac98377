// The pictures module opened with the platform's module loader, and taken
// only when it was built as the program's own version.
#include "pictures/picture_module.h"
#include "platform/module.h"

namespace rovivar {

std::vector<std::string> PictureModulePaths() {
  return ModulePaths(ROVIVAR_PICTURE_MODULE, ROVIVAR_PICTURE_MODULE_DIR);
}

const PictureFunctions& LoadPictureModule(
    const std::vector<std::string>& paths) {
  return OpenModuleTable<PictureFunctions>(paths, kPictureModuleEntry,
                                           ROVIVAR_VERSION);
}

}  // namespace rovivar
