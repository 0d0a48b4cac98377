// The sound module's one export: the FFmpeg decoder's calls as C functions
// that turn every failure into an error value.
#include <cstring>
#include <exception>
#include <new>

#include "platform/file.h"
#include "sound/sound_decoder_ffmpeg.h"
#include "sound/sound_module.h"

namespace rovivar {
namespace {

template <size_t N>
void Copy(char (&to)[N], const std::string& from) {
  const size_t n = std::min(from.size(), N - 1);
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Runs `call`; an exception becomes `error`'s reason and a nonzero return.
template <typename Call>
int Guarded(RovivarSoundError* error, Call call) {
  try {
    call();
    return 0;
  } catch (const FileError& failure) {
    Copy(error->reason, failure.reason());
  } catch (const std::bad_alloc&) {
    Copy(error->reason, "Out of memory");
  } catch (const std::exception& failure) {
    Copy(error->reason, failure.what());
  }
  return 1;
}

int Probe(const char* path, RovivarSoundFormat* out, RovivarSoundError* error) {
  return Guarded(error, [&] {
    const SoundFormat format = FfmpegSoundDecoder().Probe(path);
    *out = {};
    out->is_sound = format.is_sound;
    Copy(out->reason, format.reason);
    out->is_wave = format.is_wave;
    Copy(out->format_name, format.format_name);
    out->sample_kind = int(format.sample_kind);
    out->bits = format.bits;
    Copy(out->encoding_name, format.encoding_name);
    out->channels = format.channels;
    out->sample_rate = format.sample_rate;
    out->frames = format.frames;
  });
}

int Decode(const char* path, double start_seconds, int rate,
           size_t most_samples, float* samples, RovivarDecodedSound* decoded,
           RovivarSoundError* error) {
  return Guarded(error, [&] {
    const DecodedSound sound = FfmpegSoundDecoder().Decode(
        path, SoundRequest{start_seconds, rate, most_samples});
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
