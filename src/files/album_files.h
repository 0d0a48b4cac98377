// Replaces an album's numbered pictures and clips all or nothing: the new
// set is written beside Files and swapped in at once, so that a full disk
// or an interrupted run leaves the earlier Files as it was.
#ifndef ROVIVAR_FILES_ALBUM_FILES_H_
#define ROVIVAR_FILES_ALBUM_FILES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "album/album.h"

namespace rovivar {

class FileSystem;

// Picture k of a new set, with its clip if it has one, as file bytes. An
// empty bitmap stands for a picture that could not be had: no k.bmp.
struct AlbumEntry {
  std::vector<uint8_t> bitmap;
  std::optional<std::vector<uint8_t>> wave;
};

// The names in an album's Files that look like pictures and clips, in the
// order of their numbers.
struct NumberedFiles {
  // k.bmp and k.wav in any case of letters (0.BMP counts where names
  // ignore case): the set a replacement takes away.
  std::vector<std::string> set;
  // Numbers led by zeros ("007.bmp"): names make never reads, which may
  // be a user's own files, so a replacement keeps them as they are.
  std::vector<std::string> padded;

  bool empty() const { return set.empty() && padded.empty(); }
};

// Empty when there is no Files folder. Throws FileError when it cannot be
// read.
NumberedFiles ListNumberedFiles(FileSystem& files, const Album& album);

// Replaces the Files of one or more albums together: every album is
// readied before the caller's work begins, so that a place that cannot be
// written fails at once, and then either every album gets its new set or
// none changes. Everything goes through the file system it is handed.
class AlbumFilesReplacement {
 public:
  // Creates each album, its CD and a staging folder beside its Files where
  // missing. Throws FileError; what it created is then gone again.
  AlbumFilesReplacement(FileSystem& files, const std::vector<Album>& albums);
  // Without a Commit, removes what the constructor created.
  ~AlbumFilesReplacement();
  AlbumFilesReplacement(const AlbumFilesReplacement&) = delete;
  AlbumFilesReplacement& operator=(const AlbumFilesReplacement&) = delete;

  // Makes album i's Files hold entries[i][k] as k.bmp and, when it has one,
  // k.wav, and nothing else of the set ListNumberedFiles lists, so that no
  // picture or clip of an earlier album slips into the next image; other
  // files in Files stay, padded numbers among them.
  // Every new set is written in full before the first is swapped in.
  // Throws FileError; every album's Files is then as it was.
  void Commit(const std::vector<std::vector<AlbumEntry>>& entries);

  struct Staged;

 private:
  std::vector<Staged> staged_;
};

// The replacement of one album's Files, readied and committed at once.
void ReplaceAlbumFiles(FileSystem& files, const Album& album,
                       const std::vector<AlbumEntry>& entries);

}  // namespace rovivar

#endif  // ROVIVAR_FILES_ALBUM_FILES_H_
