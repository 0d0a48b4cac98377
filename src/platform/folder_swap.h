// Replacing a folder's whole content at once: a fresh folder made beside
// it (FileSystem::MakeUniqueFolder), then the two folders' names swapped.
#ifndef ROVIVAR_PLATFORM_FOLDER_SWAP_H_
#define ROVIVAR_PLATFORM_FOLDER_SWAP_H_

#include <string>

namespace rovivar {

class FileSystem;

// Swaps the folders `a` and `b`, which must exist on one file system.
// Where the file system cannot swap in one step, `b` is moved aside into
// `a`'s parent first, which leaves a moment without `b`. Throws FileError.
void ExchangeFolders(FileSystem& files, const std::string& a,
                     const std::string& b);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_FOLDER_SWAP_H_
