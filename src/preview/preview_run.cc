#include "preview/preview_run.h"

#include <cstdio>
#include <stdexcept>

#include "files/clip_wave.h"
#include "files/made_folders.h"
#include "files/staged_files.h"
#include "platform/file.h"
#include "platform/path.h"
#include "preview/contact_sheet.h"

namespace rovivar {

std::string TrackSoundName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "track%02d.wav", number);
  return name;
}

namespace {

// The encoder's failure is the sheet's: it names the file it was for.
std::vector<uint8_t> SheetBytes(const std::vector<SheetCell>& cells,
                                GreyPngEncoder encode,
                                const std::string& sheet_path) {
  try {
    return EncodeContactSheet(cells, encode);
  } catch (const std::runtime_error& error) {
    throw FileError(sheet_path, error.what(), FileError::Kind::kNotWritten);
  }
}

}  // namespace

std::vector<TrackReport> PreviewAlbum(FileSystem& files, TrackSource& source,
                                      const std::string& sheet_path,
                                      const std::string& sounds_folder,
                                      GreyPngEncoder encode_sheet) {
  MadeFolders made(files);
  if (!sounds_folder.empty()) made.Make(sounds_folder);
  StagedFiles staged(files);
  std::vector<SheetCell> cells;
  const std::vector<TrackReport> reports = ReadBackTracks(
      source, [&](const TrackReport& report, const DecodedTrack& decoded) {
        SheetCell cell{int(report.index), std::nullopt};
        if (report.problem == ReadBackProblem::kNone) {
          cell.picture = decoded.picture;
        }
        cells.push_back(cell);
        if (!sounds_folder.empty() &&
            decoded.content == TrackContent::kFrames) {
          staged.Write(JoinPath(sounds_folder, TrackSoundName(report.number)),
                       EncodeClipWave(std::vector<uint8_t>(
                           decoded.samples.begin(), decoded.samples.end())));
        }
      });
  // A sheet of no cell would pass for a preview of an album.
  if (!AnyPictureTrack(reports)) return reports;
  staged.Write(sheet_path, SheetBytes(cells, encode_sheet, sheet_path));
  staged.Commit();
  made.Keep();
  return reports;
}

}  // namespace rovivar
