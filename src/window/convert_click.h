// What a click on the button Convert does, apart from any toolkit: the
// album run with its progress in the caption, then the end or a message.
#ifndef ROVIVAR_WINDOW_CONVERT_CLICK_H_
#define ROVIVAR_WINDOW_CONVERT_CLICK_H_

#include "album/album.h"
#include "window/main_window.h"

namespace rovivar {

class FileSystem;

// Runs the album maker on `album` through `files`, under the album's lock;
// when another holds it, says who in a message box instead.
void ConvertClick(MainWindowView& view, FileSystem& files, const Album& album);

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_CONVERT_CLICK_H_
