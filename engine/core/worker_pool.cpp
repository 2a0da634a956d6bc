#include "engine/core/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string_view>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <time.h>
#endif

namespace captrix {
namespace {

std::atomic<WorkerPool*> g_installed_pool{nullptr};

// How many times a thread that ran out of work looks for more before it
// sleeps: a few microseconds of pause instructions, so that a step handed
// out right after the last (the bands after the masks) finds it awake,
// while a thread with nothing coming sleeps almost at once. Counted, not
// timed: reading the clock as it looks cost more than the looking, and
// looking long cost more than waking.
constexpr int kLooksBeforeSleeping = 64;
// How many times a ForEach's caller that ran out of items looks for the
// last ones to end before it sleeps. They are already running and end
// within an item's time, often a few tens of microseconds, while sleeping
// and being woken costs the caller about as much as that in system calls
// and the last item's thread a wake-up besides.
constexpr int kLooksBeforeCallerSleeps = 4000;

std::chrono::nanoseconds SinceEpoch(std::chrono::steady_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
}

std::size_t UsableCores() {
#if defined(__linux__)
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
    return static_cast<std::size_t>(CPU_COUNT(&cores));
  }
#endif
  return std::max(1U, std::thread::hardware_concurrency());
}

std::int64_t TimespecNanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The processor time of the calling thread.
std::int64_t ThreadCpuNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return TimespecNanoseconds(now);
}

// The processor time of `thread` so far; 0 where it cannot be had.
std::int64_t ThreadCpuNanoseconds(std::thread& thread) {
#if defined(__linux__)
  clockid_t clock{};
  timespec now{};
  if (::pthread_getcpuclockid(thread.native_handle(), &clock) == 0 &&
      ::clock_gettime(clock, &now) == 0) {
    return TimespecNanoseconds(now);
  }
#endif
  (void)thread;
  return 0;
}

// Adds the processor time `run` takes on this thread to `account` when
// `keep` holds.
template <typename Run>
void Accounted(bool keep, std::atomic<std::int64_t>& account, Run&& run) {
  if (!keep) {
    run();
    return;
  }
  const std::int64_t start = ThreadCpuNanoseconds();
  run();
  account.fetch_add(ThreadCpuNanoseconds() - start, std::memory_order_relaxed);
}

// A moment of a busy wait: the processor is told so, and other threads of
// the core go on.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Takes `mutex` as soon as it is free. The pool's locks are held for a few
// instructions at a time: waiting a moment for one is far cheaper than
// sleeping in the kernel and being woken, which is what a contended lock
// otherwise costs every worker in turn.
void LockSoon(std::mutex& mutex) {
  constexpr int kTries = 1000;
  for (int i = 0; i < kTries; ++i) {
    if (mutex.try_lock()) {
      return;
    }
    Relax();
  }
  mutex.lock();
}

}  // namespace

// The items of one ForEach, taken one at a time by whoever is free. It
// lives until the last thread that took part lets it go: a worker may pick
// up its share after the caller has returned, and then finds nothing left.
class WorkerPool::Items {
 public:
  Items(std::size_t count, const std::function<void(std::size_t)>& body, HelpWanted help,
        std::chrono::nanoseconds item_time)
      : count_(count), body_(&body), help_(help), item_time_(item_time) {}

  // The items as the planning sees them, `joining` threads besides those
  // running them now being about to join.
  HelpOutlook Outlook(std::size_t joining) const {
    const std::size_t next = next_.load(std::memory_order_relaxed);
    return {count_, next < count_ ? count_ - next : 0,
            taking_.load(std::memory_order_relaxed) + joining, item_time_};
  }
  HelpWanted Help() const { return help_; }

