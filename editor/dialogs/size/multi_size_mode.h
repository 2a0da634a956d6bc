#pragma once

#include <cstdint>
#include <span>

#include "editor/dialogs/region_command_dialogs.h"

namespace captrix {

// The template of the multiple-objects resize dialog and its controls.
namespace multi_size_dialog {
inline constexpr int kTemplateId = 6600;
inline constexpr int kWidthNoChange = 6601;
inline constexpr int kWidthShrink = 6602;
inline constexpr int kWidthGrow = 6603;
inline constexpr int kWidthGiven = 6604;
inline constexpr int kHeightNoChange = 6605;
inline constexpr int kHeightShrink = 6606;
inline constexpr int kHeightGrow = 6607;
inline constexpr int kHeightGiven = 6608;
inline constexpr int kWidthEditId = 6609;
inline constexpr int kHeightEditId = 6610;

inline constexpr std::int32_t kMinSize = 2;
inline constexpr std::int32_t kMaxSize = 0x7FFFF;
// The nibbles of the mode: width low, height high.
inline constexpr std::uint8_t kWidthNibble = 0x0F;
inline constexpr std::uint8_t kHeightNibble = 0xF0;
// Both sizes unchanged.
inline constexpr std::uint8_t kNoChange = 0x11;
// The width nibble of "Width" and the height nibble of "Height".
inline constexpr std::uint8_t kWidthGivenBit = 0x08;
inline constexpr std::uint8_t kHeightGivenBit = 0x80;
}  // namespace multi_size_dialog

// One choice of the dialog: its control, its text and its bit in the mode
// (low nibble the width, high nibble the height).
struct SizeModeChoice {
  int id;
  const char* text;
  std::uint8_t bit;

  bool OfWidth() const { return (bit & multi_size_dialog::kWidthNibble) != 0; }
};

// The four width choices, then the four height ones.
std::span<const SizeModeChoice> SizeModeChoices();

// `mode` with the nibble of choice `id` replaced by its bit, the other kept;
// unchanged for an id that is no choice.
std::uint8_t ChooseSizeMode(std::uint8_t mode, int id);

// Whether the width (height) edit is in use: only for "Width" ("Height").
bool WidthGiven(std::uint8_t mode);
bool HeightGiven(std::uint8_t mode);

// The new width and height the resize is asked for: the value entered
// when the mode uses it, else -1.
std::int32_t RequestedWidth(const MultiSizeChoice& choice);
std::int32_t RequestedHeight(const MultiSizeChoice& choice);

}  // namespace captrix
