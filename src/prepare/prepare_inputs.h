// Which pictures make an album, in which order, and the sound beside each:
// the files and folders a user names, expanded.
#ifndef ROVIVAR_PREPARE_PREPARE_INPUTS_H_
#define ROVIVAR_PREPARE_PREPARE_INPUTS_H_

#include <optional>
#include <string>
#include <vector>

namespace rovivar {

class FileSystem;
class SoundDecoder;

struct PrepareInput {
  std::string picture;
  // A sound file beside the picture with the same stem.
  std::optional<std::string> sound;
};

// Why a file found in a folder given does not go into the album.
enum class SkipReason {
  kNotPictureOrSound,    // neither, by its ending
  kSoundWithoutPicture,  // a sound with no picture of its name beside it
  kLinkOutside,          // a link that leads out of the folder given
  kReadAlready,          // a link to a folder that was read already (a loop)
  kLinkToNothing,        // a link whose target is not there
  kNoSoundTrack,         // a video beside a picture, its sound off
  kDuplicate,            // a picture of the stem of one taken instead
};

struct SkippedFile {
  std::string path;
  SkipReason reason;
  // For a duplicate, the picture taken instead.
  std::string instead;
};

struct GatheredInputs {
  std::vector<PrepareInput> pictures;
  // In the order met, which is the order of the pictures.
  std::vector<SkippedFile> skipped;
};

// Whether `a` comes before `b` in the natural order of names, in which
// runs of digits compare as numbers: 2.jpg before 10.jpg.
bool NaturalLess(const std::string& a, const std::string& b);

// Whether `path` ends as the sounds do that go with a picture.
bool IsSoundName(const std::string& path);

// Expands `inputs`, looked at through `files`, in the order given: a file is a
// picture, unless it is a sound, which goes with the picture of its stem; a
// folder gives the pictures of it and its subfolders in the natural order of
// their paths, hidden names (".x") aside and links followed only where they
// stay inside it. A video beside a picture that `sounds` finds without a
// sound track is skipped, its picture taken without a clip. Of the pictures
// of one stem in one folder only the first in the order of preference is
// taken (see prepare_inputs.cc), unless `keep_duplicates`. Throws FileError
// for an input that is not there or cannot be read, a folder without
// pictures, a picture with two sounds, and a sound named without its
// picture.
GatheredInputs GatherInputs(FileSystem& files, const SoundDecoder& sounds,
                            const std::vector<std::string>& inputs,
                            bool keep_duplicates);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_PREPARE_INPUTS_H_
