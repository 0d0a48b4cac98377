// Photos read by the Windows Imaging Component, part of the system: each
// decoded to 8-bit BGRA a strip at a time, turned upright by the
// project's own Exif reader and shrunk by its own box average, since
// WIC's scaler and its reading of Exif cannot be relied on everywhere.
#include "pictures/picture_codec_wic.h"

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <vector>

#include "pictures/box_shrink.h"
#include "pictures/exif_orientation.h"
#include "pictures/photo_size.h"
#include "pictures/shrinking_codec.h"
#include "platform/com_win32.h"
#include "platform/file.h"
#include "platform/unicode_win32.h"

namespace rovivar {
namespace {

using Microsoft::WRL::ComPtr;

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

// The photo decoded a strip at a time into the shrink.
ColourPicture Decode(const std::string& path, Fit fit, int orientation) {
  ComPtr<IWICImagingFactory> factory;
  Check(path, CoCreateInstance(CLSID_WICImagingFactory, nullptr,
                               CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
  ComPtr<IWICBitmapDecoder> decoder;
  Check(path, factory->CreateDecoderFromFilename(
                  Widen(path).c_str(), nullptr, GENERIC_READ,
                  WICDecodeMetadataCacheOnDemand, &decoder));
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(path, decoder->GetFrame(0, &frame));
  UINT width = 0, height = 0;
  Check(path, frame->GetSize(&width, &height));
  if (width == 0 || height == 0) throw FileError(path, "the picture is empty");
  CheckPhotoSize(path, width, height);
  ComPtr<IWICFormatConverter> converter;
  Check(path, factory->CreateFormatConverter(&converter));
  Check(path, converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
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
    : ShrinkingCodec(files, ShrinkPicture) {}

}  // namespace rovivar
