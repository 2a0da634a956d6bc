#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ui_hooks.h"

namespace captrix {

// The message boxes, beeps and status texts a piece of work showed while it
// ran on a worker thread, kept for the thread that started the work to show
// afterwards, in order: a band of a render or a batch title on the worker
// pool must not reach the user interface itself. Boxes were answered with
// their default button.
class HeldMessages {
 public:
  // Shows what was held, in order, through the calling thread's hooks
  // (status texts as SetStatusText shows them).
  void Show() const;
  bool IsEmpty() const { return messages_.empty(); }
  // Appends what `other` holds.
  void Append(const HeldMessages& other);

 private:
  friend class HoldMessages;

  enum class Kind { kBox, kBeep, kStatus, kStatusBar };
  struct Message {
    Kind kind;
    std::string text;
    std::string caption;
    unsigned style = 0;  // of a box; the kind of a beep
  };

  std::vector<Message> messages_;
};

// Holds what the calling thread shows while it lives in `into`; posted
// tasks still go to the user-interface thread. Made and destroyed on that
// thread; `into` must outlive it and be read only after it is gone.
class HoldMessages {
 public:
  explicit HoldMessages(HeldMessages& into);
  ~HoldMessages();
  HoldMessages(const HoldMessages&) = delete;
  HoldMessages& operator=(const HoldMessages&) = delete;

 private:
  class Hooks;

  std::unique_ptr<Hooks> hooks_;
  UiHooks* previous_;
};

// Whether the calling thread holds its messages now.
bool HoldsMessages();

}  // namespace captrix
