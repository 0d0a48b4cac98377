// The program keeps text in UTF-8; Windows takes and gives UTF-16.
#ifndef ROVIVAR_PLATFORM_UNICODE_WIN32_H_
#define ROVIVAR_PLATFORM_UNICODE_WIN32_H_

#include <string>

namespace rovivar {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// The system's text for an error code of GetLastError().
std::string SystemMessage(unsigned long error);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_UNICODE_WIN32_H_
