/*
 * Keeps settings in one map of variants, keyed by section and name joined with '/'. While it lives
 * it is installed as the settings store, so the program's reads and writes during a test land
 * here. Tests may seed or inspect `values` directly.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/services/settings_store.h"

namespace captrix::testing {

// A settings store in memory. Installs itself for its lifetime.
class MemorySettingsStore final : public SettingsStore {
 public:
  using Value = std::variant<std::uint32_t, std::string, std::vector<std::uint8_t>>;

  // Construction installs the store and destruction clears it; copying is deleted so only one
  // object does either.
  MemorySettingsStore() { InstallSettingsStore(this); }
  ~MemorySettingsStore() override { InstallSettingsStore(nullptr); }
  MemorySettingsStore(const MemorySettingsStore&) = delete;
  MemorySettingsStore& operator=(const MemorySettingsStore&) = delete;

  std::optional<std::uint32_t> ReadDword(std::string_view section,
                                         std::string_view name) const override {
    return Read<std::uint32_t>(section, name);
  }
  std::optional<std::string> ReadString(std::string_view section,
                                        std::string_view name) const override {
    return Read<std::string>(section, name);
  }
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view section,
                                                      std::string_view name) const override {
    return Read<std::vector<std::uint8_t>>(section, name);
  }
  void WriteDword(std::string_view section, std::string_view name, std::uint32_t value) override {
    // A write replaces whatever the key held, even a value of another type.
    values[Key(section, name)] = value;
  }
  void WriteString(std::string_view section, std::string_view name,
                   std::string_view value) override {
    values[Key(section, name)] = std::string(value);
  }
  void WriteBinary(std::string_view section, std::string_view name,
                   const std::vector<std::uint8_t>& value) override {
    values[Key(section, name)] = value;
  }

  std::map<std::string, Value> values;  // keyed "SECTION/name"

 private:
  static std::string Key(std::string_view section, std::string_view name) {
    return std::string(section) + '/' + std::string(name);
  }
  template <typename T>
  std::optional<T> Read(std::string_view section, std::string_view name) const {
    const auto it = values.find(Key(section, name));
    // A key holding another type reads as absent: a dword written under a key reads back from
    // ReadString as nullopt.
    if (it == values.end() || !std::holds_alternative<T>(it->second)) {
      return std::nullopt;
    }
    return std::get<T>(it->second);
  }
};

}  // namespace captrix::testing
