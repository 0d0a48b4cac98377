/*
 * Keeps an album's pictures and clips in memory as file bytes, and turns each user's change into a
 * new list of shared pictures that replaces the whole of Files. ReadAlbum fills that list; Write
 * compares it with Files under the album's lock before replacing them; Refresh then rebuilds the
 * snapshot the views copy. Moves, removals and undo steps run on the caller's thread, while Add,
 * SetClip and Make pass through StartWork, a worker thread and EndWork. mutex_ guards the shared
 * state but is not held while photos are prepared or an image is made; work_ keeps other changes
 * out meanwhile. Events are raised only with mutex_ released, and where the image is checked
 * again, RefreshImage comes before Refresh.
 */
#include "album_window/album_model.h"

#include <algorithm>
#include <set>
#include <utility>

#include "album/album_run.h"
#include "album/picture_loader.h"
#include "check/files_check.h"
#include "check/finding_path.h"
#include "check/image_check.h"
#include "files/album_files.h"
#include "files/clip_wave.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "prepare/name_order.h"
#include "prepare/prepare_run.h"
#include "prepare/sound_prep.h"

namespace rovivar {

// The bytes of k.bmp and k.wav as a change writes them, and the photo
// they were prepared from when this window prepared them.
struct AlbumModel::Picture {
  std::vector<uint8_t> bitmap;
  std::optional<std::vector<uint8_t>> wave;
  // Lives in memory only: ReadAlbum leaves it empty, and Write does not pass it on to the files.
  std::optional<std::string> source;
};

// Files as read: the state, each file's name, or why it does not read.
struct AlbumModel::Read {
  State state;
  // Both name lists run parallel to `state`: entry k of each belongs to picture k, and a picture
  // without a clip has an empty clip name.
  std::vector<std::string> picture_names;
  std::vector<std::optional<std::string>> clip_names;
  std::optional<FileError> error;
};

namespace {

// Undo keeps this many steps back; every kind of change is one.
constexpr size_t kUndoSteps = 100;

// Photos are converted this many at a time, so that a Cancel is heard
// between batches.
constexpr size_t kAddBatch = 16;

std::string CommandName(AlbumCommand command) {
  switch (command) {
    case AlbumCommand::kReload:
      return "read";
    case AlbumCommand::kAdd:
      return "add";
    case AlbumCommand::kSetClip:
      return "clip";
    case AlbumCommand::kMove:
      return "move";
    case AlbumCommand::kRemove:
      return "remove";
    case AlbumCommand::kUndo:
      return "undo";
    case AlbumCommand::kRedo:
      return "redo";
    case AlbumCommand::kMake:
      return "make";
    case AlbumCommand::kRemoveStaleTracks:
      return "remove old tracks";
  }
  return "";
}

// The program and command recorded with the album's lock, so that whoever finds it held can be
// told by what.
LockOwner OwnerOf(AlbumCommand command) {
  return {kAlbumProgramName, CommandName(command)};
}

CommandOutcome Ended(AlbumCommand command, CommandEnd end) {
  CommandOutcome outcome;
  outcome.command = command;
  outcome.end = end;
  return outcome;
}

CommandOutcome Failed(AlbumCommand command, const FileError& error) {
  CommandOutcome outcome = Ended(command, CommandEnd::kFailed);
  outcome.error = error;
  return outcome;
}

std::vector<uint8_t> ReadWhole(FileSystem& files, const std::string& path) {
  InputFile file(files, path);
  std::vector<uint8_t> bytes(file.Size());
  // ReadAt returns how much it read, so a file that gives fewer bytes than Size told leaves a
  // shorter vector, not a tail of zeros.
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  file.Close();
  return bytes;
}

// Equal pointers settle a picture at once, which is the usual case between undo steps. Pictures
// from two reads of Files are distinct objects, so their bytes are compared then. `source` is left
// out, as it says nothing about the files, and lists of different lengths are unequal.
bool SameBytes(const AlbumModel::State& a, const AlbumModel::State& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x == y || (x->bitmap == y->bitmap && x->wave == y->wave);
      });
}

bool HasError(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) {
    return f.severity() == Severity::kError;
  });
}

// The order matters: an error outranks a stale finding, so an image that is both damaged and old
// is kDamaged. Findings that are neither errors nor of the two stale kinds still leave it
// kUpToDate.
ImageState StateOf(const ImageCheck& image) {
  if (!image.found) return ImageState::kNone;
  if (HasError(image.findings)) return ImageState::kDamaged;
  for (const Finding& finding : image.findings) {
    if (finding.kind() == FindingKind::kStaleCueSheet ||
        finding.kind() == FindingKind::kStaleTrack) {
      return ImageState::kOlderThanFiles;
    }
  }
  return ImageState::kUpToDate;
}

