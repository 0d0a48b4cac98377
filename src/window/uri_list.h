// The files a drop names on X11, which hands them over as a text/uri-list:
// a URI a line, a local file's as file:///path with %-escapes.
#ifndef ROVIVAR_WINDOW_URI_LIST_H_
#define ROVIVAR_WINDOW_URI_LIST_H_

#include <string>
#include <vector>

namespace rovivar {

struct DroppedUris {
  // The local files' paths, in the list's order.
  std::vector<std::string> paths;
  // The URIs that name no local file (another host, another scheme, a
  // broken escape), as the list gives them.
  std::vector<std::string> others;
};

// Reads a list of lines ended by CR LF or LF; empty lines and those
// starting with '#' are not URIs.
DroppedUris ReadUriList(const std::string& text);

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_URI_LIST_H_
