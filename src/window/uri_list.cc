/*
 * Splits the dropped text into lines and sorts each URI into paths or others. LocalPath decides
 * which: it strips the file prefix, decodes the escapes and gives nothing for a URI it cannot turn
 * into a local path. Such a line is kept in others undecoded.
 */
#include "window/uri_list.h"

#include <optional>

namespace rovivar {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path a file URI names on this machine: "file:///p" and
// "file://localhost/p", and the "file:/p" some programs write.
std::optional<std::string> LocalPath(const std::string& uri) {
  std::string rest;
  for (const char* prefix : {"file:///", "file://localhost/", "file:/"}) {
    const std::string start = prefix;
    if (uri.compare(0, start.size(), start) == 0) {
      rest = uri.substr(start.size() - 1);
      break;
    }
  }
  if (rest.empty() || rest.compare(0, 2, "//") == 0) return std::nullopt;
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must lie inside the string, so a trailing "%4" is refused.
    const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
    // A path holds no NUL, which would cut it short.
    if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
    path += char(high * 16 + low);
    i += 2;
  }
  return path;
}

}  // namespace

DroppedUris ReadUriList(const std::string& text) {
  DroppedUris dropped;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Without a final newline this goes one past the size and ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (std::optional<std::string> path = LocalPath(line)) {
      dropped.paths.push_back(std::move(*path));
    } else {
      dropped.others.push_back(line);
    }
  }
  return dropped;
}

}  // namespace rovivar
