#include "prepare/album_preparation.h"

#include "album/album.h"
#include "files/album_files.h"
#include "files/album_lock.h"

namespace rovivar {

PrepareOutcome PrepareAlbums(const Env& env, const PrepareRequest& request,
                             PrepareEvents& events) {
  PrepareOutcome outcome;
  outcome.plan = {{request.album}, {0}, 0};
  try {
    GatheredInputs gathered = GatherInputs(env.files, request.inputs);
    events.Skipped(gathered.skipped);
    outcome.inputs = std::move(gathered.pictures);
    std::vector<PrepareInput>& inputs = outcome.inputs;
    if (request.first > 0 && inputs.size() > request.first) {
      events.LeftOut(request.first, inputs);
      inputs.resize(request.first);
    }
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
    std::vector<AlbumEntry> entries = ConvertInputs(
        inputs, request.options, env.pictures, env.sounds, events);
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
