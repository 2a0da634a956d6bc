/*
 * Gives board devices a real wait through a single process-wide sleeper that blocks the calling
 * thread.
 */
#include "board/devices/sleeper.h"

#include <thread>

namespace captrix {
namespace {

class ThreadSleeperImpl final : public Sleeper {
 public:
  void SleepFor(std::chrono::milliseconds duration) override {
    std::this_thread::sleep_for(duration);
  }
};

}  // namespace

Sleeper& ThreadSleeper() {
  static ThreadSleeperImpl sleeper;
  return sleeper;
}

}  // namespace captrix
