#include "pictures/picture_codec_vips.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "pictures/box_shrink.h"
#include "pictures/exif_orientation.h"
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

constexpr int kBytesPerPixel = 4;

// The box shrink fed libvips' strips of a photo as they are decoded, in
// order, on libvips' own worker.
struct Strips {
  BoxShrink& shrink;
  const int bands;
  const bool alpha;
  std::vector<uint8_t> bgra;
  std::exception_ptr failure;
};

int AddStrip(VipsRegion* region, VipsRect* area, void* strips_pointer) {
  Strips& strips = *static_cast<Strips*>(strips_pointer);
  try {
    const size_t stride = size_t(area->width) * kBytesPerPixel;
    strips.bgra.resize(stride * size_t(area->height));
    // libvips' R, G, B and alpha, if any, as the box shrink's B, G, R, A.
    for (int r = 0; r < area->height; ++r) {
      const auto* from = reinterpret_cast<const uint8_t*>(
          VIPS_REGION_ADDR(region, area->left, area->top + r));
      uint8_t* to = strips.bgra.data() + size_t(r) * stride;
      for (int x = 0; x < area->width;
           ++x, from += strips.bands, to += kBytesPerPixel) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = strips.alpha ? from[3] : 255;
      }
    }
    strips.shrink.AddRows(area->top, area->height, strips.bgra.data(), stride);
    return 0;
  } catch (...) {
    // Thrown again once libvips has stopped.
    strips.failure = std::current_exception();
    return -1;
  }
}

// The photo as its loader hands it over, read once from top to bottom: a
// JPEG shrunk as it loads by the factor the Windows decoder takes, a
// drawing drawn at twice the picture's side on the side the fit scales
// to it. Orientation is left to the box shrink, as on Windows.
VipsImagePtr Load(const std::string& path, VipsSource* source,
                  const std::string& loader, VipsImage* header, Fit fit) {
  const int width = vips_image_get_width(header);
  const int height = vips_image_get_height(header);
  VipsImage* image = nullptr;
  if (vips_isprefix("jpegload", loader.c_str())) {
    image = vips_image_new_from_source(
        source, kLoadOptions, "access", VIPS_ACCESS_SEQUENTIAL, "shrink",
        int(LoadShrink(uint32_t(width), uint32_t(height), fit)), nullptr);
  } else if (vips_isprefix("svgload", loader.c_str())) {
    const int side =
        fit == Fit::kPad ? std::max(width, height) : std::min(width, height);
    image = vips_image_new_from_source(
        source, kLoadOptions, "access", VIPS_ACCESS_SEQUENTIAL, "scale",
        2.0 * kPictureWidth / std::max(side, 1), nullptr);
  } else {
    image = vips_image_new_from_source(source, kLoadOptions, "access",
                                       VIPS_ACCESS_SEQUENTIAL, nullptr);
  }
  if (!image) ThrowVipsError(path);
  return VipsImagePtr(image);
}

// libvips' square of most interest, found on the photo scaled to twice
// the picture's side and upright; the box shrink halves it.
VipsImagePtr AttentionSquare(const std::string& path, VipsSource* source) {
  constexpr int kSide = 2 * kPictureWidth;
  VipsImage* out = nullptr;
  if (vips_thumbnail_source(source, &out, kSide, "height", kSide,
                            "option_string", kLoadOptions, "crop",
                            VIPS_INTERESTING_ATTENTION, nullptr)) {
    ThrowVipsError(path);
  }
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
  const std::string loader = CheckLoader(path, source.get());
  const VipsImagePtr header = ReadHeader(path, source.get());
  // The project's box shrink fits the photo, as on Windows, so that the
  // grey, which reacts to the sharpness of the shrink, is the same on
  // both.
  const bool attention = fit == Fit::kAttention;
  VipsImagePtr image =
      attention ? AttentionSquare(path, source.get())
                : Load(path, source.get(), loader, header.get(), fit);
  const int orientation =
      attention ? kUpright : vips_image_get_orientation(image.get());

  VipsImage* out = nullptr;
  // Grey, 16-bit and printers' photos alike become 8-bit sRGB.
  if (vips_colourspace(image.get(), &out, VIPS_INTERPRETATION_sRGB, nullptr)) {
    ThrowVipsError(path);
  }
  image.reset(out);
  const int bands = vips_image_get_bands(image.get());
  const bool alpha = vips_image_hasalpha(image.get());
  if (bands != (alpha ? 4 : 3) ||
      vips_image_get_format(image.get()) != VIPS_FORMAT_UCHAR) {
    throw FileError(path, "its bands do not make one sRGB picture");
  }
  const int width = vips_image_get_width(image.get());
  const int height = vips_image_get_height(image.get());
  BoxShrink shrink(width, height, orientation, attention ? Fit::kCrop : fit);
  Strips strips{shrink, bands, alpha, {}, nullptr};
  const int failed = vips_sink_disc(image.get(), AddStrip, &strips);
  if (strips.failure) std::rethrow_exception(strips.failure);
  if (failed) ThrowVipsError(path);
  return shrink.Picture();
}

}  // namespace rovivar
