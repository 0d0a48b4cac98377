/*
 * Opens the three modules through one file system and gathers them with the burner; the accessors
 * at the end share a single environment.
 */
#include "module_env.h"

#include "pictures/picture_module.h"
#include "platform/module.h"
#include "sound/sound_module.h"
#include "source/reader_module.h"

namespace rovivar {

// env_ is declared last, so the pointers it dereferences here are already set.
ModuleEnv::ModuleEnv(FileSystem& files)
    : pictures_(OpenModule<PictureCodec>(files, PictureModulePaths(files))),
      sounds_(OpenModule<SoundDecoder>(files, SoundModulePaths(files))),
      reader_(OpenModule<TrackReader>(files, ReaderModulePaths(files))),
      env_{files, *pictures_, *sounds_, *reader_, &burner_} {}

ModuleEnv::~ModuleEnv() = default;

namespace {

const Env& Shared() {
  static const ModuleEnv modules;
  return modules.env();
}

}  // namespace

const PictureCodec& VipsCodec() { return Shared().pictures; }
const SoundDecoder& FfmpegDecoder() { return Shared().sounds; }
const TrackReader& SourceReader() { return Shared().reader; }

}  // namespace rovivar
