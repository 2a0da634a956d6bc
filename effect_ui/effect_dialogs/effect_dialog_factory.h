#pragma once

#include "engine/effects/effect_dialog.h"

namespace captrix {

// Makes every effect kind's edit dialog from the kinds' table. Installed
// as the effects' dialog factory for its lifetime; the application makes
// one at start-up. User-interface thread only.
class EffectDialogs final : public EffectDialogFactory {
 public:
  EffectDialogs();
  ~EffectDialogs() override;
  EffectDialogs(const EffectDialogs&) = delete;
  EffectDialogs& operator=(const EffectDialogs&) = delete;

  std::unique_ptr<EffectDialog> MakeEffectDialog(const EffectDialogRequest& request) override;
};

}  // namespace captrix
