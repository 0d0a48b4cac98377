#include "window/convert_click.h"

#include <chrono>

#include "album/album_run.h"
#include "window/captions.h"

namespace rovivar {
namespace {

// A run's captions can come faster than a screen shows them, and painting
// each would cost more than the run. A caption waits at most this long
// after the last paint for its own.
constexpr std::chrono::milliseconds kPaintInterval{15};

}  // namespace

void ConvertClick(MainWindowView& view, const std::string& program_folder) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point painted = Clock::now() - kPaintInterval;
  CaptionStatus captions([&](const std::string& text) {
    view.SetCaption(text);
    if (Clock::now() - painted >= kPaintInterval) {
      view.Paint();
      painted = Clock::now();
    }
  });
  const AlbumOutcome outcome = AlbumRun(program_folder, captions);
  // The run kept the window's thread; what the user clicked or typed
  // meanwhile must not start a second run.
  view.DiscardInput();
  if (outcome.finished) {
    view.Paint();  // "Done!"
    view.EndProgram();
    return;
  }
  view.ShowMessage(kMessageTitle, outcome.message);
}

}  // namespace rovivar
