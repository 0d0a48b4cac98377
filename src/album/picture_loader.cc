/*
 * Reads a stored bitmap in two steps, header then pixels, and packs its green bytes into 4-bit
 * levels. ReadPixels does the file work for both public loaders and throws FileError on a bad
 * header or a short read. LoadPicture then puts the rows top first and quantises them, while
 * CheckPictureLoads drops the pixels, so the two accept exactly the same files.
 */
#include "album/picture_loader.h"

#include <array>

#include "album/bitmap_format.h"
#include "platform/file.h"
#include "util/little_endian.h"

namespace rovivar {
namespace {

// The file header and the part of the info header that tells the pixel
// layout: size, width, height, planes, bit count, compression.
constexpr size_t kHeaderBytes = kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes;
// Up to and including the last pixel's green byte.
constexpr size_t kPixelDataBytes =
    kBitmapRowBytes * kPictureHeight - kBitmapPixelBytes + kBitmapGreenByte + 1;

struct PixelLayout {
  uint64_t offset;
  bool top_down;
};

bool ParseHeader(const std::array<uint8_t, kHeaderBytes>& h,
                 PixelLayout* layout) {
  // Fields are held in 64 bits, so adding the header size to a huge info_size cannot wrap and slip
  // past the offset check.
  const uint64_t pixel_offset = DecodeLittleEndian(&h[10], 4);
  const uint64_t info_size = DecodeLittleEndian(&h[14], 4);
  const int32_t width = static_cast<int32_t>(DecodeLittleEndian(&h[18], 4));
  const int32_t height = static_cast<int32_t>(DecodeLittleEndian(&h[22], 4));
  if (h[0] != 'B' || h[1] != 'M' || info_size < kBitmapInfoHeaderBytes ||
      pixel_offset < kBitmapFileHeaderBytes + info_size ||
      width != kPictureWidth ||
      (height != kPictureHeight && height != -kPictureHeight) ||
      DecodeLittleEndian(&h[28], 2) != kBitmapBitsPerPixel ||
      DecodeLittleEndian(&h[30], 4) != kBitmapUncompressed) {
    return false;
  }
  layout->offset = pixel_offset;
  // A negative height marks rows stored top first; a positive one, bottom first.
  layout->top_down = height < 0;
  return true;
}

using PixelData = std::array<uint8_t, kPixelDataBytes>;

// Reads Files/k.bmp's pixels as they are stored, and how.
PixelLayout ReadPixels(FileSystem& files, const Album& album, int track_index,
                       PixelData& pixels) {
  const std::string path = album.PicturePath(track_index);
  InputFile file(files, path);
  std::array<uint8_t, kHeaderBytes> header;
  PixelLayout layout;
  // The length test must come first: a short read leaves part of header unset, and layout is set
  // only when ParseHeader returns true.
  if (file.ReadAt(0, header.data(), header.size()) != header.size() ||
      !ParseHeader(header, &layout)) {
    throw FileError(path, "not an uncompressed 24-bit 80 x 80 bitmap");
  }
  if (file.ReadAt(layout.offset, pixels.data(), pixels.size()) !=
      pixels.size()) {
    throw FileError(path, "ends before its last pixel");
  }
  file.Close();
  return layout;
}

}  // namespace

// For example, 16 gives 0, 17 to 32 give 1, and 255 gives 254 / 16 = 15, so the result fits a
// nibble.
int RoundHex(int value) { return value <= 16 ? 0 : (value - 1) / 16; }

void CheckPictureLoads(FileSystem& files, const Album& album, int track_index) {
  PixelData pixels;
  ReadPixels(files, album, track_index, pixels);
}

void LoadPicture(FileSystem& files, const Album& album, int track_index,
                 PictureBytes& picture) {
  PixelData pixels;
  const PixelLayout layout = ReadPixels(files, album, track_index, pixels);
  for (int row = 0; row < kPictureHeight; ++row) {
    const int top_row = layout.top_down ? row : kPictureHeight - 1 - row;
    // The last access is row 79, pixel 79: 79 * 240 + 1 + 79 * 3 = 19,198, the final index of
    // pixels.
    const uint8_t* green = &pixels[row * kBitmapRowBytes + kBitmapGreenByte];
    uint8_t* out = &picture[top_row * kPictureRowBytes];
    for (size_t pair = 0; pair < kPictureRowBytes; ++pair) {
      const int left = RoundHex(green[2 * pair * kBitmapPixelBytes]);
      const int right = RoundHex(green[(2 * pair + 1) * kBitmapPixelBytes]);
      out[pair] = static_cast<uint8_t>(left << 4 | right);
    }
  }
}

}  // namespace rovivar
