/*
 * Turns a Qt key code and its modifiers into a ClipKeyCommand. Ctrl is checked first, then the
 * grid keys, whose targets come from KeyTarget, and finally Enter, Insert and Delete.
 */
#include "shell/collection/clip_input.h"

#include <Qt>
#include <optional>

namespace captrix {
namespace {

// The key's step through the grid, or none for another key.
std::optional<GridKey> GridKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return GridKey::kLeft;
    case Qt::Key_Right:
      return GridKey::kRight;
    case Qt::Key_Up:
      return GridKey::kUp;
    case Qt::Key_Down:
      return GridKey::kDown;
    case Qt::Key_PageUp:
      return GridKey::kPageUp;
    case Qt::Key_PageDown:
      return GridKey::kPageDown;
    case Qt::Key_Home:
      return GridKey::kHome;
    case Qt::Key_End:
      return GridKey::kEnd;
    default:
      return std::nullopt;
  }
}

}  // namespace

ClipKeyCommand KeyCommand(int key, bool ctrl, bool shift, int selected, int count, int columns,
                          int rows) {
  // Ctrl is checked first, so Ctrl with an arrow or Delete never reaches the grid.
  if (ctrl) {
    return {};
  }
  if (const std::optional<GridKey> step = GridKeyOf(key)) {
    return {shift ? ClipKeyAction::kMoveStyle : ClipKeyAction::kSelect,
            KeyTarget(*step, selected, count, columns, rows)};
  }
  // With Shift held, Enter, Insert and Delete give kNone.
  if (shift) {
    return {};
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return {ClipKeyAction::kEditEffects, selected};
    case Qt::Key_Insert:
      return {ClipKeyAction::kAddStyle, selected};
    case Qt::Key_Delete:
      return {ClipKeyAction::kDeleteStyle, selected};
    default:
      return {};
  }
}

}  // namespace captrix
