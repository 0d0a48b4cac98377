// Pictures modules gone wrong, for the loader's tests: built with
// ROVIVAR_FAKE_VERSION, a module of another version; without it, a shared
// module that exports no entry at all.
#include "pictures/picture_module.h"

#ifdef ROVIVAR_FAKE_VERSION
namespace rovivar {

const PictureFunctions* RovivarPictureFunctions() {
  static constexpr PictureFunctions kFunctions = {ROVIVAR_FAKE_VERSION,
                                                  nullptr};
  return &kFunctions;
}

}  // namespace rovivar
#endif
