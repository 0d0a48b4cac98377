// The Windows build reads no disc, and no image as a drive reads a disc.
#include "platform/file.h"
#include "source/track_source.h"

namespace rovivar {

std::unique_ptr<TrackSource> NewDiscSource(FileSystem&,
                                           const std::string& device) {
  throw FileError(device,
                  "reading a disc, or an image as a drive reads one, is not "
                  "in the Windows build; give an album's folder");
}

}  // namespace rovivar
