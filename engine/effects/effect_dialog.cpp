#include "engine/effects/effect_dialog.h"

namespace captrix {
namespace {

// Installed at start-up on the user-interface thread, before any dialog opens.
EffectDialogFactory* g_factory = nullptr;

}  // namespace

EffectDialogFactory* InstalledEffectDialogFactory() {
  return g_factory;
}

void InstallEffectDialogFactory(EffectDialogFactory* factory) {
  g_factory = factory;
}

}  // namespace captrix