// The track files of CD that check finds no cue sheet naming.
std::vector<StaleTrack> StaleTracksOf(FileSystem& files, const Album& album,
                                      const ImageCheck& image) {
  // The findings give track numbers only; the folder is listed below to turn them into paths and
  // sizes. A set, as two findings may name the same number.
  std::set<int> numbers;
  for (const Finding& finding : image.findings) {
    if (finding.kind() == FindingKind::kTracksUnnamed ||
        finding.kind() == FindingKind::kTracksWithoutSheet) {
      numbers.insert(finding.numbers().begin(), finding.numbers().end());
    }
  }
  std::vector<StaleTrack> stale;
  if (numbers.empty()) return stale;
  for (const FolderEntry& entry : files.ListFolder(album.cd_folder())) {
    const std::optional<AlbumName> named = AlbumIndexOf(entry.name);
    // Only a plain file whose name reads as a track, without leading zeros, and whose number check
    // reported is taken. What passes here is offered for removal, so a folder or a similar name
    // must not slip in.
    if (!named || named->file != AlbumFile::kTrack ||
        named->form == NameForm::kLeadingZeros ||
        !numbers.count(named->index) || entry.type != FileType::kFile) {
      continue;
    }
    const std::string path = JoinPath(album.cd_folder(), entry.name);
    stale.push_back({path, files.Probe(path).size});
  }
  std::sort(stale.begin(), stale.end(),
            [](const StaleTrack& a, const StaleTrack& b) {
              return NaturalLess(a.path, b.path);
            });
  return stale;
}

// The pictures of `paths` in the natural order of their names, as prepare
// gathers each; a path that gives none is unusable, but for a sound that
// went with a picture given beside it.
struct Gathered {
  std::vector<PrepareInput> inputs;
  std::vector<SkippedFile> skipped;
  std::vector<FileError> unusable;
};

// Gathers each path in a call of its own, so that one that throws costs only itself. Failures are
// judged after the loop, because the picture that takes a sound may come later in name order than
// the sound does.
Gathered GatherEach(FileSystem& files, const SoundDecoder& sounds,
                    const std::vector<std::string>& paths) {
  Gathered gathered;
  std::vector<FileError> failed;
  for (const std::string& path : InNameOrder(paths)) {
    try {
      GatheredInputs inputs = GatherInputs(files, sounds, {path}, false);
      gathered.inputs.insert(gathered.inputs.end(), inputs.pictures.begin(),
                             inputs.pictures.end());
      gathered.skipped.insert(gathered.skipped.end(), inputs.skipped.begin(),
                              inputs.skipped.end());
    } catch (const FileError& error) {
      failed.push_back(error);
    }
  }
  for (const FileError& error : failed) {
    const bool taken = std::any_of(
        gathered.inputs.begin(), gathered.inputs.end(),
        [&](const PrepareInput& input) {
          // Asks the file system whether both are the same file, as the path given and the one
          // GatherInputs found beside the picture may be spelled differently.
          return input.sound && files.SameFile(*input.sound, error.path());
        });
    if (!taken) gathered.unusable.push_back(error);
  }
  return gathered;
}

// ConvertInputs' progress across the batches of one Add.
class AddStatus : public PrepareStatus {
 public:
  AddStatus(AlbumEvents& events, size_t total)
      : events_(events), total_(total) {}
  // The arguments are ignored, since ConvertInputs sees one batch at a time. With 20 photos, the
  // first of the second batch is reported as 17 of 20, not as 1 of 4.
  void Converted(size_t, size_t, size_t) override {
    events_.Preparing(++done_, total_);
  }
  // The window asks for no start within the sounds, so none ends before it.
  void SoundFromBeginning(size_t, double) override {}

 private:
  AlbumEvents& events_;
  size_t total_;
  size_t done_ = 0;
};

class MakeStatus : public RunStatus {
 public:
  explicit MakeStatus(AlbumEvents& events) : events_(events) {}
  void Probing(int) override {}
  void ScanFinished(int) override {}
  void TrackBegun(int track_index, int picture_count) override {
    events_.Making(track_index, picture_count);
  }
  void Finished() override {}

 private:
  AlbumEvents& events_;
};

}  // namespace

std::optional<AlbumHolder> MakeNewAlbum(FileSystem& files,
                                        const std::string& folder) {
  const Album album(FolderForm(folder));
  // Taken before the folders are made, so when another program holds the album this returns its
  // holder and makes neither folder.
  AlbumLockAttempt attempt = LockAlbum(files, album, AlbumAccess::kCreate,
                                       {kAlbumProgramName, "new album"});
  if (attempt.holder) return attempt.holder;
  files.MakeFolder(album.files_folder());
  files.MakeFolder(album.cd_folder());
  return std::nullopt;
}

AlbumModel::AlbumModel(const Env& env, const Album& album, AlbumEvents& events)
    : env_(env), album_(album), events_(events) {}

