#include "pictures/bitmap_decoder_gdk_pixbuf.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "pictures/photo_size.h"
#include "platform/file.h"
#include "util/little_endian.h"

namespace rovivar {
namespace {

// The file goes to the loader in pieces, so that a header claiming too
// much is refused before the rest is read.
constexpr size_t kPieceBytes = 64 * 1024;

// gdk-pixbuf's name for its one loader used here.
constexpr char kLoader[] = "bmp";

// A loader closed, as gdk-pixbuf asks, however its use ends.
class Loader {
 public:
  explicit Loader(GdkPixbufLoader* loader) : loader_(loader) {}
  ~Loader() {
    if (!loader_) return;
    if (!closed_) gdk_pixbuf_loader_close(loader_, nullptr);
    g_object_unref(loader_);
  }
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  GdkPixbufLoader* get() const { return loader_; }
  bool Close(GError** error) {
    closed_ = true;
    return gdk_pixbuf_loader_close(loader_, error);
  }

 private:
  GdkPixbufLoader* const loader_;
  bool closed_ = false;
};

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

// What the loader has told of the photo so far.
struct Progress {
  int width = 0;
  int height = 0;
  bool too_large = false;
  // Rows the loader has filled.
  int64_t rows = 0;
};

void SizeKnown(GdkPixbufLoader* loader, gint width, gint height,
               gpointer data) {
  Progress& progress = *static_cast<Progress*>(data);
  progress.width = width;
  progress.height = height;
  if (!PhotoSizeAllowed(uint64_t(std::max(width, 0)),
                        uint64_t(std::max(height, 0)))) {
    progress.too_large = true;
    // A size of nothing stops the loader before it takes the memory.
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }
}

void RowsFilled(GdkPixbufLoader*, gint, gint, gint, gint height,
                gpointer data) {
  static_cast<Progress*>(data)->rows += height;
}

// gdk-pixbuf reserves memory for what three fields of a bitmap's header
// claim before it checks them: the size of the info header, where the
// pixels start, and the palette's count of colours (read as a signed
// number, so that a count past 2^31 passes its check). A claim past the
// end of the file is damage, refused before the loader reserves up to
// 4 GB for it. The count lies in every info header but the oldest,
// 12-byte one.
constexpr size_t kPixelOffsetAt = 10;
constexpr size_t kInfoHeaderSizeAt = 14;
constexpr size_t kColourCountAt = 46;
constexpr uint64_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint64_t kPaletteEntryBytes = 4;

uint32_t LittleEndian32(const uint8_t* bytes) {
  return DecodeLittleEndian(bytes, 4);
}

// Where the info header keeps the width and the height: 16-bit in the
// 12-byte one, 32-bit and signed (a top-down bitmap's height below 0) in
// the others.
constexpr size_t kWidthAt = 18;
constexpr size_t kCoreHeightAt = 20;
constexpr size_t kHeightAt = 22;
constexpr size_t kSizeEndsAt = kHeightAt + 4;

void CheckClaims(const std::string& path, const uint8_t* head, size_t size,
                 uint64_t file_bytes) {
  const auto past_end = [&](const std::string& claim) {
    throw FileError(path, "damaged BMP: its header claims " + claim +
                              ", past the end of the file");
  };
  if (size < kInfoHeaderSizeAt + 4) return;  // the loader finds it short
  const uint32_t offset = LittleEndian32(head + kPixelOffsetAt);
  if (offset > file_bytes) {
    past_end("pixels from byte " + std::to_string(offset));
  }
  const uint32_t info = LittleEndian32(head + kInfoHeaderSizeAt);
  if (kFileHeaderBytes + info > file_bytes) {
    past_end("an info header of " + std::to_string(info) + " bytes");
  }
  if (info == kCoreHeaderBytes || size < kColourCountAt + 4) return;
  const uint32_t colours = LittleEndian32(head + kColourCountAt);
  if (kPaletteEntryBytes * colours > file_bytes) {
    past_end(std::to_string(colours) + " palette colours");
  }
}

// The loader's words for what it refused, after ours for the kind of
// failure: a damaged file, or one it could not read for another reason
// (memory, say).
std::string ReasonOf(const ErrorPtr& error) {
  if (!error || !error->message || !*error->message) {
    return "damaged BMP, and gdk-pixbuf gave no reason";
  }
  const bool damaged = error->domain == GDK_PIXBUF_ERROR &&
                       error->code == GDK_PIXBUF_ERROR_CORRUPT_IMAGE;
  return std::string(damaged ? "damaged BMP: "
                             : "gdk-pixbuf could not read the BMP: ") +
         error->message;
}

// The pixbuf's rows laid end to end, as libvips takes pixels.
VipsImagePtr ToVips(const std::string& path, GdkPixbuf* pixbuf) {
  if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
      gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
    throw FileError(path, "gdk-pixbuf gave no 8-bit RGB picture");
  }
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int bands = gdk_pixbuf_get_n_channels(pixbuf);
  const size_t stride = size_t(gdk_pixbuf_get_rowstride(pixbuf));
  const size_t row = size_t(width) * size_t(bands);
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  std::vector<guint8> rows;
  if (stride != row) {
    rows.resize(row * size_t(height));
    for (int y = 0; y < height; ++y) {
      std::memcpy(rows.data() + row * size_t(y), pixels + stride * size_t(y),
                  row);
    }
    pixels = rows.data();
  }
  const VipsImagePtr image(vips_image_new_from_memory_copy(
      pixels, row * size_t(height), width, height, bands, VIPS_FORMAT_UCHAR));
  if (!image) throw FileError(path, TakeVipsError());
  // Four bands of bare memory are no sRGB with alpha until said so.
  VipsImage* srgb = nullptr;
  if (vips_copy(image.get(), &srgb, "interpretation", VIPS_INTERPRETATION_sRGB,
                nullptr)) {
    throw FileError(path, TakeVipsError());
  }
  return VipsImagePtr(srgb);
}

}  // namespace

