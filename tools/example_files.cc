/*
 * Makes example input in memory, BMP pictures and WAV clips, and writes it to disk. ExamplePicture
 * chooses a pattern as a BitmapRecipe, which EncodeBitmap turns into file bytes; SineTone makes
 * the samples that EncodeWave wraps. MakeExampleAlbum joins both paths and stores a numbered
 * picture and clip for each track.
 */
#include "example_files.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "files/clip_wave.h"
#include "util/little_endian.h"

namespace rovivar {
namespace {

// The two letters and three 4-byte fields written first in EncodeBitmap.
constexpr uint32_t kFileHeaderBytes = 14;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::vector<uint8_t> EncodeBitmap(const BitmapRecipe& recipe) {
  const int32_t width = recipe.width;
  const int32_t rows = recipe.height < 0 ? -recipe.height : recipe.height;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
  // 3 words, so 12 bytes.
  const uint32_t stride =
      ((uint32_t(width) * recipe.bits_per_pixel + 31) / 32) * 4;
  // Four bytes for each of the 2^bits entries, 1024 at 8 bits.
  const uint32_t palette =
      recipe.bits_per_pixel <= 8 ? 4u << recipe.bits_per_pixel : 0;
  const int64_t offset =
      recipe.pixel_offset >= 0
          ? recipe.pixel_offset
          : kFileHeaderBytes + recipe.info_header_size + palette;
  const uint32_t file_size = uint32_t(offset) + stride * uint32_t(rows);

  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLittleEndian(out, file_size, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, uint32_t(offset), 4);
  PutLittleEndian(out, recipe.info_header_size, 4);
  // The 12-byte header stores width and height in 16 bits and ends after the bit count.
  if (recipe.info_header_size == 12) {
    PutLittleEndian(out, uint32_t(width), 2);
    PutLittleEndian(out, uint32_t(recipe.height), 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, recipe.bits_per_pixel, 2);
  } else {
    PutLittleEndian(out, uint32_t(width), 4);
    PutLittleEndian(out, uint32_t(recipe.height), 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, recipe.bits_per_pixel, 2);
    PutLittleEndian(out, recipe.compression, 4);
    PutLittleEndian(out, stride * uint32_t(rows), 4);
    PutLittleEndian(out, 2835, 4);  // 72 dpi
    PutLittleEndian(out, 2835, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    // Larger headers (masks, colour space) stay zero here.
    out.resize(kFileHeaderBytes + recipe.info_header_size, 0);
  }
  for (uint32_t i = 0; i < palette / 4; ++i)
    PutLittleEndian(out, i * 0x010101u, 4);
  // An offset into the headers overlays them; one past them leaves a gap.
  out.resize(size_t(offset), 0);

  const uint32_t pixel_bytes = recipe.bits_per_pixel / 8;
  for (int32_t r = 0; r < rows; ++r) {
    // A positive height means the bottom row comes first in the file, a negative one the top row.
    const int y = recipe.height < 0 ? r : rows - 1 - r;
    std::vector<uint8_t> row(stride, 0);
    // With fewer than 3 bytes a pixel nothing is drawn and the rows stay zero.
    for (int x = 0; x < width && pixel_bytes >= 3; ++x) {
      row[x * pixel_bytes] = recipe.blue;
      row[x * pixel_bytes + 1] = recipe.green(x, y);
      row[x * pixel_bytes + 2] = recipe.red;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<uint8_t> EncodeWave(const std::vector<uint8_t>& samples) {
  return EncodeClipWave(samples);
}

std::vector<uint8_t> SineTone(double hertz, double seconds) {
  const size_t n = size_t(seconds * kClipRate);
  std::vector<uint8_t> samples(n);
  for (size_t i = 0; i < n; ++i) {
    // Swings between 28 and 228 about the middle, 128, so it never leaves a byte's range.
    samples[i] = uint8_t(128 + 100 * std::sin(2 * kPi * hertz * i / kClipRate));
  }
  return samples;
}

BitmapRecipe ExamplePicture(int k) {
  BitmapRecipe recipe;
  switch (k % 3) {
    case 0:  // a diagonal ramp
      recipe.green = [k](int x, int y) {
        // A sum of 170 gives 255; larger ones wrap, so 171 gives 256, stored as 0. Here and below
        // k is captured by value because the function outlives this call.
        return uint8_t((x + y + 8 * k) * 255 / 170);
      };
      break;
    case 1:  // rings about the centre
      recipe.green = [k](int x, int y) {
        const int d = int(std::hypot(x - 40, y - 40));
        return uint8_t(((d + k) / 5) % 2 ? 240 : 32);
      };
      break;
    default:  // a checkerboard whose squares grow with k
      recipe.green = [k](int x, int y) {
        const int side = 4 + k % 12;
        return uint8_t(((x / side + y / side) % 2) ? 255 : 0);
      };
  }
  return recipe;
}

void WriteBytes(const std::filesystem::path& path,
                const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            std::streamsize(bytes.size()));
  // Closing first flushes the buffer, so a write that fails only then is still caught by the
  // check.
  out.close();
  if (!out)
    throw std::runtime_error(path.u8string() + ": " + std::strerror(errno));
}

void MakeExampleAlbum(const std::filesystem::path& folder, int pictures) {
  const std::filesystem::path files = folder / "Files";
  std::filesystem::create_directories(files);
  std::filesystem::create_directories(folder / "CD");
  for (int k = 0; k < pictures; ++k) {
    WriteBytes(files / (std::to_string(k) + ".bmp"),
               EncodeBitmap(ExamplePicture(k)));
    // The pitch rises by 220 Hz a track up to 1760 Hz and starts again at k = 8.
    WriteBytes(files / (std::to_string(k) + ".wav"),
               EncodeWave(SineTone(220.0 * (1 + k % 8), 4.0)));
  }
}

}  // namespace rovivar
