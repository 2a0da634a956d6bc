#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace captrix {

// Encodes and writes the images of a batch run on worker threads while the
// user-interface thread renders the next title. At most one worker a core
// (the user-interface thread keeps one) and a bounded queue: a write handed
// over while the queue is full waits for room, so that a run of any length
// holds a bounded number of images. Writes are handed over from one thread;
// each runs once, on a worker. The destructor waits for every write handed
// over.
class ImageWritePool {
 public:
  // One write: 0 or an Errors code.
  using Write = std::function<int()>;

  // `workers` 0: one a core less the caller's, at least one. `queue_limit`
  // 0: as many as there are workers.
  explicit ImageWritePool(std::size_t workers = 0, std::size_t queue_limit = 0);
  ~ImageWritePool();
  ImageWritePool(const ImageWritePool&) = delete;
  ImageWritePool& operator=(const ImageWritePool&) = delete;

  // Queues `write`, waiting while the queue is full; its future answers its
  // result once it has run.
  std::future<int> Submit(Write write);

  std::size_t WorkerCount() const { return workers_.size(); }

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable queued_;  // a write was queued, or the pool stops
  std::condition_variable taken_;   // a write left the queue
  std::deque<std::packaged_task<int()>> queue_;
  std::size_t queue_limit_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace captrix
