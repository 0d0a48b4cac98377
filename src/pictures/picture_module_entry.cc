// The pictures module's one export: the table of its functions, the real
// ones of prepare linked into it.
#include "pictures/picture_module.h"

namespace rovivar {

const PictureFunctions* RovivarPictureFunctions() {
  static constexpr PictureFunctions kFunctions = {ROVIVAR_VERSION,
                                                  PreparePicture};
  return &kFunctions;
}

}  // namespace rovivar
