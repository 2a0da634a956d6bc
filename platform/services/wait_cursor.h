#pragma once

#include "platform/services/ui_hooks.h"

namespace captrix {

// Shows the wait cursor for its lifetime (through the installed UI hooks).
// User-interface thread only.
class WaitCursor {
 public:
  WaitCursor() { Ui().SetWaitCursor(true); }
  ~WaitCursor() { Ui().SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace captrix
