#include "shell/help/context_help.h"

namespace captrix {

void ContextHelp::F1Pressed(bool shift) {
  if (shift) {
    SetMode(true);
  } else if (actions_.show_index) {
    actions_.show_index();
  }
}

bool ContextHelp::EscapePressed() {
  if (!in_mode_) {
    return false;
  }
  SetMode(false);
  return true;
}

bool ContextHelp::CommandChosen(int id, bool f1_held) {
  if (!in_mode_ && !f1_held) {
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
