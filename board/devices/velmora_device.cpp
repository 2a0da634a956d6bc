/*
 * Holds the still-image size and alignment helpers and the lookup of the current device as a
 * VelmoraDevice.
 */
#include "board/devices/velmora_device.h"

namespace captrix {

std::uint32_t ImageByteCount(std::int32_t width, std::int32_t height) {
  // The product is taken in 32 bits; for example, 720 by 576 gives 1,658,880.
  return static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4U;
}

std::int32_t AlignedOffset(std::uint32_t code, std::int32_t region_length,
                           std::int32_t accepted_length, std::int32_t scroll_position) {
  if (accepted_length >= region_length) {
    return 0;
  }
  switch (code) {
    case kAlignAsScroll:
      return scroll_position;
    case kAlignCentre:
    case 4:  // an older settings value, shown and used as centre
      // For example, region 1000 and accepted 720 give 140.
      return (region_length - accepted_length) / 2;
    case kAlignEnd:
      return region_length - accepted_length;
    default:
      return 0;
  }
}

void VelmoraDevice::AddSettingsPage(TEPropertySheet& /*sheet*/, int* /*index_cell*/) {}

VelmoraDevice* CurrentVelmoraDevice() {
  // Also null when the current board device is of another type.
  return dynamic_cast<VelmoraDevice*>(CurrentBoardDevice());
}

}  // namespace captrix
