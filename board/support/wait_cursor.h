#pragma once

#include <functional>
#include <optional>

#include "platform/services/wait_cursor.h"

namespace captrix {

// The wait cursor while it lives, then the region window's own cursor
// again (`restore`, which must outlive it; empty restores nothing more).
class RestoringWaitCursor {
 public:
  explicit RestoringWaitCursor(const std::function<void()>& restore) : restore_(restore) {}
  RestoringWaitCursor(const RestoringWaitCursor&) = delete;
  RestoringWaitCursor& operator=(const RestoringWaitCursor&) = delete;
  ~RestoringWaitCursor() {
    wait_.reset();
    if (restore_) {
      restore_();
    }
  }

 private:
  const std::function<void()>& restore_;
  std::optional<WaitCursor> wait_{std::in_place};
};

}  // namespace captrix
