// Linux's services: the platform's file system, and the pictures, sound
// and reader modules, none opened before a call needs it, and cdrdao to
// burn a disc.
#include "burn/cdrdao_burner.h"
#include "env/default_env.h"
#include "pictures/picture_module.h"
#include "platform/file_system.h"
#include "sound/sound_module.h"
#include "source/reader_module.h"

namespace rovivar {

DefaultEnv::DefaultEnv()
    : pictures_(ModulePictureCodec(PlatformFileSystem(),
                                   PictureModulePaths(PlatformFileSystem()))),
      sounds_(ModuleSoundDecoder(PlatformFileSystem(),
                                 SoundModulePaths(PlatformFileSystem()))),
      reader_(ModuleTrackReader(PlatformFileSystem(),
                                ReaderModulePaths(PlatformFileSystem()))),
      burner_(std::make_unique<CdrdaoBurner>()),
      env_{PlatformFileSystem(), *pictures_, *sounds_, *reader_,
           burner_.get()} {}

DefaultEnv::~DefaultEnv() = default;

}  // namespace rovivar
