// The interface through which a WIC decoder scales as it decodes, which
// Windows has had since Vista but MinGW's headers leave out: declared here
// as Windows' own headers declare it.
#ifndef ROVIVAR_PICTURES_WIC_SOURCE_TRANSFORM_WIN32_H_
#define ROVIVAR_PICTURES_WIC_SOURCE_TRANSFORM_WIN32_H_

#include <wincodec.h>

MIDL_INTERFACE("3B16811B-6A43-4ec9-B713-3D5A0C13B940")
IWICBitmapSourceTransform : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(
      const WICRect* rect, UINT width, UINT height, WICPixelFormatGUID* format,
      WICBitmapTransformOptions transform, UINT stride, UINT buffer_size,
      BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT * width,
                                                   UINT * height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID *
                                                          format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(
      WICBitmapTransformOptions transform, BOOL * supported) = 0;
};
__CRT_UUID_DECL(IWICBitmapSourceTransform, 0x3b16811b, 0x6a43, 0x4ec9, 0xb7,
                0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40)

#endif  // ROVIVAR_PICTURES_WIC_SOURCE_TRANSFORM_WIN32_H_
