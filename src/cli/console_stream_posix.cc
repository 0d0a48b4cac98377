/*
 * Passes text to the stream byte for byte and asks the descriptor about a terminal.
 */
#include <unistd.h>

#include "cli/console_stream.h"

namespace rovivar {

void WriteText(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace rovivar
