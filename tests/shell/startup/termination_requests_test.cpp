#include "shell/startup/termination_requests.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace captrix {
namespace {

// Waits in the child for a request to end it; exits 0 when none does.
[[noreturn]] void WaitToBeEnded() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::_Exit(0);
}

// Whether `signal_number` waits in the process for a thread to take it.
bool IsPending(int signal_number) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("ShdPnd:")) {
      return ((std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1)) & 1) != 0;
    }
  }
  return false;
}

// Sends the process a request as from outside, and waits until a thread
// has taken it (from then on its handler holds further requests off).
void Request(int signal_number) {
  ::kill(::getpid(), signal_number);
  while (IsPending(signal_number)) {
    std::this_thread::yield();
  }
}

class TerminationRequestsTest : public ::testing::Test {
 protected:
  // Each case catches the signals in a child process of its own.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The first request is the window's to answer (with its save question);
// it does not end the process by itself.
TEST_F(TerminationRequestsTest, AFirstRequestIsLeftToTheWindow) {
  EXPECT_EXIT(
      {
        CatchTerminationSignals();
        std::raise(SIGTERM);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A user-interface thread that is blocked, or a question no one answers,
// does not keep the program from ending on a second request.
TEST_F(TerminationRequestsTest, ASecondRequestSoonAfterEndsTheProgram) {
  EXPECT_EXIT(
      {
        CatchTerminationSignals();
        std::raise(SIGTERM);
        std::raise(SIGINT);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(128 + SIGINT), "");
}

// In a batch run the first request ends the run, whatever the
// user-interface thread is doing.
TEST_F(TerminationRequestsTest, ABatchRunEndsOnTheFirstRequest) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EXIT(
        {
          TreatRequestsAsBatchRun(true);
          CatchTerminationSignals();
          const BatchTermination termination("job.txt");
          Request(signal_number);
          WaitToBeEnded();
        },
        ::testing::ExitedWithCode(128 + signal_number),
        "job.txt: run stopped by signal " + std::to_string(signal_number));
  }
}

// Two requests in a batch run, either first, at its start (before its
// watcher) or while it runs: the first ends the run, with its report, and
// the second does not cut that short. One after the run, while the program
// ends, ends it so too.
TEST_F(TerminationRequestsTest, ABatchRunTakesTheFirstRequestWheneverItComes) {
  int first = SIGTERM;
  int second = SIGHUP;
  const auto two_requests = [&first, &second] {
    Request(first);
    ::kill(::getpid(), second);
  };
  const struct {
    const char* moment;
    std::function<void()> run;
    int signal_number;  // 0: the first of the two
  } cases[] = {
      {"at the start",
       [&] {
         TreatRequestsAsBatchRun(true);
         two_requests();
         const BatchTermination termination("job.txt");
         WaitToBeEnded();
       },
       0},
      {"while it runs",
       [&] {
         const BatchTermination termination("job.txt");
         two_requests();
         WaitToBeEnded();
       },
       0},
      {"after it",
       [] {
         { const BatchTermination termination("job.txt"); }
         Request(SIGINT);
         WaitToBeEnded();
       },
       SIGINT},
  };
  for (const std::pair<int, int>& order :
       {std::pair{SIGTERM, SIGHUP}, std::pair{SIGHUP, SIGTERM}, std::pair{SIGINT, SIGTERM}}) {
    std::tie(first, second) = order;
    for (const auto& test : cases) {
      SCOPED_TRACE(std::string(test.moment) + ", first " + std::to_string(first));
      const int expected = test.signal_number != 0 ? test.signal_number : first;
      EXPECT_EXIT(
          {
            TreatRequestsAsBatchRun(true);
            CatchTerminationSignals();
            test.run();
          },
          ::testing::ExitedWithCode(128 + expected),
          "^job.txt: run stopped by signal " + std::to_string(expected) + "\n$");
    }
  }
}

// A start waiting on another program ends on the first request, one that
// came while it waited or one caught before it began to wait; once the
// wait is over, a first request is the window's again.
TEST_F(TerminationRequestsTest, AWaitingStartEndsOnTheFirstRequest) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EXIT(
        {
          CatchTerminationSignals();
          const TerminationEndsAtOnce ends_at_once;
          std::raise(signal_number);
          WaitToBeEnded();
        },
        ::testing::ExitedWithCode(128 + signal_number), "");
    EXPECT_EXIT(
        {
          CatchTerminationSignals();
          std::raise(signal_number);
          const TerminationEndsAtOnce ends_at_once;
          WaitToBeEnded();
        },
        ::testing::ExitedWithCode(128 + signal_number), "");
  }
  EXPECT_EXIT(
      {
        CatchTerminationSignals();
        { const TerminationEndsAtOnce ends_at_once; }
        std::raise(SIGTERM);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A batch run that ends by itself stops its watcher and ends as it would.
TEST_F(TerminationRequestsTest, ABatchRunEndingByItselfEndsNormally) {
  EXPECT_EXIT(
      {
        TreatRequestsAsBatchRun(true);
        CatchTerminationSignals();
        { const BatchTermination termination("job.txt"); }
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace captrix
