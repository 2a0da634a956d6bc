#pragma once

#include <array>
#include <cstdint>

namespace captrix {

// The texture window's placement radio buttons and the texture flags they
// stand for: the horizontal group sets bits 0-2, the vertical group bits
// 4-6.
struct PlacementRadio {
  int id;
  std::uint32_t flags;
};
inline constexpr std::array<PlacementRadio, 5> kHorizontalRadios = {
    {{6905, 1}, {6906, 2}, {6907, 3}, {6908, 5}, {6909, 4}}};
inline constexpr std::array<PlacementRadio, 5> kVerticalRadios = {
    {{6910, 0x10}, {6911, 0x20}, {6912, 0x30}, {6913, 0x50}, {6914, 0x40}}};

// The radios that `flags` check, one of each group: a horizontal value
// without a radio checks "Horizontal Left", a vertical one "Vertical Top".
struct CheckedRadios {
  int horizontal;
  int vertical;
};
CheckedRadios RadiosOfFlags(std::uint32_t flags);

// The flags of the checked radios (0 for an id of neither group, or 0).
std::uint32_t FlagsOfRadios(int horizontal, int vertical);

}  // namespace captrix
