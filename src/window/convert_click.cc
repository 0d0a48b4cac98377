#include "window/convert_click.h"

#include "album/album_run.h"
#include "album/run_failure.h"
#include "window/captions.h"
#include "window/paced_captions.h"

namespace rovivar {

void ConvertClick(MainWindowView& view, FileSystem& files, const Album& album) {
  PacedCaptions paced(view);
  CaptionStatus captions([&](const std::string& text) { paced.Show(text); });
  const AlbumOutcome outcome = AlbumRun(files, album, captions);
  // The run kept the window's thread; what the user clicked or typed
  // meanwhile must not start a second run.
  view.DiscardInput();
  if (outcome.finished) {
    view.Paint();  // "Done!"
    view.EndProgram();
    return;
  }
  view.ShowMessage(kMessageTitle, RunFailureMessage(outcome));
}

}  // namespace rovivar
