#include "check/file_state.h"

#include <filesystem>
#include <system_error>

#include "platform/file.h"

namespace rovivar {

bool NameExists(const std::string& path) {
  std::error_code ignored;  // a folder that does not list shows on its own
  const std::filesystem::file_type type =
      std::filesystem::symlink_status(path, ignored).type();
  return type != std::filesystem::file_type::not_found &&
         type != std::filesystem::file_type::none;
}

std::string InAlbum(const std::string& album, const std::string& path) {
  const std::string prefix = album + kPathSeparator;
  if (path.compare(0, prefix.size(), prefix) != 0) return path;
  return path.substr(prefix.size());
}

}  // namespace rovivar
