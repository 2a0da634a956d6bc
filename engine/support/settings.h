#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result_codes.h"

namespace captrix {

// The settings calls of the program: one current section at a time, values
// read from and written to the installed settings store. User-interface
// thread only: the current section is process-wide.

// Result of a failed binary read.
inline constexpr std::uint32_t kSettingsFailure = 0x80004005;

// Raised by SelectSettingsSection when the store cannot open or create the
// section; carries the store's result code.
class SettingsFailure : public std::exception {
 public:
  explicit SettingsFailure(HResult code) noexcept : code_(code) {}
  HResult Code() const noexcept { return code_; }
  const char* what() const noexcept override { return "settings section cannot be opened"; }

 private:
  HResult code_;
};

// Closes the current section, remembers `section` and opens it; later value
// calls act on it. Throws SettingsFailure when the store cannot open it;
// the section stays closed then, so reads give their defaults and writes do
// nothing.
void SelectSettingsSection(std::string_view section);
void CloseSettingsSection();
// The name remembered by the last selection ("DEFAULTS" before the first).
std::string_view CurrentSettingsSectionName();

// The DWORD value `name` of the current section, or `default_value` when it
// is absent, of another type, or no section is open.
std::uint32_t GetSettingInt(std::string_view name, std::uint32_t default_value);
void SetSettingInt(std::string_view name, std::uint32_t value);

// The string value `name` of the current section, or `default_value` when
// it is absent, not a string, longer than 255 bytes, or no section is open.
std::string GetSettingString(std::string_view name, std::string_view default_value);
void SetSettingString(std::string_view name, std::string_view value);

// Reads the binary value `name` into `buffer`; `size` receives its length.
// Returns 0, or kSettingsFailure when no section is open or the value is
// absent, not binary or larger than the buffer.
std::uint32_t GetSettingBinary(std::string_view name, std::span<std::uint8_t> buffer,
                               std::size_t& size);
// The length of the binary value `name` of the current section; none when no
// section is open or the value is absent or not binary.
std::optional<std::size_t> GetSettingBinarySize(std::string_view name);
// Writes a binary value (nothing when no section is open).
void SetSettingBinary(std::string_view name, std::span<const std::uint8_t> value);

}  // namespace captrix