// Cancel stops only an Add or a SetClip; a running Make is waited for to its end. The join comes
// outside mutex_, which the worker needs to finish, and it must come, since destroying a joinable
// std::thread ends the program.
AlbumModel::~AlbumModel() {
  Cancel();
  if (worker_.joinable()) worker_.join();
}

// Returns a copy, so a view can go on using it while the worker changes the model.
AlbumSnapshot AlbumModel::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return snapshot_;
}

// Throws no FileError: a failure goes into `error`, beside the pictures read before it. A picture
// and its names are appended only once both files are read, so the three lists stay equally long
// even then.
AlbumModel::Read AlbumModel::ReadAlbum() const {
  Read read;
  try {
    const NumberedFiles numbered = ListNumberedFiles(env_.files, album_);
    // Clips by number, the name make writes before one in other case.
    std::vector<std::pair<int, std::string>> clips;
    for (const std::string& name : numbered.set) {
      // Dereferenced unchecked: this relies on ListNumberedFiles putting only names that
      // AlbumIndexOf can parse into `set`.
      const AlbumName named = *AlbumIndexOf(name);
      if (named.file == AlbumFile::kClip) clips.emplace_back(named.index, name);
    }
    // Puts the clips in order of name form, so the search below, which stops at the first clip of
    // a number, finds the preferred spelling. Being stable, the sort keeps the listed order among
    // names of the same form.
    std::stable_sort(
        clips.begin(), clips.end(), [](const auto& a, const auto& b) {
          return AlbumIndexOf(a.second)->form < AlbumIndexOf(b.second)->form;
        });
    std::set<int> clip_taken;
    for (const std::string& name : numbered.set) {
      const AlbumName named = *AlbumIndexOf(name);
      if (named.file != AlbumFile::kPicture) continue;
      auto picture = std::make_shared<Picture>();
      picture->bitmap =
          ReadWhole(env_.files, JoinPath(album_.files_folder(), name));
      std::optional<std::string> clip_name;
      // Two pictures can share a number where names differ only in form. The first one listed gets
      // the clip; a later one gets none, so no clip is counted or written twice.
      if (clip_taken.insert(named.index).second) {
        for (const auto& [index, clip] : clips) {
          if (index != named.index) continue;
          clip_name = clip;
          picture->wave =
              ReadWhole(env_.files, JoinPath(album_.files_folder(), clip));
          break;
        }
      }
      read.state.push_back(std::move(picture));
      read.picture_names.push_back(name);
      read.clip_names.push_back(clip_name);
    }
  } catch (const FileError& error) {
    read.error = error;
  }
  return read;
}

// Replaces the state and its names together, as Refresh indexes them by the same cell. Setting
// `unreadable` from the read also clears an earlier error once Files read well.
void AlbumModel::Take(Read read) {
  state_ = std::move(read.state);
  picture_names_ = std::move(read.picture_names);
  clip_names_ = std::move(read.clip_names);
  snapshot_.unreadable = std::move(read.error);
}

// Call it with mutex_ released: a view may answer Changed with Snapshot, which takes the same
// mutex, and std::mutex cannot be taken twice by one thread.
void AlbumModel::Notify() { events_.Changed(); }

CommandOutcome AlbumModel::Reload() {
  CommandOutcome outcome = Ended(AlbumCommand::kReload, CommandEnd::kDone);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (work_ != AlbumWork::kIdle) {
      return Ended(AlbumCommand::kReload, CommandEnd::kBusy);
    }
    // Read as the commands that read an album read it: beside other
    // readers, never while another changes it.
    AlbumLockAttempt attempt;
    try {
      attempt = LockAlbum(env_.files, album_, AlbumAccess::kRead,
                          OwnerOf(AlbumCommand::kReload));
    } catch (const FileError& error) {
      return Failed(AlbumCommand::kReload, error);
    }
    if (attempt.holder) {
      outcome.end = CommandEnd::kHeld;
      outcome.holder = *attempt.holder;
      return outcome;
    }
    Read read = ReadAlbum();
    if (read.error) {
      outcome = Failed(AlbumCommand::kReload, *read.error);
    } else if (!SameBytes(read.state, state_) ||
               read.picture_names != picture_names_) {
      // Each step holds a whole album, so undoing after an outside change would write back over
      // it. Names count as well as bytes: a file merely renamed also ends the steps.
      undo_.clear();
      redo_.clear();
    }
    Take(std::move(read));
    // Must follow Take, since an image found up to date is recorded as made from state_, and come
    // before Refresh, which compares state_ with that record.
    RefreshImage();
    Refresh();
  }
  Notify();
  return outcome;
}

