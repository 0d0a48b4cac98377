#include "as_nobody.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace rovivar {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

AsNobody::AsNobody() {
  if (geteuid() != 0) return;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) throw std::runtime_error("no user nobody");
  // The group first: once the user is nobody, it may not change it.
  if (setegid(nobody->pw_gid) != 0) Fail("setegid");
  if (seteuid(nobody->pw_uid) != 0) Fail("seteuid");
  switched_ = true;
}

AsNobody::~AsNobody() {
  if (!switched_) return;
  // Root's own again, or every later test would run as nobody.
  if (seteuid(0) != 0 || setegid(0) != 0) std::terminate();
}

}  // namespace rovivar
