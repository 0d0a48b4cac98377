// The few words of rovivar-cli's help that differ by platform, where one
// build does less than the other (platform_words_posix.cc,
// platform_words_win32.cc).
#ifndef ROVIVAR_CLI_PLATFORM_WORDS_H_
#define ROVIVAR_CLI_PLATFORM_WORDS_H_

namespace rovivar {

// What preview's and extract's SOURCE may be, and what --disc does.
extern const char kSourceHelp[];
extern const char kDiscHelp[];

}  // namespace rovivar

#endif  // ROVIVAR_CLI_PLATFORM_WORDS_H_
