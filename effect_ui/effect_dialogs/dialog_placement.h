#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

namespace captrix {

// Where an effect dialog opens.
struct EffectDialogPlacement {
  QSize screen;  // the primary screen's size
  QSize dialog;  // the dialog's size
  // The opener's window rectangle (right and bottom exclusive).
  int parent_left = 0;
  int parent_top = 0;
  int parent_right = 0;
  int parent_bottom = 0;
  int index = 0;  // the opener's line of the effect, for the cascade
  std::int32_t stored_x = 0;
  std::int32_t stored_y = 0;
};

// The dialog's top-left corner. A dialog never placed before (a stored
// coordinate of 0x7FFF) opens beside its opener on the side with more room,
// 30 pixels lower per line of the opener; one placed before opens where it
// stood. Either way it is pulled back onto the screen.
QPoint PlaceEffectDialog(const EffectDialogPlacement& placement);

// The placement word's radio buttons: the width button (5702-5705) and the
// height button (5706-5709) of `word`.
struct PlacementButtons {
  int width_button;
  int height_button;
};
PlacementButtons PlacementButtonsOf(std::int32_t word);

// The placement word of the checked buttons (null: none checked in that
// group, which adds nothing).
std::uint8_t PlacementWordOf(std::optional<int> width_button, std::optional<int> height_button);

}  // namespace captrix
