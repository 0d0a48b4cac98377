// The album window's model: an album's Files as the disc will show them,
// and every change a user makes to them, apart from any toolkit. Both
// views are thin twins over it; every rule of the window lives here.
#ifndef ROVIVAR_ALBUM_WINDOW_ALBUM_MODEL_H_
#define ROVIVAR_ALBUM_WINDOW_ALBUM_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "album/album.h"
#include "check/finding.h"
#include "env/env.h"
#include "files/album_lock.h"
#include "pictures/picture_codec.h"
#include "platform/file.h"
#include "prepare/prepare_inputs.h"

namespace rovivar {

// The program the album's lock names as its holder.
constexpr char kAlbumProgramName[] = "rovivar-album";

// One picture of Files, in the order a change writes them.
struct AlbumCell {
  // Its place: a change writes it as index.bmp, "track index + 1".
  int index = 0;
  // Its name in Files now: "0.bmp", or as found there ("0.BMP", "5.bmp"
  // after a gap) until the first change renumbers it.
  std::string file_name;
  // What the album's loader reads: 16 levels, 80 x 80.
  PictureBytes levels{};
  // False when the loader refuses it; its findings say why.
  bool loads = false;
  bool has_clip = false;
  // How long the track plays the clip's bytes: the file's first 4
  // seconds, its header included.
  double clip_seconds = 0;
  // False when a make now leaves it out: past the 98th picture, after a
  // gap, or one make does not read by its name.
  bool on_disc = false;
  // The photo it was prepared from, when this window added it.
  std::optional<std::string> source;
  // check's findings on its picture or its clip.
  std::vector<Finding> findings;
};

// What CD holds: no image, the one make would write from Files now, one
// made from an older Files, or one that does not read as an image (see
// image_findings).
enum class ImageState { kNone, kUpToDate, kOlderThanFiles, kDamaged };

// What runs on the model's worker.
enum class AlbumWork { kIdle, kAdding, kMaking };

// What the window shows: the cells in track order, the findings that
// belong to no cell (lines under the grid), and the summary line's facts:
// "32 pictures, 7 with sound — a disc holds 98".
struct AlbumSnapshot {
  std::vector<AlbumCell> cells;
  std::vector<Finding> album_findings;
  size_t pictures = 0;
  size_t with_sound = 0;
  ImageState image = ImageState::kNone;
  std::vector<Finding> image_findings;
  AlbumWork work = AlbumWork::kIdle;
  bool can_undo = false;
  bool can_redo = false;
  // Files could not be read: no change is made until it can (Reload).
  std::optional<FileError> unreadable;
  // Files could not be checked, or the image (a module that does not
  // load): the findings are then missing.
  std::optional<FileError> files_unchecked;
  std::optional<FileError> image_unchecked;
};

enum class AlbumCommand {
  kReload,
  kAdd,
  kSetClip,
  kMove,
  kRemove,
  kUndo,
  kRedo,
  kMake,
  kRemoveStaleTracks,
};

enum class CommandEnd {
  kDone,
  kCancelled,       // Cancel came first: Files is as it was
  kNothingToDo,     // nothing to undo or redo, no cell given, nothing usable
  kBusy,            // this window's Add or Make is still working
  kHeld,            // another program holds the album: `holder`
  kChangedOutside,  // Files was changed by another program: read again,
                    // nothing written, the undo steps gone
  kRefused,         // make's checks found errors (`findings`): nothing
                    // written
  kFailed,          // `error` says what and why; Files is as it was
};

// A track file in CD that the cue sheet does not name, left by a bigger
// album made earlier.
struct StaleTrack {
  std::string path;
  uint64_t bytes = 0;
};

// How a command ended, typed; each view puts it into its own words.
struct CommandOutcome {
  AlbumCommand command = AlbumCommand::kReload;
  CommandEnd end = CommandEnd::kFailed;
  std::optional<FileError> error;
  AlbumHolder holder;
  // Add and SetClip: the files that cannot be used, each with its reason;
  // the rest is added. And the files of the folders given that go into no
  // album.
  std::vector<FileError> unusable;
  std::vector<SkippedFile> skipped;
  // Move and Add: the cells the change leaves selected.
  std::vector<size_t> selection;
  // Make: its checks' findings, errors (refused) or warnings (made).
  std::vector<Finding> findings;
  // Make, done: the picture tracks written, the filler track after them,
  // and the cue sheet.
  int picture_tracks = 0;
  std::string cue_sheet;
  // Make, failed: the track it was making, none before the first; and
  // `error` none when memory ran out.
  std::optional<int> failed_track;
  // RemoveStaleTracks: what was removed.
  std::vector<StaleTrack> removed;
};

// What the model reports as it works. Changed, Preparing and Making come
// from the worker's thread as well as the caller's; a view hands each over
// to its own thread before it touches a widget.
class AlbumEvents {
 public:
  virtual ~AlbumEvents() = default;
  // Take a new Snapshot().
  virtual void Changed() = 0;
  // Add: `done` of `total` photos are prepared.
  virtual void Preparing(size_t done, size_t total) = 0;
  // Make: picture track `track_index` of `picture_count` is begun; the
  // filler track follows the last.
  virtual void Making(int track_index, int picture_count) = 0;
  // A command of the worker (Add, SetClip, Make) is over.
  virtual void Finished(const CommandOutcome& outcome) = 0;
};

// Makes `folder` an album: the folder, its Files and its CD, where
// missing, under the album's lock. Throws FileError; returns the holder
// when another program holds it.
std::optional<AlbumHolder> MakeNewAlbum(FileSystem& files,
                                        const std::string& folder);

class AlbumModel {
 public:
  // Reads nothing yet: Reload does. `env` and `events` outlive the model.
  AlbumModel(const Env& env, const Album& album, AlbumEvents& events);
  // Cancels an Add and waits for the worker.
  ~AlbumModel();
  AlbumModel(const AlbumModel&) = delete;
  AlbumModel& operator=(const AlbumModel&) = delete;

