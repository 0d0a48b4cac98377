// rovivar-cli's pictures: PreparePicture, a call into the pictures module,
// which is opened the first time it is called, so that the subcommands
// that never convert a photo start without libvips. A module that does not
// load fails the call that needed it.
#include "pictures/picture_module.h"

namespace rovivar {
namespace {

// After a failure the next call tries again, and fails the same way.
const PictureFunctions& Pictures() {
  static const PictureFunctions& functions =
      LoadPictureModule(PictureModulePaths());
  return functions;
}

}  // namespace

PictureBytes PreparePicture(const std::string& path,
                            const PictureOptions& options) {
  return Pictures().prepare_picture(path, options);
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
