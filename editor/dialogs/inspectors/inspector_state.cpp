/*
 * Holds the tables of state boxes and type-list lines and the bit rules behind the property
 * dialogs' check boxes. InspectorState keeps the item's state bits, the bits its members disagree
 * on and a modified flag; Shown reads one box's bit and Click writes it. ShapeLineOfType and
 * TypeOfShapeLine map between list lines and object type codes by position in kLines.
 */
#include "editor/dialogs/inspectors/inspector_state.h"

#include <array>

namespace captrix {
namespace {

constexpr std::array<StateBox, 3> kBoxes = {{
    {inspector::kVisibleBit, inspector::kVisibleBoxId, "&Visible"},
    {inspector::kAnchoredBit, inspector::kAnchoredBoxId, "&Anchored"},
    {inspector::kLockEffectsBit, inspector::kLockEffectsBoxId, "&Lock effects"},
}};

// The position in this table is the index in the type list; position 6 is the "Vectorized Object"
// line that kVectorizedLine names.
constexpr std::array<ShapeLine, 7> kLines = {{
    {"Text Box", 1},
    {"Rectangle", 2},
    {"Rounded Rectangle", 3},
    {"Oval", 6},
    {"Horizontal Line", 8},
    {"Vertical Line", 9},
    {"Vectorized Object", 10},
}};

}  // namespace

std::span<const StateBox> StateBoxes() {
  return kBoxes;
}

BoxState InspectorState::Shown(std::uint32_t bit) const {
  // A mixed bit shows as mixed whatever its value in `state`.
  if ((mixed & bit) != 0) {
    return BoxState::kMixed;
  }
  return (state & bit) != 0 ? BoxState::kSet : BoxState::kClear;
}

void InspectorState::Click(std::uint32_t bit, bool checked) {
  mixed &= ~bit;
  state = checked ? (state | bit) : (state & ~bit);
  modified = true;
}

bool InspectorState::GeometryEditable(bool new_object) const {
  return new_object || (state & inspector::kAnchoredBit) == 0;
}

std::span<const ShapeLine> ShapeLines() {
  return kLines;
}

int ShapeLineOfType(std::int32_t type) {
  for (std::size_t line = 0; line < kLines.size(); ++line) {
    if (kLines[line].type == type) {
      return static_cast<int>(line);
    }
  }
  return 0;
}

std::int32_t TypeOfShapeLine(int line) {
  // Out-of-range lines, negative ones included, answer type 0 rather than reading past the table.
  if (line < 0 || line >= static_cast<int>(kLines.size())) {
    return 0;
  }
  return kLines[static_cast<std::size_t>(line)].type;
}

}  // namespace captrix
