/*
 * Holds the table of the fourteen alignment choices and the rules that fold a click into the
 * alignment word and decide which choices are usable. Each choice owns one bit, horizontal ones in
 * the low byte and vertical ones in the high byte. ChooseAlignment replaces the whole byte of the
 * clicked direction, so after a click that byte holds only the clicked bit.
 */
#include "editor/dialogs/align/alignment_word.h"

#include <array>

namespace captrix {
namespace {

namespace ad = align_dialog;

// Seven horizontal entries, then seven vertical; this is the order the dialog shows the radios and
// ControlTexts lists them.
constexpr std::array<AlignmentChoice, 14> kAlignmentChoices = {{
    {ad::kHorizontalNoChange, "&No change", 0x0001},
    {ad::kLeftSides, "&Left sides", 0x0002},
    {ad::kHorizontalCenters, "&Centers", 0x0004},
    {ad::kRightSides, "&Right sides", 0x0008},
    {ad::kHorizontalEdgesSpace, "Edges sp&ace equally", 0x0010},
    {ad::kHorizontalCentersSpace, "Centers &space equally", 0x0020},
    {ad::kHorizontalCenterInWindow, "Center in &window", 0x0040},
    {ad::kVerticalNoChange, "No chan&ge", 0x0100},
    {ad::kTops, "&Tops", 0x0200},
    {ad::kVerticalCenters, "C&enters", 0x0400},
    {ad::kBottoms, "&Bottoms", 0x0800},
    {ad::kVerticalEdgesSpace, "Edges space eq&ually", 0x1000},
    {ad::kVerticalCentersSpace, "Centers space e&qually", 0x2000},
    {ad::kVerticalCenterInWindow, "Center &in window", 0x4000},
}};

}  // namespace

std::span<const AlignmentChoice> AlignmentChoices() {
  return kAlignmentChoices;
}

std::uint16_t ChooseAlignment(std::uint16_t alignment, int id) {
  for (const AlignmentChoice& choice : kAlignmentChoices) {
    if (choice.id == id) {
      // Example: alignment 0x0101 and id kTops (bit 0x0200) is vertical, so the low byte is kept:
      // (0x0101 & 0x00FF) | 0x0200 = 0x0201.
      const std::uint16_t kept = choice.Horizontal() ? ad::kVerticalByte : ad::kHorizontalByte;
      return static_cast<std::uint16_t>((alignment & kept) | choice.bit);
    }
  }
  return alignment;
}

bool AlignmentChoiceEnabled(int id, int count) {
  switch (id) {
    case ad::kHorizontalEdgesSpace:
    case ad::kHorizontalCentersSpace:
    case ad::kVerticalEdgesSpace:
    case ad::kVerticalCentersSpace:
      // Equal spacing is offered only from three items, since two items have no gap to share.
      return count >= 3;
    case ad::kLeftSides:
    case ad::kHorizontalCenters:
    case ad::kRightSides:
    case ad::kTops:
    case ad::kVerticalCenters:
    case ad::kBottoms:
      return count >= 2;
    default:
      return true;
  }
}

}  // namespace captrix
