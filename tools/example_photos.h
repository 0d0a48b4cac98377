// Photos and sounds of the project's own making, as a camera and a sound
// recorder give them: for the example album, the tests and the benchmark.
#ifndef ROVIVAR_TOOLS_EXAMPLE_PHOTOS_H_
#define ROVIVAR_TOOLS_EXAMPLE_PHOTOS_H_

#include <filesystem>

namespace rovivar {

// Photo k, `width` x `height`: a sky and hills under a sun, placed and
// coloured differently for each k, with a photo's grain, so that it
// compresses as a photo does. JPEG or PNG by the path's ending. Throws
// std::runtime_error with the path and the reason.
void WriteExamplePhoto(int k, const std::filesystem::path& path, int width,
                       int height);

// `seconds` of sound k: a chord with some hiss, 16-bit stereo WAV at
// 48,000 frames a second, as a recorder writes it. Throws
// std::runtime_error with the path and the reason.
void WriteExampleSound(int k, const std::filesystem::path& path, int seconds);

}  // namespace rovivar

#endif  // ROVIVAR_TOOLS_EXAMPLE_PHOTOS_H_
