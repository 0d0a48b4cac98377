// Photos read by the Windows Imaging Component, part of the system: each
// decoded to 8-bit BGRA a strip at a time, turned upright by the
// project's own Exif reader and shrunk by its own box average, since
// WIC's scaler and its reading of Exif cannot be relied on everywhere. A
// decoder that scales as it decodes (the JPEG decoder of Windows; Wine's
// does not) first hands over a photo an eighth, a quarter or a half the
// size.
#include "pictures/picture_codec_wic.h"

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "pictures/box_shrink.h"
#include "pictures/exif_orientation.h"
#include "pictures/picture_signature.h"
#include "pictures/shrinking_codec.h"
#include "pictures/wic_source_transform_win32.h"
#include "platform/com_win32.h"
#include "platform/file.h"
#include "platform/unicode_win32.h"

namespace rovivar {
namespace {

using Microsoft::WRL::ComPtr;

// More than this is no photo but a file built to exhaust memory.
constexpr uint64_t kMaxMegapixels = 256;
constexpr uint64_t kMaxPixels = kMaxMegapixels * 1'000'000;
constexpr UINT kBytesPerPixel = 4;
// Rows decoded at a time: a strip of a wide photo stays near 1 MiB.
constexpr UINT kStripBytes = 1 << 20;

constexpr char kDamaged[] = "the picture is damaged or cut short";
constexpr char kUnknown[] = "not a known picture format";
constexpr char kHeifNeeds[] =
    "a HEIF photo, as phones take them, which this Windows reads once "
    "Microsoft's \"HEIF Image Extensions\" and \"HEVC Video Extensions\" "
    "are installed from the Microsoft Store";

// Where a call fails: before the file is read, opening it, or decoding
// what it holds.
enum class Stage { kSystem, kOpen, kDecode };

// Our words for a failure, the kind of the file's first bytes telling a
// picture the system does not know from one it knows but cannot decode,
// and the system's code after them.
std::string Reason(Stage stage, PictureSignature signature, HRESULT result) {
  std::string words;
  if (stage == Stage::kSystem) {
    words = "the Windows Imaging Component does not work";
  } else if (signature == PictureSignature::kHeif) {
    words = kHeifNeeds;
  } else if (signature == PictureSignature::kRead || stage == Stage::kDecode) {
    words = kDamaged;
  } else {
    words = kUnknown;
  }
  return words + " (" + HresultCode(result) + ")";
}

// A decode that found too little memory, tried again alone.
struct TooLittleMemory {};

[[noreturn]] void ThrowTooLittleMemory(const std::string& path) {
  throw FileError(path, "too large to decode in the memory there is");
}

// Photos decode side by side; one that finds too little memory for itself
// (the system's decoders hold a photo whole, and a 32-bit program has
// room for only a few large ones at once) waits for the others to end.
std::shared_mutex decoding;

// The path, the kind of its first bytes and the orientation of the photo
// in it, read by the project before the system opens the file.
struct PhotoFile {
  std::string path;
  PictureSignature signature = PictureSignature::kNone;
  int orientation = kUpright;
};

void Check(const PhotoFile& photo, Stage stage, HRESULT result) {
  if (result == E_OUTOFMEMORY) throw TooLittleMemory();
  if (FAILED(result)) {
    throw FileError(photo.path, Reason(stage, photo.signature, result));
  }
}

PhotoFile Read(FileSystem& files, const std::string& path) {
  PhotoFile photo;
  photo.path = path;
  InputFile file(files, path);
  uint8_t head[kSignatureBytes];
  photo.signature = SignatureOf(head, file.ReadAt(0, head, sizeof head));
  photo.orientation = JpegOrientation(file);
  file.Close();
  return photo;
}

// A photo's first frame as its decoder gives it, with its stored size.
struct Frame {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT width = 0;
  UINT height = 0;
};

Frame OpenFrame(const PhotoFile& photo) {
  Frame opened;
  Check(photo, Stage::kSystem,
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&opened.factory)));
  ComPtr<IWICBitmapDecoder> decoder;
  Check(photo, Stage::kOpen,
        opened.factory->CreateDecoderFromFilename(
            Widen(photo.path).c_str(), nullptr, GENERIC_READ,
            WICDecodeMetadataCacheOnDemand, &decoder));
  Check(photo, Stage::kOpen, decoder->GetFrame(0, &opened.frame));
  Check(photo, Stage::kDecode,
        opened.frame->GetSize(&opened.width, &opened.height));
  if (opened.width == 0 || opened.height == 0) {
    throw FileError(photo.path, "the picture is empty");
  }
  if (uint64_t(opened.width) * opened.height > kMaxPixels) {
    throw FileError(photo.path,
                    "too large: " + std::to_string(opened.width) + " x " +
                        std::to_string(opened.height) + " pixels, more than " +
                        std::to_string(kMaxMegapixels) + " megapixels");
  }
  return opened;
}

