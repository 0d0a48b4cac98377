// The sound module's one export: the FFmpeg decoder, made over the
// program's file system.
#include "platform/module.h"
#include "sound/sound_decoder_ffmpeg.h"
#include "version.h"

extern "C" __attribute__((visibility("default")))
const rovivar::ModuleEntry<rovivar::SoundDecoder>*
RovivarModule() {
  static constexpr rovivar::ModuleEntry<rovivar::SoundDecoder> kEntry = {
      ROVIVAR_BUILD_ID,
      rovivar::MakeOver<rovivar::SoundDecoder, rovivar::FfmpegSoundDecoder>};
  return &kEntry;
}
