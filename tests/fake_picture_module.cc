// Pictures modules gone wrong, for the loader's tests: built with
// ROVIVAR_FAKE_ABI, a module that speaks another ABI; without it, a shared
// module that exports no entry at all.
#include "pictures/picture_module.h"

#ifdef ROVIVAR_FAKE_ABI
const RovivarPictureCalls* RovivarPictureModule(void) {
  static constexpr RovivarPictureCalls kCalls = {ROVIVAR_FAKE_ABI, nullptr};
  return &kCalls;
}
#endif
