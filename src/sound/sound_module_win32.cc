// The Windows build has no sound module: the decoder it asks of sounds
// that are not plain waves is Media Foundation's, part of the system.
#include "sound/sound_decoder_mf.h"
#include "sound/sound_module.h"

namespace rovivar {

const SoundDecoder& LoadedSoundDecoder() {
  return MediaFoundationSoundDecoder();
}

}  // namespace rovivar
