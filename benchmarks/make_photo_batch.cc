// rovivar-make-photo-batch FOLDER [camera|progressive|panoramas]: writes
// the photos prepare's benchmark works on, with gradients, waves and noise
// so they compress as photos do. camera (the default): 40 JPEGs of 4,000 x
// 3,000 and 10 PNGs of 4,096 x 4,096, and beside every other one a
// 30-second 16-bit stereo 48 kHz wave of the same stem; progressive: 50
// progressive JPEGs of 6,000 x 4,000 (24 megapixels); panoramas: two of
// 20,000 x 5,000 (100 megapixels), one baseline JPEG and one progressive.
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

// Turns a batch kind and an item number into files, with the work spread over one thread per
// hardware thread. main settles the kind before it touches the disk, then the workers draw item
// numbers from one shared counter until Items is reached, and WriteItem derives the name, format
// and size from the number alone. Which thread takes an item therefore doesn't affect what is
// asked for. The first exception is kept and reported once the workers have been joined.
constexpr int kJpegs = 40;
constexpr int kPngs = 10;
constexpr int kJpegWidth = 4'000;
constexpr int kJpegHeight = 3'000;
constexpr int kPngSide = 4'096;
constexpr int kSoundSeconds = 30;
constexpr int kProgressives = 50;
constexpr int kProgressiveWidth = 6'000;
constexpr int kProgressiveHeight = 4'000;
constexpr int kPanoramas = 2;
constexpr int kPanoramaWidth = 20'000;
constexpr int kPanoramaHeight = 5'000;

enum class Batch { kCamera, kProgressive, kPanoramas };

int Items(Batch batch) {
  switch (batch) {
    case Batch::kCamera:
      return kJpegs + kPngs;
    case Batch::kProgressive:
      return kProgressives;
    case Batch::kPanoramas:
      return kPanoramas;
  }
  return 0;
}

void WriteItem(Batch batch, int k, const fs::path& folder) {
  char stem[16];
  // Two digits cover the largest batch, 0 to 49, so the names sort in item order: item 7 becomes
  // photo-07.
  std::snprintf(stem, sizeof stem, "photo-%02d", k);
  const fs::path jpeg = folder / (std::string(stem) + ".jpg");
  if (batch == Batch::kProgressive) {
    rovivar::WriteExamplePhoto(k, jpeg, kProgressiveWidth, kProgressiveHeight,
                               rovivar::JpegScans::kProgressive);
    return;
  }
  if (batch == Batch::kPanoramas) {
    rovivar::WriteExamplePhoto(k, jpeg, kPanoramaWidth, kPanoramaHeight,
                               k == 0 ? rovivar::JpegScans::kBaseline
                                      : rovivar::JpegScans::kProgressive);
    return;
  }
  // Items 0 to 39 are JPEGs and 40 to 49 PNGs, so no two pictures share a stem.
  if (k < kJpegs) {
    rovivar::WriteExamplePhoto(k, jpeg, kJpegWidth, kJpegHeight);
  } else {
    rovivar::WriteExamplePhoto(k, folder / (std::string(stem) + ".png"),
                               kPngSide, kPngSide);
  }
  // Only the camera batch gets this far. Even items from 0 to 48 give 25 waves, 20 beside JPEGs
  // and 5 beside PNGs.
  if (k % 2 == 0) {
    rovivar::WriteExampleSound(k, folder / (std::string(stem) + ".wav"),
                               kSoundSeconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[2] : "camera";
  // An unknown kind falls through to kCamera, so the check below compares the word itself:
  // "panorama" ends in the usage message.
  const Batch batch = kind == "progressive" ? Batch::kProgressive
                      : kind == "panoramas" ? Batch::kPanoramas
                                            : Batch::kCamera;
  if ((argc != 2 && argc != 3) ||
      (batch == Batch::kCamera && kind != "camera")) {
    std::fprintf(stderr, "usage: %s FOLDER [camera|progressive|panoramas]\n",
                 argv[0]);
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::atomic_flag failed = ATOMIC_FLAG_INIT;
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown; max keeps one worker.
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency());
         ++t) {
      workers.emplace_back([&] {
        // The increment is atomic, so each number goes to one worker; a number at or past Items
        // ends its loop.
        for (int k; (k = next++) < Items(batch);) {
          try {
            WriteItem(batch, k, folder);
          } catch (...) {
            // An exception leaving a thread would terminate the process. Only the first to set the
            // flag writes failure, which main reads after the joins, so it needs no lock. The
            // failing worker stops while the others carry on.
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
