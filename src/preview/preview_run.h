// What a disc will show and play, read back from its tracks: the contact
// sheet of every picture track and, when asked, each track's sound as a
// wave file to listen to.
#ifndef ROVIVAR_PREVIEW_PREVIEW_RUN_H_
#define ROVIVAR_PREVIEW_PREVIEW_RUN_H_

#include <string>
#include <vector>

#include "png/grey_png.h"
#include "source/track_readback.h"
#include "source/track_source.h"

namespace rovivar {

class FileSystem;

// The sound file of the track numbered `number` in the sounds folder:
// "track01.wav" for the first, named as a CD player counts the tracks.
std::string TrackSoundName(int number);

// Writes the contact sheet of the source's picture tracks to
// `sheet_path` through `files`, encoded by `encode_sheet` (EncodeGreyPng but in
// tests), a track that gives no picture as a crossed-out cell. With a
// `sounds_folder` (made where missing), writes there the 176,400
// samples of every track whose frames were found as an 8-bit mono 44,100
// Hz wave, a track with an undecided picture too, since the disc still
// plays it. All or nothing: every file is written beside its name first
// and renamed into place once all are complete; nothing is written for a
// source without a picture track (AnyPictureTrack). Returns every track's
// report (see ReadBackTracks). Throws FileError when a file cannot be
// written or the sheet cannot be encoded (the encoder's reason, with the
// sheet's path); the files there were are then as they were, and no new
// one is left, nor a sounds folder it made.
std::vector<TrackReport> PreviewAlbum(FileSystem& files, TrackSource& source,
                                      const std::string& sheet_path,
                                      const std::string& sounds_folder,
                                      GreyPngEncoder encode_sheet);

}  // namespace rovivar

#endif  // ROVIVAR_PREVIEW_PREVIEW_RUN_H_
