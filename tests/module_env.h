// The Linux tests' environment: the libvips codec, the FFmpeg decoder and
// the track reader of the modules beside the test program, opened as
// rovivar-cli opens them, over the platform's file system or one a test
// puts in front of it; and cdrdao to burn. None is linked into the tests
// as well: FFmpeg's log and libcue's output are hooks the process has
// once, which one copy of each sets up.
#ifndef ROVIVAR_TESTS_MODULE_ENV_H_
#define ROVIVAR_TESTS_MODULE_ENV_H_

#include <memory>

#include "burn/cdrdao_burner.h"
#include "env/env.h"
#include "pictures/picture_codec.h"
#include "platform/file_system.h"
#include "sound/sound_decoder.h"
#include "source/track_reader.h"

namespace rovivar {

class ModuleEnv {
 public:
  // Opens the modules at once. Throws FileError when one does not.
  explicit ModuleEnv(FileSystem& files = PlatformFileSystem());
  ~ModuleEnv();
  ModuleEnv(const ModuleEnv&) = delete;
  ModuleEnv& operator=(const ModuleEnv&) = delete;

  const Env& env() const { return env_; }

 private:
  const std::unique_ptr<const PictureCodec> pictures_;
  const std::unique_ptr<const SoundDecoder> sounds_;
  const std::unique_ptr<const TrackReader> reader_;
  const CdrdaoBurner burner_;
  const Env env_;
};

// The modules' services over the platform's file system, opened at the
// first call for the whole test program.
const PictureCodec& VipsCodec();
const SoundDecoder& FfmpegDecoder();
const TrackReader& SourceReader();

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_MODULE_ENV_H_
