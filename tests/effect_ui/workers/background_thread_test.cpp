// The worker base: wake-ups that collapse, stopping and joining. Also built
// with ThreadSanitizer by the test script.
#include "effect_ui/workers/background_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace captrix {
namespace {

using namespace std::chrono_literals;

// What a worker did, kept outside it so that it can be read after the
// worker is gone.
struct Journal {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<int> seen;  // the request each Run saw
  bool gate_open = true;  // Run waits while it is closed
  bool exited = false;
  bool run_finished = false;

  // Waits until `ready` holds (under the lock); false after 10 seconds.
  template <typename Ready>
  bool WaitFor(Ready ready) {
    std::unique_lock hold(lock);
    return changed.wait_for(hold, 10s, ready);
  }
  void Open() {
    {
      const std::lock_guard hold(lock);
      gate_open = true;
    }
    changed.notify_all();
  }
};

// A worker whose Run records the latest request and then waits at the
// journal's gate.
class RecordingWorker final : public TBackgroundThread {
 public:
  explicit RecordingWorker(Journal& journal, bool init = true) : journal_(journal), init_(init) {}
  ~RecordingWorker() override { Stop(); }

  void Request(int value) {
    request_.store(value);
    Wake();
  }
  bool Stopping() const { return StopRequested(); }

 protected:
  bool ThreadInit() override { return init_; }
  void ThreadExit() override {
    const std::lock_guard hold(journal_.lock);
    journal_.exited = true;
  }
  void Run() override {
    std::unique_lock hold(journal_.lock);
    journal_.seen.push_back(request_.load());
    journal_.run_finished = false;
    journal_.changed.notify_all();
    journal_.changed.wait(hold, [this] { return journal_.gate_open; });
    journal_.run_finished = true;
  }

 private:
  Journal& journal_;
  bool init_;
  std::atomic<int> request_{0};
};

TEST(BackgroundThreadTest, RequestsDuringRunCollapseIntoOneRunOfTheLast) {
  Journal journal;
  journal.gate_open = false;
  RecordingWorker worker(journal);
  ASSERT_TRUE(worker.Start());
  worker.Request(1);
  ASSERT_TRUE(journal.WaitFor([&] { return journal.seen.size() == 1; }));
  for (const int request : {2, 3, 4}) {
    worker.Request(request);
  }
  journal.Open();
  ASSERT_TRUE(journal.WaitFor([&] { return journal.seen.size() == 2 && journal.run_finished; }));
  // A last request shows whether any surplus wake-up was left over: its Run
  // must be the third.
  worker.Request(5);
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.seen.empty() && journal.seen.back() == 5; }));
  worker.Stop();
  EXPECT_EQ(journal.seen, (std::vector<int>{1, 4, 5}));
  EXPECT_TRUE(journal.exited);
}

TEST(BackgroundThreadTest, StopWithoutStartAndTwiceDoesNothing) {
  Journal journal;
  {
    RecordingWorker never_started(journal);
    never_started.Stop();
    never_started.Stop();
    EXPECT_FALSE(never_started.IsRunning());
  }
  RecordingWorker worker(journal);
  ASSERT_TRUE(worker.Start());
  worker.Stop();
  EXPECT_FALSE(worker.IsRunning());
  worker.Stop();
  EXPECT_TRUE(journal.seen.empty());
  // A stopped worker is not started again.
  EXPECT_FALSE(worker.Start());
}

TEST(BackgroundThreadTest, StopDuringRunWaitsForItAndNoRunFollows) {
  Journal journal;
  journal.gate_open = false;
  RecordingWorker worker(journal);
  ASSERT_TRUE(worker.Start());
  worker.Request(1);
  ASSERT_TRUE(journal.WaitFor([&] { return journal.seen.size() == 1; }));
  worker.Request(2);  // pending when Stop comes: never run
  std::atomic<bool> stopped{false};
  bool finished_when_stopped = false;
  std::thread owner([&] {
    worker.Stop();
    const std::lock_guard hold(journal.lock);
    finished_when_stopped = journal.run_finished;
    stopped.store(true);
  });
  while (!worker.Stopping()) {
    std::this_thread::yield();
  }
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(stopped.load());  // waiting for the Run
  journal.Open();
  owner.join();
  EXPECT_TRUE(finished_when_stopped);
  EXPECT_EQ(journal.seen, (std::vector<int>{1}));
}

TEST(BackgroundThreadTest, FailedThreadInitEndsWithoutRun) {
  Journal journal;
  RecordingWorker worker(journal, false);
  ASSERT_TRUE(worker.Start());
  worker.Request(1);
  worker.Stop();
  EXPECT_TRUE(journal.seen.empty());
  EXPECT_FALSE(journal.exited);
  EXPECT_FALSE(worker.IsRunning());
}

TEST(BackgroundThreadTest, DestructionWithoutStopJoinsTheWorker) {
  Journal journal;
  {
    RecordingWorker worker(journal);
    ASSERT_TRUE(worker.Start());
    worker.Request(7);
    ASSERT_TRUE(journal.WaitFor([&] { return journal.seen.size() == 1; }));
  }
  // The worker ended through its own clean-up before its memory went.
  EXPECT_TRUE(journal.exited);
  EXPECT_EQ(journal.seen, (std::vector<int>{7}));
}

}  // namespace
}  // namespace captrix
