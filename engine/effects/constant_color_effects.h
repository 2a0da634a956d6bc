#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/effects/effect.h"
#include "engine/effects/effect_kind.h"

namespace captrix {

// "Fill Color": fills the shape with a constant colour.
class TLFillColorEffect final : public EffectKind<TLFillColorEffect, TLFillEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kFillColor;
  static constexpr int kDialogResource = 5100;

  TLFillColorEffect();
  TLFillColorEffect(const TLFillColorEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLFillColorEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Shadow": a fill in translucent black, shifted, behind the others.
class TLNShadowEffect final : public EffectKind<TLNShadowEffect, TLFillEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kShadow;
  static constexpr int kDialogResource = 5100;

  TLNShadowEffect();
  TLNShadowEffect(const TLNShadowEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNShadowEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Outline": a band of constant colour along the edge.
class TLNOutlineEffect final : public EffectKind<TLNOutlineEffect, TLStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kOutline;
  static constexpr int kDialogResource = 5200;

  TLNOutlineEffect();
  TLNOutlineEffect(const TLNOutlineEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNOutlineEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Glow": a constant colour fading out around the shape.
class TLNGlowColorEffect final : public EffectKind<TLNGlowColorEffect, TLGlowEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kGlow;
  static constexpr int kDialogResource = 5300;

  TLNGlowColorEffect();
  TLNGlowColorEffect(const TLNGlowColorEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNGlowColorEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Outline Glow": the glow as a ring, without the shape's inside.
class TLNOutlineGlowColorEffect final
    : public EffectKind<TLNOutlineGlowColorEffect, TLGlowStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kOutlineGlow;
  static constexpr int kDialogResource = 5300;

  TLNOutlineGlowColorEffect();
  TLNOutlineGlowColorEffect(const TLNOutlineGlowColorEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNOutlineGlowColorEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Fuzzy Shadow": a narrow linear glow in translucent black, shifted.
class TLNFuzzyShadowEffect final : public EffectKind<TLNFuzzyShadowEffect, TLGlowEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kFuzzyShadow;
  static constexpr int kDialogResource = 5300;

  TLNFuzzyShadowEffect();
  TLNFuzzyShadowEffect(const TLNFuzzyShadowEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNFuzzyShadowEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

}  // namespace captrix
