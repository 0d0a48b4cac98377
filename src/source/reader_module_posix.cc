// The reader that opens the reader module at its first call and hands the
// call to the module's own reader.
#include <memory>
#include <string>

#include "module_files.h"
#include "platform/module.h"
#include "source/reader_module.h"

namespace rovivar {
namespace {

class ModuleReader : public TrackReader {
 public:
  ModuleReader(FileSystem& files, std::vector<std::string> paths)
      : module_(files, std::move(paths)) {}

  std::unique_ptr<TrackSource> OpenCueSheet(
      const std::string& cue_path) const override {
    return module_.service().OpenCueSheet(cue_path);
  }
  std::unique_ptr<TrackSource> OpenDisc(
      const std::string& device) const override {
    return module_.service().OpenDisc(device);
  }
  std::unique_ptr<TrackSource> OpenTrackSource(
      const std::string& where) const override {
    return module_.service().OpenTrackSource(where);
  }

 private:
  const ModuleOnFirstUse<TrackReader> module_;
};

}  // namespace

std::vector<std::string> ReaderModulePaths(FileSystem& files) {
  return ModulePaths(files, ROVIVAR_READER_MODULE);
}

std::unique_ptr<TrackReader> ModuleTrackReader(FileSystem& files,
                                               std::vector<std::string> paths) {
  return std::make_unique<ModuleReader>(files, std::move(paths));
}

}  // namespace rovivar
