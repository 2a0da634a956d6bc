#pragma once

#include <functional>

namespace captrix {

// The context-help mode of the application and the F1 key's part in it:
// F1 opens the help index, Shift+F1 enters the mode in which the next
// command opens help on its id instead of running, Escape leaves it; F1 on
// a highlighted menu item opens that item's topic. A command is turned into
// help only in the mode or while F1 is down. The key's release can miss the
// program (a modal window that opened meanwhile blocks the window it goes
// to, or another program has the keyboard): the key then counts as released,
// so that a lost release never leaves every command turned into help. A key
// held down repeats: only its first press asks for help, however long it is
// held and however late the program sees the repeats. User-interface thread
// only.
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
  // Whether F1 is down, as far as the program can tell.
  bool F1Down() const { return f1_down_; }

  // F1 went down at `time`, its key event's time stamp (0: not known):
  // false when that is no new press but the key held down, which asks for
  // nothing (consumed) and counts as down: a press at the time of the last
  // release (the key's repeat, which on X releases the key and presses it
  // again at one time), or any press while help is being shown (its box up,
  // or about to be). True: the press goes on to F1Pressed or
  // F1PressedInMenu.
  bool NewF1Press(unsigned long time);
  // F1 went down (a new press) in a window whose own topic is `topic` (0:
  // none): with Shift enters the mode, else opens that topic, or the index
  // without one. Consumed.
  void F1Pressed(bool shift, unsigned topic = 0);
  // F1 went down (Shift or not) in an open menu whose highlighted item is
  // command `id` (0: no command item is highlighted). The menus are closed
  // already; the item's topic opens, or the index without one, and the mode
  // ends: nothing is left pending. Consumed.
  void F1PressedInMenu(int id);
  // F1 came up at `time` (0: not known).
  void F1Released(unsigned long time = 0);
  // F1's release may not reach the program: the key counts as released.
  void F1ReleaseMayBeLost();
  // Escape pressed: true (consumed) when it left the mode.
  bool EscapePressed();
  // A command about to run: true (consumed) when it opened help instead,
  // which it does in the mode (which then ends) or while F1 is down.
  bool CommandChosen(int id);

 private:
  void SetMode(bool on);
  // Runs `action`, during which help is being shown.
  void Showing(const std::function<void()>& action);

  Actions actions_;
  bool in_mode_ = false;
  bool f1_down_ = false;
  bool showing_ = false;
  unsigned long last_release_time_ = 0;
};

}  // namespace captrix
