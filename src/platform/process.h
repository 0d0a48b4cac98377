// The running process as the system knows it. One implementation per
// platform.
#ifndef ROVIVAR_PLATFORM_PROCESS_H_
#define ROVIVAR_PLATFORM_PROCESS_H_

namespace rovivar {

// The system's number for this process, which no other running process
// has: names made with it are this process's own.
unsigned long ProcessId();

// Whether a process of the number `id` is running now, as far as can be
// told: one that cannot be asked about counts as running.
bool ProcessRunning(unsigned long id);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_PROCESS_H_
