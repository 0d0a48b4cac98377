// rovivar-make-photo-batch FOLDER: writes the photos prepare's benchmark
// works on: 40 JPEGs of 4,000 x 3,000 and 10 PNGs of 4,096 x 4,096, with
// gradients, waves and noise so they compress as photos do, and beside
// every other one a 30-second 16-bit stereo 48 kHz wave of the same stem.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "example_photos.h"

namespace fs = std::filesystem;

namespace {

constexpr int kJpegs = 40;
constexpr int kPngs = 10;
constexpr int kJpegWidth = 4'000;
constexpr int kJpegHeight = 3'000;
constexpr int kPngSide = 4'096;
constexpr int kSoundSeconds = 30;

void WriteItem(int k, const fs::path& folder) {
  char stem[16];
  std::snprintf(stem, sizeof stem, "photo-%02d", k);
  if (k < kJpegs) {
    rovivar::WriteExamplePhoto(k, folder / (std::string(stem) + ".jpg"),
                               kJpegWidth, kJpegHeight);
  } else {
    rovivar::WriteExamplePhoto(k, folder / (std::string(stem) + ".png"),
                               kPngSide, kPngSide);
  }
  if (k % 2 == 0) {
    rovivar::WriteExampleSound(k, folder / (std::string(stem) + ".wav"),
                               kSoundSeconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::atomic_flag failed = ATOMIC_FLAG_INIT;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency());
         ++t) {
      workers.emplace_back([&] {
        for (int k; (k = next++) < kJpegs + kPngs;) {
          try {
            WriteItem(k, folder);
          } catch (...) {
            if (!failed.test_and_set()) failure = std::current_exception();
            return;
          }
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rovivar-make-photo-batch: %s\n", e.what());
    return 1;
  }
  return 0;
}
