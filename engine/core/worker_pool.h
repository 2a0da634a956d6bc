#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/helper_planning.h"

namespace captrix {

// A fixed set of worker threads that the calling thread shares its work
// with. Made for n threads, it runs n pieces of work at once: n - 1 workers
// and the caller. With 1 it has no workers and everything runs on the
// caller, in order, as if there were no pool.
//
// Any thread may use it, its own workers included: a task may run a
// ForEach of its own. A ForEach waits only for the items other threads are
// already running and runs every item nobody has taken itself, so nested
// use cannot deadlock however busy the workers are. The destructor runs
// what was queued, then joins the workers.
//
// Waking a sleeping worker costs both threads system calls, and the worker
// starts only a while later (tens of microseconds on a virtual machine). A
// ForEach that asks for help only where it pays has the pool weigh that:
// the pool learns how long waking takes, and how long items take per type
// of body (each place that calls ForEach has a lambda of its own), and its
// HelperPlanning decides whom to wake (helper_planning.h). Which thread
// runs an item never changes what it does.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  // Tests: plans help with `given` costs instead of those it measures.
  WorkerPool(std::size_t threads, const GivenCosts& given);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The pieces of work it runs at once, the caller's included.
  std::size_t ThreadCount() const { return workers_.size() + 1; }

  // The processor time the pool's threads spent on its work, and waiting
  // for work (watching, sleeping and being woken), and the helpers ForEachs
  // were offered, since accounts were first kept. Benchmarks keep them; they
  // cost a read of the thread's clock around every hand-over, so the pool
  // keeps none by itself.
  struct Usage {
    std::chrono::nanoseconds working{0};
    std::chrono::nanoseconds waiting{0};
    std::size_t helpers_offered = 0;
  };
  void KeepAccounts();
  Usage UsageSoFar();

  // Runs body(0) to body(count - 1), each once, on the caller and the
  // workers, and returns when all have ended. The items must not depend on
  // each other's order. The first exception an item throws is thrown here
  // once every item has ended.
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& body,
               HelpWanted help = HelpWanted::kAllThatFindsWork);

  // Runs `task` on a worker (on the caller at once when there are none);
  // the future gives its result or its exception.
  template <typename Task>
  std::future<std::invoke_result_t<Task>> Submit(Task task) {
    using Result = std::invoke_result_t<Task>;
    auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
    std::future<Result> result = packaged->get_future();
    Enqueue([packaged] { (*packaged)(); });
    return result;
  }

 private:
  // The items of one ForEach, shared by the threads that take part.
  class Items;

  void StartWorkers(std::size_t threads);
  // Runs `task` on a worker, or at once without workers.
  void Enqueue(std::function<void()> task);
  void Work();
  // Whether a task queued wants a worker woken, the thread that has just
  // taken one of `joining`'s being about to join those items. Under mutex_.
  bool QueueWantsAWorker(const Items* joining) const;
  // Wakes one sleeping worker, timing it.
  void WakeOne();
  // Drops the queued help for ForEachs whose items are all taken: a worker
  // would find nothing to do. Under mutex_.
  void DropSpentHelp();

  std::mutex mutex_;
  std::condition_variable queued_;  // a task was queued, or the pool stops
  // A task, and the ForEach it helps (null for a submitted task).
  struct QueuedTask {
    std::function<void()> run;
    std::shared_ptr<Items> helps;
  };
  std::deque<QueuedTask> queue_;
  bool stopping_ = false;
  // Workers asleep on queued_: only they need waking, a syscall each. A
  // hand-over wakes one, and each worker that takes a task wakes the next
  // while tasks with work left are queued, so that no worker wakes for a
  // ForEach whose items are all taken.
  std::size_t sleeping_ = 0;
  // The queue's length and stopping_, for a look without the mutex.
  std::atomic<std::size_t> queued_count_{0};
  std::atomic<bool> stopping_flag_{false};
  // When a worker was last woken (steady clock).
  std::atomic<std::int64_t> woken_at_ns_{0};
  HelperPlanning planning_;
  std::vector<std::thread> workers_;
  // Accounts, kept once KeepAccounts was called: the processor time of
  // the tasks the workers ran, of the callers' own share of a ForEach, and
  // of the callers' waits for the rest; the helper tasks ForEachs queued.
  std::atomic<bool> accounting_{false};
  std::atomic<std::int64_t> worker_working_ns_{0};
  std::atomic<std::int64_t> caller_working_ns_{0};
  std::atomic<std::int64_t> caller_waiting_ns_{0};
  std::atomic<std::size_t> helpers_offered_{0};
  // The workers' own processor time when accounts began.
  std::int64_t workers_cpu_at_start_ns_ = 0;
};

// The environment variable that sets the render pool's thread count, for
// tests and benchmarks: 1 renders everything on the calling thread.
inline constexpr const char* kThreadCountVariable = "CAPTRIX_THREADS";
// The most threads it may ask for.
inline constexpr std::size_t kMaxRenderThreads = 256;

// The thread count of the render pool: CAPTRIX_THREADS when it holds a
// number from 1 to kMaxRenderThreads, else one a core this process may run
// on (a run under `taskset` gets fewer than the machine has).
std::size_t RenderThreadCount();

// The process's render pool, made on first use with RenderThreadCount()
// threads and kept to the end. The glyph masks of a render, the bands of a
// region's render, the titles of a batch and their image writes all share
// it, so that together they never run more threads than it has.
WorkerPool& RenderPool();

// Tests: `pool` serves as the render pool while it is installed (null
// gives the process's own back). Installed while no render runs; the
// caller keeps it alive meanwhile.
void InstallRenderPool(WorkerPool* pool);

}  // namespace captrix
