/*
 * Tests how a batch of photos is converted by several workers at once, and how much memory one
 * decode is reckoned to hold. A fake codec stands in for real decoding: it takes its sizes from a
 * table, keeps running totals across threads while Prepare runs, and returns pictures that tell
 * which photo they came from. Convert drives the real ConvertInputs with that codec, and the tests
 * read its totals once the conversion has returned. The last test checks DecodeBytes by itself.
 */
#include "prepare/prepare_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/picture_bitmap.h"
#include "platform/processors.h"

namespace rovivar {
namespace {

// A photo whose decode holds `bytes`, as its header would tell.
PictureMeasure Holding(uint32_t bytes) {
  // With the other factors at 1, DecodeBytes comes to exactly `bytes`.
  return {bytes, 1, 1, 1, PictureDecode::kWhole};
}

// Photos named by their number, measured as `measures` says; each
// Prepare gives a picture of its number's level and counts the times
// what was decoding at once passed `budget`, or the one photo that holds
// more than it decoded beside others.
class CountingCodec : public PictureCodec {
 public:
  CountingCodec(std::vector<PictureMeasure> measures, uint64_t budget)
      : measures_(std::move(measures)), budget_(budget) {}

  PictureMeasure Measure(const std::string& path, Fit) const override {
    // The path must be a number below the table's size; otherwise stoul or at throws.
    return measures_.at(std::stoul(path));
  }

  PictureBytes Prepare(const std::string& path,
                       const PictureOptions&) const override {
    const uint64_t bytes = DecodeBytes(measures_.at(std::stoul(path)));
    // The sum after adding is taken in one atomic step, so it counts this photo and whatever else
    // is held at that moment.
    const uint64_t held = held_ += bytes;
    const int at_once = ++at_once_;
    // With a budget of 100, a photo of 250 alone gives 250 > 250, no breach; beside one of 20 the
    // sum is 270, which counts whichever of the two came last.
    if (held > std::max(budget_, bytes)) ++passed_;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      most_at_once_ = std::max(most_at_once_, at_once);
    }
    // Keeps the photo counted for a while, so that decodes on other threads overlap with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Both totals fall before the return, so a worker that starts the next photo afterwards isn't
    // counted beside this one.
    --at_once_;
    held_ -= bytes;
    PictureBytes picture;
    picture.fill(uint8_t(std::stoul(path) % 256));
    return picture;
  }

  int passed() const { return passed_; }
  int most_at_once() const { return most_at_once_; }

 private:
  const std::vector<PictureMeasure> measures_;
  const uint64_t budget_;
  // Mutable because Prepare is const, yet several workers change these through the same codec.
  mutable std::atomic<uint64_t> held_{0};
  mutable std::atomic<int> at_once_{0};
  mutable std::atomic<int> passed_{0};
  mutable std::mutex mutex_;
  mutable int most_at_once_ = 0;
};

// The inputs here have no sounds.
class NoSounds : public SoundDecoder {
 public:
  SoundFormat Probe(const std::string& path) const override {
    ADD_FAILURE() << path << " probed";
    return {};
  }
  DecodedSound Decode(const std::string& path,
                      const SoundRequest&) const override {
    ADD_FAILURE() << path << " decoded";
    return {};
  }
};

class Quiet : public PrepareStatus {
 public:
  void Converted(size_t, size_t, size_t) override {}
  void SoundFromBeginning(size_t, double) override {}
};

std::vector<PrepareInput> Numbered(size_t count) {
  std::vector<PrepareInput> inputs;
  for (size_t k = 0; k < count; ++k) inputs.push_back({std::to_string(k), {}});
  return inputs;
}

std::vector<AlbumEntry> Convert(const CountingCodec& codec, size_t count,
                                const PrepareOptions& options) {
  Quiet status;
  return ConvertInputs(Numbered(count), options, codec, NoSounds(),
                       /*keep_going=*/false, status)
      .entries;
}

TEST(PrepareRunTest, PhotosDecodeTogetherOnlyAsFarAsTheBudgetHolds) {
  constexpr uint64_t kBudget = 100;
  // Photo 5 holds more than the whole budget, and decodes alone.
  std::vector<PictureMeasure> measures;
  for (uint32_t k = 0; k < 24; ++k) {
    // The other photos hold 20 to 59, so some pairs fit in 100 and others, such as 54 and 48,
    // don't.
    measures.push_back(Holding(k == 5 ? 250 : 20 + (k * 17) % 40));
  }
  const CountingCodec codec(measures, kBudget);
  PrepareOptions options;
  options.jobs = 8;
  options.decode_budget = kBudget;
  const std::vector<AlbumEntry> entries =
      Convert(codec, measures.size(), options);
  EXPECT_EQ(codec.passed(), 0);
  ASSERT_EQ(entries.size(), measures.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    PictureBytes picture;
    picture.fill(uint8_t(k));
    // Level k at place k shows that entries keep the order of the inputs, whichever decode ends
    // first.
    EXPECT_EQ(entries[k].bitmap, EncodePictureBitmap(picture)) << k;
  }
}

TEST(PrepareRunTest, JobsAndTheUsableProcessorsBoundTheWorkers) {
  const std::vector<PictureMeasure> tiny(32, Holding(1));
  const size_t processors = UsableProcessors();
  // Jobs of 0 stands for as many as the processors, and a larger number is cut to them: with 4
  // processors, 9 jobs give at most 4.
  const struct {
    size_t jobs;
    size_t most;
  } cases[] = {{1, 1},
               {2, std::min<size_t>(2, processors)},
               {0, processors},
               {processors + 5, processors}};
  for (const auto& c : cases) {
    // A new codec for each case, since its maximum never goes down.
    const CountingCodec codec(tiny, PrepareOptions().decode_budget);
    PrepareOptions options;
    options.jobs = c.jobs;
    Convert(codec, tiny.size(), options);
    // Only an upper bound, as the scheduler may let fewer decodes overlap.
    EXPECT_LE(size_t(codec.most_at_once()), c.most) << "jobs " << c.jobs;
  }
}

TEST(PrepareRunTest, ADecodeHoldsTheWholePhotoOrAStripOfIt) {
  // Strips count at most 1024 rows: 300 x 2000 at two bytes holds 300 * 1024 * 2 = 614,400, while
  // 375 rows count in full.
  const struct {
    PictureMeasure measure;
    uint64_t bytes;
  } cases[] = {
      {{4000, 3000, 3, 1, PictureDecode::kWhole}, 36'000'000},
      // A progressive JPEG's coefficients, two bytes a sample.
      {{6000, 4000, 3, 2, PictureDecode::kWhole}, 144'000'000},
      {{4096, 4096, 3, 1, PictureDecode::kStrips}, 4096 * 1024 * 3},
      {{500, 375, 3, 1, PictureDecode::kStrips}, 500 * 375 * 3},
      {{300, 2000, 1, 2, PictureDecode::kStrips}, 300 * 1024 * 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeBytes(c.measure), c.bytes)
        << c.measure.width << " x " << c.measure.height;
  }
}

}  // namespace
}  // namespace rovivar
