#include "platform/audio/thread_priority.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sys/resource.h>
#endif

namespace ringlark {

void lower_this_thread_priority() {
#if defined(_WIN32)
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(__linux__)
  // On Linux the nice value belongs to the thread: this lowers only the calling one.
  setpriority(PRIO_PROCESS, 0, 10);
#endif
}

}  // namespace ringlark
