/*
 * Takes a run from the named inputs to the albums' replaced Files as one chain of steps: gather,
 * plan, lock, ask, ready, convert, commit. The outcome is filled in as the steps go, so an early
 * end returns what was known by then. The locks stay local until Commit has returned; an earlier
 * return or a throw drops them. A FileError from a step becomes kFailed, while other exceptions
 * pass to the caller.
 */
#include "prepare/album_preparation.h"

#include "album/album.h"
#include "files/album_files.h"
#include "files/album_lock.h"

namespace rovivar {
namespace {

// Takes out of `inputs` and `entries` what `unusable` names: an input
// whose picture cannot be used, or the sound of one.
void LeaveOut(const std::vector<UnusableFile>& unusable,
              std::vector<PrepareInput>& inputs,
              std::vector<AlbumEntry>& entries) {
  // Marked first and removed afterwards: the indexes in `unusable` count the inputs as they were
  // converted, and removing one at once would shift the rest.
  std::vector<bool> out(inputs.size());
  for (const UnusableFile& file : unusable) {
    if (file.picture) {
      out[file.index] = true;
    } else {
      inputs[file.index].sound.reset();
    }
  }
  // Closes the gaps in both lists in step, so that entry n stays that of input n: with 1 of 0, 1,
  // 2 out, 2 moves to place 1.
  size_t kept = 0;
  for (size_t index = 0; index < inputs.size(); ++index) {
    if (out[index]) continue;
    if (kept != index) {
      inputs[kept] = std::move(inputs[index]);
      entries[kept] = std::move(entries[index]);
    }
    ++kept;
  }
  inputs.resize(kept);
  entries.resize(kept);
}

}  // namespace

PrepareOutcome PrepareAlbums(const Env& env, const PrepareRequest& request,
                             PrepareEvents& events) {
  PrepareOutcome outcome;
  outcome.plan = {{request.album}, {0}, 0};
  try {
    GatheredInputs gathered = GatherInputs(
        env.files, env.sounds, request.inputs, request.keep_duplicates);
    events.Skipped(gathered.skipped);
    outcome.inputs = std::move(gathered.pictures);
    std::vector<PrepareInput>& inputs = outcome.inputs;
    if (request.first > 0 && inputs.size() > request.first) {
      events.LeftOut(request.first, inputs);
      inputs.resize(request.first);
    }
    // Counted after the cut to `first`, which can bring a long list within one album.
    if (inputs.size() > size_t(kMaxPictures) && !request.split) {
      outcome.end = PrepareEnd::kTooManyPictures;
      return outcome;
    }
    outcome.plan =
        PlanAlbums(request.album, inputs.size(), request.split, kMaxPictures);
    const std::vector<Album> albums(outcome.plan.albums.begin(),
                                    outcome.plan.albums.end());
    std::vector<std::unique_ptr<AlbumLock>> locks;
    for (const Album& album : albums) {
      AlbumLockAttempt attempt =
          LockAlbum(env.files, album, AlbumAccess::kCreate, request.owner);
      if (attempt.holder) {
        outcome.end = PrepareEnd::kBusy;
        outcome.busy_album = album.folder();
        outcome.holder = *attempt.holder;
        return outcome;
      }
      locks.push_back(std::move(attempt.lock));
    }
    for (const Album& album : albums) {
      const NumberedFiles present = ListNumberedFiles(env.files, album);
      if (!present.empty() && !events.Replace(album.folder(), present)) {
        outcome.end = PrepareEnd::kNotReplaced;
        return outcome;
      }
    }
    // Readied before the work, so that a place that cannot be written
    // fails at once.
    AlbumFilesReplacement replacement(env.files, albums);
    events.Converting(inputs, outcome.plan);
    ConvertedInputs converted =
        ConvertInputs(inputs, request.options, env.pictures, env.sounds,
                      request.keep_going, events);
    std::vector<AlbumEntry>& entries = converted.entries;
    if (!converted.unusable.empty()) {
      outcome.unusable = std::move(converted.unusable);
      // A copy, since `inputs` is the outcome's own list: a run that ends below still returns the
      // full list, which the indexes in `unusable` count.
      std::vector<PrepareInput> usable = inputs;
      LeaveOut(outcome.unusable, usable, entries);
      const AlbumPlan plan = SpreadOver(outcome.plan, usable.size());
      bool all_hold = true;
      // Fewer usable pictures than albums leave the last ones empty: 1 over 2 albums gives 1 and
      // 0, and the run then ends even with keep_going.
      for (size_t i = 0; i < plan.albums.size(); ++i) {
        all_hold = all_hold && plan.Size(i) > 0;
      }
      if (!request.keep_going || !all_hold) {
        outcome.end = PrepareEnd::kUnusable;
        return outcome;
      }
      if (!events.LeaveOutUnusable(outcome.unusable)) {
        outcome.end = PrepareEnd::kNotLeftOut;
        return outcome;
      }
      inputs = std::move(usable);
      outcome.plan = plan;
    }
    // One set for each album, in the order in which `replacement` was given them.
    std::vector<std::vector<AlbumEntry>> sets(outcome.plan.albums.size());
    for (size_t index = 0; index < entries.size(); ++index) {
      sets[outcome.plan.Place(index).first].push_back(
          std::move(entries[index]));
    }
    replacement.Commit(sets);
    outcome.locks = std::move(locks);
  } catch (const FileError& error) {
    outcome.error = error;
    outcome.end = PrepareEnd::kFailed;
    return outcome;
  }
  outcome.end = PrepareEnd::kPrepared;
  return outcome;
}

}  // namespace rovivar