// Clears all it sets before it checks. When CheckFiles or CheckImage throws, the snapshot shows no
// image and stale_ is empty, so RemoveStaleTracks then finds nothing to remove.
void AlbumModel::RefreshImage() {
  imaged_.reset();
  stale_.clear();
  snapshot_.image = ImageState::kNone;
  snapshot_.image_findings.clear();
  snapshot_.image_unchecked.reset();
  try {
    const ImageCheck image = CheckImage(
        env_, album_,
        CheckFiles(env_, album_, PictureLoading::kLeftToTheRun).picture_count);
    snapshot_.image = StateOf(image);
    snapshot_.image_findings = image.findings;
    // Remembers the pictures the image matches, at the cost of pointers only. Refresh can then
    // tell after each change whether it still matches, without checking CD again.
    if (snapshot_.image == ImageState::kUpToDate) imaged_ = state_;
    stale_ = StaleTracksOf(env_.files, album_, image);
  } catch (const FileError& error) {
    snapshot_.image_unchecked = error;
  }
}

// Rebuilds the cells, counts and flags from state_, then sets the image's state against it. It
// loads pictures from disk by number, so Files must already hold state_: Change and Step call it
// only after Write is done.
void AlbumModel::Refresh() {
  FilesCheck check;
  snapshot_.files_unchecked.reset();
  try {
    check = CheckFiles(env_, album_, PictureLoading::kTryEach);
  } catch (const FileError& error) {
    // The sound module that probes an odd clip does not load: the cells
    // are shown without check's findings, and make says why it cannot.
    snapshot_.files_unchecked = error;
    check.picture_count = CountPictures(env_.files, album_);
  }
  snapshot_.cells.clear();
  snapshot_.album_findings.clear();
  snapshot_.with_sound = 0;
  std::set<int> numbers_seen;
  for (size_t k = 0; k < state_.size(); ++k) {
    const Picture& picture = *state_[k];
    AlbumCell cell;
    cell.index = int(k);
    cell.file_name = picture_names_[k];
    const AlbumName named = *AlbumIndexOf(cell.file_name);
    const bool first = numbers_seen.insert(named.index).second;
    // Uses the number in the name, not the cell's place. With 0.bmp, 1.bmp and 5.bmp the count is
    // 2, so the third cell, at index 2 but numbered 5, is off the disc. A second file of the same
    // number is off too, as is a name in another form where the file system tells case apart.
    cell.on_disc = first && named.index < check.picture_count &&
                   (named.form == NameForm::kExact || kFileNamesIgnoreCase);
    // LoadPicture goes by number, so for a second file of the same number it could not tell the
    // two apart; that cell keeps blank levels and `loads` false.
    if (first) {
      try {
        LoadPicture(env_.files, album_, named.index, cell.levels);
        cell.loads = true;
      } catch (const FileError&) {
        // check's finding on the cell tells why.
        cell.levels.fill(0);
      }
    }
    cell.has_clip = picture.wave.has_value();
    if (cell.has_clip) {
      // One byte is one sample: at 44,100 a second, a file of 88,200 bytes plays for 2 seconds.
      // The bytes past kTrackSamples do not count, as the track has no room for them.
      cell.clip_seconds =
          double(std::min(picture.wave->size(), kTrackSamples)) / kClipRate;
      ++snapshot_.with_sound;
    }
    cell.source = picture.source;
    snapshot_.cells.push_back(std::move(cell));
  }
  // Gives each finding to the first cell whose picture or clip it names, comparing paths in the
  // form InAlbum gives them. One that matches no cell, such as a finding about the album as a
  // whole, goes to album_findings.
  for (const Finding& finding : check.findings) {
    bool placed = false;
    for (size_t k = 0; k < state_.size() && !placed; ++k) {
      const bool on_picture =
          finding.file() ==
          InAlbum(album_, JoinPath(album_.files_folder(), picture_names_[k]));
      const bool on_clip =
          clip_names_[k] &&
          finding.file() ==
              InAlbum(album_, JoinPath(album_.files_folder(), *clip_names_[k]));
      if (on_picture || on_clip) {
        snapshot_.cells[k].findings.push_back(finding);
        placed = true;
      }
    }
    if (!placed) snapshot_.album_findings.push_back(finding);
  }
  snapshot_.pictures = state_.size();
  if (snapshot_.image != ImageState::kNone &&
      snapshot_.image != ImageState::kDamaged) {
    // Lets the image become current again without a new check: make an album of two pictures,
    // remove one and it is older than Files; undo, and state_ equals imaged_ once more. Without an
    // imaged_ it stays older until RefreshImage runs again.
    snapshot_.image = imaged_ && SameBytes(*imaged_, state_)
                          ? ImageState::kUpToDate
                          : ImageState::kOlderThanFiles;
  }
  snapshot_.work = work_;
  snapshot_.can_undo = !undo_.empty();
  snapshot_.can_redo = !redo_.empty();
}

