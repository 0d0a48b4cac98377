// The sound decoder over FFmpeg's libavformat and libavcodec, resampled
// with libsoxr: every container and codec Debian's FFmpeg reads, the
// sound track of a video among them.
#ifndef ROVIVAR_SOUND_SOUND_DECODER_FFMPEG_H_
#define ROVIVAR_SOUND_SOUND_DECODER_FFMPEG_H_

#include <string>

#include "sound/sound_decoder.h"

namespace rovivar {

class FileSystem;

// Reads files through `files` only: no FIFO or folder is opened, and a
// file never makes FFmpeg open another one.
class FfmpegSoundDecoder : public SoundDecoder {
 public:
  explicit FfmpegSoundDecoder(FileSystem& files);

  SoundFormat Probe(const std::string& path) const override;
  DecodedSound Decode(const std::string& path,
                      const SoundRequest& request) const override;

 private:
  FileSystem& files_;
};

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_DECODER_FFMPEG_H_
