/*
 * Shortens a path to the form findings show, by cutting off the album's folder where it leads.
 */
#include "check/finding_path.h"

#include "platform/file.h"

namespace rovivar {

std::string InAlbum(const Album& album, const std::string& path) {
  // With the separator included, folder a/b does not match a/bc/5.bmp.
  const std::string prefix = album.folder() + kPathSeparator;
  if (path.compare(0, prefix.size(), prefix) != 0) return path;
  return path.substr(prefix.size());
}

}  // namespace rovivar