// Replaces Files with `next`, and touches state_ only once that has succeeded, so a failure leaves
// model and disk as they were. On kDone the caller keeps the undo steps and calls Refresh. `next`
// must not refer into undo_ or redo_, which are cleared here when Files changed outside.
CommandOutcome AlbumModel::Write(AlbumCommand command, const State& next) {
  if (snapshot_.unreadable) return Failed(command, *snapshot_.unreadable);
  try {
    const AlbumLockAttempt attempt =
        LockAlbum(env_.files, album_, AlbumAccess::kCreate, OwnerOf(command));
    if (attempt.holder) {
      CommandOutcome outcome = Ended(command, CommandEnd::kHeld);
      outcome.holder = *attempt.holder;
      return outcome;
    }
    // Another program may have changed Files since it was read: its
    // change is kept, and what this one would have written goes.
    Read now = ReadAlbum();
    // A read that failed part way would look like an outside change and cost the undo steps, so it
    // is told apart first.
    if (now.error) return Failed(command, *now.error);
    if (!SameBytes(now.state, state_) || now.picture_names != picture_names_) {
      undo_.clear();
      redo_.clear();
      Take(std::move(now));
      Refresh();
      return Ended(command, CommandEnd::kChangedOutside);
    }
    std::vector<AlbumEntry> entries;
    entries.reserve(next.size());
    for (const auto& picture : next) {
      entries.push_back({picture->bitmap, picture->wave});
    }
    ReplaceAlbumFiles(env_.files, album_, entries);
  } catch (const FileError& error) {
    return Failed(command, error);
  }
  // Taken from `next` rather than read back, so that pictures keep their `source` and go on being
  // shared with the undo steps.
  state_ = next;
  picture_names_.clear();
  clip_names_.clear();
  for (size_t k = 0; k < state_.size(); ++k) {
    // The names follow from the write, which numbers from 0: cell 2 is now 2.bmp, and its clip, if
    // any, 2.wav. Gaps and odd spellings found by an earlier read are gone.
    picture_names_.push_back(AlbumFileName(AlbumFile::kPicture, int(k)));
    clip_names_.push_back(state_[k]->wave
                              ? std::optional<std::string>(
                                    AlbumFileName(AlbumFile::kClip, int(k)))
                              : std::nullopt);
  }
  return Ended(command, CommandEnd::kDone);
}

// The one way a new change becomes an undo step; Undo and Redo go through Step instead. The step
// is kept only when Write is done, so a held, failed or outdated change leaves no step that never
// happened.
CommandOutcome AlbumModel::Change(AlbumCommand command, State next,
                                  std::vector<size_t> selection) {
  // Copied before Write replaces state_; only pointers are copied, so a step costs little even for
  // large pictures.
  State before = state_;
  CommandOutcome outcome = Write(command, next);
  if (outcome.end == CommandEnd::kDone) {
    undo_.push_back(std::move(before));
    if (undo_.size() > kUndoSteps) undo_.pop_front();
    // The redo steps led on from the state just left behind; redoing one now would discard this
    // change.
    redo_.clear();
    outcome.selection = std::move(selection);
    Refresh();
  }
  return outcome;
}

// Call it with mutex_ held, and keep holding it through the change, or a worker could start in
// between.
bool AlbumModel::Idle(CommandOutcome& outcome) const {
  if (work_ == AlbumWork::kIdle) return true;
  outcome.end = CommandEnd::kBusy;
  return false;
}

CommandOutcome AlbumModel::Move(std::vector<size_t> cells, size_t before) {
  CommandOutcome outcome = Ended(AlbumCommand::kMove, CommandEnd::kNothingToDo);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Idle(outcome)) return outcome;
    // Sorted for the binary search below. Repeated cells count once, and those past the last are
    // dropped rather than refused.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [&](size_t k) { return k >= state_.size(); }),
                cells.end());
    if (cells.empty()) return outcome;
    before = std::min(before, state_.size());
    State moved, rest;
    size_t insert_at = 0;
    // Splits the album into moved and remaining pictures. insert_at ends as the number of
    // remaining ones ahead of `before`, because places shift once the moved ones are out. With A B
    // C D E, cells 1 and 3 and `before` 4, the rest is A C E and insert_at is 2, giving A C B D E
    // with cells 2 and 3 selected.
    for (size_t k = 0; k < state_.size(); ++k) {
      if (std::binary_search(cells.begin(), cells.end(), k)) {
        moved.push_back(state_[k]);
      } else {
        rest.push_back(state_[k]);
        if (k < before) insert_at = rest.size();
      }
    }
    State next = rest;
    next.insert(next.begin() + insert_at, moved.begin(), moved.end());
    // Compares pointers, not bytes: cells dropped where they already stand write nothing and make
    // no undo step.
    if (next == state_) return outcome;
    std::vector<size_t> selection;
    for (size_t k = 0; k < moved.size(); ++k)
      selection.push_back(insert_at + k);
    outcome = Change(AlbumCommand::kMove, std::move(next), selection);
  }
  Notify();
  return outcome;
}