  // Runs items until none is left untaken; returns how many it ran.
  std::size_t Run() {
    taking_.fetch_add(1, std::memory_order_relaxed);
    std::size_t ran = 0;
    for (std::size_t item = next_.fetch_add(1); item < count_; item = next_.fetch_add(1)) {
      ++ran;
      try {
        (*body_)(item);
      } catch (...) {
        const std::lock_guard hold(mutex_);
        if (!failure_) {
          failure_ = std::current_exception();
        }
      }
      if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
        // Under the lock, so that the caller cannot miss the notice between
        // its look at the count and its sleep; a caller still looking needs
        // no wake-up.
        const std::lock_guard hold(mutex_);
        if (sleeping_) {
          finished_.notify_all();
        }
      }
    }
    taking_.fetch_sub(1, std::memory_order_relaxed);
    return ran;
  }

  // Waits until every item has ended; rethrows the first failure. The last
  // items usually end a moment after the caller's own: it looks for them a
  // little before it sleeps.
  void Wait() {
    for (int look = 0; look < kLooksBeforeCallerSleeps && !AllDone(); ++look) {
      Relax();
    }
    std::unique_lock hold(mutex_);
    if (!AllDone()) {
      sleeping_ = true;
      finished_.wait(hold, [this] { return AllDone(); });
    }
    if (failure_) {
      std::rethrow_exception(failure_);
    }
  }

 private:
  bool AllDone() const { return done_.load(std::memory_order_acquire) == count_; }

  const std::size_t count_;
  // The caller's body: valid until Wait returns, and only items taken
  // before then run it.
  const std::function<void(std::size_t)>* const body_;
  const HelpWanted help_;
  // How long an item of this kind took, as last seen; zero when untimed.
  const std::chrono::nanoseconds item_time_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> done_{0};
  std::atomic<std::size_t> taking_{0};  // threads in Run
  std::mutex mutex_;                    // guards failure_ and sleeping_, and pairs with finished_
  std::condition_variable finished_;
  std::exception_ptr failure_;
  bool sleeping_ = false;  // the caller sleeps until the last item ends
};

WorkerPool::WorkerPool(std::size_t threads) {
  StartWorkers(threads);
}

WorkerPool::WorkerPool(std::size_t threads, const GivenCosts& given) : planning_(given) {
  StartWorkers(threads);
}

void WorkerPool::StartWorkers(std::size_t threads) {
  const std::size_t workers = threads > 1 ? threads - 1 : 0;
  workers_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) {
    workers_.emplace_back([this] { Work(); });
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard hold(mutex_);
    stopping_ = true;
    stopping_flag_.store(true, std::memory_order_relaxed);
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) {
    worker.join();
  }
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& body,
                         HelpWanted help) {
  if (count == 0) {
    return;
  }
  if (workers_.empty() || count == 1) {
    for (std::size_t item = 0; item < count; ++item) {
      body(item);
    }
    return;
  }
  // Only help that must pay for itself needs the items' time.
  const bool timed = help == HelpWanted::kWhereItPays;
  const std::size_t kind = timed ? body.target_type().hash_code() : 0;
  const std::chrono::nanoseconds item_time =
      timed ? planning_.ItemTime(kind) : std::chrono::nanoseconds(0);
  auto items = std::make_shared<Items>(count, body, help, item_time);
  const bool keep = accounting_.load(std::memory_order_relaxed);
  // Handing over and waking are the pool's costs, not the work's.
  bool handed_over = false;
  Accounted(keep, caller_waiting_ns_, [&] {
    const std::size_t helpers = planning_.HelpersToOffer(help, count, ThreadCount(), item_time);
    if (helpers == 0) {
      return;
    }
    if (keep) {
      helpers_offered_.fetch_add(helpers, std::memory_order_relaxed);
    }
    bool wake = false;
    {
      // One hand-over for all helpers.
      LockSoon(mutex_);
      const std::lock_guard hold(mutex_, std::adopt_lock);
      for (std::size_t i = 0; i < helpers; ++i) {
        queue_.push_back({[items] { items->Run(); }, items});
      }
      queued_count_.fetch_add(helpers, std::memory_order_release);
      // Workers still looking for work find it by themselves; of those
      // asleep, the first wakes the next while that is wanted (Work).
      wake = sleeping_ > 0;
    }
    handed_over = true;
    if (wake) {
      WakeOne();
    }
  });
  const auto started =
      timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  std::size_t ran = 0;
  Accounted(keep, caller_working_ns_, [&] { ran = items->Run(); });
  if (timed && ran > 0) {
    planning_.NoteItemTime(kind, (std::chrono::steady_clock::now() - started) / ran);
  }
  if (!handed_over) {
    return;
  }
  Accounted(keep, caller_waiting_ns_, [&] {
    {
      // Every item is taken: helpers not yet started would find nothing,
      // and would wake others for nothing.
      LockSoon(mutex_);
      const std::lock_guard hold(mutex_, std::adopt_lock);
      DropSpentHelp();
    }
    items->Wait();
  });
}

void WorkerPool::DropSpentHelp() {
  const auto left = std::remove_if(queue_.begin(), queue_.end(), [](const QueuedTask& task) {
    return task.helps != nullptr && HelperPlanning::Spent(task.helps->Outlook(0));
  });
  queued_count_.fetch_sub(static_cast<std::size_t>(queue_.end() - left), std::memory_order_relaxed);
  queue_.erase(left, queue_.end());
}

void WorkerPool::KeepAccounts() {
  if (accounting_.exchange(true)) {
    return;
  }
  std::int64_t total = 0;
  for (std::thread& worker : workers_) {
    total += ThreadCpuNanoseconds(worker);
  }
  workers_cpu_at_start_ns_ = total;
}

