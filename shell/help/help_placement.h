#pragma once

#include "engine/core/geometry.h"

namespace captrix {

// The least the help window is made, frame included, when it is made
// smaller to fit beside the window it explains: a column of the page, or a
// strip of it, still readable. (Its own minimum size may be more.) A dialog
// in the middle of an 800x600 screen leaves a column of this width beside
// it.
inline constexpr int kHelpMinimumWidth = 240;
inline constexpr int kHelpMinimumHeight = 200;

// A width and a height in pixels.
struct HelpSize {
  int width = 0;
  int height = 0;
};

// What the help window is placed by. Every rectangle is an outer one,
// frame included.
struct HelpPlacement {
  // The window the help explains.
  Rect explained;
  // The part of `explained` the help may cover where it cannot go beside
  // it: the main window's work area, below its menu bar and toolbars.
  // Empty: none.
  Rect open;
  // A window kept clear as well where the sides leave a choice: the dialog
  // the explained one belongs to. Empty: none.
  Rect owner;
  // The help window's size where there is room: the person's, or its own.
  HelpSize wanted;
  // The least it is made to fit beside (kHelpMinimum..., or its own
  // minimum where that is more).
  HelpSize least;
  // The screen's available area.
  Rect screen;
};

// The help window's outer rectangle, always wholly on the screen (as far
// as the screen holds its least size). Beside the explained window, on
// its right, left, below or above, at the wanted size where a side has
// room for it; else made smaller across a side's room, down to the least
// size. Of the sides that hold it, the one covering the least of the
// owner, then the one keeping the most of it, then the first. Else within
// `open`; else at the least size where it covers the least of the
// explained window (outside `open`), its row of buttons at the bottom
// first.
Rect PlaceHelp(const HelpPlacement& placement);

}  // namespace captrix