// How the frame's decoder scales as it decodes: through which interface,
// to what size.
struct Scaling {
  ComPtr<IWICBitmapSourceTransform> transform;
  WICRect size;
};

// The decoder's own scaling, where it has one (the JPEG decoder of
// Windows does; Wine's offers none) and the photo is large enough for it.
std::optional<Scaling> ScalingOf(const Frame& opened, Fit fit) {
  const UINT shrink = LoadShrink(opened.width, opened.height, fit);
  Scaling scaling;
  BOOL rotates = FALSE;
  if (shrink == 1 || FAILED(opened.frame.As(&scaling.transform)) ||
      FAILED(scaling.transform->DoesSupportTransform(WICBitmapTransformRotate0,
                                                     &rotates)) ||
      !rotates) {
    return std::nullopt;
  }
  const UINT wanted_width = (opened.width + shrink - 1) / shrink;
  const UINT wanted_height = (opened.height + shrink - 1) / shrink;
  UINT width = wanted_width, height = wanted_height;
  // A size smaller than asked would leave the box shrink too little.
  if (FAILED(scaling.transform->GetClosestSize(&width, &height)) ||
      width < wanted_width || height < wanted_height ||
      (width >= opened.width && height >= opened.height)) {
    return std::nullopt;
  }
  scaling.size = {0, 0, INT(width), INT(height)};
  return scaling;
}

PictureMeasure MeasurePicture(FileSystem& files, const std::string& path,
                              Fit fit) {
  // The file layer's reason for a file that is not there or cannot be
  // read, as Prepare gives it.
  const PhotoFile photo = Read(files, path);
  UseComOnThisThread();
  Frame opened;
  try {
    opened = OpenFrame(photo);
  } catch (const TooLittleMemory&) {
    ThrowTooLittleMemory(path);
  }
  PictureMeasure measure;
  measure.width = opened.width;
  measure.height = opened.height;
  if (const std::optional<Scaling> scaling = ScalingOf(opened, fit)) {
    measure.width = UINT(scaling->size.Width);
    measure.height = UINT(scaling->size.Height);
  }
  // The system's decoders hold what they decode whole.
  measure.bands = kBytesPerPixel;
  measure.band_bytes = 1;
  measure.decode = PictureDecode::kWhole;
  return measure;
}

