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

std::string Reason(HRESULT result) {
  switch (result) {
    case WINCODEC_ERR_COMPONENTNOTFOUND:
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT:
      return "not a known picture format";
    case WINCODEC_ERR_BADHEADER:
    case WINCODEC_ERR_BADIMAGE:
    case WINCODEC_ERR_BADSTREAMDATA:
    case WINCODEC_ERR_STREAMREAD:
    case WINCODEC_ERR_FRAMEMISSING:
      return "the picture is damaged or cut short";
    default:
      return ComReason(result);
  }
}

// A decode that found too little memory, tried again alone.
struct TooLittleMemory {};

// Photos decode side by side; one that finds too little memory for itself
// (the system's decoders hold a photo whole, and a 32-bit program has
// room for only a few large ones at once) waits for the others to end.
std::shared_mutex decoding;

void Check(const std::string& path, HRESULT result) {
  if (result == E_OUTOFMEMORY) throw TooLittleMemory();
  if (FAILED(result)) throw FileError(path, Reason(result));
}

int Orientation(FileSystem& files, const std::string& path) {
  InputFile file(files, path);
  const int orientation = JpegOrientation(file);
  file.Close();
  return orientation;
}

// A photo's first frame as its decoder gives it, with its stored size.
struct Frame {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT width = 0;
  UINT height = 0;
};

Frame OpenFrame(const std::string& path) {
  Frame opened;
  Check(path,
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&opened.factory)));
  ComPtr<IWICBitmapDecoder> decoder;
  Check(path, opened.factory->CreateDecoderFromFilename(
                  Widen(path).c_str(), nullptr, GENERIC_READ,
                  WICDecodeMetadataCacheOnDemand, &decoder));
  Check(path, decoder->GetFrame(0, &opened.frame));
  Check(path, opened.frame->GetSize(&opened.width, &opened.height));
  if (opened.width == 0 || opened.height == 0) {
    throw FileError(path, "the picture is empty");
  }
  if (uint64_t(opened.width) * opened.height > kMaxPixels) {
    throw FileError(path, "too large: " + std::to_string(opened.width) + " x " +
                              std::to_string(opened.height) +
                              " pixels, more than " +
                              std::to_string(kMaxMegapixels) + " megapixels");
  }
  return opened;
}

// The size the frame's decoder gives when it scales as it decodes (the
// JPEG decoder of Windows does; Wine's offers no scaling), else null.
std::optional<WICRect> ScaledSize(const Frame& opened,
                                  IWICBitmapSourceTransform* transform,
                                  Fit fit) {
  const UINT shrink = LoadShrink(opened.width, opened.height, fit);
  BOOL rotates = FALSE;
  if (shrink == 1 ||
      FAILED(transform->DoesSupportTransform(WICBitmapTransformRotate0,
                                             &rotates)) ||
      !rotates) {
    return std::nullopt;
  }
  const UINT wanted_width = (opened.width + shrink - 1) / shrink;
  const UINT wanted_height = (opened.height + shrink - 1) / shrink;
  UINT width = wanted_width, height = wanted_height;
  // A size smaller than asked would leave the box shrink too little.
  if (FAILED(transform->GetClosestSize(&width, &height)) ||
      width < wanted_width || height < wanted_height ||
      (width >= opened.width && height >= opened.height)) {
    return std::nullopt;
  }
  return WICRect{0, 0, INT(width), INT(height)};
}

ComPtr<IWICBitmapSourceTransform> Transform(const Frame& opened) {
  ComPtr<IWICBitmapSourceTransform> transform;
  if (FAILED(opened.frame.As(&transform))) return nullptr;
  return transform;
}

PictureMeasure MeasurePicture(FileSystem& files, const std::string& path,
                              Fit fit) {
  // The file layer's reason for a file that is not there or cannot be
  // read, as Prepare gives it.
  Orientation(files, path);
  UseComOnThisThread();
  const Frame opened = OpenFrame(path);
  PictureMeasure measure;
  measure.width = opened.width;
  measure.height = opened.height;
  if (const ComPtr<IWICBitmapSourceTransform> transform = Transform(opened)) {
    if (const std::optional<WICRect> scaled =
            ScaledSize(opened, transform.Get(), fit)) {
      measure.width = UINT(scaled->Width);
      measure.height = UINT(scaled->Height);
    }
  }
  // The system's decoders hold what they decode whole.
  measure.bands = kBytesPerPixel;
  measure.band_bytes = 1;
  measure.decode = PictureDecode::kWhole;
  return measure;
}

// The frame decoded by its decoder's own scaling into a bitmap of the
// size `scaled`, in the decoder's nearest pixel format to BGRA.
ComPtr<IWICBitmapSource> DecodeScaled(const std::string& path,
                                      const Frame& opened,
                                      IWICBitmapSourceTransform* transform,
                                      const WICRect& scaled) {
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  Check(path, transform->GetClosestPixelFormat(&format));
  ComPtr<IWICBitmap> bitmap;
  Check(path,
        opened.factory->CreateBitmap(UINT(scaled.Width), UINT(scaled.Height),
                                     format, WICBitmapCacheOnLoad, &bitmap));
  ComPtr<IWICBitmapLock> lock;
  Check(path, bitmap->Lock(&scaled, WICBitmapLockWrite, &lock));
  UINT stride = 0, size = 0;
  BYTE* pixels = nullptr;
  Check(path, lock->GetStride(&stride));
  Check(path, lock->GetDataPointer(&size, &pixels));
  Check(path, transform->CopyPixels(
                  nullptr, UINT(scaled.Width), UINT(scaled.Height), &format,
                  WICBitmapTransformRotate0, stride, size, pixels));
  return bitmap;
}

// The photo decoded a strip at a time into the shrink, scaled first by
// its decoder where the decoder can.
ColourPicture Decode(const std::string& path, Fit fit, int orientation) {
  const Frame opened = OpenFrame(path);
  ComPtr<IWICBitmapSource> source = opened.frame;
  UINT width = opened.width, height = opened.height;
  if (const ComPtr<IWICBitmapSourceTransform> transform = Transform(opened)) {
    if (const std::optional<WICRect> scaled =
            ScaledSize(opened, transform.Get(), fit)) {
      source = DecodeScaled(path, opened, transform.Get(), *scaled);
      width = UINT(scaled->Width);
      height = UINT(scaled->Height);
    }
  }
  ComPtr<IWICFormatConverter> converter;
  Check(path, opened.factory->CreateFormatConverter(&converter));
  Check(path, converter->Initialize(source.Get(), GUID_WICPixelFormat32bppBGRA,
                                    WICBitmapDitherTypeNone, nullptr, 0,
                                    WICBitmapPaletteTypeCustom));
  BoxShrink shrink(int(width), int(height), orientation, fit);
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
    Check(path,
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
  const int orientation = Orientation(files, path);
  UseComOnThisThread();
  try {
    std::shared_lock<std::shared_mutex> together(decoding);
    return Decode(path, fit, orientation);
  } catch (const TooLittleMemory&) {
  }
  std::unique_lock<std::shared_mutex> alone(decoding);
  try {
    return Decode(path, fit, orientation);
  } catch (const TooLittleMemory&) {
    throw FileError(path, "too large to decode in the memory there is");
  }
}

}  // namespace

WicPictureCodec::WicPictureCodec(FileSystem& files)
    : ShrinkingCodec(files, ShrinkPicture, MeasurePicture) {}

}  // namespace rovivar
