// The sound decoder over Windows' Media Foundation: the source reader
// decodes to 16-bit PCM at the file's own rate, and the system's Audio
// Resampler DSP brings the channels' mean to the rate asked for. Reads
// what the system's decoders read: WAV, MP3, FLAC, AAC and WMA on
// Windows itself.
#ifndef ROVIVAR_SOUND_SOUND_DECODER_MF_H_
#define ROVIVAR_SOUND_SOUND_DECODER_MF_H_

#include <string>

#include "sound/sound_decoder.h"

namespace rovivar {

class FileSystem;

// Reads a file's first bytes and size through `files`; the source reader
// opens the file itself.
class MediaFoundationSoundDecoder : public SoundDecoder {
 public:
  explicit MediaFoundationSoundDecoder(FileSystem& files);

  SoundFormat Probe(const std::string& path) const override;
  DecodedSound Decode(const std::string& path,
                      const SoundRequest& request) const override;

 private:
  FileSystem& files_;
};

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_DECODER_MF_H_
