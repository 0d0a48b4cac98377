// Windows' services: the platform's file system, the Imaging Component,
// Media Foundation, and the track sources linked into the program; no
// disc burner.
#include "burn/disc_burner.h"
#include "env/default_env.h"
#include "pictures/picture_codec_wic.h"
#include "platform/file_system.h"
#include "sound/sound_decoder_mf.h"
#include "source/linked_track_reader.h"

namespace rovivar {

DefaultEnv::DefaultEnv()
    : pictures_(std::make_unique<WicPictureCodec>(PlatformFileSystem())),
      sounds_(
          std::make_unique<MediaFoundationSoundDecoder>(PlatformFileSystem())),
      reader_(std::make_unique<LinkedTrackReader>(PlatformFileSystem())),
      env_{PlatformFileSystem(), *pictures_, *sounds_, *reader_, nullptr} {}

DefaultEnv::~DefaultEnv() = default;

}  // namespace rovivar
