// `check [ALBUM]`: what a make of ALBUM would put on the disc and what the
// image in ALBUM/CD holds, each surprise told before the disc is burned.
#include <algorithm>
#include <memory>
#include <vector>

#include "album/album.h"
#include "check/image_check.h"
#include "check/make_check.h"
#include "cli/album_hold.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/finding_text.h"

namespace rovivar {
namespace {

// Prints each finding; whether one of them is an error.
bool PrintFindings(const std::vector<Finding>& findings) {
  bool error = false;
  for (const Finding& finding : findings) {
    Print(FindingLine(finding));
    error = error || finding.severity() == Severity::kError;
  }
  return error;
}

int CheckAlbum(const Env& env, const Album& album) {
  const std::unique_ptr<AlbumLock> lock =
      HoldAlbum(env, album, AlbumAccess::kRead, "check");
  if (!lock) return kExitFailed;
  const FilesCheck files = CheckBeforeMaking(env, album);
  const auto errors = std::count_if(
      files.findings.begin(), files.findings.end(),
      [](const Finding& f) { return f.severity() == Severity::kError; });
  Print(PictureCountLine(files.picture_count, int(errors)));
  bool error = PrintFindings(files.findings);
  const ImageCheck image = CheckImage(env, album, files.picture_count);
  Print(ImageLine(image));
  error = PrintFindings(image.findings) || error;
  return error ? kExitFailed : kExitDone;
}

}  // namespace

Command AddCheckCommand(CLI::App& cli) {
  CLI::App* check = cli.add_subcommand(
      "check",
      "Says how many pictures a make of ALBUM uses and what the image in "
      "ALBUM/CD holds, and warns of every way in which the disc would differ "
      "from what ALBUM/Files suggests. Exits 1 when something is an error.");
  auto album = std::make_shared<std::string>(".");
  check
      ->add_option("ALBUM", *album,
                   "the album's folder (default: the current folder)")
      ->check(kNotEmpty);
  return {check, [album](const Env& env) {
            return CheckAlbum(env, Album(FolderForm(*album)));
          }};
}

}  // namespace rovivar
