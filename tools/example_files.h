// Bitmaps and wave clips of the project's own making, for the example
// album, the tests' fixtures and the benchmark.
#ifndef ROVIVAR_TOOLS_EXAMPLE_FILES_H_
#define ROVIVAR_TOOLS_EXAMPLE_FILES_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rovivar {

// A bitmap to encode. The defaults make the album's kind of picture: an
// uncompressed 24-bit 80 x 80 bitmap with the common 54-byte header.
struct BitmapRecipe {
  int32_t width = 80;
  int32_t height = 80;  // negative: rows stored top row first
  uint16_t bits_per_pixel = 24;
  uint32_t compression = 0;
  uint32_t info_header_size = 40;  // 12 writes the old core header
  int64_t pixel_offset = -1;       // -1: right after the headers
  // Green byte of pixel (x, y), y = 0 the top row; blue and red fixed.
  std::function<uint8_t(int x, int y)> green = [](int, int) { return 0; };
  uint8_t blue = 0;
  uint8_t red = 0;
};

std::vector<uint8_t> EncodeBitmap(const BitmapRecipe& recipe);

// An 8-bit unsigned mono PCM wave file at 44,100 samples a second: a
// 44-byte header, then the samples.
std::vector<uint8_t> EncodeWave(const std::vector<uint8_t>& samples);

// `seconds` of a sine tone around the silence value 128.
std::vector<uint8_t> SineTone(double hertz, double seconds);

// The example album's picture k: a few patterns in turn, told apart.
BitmapRecipe ExamplePicture(int k);

// Writes `bytes` to `path`, replacing the file; throws std::runtime_error
// with the path and the reason.
void WriteBytes(const std::filesystem::path& path,
                const std::vector<uint8_t>& bytes);

// Lays out an album of `pictures` pictures, each with a 4-second clip, in
// folder/Files, and creates the empty folder/CD.
void MakeExampleAlbum(const std::filesystem::path& folder, int pictures);

}  // namespace rovivar

#endif  // ROVIVAR_TOOLS_EXAMPLE_FILES_H_
