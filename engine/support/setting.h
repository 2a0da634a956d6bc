#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace captrix {

// A stored setting: its section, its name and the value that stands in when
// it is absent, of another type, or no store is installed. Each key is
// declared once, as a constant beside the code that uses it, so that
// `grep -rn 'Setting<'` lists every key the program stores:
//
//   inline constexpr Setting<std::uint32_t> kGridSize{"TRANSPARENCY", "GridSize", 8};
//
// T is std::uint32_t (a DWORD), std::string_view (a string; reads give a
// std::string, and one of 256 bytes or more reads as the default) or SettingBytes (a binary value;
// its default is empty).
template <typename T>
struct Setting {
  std::string_view section;
  std::string_view name;
  T default_value{};
};

using SettingBytes = std::span<const std::uint8_t>;

// Each call opens the setting's section, acts and closes it again; the
// current section of the section calls (settings.h) is left alone.
std::uint32_t ReadSetting(const Setting<std::uint32_t>& setting);
std::string ReadSetting(const Setting<std::string_view>& setting);
std::vector<std::uint8_t> ReadSetting(const Setting<SettingBytes>& setting);

// A DWORD that holds a signed value (a position, a font size): its two's
// complement, as the store keeps it.
std::int32_t ReadSignedSetting(const Setting<std::uint32_t>& setting);

// True when the value is stored with the setting's type.
bool IsSettingStored(const Setting<std::uint32_t>& setting);
bool IsSettingStored(const Setting<std::string_view>& setting);
bool IsSettingStored(const Setting<SettingBytes>& setting);

// Nothing is written while no store is installed.
void WriteSetting(const Setting<std::uint32_t>& setting, std::uint32_t value);
void WriteSetting(const Setting<std::string_view>& setting, std::string_view value);
void WriteSetting(const Setting<SettingBytes>& setting, SettingBytes value);
void WriteSignedSetting(const Setting<std::uint32_t>& setting, std::int32_t value);

}  // namespace captrix
