/*
 * Runs an auto-save pass once the period elapses, never nesting one pass inside another.
 */
#include "shell/application/auto_saver.h"

namespace captrix {

bool AutoSaver::Tick(double now, bool auto_save_on, int period_minutes) {
  if (!auto_save_on || saving_ || now - last_pass_ < period_minutes * 60.0) {
    return false;
  }
  saving_ = true;
  try {
    save_();
  } catch (...) {
    saving_ = false;
    throw;
  }
  saving_ = false;
  last_pass_ = now;
  return true;
}

}  // namespace captrix
