#include "engine/support/settings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/settings_store.h"

namespace captrix {
namespace {

// The section the value calls act on; used on the user-interface thread only.
std::optional<std::string> g_current_section;

// The store and section to act on, when a section is open and a store is
// installed.
SettingsStore* OpenStore() {
  return g_current_section ? InstalledSettingsStore() : nullptr;
}

}  // namespace

void SelectSettingsSection(std::string_view section) {
  g_current_section = std::string(section);
}

void CloseSettingsSection() {
  g_current_section.reset();
}

std::uint32_t GetSettingInt(std::string_view name, std::uint32_t default_value) {
  const SettingsStore* store = OpenStore();
  if (store == nullptr) {
    return default_value;
  }
  return store->ReadDword(*g_current_section, name).value_or(default_value);
}

void SetSettingInt(std::string_view name, std::uint32_t value) {
  if (SettingsStore* store = OpenStore()) {
    store->WriteDword(*g_current_section, name, value);
  }
}

std::uint32_t GetSettingBinary(std::string_view name, std::span<std::uint8_t> buffer,
                               std::size_t& size) {
  const SettingsStore* store = OpenStore();
  if (store == nullptr) {
    return kSettingsFailure;
  }
  const auto value = store->ReadBinary(*g_current_section, name);
  if (!value || value->size() > buffer.size()) {
    return kSettingsFailure;
  }
  std::copy(value->begin(), value->end(), buffer.begin());
  size = value->size();
  return 0;
}

std::optional<std::size_t> GetSettingBinarySize(std::string_view name) {
  const SettingsStore* store = OpenStore();
  if (store == nullptr) {
    return std::nullopt;
  }
  const auto value = store->ReadBinary(*g_current_section, name);
  if (!value) {
    return std::nullopt;
  }
  return value->size();
}

void SetSettingBinary(std::string_view name, std::span<const std::uint8_t> value) {
  if (SettingsStore* store = OpenStore()) {
    store->WriteBinary(*g_current_section, name,
                       std::vector<std::uint8_t>(value.begin(), value.end()));
  }
}

}  // namespace captrix
