#pragma once

#include "document/undo/undo_store.h"

namespace captrix::testing {

// Sets the process-wide undo depth for a test and restores it afterwards.
class UndoLevelScope {
 public:
  explicit UndoLevelScope(int level) : saved_(GetUndoLevel()) { SetUndoLevel(level); }
  ~UndoLevelScope() { SetUndoLevel(saved_); }
  UndoLevelScope(const UndoLevelScope&) = delete;
  UndoLevelScope& operator=(const UndoLevelScope&) = delete;

 private:
  int saved_;
};

}  // namespace captrix::testing
