#include "preview/preview_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/clip_wave.h"
#include "platform/file.h"
#include "preview/contact_sheet.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

void WriteSound(const fs::path& folder, int number,
                const SampleBuffer& samples) {
  const std::vector<uint8_t> wave =
      EncodeClipWave(std::vector<uint8_t>(samples.begin(), samples.end()));
  OutputFile file((folder / TrackSoundName(number)).u8string());
  file.Write(wave.data(), wave.size());
  file.Close();
}

}  // namespace

std::string TrackSoundName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "track%02d.wav", number);
  return name;
}

std::vector<TrackReport> PreviewAlbum(TrackSource& source,
                                      const std::string& sheet_path,
                                      const std::string& sounds_folder) {
  const fs::path sounds = fs::u8path(sounds_folder);
  if (!sounds_folder.empty()) {
    std::error_code error;
    fs::create_directories(sounds, error);
    if (error) throw FileError(sounds_folder, error.message());
  }
  ContactSheet sheet;
  const std::vector<TrackReport> reports = ReadBackTracks(
      source, [&](const TrackReport& report, const DecodedTrack& decoded) {
        SheetCell cell{report.number, std::nullopt};
        if (report.problem == ReadBackProblem::kNone) {
          cell.picture = decoded.picture;
        }
        sheet.Add(cell);
        if (!sounds_folder.empty() &&
            decoded.content == TrackContent::kFrames) {
          WriteSound(sounds, report.number, decoded.samples);
        }
      });
  sheet.Write(sheet_path);
  return reports;
}

}  // namespace rovivar
