// Looks at the image in an album's CD folder: whether its cue sheet reads
// and names files that are there, whether every track is whole and well
// formed, and whether it is the image make would write from Files now.
#ifndef ROVIVAR_CHECK_IMAGE_CHECK_H_
#define ROVIVAR_CHECK_IMAGE_CHECK_H_

#include <string>
#include <vector>

#include "album/album.h"
#include "check/finding.h"
#include "env/env.h"

namespace rovivar {

struct ImageCheck {
  // Whether CD holds a cue sheet at all; without one, the findings tell
  // only of track files there.
  bool found = false;
  // The picture tracks the cue sheet names, the filler not counted; -1
  // when it does not read.
  int picture_tracks = -1;
  std::vector<Finding> findings;
};

// `album`, read through `env`'s files and
// its reader; `picture_count` the
// pictures a make would use now (CheckFiles). Reads each track file once,
// one at a time, and streams the filler. Never throws for what it finds;
// throws the FileError of a reader that does not load, and that of a file
// system that does not tell its room when the filler is cut short.
ImageCheck CheckImage(const Env& env, const Album& album, int picture_count);

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_IMAGE_CHECK_H_
