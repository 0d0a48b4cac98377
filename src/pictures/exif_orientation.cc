/*
 * Finds a photo's Exif orientation. JpegOrientation walks the segments of a JPEG file up to its
 * Exif block and passes the TIFF data inside to ExifOrientation, which searches the first
 * directory for the tag. Whatever is missing, cut short or out of range gives kUpright, so callers
 * get a usable orientation from malformed data too.
 */
#include "pictures/exif_orientation.h"

#include <cstring>
#include <vector>

namespace rovivar {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr uint8_t kMarker = 0xff;
constexpr uint8_t kStartOfImage = 0xd8;
constexpr uint8_t kEndOfImage = 0xd9;
constexpr uint8_t kStartOfScan = 0xda;
constexpr uint8_t kExifSegment = 0xe1;  // APP1
constexpr char kExifName[] = "Exif\0";  // with the string's end, six bytes
constexpr size_t kExifNameSize = sizeof kExifName;

// A TIFF header's numbers, in the byte order it names.
class TiffBytes {
 public:
  TiffBytes(const uint8_t* bytes, size_t size, bool big_endian)
      : bytes_(bytes), size_(size), big_endian_(big_endian) {}

  // Compares by subtraction, since at + n could wrap around for a large offset. U16 and U32 do not
  // check bounds, so call this first.
  bool Holds(size_t at, size_t n) const {
    return at <= size_ && n <= size_ - at;
  }
  uint16_t U16(size_t at) const {
    const unsigned a = bytes_[at], b = bytes_[at + 1];
    return uint16_t(big_endian_ ? a << 8 | b : b << 8 | a);
  }
  uint32_t U32(size_t at) const {
    const uint32_t high = U16(at), low = U16(at + 2);
    return big_endian_ ? high << 16 | low : low << 16 | high;
  }

 private:
  const uint8_t* bytes_;
  size_t size_;
  bool big_endian_;
};

}  // namespace

int ExifOrientation(const uint8_t* tiff, size_t size) {
  if (size < 8) return kUpright;
  const bool big = tiff[0] == 'M' && tiff[1] == 'M';
  if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return kUpright;
  const TiffBytes in(tiff, size, big);
  if (in.U16(2) != 42) return kUpright;
  const size_t ifd = in.U32(4);
  if (!in.Holds(ifd, 2)) return kUpright;
  const size_t entries = in.U16(ifd);
  for (size_t k = 0; k < entries; ++k) {
    // Entries are 12 bytes each after a two-byte count: with the directory at 8, entry 1 starts at
    // 22.
    const size_t entry = ifd + 2 + 12 * k;
    if (!in.Holds(entry, 12)) break;
    if (in.U16(entry) != kOrientationTag) continue;
    // A short sits in the first two bytes of the four-byte value field in either byte order.
    const int value = in.U16(entry + 8);
    const bool usable = in.U16(entry + 2) == kShortType && value >= kUpright &&
                        value <= kLastOrientation;
    return usable ? value : kUpright;
  }
  return kUpright;
}

int JpegOrientation(InputFile& file) {
  uint8_t head[4];
  if (file.ReadAt(0, head, 2) < 2 || head[0] != kMarker ||
      head[1] != kStartOfImage) {
    return kUpright;
  }
  uint64_t at = 2;
  for (;;) {
    if (file.ReadAt(at, head, 4) < 4 || head[0] != kMarker) return kUpright;
    const uint8_t marker = head[1];
    if (marker == kMarker) {  // fill before a marker
      ++at;
      continue;
    }
    if (marker == kEndOfImage || marker == kStartOfScan) return kUpright;
    const size_t length = size_t(head[2]) << 8 | head[3];  // with itself
    if (length < 2) return kUpright;
    if (marker == kExifSegment && length - 2 > kExifNameSize) {
      std::vector<uint8_t> segment(length - 2);
      if (file.ReadAt(at + 4, segment.data(), segment.size()) <
          segment.size()) {
        return kUpright;
      }
      // Other data can share this marker, so a segment without the Exif name is passed over and
      // the walk goes on.
      if (std::memcmp(segment.data(), kExifName, kExifNameSize) == 0) {
        return ExifOrientation(segment.data() + kExifNameSize,
                               segment.size() - kExifNameSize);
      }
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 puts
    // the next marker at 20.
    at += 2 + length;
  }
}

}  // namespace rovivar
