#include "window/drop_files.h"

#include <algorithm>
#include <thread>

#include "album/album.h"
#include "prepare/album_preparation.h"
#include "prepare/name_order.h"
#include "window/captions.h"
#include "window/paced_captions.h"
#include "window/uri_list.h"

namespace rovivar {
namespace {

constexpr char kNothingChanged[] = "Files is as it was.";

// The run's events in the window: the question before replacing, and
// the caption as the pictures are converted.
// A line for each file that cannot be used: its name and why.
std::string UnusableLines(const std::vector<UnusableFile>& unusable) {
  std::string lines;
  for (const UnusableFile& file : unusable) {
    lines += std::string(file.error.what()) + "\n";
  }
  return lines;
}

class DropEvents : public PrepareEvents {
 public:
  explicit DropEvents(MainWindowView& view)
      : view_(view), captions_(view), thread_(std::this_thread::get_id()) {}

  // The window names no file it leaves out, as it asks for none.
  void Skipped(const std::vector<SkippedFile>&) override {}
  void LeftOut(size_t, const std::vector<PrepareInput>&) override {}

  bool Replace(const std::string&, const NumberedFiles&) override {
    return view_.AskYesNo(kMessageTitle,
                          "Files already holds pictures or clips. Replace "
                          "them with what was dropped?");
  }
  void Converting(const std::vector<PrepareInput>& inputs,
                  const AlbumPlan&) override {
    captions_.Show(PreparingText(1, inputs.size()));
  }
  // The conversion's other threads leave the window alone: the caption
  // moves on when the window's own thread finishes a picture.
  void Converted(size_t done, size_t total, size_t) override {
    if (std::this_thread::get_id() != thread_) return;
    captions_.Show(PreparingText(std::min(done + 1, total), total));
  }
  // The window asks for no start within the sounds, so none ends before it.
  void SoundFromBeginning(size_t, double) override {}
  bool LeaveOutUnusable(const std::vector<UnusableFile>& unusable) override {
    const bool one = unusable.size() == 1;
    return view_.AskYesNo(
        kMessageTitle,
        std::to_string(unusable.size()) +
            (one ? " file cannot be used:\n" : " files cannot be used:\n") +
            UnusableLines(unusable) + "Leave " + (one ? "it" : "them") +
            " out and go on?");
  }

 private:
  MainWindowView& view_;
  PacedCaptions captions_;
  std::thread::id thread_;
};

}  // namespace

void DropFiles(MainWindowView& view, const Env& env, const Album& album,
               const std::vector<std::string>& paths) {
  PrepareOutcome outcome;
  {
    DropEvents events(view);
    PrepareRequest request;
    // Taken in the order of their names, as a folder's are, not in the
    // order the system hands them over (the one under the pointer first).
    request.inputs = InNameOrder(paths);
    request.album = album.folder();
    request.keep_going = true;
    request.owner = {kWindowProgramName, "drop"};
    outcome = PrepareAlbums(env, request, events);
  }
  // As after a click: what the user clicked or typed meanwhile is void.
  view.DiscardInput();
  view.SetCaption(kStartCaption);
  view.Paint();
  switch (outcome.end) {
    case PrepareEnd::kPrepared:
    case PrepareEnd::kNotReplaced:
    case PrepareEnd::kNotLeftOut:
      return;
    case PrepareEnd::kUnusable:
      view.ShowMessage(kMessageTitle,
                       UnusableLines(outcome.unusable) + kNothingChanged);
      return;
    case PrepareEnd::kBusy:
      view.ShowMessage(kMessageTitle,
                       BusyWords(outcome.busy_album, outcome.holder) + ". " +
                           kNothingChanged);
      return;
    case PrepareEnd::kTooManyPictures:
      view.ShowMessage(kMessageTitle,
                       std::to_string(outcome.inputs.size()) +
                           " pictures were dropped; an album holds " +
                           std::to_string(kMaxPictures) + " at the most. " +
                           kNothingChanged);
      return;
    case PrepareEnd::kFailed:
      view.ShowMessage(kMessageTitle, std::string(outcome.error->what()) +
                                          "\n" + kNothingChanged);
      return;
  }
}

void DropUriList(MainWindowView& view, const Env& env, const Album& album,
                 const std::string& uri_list) {
  const DroppedUris dropped = ReadUriList(uri_list);
  if (!dropped.others.empty()) {
    view.ShowMessage(kMessageTitle, dropped.others.front() +
                                        ": not a file on this computer.\n" +
                                        kNothingChanged);
    return;
  }
  if (!dropped.paths.empty()) DropFiles(view, env, album, dropped.paths);
}

}  // namespace rovivar
