/*
 * Computes where an effect dialog opens, and converts between a placement word and its two radio
 * button ids. Bit n of the low nibble stands for width button 5702+n, and bit n of the high nibble
 * for height button 5706+n.
 */
#include "effect_ui/effect_dialogs/dialog_placement.h"

#include "engine/effects/effect.h"

namespace captrix {
namespace {

// `value` moved back so that `extent` pixels from it fit into `limit`.
int OnScreen(int value, int extent, int limit) {
  if (value < 0) {
    return 0;
  }
  // Example: value 1000, extent 300 and limit 1080 give 780.
  if (value + extent > limit) {
    return limit - extent;
  }
  return value;
}

}  // namespace

QPoint PlaceEffectDialog(const EffectDialogPlacement& p) {
  const int screen_w = p.screen.width();
  const int screen_h = p.screen.height();
  const int w = p.dialog.width();
  const int h = p.dialog.height();
  if (p.stored_x == kUnplacedDialog || p.stored_y == kUnplacedDialog) {
    int x = 0;
    // Right of the opener when the left margin is smaller: with a 1920-wide screen, an opener
    // spanning 100 to 900 and a width of 400, x is 900.
    if (p.parent_left < screen_w - p.parent_right) {
      x = screen_w - p.parent_right < w ? screen_w - w : p.parent_right;
    } else {
      x = p.parent_left < w ? 0 : p.parent_left - w;
    }
    const int y = OnScreen(p.parent_top + 30 * p.index, h, screen_h);
    return {x, y};
  }
  return {OnScreen(p.stored_x, w, screen_w), OnScreen(p.stored_y, h, screen_h)};
}

PlacementButtons PlacementButtonsOf(std::int32_t word) {
  int width_button = 5703;
  // Only a single set bit picks its button; 0, 2 or several bits, such as 0x03, give the default
  // 5703.
  switch (word & 0x0F) {
    case 1:
      width_button = 5702;
      break;
    case 4:
      width_button = 5704;
      break;
    case 8:
      width_button = 5705;
      break;
    default:
      break;
  }
  int height_button = 5707;
  switch (word & 0xF0) {
    case 0x10:
      height_button = 5706;
      break;
    case 0x40:
      height_button = 5708;
      break;
    case 0x80:
      height_button = 5709;
      break;
    default:
      break;
  }
  return {width_button, height_button};
}

std::uint8_t PlacementWordOf(std::optional<int> width_button, std::optional<int> height_button) {
  int word = 0;
  if (width_button && *width_button >= 5702 && *width_button <= 5705) {
    // Example: 5704 sets 0x04, and height button 5707 sets 0x20.
    word |= 1 << (*width_button - 5702);
  }
  if (height_button && *height_button >= 5706 && *height_button <= 5709) {
    word |= 0x10 << (*height_button - 5706);
  }
  return static_cast<std::uint8_t>(word);
}

}  // namespace captrix
