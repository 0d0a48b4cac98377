#include "pictures/picture_codec_vips.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "pictures/bitmap_decoder_gdk_pixbuf.h"
#include "pictures/box_shrink.h"
#include "pictures/exif_orientation.h"
#include "pictures/photo_size.h"
#include "pictures/shrinking_codec.h"
#include "platform/file.h"
#include "vips/vips_library.h"

namespace rovivar {
namespace {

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

// The kind of a bitmap, which gdk-pixbuf decodes.
constexpr char kBitmapKind[] = "BMP";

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
VipsImagePtr ReadHeader(const std::string& path, const std::string& kind,
                        VipsSource* source) {
  VipsImagePtr header(vips_image_new_from_source(
      source, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
  if (!header) ThrowVipsError(path, NotComplete(kind));
  CheckPhotoSize(path, uint64_t(vips_image_get_width(header.get())),
                 uint64_t(vips_image_get_height(header.get())));
  return header;
}

// A photo's source, opened once its file is known to be readable.
VipsSourcePtr OpenSource(FileSystem& files, const std::string& path) {
  StartVips();
  // The system's reason for a file that is not there or cannot be read,
  // and no FIFO or folder handed on.
  InputFile(files, path).Close();
  VipsSourcePtr source(vips_source_new_from_file(path.c_str()));
  if (!source) ThrowVipsError(path, "libvips could not open it");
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
VipsImagePtr Load(const std::string& path, const std::string& kind,
                  VipsSource* source, const std::string& loader,
                  VipsImage* header, Fit fit) {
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
  if (!image) ThrowVipsError(path, NotComplete(kind));
  return VipsImagePtr(image);
}

// The side of the square of most interest, twice the picture's: the box
// shrink halves it.
constexpr int kAttentionSide = 2 * kPictureWidth;

// libvips' square of most interest, found on the photo scaled to twice
// the picture's side and upright.
VipsImagePtr AttentionSquare(const std::string& path, const std::string& kind,
                             VipsSource* source) {
  VipsImage* out = nullptr;
  if (vips_thumbnail_source(source, &out, kAttentionSide, "height",
                            kAttentionSide, "option_string", kLoadOptions,
                            "crop", VIPS_INTERESTING_ATTENTION, nullptr)) {
    ThrowVipsError(path, NotComplete(kind));
  }
  return VipsImagePtr(out);
}

// The same of a photo another library decoded.
VipsImagePtr AttentionSquare(const std::string& path, VipsImage* decoded) {
  VipsImage* out = nullptr;
  if (vips_thumbnail_image(decoded, &out, kAttentionSide, "height",
                           kAttentionSide, "crop", VIPS_INTERESTING_ATTENTION,
                           nullptr)) {
    ThrowVipsError(path, NotComplete(kBitmapKind));
  }
  return VipsImagePtr(out);
}

// Whether the source's first bytes are a bitmap's.
bool StartsAsBitmap(VipsSource* source, const std::string& path) {
  unsigned char* head = nullptr;
  const gint64 got =
      vips_source_sniff_at_most(source, &head, kBitmapMagicBytes);
  if (got < 0) ThrowVipsError(path, "libvips could not read it");
  return IsBitmap(head, size_t(got));
}

// A photo as its decoder hands it over, the kind of file it came from,
// and how the box shrink is to turn it upright and fit it.
struct LoadedPhoto {
  VipsImagePtr image;
  std::string kind;
  int orientation = kUpright;
  Fit fit = Fit::kCrop;
};

// The photo for the box shrink: a bitmap through gdk-pixbuf, which the
// file's first bytes tell; the rest through libvips' loaders. For
// attention, libvips' square of most interest, upright.
LoadedPhoto Loaded(FileSystem& files, const std::string& path,
                   VipsSource* source, Fit fit) {
  const bool attention = fit == Fit::kAttention;
  LoadedPhoto photo;
  photo.fit = attention ? Fit::kCrop : fit;
  if (StartsAsBitmap(source, path)) {
    photo.kind = kBitmapKind;
    photo.image = DecodeBitmap(files, path);
    if (attention) photo.image = AttentionSquare(path, photo.image.get());
    return photo;
  }
  const std::string loader = CheckLoader(path, source);
  photo.kind = KindOf(loader);
  const VipsImagePtr header = ReadHeader(path, photo.kind, source);
  if (attention) {
    photo.image = AttentionSquare(path, photo.kind, source);
  } else {
    photo.image = Load(path, photo.kind, source, loader, header.get(), fit);
    photo.orientation = vips_image_get_orientation(photo.image.get());
  }
  return photo;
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
  if (StartsAsBitmap(source.get(), path)) {
    const BitmapSize size = ReadBitmapSize(files, path);
    CheckPhotoSize(path, size.width, size.height);
    PictureMeasure measure;
    measure.width = size.width;
    measure.height = size.height;
    // gdk-pixbuf decodes it whole, with transparency or not, and libvips
    // is handed a copy: twice four bytes a pixel, near enough.
    measure.bands = 4;
    measure.band_bytes = 2;
    measure.decode = PictureDecode::kWhole;
    return measure;
  }
  const std::string loader = CheckLoader(path, source.get());
  const VipsImagePtr header = ReadHeader(path, KindOf(loader), source.get());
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
  // The project's box shrink fits the photo, as on Windows, so that the
  // grey, which reacts to the sharpness of the shrink, is the same on
  // both.
  LoadedPhoto photo = Loaded(files, path, source.get(), fit);
  VipsImagePtr& image = photo.image;
  // Pixels are decoded on the way through these steps: a file cut short
  // fails in any of them.
  const std::string damaged = NotComplete(photo.kind);
  VipsImage* out = nullptr;
  // Grey, 16-bit and printers' photos alike become 8-bit sRGB.
  if (vips_colourspace(image.get(), &out, VIPS_INTERPRETATION_sRGB, nullptr)) {
    ThrowVipsError(path, damaged);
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
  BoxShrink shrink(width, height, photo.orientation, photo.fit);
  Strips strips{shrink, bands, alpha, {}, nullptr};
  const int failed = vips_sink_disc(image.get(), AddStrip, &strips);
  if (strips.failure) std::rethrow_exception(strips.failure);
  if (failed) ThrowVipsError(path, damaged);
  return shrink.Picture();
}

}  // namespace rovivar
