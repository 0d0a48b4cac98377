// Linux's services: the platform's file system, and the pictures, sound
// and reader modules, none opened before a call needs it.
#include "env/default_env.h"
#include "pictures/picture_module.h"
#include "platform/file_system.h"
#include "sound/sound_module.h"
#include "source/reader_module.h"
#include "source/track_reader.h"

namespace rovivar {
namespace {

class ModuleTrackReader : public TrackReader {
 public:
  explicit ModuleTrackReader(FileSystem& files)
      : reader_(files, ReaderModulePaths(files)) {}

  std::unique_ptr<TrackSource> OpenCueSheet(
      const std::string& cue_path) const override {
    return reader_.OpenCueSheet(cue_path);
  }
  std::unique_ptr<TrackSource> OpenDisc(
      const std::string& device) const override {
    return reader_.OpenDisc(device);
  }
  std::unique_ptr<TrackSource> OpenTrackSource(
      const std::string& where) const override {
    return reader_.OpenTrackSource(where);
  }

 private:
  const ModuleReader reader_;
};

}  // namespace

DefaultEnv::DefaultEnv()
    : pictures_(ModulePictureCodec(PlatformFileSystem(),
                                   PictureModulePaths(PlatformFileSystem()))),
      sounds_(ModuleSoundDecoder(PlatformFileSystem(),
                                 SoundModulePaths(PlatformFileSystem()))),
      reader_(std::make_unique<ModuleTrackReader>(PlatformFileSystem())),
      env_{PlatformFileSystem(), *pictures_, *sounds_, *reader_} {}

DefaultEnv::~DefaultEnv() = default;

}  // namespace rovivar
