#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace captrix::testing {

// A named pipe with no writer, which a reader that opens it blocks on.
// A watcher looks for such a reader and lets it go (opening the pipe for
// writing wakes it with an empty pipe), so that a test of a reader that
// waits fails instead of hanging. Made and checked on one thread.
class NamedPipe {
 public:
  explicit NamedPipe(std::filesystem::path path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    watcher_ = std::thread([this] { Watch(); });
  }
  ~NamedPipe() {
    stop_ = true;
    watcher_.join();
    std::error_code error;
    std::filesystem::remove(path_, error);
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  bool Made() const { return made_; }
  const std::filesystem::path& Path() const { return path_; }
  // Whether anything opened the pipe for reading so far.
  bool ReaderWaited() const { return reader_waited_; }

 private:
  void Watch() {
    while (!stop_) {
      // Succeeds only while a reader has the pipe open.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        reader_waited_ = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::filesystem::path path_;
  bool made_ = false;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> reader_waited_ = false;
  std::thread watcher_;
};

}  // namespace captrix::testing
