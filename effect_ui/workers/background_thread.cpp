/*
 * A worker thread that sleeps until woken, then calls Run, with ThreadInit and ThreadExit around
 * the loop and its priority lowered. Wake and Stop set pending_ under the lock before notifying,
 * so a wake sent before the wait starts is not lost.
 */
#include "effect_ui/workers/background_thread.h"

#include <system_error>

#include "platform/base/thread_priority.h"

namespace captrix {

TBackgroundThread::~TBackgroundThread() {
  // The qualified call runs this class's Stop even while the object is being destroyed.
  TBackgroundThread::Stop();
}

bool TBackgroundThread::Start() {
  // A thread already running, stopped, or that failed to start cannot be started again.
  if (thread_.joinable() || stop_.load()) {
    return false;
  }
  try {
    thread_ = std::thread([this] { ThreadProc(); });
  } catch (const std::system_error&) {
    stop_.store(true);
    return false;
  }
  return true;
}

void TBackgroundThread::Stop() {
  if (!thread_.joinable()) {
    return;
  }
  // The flag is set before the wake-up, so the worker sees it when that
  // wake-up arrives and never runs again.
  stop_.store(true);
  {
    const std::lock_guard hold(lock_);
    pending_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TBackgroundThread::Wake() {
  {
    const std::lock_guard hold(lock_);
    pending_ = true;
  }
  wake_.notify_one();
}

bool TBackgroundThread::WaitForWork() {
  std::unique_lock hold(lock_);
  wake_.wait(hold, [this] { return pending_; });
  // Several Wakes before the worker gets here lead to a single Run.
  pending_ = false;
  return !stop_.load();
}

void TBackgroundThread::ThreadProc() {
  const int priority = LowerThreadPriority();
  if (!ThreadInit()) {
    // If ThreadInit fails, the thread ends without calling ThreadExit or restoring its priority.
    return;
  }
  while (!stop_.load() && WaitForWork()) {
    Run();
  }
  ThreadExit();
  RestoreThreadPriority(priority);
}

}  // namespace captrix
