#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/effects/effect.h"

namespace captrix {

// The kind codes of the effect kinds; every stored form of an effect
// carries one. 0 means no kind.
namespace effect_kind {
inline constexpr std::uint32_t kFillColor = 1100;
inline constexpr std::uint32_t kFill3DColor = 1110;
inline constexpr std::uint32_t kOutline = 1200;
inline constexpr std::uint32_t kOutline3DColor = 1210;
inline constexpr std::uint32_t kBevel = 1300;
inline constexpr std::uint32_t kRoundedBevel = 1310;
inline constexpr std::uint32_t kGlow = 2100;
inline constexpr std::uint32_t kOutlineGlow = 2200;
inline constexpr std::uint32_t kShadow = 4100;
inline constexpr std::uint32_t kFuzzyShadow = 4200;
inline constexpr std::uint32_t kFourPointGradient = 5000;
inline constexpr std::uint32_t kOutlineFourPointGradient = 5100;
inline constexpr std::uint32_t kRadialGradient = 6000;
inline constexpr std::uint32_t kHorizontalGradient = 6100;
inline constexpr std::uint32_t kOutlineHorizontalGradient = 6110;
inline constexpr std::uint32_t kVerticalGradient = 6200;
inline constexpr std::uint32_t kOutlineVerticalGradient = 6210;
inline constexpr std::uint32_t kTexture = 7000;
inline constexpr std::uint32_t kOutlineTexture = 7100;
inline constexpr std::uint32_t kGlowTexture = 7200;
}  // namespace effect_kind

// The preview every kind renders of itself: 64 by 64 pixels, rows bottom-up.
inline constexpr int kEffectPreviewSize = 64;

// One row of the kind table: the kind's code, class and fixed texts (shown
// as they stand, in every language).
struct EffectKindRow {
  std::uint32_t code;
  const ClassRecord* record;
  const char* name;  // also the first name of every new effect of the kind
  const char* category;
  const char* display_name;
};

// The rows in the order the effect pickers list them.
int EffectKindCount();
// The code of a row of the kinds table; 0 for any other row.
std::uint32_t EffectKindCode(int row);
// The name of a row of the kinds table; null for any other row.
const char* EffectKindName(int row);
// The 64 by 64 preview pixels of a row of the kinds table; null for any
// other row.
const Pixel32* EffectKindImage(int row);
// The row of a kind code; null for a code that is no kind's.
const EffectKindRow* FindEffectKind(std::uint32_t code);

// The kind code of an effect; 0 for null or an effect of no kind.
std::uint32_t GetEffectKind(const TLBaseEffect* effect);

// A new effect of the kind with its defaults, owned by the caller; null for
// a code that is no kind's, for a kind the engine does not make yet,
// and when memory runs out. Never throws.
std::unique_ptr<TLBaseEffect> CreateEffectByKind(std::uint32_t code);

// Renders every kind's preview over a round test mask (at start-up).
void RenderEffectKindImages();

}  // namespace captrix