  const Album& album() const { return album_; }
  AlbumSnapshot Snapshot() const;

  // Reads Files and CD again, as another program may have changed them,
  // beside other readers (kHeld while another changes the album); the undo
  // steps go when Files is not what the model last saw.
  CommandOutcome Reload();

  // On the worker: prepares `paths` (photos, folders, sounds) as prepare
  // does, in the natural order of their names, and inserts them before
  // cell `position` (past the last: at the end). Cancel leaves Files as it
  // was.
  void Add(std::vector<std::string> paths, size_t position, Fit fit);
  // On the worker: `sound_path` prepared as prepare prepares a sound
  // becomes cell `cell`'s clip.
  void SetClip(size_t cell, std::string sound_path);
  // What a drop does: one sound dropped on cell `on_cell` becomes its clip
  // (SetClip); anything else is added before cell `before` (Add).
  void Drop(std::vector<std::string> paths, std::optional<size_t> on_cell,
            size_t before, Fit fit);
  void Cancel();

  // Each change below rewrites Files all or nothing, numbered from 0,
  // clips following their pictures, on the caller's thread, and returns
  // at once with kBusy while the worker works.
  // Moves `cells`, given in any order, together and in the order they
  // have now, before cell `before` as it is now (past the last: to the
  // end).
  CommandOutcome Move(std::vector<size_t> cells, size_t before);
  // Removes `cells` with their clips.
  CommandOutcome Remove(std::vector<size_t> cells);
  CommandOutcome Undo();
  CommandOutcome Redo();

  // Cell `cell`'s clip as the disc plays it: kTrackSamples 8-bit samples
  // at 44,100 a second, the silence (128) after a short clip; silence for
  // a cell without one.
  std::vector<uint8_t> DiscSound(size_t cell) const;

  // On the worker: the album run into CD after make's own checks, which
  // refuse it when they find an error. `leave_out_past_last` lets pictures
  // past the 98th stay in Files, left off the disc.
  void Make(bool leave_out_past_last = false);

  // Track files in CD that the cue sheet does not name, and their bytes.
  std::vector<StaleTrack> StaleTracks() const;
  // Removes exactly those, of what StaleTracks last told, that are still
  // named by no cue sheet and of the size told.
  CommandOutcome RemoveStaleTracks();

  // A picture of Files and its clip as file bytes, shared between the
  // states of the undo steps and never changed, so that a step copies
  // pointers, not pictures.
  struct Picture;
  using State = std::vector<std::shared_ptr<const Picture>>;

 private:
  struct Read;

  // What follows runs with mutex_ held.
  Read ReadAlbum() const;
  void Take(Read read);
  // The cells and findings of state_, and the image's state against it.
  void Refresh();
  // Checks CD's image again, and finds its stale tracks.
  void RefreshImage();
  // Writes `next` under the album's lock, unless Files is not what the
  // model last saw; done, `next` is the state.
  CommandOutcome Write(AlbumCommand command, const State& next);
  // A new step: written, the state before it is undone to.
  CommandOutcome Change(AlbumCommand command, State next,
                        std::vector<size_t> selection);
  bool Idle(CommandOutcome& outcome) const;

  // Each of these takes mutex_ itself where it needs it.
  CommandOutcome Step(AlbumCommand command);
  bool StartWork(AlbumWork work, AlbumCommand command);
  void EndWork(const CommandOutcome& outcome);
  bool Cancelled() const;
  CommandOutcome RunAdd(const std::vector<std::string>& paths, size_t position,
                        Fit fit);
  CommandOutcome RunSetClip(size_t cell, const std::string& sound_path);
  CommandOutcome RunMake(bool leave_out_past_last);
  void Notify();

  const Env& env_;
  const Album album_;
  AlbumEvents& events_;

  mutable std::mutex mutex_;
  State state_;
  // Each picture's and clip's name in Files now, by cell.
  std::vector<std::string> picture_names_;
  std::vector<std::optional<std::string>> clip_names_;
  std::deque<State> undo_;
  std::deque<State> redo_;
  AlbumSnapshot snapshot_;
  // The state CD's image was found made from, when it is up to date.
  std::optional<State> imaged_;
  std::vector<StaleTrack> stale_;
  AlbumWork work_ = AlbumWork::kIdle;
  bool cancelled_ = false;
  std::thread worker_;
};

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_WINDOW_ALBUM_MODEL_H_
