#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace captrix {

// The base of the tool windows' workers: one thread that sleeps until its
// owner asks for work and then does one unit of it (Run) at a lowered
// priority. Requests made while the worker is busy or not yet awake
// collapse into one further Run, so Run always acts on the latest request,
// never on a queue of them.
//
// The owner (the user-interface thread) calls Start, Stop and the derived
// request operations; Run, ThreadInit and ThreadExit run on the worker.
// Each derived class calls Stop in its own destructor: once the derived
// part is gone, a Run still under way would use a half-destroyed object.
// The base destructor's Stop is then a no-op. What a request holds and how
// its result is handed back belong to the derived class.
class TBackgroundThread {
 public:
  TBackgroundThread() = default;
  virtual ~TBackgroundThread();
  TBackgroundThread(const TBackgroundThread&) = delete;
  TBackgroundThread& operator=(const TBackgroundThread&) = delete;

  // Starts the thread; false when it could not be made, leaving nothing
  // behind (Stop then does nothing). A stopped worker is not started again.
  virtual bool Start();
  // Asks the worker to end and joins it: a Run under way is finished
  // first, and no Run follows. Does nothing when not running; repeatable.
  virtual void Stop();

  bool IsRunning() const { return thread_.joinable(); }

 protected:
  // Per-thread set-up before the first wait; false ends the thread at once
  // without a Run or ThreadExit.
  virtual bool ThreadInit() { return true; }
  // Per-thread clean-up after the last Run.
  virtual void ThreadExit() {}
  // One unit of work, once per wake-up while not stopping.
  virtual void Run() = 0;

  // Wakes the worker for one more Run (any thread). Wakes that arrive
  // before it runs count once.
  void Wake();
  // Whether Stop has begun (any thread).
  bool StopRequested() const { return stop_.load(); }

 private:
  void ThreadProc();
  // Waits for a wake-up; false when the worker is to end.
  bool WaitForWork();

  std::mutex lock_;
  std::condition_variable wake_;
  bool pending_ = false;  // guarded by lock_
  std::atomic<bool> stop_{false};
  std::thread thread_;  // owner side only
};

}  // namespace captrix
