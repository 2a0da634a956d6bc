#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/tool_dialogs/tool_show_rules.h"

namespace captrix {

// The one window of a tool that exists at most once, as its module keeps
// it: made on the first show, forgotten when its window goes. `Dialog` is a
// TStdToolDialog. User-interface thread only.
template <typename Dialog>
class SingleToolWindow {
 public:
  Dialog* Get() const { return open_.data(); }
  // Forgets `dialog` when it is the open one.
  void Forget(const Dialog* dialog) {
    if (open_.data() == dialog) {
      open_ = nullptr;
    }
  }

  // Shows the window for `client` (may be null). The caller's value is
  // taken (`has_value` and the show rules of TakesPassedValue): a missing
  // window is made by `make(take)` and set up; an open one is given the
  // value by `apply(dialog)` when it takes it. The client joins the list;
  // bit 0 of `flags` shows the window normally and activated (beside the
  // client's dialog rather than over it), else minimised.
  template <typename Make, typename Apply>
  Dialog* Show(QWidget* client, int flags, bool has_value, Make make, Apply apply) {
    const bool take = has_value && TakesPassedValue(flags, open_.data());
    if (open_.isNull()) {
      Dialog* dialog = make(take);
      open_ = dialog;
      dialog->Create();
    } else if (take) {
      apply(*open_);
    }
    open_->ShowForClient(client, flags);
    return open_.data();
  }

  // Takes `client` off the open window's list.
  void RemoveClient(QWidget* client) {
    if (!open_.isNull()) {
      open_->RemoveClient(client);
    }
  }

 private:
  QPointer<Dialog> open_;
};

}  // namespace captrix
