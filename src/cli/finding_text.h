// The words of check's findings, one line each: "error" or "warning", the
// file, what is wrong and what to do. make tells of the same surprises in
// Files: the errors instead of making, the warnings after its summary.
#ifndef ROVIVAR_CLI_FINDING_TEXT_H_
#define ROVIVAR_CLI_FINDING_TEXT_H_

#include <cstdint>
#include <string>

#include "check/files_check.h"
#include "check/finding.h"
#include "check/image_check.h"

namespace rovivar {

std::string FindingLine(const Finding& finding);

// Samples, or a clip's bytes taken as samples, as the seconds they play
// for, to the millisecond: "4", "1.001".
std::string SamplesInSeconds(uint64_t samples);

// A track with no picture frames as its length tells it: "is empty", "is
// cut short at 1,000 bytes, ...", else "holds no picture frames".
std::string NoFramesText(uint64_t track_bytes);

// What a make uses: "make uses 5 pictures, 0.bmp to 4.bmp"; with `errors`
// in Files, which make refuses, "make would use 5 pictures, 0.bmp to
// 4.bmp, but refuses this album: 1 error below".
std::string PictureCountLine(int picture_count, int errors);

// What CD holds: "CD holds an image of 5 pictures", or none yet.
std::string ImageLine(const ImageCheck& image);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_FINDING_TEXT_H_
