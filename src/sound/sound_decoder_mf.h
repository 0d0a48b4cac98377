// The sound decoder over Windows' Media Foundation: the source reader
// decodes to 16-bit PCM at the file's own rate, and the system's Audio
// Resampler DSP brings the channels' mean to the rate asked for. Reads
// what the system's decoders read: WAV, MP3, FLAC, AAC and WMA on
// Windows itself.
#ifndef ROVIVAR_SOUND_SOUND_DECODER_MF_H_
#define ROVIVAR_SOUND_SOUND_DECODER_MF_H_

#include "sound/sound_decoder.h"

namespace rovivar {

const SoundDecoder& MediaFoundationSoundDecoder();

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_DECODER_MF_H_
