/*
 * Holds the installed store as an atomic pointer it does not own, and reads strings as a
 * fixed-size buffer would.
 */
#include "platform/services/settings_store.h"

#include <atomic>

namespace captrix {
namespace {
std::atomic<SettingsStore*> g_store{nullptr};
}  // namespace

std::optional<std::string> ReadBoundedString(const SettingsStore& store, std::string_view section,
                                             std::string_view name) {
  std::optional<std::string> text = store.ReadString(section, name);
  // Example: with a 256-byte buffer, a 255-byte string fits with its terminator, while a 256-byte
  // one reads as absent.
  if (text && text->size() >= kSettingStringBufferSize) {
    return std::nullopt;
  }
  return text;
}

SettingsStore* InstalledSettingsStore() {
  return g_store.load();
}

void InstallSettingsStore(SettingsStore* store) {
  g_store.store(store);
}

}  // namespace captrix
