// The sound module's one export: the FFmpeg decoder's calls as C functions
// that turn every failure into an error value.
#include <algorithm>

#include "platform/file_system.h"
#include "platform/module_error.h"
#include "sound/sound_decoder_ffmpeg.h"
#include "sound/sound_module.h"

namespace rovivar {
namespace {

const SoundDecoder& Decoder() {
  static const FfmpegSoundDecoder decoder(PlatformFileSystem());
  return decoder;
}

int Probe(const char* path, RovivarSoundFormat* out, RovivarSoundError* error) {
  return GuardedCall(error, [&] {
    const SoundFormat format = Decoder().Probe(path);
    *out = {};
    out->is_sound = format.is_sound;
    CopyText(out->reason, format.reason);
    out->is_wave = format.is_wave;
    CopyText(out->format_name, format.format_name);
    out->sample_kind = int(format.sample_kind);
    out->bits = format.bits;
    CopyText(out->encoding_name, format.encoding_name);
    out->channels = format.channels;
    out->sample_rate = format.sample_rate;
    out->frames = format.frames;
  });
}

int Decode(const char* path, double start_seconds, int rate,
           size_t most_samples, float* samples, RovivarDecodedSound* decoded,
           RovivarSoundError* error) {
  return GuardedCall(error, [&] {
    const DecodedSound sound =
        Decoder().Decode(path, SoundRequest{start_seconds, rate, most_samples});
    std::copy(sound.samples.begin(), sound.samples.end(), samples);
    decoded->count = sound.samples.size();
    decoded->from_beginning = sound.from_beginning;
    decoded->seconds = sound.seconds;
  });
}

}  // namespace
}  // namespace rovivar

const RovivarSoundCalls* RovivarSoundModule(void) {
  static constexpr RovivarSoundCalls kCalls = {kSoundModuleAbi, rovivar::Probe,
                                               rovivar::Decode};
  return &kCalls;
}
