// The sound module opened with the platform's module loader, and the
// decoder that calls into it, which turns its error values back into
// FileErrors naming the file.
#include <memory>
#include <string>

#include "platform/file.h"
#include "platform/module.h"
#include "platform/module_error.h"
#include "sound/sound_module.h"

namespace rovivar {
namespace {

// Both calls work alike: zeroed C structs and the path go through the module's table, a nonzero
// return is thrown as an exception on this side, and otherwise the plain fields are copied into
// the C++ result.
class ModuleDecoder : public SoundDecoder {
 public:
  ModuleDecoder(FileSystem& files, std::vector<std::string> paths)
      : module_(files, std::move(paths), LoadSoundModule) {}

  SoundFormat Probe(const std::string& path) const override {
    // Zeroed, so that a field the module leaves unset reads as 0 or as an empty text.
    RovivarSoundFormat in{};
    RovivarSoundError error{};
    if (module_.calls().probe(path.c_str(), &in, &error) != 0) {
      throw ModuleFailure(path, error);
    }
    SoundFormat format;
    format.is_sound = in.is_sound != 0;
    format.reason = in.reason;
    format.is_wave = in.is_wave != 0;
    format.format_name = in.format_name;
    // The number is cast unchecked, so module and program must number SampleKind alike;
    // renumbering it calls for a new kSoundModuleAbi.
    format.sample_kind = SampleKind(in.sample_kind);
    format.bits = in.bits;
    format.encoding_name = in.encoding_name;
    format.channels = in.channels;
    format.sample_rate = in.sample_rate;
    format.frames = in.frames;
    return format;
  }

  DecodedSound Decode(const std::string& path,
                      const SoundRequest& request) const override {
    DecodedSound sound;
    // The module writes straight into this memory, so room for most_samples has to exist before
    // the call.
    sound.samples.resize(request.most_samples);
    RovivarDecodedSound decoded{};
    RovivarSoundError error{};
    if (module_.calls().decode(path.c_str(), request.start_seconds,
                               request.rate, request.most_samples,
                               sound.samples.data(), &decoded, &error) != 0) {
      throw ModuleFailure(path, error);
    }
    // With room for 1,000 samples and a count of 600, the unused 400 are cut off here.
    sound.samples.resize(decoded.count);
    sound.from_beginning = decoded.from_beginning != 0;
    sound.seconds = decoded.seconds;
    return sound;
  }

 private:
  const ModuleOnFirstUse<RovivarSoundCalls> module_;
};

}  // namespace

std::vector<std::string> SoundModulePaths(FileSystem& files) {
  return ModulePaths(files, ROVIVAR_SOUND_MODULE, ROVIVAR_SOUND_MODULE_DIR);
}

// ModuleDecoder hands this to module_ as its loader; the ABI number goes along so that a table of
// another layout is refused, not called.
const RovivarSoundCalls& LoadSoundModule(
    FileSystem& files, const std::vector<std::string>& paths) {
  return OpenModuleCalls<RovivarSoundCalls>(files, paths, kSoundModuleEntry,
                                            "sound module", kSoundModuleAbi);
}

std::unique_ptr<SoundDecoder> ModuleSoundDecoder(
    FileSystem& files, std::vector<std::string> paths) {
  return std::make_unique<ModuleDecoder>(files, std::move(paths));
}

}  // namespace rovivar
