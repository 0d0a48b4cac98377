// Lets a test that runs as root meet a file's mode as any user would: while
// an AsNobody lives, root acts as the user nobody.
#ifndef ROVIVAR_TESTS_AS_NOBODY_H_
#define ROVIVAR_TESTS_AS_NOBODY_H_

namespace rovivar {

// For root, the effective user and group become nobody's until the
// destructor gives root back (the real user stays root, so it can); for
// anyone else nothing changes. Applies to every thread of the process.
class AsNobody {
 public:
  AsNobody();
  ~AsNobody();
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;

 private:
  bool switched_ = false;
};

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_AS_NOBODY_H_
