/*
 * Translates between the background dialog's radio buttons and its 32-bit placement word. The top
 * nibble holds the horizontal code and the next nibble the vertical code, each 1..5, while bits 0
 * and 2 together mean the region is fitted to the image. ApplyBackgroundRadio folds a click into
 * the word, RadiosOfPlacement reads the word back into radios to check, and ResultPlacement trims
 * what OK answers.
 */
#include "editor/dialogs/background/background_choice.h"

#include <array>

namespace captrix {
namespace {

namespace bd = background_dialog;
namespace bw = background_word;

// The code of a direction's radio `id` counted from `first`, or 0.
std::uint32_t CodeOf(int id, int first) {
  // Example: id kFirstHorizontal + 2 (6907) counted from 6905 gives code 3, the end; an id before
  // `first` or over four past it gives 0, so the caller tries the other direction.
  const int code = id - first + 1;
  return code >= 1 && code <= bd::kPlacementCount ? static_cast<std::uint32_t>(code) : 0;
}

// The radio of `code` counted from `first`, or 0 for a code outside 1..5.
int RadioOf(std::uint32_t code, int first) {
  // Code 0, as in a word with no placement yet, gives radio 0, which checks none.
  return code >= 1 && code <= bd::kPlacementCount ? first + static_cast<int>(code) - 1 : 0;
}

// The three mode radios, then the five across, then the five down.
constexpr std::array<int, 13> kRadios = {
    bd::kNoBackground,        bd::kFitRegion,           bd::kPlaceAt,
    bd::kFirstHorizontal,     bd::kFirstHorizontal + 1, bd::kFirstHorizontal + 2,
    bd::kFirstHorizontal + 3, bd::kFirstHorizontal + 4, bd::kFirstVertical,
    bd::kFirstVertical + 1,   bd::kFirstVertical + 2,   bd::kFirstVertical + 3,
    bd::kFirstVertical + 4,
};

}  // namespace

std::uint32_t ApplyBackgroundRadio(std::uint32_t placement, int id) {
  if (id == bd::kNoBackground) {
    // Clears only bits 0 to 2, so the fit bits go but any codes in the top byte stay in the word.
    return placement & ~std::uint32_t{0x7};
  }
  if (id == bd::kFitRegion) {
    // The fit bits are set on top of any codes; ResultPlacement drops those codes when OK answers.
    return placement | bw::kFitBits;
  }
  if (id == bd::kPlaceAt) {
    const std::uint32_t word = placement & ~bw::kFitBits;
    // Example: a word of 0 or of 5 (fit alone) becomes 0x11000000, left and top; a word with codes
    // keeps them and loses only the fit bits.
    return word == 0 ? bw::kLeftTop : word;
  }
  if (const std::uint32_t code = CodeOf(id, bd::kFirstHorizontal); code != 0) {
    // Example: 0x11000000 and id 6907 (code 3) give 0x01000000 | 0x30000000 = 0x31000000.
    return (placement & bw::kVerticalMask) | (code << bw::kHorizontalShift);
  }
  if (const std::uint32_t code = CodeOf(id, bd::kFirstVertical); code != 0) {
    return (placement & bw::kHorizontalMask) | (code << bw::kVerticalShift);
  }
  return placement;
}

CheckedRadios RadiosOfPlacement(std::uint32_t placement) {
  // Fitting wins over any codes the word also holds.
  if ((placement & bw::kFitBits) == bw::kFitBits) {
    return CheckedRadios{bd::kFitRegion};
  }
  if (placement == bw::kNone) {
    return CheckedRadios{bd::kNoBackground};
  }
  return CheckedRadios{bd::kPlaceAt,
                       RadioOf(placement >> bw::kHorizontalShift & 0xF, bd::kFirstHorizontal),
                       RadioOf(placement >> bw::kVerticalShift & 0xF, bd::kFirstVertical)};
}

std::uint32_t ResultPlacement(std::uint32_t placement) {
  return (placement & bw::kFitBits) == bw::kFitBits ? bw::kFitBits : placement;
}

std::span<const int> BackgroundRadios() {
  return kRadios;
}

}  // namespace captrix
