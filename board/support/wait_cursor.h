#pragma once

#include <functional>

#include "platform/services/ui_hooks.h"

namespace captrix {

// The wait cursor while it lives, then the region window's own cursor
// again (`restore`, which must outlive it; empty restores nothing more).
class WaitCursor {
 public:
  explicit WaitCursor(const std::function<void()>& restore) : restore_(restore) {
    Ui().SetWaitCursor(true);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() {
    Ui().SetWaitCursor(false);
    if (restore_) {
      restore_();
    }
  }

 private:
  const std::function<void()>& restore_;
};

}  // namespace captrix
