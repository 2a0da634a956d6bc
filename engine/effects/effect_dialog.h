#pragma once

#include <cstdint>
#include <memory>

#include "platform/services/ui_hooks.h"

namespace captrix {

class TLBaseEffect;

// The handle through which an effect reaches its edit dialog window. The
// effect editors implement it; the engine only creates, shows, hides and
// closes the window through it. Destroying the handle leaves the window as
// it is: whoever owns the effect closes the dialog first.
class EffectDialog {
 public:
  virtual ~EffectDialog() = default;

  // Creates the window; false when it cannot be made.
  virtual bool Create() = 0;
  // Shows the window normally, activates it and gives it the keyboard focus.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Sends the window the close message.
  virtual void Close() = 0;
};

// What an effect kind asks for when it makes its edit dialog.
struct EffectDialogRequest {
  TLBaseEffect& effect;  // edited in place
  std::uint32_t kind;    // the effect's kind code: which dialog class
  int resource_id;       // the dialog resource
  const char* title;     // the effect's name
  WindowHandle parent;   // the three arguments OpenDialog received,
  WindowHandle preview;  // passed on unchanged; the preview may be null
  int cascade_index;
};

// Makes the edit dialogs of the effect kinds. The effect editors install
// one at start-up; without one no effect has a dialog.
class EffectDialogFactory {
 public:
  virtual ~EffectDialogFactory() = default;
  // The dialog object for the request (its window not created yet), or
  // null when the kind has none.
  virtual std::unique_ptr<EffectDialog> MakeEffectDialog(const EffectDialogRequest& request) = 0;
};

// The installed factory, or null.
EffectDialogFactory* InstalledEffectDialogFactory();
// Installs `factory` (null removes it). The caller keeps ownership and keeps
// it alive while installed.
void InstallEffectDialogFactory(EffectDialogFactory* factory);

}  // namespace captrix
