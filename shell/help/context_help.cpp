#include "shell/help/context_help.h"

#include <QScopedValueRollback>

namespace captrix {

bool ContextHelp::NewF1Press(unsigned long time) {
  if (showing_) {
    // The box that says help is not installed takes the keys while it is
    // up, and the repeats queued before it came: none is a new question.
    return false;
  }
  if (time != 0 && time == last_release_time_) {
    // The release was the repeat's: the key is down all along.
    f1_down_ = true;
    return false;
  }
  return true;
}

void ContextHelp::F1Pressed(bool shift, unsigned topic) {
  // Down before help opens: opening it may run a message box, during which
  // the release comes or is known lost.
  f1_down_ = true;
  if (shift) {
    SetMode(true);
  } else if (topic != 0 && actions_.show_context) {
    Showing([this, topic] { actions_.show_context(topic); });
  } else if (actions_.show_index) {
    Showing(actions_.show_index);
  }
}

void ContextHelp::F1PressedInMenu(int id) {
  f1_down_ = true;
  SetMode(false);
  if (id > 0) {
    if (actions_.show_context) {
      Showing([this, id] { actions_.show_context(static_cast<unsigned>(id)); });
    }
  } else if (actions_.show_index) {
    Showing(actions_.show_index);
  }
}

void ContextHelp::F1Released(unsigned long time) {
  f1_down_ = false;
  last_release_time_ = time;
}

void ContextHelp::F1ReleaseMayBeLost() {
  f1_down_ = false;
}

bool ContextHelp::EscapePressed() {
  if (!in_mode_) {
    return false;
  }
  SetMode(false);
  return true;
}

bool ContextHelp::CommandChosen(int id) {
  if (!in_mode_ && !f1_down_) {
    return false;
  }
  SetMode(false);
  if (actions_.show_context) {
    actions_.show_context(static_cast<unsigned>(id));
  }
  return true;
}

void ContextHelp::Showing(const std::function<void()>& action) {
  const QScopedValueRollback showing(showing_, true);
  action();
}

void ContextHelp::SetMode(bool on) {
  if (in_mode_ == on) {
    return;
  }
  in_mode_ = on;
  if (actions_.mode_changed) {
    actions_.mode_changed(on);
  }
}

}  // namespace captrix
