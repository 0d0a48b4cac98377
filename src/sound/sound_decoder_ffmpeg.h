// The sound decoder over FFmpeg's libavformat and libavcodec, resampled
// with libsoxr: every container and codec Debian's FFmpeg reads, the
// sound track of a video among them.
#ifndef ROVIVAR_SOUND_SOUND_DECODER_FFMPEG_H_
#define ROVIVAR_SOUND_SOUND_DECODER_FFMPEG_H_

#include "sound/sound_decoder.h"

namespace rovivar {

// Reads files through the file layer only: no FIFO or folder is opened,
// and a file never makes FFmpeg open another one.
const SoundDecoder& FfmpegSoundDecoder();

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_DECODER_FFMPEG_H_
