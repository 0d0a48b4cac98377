// A prepare run from the inputs a user names to the albums' Files, for
// every front: the inputs gathered, the albums planned, the pictures and
// sounds converted and Files replaced all or nothing, told as events.
#ifndef ROVIVAR_PREPARE_ALBUM_PREPARATION_H_
#define ROVIVAR_PREPARE_ALBUM_PREPARATION_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/env.h"
#include "files/album_files.h"
#include "files/album_lock.h"
#include "platform/file.h"
#include "prepare/album_split.h"
#include "prepare/prepare_inputs.h"
#include "prepare/prepare_run.h"

namespace rovivar {

struct PrepareRequest {
  // Pictures, sounds and folders, as GatherInputs takes them.
  std::vector<std::string> inputs;
  std::string album;
  PrepareOptions options;
  bool split = false;
  size_t first = 0;  // 0: every picture
  // Who the albums' locks name as their holder.
  LockOwner owner;
  // Of the pictures of one stem in one folder, takes every one.
  bool keep_duplicates = false;
  // Converts every input even when some cannot be used, and asks
  // LeaveOutUnusable whether to write the rest without them.
  bool keep_going = false;
};

// What a run tells its front as it goes, on the caller's thread except
// for PrepareStatus's Converted, which ConvertInputs serializes.
class PrepareEvents : public PrepareStatus {
 public:
  // The files of the folders given that go into no album, in the order met.
  virtual void Skipped(const std::vector<SkippedFile>& skipped) = 0;
  // Only the first `taken` of `inputs` go on, as the request's first asks.
  virtual void LeftOut(size_t taken,
                       const std::vector<PrepareInput>& inputs) = 0;
  // Whether `album`'s Files, which holds the numbered pictures and clips
  // `present`, is to be replaced (its padded names stay); false ends the
  // run with nothing changed.
  virtual bool Replace(const std::string& album,
                       const NumberedFiles& present) = 0;
  // The conversion of `inputs` into `plan`'s albums begins.
  virtual void Converting(const std::vector<PrepareInput>& inputs,
                          const AlbumPlan& plan) = 0;
  // With keep_going, whether the rest is written without `unusable`, the
  // files that cannot be used, in album order; false ends the run with
  // nothing changed. Asked only when something is left to write.
  virtual bool LeaveOutUnusable(const std::vector<UnusableFile>& unusable) = 0;
};

enum class PrepareEnd {
  kPrepared,         // every album's Files holds its new set
  kTooManyPictures,  // more than an album holds, and no split asked for
  kNotReplaced,      // Replace said no
  kUnusable,         // files cannot be used, and the run did not go on
  kNotLeftOut,       // LeaveOutUnusable said no
  kBusy,             // another holds `busy_album`: `holder`
  kFailed,           // `error` says what and why
};

struct PrepareOutcome {
  PrepareEnd end = PrepareEnd::kFailed;
  // The pictures taken, in album order; once written, without what
  // cannot be used.
  std::vector<PrepareInput> inputs;
  // The files that cannot be used, in album order: without keep_going the
  // first alone.
  std::vector<UnusableFile> unusable;
  // The request's album alone until the pictures are counted.
  AlbumPlan plan;
  std::optional<FileError> error;
  std::string busy_album;
  AlbumHolder holder;
  // With kPrepared, every album's lock, held while the outcome lives, so
  // that a make that follows makes what was prepared.
  std::vector<std::unique_ptr<AlbumLock>> locks;
};

// Runs `request` to its end through `env`: its files, its pictures for the
// photos and its sounds for the sounds. Every end but
// kPrepared leaves each album as it was. An album, its Files and its CD
// folder are made where missing. Each album is locked before its Files is
// looked at; one that another holds ends the run at once. Left out, an
// input whose picture cannot be used goes; one whose sound cannot goes
// without its clip; the albums planned stay, holding the rest as evenly as
// can be.
PrepareOutcome PrepareAlbums(const Env& env, const PrepareRequest& request,
                             PrepareEvents& events);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_ALBUM_PREPARATION_H_
