#include "shell/help/context_help.h"

namespace captrix {

void ContextHelp::F1Pressed(bool shift) {
  // Down before help opens: opening it may run a message box, during which
  // the release comes or is known lost.
  f1_down_ = true;
  if (shift) {
    SetMode(true);
  } else if (actions_.show_index) {
    actions_.show_index();
  }
}

void ContextHelp::F1PressedInMenu(int id) {
  f1_down_ = true;
  SetMode(false);
  if (id > 0) {
    if (actions_.show_context) {
      actions_.show_context(static_cast<unsigned>(id));
    }
  } else if (actions_.show_index) {
    actions_.show_index();
  }
}

void ContextHelp::F1Released() {
  f1_down_ = false;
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
