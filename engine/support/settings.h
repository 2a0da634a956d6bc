#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace captrix {

// The settings calls of the program: one current section at a time, values
// read from and written to the installed settings store.

// Result of a failed binary read.
inline constexpr std::uint32_t kSettingsFailure = 0x80004005;

// Makes `section` the current section; later value calls act on it.
void SelectSettingsSection(std::string_view section);
void CloseSettingsSection();

// The DWORD value `name` of the current section, or `default_value` when it
// is absent, of another type, or no section is open.
std::uint32_t GetSettingInt(std::string_view name, std::uint32_t default_value);
void SetSettingInt(std::string_view name, std::uint32_t value);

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
