#pragma once

#include <cstdint>

namespace captrix {

// One part of an effect dialog that edits one more group of the effect's
// parameters (or a kind's own controls). The dialog offers each message to
// its kind's own part first, then to its add-ons in order, then handles it
// itself. User-interface thread only.
class EffectAddon {
 public:
  virtual ~EffectAddon() = default;

  // Fills the part's controls from the effect (after the common ones).
  virtual void Setup() {}
  // An edit of the dialog changed its value (WM_USER+96); true when the
  // part handled it.
  virtual bool EditChanged(int /*id*/) { return false; }
  // A parameter box or a tool window's notice; true when handled.
  virtual bool Message(int /*message*/, std::uintptr_t /*wparam*/, std::intptr_t /*lparam*/) {
    return false;
  }
  // The dialog goes: the part lets its tool window go.
  virtual void Detach() {}
};

}  // namespace captrix
