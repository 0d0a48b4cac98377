// The decoder that opens the sound module at its first call and hands the
// call to the module's own decoder.
#include <memory>
#include <string>

#include "module_files.h"
#include "platform/module.h"
#include "sound/sound_module.h"

namespace rovivar {
namespace {

class ModuleDecoder : public SoundDecoder {
 public:
  ModuleDecoder(FileSystem& files, std::vector<std::string> paths)
      : module_(files, std::move(paths)) {}

  SoundFormat Probe(const std::string& path) const override {
    return module_.service().Probe(path);
  }

  DecodedSound Decode(const std::string& path,
                      const SoundRequest& request) const override {
    return module_.service().Decode(path, request);
  }

 private:
  const ModuleOnFirstUse<SoundDecoder> module_;
};

}  // namespace

std::vector<std::string> SoundModulePaths(FileSystem& files) {
  return ModulePaths(files, ROVIVAR_SOUND_MODULE);
}

std::unique_ptr<SoundDecoder> ModuleSoundDecoder(
    FileSystem& files, std::vector<std::string> paths) {
  return std::make_unique<ModuleDecoder>(files, std::move(paths));
}

}  // namespace rovivar
