#include "platform/base/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace captrix {
namespace {

// On Linux a thread's nice value is its own, addressed by its thread id.
id_t CurrentThreadId() {
  return static_cast<id_t>(syscall(SYS_gettid));
}

}  // namespace

int LowerThreadPriority() {
  errno = 0;
  const int previous = getpriority(PRIO_PROCESS, CurrentThreadId());
  if (previous == -1 && errno != 0) {
    return 0;
  }
  setpriority(PRIO_PROCESS, CurrentThreadId(), previous + 1);
  return previous;
}

void RestoreThreadPriority(int previous) {
  // Raising it again needs a privilege most users lack; then it stays lower
  // for the few instructions left to the thread.
  setpriority(PRIO_PROCESS, CurrentThreadId(), previous);
}

}  // namespace captrix
