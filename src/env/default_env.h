// The platform's own services, which a program's main makes once and
// hands down as its Env. One implementation per platform: on Linux the
// codec, decoder and reader of the modules, each opened at its first use,
// so that a command starts without their libraries, and cdrdao to burn;
// on Windows the system's Imaging Component and Media Foundation, the
// sources linked in, and no disc burner.
#ifndef ROVIVAR_ENV_DEFAULT_ENV_H_
#define ROVIVAR_ENV_DEFAULT_ENV_H_

#include <memory>

#include "env/env.h"

namespace rovivar {

class DefaultEnv {
 public:
  DefaultEnv();
  ~DefaultEnv();
  DefaultEnv(const DefaultEnv&) = delete;
  DefaultEnv& operator=(const DefaultEnv&) = delete;

  const Env& env() const { return env_; }

 private:
  std::unique_ptr<PictureCodec> pictures_;
  std::unique_ptr<SoundDecoder> sounds_;
  std::unique_ptr<TrackReader> reader_;
  std::unique_ptr<DiscBurner> burner_;
  const Env env_;
};

}  // namespace rovivar

#endif  // ROVIVAR_ENV_DEFAULT_ENV_H_
