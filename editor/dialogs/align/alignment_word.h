#pragma once

#include <cstdint>
#include <span>

namespace captrix {

// The template of the alignment dialog and its choices.
namespace align_dialog {
inline constexpr int kTemplateId = 6500;
inline constexpr int kHorizontalNoChange = 6501;
inline constexpr int kLeftSides = 6502;
inline constexpr int kHorizontalCenters = 6503;
inline constexpr int kRightSides = 6504;
inline constexpr int kHorizontalEdgesSpace = 6505;
inline constexpr int kHorizontalCentersSpace = 6506;
inline constexpr int kHorizontalCenterInWindow = 6507;
inline constexpr int kVerticalNoChange = 6511;
inline constexpr int kTops = 6512;
inline constexpr int kVerticalCenters = 6513;
inline constexpr int kBottoms = 6514;
inline constexpr int kVerticalEdgesSpace = 6515;
inline constexpr int kVerticalCentersSpace = 6516;
inline constexpr int kVerticalCenterInWindow = 6517;

// The bytes of the alignment word: horizontal low, vertical high.
inline constexpr std::uint16_t kHorizontalByte = 0x00FF;
inline constexpr std::uint16_t kVerticalByte = 0xFF00;
// Both directions "No change".
inline constexpr std::uint16_t kNoAlignment = 0x0101;
}  // namespace align_dialog

// One choice of the alignment dialog: its control, its text and its bit in
// the alignment word (low byte horizontal, high byte vertical).
struct AlignmentChoice {
  int id;
  const char* text;
  std::uint16_t bit;

  bool Horizontal() const { return (bit & align_dialog::kHorizontalByte) != 0; }
};

// The seven horizontal choices, then the seven vertical ones.
std::span<const AlignmentChoice> AlignmentChoices();

// `alignment` with the byte of choice `id` replaced by its bit, the other
// byte kept; unchanged for an id that is no choice.
std::uint16_t ChooseAlignment(std::uint16_t alignment, int id);

// Whether choice `id` can be chosen for `count` selected items: equal
// spacing needs three, sides and centres two; "No change" and "Center in
// window" always can.
bool AlignmentChoiceEnabled(int id, int count);

}  // namespace captrix
