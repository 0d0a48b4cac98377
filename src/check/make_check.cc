#include "check/make_check.h"

#include "check/finding_path.h"
#include "check/make_room.h"

namespace rovivar {

FilesCheck CheckBeforeMaking(const Env& env, const Album& album) {
  FilesCheck check = CheckFiles(env, album);
  // Without a CD folder there is no file system to ask, and the check
  // has said so.
  for (const Finding& finding : check.findings) {
    if (finding.kind() == FindingKind::kNoCdFolder) return check;
  }
  const std::optional<MakeRoom> short_of_room =
      RoomShortForMake(env.files, album, check.picture_count);
  if (short_of_room) {
    check.findings.push_back(
        Finding::NoRoom(InAlbum(album, album.cd_folder()), *short_of_room));
  }
  return check;
}

}  // namespace rovivar