BitmapSize ReadBitmapSize(FileSystem& files, const std::string& path) {
  uint8_t head[kColourCountAt + 4];
  InputFile file(files, path);
  const uint64_t file_bytes = file.Size();
  const size_t got = file.ReadAt(0, head, sizeof head);
  file.Close();
  // What the header claims wrong, in the words a decode would give.
  CheckClaims(path, head, got, file_bytes);
  const bool core =
      got >= kInfoHeaderSizeAt + 4 &&
      LittleEndian32(head + kInfoHeaderSizeAt) == kCoreHeaderBytes;
  // A header cut short holds nothing; the decode says what is wrong.
  if (got < (core ? kHeightAt : kSizeEndsAt)) return {};
  if (core) {
    return {DecodeLittleEndian(head + kWidthAt, 2),
            DecodeLittleEndian(head + kCoreHeightAt, 2)};
  }
  const auto size = [](uint32_t value) {
    const int64_t signed_value = int32_t(value);
    return uint32_t(signed_value < 0 ? -signed_value : signed_value);
  };
  return {size(LittleEndian32(head + kWidthAt)),
          size(LittleEndian32(head + kHeightAt))};
}

bool IsBitmap(const uint8_t* head, size_t size) {
  return size >= kBitmapMagicBytes && head[0] == 'B' && head[1] == 'M';
}

VipsImagePtr DecodeBitmap(FileSystem& files, const std::string& path) {
  GError* raw_error = nullptr;
  // Named, never picked by the loader from what the file holds, which
  // could reach any module installed.
  Loader decoder(gdk_pixbuf_loader_new_with_type(kLoader, &raw_error));
  ErrorPtr error(raw_error);
  if (!decoder.get()) {
    throw FileError(path, "gdk-pixbuf has no BMP loader",
                    FileError::Kind::kNotSupported);
  }
  Progress progress;
  g_signal_connect(decoder.get(), "size-prepared", G_CALLBACK(SizeKnown),
                   &progress);
  g_signal_connect(decoder.get(), "area-updated", G_CALLBACK(RowsFilled),
                   &progress);

  InputFile file(files, path);
  const uint64_t file_bytes = file.Size();
  std::vector<uint8_t> piece(kPieceBytes);
  bool written = true;
  for (uint64_t offset = 0; written && !progress.too_large;) {
    const size_t got = file.ReadAt(offset, piece.data(), piece.size());
    if (got == 0) break;
    if (offset == 0) CheckClaims(path, piece.data(), got, file_bytes);
    offset += got;
    written =
        gdk_pixbuf_loader_write(decoder.get(), piece.data(), got, &raw_error);
  }
  file.Close();
  error.reset(raw_error);
  raw_error = nullptr;
  // Closed whatever came before, so that the loader lets go of its work.
  const bool closed =
      decoder.Close(written && !progress.too_large ? &raw_error : nullptr);
  if (!error) error.reset(raw_error);
  if (progress.too_large) {
    CheckPhotoSize(path, uint64_t(progress.width), uint64_t(progress.height));
  }
  if (!written || !closed) throw FileError(path, ReasonOf(error));
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(decoder.get());
  if (!pixbuf) throw FileError(path, ReasonOf(error));
  const int height = gdk_pixbuf_get_height(pixbuf);
  if (progress.rows < height) {
    throw FileError(path, std::string("BMP cut short: ") +
                              std::to_string(progress.rows) + " of " +
                              std::to_string(height) + " rows");
  }
  return ToVips(path, pixbuf);
}

}  // namespace rovivar
