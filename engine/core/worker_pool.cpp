#include "engine/core/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string_view>

#if defined(__linux__)
#include <sched.h>
#endif

namespace captrix {
namespace {

std::atomic<WorkerPool*> g_installed_pool{nullptr};

// How long a worker that ran out of tasks keeps looking before it sleeps.
constexpr std::chrono::microseconds kWatchBeforeSleeping{50};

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

// The items of one ForEach, taken one at a time by whoever is free. It
// lives until the last thread that took part lets it go: a worker may pick
// up its share after the caller has returned, and then finds nothing left.
class ForEachItems {
 public:
  ForEachItems(std::size_t count, const std::function<void(std::size_t)>& body)
      : count_(count), body_(&body) {}

  // Runs items until none is left untaken.
  void Run() {
    for (std::size_t item = next_.fetch_add(1); item < count_; item = next_.fetch_add(1)) {
      std::exception_ptr failure;
      try {
        (*body_)(item);
      } catch (...) {
        failure = std::current_exception();
      }
      const std::lock_guard hold(mutex_);
      if (failure && !failure_) {
        failure_ = failure;
      }
      if (++done_ == count_) {
        finished_.notify_all();
      }
    }
  }

  // Waits until every item has ended; rethrows the first failure.
  void Wait() {
    std::unique_lock hold(mutex_);
    finished_.wait(hold, [this] { return done_ == count_; });
    if (failure_) {
      std::rethrow_exception(failure_);
    }
  }

 private:
  const std::size_t count_;
  // The caller's body: valid until Wait returns, and only items taken
  // before then run it.
  const std::function<void(std::size_t)>* const body_;
  std::atomic<std::size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable finished_;
  std::size_t done_ = 0;
  std::exception_ptr failure_;
};

}  // namespace

WorkerPool::WorkerPool(std::size_t threads) {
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

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& body) {
  if (count == 0) {
    return;
  }
  if (workers_.empty() || count == 1) {
    for (std::size_t item = 0; item < count; ++item) {
      body(item);
    }
    return;
  }
  auto items = std::make_shared<ForEachItems>(count, body);
  const std::size_t helpers = std::min(count - 1, workers_.size());
  for (std::size_t i = 0; i < helpers; ++i) {
    Enqueue([items] { items->Run(); });
  }
  items->Run();
  items->Wait();
}

void WorkerPool::Enqueue(std::function<void()> task) {
  if (workers_.empty()) {
    task();
    return;
  }
  {
    const std::lock_guard hold(mutex_);
    queue_.push_back(std::move(task));
    queued_count_.fetch_add(1, std::memory_order_relaxed);
  }
  queued_.notify_one();
}

void WorkerPool::Work() {
  while (true) {
    std::function<void()> task;
    {
      // A render hands out work in quick steps (masks, bands, the grid): a
      // worker that has just finished looks for the next step a moment
      // before it sleeps, which is far shorter than waking it.
      const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleeping;
      while (queued_count_.load(std::memory_order_relaxed) == 0 &&
             !stopping_flag_.load(std::memory_order_relaxed) &&
             std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
      }
      std::unique_lock hold(mutex_);
      // Stopping still runs what was queued: every task handed over ends.
      queued_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) {
        return;
      }
      task = std::move(queue_.front());
      queue_.pop_front();
      queued_count_.fetch_sub(1, std::memory_order_relaxed);
    }
    task();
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
