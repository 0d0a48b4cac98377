// WIC's PNG encoder writing into a stream in memory. COM is started on
// the calling thread for the encoding, unless the thread has it already.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/unicode_win32.h"
#include "png/grey_png.h"

namespace rovivar {
namespace {

// Releases a COM interface when it goes.
template <typename T>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (p_) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  T** out() { return &p_; }

 private:
  T* p_ = nullptr;
};

// COM on this thread for as long as the object lives.
class ComStarted {
 public:
  ComStarted() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // A thread that has COM started in the other model can use it as it is.
    started_ = SUCCEEDED(result);
    if (FAILED(result) && result != RPC_E_CHANGED_MODE) Check(result, "COM");
  }
  ~ComStarted() {
    if (started_) CoUninitialize();
  }
  ComStarted(const ComStarted&) = delete;
  ComStarted& operator=(const ComStarted&) = delete;

  static void Check(HRESULT result, const char* step) {
    if (SUCCEEDED(result)) return;
    throw std::runtime_error(
        std::string("WIC could not encode the PNG (") + step +
        "): " + SystemMessage(static_cast<unsigned long>(result)));
  }

 private:
  bool started_ = false;
};

}  // namespace

std::vector<uint8_t> EncodeGreyPng(const std::vector<uint8_t>& pixels,
                                   int width, int height) {
  const auto check = ComStarted::Check;
  ComStarted com;
  Com<IWICImagingFactory> factory;
  check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(factory.out())),
        "factory");
  Com<IStream> stream;
  check(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()), "stream");
  Com<IWICBitmapEncoder> encoder;
  check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out()),
        "encoder");
  check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "encoder");
  Com<IWICBitmapFrameEncode> frame;
  check(encoder->CreateNewFrame(frame.out(), nullptr), "frame");
  check(frame->Initialize(nullptr), "frame");
  check(frame->SetSize(UINT(width), UINT(height)), "size");
  WICPixelFormatGUID format = GUID_WICPixelFormat8bppGray;
  check(frame->SetPixelFormat(&format), "pixel format");
  // The encoder may offer another format it can write; grey it must be.
  if (format != GUID_WICPixelFormat8bppGray) {
    check(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT, "8-bit grey");
  }
  check(frame->WritePixels(UINT(height), UINT(width),
                           UINT(size_t(width) * size_t(height)),
                           const_cast<BYTE*>(pixels.data())),
        "pixels");
  check(frame->Commit(), "frame");
  check(encoder->Commit(), "file");

  HGLOBAL memory = nullptr;
  check(GetHGlobalFromStream(stream.get(), &memory), "stream");
  STATSTG stat = {};
  check(stream->Stat(&stat, STATFLAG_NONAME), "stream");
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(memory));
  if (!bytes) check(HRESULT_FROM_WIN32(GetLastError()), "stream");
  std::vector<uint8_t> png(bytes, bytes + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return png;
}

}  // namespace rovivar
