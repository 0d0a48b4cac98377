// The pictures module opened with the platform's module loader, and the
// codec that calls into it, which turns its error values back into
// FileErrors naming the file.
#include <memory>
#include <string>

#include "pictures/picture_module.h"
#include "platform/file.h"
#include "platform/module.h"
#include "platform/module_error.h"

namespace rovivar {
namespace {

class ModuleCodec : public PictureCodec {
 public:
  ModuleCodec(FileSystem& files, std::vector<std::string> paths)
      : module_(files, std::move(paths), LoadPictureModule) {}

  PictureBytes Prepare(const std::string& path,
                       const PictureOptions& options) const override {
    const RovivarPictureOptions in = {int(options.fit), options.dither,
                                      int(options.grey), int(options.tone)};
    PictureBytes picture{};
    RovivarPictureError error{};
    if (module_.calls().prepare(path.c_str(), &in, picture.data(), &error) !=
        0) {
      throw ModuleFailure(path, error);
    }
    return picture;
  }

 private:
  const ModuleOnFirstUse<RovivarPictureCalls> module_;
};

}  // namespace

std::vector<std::string> PictureModulePaths(FileSystem& files) {
  return ModulePaths(files, ROVIVAR_PICTURE_MODULE, ROVIVAR_PICTURE_MODULE_DIR);
}

const RovivarPictureCalls& LoadPictureModule(
    FileSystem& files, const std::vector<std::string>& paths) {
  return OpenModuleCalls<RovivarPictureCalls>(
      files, paths, kPictureModuleEntry, "pictures module", kPictureModuleAbi);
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
