#include "window/convert_click.h"

#include "album/album_run.h"
#include "album/run_failure.h"
#include "files/album_lock.h"
#include "platform/file.h"
#include "window/captions.h"
#include "window/paced_captions.h"

namespace rovivar {

void ConvertClick(MainWindowView& view, FileSystem& files, const Album& album) {
  AlbumLockAttempt lock;
  try {
    lock = LockAlbum(files, album, AlbumAccess::kChange,
                     {kWindowProgramName, "make"});
  } catch (const FileError&) {
    // Where no lock file can be made the run goes on unlocked: what it
    // cannot write there it meets itself, with the window's own message.
  }
  if (lock.holder) {
    view.ShowMessage(kMessageTitle, BusyWords(album.folder(), *lock.holder) +
                                        ". Nothing was made.");
    return;
  }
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
