#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace captrix {

// The least the help window is made, frame included, when it is made
// smaller to fit beside the window it explains: a column of the page, or a
// strip of it, still readable. (Its own minimum size may be more.) On an
// 800x600 screen an effect's dialog beside its Effects List (the list in
// the middle, the dialog pushed over it by the screen's right edge) leaves
// a column of this width at the left, and a dialog in the middle a wider
// one beside it: the help fits there rather than cover the list.
inline constexpr int kHelpMinimumWidth = 216;
inline constexpr int kHelpMinimumHeight = 200;

// A width and a height in pixels.
struct HelpSize {
  int width = 0;
  int height = 0;
};

// The controls of the windows the help may have to cover, by window.
struct HelpControls {
  std::vector<Rect> explained;
  std::vector<Rect> owners;
  // Of the tool windows and the main window's menus and toolbars.
  std::vector<Rect> others;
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
  // The modal dialogs the explained window belongs to, the nearest first
  // (the Effects List of an effect's dialog): kept clear after it.
  std::vector<Rect> owners;
  // The help window's size where there is room: the person's, or its own.
  HelpSize wanted;
  // The least it is made to fit beside (kHelpMinimum..., or its own
  // minimum where that is more).
  HelpSize least;
  // The screen's available area.
  Rect screen;
  // The tool windows shown: kept clear after the owners.
  std::vector<Rect> tools = {};
  // The windows worked in within the `open` part (the regions' windows
  // of the main window's work area): kept clear after the tool windows,
  // the help made as large as the room they leave there.
  std::vector<Rect> in_use = {};
  // What a person works with: every button, field and title bar of the
  // explained window, of its owners, and of the tool windows with the main
  // window's menu bar and toolbars. Where the help must cover one of these
  // windows, it covers the fewest of its controls.
  HelpControls controls = {};
};

// The help window's outer rectangle, always wholly on the screen (as far
// as the screen holds its least size). It keeps clear of, in this order,
// the explained window, its owners and the tool windows: free room at the
// wanted size first, then free room made smaller (down to the least size,
// the most of it kept), and only then a place that covers the least of
// them, in that order, never a row of buttons (ButtonRowOf) of the explained window or
// of an owner where any place spares them. The explained window's `open`
// part is covered only where no room beside it is left, and then in its
// largest room clear of the tool windows and the windows in use there,
// made as large as that room. Where it must cover the explained window, an
// owner or a tool window, it covers the fewest of that one's controls
// (`controls`) before the least of its area. Of places alike,
// the one nearest the explained window, then on its right, left, below or
// above, level with it.
Rect PlaceHelp(const HelpPlacement& placement);

}  // namespace captrix
