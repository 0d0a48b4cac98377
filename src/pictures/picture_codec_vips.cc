#include "pictures/picture_codec_vips.h"

#include <cstring>

#include "pictures/shrinking_codec.h"
#include "platform/file.h"
#include "vips/vips_library.h"

namespace rovivar {
namespace {

// More than this is no photo but a file built to exhaust memory.
constexpr uint64_t kMaxMegapixels = 256;
constexpr uint64_t kMaxPixels = kMaxMegapixels * 1'000'000;

[[noreturn]] void ThrowVipsError(const std::string& path) {
  throw FileError(path, TakeVipsError());
}

// Finds the loader for the file's kind and says so when it is one of the
// blocked ones, which libvips itself reports as a bare "operation is
// blocked". Returns the loader's nickname, "jpegload_source" and the like.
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
  return vips_nickname_find(type);
}

// Reads the header alone, which tells the size before any pixel is
// decoded.
VipsImagePtr ReadHeader(const std::string& path, VipsSource* source) {
  VipsImagePtr header(vips_image_new_from_source(
      source, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
  if (!header) ThrowVipsError(path);
  const int width = vips_image_get_width(header.get());
  const int height = vips_image_get_height(header.get());
  if (uint64_t(width) * uint64_t(height) > kMaxPixels) {
    throw FileError(path, "too large: " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels, more than " +
                              std::to_string(kMaxMegapixels) + " megapixels");
  }
  return header;
}

// A photo's source, opened once its file is known to be readable.
VipsSourcePtr OpenSource(FileSystem& files, const std::string& path) {
  StartVips();
  // The system's reason for a file that is not there or cannot be read,
  // and no FIFO or folder handed on.
  InputFile(files, path).Close();
  VipsSourcePtr source(vips_source_new_from_file(path.c_str()));
  if (!source) ThrowVipsError(path);
  return source;
}

// Whether the header tells of a photo stored in passes (a progressive
// JPEG, an interlaced PNG), which its decoder holds whole.
bool Interlaced(VipsImage* header) {
  int interlaced = 0;
  return vips_image_get_typeof(header, "interlaced") &&
         vips_image_get_int(header, "interlaced", &interlaced) == 0 &&
         interlaced;
}

// A damaged or cut-short file fails instead of loading with a warning.
// Given to the loader itself: the thumbnail's own fail_on does not reach
// a loader that reads from a source.
constexpr char kLoadOptions[] = "fail_on=error";

// The photo scaled as it loads (shrink-on-load where the format allows,
// else one pass through it), its orientation applied.
VipsImagePtr Thumbnail(const std::string& path, VipsSource* source, Fit fit) {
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
  if (failed) ThrowVipsError(path);
  return VipsImagePtr(out);
}

}  // namespace

VipsPictureCodec::VipsPictureCodec(FileSystem& files)
    : ShrinkingCodec(files, ShrinkWithVips, MeasureWithVips) {}

// Whether a three-band JPEG stores its two colour bands at half its width
// and half its height.
bool ChromaQuartered(VipsImage* header) {
  const char* subsampling = nullptr;
  return vips_image_get_bands(header) == 3 &&
         vips_image_get_typeof(header, "jpeg-chroma-subsample") &&
         vips_image_get_string(header, "jpeg-chroma-subsample", &subsampling) ==
             0 &&
         std::strcmp(subsampling, "4:2:0") == 0;
}

PictureMeasure MeasureWithVips(FileSystem& files, const std::string& path,
                               Fit fit) {
  const VipsSourcePtr source = OpenSource(files, path);
  const std::string loader = CheckLoader(path, source.get());
  const VipsImagePtr header = ReadHeader(path, source.get());
  PictureMeasure measure;
  measure.width = uint32_t(vips_image_get_width(header.get()));
  measure.height = uint32_t(vips_image_get_height(header.get()));
  measure.bands = vips_image_get_bands(header.get());
  measure.band_bytes =
      int(vips_format_sizeof(vips_image_get_format(header.get())));
  const bool interlaced = Interlaced(header.get());
  const auto is = [&](const char* prefix) {
    return vips_isprefix(prefix, loader.c_str());
  };
  if (is("jpegload") && interlaced) {
    // libjpeg keeps a coefficient of 16 bits for every sample: with its
    // colours at a quarter of the samples, 3 bytes a pixel.
    measure.band_bytes = ChromaQuartered(header.get()) ? 1 : 2;
  } else if (is("jpegload")) {
    const uint32_t shrink = LoadShrink(measure.width, measure.height, fit);
    measure.width = (measure.width + shrink - 1) / shrink;
    measure.height = (measure.height + shrink - 1) / shrink;
    measure.decode = PictureDecode::kStrips;
  } else if ((is("pngload") && !interlaced) || is("tiffload")) {
    measure.decode = PictureDecode::kStrips;
  }
  return measure;
}

ColourPicture ShrinkWithVips(FileSystem& files, const std::string& path,
                             Fit fit) {
  const VipsSourcePtr source = OpenSource(files, path);
  CheckLoader(path, source.get());
  ReadHeader(path, source.get());
  VipsImagePtr image = Thumbnail(path, source.get(), fit);

  VipsImage* out = nullptr;
  if (vips_image_hasalpha(image.get())) {
    if (vips_flatten(image.get(), &out, nullptr)) ThrowVipsError(path);
    image.reset(out);
  }
  // Grey, 16-bit and printers' photos alike become 8-bit sRGB.
  if (vips_colourspace(image.get(), &out, VIPS_INTERPRETATION_sRGB, nullptr)) {
    ThrowVipsError(path);
  }
  image.reset(out);
  if (fit == Fit::kPad) {
    if (vips_gravity(image.get(), &out, VIPS_COMPASS_DIRECTION_CENTRE,
                     kPictureWidth, kPictureHeight, "extend", VIPS_EXTEND_BLACK,
                     nullptr)) {
      ThrowVipsError(path);
    }
    image.reset(out);
  }
  size_t size = 0;
  void* pixels = vips_image_write_to_memory(image.get(), &size);
  if (!pixels) ThrowVipsError(path);
  ColourPicture colour;
  const bool rgb = size == sizeof colour &&
                   vips_image_get_format(image.get()) == VIPS_FORMAT_UCHAR;
  if (rgb) std::memcpy(colour.data(), pixels, size);
  g_free(pixels);
  if (!rgb) throw FileError(path, "its bands do not make one sRGB picture");
  return colour;
}

}  // namespace rovivar
