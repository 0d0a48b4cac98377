// Any file that starts as a bitmap, prepared as a photo: the codec reads
// it through gdk-pixbuf and libvips into a picture, or fails with a
// FileError, and never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "example_files.h"
#include "fuzz_folder.h"
#include "pictures/bitmap_decoder_gdk_pixbuf.h"
#include "pictures/picture_codec_vips.h"
#include "platform/file.h"
#include "platform/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // What else a file holds goes to libvips' own loaders, fuzzed upstream.
  if (!rovivar::IsBitmap(data, size)) return 0;
  const auto path = rovivar::FuzzFolder() / "photo";
  rovivar::WriteBytes(path, std::vector<uint8_t>(data, data + size));
  try {
    rovivar::VipsPictureCodec(rovivar::PlatformFileSystem())
        .Prepare(path.string(), {});
  } catch (const rovivar::FileError&) {
    return 0;  // damaged, cut short or too large
  }
  return 0;
}
