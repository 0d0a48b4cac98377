#include <io.h>
#include <windows.h>

#include "cli/console_stream.h"
#include "platform/unicode_win32.h"

namespace rovivar {
namespace {

// The console behind `stream`, or nullptr when it goes elsewhere.
HANDLE Console(std::FILE* stream) {
  const HANDLE handle =
      reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return nullptr;
  }
  return handle;
}

}  // namespace

void WriteText(std::FILE* stream, const std::string& text) {
  if (const HANDLE console = Console(stream)) {
    // What the stream holds yet goes first, so that lines keep their order.
    std::fflush(stream);
    const std::wstring wide = Widen(text);
    DWORD written = 0;
    if (WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written,
                      nullptr)) {
      return;
    }
  }
  // A console that refuses takes the bytes instead, and a failure there
  // shows in the stream's error.
  std::fwrite(text.data(), 1, text.size(), stream);
}

bool IsTerminal(std::FILE* stream) { return Console(stream) != nullptr; }

}  // namespace rovivar
