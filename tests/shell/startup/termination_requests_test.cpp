#include "shell/startup/termination_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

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
          std::raise(signal_number);
          WaitToBeEnded();
        },
        ::testing::ExitedWithCode(128 + signal_number),
        "job.txt: run stopped by signal " + std::to_string(signal_number));
  }
}

// Two requests in a batch run, at its start (before its watcher) or while
// it runs: the first ends the run, with its report, and the second does not
// cut that short. One after the run, while the program ends, ends it so
// too.
TEST_F(TerminationRequestsTest, ABatchRunTakesTheFirstRequestWheneverItComes) {
  const auto two_requests = [] {
    std::raise(SIGTERM);
    std::raise(SIGHUP);
  };
  const struct {
    const char* moment;
    std::function<void()> run;
    int signal_number;
  } cases[] = {
      {"at the start",
       [&] {
         TreatRequestsAsBatchRun(true);
         two_requests();
         const BatchTermination termination("job.txt");
         WaitToBeEnded();
       },
       SIGTERM},
      {"while it runs",
       [&] {
         const BatchTermination termination("job.txt");
         two_requests();
         WaitToBeEnded();
       },
       SIGTERM},
      {"after it",
       [] {
         { const BatchTermination termination("job.txt"); }
         std::raise(SIGINT);
         std::_Exit(0);
       },
       SIGINT},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.moment);
    EXPECT_EXIT(
        {
          TreatRequestsAsBatchRun(true);
          CatchTerminationSignals();
          test.run();
        },
        ::testing::ExitedWithCode(128 + test.signal_number),
        "^job.txt: run stopped by signal " + std::to_string(test.signal_number) + "\n$");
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
