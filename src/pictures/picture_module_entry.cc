// The pictures module's one export: the libvips codec's Prepare as a C
// function that turns every failure into an error value.
#include <algorithm>

#include "pictures/picture_codec_vips.h"
#include "pictures/picture_module.h"
#include "platform/file_system.h"
#include "platform/module_error.h"

namespace rovivar {
namespace {

int Prepare(const char* path, const RovivarPictureOptions* in, uint8_t* picture,
            RovivarPictureError* error) {
  return GuardedCall(error, [&] {
    PictureOptions options;
    options.fit = Fit(in->fit);
    options.dither = in->dither != 0;
    options.grey = Grey(in->grey);
    options.tone = Tone(in->tone);
    static const VipsPictureCodec codec(PlatformFileSystem());
    const PictureBytes prepared = codec.Prepare(path, options);
    std::copy(prepared.begin(), prepared.end(), picture);
  });
}

}  // namespace
}  // namespace rovivar

const RovivarPictureCalls* RovivarPictureModule(void) {
  static constexpr RovivarPictureCalls kCalls = {kPictureModuleAbi,
                                                 rovivar::Prepare};
  return &kCalls;
}
