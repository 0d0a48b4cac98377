// rovivar-example-photos FOLDER [COUNT]: writes COUNT photos (6 unless
// told) of a camera's size into FOLDER, JPEG and PNG in turn, with a
// sound of the same name beside every other one: what a user brings to
// prepare.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "example_photos.h"

namespace {

constexpr int kWidth = 1'600;
constexpr int kHeight = 1'200;
constexpr int kSoundSeconds = 6;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || argv[1][0] == '-') {
    std::fprintf(stderr, "Usage: rovivar-example-photos FOLDER [COUNT]\n");
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const int count = argc == 3 ? std::stoi(argv[2]) : 6;
    for (int k = 0; k < count; ++k) {
      const std::string stem = "IMG_" + std::to_string(1001 + k);
      rovivar::WriteExamplePhoto(k, folder / (stem + (k % 2 ? ".png" : ".jpg")),
                                 kWidth, kHeight);
      if (k % 2 == 0) {
        rovivar::WriteExampleSound(k, folder / (stem + ".wav"), kSoundSeconds);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rovivar-example-photos: %s\n", e.what());
    return 1;
  }
  return 0;
}
