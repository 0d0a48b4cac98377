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
#include "pictures/picture_signature.h"
#include "pictures/shrinking_codec.h"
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

// The photo decoded a strip at a time into the shrink.
ColourPicture Decode(const PhotoFile& photo, Fit fit) {
  ComPtr<IWICImagingFactory> factory;
  Check(photo, Stage::kSystem,
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&factory)));
  ComPtr<IWICBitmapDecoder> decoder;
  Check(photo, Stage::kOpen,
        factory->CreateDecoderFromFilename(
            Widen(photo.path).c_str(), nullptr, GENERIC_READ,
            WICDecodeMetadataCacheOnDemand, &decoder));
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(photo, Stage::kOpen, decoder->GetFrame(0, &frame));
  UINT width = 0, height = 0;
  Check(photo, Stage::kDecode, frame->GetSize(&width, &height));
  if (width == 0 || height == 0) {
    throw FileError(photo.path, "the picture is empty");
  }
  if (uint64_t(width) * height > kMaxPixels) {
    throw FileError(photo.path,
                    "too large: " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels, more than " +
                        std::to_string(kMaxMegapixels) + " megapixels");
  }
  ComPtr<IWICFormatConverter> converter;
  Check(photo, Stage::kSystem, factory->CreateFormatConverter(&converter));
  Check(photo, Stage::kDecode,
        converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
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
    throw FileError(path, "too large to decode in the memory there is");
  }
}

}  // namespace

WicPictureCodec::WicPictureCodec(FileSystem& files)
    : ShrinkingCodec(files, ShrinkPicture) {}

}  // namespace rovivar
