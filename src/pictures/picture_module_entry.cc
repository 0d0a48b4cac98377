// The pictures module's one export: the libvips codec, made over the
// program's file system.
#include "pictures/picture_codec_vips.h"
#include "platform/module.h"

extern "C" __attribute__((visibility("default")))
const rovivar::ModuleEntry<rovivar::PictureCodec>*
RovivarModule() {
  return rovivar::EntryOf<rovivar::PictureCodec, rovivar::VipsPictureCodec>();
}
