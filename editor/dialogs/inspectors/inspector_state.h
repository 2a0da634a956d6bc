#pragma once

#include <cstdint>
#include <span>

namespace captrix {

// The controls of the property dialogs, whose templates are the object
// commands' (command_dialog).
namespace inspector {
inline constexpr int kVisibleBoxId = 7101;
inline constexpr int kLockEffectsBoxId = 7102;
inline constexpr int kAnchoredBoxId = 7103;
inline constexpr int kNameEditId = 7104;
inline constexpr int kTypeListId = 7106;
inline constexpr int kWidthEditId = 7109;
inline constexpr int kHeightEditId = 7110;
inline constexpr int kLeftEditId = 7111;
inline constexpr int kTopEditId = 7112;

inline constexpr std::uint32_t kVisibleBit = 1;
inline constexpr std::uint32_t kAnchoredBit = 2;
inline constexpr std::uint32_t kLockEffectsBit = 4;

// A name holds at most 255 characters.
inline constexpr int kMaxNameLength = 255;
inline constexpr std::int32_t kMinPosition = -8192;
inline constexpr std::int32_t kMaxPosition = 8192;
inline constexpr std::int32_t kMinSize = 4;
inline constexpr std::int32_t kMaxSize = 8192;
// The line of the type list that asks for a vector file.
inline constexpr int kVectorizedLine = 6;
}  // namespace inspector

// A state check box: the bit it shows, its control and its text.
struct StateBox {
  std::uint32_t bit;
  int id;
  const char* text;
};

// "Visible", "Anchored" and "Lock effects".
std::span<const StateBox> StateBoxes();

// How a state box shows its bit.
enum class BoxState { kClear, kSet, kMixed };

// The state bits of the inspected item and the bits its members differ in.
// User-interface thread only.
struct InspectorState {
  std::uint32_t state = 0;
  std::uint32_t mixed = 0;
  bool modified = false;

  // How the box of `bit` starts: mixed before set or clear.
  BoxState Shown(std::uint32_t bit) const;
  // The user set the box of `bit` to `checked`: the bit is no longer mixed
  // and takes the box's value.
  void Click(std::uint32_t bit, bool checked);
  // The position and size can be edited for a new object or an item that
  // is not anchored.
  bool GeometryEditable(bool new_object) const;
};

// One line of the type list: its text and the object type code it makes.
struct ShapeLine {
  const char* text;
  std::int32_t type;
};

// "Text Box" to "Vectorized Object".
std::span<const ShapeLine> ShapeLines();
// The line of type `type`: 0 for any type not in the list.
int ShapeLineOfType(std::int32_t type);
// The type code of line `line`: 0 for any other line.
std::int32_t TypeOfShapeLine(int line);

}  // namespace captrix
