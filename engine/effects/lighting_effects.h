#pragma once

#include <cstdint>
#include <span>

#include "engine/color/lighting_images.h"
#include "engine/effects/effect_kind.h"

namespace captrix {

// The light every new lighting effect starts with: diffuse 25, matte 100,
// shine 10, elevation 0, azimuth 135.
inline constexpr LightParameters kNewEffectLight = {25, 100, 10, 0, 135};

// "Fill 3D-color": fills the shape with a lit constant colour.
class TLNSunColorEffect final : public EffectKind<TLNSunColorEffect, TLFillEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kFill3DColor;
  static constexpr int kDialogResource = 5500;

  TLNSunColorEffect();
  TLNSunColorEffect(const TLNSunColorEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNSunColorEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  // Colour, (unused), offset, shift x, shift y, elevation, diffuse, matte,
  // shine; the azimuth becomes 135.
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Outline 3D-color": a band of a lit constant colour along the edge.
class TLNOutlineSunColorEffect final : public EffectKind<TLNOutlineSunColorEffect, TLStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kOutline3DColor;
  static constexpr int kDialogResource = 5510;

  TLNOutlineSunColorEffect();
  TLNOutlineSunColorEffect(const TLNOutlineSunColorEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNOutlineSunColorEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  // The older files have no layout of this kind: always 6.
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Bevel": a band along the edge lit as a surface of one slope.
class TLNFaskaEffect final : public EffectKind<TLNFaskaEffect, TLStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kBevel;
  static constexpr int kDialogResource = 5400;
  // The class's own default light.
  static constexpr LightParameters kDefaultLight = kNewEffectLight;

  TLNFaskaEffect();
  TLNFaskaEffect(const TLNFaskaEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNFaskaEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  // Colour, offset, band width, shift x, shift y, elevation, azimuth,
  // diffuse, matte, shine, 90 minus the slope.
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
};

// "Rounded Bevel": a band along the edge lit as a surface that turns from
// the outer to the inner slope across the band.
class TLNRoundedFaskaEffect final : public EffectKind<TLNRoundedFaskaEffect, TLStripeEffect> {
 public:
  static constexpr std::uint32_t kKindCode = effect_kind::kRoundedBevel;
  static constexpr int kDialogResource = 5600;
  // The class's own default light.
  static constexpr LightParameters kDefaultLight = kNewEffectLight;

  TLNRoundedFaskaEffect();
  TLNRoundedFaskaEffect(const TLNRoundedFaskaEffect&) = default;
  const ClassRecord& ClassId() const override { return classes::TLNRoundedFaskaEffect; }
  // Its colours follow its shape, wherever the shape lies.
  bool MovesWithItsLine() const override { return true; }
  // As the bevel's layout up to the shine, then 90 minus the outer slope and
  // 90 minus the inner slope.
  int LoadOldRecord(std::span<const std::uint8_t> record) override;
  // The band keeps the width the bevel image keeps (0..1600).
  void SetWidth(std::int32_t width) override;
};

}  // namespace captrix
