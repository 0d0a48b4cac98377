/*
 * Sets libvips up once for the process and cuts its error text to one line, which Start also uses
 * to explain a failed start.
 */
#include "vips/vips_library.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace rovivar {
namespace {

void DropWarning(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void Start() {
  if (VIPS_INIT("rovivar")) {
    throw std::runtime_error("libvips did not start: " + TakeVipsError());
  }
  vips_concurrency_set(1);
  vips_cache_set_max(0);
  vips_block_untrusted_set(TRUE);
  // Debian marks the SVG loader untrusted; photos come as SVG too.
  vips_operation_block_set("VipsForeignLoadSvg", FALSE);
  g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, DropWarning, nullptr);
}

}  // namespace

void StartVips() {
  static std::once_flag started;
  // If Start throws, the flag stays unset and the next call tries again.
  std::call_once(started, Start);
}

std::string TakeVipsError() {
  char* buffer = vips_error_buffer_copy();
  std::string text = buffer;
  g_free(buffer);
  // With no newline, find gives npos, which erase would throw on; the size erases nothing.
  text.erase(std::min(text.find('\n'), text.size()));
  return text.empty() ? "failed, and libvips gave no reason" : text;
}

}  // namespace rovivar
