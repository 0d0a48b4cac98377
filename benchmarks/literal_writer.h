// The album's track files written the plain way, as the format states
// them byte by byte: one read or write call per byte. The baseline the
// real writer is measured against.
#ifndef ROVIVAR_BENCHMARKS_LITERAL_WRITER_H_
#define ROVIVAR_BENCHMARKS_LITERAL_WRITER_H_

#include <string>

namespace rovivar {

// Writes the track file of picture k of `program_folder` (and its clip).
void WriteTrackLiterally(const std::string& program_folder, int k);

// Writes the filler of an album whose last picture is `last_index`.
void WriteFillerLiterally(const std::string& program_folder, int last_index);

}  // namespace rovivar

#endif  // ROVIVAR_BENCHMARKS_LITERAL_WRITER_H_
