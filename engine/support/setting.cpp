/*
 * Reads and writes one declared key straight through the installed store, naming its section each
 * time, so the current section of settings.cpp is never used. Without a store, reads give the
 * key's default and writes do nothing. The signed calls reinterpret the same 32 bits.
 */
#include "engine/support/setting.h"

#include "platform/services/settings_store.h"

namespace captrix {

std::uint32_t ReadSetting(const Setting<std::uint32_t>& setting) {
  const SettingsStore* store = InstalledSettingsStore();
  if (store == nullptr) {
    return setting.default_value;
  }
  // When the store gives no value, value_or returns the default instead.
  return store->ReadDword(setting.section, setting.name).value_or(setting.default_value);
}

std::string ReadSetting(const Setting<std::string_view>& setting) {
  const SettingsStore* store = InstalledSettingsStore();
  if (store == nullptr) {
    return std::string(setting.default_value);
  }
  // A text that ReadBoundedString does not return falls back to the default as well.
  return ReadBoundedString(*store, setting.section, setting.name)
      .value_or(std::string(setting.default_value));
}

std::vector<std::uint8_t> ReadSetting(const Setting<SettingBytes>& setting) {
  const SettingsStore* store = InstalledSettingsStore();
  // value stays empty when there is no store, so one fallback serves both cases.
  std::optional<std::vector<std::uint8_t>> value;
  if (store != nullptr) {
    value = store->ReadBinary(setting.section, setting.name);
  }
  if (!value) {
    // The default span is copied into a new vector; an empty default gives an empty vector.
    return {setting.default_value.begin(), setting.default_value.end()};
  }
  return *std::move(value);
}

std::int32_t ReadSignedSetting(const Setting<std::uint32_t>& setting) {
  // A stored 0xFFFFFFFF reads as -1.
  return static_cast<std::int32_t>(ReadSetting(setting));
}

bool IsSettingStored(const Setting<std::uint32_t>& setting) {
  const SettingsStore* store = InstalledSettingsStore();
  // Only the presence of a value counts, so a stored 0 is still stored.
  return store != nullptr && store->ReadDword(setting.section, setting.name).has_value();
}

bool IsSettingStored(const Setting<std::string_view>& setting) {
  const SettingsStore* store = InstalledSettingsStore();
  return store != nullptr && ReadBoundedString(*store, setting.section, setting.name).has_value();
}

bool IsSettingStored(const Setting<SettingBytes>& setting) {
  const SettingsStore* store = InstalledSettingsStore();
  return store != nullptr && store->ReadBinary(setting.section, setting.name).has_value();
}

void WriteSetting(const Setting<std::uint32_t>& setting, std::uint32_t value) {
  if (SettingsStore* store = InstalledSettingsStore()) {
    store->WriteDword(setting.section, setting.name, value);
  }
}

void WriteSetting(const Setting<std::string_view>& setting, std::string_view value) {
  if (SettingsStore* store = InstalledSettingsStore()) {
    store->WriteString(setting.section, setting.name, value);
  }
}

void WriteSetting(const Setting<SettingBytes>& setting, SettingBytes value) {
  if (SettingsStore* store = InstalledSettingsStore()) {
    // The store takes a vector, so the span's bytes are copied into one.
    store->WriteBinary(setting.section, setting.name, {value.begin(), value.end()});
  }
}

void WriteSignedSetting(const Setting<std::uint32_t>& setting, std::int32_t value) {
  // -1 is stored as 0xFFFFFFFF, which ReadSignedSetting turns back into -1.
  WriteSetting(setting, static_cast<std::uint32_t>(value));
}

}  // namespace captrix