CommandOutcome AlbumModel::Remove(std::vector<size_t> cells) {
  CommandOutcome outcome =
      Ended(AlbumCommand::kRemove, CommandEnd::kNothingToDo);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Idle(outcome)) return outcome;
    // A set, so repeated cells count once; a cell past the last matches nothing. When no cell
    // matches, the sizes below are equal and Files are not written.
    const std::set<size_t> gone(cells.begin(), cells.end());
    State next;
    for (size_t k = 0; k < state_.size(); ++k) {
      if (!gone.count(k)) next.push_back(state_[k]);
    }
    if (next.size() == state_.size()) return outcome;
    outcome = Change(AlbumCommand::kRemove, std::move(next), {});
  }
  Notify();
  return outcome;
}

// Undo and redo are one move with the two stacks swapped: write the top of one, then put the state
// being left on the other. Steps only change sides here, so the limit kept in Change bounds both
// stacks together.
CommandOutcome AlbumModel::Step(AlbumCommand command) {
  const bool undo = command == AlbumCommand::kUndo;
  CommandOutcome outcome = Ended(command, CommandEnd::kNothingToDo);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Idle(outcome)) return outcome;
    std::deque<State>& from = undo ? undo_ : redo_;
    std::deque<State>& to = undo ? redo_ : undo_;
    if (from.empty()) return outcome;
    State before = state_;
    // A copy, not a reference: Write may clear both stacks when Files changed outside, and `next`
    // must outlive that. The step is popped only after kDone, so one that failed can be tried
    // again.
    State next = from.back();
    outcome = Write(command, next);
    if (outcome.end == CommandEnd::kDone) {
      from.pop_back();
      to.push_back(std::move(before));
      Refresh();
    }
  }
  Notify();
  return outcome;
}

CommandOutcome AlbumModel::Undo() { return Step(AlbumCommand::kUndo); }
CommandOutcome AlbumModel::Redo() { return Step(AlbumCommand::kRedo); }

std::vector<uint8_t> AlbumModel::DiscSound(size_t cell) const {
  // Filled with silence first, so a short clip, a cell without one and a cell past the last all
  // give a full track's length.
  std::vector<uint8_t> samples(kTrackSamples, kSilence);
  std::lock_guard<std::mutex> lock(mutex_);
  if (cell < state_.size() && state_[cell]->wave) {
    const std::vector<uint8_t>& wave = *state_[cell]->wave;
    // The track takes the clip's bytes from its first, header and all.
    std::copy_n(wave.begin(), std::min(wave.size(), kTrackSamples),
                samples.begin());
  }
  return samples;
}

std::vector<StaleTrack> AlbumModel::StaleTracks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stale_;
}

CommandOutcome AlbumModel::RemoveStaleTracks() {
  constexpr AlbumCommand kCommand = AlbumCommand::kRemoveStaleTracks;
  CommandOutcome outcome = Ended(kCommand, CommandEnd::kNothingToDo);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Idle(outcome)) return outcome;
    try {
      const AlbumLockAttempt attempt = LockAlbum(
          env_.files, album_, AlbumAccess::kChange, OwnerOf(kCommand));
      if (attempt.holder) {
        outcome.end = CommandEnd::kHeld;
        outcome.holder = *attempt.holder;
        return outcome;
      }
      // Looked for again under the lock, a make since may name them now;
      // only what was offered and is still stale goes.
      const std::vector<StaleTrack> offered = stale_;
      RefreshImage();
      for (const StaleTrack& track : stale_) {
        const bool was_offered =
            std::any_of(offered.begin(), offered.end(), [&](const auto& old) {
              return old.path == track.path && old.bytes == track.bytes;
            });
        // Path and size must both match what was told. A track rewritten since with another size
        // stays, and is offered afresh after the refresh below.
        if (!was_offered) continue;
        env_.files.Remove(track.path);
        outcome.removed.push_back(track);
      }
      outcome.end = outcome.removed.empty() ? CommandEnd::kNothingToDo
                                            : CommandEnd::kDone;
    } catch (const FileError& error) {
      // Tracks removed before the failure stay listed in `removed`, so the outcome tells what is
      // already gone.
      outcome.end = CommandEnd::kFailed;
      outcome.error = error;
    }
    // Runs after a failure as well, since some tracks may already be gone and stale_ must not go
    // on offering them.
    RefreshImage();
    Refresh();
  }
  Notify();
  return outcome;
}

