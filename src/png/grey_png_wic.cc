// WIC's PNG encoder writing into a stream in memory.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <stdexcept>
#include <string>

#include "platform/com_win32.h"
#include "png/grey_png.h"

namespace rovivar {
namespace {

using Microsoft::WRL::ComPtr;

// Passes success through and turns a failed HRESULT into the std::runtime_error EncodeGreyPng
// promises, with `step` telling which call failed.
void Check(HRESULT result, const char* step) {
  if (SUCCEEDED(result)) return;
  throw std::runtime_error(std::string("WIC could not encode the PNG (") +
                           step + "): " + ComReason(result));
}

}  // namespace

std::vector<uint8_t> EncodeGreyPng(const std::vector<uint8_t>& pixels,
                                   int width, int height) {
  // COM has to be ready on the calling thread before CoCreateInstance can make the factory.
  UseComOnThisThread();
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&factory)),
        "factory");
  ComPtr<IStream> stream;
  // TRUE hands the memory to the stream, which frees it on its last release; the bytes are
  // therefore copied out while `stream` still lives.
  Check(CreateStreamOnHGlobal(nullptr, TRUE, &stream), "stream");
  ComPtr<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder),
        "encoder");
  Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "encoder");
  ComPtr<IWICBitmapFrameEncode> frame;
  Check(encoder->CreateNewFrame(&frame, nullptr), "frame");
  Check(frame->Initialize(nullptr), "frame");
  Check(frame->SetSize(UINT(width), UINT(height)), "size");
  WICPixelFormatGUID format = GUID_WICPixelFormat8bppGray;
  // The call writes the format it settled on back into `format`, which is why that is a variable
  // and is compared afterwards.
  Check(frame->SetPixelFormat(&format), "pixel format");
  // The encoder may offer another format it can write; grey it must be.
  if (format != GUID_WICPixelFormat8bppGray) {
    Check(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT, "8-bit grey");
  }
  // One byte a pixel with no padding makes the stride equal to `width`. The cast only meets the
  // signature: the pixels are read, not changed.
  Check(frame->WritePixels(UINT(height), UINT(width),
                           UINT(size_t(width) * size_t(height)),
                           const_cast<BYTE*>(pixels.data())),
        "pixels");
  // The frame is committed before the encoder; only after both does the stream hold a finished
  // PNG.
  Check(frame->Commit(), "frame");
  Check(encoder->Commit(), "file");

  HGLOBAL memory = nullptr;
  Check(GetHGlobalFromStream(stream.Get(), &memory), "stream");
  STATSTG stat = {};
  // The memory block can be larger than what was written to it, so the stream's own size bounds
  // the copy.
  Check(stream->Stat(&stat, STATFLAG_NONAME), "stream");
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(memory));
  if (!bytes) Check(HRESULT_FROM_WIN32(GetLastError()), "stream");
  std::vector<uint8_t> png(bytes, bytes + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return png;
}

}  // namespace rovivar
