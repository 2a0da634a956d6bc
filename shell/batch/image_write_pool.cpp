#include "shell/batch/image_write_pool.h"

#include <sched.h>

namespace captrix {
namespace {

// The cores this process may run on: those of its affinity mask (a run
// under `taskset` gets fewer than the machine has).
std::size_t UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
    return static_cast<std::size_t>(CPU_COUNT(&cores));
  }
  return std::thread::hardware_concurrency();
}

std::size_t DefaultWorkerCount() {
  const std::size_t cores = UsableCores();
  return cores > 1 ? cores - 1 : 1;
}

}  // namespace

ImageWritePool::ImageWritePool(std::size_t workers, std::size_t queue_limit) {
  const std::size_t count = workers != 0 ? workers : DefaultWorkerCount();
  queue_limit_ = queue_limit != 0 ? queue_limit : count;
  workers_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    workers_.emplace_back([this] { Work(); });
  }
}

ImageWritePool::~ImageWritePool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) {
    worker.join();
  }
}

std::future<int> ImageWritePool::Submit(Write write) {
  std::packaged_task<int()> task(std::move(write));
  std::future<int> result = task.get_future();
  {
    std::unique_lock lock(mutex_);
    taken_.wait(lock, [this] { return queue_.size() < queue_limit_; });
    queue_.push_back(std::move(task));
  }
  queued_.notify_one();
  return result;
}

void ImageWritePool::Work() {
  while (true) {
    std::packaged_task<int()> task;
    {
      std::unique_lock lock(mutex_);
      // Stopping still runs what was queued: every write handed over ends.
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) {
        return;
      }
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    taken_.notify_one();
    task();
  }
}

}  // namespace captrix
