// The codec that opens the pictures module at its first Prepare and hands
// the call to the module's own codec.
#include <memory>
#include <string>

#include "module_files.h"
#include "pictures/picture_module.h"
#include "platform/module.h"

namespace rovivar {
namespace {

class ModuleCodec : public PictureCodec {
 public:
  ModuleCodec(FileSystem& files, std::vector<std::string> paths)
      : module_(files, std::move(paths)) {}

  PictureMeasure Measure(const std::string& path, Fit fit) const override {
    return module_.service().Measure(path, fit);
  }

  PictureBytes Prepare(const std::string& path,
                       const PictureOptions& options) const override {
    return module_.service().Prepare(path, options);
  }

 private:
  const ModuleOnFirstUse<PictureCodec> module_;
};

}  // namespace

std::vector<std::string> PictureModulePaths(FileSystem& files) {
  return ModulePaths(files, ROVIVAR_PICTURE_MODULE);
}

std::unique_ptr<PictureCodec> ModulePictureCodec(
    FileSystem& files, std::vector<std::string> paths) {
  return std::make_unique<ModuleCodec>(files, std::move(paths));
}

}  // namespace rovivar

#ifdef __SANITIZE_ADDRESS__
// The leak checker of Debian 12's compiler misreads the thread-local
// blocks of libraries opened with dlopen (glib's and libvips', here) and
// crashes at the end of a run that left libvips' worker threads alive; so
// it keeps off __tls_get_addr. An option the user gives still wins.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif
