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

namespace {

// A bitmap may claim up to 256 megapixels in a few bytes of run lengths,
// decoded whole, and one a pixel high is enlarged to the picture's height
// before it is cut: gigabytes that the same code takes for a small claim
// in megabytes. The fuzzer keeps to sides it can hold many of.
constexpr int64_t kMostSide = 4096;

int64_t Field(const uint8_t* data, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | data[at + size_t(i)];
  return bytes == 2 ? int64_t(value) : int64_t(int32_t(value));
}

// Either side past kMostSide, as the info header (the old 12-byte one
// with 16-bit sides) claims it.
bool ClaimsTooMuch(const uint8_t* data, size_t size) {
  if (size < 26) return false;
  const int bytes = Field(data, 14, 4) == 12 ? 2 : 4;
  const int64_t width = Field(data, 18, bytes);
  const int64_t height = Field(data, 18 + size_t(bytes), bytes);
  return width > kMostSide || height > kMostSide || height < -kMostSide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // What else a file holds goes to libvips' own loaders, fuzzed upstream.
  if (!rovivar::IsBitmap(data, size) || ClaimsTooMuch(data, size)) return 0;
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