// Claims the worker: the test for idle and the setting of work_ happen under one lock, so two
// callers cannot both start. When busy, the answer goes out through Finished on the caller's
// thread, as Add, SetClip and Make return nothing.
bool AlbumModel::StartWork(AlbumWork work, AlbumCommand command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (work_ == AlbumWork::kIdle) {
      // A command started from the worker's own Finished cannot wait
      // for the worker: it is about to end by itself.
      if (worker_.joinable() &&
          worker_.get_id() == std::this_thread::get_id()) {
        worker_.detach();
      } else if (worker_.joinable()) {
        worker_.join();
      }
      work_ = work;
      snapshot_.work = work;
      // A Cancel meant for an earlier Add would otherwise stop this one at its first check.
      cancelled_ = false;
      return true;
    }
  }
  events_.Finished(Ended(command, CommandEnd::kBusy));
  return false;
}

// Goes idle before it raises any event, so a view can start its next command from Finished. The
// snapshot's work is set here too, because the Refresh that ran within the command still saw it
// working. Changed comes first, so the new album can be shown before the outcome.
void AlbumModel::EndWork(const CommandOutcome& outcome) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_ = AlbumWork::kIdle;
    snapshot_.work = work_;
  }
  Notify();
  events_.Finished(outcome);
}

void AlbumModel::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  // SetClip also runs as kAdding and is cancelled the same way. While idle or making, the call
  // does nothing.
  if (work_ == AlbumWork::kAdding) cancelled_ = true;
}

bool AlbumModel::Cancelled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cancelled_;
}

// Returns as soon as the worker is started. The paths are moved into the thread's function, as the
// caller's list is gone by the time they are read.
void AlbumModel::Add(std::vector<std::string> paths, size_t position, Fit fit) {
  if (!StartWork(AlbumWork::kAdding, AlbumCommand::kAdd)) return;
  Notify();
  worker_ = std::thread([this, paths = std::move(paths), position, fit] {
    EndWork(RunAdd(paths, position, fit));
  });
}

// Gathers and converts without mutex_, so the views can go on taking snapshots, and locks only to
// insert. Nothing touches Files before Change, so a Cancel heard earlier just drops what was
// converted.
CommandOutcome AlbumModel::RunAdd(const std::vector<std::string>& paths,
                                  size_t position, Fit fit) {
  CommandOutcome outcome = Ended(AlbumCommand::kAdd, CommandEnd::kNothingToDo);
  Gathered gathered = GatherEach(env_.files, env_.sounds, paths);
  outcome.skipped = std::move(gathered.skipped);
  outcome.unusable = std::move(gathered.unusable);
  PrepareOptions options;
  options.picture.fit = fit;
  AddStatus status(events_, gathered.inputs.size());
  State added;
  // Forty inputs go as batches of 16, 16 and 8, with a check for Cancel before each; one that
  // comes during a batch waits for its end.
  for (size_t first = 0; first < gathered.inputs.size(); first += kAddBatch) {
    if (Cancelled()) return Ended(AlbumCommand::kAdd, CommandEnd::kCancelled);
    const std::vector<PrepareInput> batch(
        gathered.inputs.begin() + first,
        gathered.inputs.begin() +
            std::min(first + kAddBatch, gathered.inputs.size()));
    ConvertedInputs converted;
    try {
      // A photo that cannot be used is left out, a sound leaves its photo
      // without a clip, and the rest go on.
      converted = ConvertInputs(batch, options, env_.pictures, env_.sounds,
                                true, status);
    } catch (const FileError& error) {
      return Failed(AlbumCommand::kAdd, error);
    }
    for (const UnusableFile& file : converted.unusable) {
      outcome.unusable.push_back(file.error);
    }
    for (size_t k = 0; k < batch.size(); ++k) {
      // entries[k] is the result of batch[k]. An empty bitmap marks a photo left out; its reason
      // is already in `unusable`.
      AlbumEntry& entry = converted.entries[k];
      if (entry.bitmap.empty()) continue;
      auto picture = std::make_shared<Picture>();
      picture->bitmap = std::move(entry.bitmap);
      picture->wave = std::move(entry.wave);
      picture->source = batch[k].picture;
      added.push_back(std::move(picture));
    }
  }
  // The last point where a Cancel counts: one that comes after this check no longer stops the
  // write.
  if (Cancelled()) return Ended(AlbumCommand::kAdd, CommandEnd::kCancelled);
  // Ends as kNothingToDo but still carries `skipped` and `unusable`, so the view can say why no
  // photo was added.
  if (added.empty()) return outcome;
  std::lock_guard<std::mutex> lock(mutex_);
  position = std::min(position, state_.size());
  State next = state_;
  next.insert(next.begin() + position, added.begin(), added.end());
  std::vector<size_t> selection;
  for (size_t k = 0; k < added.size(); ++k) selection.push_back(position + k);
  CommandOutcome written =
      Change(AlbumCommand::kAdd, std::move(next), std::move(selection));
  // Change builds an outcome of its own, so the lists collected while gathering and converting are
  // put back into it, however the write ended.
  written.skipped = std::move(outcome.skipped);
  written.unusable = std::move(outcome.unusable);
  return written;
}

