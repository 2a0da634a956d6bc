#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace captrix {

// A typed per-user settings store: named sections holding DWORD, string and
// binary values. Stands in for the registry key under which the program keeps
// its settings. A read of a value stored with another type finds nothing.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::optional<std::uint32_t> ReadDword(std::string_view section,
                                                 std::string_view name) const = 0;
  virtual std::optional<std::string> ReadString(std::string_view section,
                                                std::string_view name) const = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view section,
                                                              std::string_view name) const = 0;

  virtual void WriteDword(std::string_view section, std::string_view name, std::uint32_t value) = 0;
  virtual void WriteString(std::string_view section, std::string_view name,
                           std::string_view value) = 0;
  virtual void WriteBinary(std::string_view section, std::string_view name,
                           const std::vector<std::uint8_t>& value) = 0;
};

// The store the program reads its settings from; null until start-up
// installs one (and in tests that do not care about settings).
SettingsStore* InstalledSettingsStore();

// Makes `store` the process-wide store (null removes it). The caller keeps
// ownership and must keep the store alive while it is installed.
void InstallSettingsStore(SettingsStore* store);

}  // namespace captrix
