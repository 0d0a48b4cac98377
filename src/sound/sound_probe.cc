/*
 * Tells what sound a file holds by the cheapest means first: its size, then a plain wave's own
 * header, and a decoder only when both leave it open.
 */
#include "sound/sound_probe.h"

#include <optional>

#include "album/album.h"
#include "platform/file.h"
#include "sound/wave_header.h"

namespace rovivar {

bool PlaysAsMeant(const SoundFormat& format) {
  return format.is_sound && format.sample_kind == SampleKind::kUnsigned &&
         format.bits == 8 && format.channels == 1 &&
         format.sample_rate == int(kClipRate);
}

SoundFormat ProbeSound(FileSystem& files, const std::string& path,
                       const SoundDecoder& decoder) {
  {
    // The inner block ends this handle's life before the decoder is given the path.
    InputFile file(files, path);
    const uint64_t size = file.Size();
    if (size == 0) {
      SoundFormat empty;
      empty.reason = kEmptyFileReason;
      return empty;
    }
    if (std::optional<SoundFormat> wave = ReadPlainWave(file, size)) {
      return *wave;
    }
  }
  return decoder.Probe(path);
}

}  // namespace rovivar
