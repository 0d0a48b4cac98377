// The button's captions during a run, made from the run's events in this
// one place: the scan's counts, each track's index, then "Done!"; and
// during a drop, the picture being prepared. The message a failed run
// ends with is album/run_failure.h's.
#ifndef ROVIVAR_WINDOW_CAPTIONS_H_
#define ROVIVAR_WINDOW_CAPTIONS_H_

#include <cstddef>
#include <functional>
#include <string>

#include "album/album_run.h"

namespace rovivar {

// The caption for the number n: a space, then n.
std::string ProgressText(int n);
constexpr const char kDoneCaption[] = "Done!";
// "Preparing k of n".
std::string PreparingText(size_t k, size_t n);

class CaptionStatus : public RunStatus {
 public:
  using Sink = std::function<void(const std::string& caption)>;
  explicit CaptionStatus(Sink sink) : sink_(std::move(sink)) {}

  void Probing(int found) override { sink_(ProgressText(found)); }
  void ScanFinished(int) override {}
  void TrackBegun(int track_index, int) override {
    sink_(ProgressText(track_index));
  }
  void Finished() override { sink_(kDoneCaption); }

 private:
  Sink sink_;
};

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_CAPTIONS_H_
