#include "shell/startup/termination_requests.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <iostream>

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

extern "C" void OnTerminationSignal(int signal_number) {
  if (g_ends_at_once.load()) {
    ::_exit(128 + signal_number);
  }
  const int saved_errno = errno;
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

}  // namespace

void CatchTerminationSignals() {
  if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : kSignals) {
    ::sigaction(signal_number, &action, nullptr);
  }
}

void ReleaseTerminationSignals() {
  for (const int signal_number : kSignals) {
    std::signal(signal_number, SIG_DFL);
  }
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

BatchTermination::BatchTermination(std::string name) : name_(std::move(name)) {
  if (g_pipe[0] >= 0) {
    watcher_ = std::thread([this] { Watch(); });
  }
}

BatchTermination::~BatchTermination() {
  if (watcher_.joinable()) {
    const char byte = kStopWatching;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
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
        const int signal_number = bytes[i];
        FinishFileWritesAndStop();
        std::cerr << name_ << ": run stopped by signal " << signal_number << '\n';
        std::cerr.flush();
        ::_exit(128 + signal_number);
      }
    }
  }
}

}  // namespace captrix
