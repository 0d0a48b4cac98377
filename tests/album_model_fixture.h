// What the album model's tests share: Files' contents, the model's events
// kept, and albums of distinct pictures.
#ifndef ROVIVAR_TESTS_ALBUM_MODEL_FIXTURE_H_
#define ROVIVAR_TESTS_ALBUM_MODEL_FIXTURE_H_

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "album_fixture.h"
#include "album_window/album_model.h"

namespace rovivar {

using Contents = std::map<std::string, std::vector<uint8_t>>;

// Every file in `folder` by name, with its bytes; none for no folder.
Contents ContentsOf(const std::filesystem::path& folder);

// What the model tells, kept; Wait returns the next finished command.
class Recorder : public AlbumEvents {
 public:
  void Changed() override {}
  void Preparing(size_t done, size_t total) override;
  void Making(int track_index, int picture_count) override;
  void Finished(const CommandOutcome& outcome) override;

  CommandOutcome Wait();
  std::vector<int> made_tracks();

  // Called from the worker as each photo is prepared.
  std::function<void()> on_preparing;

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<CommandOutcome> finished_;
  std::vector<int> made_tracks_;
};

// The numbers of the first finding of `kind`; {-1} when there is none.
std::vector<int> Numbers(const std::vector<Finding>& findings,
                         FindingKind kind);
bool Has(const std::vector<Finding>& findings, FindingKind kind);

// A picture of one grey, level `level` of 16.
BitmapRecipe Grey(int level);
// Pictures 0 to count - 1, each of another grey than the one before.
void AddGreys(AlbumFolder& album, int count);

// Runs `change` on a model of three pictures, moved once, with `services`
// over a file system on which writing 1.bmp fails; expects it to fail
// and Files, the cells and the undo steps to stay as they were.
void ExpectFailedWriteChangesNothing(
    const Env& services, Recorder& events, const std::string& what,
    const std::function<CommandOutcome(AlbumModel&)>& change);

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_ALBUM_MODEL_FIXTURE_H_
