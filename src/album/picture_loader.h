// Reads an 80 x 80 24-bit bitmap and reduces it to the album's picture:
// the green byte of every pixel quantised to 16 levels by RoundHex.
#ifndef ROVIVAR_ALBUM_PICTURE_LOADER_H_
#define ROVIVAR_ALBUM_PICTURE_LOADER_H_

#include <cstdint>
#include <string>

#include "album/album.h"

namespace rovivar {

class FileSystem;

// The level 0 to 15 of a colour byte: 0 up to 16, else (v - 1) / 16.
int RoundHex(int value);

// Fills all of `picture` from Files/k.bmp. Throws FileError when the file
// cannot be read, is not an uncompressed 24-bit 80 x 80 bitmap, or ends
// before its last pixel's green byte; `picture` is then unspecified.
void LoadPicture(FileSystem& files, const Album& album, int track_index,
                 PictureBytes& picture);

// Reads Files/k.bmp as LoadPicture does and throws as it would, but
// reduces nothing: whether the picture loads, without its levels.
void CheckPictureLoads(FileSystem& files, const Album& album, int track_index);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_PICTURE_LOADER_H_
