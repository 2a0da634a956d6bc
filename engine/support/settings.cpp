/*
 * Keeps one current section in process-wide state. SelectSettingsSection records the name and
 * marks the section open only once the store has opened it. Each value call goes through
 * OpenStore, which gives a store only while a section is open, so otherwise reads return their
 * defaults and writes are dropped. Closing clears the open mark but keeps the name.
 */
#include "engine/support/settings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/settings_store.h"

namespace captrix {
namespace {

// The section the value calls act on (none while closed) and the name the
// last selection remembered; used on the user-interface thread only.
std::optional<std::string> g_current_section;
// The name survives a close and a failed selection, so CurrentSettingsSectionName reports the last
// name asked for.
std::string g_section_name = "DEFAULTS";

// The store and section to act on, when a section is open and a store is
// installed.
SettingsStore* OpenStore() {
  return g_current_section ? InstalledSettingsStore() : nullptr;
}

}  // namespace

void SelectSettingsSection(std::string_view section) {
  // The section is closed before opening starts, so a throw below leaves it closed.
  g_current_section.reset();
  g_section_name = std::string(section);
  // With no store installed the section is still marked open; OpenStore then finds no store, so
  // reads give defaults.
  if (SettingsStore* store = InstalledSettingsStore()) {
    const HResult result = store->OpenSection(section);
    if (Failed(result)) {
      throw SettingsFailure(result);
    }
  }
  // This is reached only when opening succeeded or there is no store.
  g_current_section = g_section_name;
}

void CloseSettingsSection() {
  g_current_section.reset();
}

std::string_view CurrentSettingsSectionName() {
  return g_section_name;
}

std::uint32_t GetSettingInt(std::string_view name, std::uint32_t default_value) {
  const SettingsStore* store = OpenStore();
  if (store == nullptr) {
    return default_value;
  }
  // OpenStore returns a store only while g_current_section holds a name, so dereferencing it here
  // is sound.
  return store->ReadDword(*g_current_section, name).value_or(default_value);
}

void SetSettingInt(std::string_view name, std::uint32_t value) {
  if (SettingsStore* store = OpenStore()) {
    store->WriteDword(*g_current_section, name, value);
  }
}

std::string GetSettingString(std::string_view name, std::string_view default_value) {
  const SettingsStore* store = OpenStore();
  if (store == nullptr) {
    return std::string(default_value);
  }
  return ReadBoundedString(*store, *g_current_section, name).value_or(std::string(default_value));
}

void SetSettingString(std::string_view name, std::string_view value) {
  if (SettingsStore* store = OpenStore()) {
    store->WriteString(*g_current_section, name, value);
  }
}

std::uint32_t GetSettingBinary(std::string_view name, std::span<std::uint8_t> buffer,
                               std::size_t& size) {
  const SettingsStore* store = OpenStore();
  if (store == nullptr) {
    return kSettingsFailure;
  }
  const auto value = store->ReadBinary(*g_current_section, name);
  // A value larger than the buffer fails as well, and neither buffer nor size is touched.
  if (!value || value->size() > buffer.size()) {
    return kSettingsFailure;
  }
  std::copy(value->begin(), value->end(), buffer.begin());
  // A 12-byte value read into a 16-byte buffer copies 12 bytes, sets size to 12 and returns 0.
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
  // Callers can size their buffer with this before calling GetSettingBinary.
  return value->size();
}

void SetSettingBinary(std::string_view name, std::span<const std::uint8_t> value) {
  if (SettingsStore* store = OpenStore()) {
    store->WriteBinary(*g_current_section, name,
                       std::vector<std::uint8_t>(value.begin(), value.end()));
  }
}

}  // namespace captrix
