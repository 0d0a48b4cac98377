// libpng reports an error by a long jump back into EncodeGreyPng, which
// holds no object that needs its destructor between the two, and the
// writer it calls back catches what it throws before libpng sees it.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "png/grey_png.h"

namespace rovivar {
namespace {

struct Output {
  std::vector<uint8_t> bytes;
  char error[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* output = static_cast<Output*>(png_get_error_ptr(png));
  std::strncpy(output->error, message, sizeof output->error - 1);
  png_longjmp(png, 1);
}

// A warning changes nothing in what is written.
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t size) {
  auto* output = static_cast<Output*>(png_get_io_ptr(png));
  bool full = false;
  try {
    output->bytes.insert(output->bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodeGreyPng(const std::vector<uint8_t>& pixels,
                                   int width, int height) {
  Output output;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output,
                                            OnError, OnWarning);
  if (!png) throw std::runtime_error("libpng did not start");
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error(std::string("libpng could not encode: ") +
                             (*output.error ? output.error : "no memory"));
  }
  png_set_write_fn(png, &output, OnWrite, OnFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The sheet is flat runs of grey, and most rows repeat the one above:
  // each row as its difference from the one above, packed as runs, is
  // nearly as small as the best zlib does, in a fraction of the time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels.data() + size_t(y) * size_t(width));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::move(output.bytes);
}

}  // namespace rovivar
