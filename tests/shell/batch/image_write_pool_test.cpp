/*
 * Checks a pool of worker threads that runs submitted callables and gives each caller a future of
 * its callable's result. Every task runs exactly once, a full queue blocks the caller of Submit,
 * destroying the pool finishes the queued work, and a throwing task fails only its own future.
 */
#include "shell/batch/image_write_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace captrix {
namespace {

TEST(ImageWritePoolTest, EveryWriteRunsOnceAndAnswersItsOwnResult) {
  std::atomic<int> runs = 0;
  std::vector<std::future<int>> results;
  {
    // The pool is destroyed at the closing brace, so `runs` is read only after the destructor has
    // let every task finish.
    ImageWritePool pool(3);
    EXPECT_EQ(pool.WorkerCount(), 3u);
    for (int i = 0; i < 40; ++i) {
      results.push_back(pool.Submit([i, &runs] {
        ++runs;
        return i;
      }));
    }
  }
  EXPECT_EQ(runs, 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(results[i].get(), i);
  }
}

// With one worker and a queue of one, the first task holds the worker, the second fills the queue,
// and so the third Submit must block.
TEST(ImageWritePoolTest, AFullQueueHoldsTheCallerUntilAWorkerTakesOne) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ImageWritePool pool(1, 1);
  std::future<int> first = pool.Submit([released] {
    released.wait();
    return 1;
  });
  // The second is queued once the worker has taken the first, and fills
  // the queue.
  std::future<int> second = pool.Submit([] { return 2; });
  std::atomic<bool> third_queued = false;
  std::thread caller([&] {
    std::future<int> third = pool.Submit([] { return 3; });
    third_queued = true;
    EXPECT_EQ(third.get(), 3);
  });
  // The wait gives the caller thread time to return from Submit had it not blocked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(third_queued);
  // Releasing the first task frees the worker, which takes the second and makes room for the
  // third.
  release.set_value();
  caller.join();
  EXPECT_TRUE(third_queued);
  EXPECT_EQ(first.get(), 1);
  EXPECT_EQ(second.get(), 2);
}

TEST(ImageWritePoolTest, DestructionWaitsForQueuedWrites) {
  std::atomic<int> done = 0;
  {
    ImageWritePool pool(2, 8);
    for (int i = 0; i < 8; ++i) {
      static_cast<void>(pool.Submit([&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++done;
        return 0;
      }));
    }
  }
  EXPECT_EQ(done, 8);
}

TEST(ImageWritePoolTest, AWriteThatThrowsFailsOnlyItsOwnResult) {
  ImageWritePool pool(1);
  // The exception is stored in this future and rethrown by get, while the worker goes on to run
  // the next task.
  std::future<int> thrown = pool.Submit([]() -> int { throw std::runtime_error("disk"); });
  std::future<int> fine = pool.Submit([] { return 0; });
  EXPECT_THROW(thrown.get(), std::runtime_error);
  EXPECT_EQ(fine.get(), 0);
}

}  // namespace
}  // namespace captrix
