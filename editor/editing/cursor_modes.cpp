/*
 * Maps a cursor mode to the cursor shown and to the string id of its status-bar hint. A mode is
 * either a hit code of the item under the pointer or one of the region window's own modes.
 * KnownCursorMode reuses the cursor table to tell which modes mean something.
 */
#include "editor/editing/cursor_modes.h"

#include "document/tree/selection_frame.h"
#include "resources/string_ids.h"

namespace captrix {

std::int32_t KnownCursorMode(std::int32_t mode) {
  // A mode is kept when it gets a cursor other than the plain arrow, which only the default case
  // gives, or when it is kNothing itself. For example, a mode no case lists becomes 0, while
  // kSelectedTextBox, which gets the text beam, stays.
  return CursorOfMode(mode) == CursorId::kSystemArrow && mode != cursor_mode::kNothing ? 0 : mode;
}

CursorId CursorOfMode(std::int32_t mode) {
  switch (mode) {
    case hit_code::kTextBox:
      return ResourceCursor(24005);
    case hit_code::kObject:
    case hit_code::kSelectedObject:
      return ResourceCursor(24006);
    case hit_code::kGroup:
    case hit_code::kSelectedGroup:
      return ResourceCursor(24019);
    case cursor_mode::kBusy:
      return CursorId::kSystemWait;
    case cursor_mode::kMove:
      return ResourceCursor(24010);
    case cursor_mode::kCreate:
      return CursorId::kSystemCross;
    case kZoomInCursor:
      return ResourceCursor(24015);
    case kZoomOutCursor:
      return ResourceCursor(24016);
    case kZoomLimitCursor:
      return ResourceCursor(24017);
    case hit_code::kTop:
    case hit_code::kBottom:
      return ResourceCursor(24012);
    case hit_code::kTopRight:
    case hit_code::kBottomLeft:
      return ResourceCursor(24014);
    case hit_code::kRight:
    case hit_code::kLeft:
      return ResourceCursor(24011);
    case hit_code::kBottomRight:
    case hit_code::kTopLeft:
      return ResourceCursor(24013);
    case 33:
      return ResourceCursor(24003);
    case 34:
      return ResourceCursor(24004);
    case hit_code::kSelectedTextBox:
      return CursorId::kSystemTextBeam;
    default:
      return CursorId::kSystemArrow;
  }
}

int HintOfMode(std::int32_t mode, bool magnified, bool ctrl) {
  switch (mode) {
    case hit_code::kTextBox:
    case hit_code::kObject:
    case hit_code::kGroup:
      return ids::kClickToSelectHint;
    case cursor_mode::kMove:
      return ids::kMoveHint;
    case cursor_mode::kCreate:
      return ids::kCreateHint;
    case kZoomInCursor:
      return ids::kZoomDragHint;
    case kZoomOutCursor:
      return ids::kZoomCtrlHint;
    case kZoomLimitCursor:
      // With the view magnified and Ctrl up the hint is the zoom-out one; with Ctrl down, or with
      // the view not magnified, it is the zoom-in one.
      return magnified && !ctrl ? ids::kZoomLimitOutHint : ids::kZoomLimitInHint;
    case hit_code::kSelectedObject:
    case hit_code::kSelectedTextBox:
      return ids::kEffectsListHint;
    case hit_code::kSelectedGroup:
      return ids::kLocalMenuHint;
    default:
      // Modes without their own case get the sizing hint when IsHandle accepts them, and 0
      // otherwise, which clears the status line.
      return hit_code::IsHandle(mode) ? ids::kSizeHint : 0;
  }
}

}  // namespace captrix
