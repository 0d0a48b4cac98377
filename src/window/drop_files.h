// What a drop of pictures and folders on the window does, apart from any
// toolkit: they become the album's Files as prepare makes them with its
// defaults, all or nothing, with the picture being prepared in the
// caption; then the button makes the album as ever. What cannot be used
// is left out only when the user says so.
#ifndef ROVIVAR_WINDOW_DROP_FILES_H_
#define ROVIVAR_WINDOW_DROP_FILES_H_

#include <string>
#include <vector>

#include "album/album.h"
#include "env/env.h"
#include "window/main_window.h"

namespace rovivar {

// Prepares `paths` (pictures, their sounds, folders of them), in the
// natural order of their names, into `album`'s Files on the window's thread,
// through `env`'s files, preparing the photos with its pictures and decoding
// the sounds with its sounds. A Files that holds pictures or clips is replaced
// only when the user says Yes, and files that cannot be used are left out
// only then, all named in one question; every failure is told in a message
// box and leaves the album as it was.
void DropFiles(MainWindowView& view, const Env& env, const Album& album,
               const std::vector<std::string>& paths);

// A drop as X11 hands it over: a text/uri-list of local files, else a
// message that names what is not one.
void DropUriList(MainWindowView& view, const Env& env, const Album& album,
                 const std::string& uri_list);

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_DROP_FILES_H_
