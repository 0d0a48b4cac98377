// The libvips seam: the library started once with the project's policy,
// images held by an owning handle, and the library's error text.
#ifndef ROVIVAR_VIPS_VIPS_LIBRARY_H_
#define ROVIVAR_VIPS_VIPS_LIBRARY_H_

#include <vips/vips.h>

#include <memory>
#include <string>

namespace rovivar {

// Starts libvips the first time any thread calls it; later calls return
// at once. The callers convert pictures on many threads at once, so every
// pipeline gets one worker and no operation is cached. The loaders libvips
// marks untrusted are blocked, but for SVG's; libvips' own warnings are
// muted, since a failure reaches the caller as an error. Throws
// std::runtime_error when the library does not start.
void StartVips();

// Drops one reference to a libvips object (an image, a source).
struct VipsUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
using VipsImagePtr = std::unique_ptr<VipsImage, VipsUnref>;
using VipsSourcePtr = std::unique_ptr<VipsSource, VipsUnref>;

// The first line of libvips' error text, the one that says what failed
// (the lines after it tell what gave up in turn); clears the text.
std::string TakeVipsError();

}  // namespace rovivar

#endif  // ROVIVAR_VIPS_VIPS_LIBRARY_H_
