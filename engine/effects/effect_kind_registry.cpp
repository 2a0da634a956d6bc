/*
 * Maps each effect kind code to its class record, its names and a 64 by 64 preview, and makes or
 * identifies effects by code. The row functions index kRows by picker position, and FindEffectKind
 * searches it by code. MakeKind turns a code into a new default effect. GetEffectKind asks an
 * effect IsA against each row's class record in kProbeOrder. RenderEffectKindImages draws every
 * row's effect into g_previews once, over a round distance mask; until it runs, EffectKindImage
 * hands back all-zero pixels.
 */
#include "engine/effects/effect_kind_registry.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect_tables.h"
#include "engine/effects/gradient_effects.h"
#include "engine/effects/lighting_effects.h"
#include "engine/effects/texture_effects.h"

namespace captrix {
namespace {

using namespace effect_kind;

// kRows and kProbeOrder are both sized by this count, so adding or dropping a kind must change it
// and both tables; a short initializer would leave trailing rows value-initialized with code 0 and
// null pointers. Every code in kProbeOrder must also have a row, because GetEffectKind uses
// FindEffectKind's row directly.
constexpr std::size_t kRowCount = 20;
// 4096 pixels for each preview at the 64 by 64 size.
constexpr std::size_t kPreviewPixels = kEffectPreviewSize * kEffectPreviewSize;

// The kind table, in the pickers' order (not the painting order, which
// follows each effect's pass number).
constexpr std::array<EffectKindRow, kRowCount> kRows = {{
    {kFillColor, &classes::TLFillColorEffect, "Fill Color", "Basic", "Fill Color"},
    {kOutline, &classes::TLNOutlineEffect, "Outline", "Basic", "Outline"},
    {kShadow, &classes::TLNShadowEffect, "Shadow", "Basic", "Shadow"},
    {kFuzzyShadow, &classes::TLNFuzzyShadowEffect, "Fuzzy Shadow", "Basic", "Fuzzy Shadow"},
    {kGlow, &classes::TLNGlowColorEffect, "Glow", "Basic", "Glow"},
    {kFill3DColor, &classes::TLNSunColorEffect, "Fill 3D-color", "3D", "Fill 3D-color"},
    {kOutline3DColor, &classes::TLNOutlineSunColorEffect, "Outline 3D-color", "3D",
     "Outline 3D-color"},
    {kBevel, &classes::TLNFaskaEffect, "Bevel", "3D", "Bevel"},
    {kRoundedBevel, &classes::TLNRoundedFaskaEffect, "Rounded Bevel", "3D", "Rounded Bevel"},
    {kOutlineGlow, &classes::TLNOutlineGlowColorEffect, "Outline Glow", "Basic", "Outline Glow"},
    {kFourPointGradient, &classes::TLNFlatGradientEffect, "4-point Gradient", "Gradient",
     "4-point Gradient"},
    {kOutlineFourPointGradient, &classes::TLNFlatOutlineGradientEffect, "Outline 4-point Gradient",
     "Gradient", "Outline 4-point Gradient"},
    {kTexture, &classes::TLNTextureEffect, "Texture", "Texture", "Texture"},
    {kOutlineTexture, &classes::TLNOutlineTextureEffect, "Outline Texture", "Texture",
     "Outline Texture"},
    {kGlowTexture, &classes::TLNGlowTextureEffect, "Glow Texture", "Texture", "Glow Texture"},
    {kHorizontalGradient, &classes::TLNHGradientEffect, "Horizontal Gradient", "Linear gradient",
     "Horizontal Gradient"},
    {kOutlineHorizontalGradient, &classes::TLNHOutlineGradientEffect, "Outline Horizontal Gradient",
     "Linear gradient", "Outline Horizontal Gradient"},
    {kVerticalGradient, &classes::TLNVGradientEffect, "Vertical Gradient", "Linear gradient",
     "Vertical Gradient"},
    {kOutlineVerticalGradient, &classes::TLNVOutlineGradientEffect, "Outline Vertical Gradient",
     "Linear gradient", "Outline Vertical Gradient"},
    {kRadialGradient, &classes::TLNRadialGradientEffect, "Radial Gradient", "Linear gradient",
     "Radial Gradient"},
}};

// The order in which GetEffectKind asks an effect what it is.
constexpr std::array<std::uint32_t, kRowCount> kProbeOrder = {kFillColor,
                                                              kFill3DColor,
                                                              kOutline,
                                                              kOutline3DColor,
                                                              kGlow,
                                                              kOutlineGlow,
                                                              kBevel,
                                                              kRoundedBevel,
                                                              kShadow,
                                                              kFuzzyShadow,
                                                              kFourPointGradient,
                                                              kRadialGradient,
                                                              kHorizontalGradient,
                                                              kOutlineHorizontalGradient,
                                                              kVerticalGradient,
                                                              kOutlineVerticalGradient,
                                                              kTexture,
                                                              kOutlineTexture,
                                                              kGlowTexture,
                                                              kOutlineFourPointGradient};

// Rendered once at start-up; all zero before.
std::array<std::array<Pixel32, kPreviewPixels>, kRowCount> g_previews{};

// Valid rows run from 0 to 19; the sign test comes first so a negative row is never turned into an
// unsigned index.
bool ValidRow(int row) {
  return row >= 0 && static_cast<std::size_t>(row) < kRowCount;
}

// There is one case for each code in kRows, and each case builds the class its row's record names.
// A kind added to the table needs a case here too; without one, CreateEffectByKind returns null
// for it and its preview stays all zero.
std::unique_ptr<TLBaseEffect> MakeKind(std::uint32_t code) {
  switch (code) {
    case kFillColor:
      return std::make_unique<TLFillColorEffect>();
    case kShadow:
      return std::make_unique<TLNShadowEffect>();
    case kOutline:
      return std::make_unique<TLNOutlineEffect>();
    case kGlow:
      return std::make_unique<TLNGlowColorEffect>();
    case kOutlineGlow:
      return std::make_unique<TLNOutlineGlowColorEffect>();
    case kFuzzyShadow:
      return std::make_unique<TLNFuzzyShadowEffect>();
    case kFill3DColor:
      return std::make_unique<TLNSunColorEffect>();
    case kOutline3DColor:
      return std::make_unique<TLNOutlineSunColorEffect>();
    case kBevel:
      return std::make_unique<TLNFaskaEffect>();
    case kRoundedBevel:
      return std::make_unique<TLNRoundedFaskaEffect>();
    case kFourPointGradient:
      return std::make_unique<TLNFlatGradientEffect>();
    case kOutlineFourPointGradient:
      return std::make_unique<TLNFlatOutlineGradientEffect>();
    case kHorizontalGradient:
      return std::make_unique<TLNHGradientEffect>();
    case kOutlineHorizontalGradient:
      return std::make_unique<TLNHOutlineGradientEffect>();
    case kVerticalGradient:
      return std::make_unique<TLNVGradientEffect>();
    case kOutlineVerticalGradient:
      return std::make_unique<TLNVOutlineGradientEffect>();
    case kRadialGradient:
      return std::make_unique<TLNRadialGradientEffect>();
    case kTexture:
      return std::make_unique<TLNTextureEffect>();
    case kOutlineTexture:
      return std::make_unique<TLNOutlineTextureEffect>();
    case kGlowTexture:
      return std::make_unique<TLNGlowTextureEffect>();
    default:
      // Codes outside the table are no kind.
      return nullptr;
  }
}

// Buffer, clip and all four reference rects are the same full square and the centre is 0,0. For
// shadows this runs twice on one image, so the second draw lands over the first.
void DrawPreview(const TLBaseEffect& effect, std::span<Pixel32> image, const MaskInfo& mask) {
  const Rect area{0, 0, kEffectPreviewSize, kEffectPreviewSize};
  effect.Draw(image, area, area, ReferenceRects{area, area, area, area}, 0, 0, mask);
}

}  // namespace

int EffectKindCount() {
  return static_cast<int>(kRowCount);
}

std::uint32_t EffectKindCode(int row) {
  return ValidRow(row) ? kRows[static_cast<std::size_t>(row)].code : 0;
}

const char* EffectKindName(int row) {
  return ValidRow(row) ? kRows[static_cast<std::size_t>(row)].name : nullptr;
}

const Pixel32* EffectKindImage(int row) {
  // The pointer refers to namespace-scope storage that lasts the whole program; its pixels change
  // only when RenderEffectKindImages runs.
  return ValidRow(row) ? g_previews[static_cast<std::size_t>(row)].data() : nullptr;
}

// This is a linear search over the 20 rows, and codes are unique in kRows, so the first match is
// the only one. For example, 6100 finds the Horizontal Gradient row, while 0 finds none and gives
// null.
const EffectKindRow* FindEffectKind(std::uint32_t code) {
  const auto* row = std::find_if(kRows.begin(), kRows.end(),
                                 [code](const EffectKindRow& r) { return r.code == code; });
  return row != kRows.end() ? row : nullptr;
}

// The result is the first code in kProbeOrder whose class record the effect answers IsA to. When
// an effect answers true for several records, the earlier probe wins, so reordering kProbeOrder
// can change the code WriteEffectRecord stores for an effect.
std::uint32_t GetEffectKind(const TLBaseEffect* effect) {
  if (effect == nullptr) {
    return 0;
  }
  for (const std::uint32_t code : kProbeOrder) {
    if (effect->IsA(*FindEffectKind(code)->record)) {
      return code;
    }
  }
  return 0;
}

// A std::bad_alloc from make_unique or a constructor becomes null, which callers such as
// ReadEffectRecord cannot tell apart from an unknown code.
std::unique_ptr<TLBaseEffect> CreateEffectByKind(std::uint32_t code) {
  try {
    return MakeKind(code);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// This runs at start-up from InitEffectTables. If the mask cells cannot be allocated, it returns
// at once and every preview stays all zero.
void RenderEffectKindImages() {
  MaskInfo mask;
  mask.mask = AllocateMaskCells(kPreviewPixels);
  if (!mask.HasMask()) {
    return;
  }
  FillRadialDistanceMask(std::span(mask.mask.get(), kPreviewPixels), kEffectPreviewSize,
                         kEffectPreviewSize);
  // The mask describes one glyph whose left, top, right and bottom match the 64 by 64 cells
  // FillRadialDistanceMask just filled, with a default key and margin, extent and advance of 1.
  mask.key = GlyphKey{};
  mask.needed_extent = 1;
  mask.margin = 1;
  mask.advance = 1;
  mask.left = 0;
  mask.top = 0;
  mask.right = kEffectPreviewSize;
  mask.bottom = kEffectPreviewSize;

  // Rows are drawn in table order, so g_previews[row] matches the row EffectKindImage is asked
  // for; a kind that cannot be created is skipped and keeps its previous pixels.
  for (std::size_t row = 0; row < kRowCount; ++row) {
    const std::uint32_t code = kRows[row].code;
    std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(code);
    if (!effect) {
      continue;
    }
    // The three glow kinds are cast to TLGlowEffect and given width 512 before drawing. A code
    // added to this test must also name a TLGlowEffect class, because static_cast does not check
    // the type.
    if (code == kGlow || code == kOutlineGlow || code == kGlowTexture) {
      static_cast<TLGlowEffect&>(*effect).SetWidth(512);
    }
    std::span<Pixel32> image(g_previews[row]);
    // The image is cleared first because the shadow kinds draw twice into it.
    std::fill(image.begin(), image.end(), kTransparentPixel);
    if (code == kShadow || code == kFuzzyShadow) {
      // A shadow shows behind a filled disc.
      if (const auto fill = CreateEffectByKind(kFillColor)) {
        DrawPreview(*fill, image, mask);
      }
      // The shift is set after the disc is drawn and only on the shadow, so the shadow is offset
      // by 5,5 from the disc.
      effect->SetShift(5, 5);
    }
    DrawPreview(*effect, image, mask);
  }
}

}  // namespace captrix
