#pragma once

namespace captrix {

// A cursor the user interface can show: one of the program's own cursor
// resources (24001 to 24020) or one of the system's standard cursors.
enum class CursorId : int {
  kSystemArrow = 32512,
  kSystemTextBeam = 32513,
  kSystemWait = 32514,
  kSystemCross = 32515,
};

inline constexpr int kFirstCursorResource = 24001;
inline constexpr int kLastCursorResource = 24020;

// The cursor of the program's cursor resource `resource_id`.
constexpr CursorId ResourceCursor(int resource_id) {
  return static_cast<CursorId>(resource_id);
}

}  // namespace captrix
