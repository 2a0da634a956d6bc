#include "shell/startup/termination_requests.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>

#include "platform/storage/atomic_file.h"

namespace captrix {
namespace {

// The pipe a signal handler writes the signal's number to; read on the
// user-interface thread, or by a batch run's watcher.
int g_pipe[2] = {-1, -1};

// A second request this soon after the one before ends the program: its
// owner has been asked once, and still wants it gone.
constexpr std::int64_t kSecondRequestWindowMs = 5000;
// When the last request came (CLOCK_MONOTONIC, milliseconds); 0 for none.
std::atomic<std::int64_t> g_last_request_ms = 0;
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "used in a signal handler");
// Whether a request ends the process at once (TerminationEndsAtOnce).
std::atomic<bool> g_ends_at_once = false;
static_assert(std::atomic<bool>::is_always_lock_free, "used in a signal handler");

// The byte that wakes a batch run's watcher to end it; no signal has
// number 0.
constexpr char kStopWatching = 0;

// Whether requests end a batch run rather than close the window.
std::atomic<bool> g_batch_run = false;
// A batch run's request: 0 while none came, the number of the first signal,
// or kRunOver once the run and its files are done.
constexpr int kRunOver = -1;
std::atomic<int> g_batch_request = 0;
static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");
// "name: run stopped by signal ", written by the handler once the run is
// over.
char g_stop_line[4096] = {};
std::size_t g_stop_line_length = 0;

// Writes the line that says the run stopped; async-signal-safe.
void WriteStopLine(int signal_number) {
  char line[sizeof g_stop_line + 16];
  std::memcpy(line, g_stop_line, g_stop_line_length);
  std::size_t length = g_stop_line_length;
  char digits[12];
  std::size_t count = 0;
  for (int n = signal_number; n > 0 || count == 0; n /= 10) {
    digits[count++] = static_cast<char>('0' + n % 10);
  }
  while (count > 0) {
    line[length++] = digits[--count];
  }
  line[length++] = '\n';
  for (std::size_t done = 0; done < length;) {
    const ssize_t written = ::write(STDERR_FILENO, line + done, length - done);
    if (written <= 0) {
      break;
    }
    done += static_cast<std::size_t>(written);
  }
}

// In a batch run only the first request counts, and the watcher ends the
// run on it; after the run only the program's end remains, which the
// handler brings about itself.
void OnBatchRequest(int signal_number) {
  int expected = 0;
  if (g_batch_request.compare_exchange_strong(expected, signal_number)) {
    const char byte = static_cast<char>(signal_number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  } else if (expected == kRunOver) {
    WriteStopLine(signal_number);
    ::_exit(128 + signal_number);
  }
}

extern "C" void OnTerminationSignal(int signal_number) {
  if (g_ends_at_once.load()) {
    ::_exit(128 + signal_number);
  }
  const int saved_errno = errno;
  if (g_batch_run.load()) {
    OnBatchRequest(signal_number);
    errno = saved_errno;
    return;
  }
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Never 0, which stands for no request.
  const std::int64_t now_ms = std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000 + 1;
  const std::int64_t last_ms = g_last_request_ms.exchange(now_ms);
  if (last_ms != 0 && now_ms - last_ms <= kSecondRequestWindowMs) {
    ::_exit(128 + signal_number);
  }
  const char byte = static_cast<char>(signal_number);
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved_errno;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Blocks or unblocks the signals for the calling thread (`how`).
void MaskTerminationSignals(int how) {
  sigset_t requests;
  sigemptyset(&requests);
  for (const int signal_number : kSignals) {
    sigaddset(&requests, signal_number);
  }
  ::pthread_sigmask(how, &requests, nullptr);
}

// In a batch run one thread of its own takes the requests; every other
// thread holds them off, as it has from the program's first step. Taken
// by whichever thread the system picks, a second signal could reach its
// handler while the thread that took the first waits for the processor,
// and be reported in its place; taken by one thread, with the others held
// off while a handler runs, the first caught is the first handled.
void TakeRequestsOnOwnThread() {
  std::thread([] {
    MaskTerminationSignals(SIG_UNBLOCK);
    for (;;) {
      ::pause();
    }
  }).detach();
}

}  // namespace

void HoldTerminationSignals() {
  MaskTerminationSignals(SIG_BLOCK);
}

void CatchTerminationSignals() {
  if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Without the pipe the handler has nowhere to put a request: the
    // signals keep their default action.
    MaskTerminationSignals(SIG_UNBLOCK);
    return;
  }
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  // One request is handled at a time: a later one waits for the handler.
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kSignals) {
    sigaddset(&action.sa_mask, signal_number);
  }
  action.sa_flags = SA_RESTART;
  for (const int signal_number : kSignals) {
    ::sigaction(signal_number, &action, nullptr);
  }
  // A signal held off since the start is taken now.
  if (g_batch_run.load()) {
    MaskTerminationSignals(SIG_BLOCK);
    TakeRequestsOnOwnThread();
  } else {
    MaskTerminationSignals(SIG_UNBLOCK);
  }
}

