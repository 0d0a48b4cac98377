#include "pictures/picture_codec_vips.h"

#include <cctype>
#include <cstring>
#include <string>

#include "pictures/bitmap_decoder_gdk_pixbuf.h"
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

// How the thumbnail fills the square for each fit: what it cuts, and
// whether it keeps the photo's shape.
struct Fill {
  VipsInteresting crop;
  VipsSize size;
};

Fill FillOf(Fit fit) {
  switch (fit) {
    case Fit::kCrop:
      return {VIPS_INTERESTING_CENTRE, VIPS_SIZE_BOTH};
    case Fit::kAttention:
      return {VIPS_INTERESTING_ATTENTION, VIPS_SIZE_BOTH};
    case Fit::kStretch:
      return {VIPS_INTERESTING_NONE, VIPS_SIZE_FORCE};
    case Fit::kPad:
      break;
  }
  return {VIPS_INTERESTING_NONE, VIPS_SIZE_BOTH};
}

// The photo scaled as it loads (shrink-on-load where the format allows,
// else one pass through it), its orientation applied.
VipsImagePtr Thumbnail(const std::string& path, const std::string& kind,
                       VipsSource* source, Fit fit) {
  const Fill fill = FillOf(fit);
  VipsImage* out = nullptr;
  if (vips_thumbnail_source(source, &out, kPictureWidth, "height",
                            kPictureHeight, "option_string", kLoadOptions,
                            "crop", fill.crop, "size", fill.size, nullptr)) {
    ThrowVipsError(path, NotComplete(kind));
  }
  return VipsImagePtr(out);
}

// A photo another library decoded, scaled as libvips scales the rest.
VipsImagePtr Thumbnail(const std::string& path, VipsImage* decoded, Fit fit) {
  const Fill fill = FillOf(fit);
  VipsImage* out = nullptr;
  if (vips_thumbnail_image(decoded, &out, kPictureWidth, "height",
                           kPictureHeight, "crop", fill.crop, "size", fill.size,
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

// A photo at its album size, and the kind of file it came from.
struct ScaledPhoto {
  VipsImagePtr image;
  std::string kind;
};

// The photo at its album size: a bitmap through gdk-pixbuf, which the
// file's first bytes tell; the rest through libvips' loaders.
ScaledPhoto Scaled(FileSystem& files, const std::string& path,
                   VipsSource* source, Fit fit) {
  if (StartsAsBitmap(source, path)) {
    return {Thumbnail(path, DecodeBitmap(files, path).get(), fit), kBitmapKind};
  }
  const std::string kind = KindOf(CheckLoader(path, source));
  ReadHeader(path, kind, source);
  return {Thumbnail(path, kind, source, fit), kind};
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
  ScaledPhoto scaled = Scaled(files, path, source.get(), fit);
  VipsImagePtr& image = scaled.image;
  const std::string damaged = NotComplete(scaled.kind);

  // Pixels are decoded on the way through these steps: a file cut short
  // fails in any of them.
  VipsImage* out = nullptr;
  if (vips_image_hasalpha(image.get())) {
    if (vips_flatten(image.get(), &out, nullptr)) {
      ThrowVipsError(path, damaged);
    }
    image.reset(out);
  }
  // Grey, 16-bit and printers' photos alike become 8-bit sRGB.
  if (vips_colourspace(image.get(), &out, VIPS_INTERPRETATION_sRGB, nullptr)) {
    ThrowVipsError(path, damaged);
  }
  image.reset(out);
  if (fit == Fit::kPad) {
    if (vips_gravity(image.get(), &out, VIPS_COMPASS_DIRECTION_CENTRE,
                     kPictureWidth, kPictureHeight, "extend", VIPS_EXTEND_BLACK,
                     nullptr)) {
      ThrowVipsError(path, damaged);
    }
    image.reset(out);
  }
  size_t size = 0;
  void* pixels = vips_image_write_to_memory(image.get(), &size);
  if (!pixels) ThrowVipsError(path, damaged);
  ColourPicture colour;
  const bool rgb = size == sizeof colour &&
                   vips_image_get_format(image.get()) == VIPS_FORMAT_UCHAR;
  if (rgb) std::memcpy(colour.data(), pixels, size);
  g_free(pixels);
  if (!rgb) throw FileError(path, "its bands do not make one sRGB picture");
  return colour;
}

}  // namespace rovivar
