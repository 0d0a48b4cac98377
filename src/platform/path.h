// Paths as strings of UTF-8: the parts of a path and the joining of two,
// each with the platform's separators.
#ifndef ROVIVAR_PLATFORM_PATH_H_
#define ROVIVAR_PLATFORM_PATH_H_

#include <string>

namespace rovivar {

// `name` below `folder`, with the platform's separator between them; an
// absolute `name` stands alone.
std::string JoinPath(const std::string& folder, const std::string& name);

// The last part of `path`: "5.bmp" of "Files/5.bmp"; empty after a
// trailing separator.
std::string FileName(const std::string& path);

// `path` without its last part: "Files" of "Files/5.bmp"; empty when it
// has one part only.
std::string ParentFolder(const std::string& path);

// The last part without its ending: "5" of "Files/5.bmp".
std::string FileStem(const std::string& path);

// The last part's ending from its last dot on: ".bmp" of "Files/5.bmp";
// empty when it has none.
std::string FileEnding(const std::string& path);

// Whether `path` is `folder` or lies below it, part by part, as written:
// both are to be canonical.
bool IsWithin(const std::string& folder, const std::string& path);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_PATH_H_
