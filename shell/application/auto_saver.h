#pragma once

#include <functional>

namespace captrix {

// The idle auto-save: when it is on and at least the period has passed
// since the last pass, saves every modified document. A pass never starts
// inside another (a save may open a dialog whose event loop idles too).
// User-interface thread only.
class AutoSaver {
 public:
  // Saves the modified regions, then the modified collections.
  explicit AutoSaver(std::function<void()> save_modified) : save_(std::move(save_modified)) {}

  // Starts the period at `now` (seconds).
  void Start(double now) { last_pass_ = now; }
  // An idle moment at `now` (seconds) with the current settings; true when
  // a pass ran.
  bool Tick(double now, bool auto_save_on, int period_minutes);

 private:
  std::function<void()> save_;
  double last_pass_ = 0;
  bool saving_ = false;
};

}  // namespace captrix
