// album_model_benchmark: times the album window's changes on a 98-picture
// album with a 4-second clip a picture, each of which rewrites Files all
// or nothing: a move, its undo and redo, a removal; and opening the album,
// without an image in CD and with the one make wrote. Prints the median
// and the slowest of each, in milliseconds.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "album_window/album_model.h"
#include "env/default_env.h"
#include "example_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 98;
constexpr int kRuns = 21;

// Waits for the worker's commands; the rest is not looked at.
class Waiter : public rovivar::AlbumEvents {
 public:
  void Changed() override {}
  void Preparing(size_t, size_t) override {}
  void Making(int, int) override {}
  void Finished(const rovivar::CommandOutcome& outcome) override {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(outcome.end);
    ready_.notify_all();
  }
  rovivar::CommandEnd Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [&] { return !finished_.empty(); });
    const rovivar::CommandEnd end = finished_.front();
    finished_.erase(finished_.begin());
    return end;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<rovivar::CommandEnd> finished_;
};

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - start)
      .count();
}

void Report(const std::string& what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-34s median %6.1f ms, slowest %6.1f ms\n", what.c_str(),
              times[times.size() / 2], times.back());
}

// Times `change`, which must end done, `kRuns` times after one to warm up.
void TimeChange(const std::string& what,
                const std::function<rovivar::CommandOutcome()>& change) {
  std::vector<double> times;
  for (int run = 0; run <= kRuns; ++run) {
    rovivar::CommandEnd end = rovivar::CommandEnd::kFailed;
    const double t = Milliseconds([&] { end = change().end; });
    if (end != rovivar::CommandEnd::kDone) {
      throw std::runtime_error(what + " did not end done");
    }
    if (run > 0) times.push_back(t);
  }
  Report(what, times);
}

void TimeOpen(const std::string& what, const rovivar::Env& env,
              const rovivar::Album& album) {
  std::vector<double> times;
  for (int run = 0; run <= kRuns; ++run) {
    Waiter waiter;
    rovivar::AlbumModel model(env, album, waiter);
    const double t = Milliseconds([&] { model.Reload(); });
    if (run > 0) times.push_back(t);
  }
  Report(what, times);
}

}  // namespace

int main() {
  const fs::path folder =
      fs::temp_directory_path() /
      ("rovivar-model-benchmark-" +
       std::to_string(
           std::chrono::steady_clock::now().time_since_epoch().count()));
  rovivar::MakeExampleAlbum(folder, kPictures);
  const rovivar::DefaultEnv default_env;
  const rovivar::Env& env = default_env.env();
  const rovivar::Album album(folder.string());
  std::printf("album model, %d pictures with 4-second clips:\n", kPictures);
  TimeOpen("open, no image in CD", env, album);
  {
    Waiter waiter;
    rovivar::AlbumModel model(env, album, waiter);
    model.Reload();
    // Each run of one adds an undo step for the next to take back.
    TimeChange("move the first to the end",
               [&] { return model.Move({0}, kPictures); });
    TimeChange("undo a move", [&] { return model.Undo(); });
    TimeChange("redo it", [&] { return model.Redo(); });
    TimeChange("remove one", [&] { return model.Remove({0}); });
    model.Make();
    if (waiter.Wait() != rovivar::CommandEnd::kDone) {
      throw std::runtime_error("make did not end done");
    }
  }
  TimeOpen("open, with the image make wrote", env, album);
  fs::remove_all(folder);
  return 0;
}
