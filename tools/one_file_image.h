// One-file images of an album's CD folder, as ripping tools write them,
// for the tests and the fuzz targets' starting inputs: every track after a
// 2-second pregap of zeros and padded with zeros to whole sectors, in one
// BIN beside a cue sheet that puts each track at its INDEX 01.
#ifndef ROVIVAR_TOOLS_ONE_FILE_IMAGE_H_
#define ROVIVAR_TOOLS_ONE_FILE_IMAGE_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rovivar {

// 2 seconds of 75 sectors before every track (INDEX 00 to INDEX 01).
constexpr uint64_t kImagePregapSectors = 150;

// Where each track of such an image starts, its INDEX 01, in bytes; the
// last entry is the image's length.
std::vector<uint64_t> ImageTrackStarts(const std::vector<uint64_t>& sizes);

// The cue sheet of an image `bin_name` of tracks of these sizes in bytes.
std::string OneFileCueSheet(const std::string& bin_name,
                            const std::vector<uint64_t>& sizes);

// Writes folder/stem.bin from the track files and folder/stem.cue. The
// whole stream is moved by `shift_sample_frames`, later when positive, as
// a drive with that read offset would give it; the image keeps its length
// and the cue sheet the unmoved places. Runs of zeros are left unwritten
// (sparse where the file system allows), so a filler costs little.
// Throws std::runtime_error.
void WriteOneFileImage(const std::vector<std::filesystem::path>& track_files,
                       const std::filesystem::path& folder,
                       const std::string& stem, int shift_sample_frames);

}  // namespace rovivar

#endif  // ROVIVAR_TOOLS_ONE_FILE_IMAGE_H_
