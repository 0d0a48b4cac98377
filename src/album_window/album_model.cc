#include "album_window/album_model.h"

namespace rovivar {

struct AlbumModel::Picture {};
struct AlbumModel::Read {};

std::optional<AlbumHolder> MakeNewAlbum(FileSystem&, const std::string&) {
  return std::nullopt;
}

AlbumModel::AlbumModel(const Env& env, const Album& album, AlbumEvents& events)
    : env_(env), album_(album), events_(events) {}

AlbumModel::~AlbumModel() {
  if (worker_.joinable()) worker_.join();
}

AlbumSnapshot AlbumModel::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return snapshot_;
}

CommandOutcome AlbumModel::Reload() { return {}; }
void AlbumModel::Add(std::vector<std::string>, size_t, Fit) {}
void AlbumModel::SetClip(size_t, std::string) {}
void AlbumModel::Cancel() {}
CommandOutcome AlbumModel::Move(std::vector<size_t>, size_t) { return {}; }
CommandOutcome AlbumModel::Remove(std::vector<size_t>) { return {}; }
CommandOutcome AlbumModel::Undo() { return {}; }
CommandOutcome AlbumModel::Redo() { return {}; }
std::vector<uint8_t> AlbumModel::DiscSound(size_t) const {
  return std::vector<uint8_t>(kTrackSamples, kSilence);
}
void AlbumModel::Make(bool) {}
std::vector<StaleTrack> AlbumModel::StaleTracks() const { return {}; }
CommandOutcome AlbumModel::RemoveStaleTracks() { return {}; }

}  // namespace rovivar
