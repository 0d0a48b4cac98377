// The pictures module's one export: the libvips codec, made over the
// program's file system.
#include "pictures/picture_codec_vips.h"
#include "platform/module.h"
#include "version.h"

extern "C" __attribute__((visibility("default")))
const rovivar::ModuleEntry<rovivar::PictureCodec>*
RovivarModule() {
  static constexpr rovivar::ModuleEntry<rovivar::PictureCodec> kEntry = {
      ROVIVAR_BUILD_ID,
      rovivar::MakeOver<rovivar::PictureCodec, rovivar::VipsPictureCodec>};
  return &kEntry;
}
