// Text to the program's standard streams, one implementation a platform:
// bytes as they are on POSIX; on Windows wide characters to a console,
// which would show UTF-8 bytes in its own code page, and UTF-8 bytes to a
// pipe or a file.
#ifndef ROVIVAR_CLI_CONSOLE_STREAM_H_
#define ROVIVAR_CLI_CONSOLE_STREAM_H_

#include <cstdio>
#include <string>

namespace rovivar {

// Writes `text`, UTF-8, to `stream`; a failure shows in ferror(stream).
void WriteText(std::FILE* stream, const std::string& text);

// Whether `stream` is a terminal, or on Windows a console.
bool IsTerminal(std::FILE* stream);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_CONSOLE_STREAM_H_
