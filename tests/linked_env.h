// The tests' environment: the libvips codec, the FFmpeg decoder and the
// track sources linked into the test program, over the platform's file
// system or one a test puts in front of it.
#ifndef ROVIVAR_TESTS_LINKED_ENV_H_
#define ROVIVAR_TESTS_LINKED_ENV_H_

#include "env/env.h"
#include "pictures/picture_codec_vips.h"
#include "platform/file_system.h"
#include "sound/sound_decoder_ffmpeg.h"
#include "source/linked_track_reader.h"

namespace rovivar {

class LinkedEnv {
 public:
  explicit LinkedEnv(FileSystem& files = PlatformFileSystem())
      : pictures_(files),
        sounds_(files),
        reader_(files),
        env_{files, pictures_, sounds_, reader_} {}
  LinkedEnv(const LinkedEnv&) = delete;
  LinkedEnv& operator=(const LinkedEnv&) = delete;

  const Env& env() const { return env_; }

 private:
  const VipsPictureCodec pictures_;
  const FfmpegSoundDecoder sounds_;
  const LinkedTrackReader reader_;
  const Env env_;
};

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_LINKED_ENV_H_
