// Looks at an album's Files folder as make will read it: how many pictures
// the disc gets, and every way in which it differs from what the files
// suggest.
#ifndef ROVIVAR_CHECK_FILES_CHECK_H_
#define ROVIVAR_CHECK_FILES_CHECK_H_

#include <string>
#include <vector>

#include "album/album.h"
#include "check/finding.h"
#include "env/env.h"

namespace rovivar {

struct FilesCheck {
  // The pictures a make uses, found by the album run's own scan.
  int picture_count = 0;
  std::vector<Finding> findings;
};

// `album`, its folder in the form FolderForm gives, read through
// `env`'s files and its clips probed with its sounds. Each picture a make
// uses is read with the album's loader, to learn whether it refuses one;
// of a clip only the header is read, and no sound decoded. Never throws
// for what it finds in the folder: every fault is a finding. An error
// among them means that make refuses the album.
FilesCheck CheckFiles(const Env& env, const Album& album);

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_FILES_CHECK_H_
