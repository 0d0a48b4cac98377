// The sound module's one export: the FFmpeg decoder, made over the
// program's file system.
#include "platform/module.h"
#include "sound/sound_decoder_ffmpeg.h"

extern "C" __attribute__((visibility("default")))
const rovivar::ModuleEntry<rovivar::SoundDecoder>*
RovivarModule() {
  return rovivar::EntryOf<rovivar::SoundDecoder, rovivar::FfmpegSoundDecoder>();
}
