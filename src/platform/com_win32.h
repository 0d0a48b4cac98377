// COM as the system's decoders need it: each thread that calls them joins
// the process's multithreaded apartment once, and their failures are told
// in words with the code that Windows gave.
#ifndef ROVIVAR_PLATFORM_COM_WIN32_H_
#define ROVIVAR_PLATFORM_COM_WIN32_H_

#include <string>

namespace rovivar {

// Initializes COM for the calling thread the first time it asks, and
// uninitializes it when the thread ends. A thread already in a
// single-threaded apartment stays in it, which serves as well.
void UseComOnThisThread();

// An HRESULT as the system writes it, "0x80004005": what follows our own
// words for a failure of the user's file, which the system's text for the
// code ("Call failed") does not help with.
std::string HresultCode(long result);

// The system's text for an HRESULT, with the code: "The parameter is
// incorrect (0x80070057)"; the code alone where the system has no text.
std::string ComReason(long result);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_COM_WIN32_H_
