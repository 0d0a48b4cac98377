// The button's caption during a run, painted as the run sets it but no
// faster than a screen shows it.
#ifndef ROVIVAR_WINDOW_PACED_CAPTIONS_H_
#define ROVIVAR_WINDOW_PACED_CAPTIONS_H_

#include <chrono>
#include <string>

#include "window/main_window.h"

namespace rovivar {

class PacedCaptions {
 public:
  explicit PacedCaptions(MainWindowView& view) : view_(view) {}
  // Sets the caption and paints it, unless the last paint was too recent;
  // the first is always painted.
  void Show(const std::string& text);

 private:
  using Clock = std::chrono::steady_clock;
  // A run's captions can come faster than a screen shows them, and
  // painting each would cost more than the run. A caption waits at most
  // this long after the last paint for its own.
  static constexpr std::chrono::milliseconds kPaintInterval{15};

  MainWindowView& view_;
  Clock::time_point painted_ = Clock::now() - kPaintInterval;
};

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_PACED_CAPTIONS_H_