// The frame decoded by its decoder's own scaling into a bitmap, in the
// decoder's nearest pixel format to BGRA; null where a bitmap of that
// format cannot be had, and the photo is then decoded as it is.
ComPtr<IWICBitmapSource> DecodeScaled(const PhotoFile& photo,
                                      const Frame& opened,
                                      const Scaling& scaling) {
  const auto ready = [](HRESULT result) {
    if (result == E_OUTOFMEMORY) throw TooLittleMemory();
    return SUCCEEDED(result);
  };
  const WICRect& scaled = scaling.size;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  ComPtr<IWICBitmap> bitmap;
  ComPtr<IWICBitmapLock> lock;
  UINT stride = 0, size = 0;
  BYTE* pixels = nullptr;
  if (!ready(scaling.transform->GetClosestPixelFormat(&format)) ||
      !ready(opened.factory->CreateBitmap(UINT(scaled.Width),
                                          UINT(scaled.Height), format,
                                          WICBitmapCacheOnLoad, &bitmap)) ||
      !ready(bitmap->Lock(&scaled, WICBitmapLockWrite, &lock)) ||
      !ready(lock->GetStride(&stride)) ||
      !ready(lock->GetDataPointer(&size, &pixels))) {
    return nullptr;
  }
  Check(photo, Stage::kDecode,
        scaling.transform->CopyPixels(
            nullptr, UINT(scaled.Width), UINT(scaled.Height), &format,
            WICBitmapTransformRotate0, stride, size, pixels));
  return bitmap;
}

// The photo decoded a strip at a time into the shrink, scaled first by
// its decoder where the decoder can.
ColourPicture Decode(const PhotoFile& photo, Fit fit) {
  const Frame opened = OpenFrame(photo);
  ComPtr<IWICBitmapSource> source = opened.frame;
  UINT width = opened.width, height = opened.height;
  if (const std::optional<Scaling> scaling = ScalingOf(opened, fit)) {
    if (ComPtr<IWICBitmapSource> scaled =
            DecodeScaled(photo, opened, *scaling)) {
      source = std::move(scaled);
      width = UINT(scaling->size.Width);
      height = UINT(scaling->size.Height);
    }
  }
  ComPtr<IWICFormatConverter> converter;
  Check(photo, Stage::kSystem,
        opened.factory->CreateFormatConverter(&converter));
  Check(photo, Stage::kDecode,
        converter->Initialize(source.Get(), GUID_WICPixelFormat32bppBGRA,
                              WICBitmapDitherTypeNone, nullptr, 0,
                              WICBitmapPaletteTypeCustom));
  BoxShrink shrink(int(width), int(height), photo.orientation, fit);
  const UINT stride = width * kBytesPerPixel;
  const UINT strip = std::max(1u, kStripBytes / stride);
  std::vector<uint8_t> pixels;
  try {
    pixels.resize(size_t(stride) * std::min(strip, height));
  } catch (const std::bad_alloc&) {
    throw TooLittleMemory();
  }
  for (UINT top = 0; top < height; top += strip) {
    const UINT rows = std::min(strip, height - top);
    const WICRect rect = {0, INT(top), INT(width), INT(rows)};
    Check(photo, Stage::kDecode,
          converter->CopyPixels(&rect, stride, stride * rows, pixels.data()));
    shrink.AddRows(int(top), int(rows), pixels.data(), stride);
  }
  return shrink.Picture();
}

ColourPicture ShrinkPicture(FileSystem& files, const std::string& path,
                            Fit fit) {
  if (fit == Fit::kAttention) {
    throw FileError(path,
                    "finding the square of most interest is not in the "
                    "Windows build; crop, pad and stretch are");
  }
  // The file layer's reason for a file that is not there or cannot be
  // read, and no folder handed on.
  const PhotoFile photo = Read(files, path);
  UseComOnThisThread();
  try {
    std::shared_lock<std::shared_mutex> together(decoding);
    return Decode(photo, fit);
  } catch (const TooLittleMemory&) {
  }
  std::unique_lock<std::shared_mutex> alone(decoding);
  try {
    return Decode(photo, fit);
  } catch (const TooLittleMemory&) {
    ThrowTooLittleMemory(path);
  }
}

}  // namespace

WicPictureCodec::WicPictureCodec(FileSystem& files)
    : ShrinkingCodec(files, ShrinkPicture, MeasurePicture) {}

}  // namespace rovivar
