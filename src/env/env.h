// The services a run uses, handed down from a program's main (as LevelDB
// hands its Env through Options): nothing below a main fetches one for
// itself, so a test hands a run its own.
#ifndef ROVIVAR_ENV_ENV_H_
#define ROVIVAR_ENV_ENV_H_

namespace rovivar {

class DiscBurner;
class FileSystem;
class PictureCodec;
class SoundDecoder;
class TrackReader;

struct Env {
  FileSystem& files;
  const PictureCodec& pictures;
  const SoundDecoder& sounds;
  const TrackReader& reader;
  // None where the build burns no disc (Windows).
  const DiscBurner* burner;
};

}  // namespace rovivar

#endif  // ROVIVAR_ENV_ENV_H_
