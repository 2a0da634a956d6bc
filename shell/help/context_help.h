#pragma once

#include <functional>

namespace captrix {

// The context-help mode of the application: F1 opens the help index,
// Shift+F1 enters the mode in which the next command opens help on its id
// instead of running, Escape leaves it. User-interface thread only.
class ContextHelp {
 public:
  // How help is opened: the index, or the topic of a context id.
  struct Actions {
    std::function<void()> show_index;
    std::function<void(unsigned id)> show_context;
    // Called when the mode starts and ends, to set the cursor.
    std::function<void(bool on)> mode_changed;
  };

  explicit ContextHelp(Actions actions) : actions_(std::move(actions)) {}

  bool InMode() const { return in_mode_; }

  // F1 pressed: with Shift enters the mode, else opens the index. Consumed.
  void F1Pressed(bool shift);
  // Escape pressed: true (consumed) when it left the mode.
  bool EscapePressed();
  // A command about to run: true (consumed) when it opened help instead,
  // which it does in the mode or while F1 is held down.
  bool CommandChosen(int id, bool f1_held);

 private:
  void SetMode(bool on);

  Actions actions_;
  bool in_mode_ = false;
};

}  // namespace captrix
