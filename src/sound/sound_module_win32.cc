// The Windows build has no sound module and, for now, no decoder of its
// own: the probe reads plain waves itself, and every other file is told
// apart as one this build cannot read as sound.
#include "platform/file.h"
#include "sound/sound_module.h"

namespace rovivar {
namespace {

constexpr char kNoDecoder[] =
    "not a plain wave file, the only sound this build reads";

class WavesOnly : public SoundDecoder {
 public:
  SoundFormat Probe(const std::string& path) const override {
    InputFile(path).Close();  // not there or unreadable is an error
    SoundFormat format;
    format.reason = kNoDecoder;
    return format;
  }

  DecodedSound Decode(const std::string& path,
                      const SoundRequest&) const override {
    throw FileError(path, kNoDecoder);
  }
};

}  // namespace

const SoundDecoder& LoadedSoundDecoder() {
  static const WavesOnly decoder;
  return decoder;
}

}  // namespace rovivar
