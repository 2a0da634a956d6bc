#pragma once

#include <cstdint>
#include <span>

#include "engine/color/gradient_images.h"
#include "engine/effects/effect_kind.h"

namespace captrix {

// "4-point Gradient": fills the shape with colours mixed between the four
// corners of the object's rectangle.
class TLNFlatGradientEffect final : public EffectKind<TLNFlatGradientEffect, TLFlatFillEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kFourPointGradient;
  static constexpr int kDialogResource = 5700;
  // Top-left, top-right, bottom-left, bottom-right of a new effect.
  static constexpr TLFlatGradientImage::Corners kDefaultCorners = {0x00FFFF00, 0x0000FFFF,
                                                                   0x00FF0000, 0x00FF00FF};

  TLNFlatGradientEffect();
  TLNFlatGradientEffect(const TLNFlatGradientEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNFlatGradientEffect; }
};

// "Outline 4-point Gradient": the 4-point gradient in a band along the edge.
class TLNFlatOutlineGradientEffect final
    : public EffectKind<TLNFlatOutlineGradientEffect, TLFlatStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kOutlineFourPointGradient;
  static constexpr int kDialogResource = 5720;
  static constexpr TLFlatGradientImage::Corners kDefaultCorners =
      TLNFlatGradientEffect::kDefaultCorners;

  TLNFlatOutlineGradientEffect();
  TLNFlatOutlineGradientEffect(const TLNFlatOutlineGradientEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNFlatOutlineGradientEffect; }
};

// "Horizontal Gradient": fills the shape with a gradient across the string's
// rectangle, left to right.
class TLNHGradientEffect final : public EffectKind<TLNHGradientEffect, TLFlatFillEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kHorizontalGradient;
  static constexpr int kDialogResource = 5810;

  TLNHGradientEffect();
  TLNHGradientEffect(const TLNHGradientEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNHGradientEffect; }
};

// "Outline Horizontal Gradient": the horizontal gradient in a band.
class TLNHOutlineGradientEffect final
    : public EffectKind<TLNHOutlineGradientEffect, TLFlatStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kOutlineHorizontalGradient;
  static constexpr int kDialogResource = 5811;

  TLNHOutlineGradientEffect();
  TLNHOutlineGradientEffect(const TLNHOutlineGradientEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNHOutlineGradientEffect; }
};

// "Vertical Gradient": fills the shape with a gradient down the string's
// rectangle, top to bottom.
class TLNVGradientEffect final : public EffectKind<TLNVGradientEffect, TLFlatFillEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kVerticalGradient;
  static constexpr int kDialogResource = 5820;

  TLNVGradientEffect();
  TLNVGradientEffect(const TLNVGradientEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNVGradientEffect; }
};

// "Outline Vertical Gradient": the vertical gradient in a band.
class TLNVOutlineGradientEffect final
    : public EffectKind<TLNVOutlineGradientEffect, TLFlatStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kOutlineVerticalGradient;
  static constexpr int kDialogResource = 5821;

  TLNVOutlineGradientEffect();
  TLNVOutlineGradientEffect(const TLNVOutlineGradientEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNVOutlineGradientEffect; }
};

// "Radial Gradient": a band whose colour runs across its width, from the
// list's 0.0 colour at the outer edge inwards.
class TLNRadialGradientEffect final : public EffectKind<TLNRadialGradientEffect, TLStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kRadialGradient;
  static constexpr int kDialogResource = 5800;

  TLNRadialGradientEffect();
  TLNRadialGradientEffect(const TLNRadialGradientEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNRadialGradientEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  // The older files have no layout of this kind: always 6.
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
  // The band width and the gradient's radius move together.
  void SetWidth(std::int32_t width) override;
};

}  // namespace captrix
