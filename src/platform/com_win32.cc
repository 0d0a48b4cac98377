/*
 * Ties COM's lifetime to a thread through a thread-local object, and turns an HRESULT into its
 * hexadecimal code or the system's text with that code.
 */
#include "platform/com_win32.h"

#include <objbase.h>
#include <windows.h>

#include <cstdio>

#include "platform/unicode_win32.h"

namespace rovivar {
namespace {

class ComThread {
 public:
  ComThread()
      : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~ComThread() {
    // Only a successful join is balanced, which includes S_FALSE for a thread already joined; a
    // refused one, as in a single-threaded apartment, must not be undone.
    if (joined_) CoUninitialize();
  }
  ComThread(const ComThread&) = delete;
  ComThread& operator=(const ComThread&) = delete;

 private:
  bool joined_;
};

}  // namespace

// Built at each thread's first call; later calls on that thread find it there.
void UseComOnThisThread() { thread_local const ComThread thread; }

std::string HresultCode(long result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lx",
                static_cast<unsigned long>(result));
  return code;
}

std::string ComReason(long result) {
  const std::string code = HresultCode(result);
  const std::string text = SystemMessage(static_cast<unsigned long>(result));
  // SystemMessage's own words for a code it has no text for.
  if (text.rfind("error ", 0) == 0) return "error " + code;
  return text + " (" + code + ")";
}

}  // namespace rovivar