void AlbumModel::SetClip(size_t cell, std::string sound_path) {
  if (!StartWork(AlbumWork::kAdding, AlbumCommand::kSetClip)) return;
  Notify();
  worker_ = std::thread([this, cell, sound_path = std::move(sound_path)] {
    EndWork(RunSetClip(cell, sound_path));
  });
}

CommandOutcome AlbumModel::RunSetClip(size_t cell,
                                      const std::string& sound_path) {
  constexpr AlbumCommand kCommand = AlbumCommand::kSetClip;
  std::vector<uint8_t> wave;
  try {
    wave = EncodeClipWave(
        PrepareSound(sound_path, SoundOptions(), env_.sounds).samples);
  } catch (const FileError& error) {
    // An unusable sound is reported as Add reports one, in `unusable` with kNothingToDo; kFailed
    // is left for errors in writing the album.
    CommandOutcome outcome = Ended(kCommand, CommandEnd::kNothingToDo);
    outcome.unusable.push_back(error);
    return outcome;
  }
  if (Cancelled()) return Ended(kCommand, CommandEnd::kCancelled);
  std::lock_guard<std::mutex> lock(mutex_);
  if (cell >= state_.size()) return Ended(kCommand, CommandEnd::kNothingToDo);
  // Changes a copy, since the old Picture is shared with the undo steps and must keep its former
  // clip. The bitmap and `source` come along unchanged.
  auto picture = std::make_shared<Picture>(*state_[cell]);
  picture->wave = std::move(wave);
  State next = state_;
  next[cell] = std::move(picture);
  return Change(kCommand, std::move(next), {cell});
}

void AlbumModel::Drop(std::vector<std::string> paths,
                      std::optional<size_t> on_cell, size_t before, Fit fit) {
  // Two sounds dropped on a cell, or one dropped between cells, go to Add, where a sound counts
  // only beside its picture.
  if (on_cell && paths.size() == 1 && IsSoundName(paths.front())) {
    SetClip(*on_cell, std::move(paths.front()));
  } else {
    Add(std::move(paths), before, fit);
  }
}

void AlbumModel::Make(bool leave_out_past_last) {
  if (!StartWork(AlbumWork::kMaking, AlbumCommand::kMake)) return;
  Notify();
  worker_ = std::thread(
      [this, leave_out_past_last] { EndWork(RunMake(leave_out_past_last)); });
}

// Holds the album's lock from the checks through the run, so that programs heeding it cannot
// change Files in between. mutex_ is taken only after the run, which leaves Snapshot free to
// answer meanwhile.
CommandOutcome AlbumModel::RunMake(bool leave_out_past_last) {
  constexpr AlbumCommand kCommand = AlbumCommand::kMake;
  CommandOutcome outcome = Ended(kCommand, CommandEnd::kDone);
  try {
    const AlbumLockAttempt attempt =
        LockAlbum(env_.files, album_, AlbumAccess::kChange, OwnerOf(kCommand));
    if (attempt.holder) {
      outcome.end = CommandEnd::kHeld;
      outcome.holder = *attempt.holder;
      return outcome;
    }
    // make's own checks, as rovivar-cli make takes them: the run loads
    // every picture itself and stops at one the loader refuses.
    outcome.findings =
        CheckFiles(env_, album_, PictureLoading::kLeftToTheRun).findings;
    // Any error refuses the make, except that leave_out_past_last excuses kPicturesPastLast, and
    // that kind alone. Warnings do not refuse; they go back in `findings` with the image made.
    const bool refused = std::any_of(
        outcome.findings.begin(), outcome.findings.end(),
        [&](const Finding& finding) {
          return finding.severity() == Severity::kError &&
                 !(leave_out_past_last &&
                   finding.kind() == FindingKind::kPicturesPastLast);
        });
    if (refused) {
      outcome.end = CommandEnd::kRefused;
      return outcome;
    }
    MakeStatus status(events_);
    const AlbumOutcome run = AlbumRun(env_.files, album_, status);
    if (!run.finished) {
      outcome.end = CommandEnd::kFailed;
      outcome.error = run.error;
      outcome.failed_track = run.failed_index;
    } else {
      outcome.picture_tracks = run.picture_count;
      outcome.cue_sheet = album_.CueSheetPath();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Done after a failed run too, as it may already have written to CD; the image and its stale
    // tracks are checked as they now stand.
    RefreshImage();
    Refresh();
  } catch (const FileError& error) {
    outcome.end = CommandEnd::kFailed;
    outcome.error = error;
  }
  return outcome;
}

}  // namespace rovivar
