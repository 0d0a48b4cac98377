// make_fuzz_corpus FOLDER: writes the fuzz targets' starting inputs, made
// by the project: bitmaps of the accepted and the rejected kinds, clips,
// and small album layouts, in FOLDER/<target>/.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "example_files.h"

namespace fs = std::filesystem;
using rovivar::BitmapRecipe;
using rovivar::EncodeBitmap;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_fuzz_corpus FOLDER\n");
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path pictures = root / "picture_loader_fuzzer";
    const fs::path clips = root / "sample_loader_fuzzer";
    const fs::path albums = root / "album_fuzzer";
    for (const fs::path& p : {pictures, clips, albums})
      fs::create_directories(p);

    std::vector<BitmapRecipe> kinds(6, rovivar::ExamplePicture(1));
    kinds[1].info_header_size = 124;
    kinds[2].height = -80;
    kinds[3].bits_per_pixel = 8;
    kinds[4].info_header_size = 12;
    kinds[5].compression = 1;
    for (size_t i = 0; i < kinds.size(); ++i) {
      rovivar::WriteBytes(pictures / ("kind" + std::to_string(i)),
                          EncodeBitmap(kinds[i]));
    }
    rovivar::WriteBytes(clips / "tone",
                        rovivar::EncodeWave(rovivar::Tone(440, 0.2)));
    rovivar::WriteBytes(clips / "empty", {});
    // Entries: count, then per entry its kind byte (index, picture bit,
    // kind) and that kind's bytes.
    rovivar::WriteBytes(albums / "two-pictures", {2, 0x14, 0, 0, 0x15, 1, 0});
    rovivar::WriteBytes(albums / "picture-and-clip",
                        {2, 0x14, 2, 0, 0x18, 16, 0,  1,  2,  3,  4, 5,
                         6, 7,    8, 9, 10,   11, 12, 13, 14, 15, 16});
    rovivar::WriteBytes(albums / "folder-and-link",
                        {3, 0x14, 0, 0, 0x05, 0x0E});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fuzz_corpus: %s\n", e.what());
    return 1;
  }
  return 0;
}