void ReleaseTerminationSignals() {
  for (const int signal_number : kSignals) {
    std::signal(signal_number, SIG_DFL);
  }
  MaskTerminationSignals(SIG_UNBLOCK);
}

void TreatRequestsAsBatchRun(bool batch) {
  g_batch_run = batch;
}

TerminationEndsAtOnce::TerminationEndsAtOnce() {
  g_ends_at_once.store(true);
  // A request caught before ends the process as one caught from now on:
  // the handler takes those, the pipe holds those that came before.
  char byte = 0;
  if (g_pipe[0] >= 0 && ::read(g_pipe[0], &byte, 1) == 1 && byte != kStopWatching) {
    ::_exit(128 + byte);
  }
}

TerminationEndsAtOnce::~TerminationEndsAtOnce() {
  g_ends_at_once.store(false);
}

TerminationRequests::TerminationRequests(std::function<void()> on_request, QObject* parent)
    : QObject(parent), on_request_(std::move(on_request)) {
  if (g_pipe[0] < 0) {
    return;
  }
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);  // a child
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (on_request_) {
      on_request_();
    }
  });
}

BatchTermination::BatchTermination(const std::string& name) {
  const std::string line = name + ": run stopped by signal ";
  g_stop_line_length = std::min(line.size(), sizeof g_stop_line);
  std::memcpy(g_stop_line, line.data(), g_stop_line_length);
  if (g_pipe[0] >= 0) {
    watcher_ = std::thread(&BatchTermination::Watch);
  }
}

BatchTermination::~BatchTermination() {
  // The run is over once no file is being written; none starts after.
  FinishFileWritesAndStop();
  int expected = 0;
  if (g_batch_request.compare_exchange_strong(expected, kRunOver)) {
    if (watcher_.joinable()) {
      const char byte = kStopWatching;
      [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    }
  }
  // Else a request came first: the watcher ends the program on it.
  if (watcher_.joinable()) {
    watcher_.join();
  }
}

void BatchTermination::Watch() {
  for (;;) {
    pollfd readable{g_pipe[0], POLLIN, 0};
    if (::poll(&readable, 1, -1) < 0 && errno != EINTR) {
      return;
    }
    char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(g_pipe[0], bytes, sizeof bytes)) > 0) {
      for (ssize_t i = 0; i < count; ++i) {
        if (bytes[i] == kStopWatching) {
          return;
        }
        EndRun(bytes[i]);
      }
    }
  }
}

void BatchTermination::EndRun(int signal_number) {
  FinishFileWritesAndStop();
  // The report ends here: standard error stays locked until the program
  // has ended, so that no line the run reports follows this one.
  ::flockfile(stderr);
  std::cerr.flush();
  WriteStopLine(signal_number);
  ::_exit(128 + signal_number);
}

}  // namespace captrix
