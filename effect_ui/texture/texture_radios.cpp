/*
 * Converts between texture placement flags and radio ids using the tables in texture_radios.h.
 * RadiosOfFlags masks bits 0-2 and 4-6 and looks up each group, and FlagsOfRadios ORs back the
 * flags of the two ids.
 */
#include "effect_ui/texture/texture_radios.h"

namespace captrix {
namespace {

template <std::size_t N>
int RadioOf(const std::array<PlacementRadio, N>& radios, std::uint32_t flags) {
  for (const PlacementRadio& radio : radios) {
    if (radio.flags == flags) {
      return radio.id;
    }
  }
  // Example: for 0x26, the horizontal value 6 has no entry, so this returns 6905; the vertical
  // 0x20 finds 6911.
  return radios.front().id;
}

template <std::size_t N>
std::uint32_t FlagsOf(const std::array<PlacementRadio, N>& radios, int id) {
  for (const PlacementRadio& radio : radios) {
    if (radio.id == id) {
      return radio.flags;
    }
  }
  return 0;
}

}  // namespace

CheckedRadios RadiosOfFlags(std::uint32_t flags) {
  return {RadioOf(kHorizontalRadios, flags & 7), RadioOf(kVerticalRadios, flags & 0x70)};
}

std::uint32_t FlagsOfRadios(int horizontal, int vertical) {
  return FlagsOf(kHorizontalRadios, horizontal) | FlagsOf(kVerticalRadios, vertical);
}

}  // namespace captrix