WorkerPool::Usage WorkerPool::UsageSoFar() {
  if (!accounting_.load()) {
    return {};
  }
  std::int64_t workers_cpu = -workers_cpu_at_start_ns_;
  for (std::thread& worker : workers_) {
    workers_cpu += ThreadCpuNanoseconds(worker);
  }
  const std::int64_t worker_working = worker_working_ns_.load();
  Usage usage;
  usage.working = std::chrono::nanoseconds(worker_working + caller_working_ns_.load());
  usage.waiting = std::chrono::nanoseconds(std::max<std::int64_t>(workers_cpu - worker_working, 0) +
                                           caller_waiting_ns_.load());
  usage.helpers_offered = helpers_offered_.load();
  return usage;
}

void WorkerPool::Enqueue(std::function<void()> task) {
  if (workers_.empty()) {
    task();
    return;
  }
  bool wake = false;
  {
    LockSoon(mutex_);
    const std::lock_guard hold(mutex_, std::adopt_lock);
    queue_.push_back({std::move(task), nullptr});
    queued_count_.fetch_add(1, std::memory_order_release);
    wake = sleeping_ > 0;
  }
  if (wake) {
    WakeOne();
  }
}

void WorkerPool::WakeOne() {
  woken_at_ns_.store(SinceEpoch(std::chrono::steady_clock::now()).count(),
                     std::memory_order_relaxed);
  // The processor time of the call, which a thread put aside meanwhile
  // does not spend.
  const std::int64_t start = ThreadCpuNanoseconds();
  queued_.notify_one();
  planning_.NoteWakerCall(std::chrono::nanoseconds(ThreadCpuNanoseconds() - start));
}

bool WorkerPool::QueueWantsAWorker(const Items* joining) const {
  return std::any_of(queue_.begin(), queue_.end(), [&](const QueuedTask& task) {
    return task.helps == nullptr ||
           planning_.WantsAThread(task.helps->Help(),
                                  task.helps->Outlook(task.helps.get() == joining ? 1 : 0));
  });
}

void WorkerPool::Work() {
  while (true) {
    std::function<void()> task;
    bool wake_next = false;
    {
      // A render hands out work in quick steps (masks, bands, the grid): a
      // worker that has just finished looks for the next step a moment
      // before it sleeps.
      for (int look = 0;
           look < kLooksBeforeSleeping && queued_count_.load(std::memory_order_acquire) == 0 &&
           !stopping_flag_.load(std::memory_order_relaxed);
           ++look) {
        Relax();
      }
      LockSoon(mutex_);
      std::unique_lock hold(mutex_, std::adopt_lock);
      // Stopping still runs what was queued: every task handed over ends.
      const auto has_work = [this] { return stopping_ || !queue_.empty(); };
      if (!has_work()) {
        // Counted under the lock, so that who queues a task and sees no
        // sleeper knows this worker will look at the queue again.
        ++sleeping_;
        queued_.wait(hold, has_work);
        --sleeping_;
        planning_.NoteWakeLatency(
            SinceEpoch(std::chrono::steady_clock::now()) -
            std::chrono::nanoseconds(woken_at_ns_.load(std::memory_order_relaxed)));
      }
      // Help that comes too late is dropped unrun: running it would cost a
      // look at the items, and waking the next worker for it more.
      DropSpentHelp();
      if (queue_.empty()) {
        if (stopping_) {
          return;
        }
        continue;
      }
      const std::shared_ptr<Items> joins = queue_.front().helps;
      task = std::move(queue_.front().run);
      queue_.pop_front();
      queued_count_.fetch_sub(1, std::memory_order_relaxed);
      wake_next = sleeping_ > 0 && QueueWantsAWorker(joins.get());
    }
    if (wake_next) {
      WakeOne();
    }
    Accounted(accounting_.load(std::memory_order_relaxed), worker_working_ns_, task);
  }
}

std::size_t RenderThreadCount() {
  if (const char* text = std::getenv(kThreadCountVariable); text != nullptr) {
    const std::string_view digits(text);
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error == std::errc() && end == digits.data() + digits.size() && count >= 1 &&
        count <= kMaxRenderThreads) {
      return count;
    }
  }
  return std::min(UsableCores(), kMaxRenderThreads);
}

WorkerPool& RenderPool() {
  if (WorkerPool* installed = g_installed_pool.load(); installed != nullptr) {
    return *installed;
  }
  static WorkerPool pool(RenderThreadCount());
  return pool;
}

void InstallRenderPool(WorkerPool* pool) {
  g_installed_pool.store(pool);
}

}  // namespace captrix
