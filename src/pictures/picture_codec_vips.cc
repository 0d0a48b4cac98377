#include "pictures/picture_codec_vips.h"

#include <cctype>
#include <cstring>
#include <string>

#include "pictures/shrinking_codec.h"
#include "platform/file.h"
#include "vips/vips_library.h"

namespace rovivar {
namespace {

// More than this is no photo but a file built to exhaust memory.
constexpr uint64_t kMaxMegapixels = 256;
constexpr uint64_t kMaxPixels = kMaxMegapixels * 1'000'000;

// libvips' words, after ours: `what` failed.
[[noreturn]] void ThrowVipsError(const std::string& path,
                                 const std::string& what) {
  throw FileError(path, what + " (" + TakeVipsError() + ")");
}

// What a file of a known kind that does not load is, mostly: "not a
// complete PNG file, or a damaged one".
std::string NotComplete(const std::string& kind) {
  return "not a complete " + kind + " file, or a damaged one";
}

// The kind of file a loader reads, as people name it: "PNG" for
// "pngload_source".
std::string KindOf(const std::string& loader) {
  std::string kind = loader.substr(0, loader.find("load"));
  for (char& c : kind) c = char(std::toupper(static_cast<unsigned char>(c)));
  return kind;
}

// Finds the loader for the file's kind, and says so when it is one of the
// blocked ones, which libvips itself reports as a bare "operation is
// blocked". Returns the kind.
std::string CheckLoader(const std::string& path, VipsSource* source) {
  const char* loader = vips_foreign_find_load_source(source);
  if (!loader) {
    TakeVipsError();  // which names the source, not the file
    throw FileError(path, "not a known picture format");
  }
  const GType type = g_type_from_name(loader);
  gpointer operation_class = g_type_class_ref(type);
  const bool blocked =
      VIPS_OPERATION_CLASS(operation_class)->flags & VIPS_OPERATION_BLOCKED;
  g_type_class_unref(operation_class);
  if (blocked) {
    throw FileError(path, std::string(vips_nickname_find(type)) +
                              " would read it, but that loader is blocked "
                              "as untrusted");
  }
  return KindOf(vips_nickname_find(type));
}

// Reads the header alone, which tells the size before any pixel is
// decoded.
void CheckSize(const std::string& path, const std::string& kind,
               VipsSource* source) {
  const VipsImagePtr header(vips_image_new_from_source(
      source, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
  if (!header) ThrowVipsError(path, NotComplete(kind));
  const int width = vips_image_get_width(header.get());
  const int height = vips_image_get_height(header.get());
  if (uint64_t(width) * uint64_t(height) > kMaxPixels) {
    throw FileError(path, "too large: " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels, more than " +
                              std::to_string(kMaxMegapixels) + " megapixels");
  }
}

// A damaged or cut-short file fails instead of loading with a warning.
// Given to the loader itself: the thumbnail's own fail_on does not reach
// a loader that reads from a source.
constexpr char kLoadOptions[] = "fail_on=error";

// The photo scaled as it loads (shrink-on-load where the format allows,
// else one pass through it), its orientation applied.
VipsImagePtr Thumbnail(const std::string& path, const std::string& kind,
                       VipsSource* source, Fit fit) {
  VipsImage* out = nullptr;
  int failed = 0;
  switch (fit) {
    case Fit::kCrop:
    case Fit::kAttention:
      failed = vips_thumbnail_source(
          source, &out, kPictureWidth, "height", kPictureHeight,
          "option_string", kLoadOptions, "crop",
          fit == Fit::kCrop ? VIPS_INTERESTING_CENTRE
                            : VIPS_INTERESTING_ATTENTION,
          nullptr);
      break;
    case Fit::kPad:
      failed = vips_thumbnail_source(source, &out, kPictureWidth, "height",
                                     kPictureHeight, "option_string",
                                     kLoadOptions, nullptr);
      break;
    case Fit::kStretch:
      failed = vips_thumbnail_source(
          source, &out, kPictureWidth, "height", kPictureHeight,
          "option_string", kLoadOptions, "size", VIPS_SIZE_FORCE, nullptr);
      break;
  }
  if (failed) ThrowVipsError(path, NotComplete(kind));
  return VipsImagePtr(out);
}

}  // namespace

VipsPictureCodec::VipsPictureCodec(FileSystem& files)
    : ShrinkingCodec(files, ShrinkWithVips) {}

ColourPicture ShrinkWithVips(FileSystem& files, const std::string& path,
                             Fit fit) {
  StartVips();
  // The system's reason for a file that is not there or cannot be read,
  // and no FIFO or folder handed on.
  InputFile(files, path).Close();
  const VipsSourcePtr source(vips_source_new_from_file(path.c_str()));
  if (!source) ThrowVipsError(path, "libvips could not open it");
  const std::string kind = CheckLoader(path, source.get());
  CheckSize(path, kind, source.get());
  VipsImagePtr image = Thumbnail(path, kind, source.get(), fit);

  // Pixels are decoded on the way through these steps: a file cut short
  // fails in any of them.
  VipsImage* out = nullptr;
  if (vips_image_hasalpha(image.get())) {
    if (vips_flatten(image.get(), &out, nullptr)) {
      ThrowVipsError(path, NotComplete(kind));
    }
    image.reset(out);
  }
  // Grey, 16-bit and printers' photos alike become 8-bit sRGB.
  if (vips_colourspace(image.get(), &out, VIPS_INTERPRETATION_sRGB, nullptr)) {
    ThrowVipsError(path, NotComplete(kind));
  }
  image.reset(out);
  if (fit == Fit::kPad) {
    if (vips_gravity(image.get(), &out, VIPS_COMPASS_DIRECTION_CENTRE,
                     kPictureWidth, kPictureHeight, "extend", VIPS_EXTEND_BLACK,
                     nullptr)) {
      ThrowVipsError(path, NotComplete(kind));
    }
    image.reset(out);
  }
  size_t size = 0;
  void* pixels = vips_image_write_to_memory(image.get(), &size);
  if (!pixels) ThrowVipsError(path, NotComplete(kind));
  ColourPicture colour;
  const bool rgb = size == sizeof colour &&
                   vips_image_get_format(image.get()) == VIPS_FORMAT_UCHAR;
  if (rgb) std::memcpy(colour.data(), pixels, size);
  g_free(pixels);
  if (!rgb) throw FileError(path, "its bands do not make one sRGB picture");
  return colour;
}

}  // namespace rovivar
