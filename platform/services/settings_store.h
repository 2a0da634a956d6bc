#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result_codes.h"

namespace captrix {

// A stored string is read into a buffer of this many bytes, its terminator
// included; a longer string reads as absent.
inline constexpr std::size_t kSettingStringBufferSize = 256;

// A typed per-user settings store: named sections holding DWORD, string and
// binary values. Stands in for the registry key under which the program keeps
// its settings. A read of a value stored with another type finds nothing.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // Opens `section`, creating it when it does not exist: 0, or the failure
  // that selecting the section raises. A store that is always open keeps
  // this default.
  virtual HResult OpenSection(std::string_view /*section*/) { return hr::kOk; }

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

// The string value `name` of `section` as a reader with a buffer of
// kSettingStringBufferSize bytes gets it: absent when it does not fit.
std::optional<std::string> ReadBoundedString(const SettingsStore& store, std::string_view section,
                                             std::string_view name);

// The store the program reads its settings from; null until start-up
// installs one (and in tests that do not care about settings).
SettingsStore* InstalledSettingsStore();

// Makes `store` the process-wide store (null removes it). The caller keeps
// ownership and must keep the store alive while it is installed.
void InstallSettingsStore(SettingsStore* store);

}  // namespace captrix
