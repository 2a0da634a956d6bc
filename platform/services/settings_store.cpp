#include "platform/services/settings_store.h"

#include <atomic>

namespace captrix {
namespace {
std::atomic<SettingsStore*> g_store{nullptr};
}  // namespace

SettingsStore* InstalledSettingsStore() {
  return g_store.load();
}

void InstallSettingsStore(SettingsStore* store) {
  g_store.store(store);
}

}  // namespace captrix
