// Replacing a folder's whole content at once: a fresh folder made beside
// it, then the two folders' names swapped. One implementation per
// platform of what the system does in one step.
#ifndef ROVIVAR_PLATFORM_FOLDER_SWAP_H_
#define ROVIVAR_PLATFORM_FOLDER_SWAP_H_

#include <string>

namespace rovivar {

// Makes a new folder named `prefix` and a few characters no other folder
// there has, and returns its path. Throws FileError naming the folder it
// was to be made in.
std::string MakeUniqueFolder(const std::string& prefix);

// Swaps the folders `a` and `b`, which must exist on one file system.
// Where the file system cannot swap in one step, `b` is moved aside into
// `a`'s parent first, which leaves a moment without `b`. Throws FileError.
void ExchangeFolders(const std::string& a, const std::string& b);

// The platform's swap in one step: false where the system or the file
// system has none, so that ExchangeFolders moves the folders in turn.
// Throws FileError for any other failure.
bool ExchangeFoldersAtOnce(const std::string& a, const std::string& b);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_FOLDER_SWAP_H_
