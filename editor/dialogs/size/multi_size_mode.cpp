/*
 * Holds the table of the dialog's eight choices and the arithmetic on the mode byte. Each choice
 * owns one bit, with width choices in the low nibble and height choices in the high nibble, and
 * choosing replaces that whole nibble.
 */
#include "editor/dialogs/size/multi_size_mode.h"

#include <array>

namespace captrix {
namespace {

namespace md = multi_size_dialog;

constexpr std::array<SizeModeChoice, 8> kSizeModeChoices = {{
    {md::kWidthNoChange, "&No change", 0x01},
    {md::kWidthShrink, "&Shrink to smallest", 0x02},
    {md::kWidthGrow, "&Grow to largest", 0x04},
    {md::kWidthGiven, "&Width", md::kWidthGivenBit},
    {md::kHeightNoChange, "No chan&ge", 0x10},
    {md::kHeightShrink, "Shrink to smallest", 0x20},
    {md::kHeightGrow, "Grow to largest", 0x40},
    {md::kHeightGiven, "Height", md::kHeightGivenBit},
}};

}  // namespace

std::span<const SizeModeChoice> SizeModeChoices() {
  return kSizeModeChoices;
}

std::uint8_t ChooseSizeMode(std::uint8_t mode, int id) {
  for (const SizeModeChoice& choice : kSizeModeChoices) {
    if (choice.id == id) {
      // Picking Height from 0x11: its bit 0x80 is not a width bit, so the width nibble 0x0F is
      // kept, giving 0x01 | 0x80 = 0x81.
      const std::uint8_t kept = choice.OfWidth() ? md::kHeightNibble : md::kWidthNibble;
      return static_cast<std::uint8_t>((mode & kept) | choice.bit);
    }
  }
  return mode;
}

bool WidthGiven(std::uint8_t mode) {
  // The whole nibble is compared, so only a width nibble of exactly 0x08 counts.
  return (mode & md::kWidthNibble) == md::kWidthGivenBit;
}

bool HeightGiven(std::uint8_t mode) {
  return (mode & md::kHeightNibble) == md::kHeightGivenBit;
}

std::int32_t RequestedWidth(const MultiSizeChoice& choice) {
  // -1 marks a width left to the other choices.
  return WidthGiven(choice.mode) ? choice.width : -1;
}

std::int32_t RequestedHeight(const MultiSizeChoice& choice) {
  return HeightGiven(choice.mode) ? choice.height : -1;
}

}  // namespace captrix
