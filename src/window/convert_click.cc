#include "window/convert_click.h"

#include "album/album_run.h"

namespace rovivar {

void ConvertClick(MainWindowView& view, const std::string& program_folder) {
  const AlbumOutcome outcome =
      AlbumRun(program_folder,
               [&view](const std::string& text) { view.SetCaption(text); });
  // The run kept the window's thread; what the user clicked or typed
  // meanwhile must not start a second run.
  view.DiscardInput();
  if (outcome.finished) {
    view.EndProgram();
    return;
  }
  view.ShowMessage(kMessageTitle, outcome.message);
}

}  // namespace rovivar
