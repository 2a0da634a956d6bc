#include "engine/core/worker_pool.h"

#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace captrix {
namespace {

TEST(WorkerPoolTest, ForEachRunsEveryItemOnceAcrossTheThreads) {
  for (const std::size_t threads : {1U, 2U, 3U, 8U}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.ThreadCount(), threads);
    std::vector<std::atomic<int>> runs(100);
    std::mutex mutex;
    std::set<std::thread::id> ran_on;
    pool.ForEach(runs.size(), [&](std::size_t item) {
      ++runs[item];
      const std::lock_guard hold(mutex);
      ran_on.insert(std::this_thread::get_id());
    });
    for (const std::atomic<int>& count : runs) {
      EXPECT_EQ(count.load(), 1) << threads << " threads";
    }
    EXPECT_LE(ran_on.size(), threads);
    if (threads == 1) {
      EXPECT_EQ(ran_on, std::set{std::this_thread::get_id()}) << "no workers: all on the caller";
    }
  }
}

TEST(WorkerPoolTest, OneThreadRunsItemsInOrderOnTheCaller) {
  WorkerPool pool(1);
  std::vector<std::size_t> order;
  pool.ForEach(5, [&order](std::size_t item) { order.push_back(item); });
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  // A task runs at once, before Submit returns.
  bool ran = false;
  std::future<int> result = pool.Submit([&ran] {
    ran = true;
    return 7;
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(result.get(), 7);
}

TEST(WorkerPoolTest, AnItemsExceptionComesBackAfterEveryItemEnded) {
  WorkerPool pool(4);
  std::atomic<int> ended{0};
  EXPECT_THROW(pool.ForEach(40,
                            [&ended](std::size_t item) {
                              ++ended;
                              if (item == 3) {
                                throw std::runtime_error("item 3");
                              }
                            }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 40);
  std::future<int> failed = pool.Submit([]() -> int { throw std::logic_error("task"); });
  EXPECT_THROW(failed.get(), std::logic_error);
}

// Tasks that run ForEach of their own on a pool whose workers are all busy
// with such tasks: the callers do the items nobody takes.
TEST(WorkerPoolTest, NestedForEachFromTasksEnds) {
  WorkerPool pool(3);
  std::vector<std::future<int>> tasks;
  for (int task = 0; task < 12; ++task) {
    tasks.push_back(pool.Submit([&pool] {
      std::atomic<int> sum{0};
      pool.ForEach(16, [&sum, &pool](std::size_t item) {
        pool.ForEach(
            4, [&sum, item](std::size_t inner) { sum += static_cast<int>(item * 4 + inner); });
      });
      return sum.load();
    }));
  }
  for (std::future<int>& task : tasks) {
    EXPECT_EQ(task.get(), 63 * 64 / 2);
  }
}

// Workers that ran out of work sleep; each hand-over after that wakes as
// many as it needs: an item that waits for another item to start ends only
// when a second thread takes part, and a task handed over runs.
TEST(WorkerPoolTest, SleepingWorkersWakeForEveryHandOver) {
  WorkerPool pool(4);
  for (int round = 0; round < 20; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    std::atomic<bool> second_started{false};
    std::atomic<bool> saw_second{false};
    pool.ForEach(2, [&](std::size_t item) {
      if (item == 1) {
        second_started = true;
        return;
      }
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!second_started && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
      }
      saw_second = second_started.load();
    });
    EXPECT_TRUE(saw_second) << "round " << round;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    std::future<int> task = pool.Submit([] { return 5; });
    ASSERT_EQ(task.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "round " << round;
    EXPECT_EQ(task.get(), 5);
  }
}

// The threads that ran the items of a ForEach of `count` items; each item
// ends only once `together` threads have taken one (or after 10 s, which
// fails the count).
std::set<std::thread::id> ThreadsThatRanItems(WorkerPool& pool, std::size_t count, HelpWanted help,
                                              std::size_t together) {
  std::mutex mutex;
  std::set<std::thread::id> ran_on;
  std::vector<std::atomic<int>> runs(count);
  const auto enough_took_part = [&] {
    const std::lock_guard hold(mutex);
    return ran_on.size() >= together;
  };
  pool.ForEach(
      count,
      [&](std::size_t item) {
        ++runs[item];
        {
          const std::lock_guard hold(mutex);
          ran_on.insert(std::this_thread::get_id());
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!enough_took_part() && std::chrono::steady_clock::now() < until) {
          std::this_thread::yield();
        }
      },
      help);
  for (const std::atomic<int>& ran : runs) {
    EXPECT_EQ(ran.load(), 1);
  }
  return ran_on;
}

// With the workers asleep, ForEachs of eight items that each wait for all
// four threads: each is offered as few helpers as end the items in as many
// rounds (two rounds, which only four threads manage), and every helper
// offered is woken, each woken worker waking the next.
void ExpectEveryHelperOfEightItemsWoken(WorkerPool& pool, HelpWanted help) {
  ASSERT_EQ(pool.ThreadCount(), 4U);
  pool.KeepAccounts();
  const std::size_t offered_before = pool.UsageSoFar().helpers_offered;
  constexpr std::size_t kRounds = 10;
  for (std::size_t round = 0; round < kRounds; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(ThreadsThatRanItems(pool, 8, help, 4).size(), 4U) << "round " << round;
  }
  EXPECT_EQ(pool.UsageSoFar().helpers_offered - offered_before, kRounds * 3);
}

TEST(WorkerPoolTest, AllThatFindsWorkWakesEveryHelperOffered) {
  WorkerPool pool(4);
  ExpectEveryHelperOfEightItemsWoken(pool, HelpWanted::kAllThatFindsWork);
}

// Help where it pays, planned with costs given to the pool in place of
// those it measures, so that it decides alike however loaded the machine
// is: a ForEach of items too short to pay for waking anyone is offered no
// helper and runs whole on the caller; one of long items is offered as few
// helpers as end them in as many rounds, and every one is woken.
TEST(WorkerPoolTest, HelpWhereItPaysLeavesShortItemsToTheCallerAndSharesLongOnes) {
  constexpr WakeEstimate kVirtualMachineWake{std::chrono::microseconds(60),
                                             std::chrono::microseconds(48)};
  WorkerPool short_items(4, GivenCosts{std::chrono::microseconds(1), kVirtualMachineWake});
  short_items.KeepAccounts();
  for (int round = 0; round < 40; ++round) {
    EXPECT_EQ(ThreadsThatRanItems(short_items, 3, HelpWanted::kWhereItPays, 1),
              std::set{std::this_thread::get_id()})
        << "round " << round;
  }
  EXPECT_EQ(short_items.UsageSoFar().helpers_offered, 0U);

  WorkerPool long_items(4, GivenCosts{std::chrono::milliseconds(3), kVirtualMachineWake});
  ExpectEveryHelperOfEightItemsWoken(long_items, HelpWanted::kWhereItPays);
}

// Accounts are kept only once asked for; the working time then comes to
// hold the processor time of every item, wherever it ran.
TEST(WorkerPoolTest, AccountsHoldTheItemsProcessorTime) {
  WorkerPool pool(4);
  EXPECT_EQ(pool.UsageSoFar().working.count(), 0);
  EXPECT_EQ(pool.UsageSoFar().waiting.count(), 0);
  pool.KeepAccounts();
  std::atomic<std::int64_t> items_ns{0};
  pool.ForEach(16, [&items_ns](std::size_t) {
    const auto thread_ns = [] {
      timespec now{};
      ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
      return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    };
    const std::int64_t start = thread_ns();
    volatile std::uint64_t spin = 0;
    while (thread_ns() - start < 2'000'000) {
      spin = spin + 1;
    }
    items_ns += thread_ns() - start;
  });
  // A worker books its share once it has let go of it, which may be just
  // after the caller returned.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pool.UsageSoFar().working.count() < items_ns.load() &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const WorkerPool::Usage usage = pool.UsageSoFar();
  EXPECT_GE(usage.working.count(), items_ns.load());
  EXPECT_GE(usage.waiting.count(), 0);
}

TEST(WorkerPoolTest, TheThreadCountComesFromTheEnvironment) {
  const char* saved = std::getenv(kThreadCountVariable);
  const std::string kept = saved != nullptr ? saved : "";
  const std::size_t cores = [] {
    ::unsetenv(kThreadCountVariable);
    return RenderThreadCount();
  }();
  EXPECT_GE(cores, 1U);
  struct Case {
    const char* value;
    std::size_t expected;
  };
  for (const Case& c :
       {Case{"1", 1}, Case{"3", 3}, Case{"256", 256}, Case{"0", cores}, Case{"257", cores},
        Case{"-2", cores}, Case{"4x", cores}, Case{"", cores}}) {
    ::setenv(kThreadCountVariable, c.value, 1);
    EXPECT_EQ(RenderThreadCount(), c.expected) << '"' << c.value << '"';
  }
  if (saved != nullptr) {
    ::setenv(kThreadCountVariable, kept.c_str(), 1);
  } else {
    ::unsetenv(kThreadCountVariable);
  }
}

TEST(WorkerPoolTest, AnInstalledPoolServesAsTheRenderPool) {
  WorkerPool own(3);
  InstallRenderPool(&own);
  EXPECT_EQ(&RenderPool(), &own);
  InstallRenderPool(nullptr);
  EXPECT_NE(&RenderPool(), &own);
}

}  // namespace
}  // namespace captrix
