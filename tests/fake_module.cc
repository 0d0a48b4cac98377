// Modules gone wrong, for the loader's tests: built with ROVIVAR_FAKE_BUILD,
// a module of another build, whose service is never made; without it, a
// shared module that exports no entry at all.
#ifdef ROVIVAR_FAKE_BUILD
#include "pictures/picture_codec.h"
#include "platform/module.h"

extern "C" __attribute__((visibility("default")))
const rovivar::ModuleEntry<rovivar::PictureCodec>*
RovivarModule() {
  static constexpr rovivar::ModuleEntry<rovivar::PictureCodec> kEntry = {
      ROVIVAR_FAKE_BUILD, nullptr};
  return &kEntry;
}
#endif
