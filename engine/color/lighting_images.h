#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/color/color_function.h"

namespace captrix {

// Degrees of edge direction a bevel table holds a colour for: 0 to 359, and
// 360 repeating 0.
inline constexpr std::size_t kBevelDirections = 361;
using BevelRow = std::array<EffectColor, kBevelDirections>;

// One light source shading a colour: brightness from the angle between the
// surface and the light, and a highlight that blends towards white and makes
// the colour more opaque. Light parameters outside the editors' ranges may
// give bytes outside 0..255; each byte keeps the low 8 bits of its value.
class LightModel {
 public:
  explicit LightModel(const LightParameters& light);

  // The colour of a surface tilted by `tilt` radians (0 or more) whose edge
  // direction makes an angle with cosine `c` to the light's azimuth; a flat
  // surface has tilt 0 and c 1.
  EffectColor Shade(EffectColor color, double tilt, double c) const;
  // The lit colour per whole degree of edge direction of a bevel surface
  // tilted by `tilt` radians; a negative tilt leans the other way.
  void FillBevelRow(EffectColor color, double tilt, BevelRow& row) const;

 private:
  // The parts of the light and highlight terms that depend on the tilt.
  struct TiltTerms {
    double light_flat;
    double light_tilted;
    double highlight_flat;
    double highlight_tilted;
  };
  TiltTerms TermsFor(double tilt) const;
  EffectColor Shade(EffectColor color, const TiltTerms& terms, double c) const;

  float zenith_;  // the light's angle from the viewing direction, radians
  double facing_weight_;
  double base_brightness_;
  double matte_;
  std::int32_t shine_;
  std::int32_t azimuth_;
};

// Record fields of the bevel images hold 90 minus a slope; the conversion
// wraps around in 32 bits, so that every stored value comes back unchanged.
std::int32_t NinetyMinus(std::int32_t value);

// "Fill 3D-color" and "Outline 3D-color": a constant colour lit by one light
// on a flat surface. `GetColor` answers the colour before lighting;
// `Evaluate` the lit one.
class TLSunColorFunction final : public TLConstColorFunction {
 public:
  static constexpr std::size_t kRecordSize = 24;

  TLSunColorFunction(EffectColor color, const LightParameters& light);

  const ClassRecord& ClassId() const override { return classes::TLSunColorFunction; }

  ColorFunctionRef Clone() const override;
  // Another lit colour with the same base colour and light.
  bool IsEqual(const TLColorFunction* other) const override;

  std::size_t ParamSize() const override { return kRecordSize; }
  void GetParams(std::span<std::uint8_t> out) const override;
  void SetParams(std::span<const std::uint8_t> in) override;
  void SetColor(EffectColor color) override;
  LightParameters GetLight() const override { return light_; }
  void SetLight(const LightParameters& light) override;
  // Its full record is its parameter record, not the plain colour's.
  std::size_t FullRecordSize() const override { return ParamSize(); }
  void WriteFullRecord(std::span<std::uint8_t> out) const override { GetParams(out); }
  void ReadFullRecord(std::span<const std::uint8_t> in) override { SetParams(in); }

  EffectColor Evaluate() const override { return lit_; }

 private:
  void Relight();

  LightParameters light_;
  EffectColor lit_ = kNoColor;
};

// "Bevel": a band lit as a surface of one slope (degrees against the image
// plane: 0 flat, 90 upright, negative leaning the other way), by the
// direction of the shape's edge. The table of colours per direction is
// built at the first pass after a change; passes running meanwhile keep the
// table they started with.
class TLFaskaImage final : public TLRPhiFunction {
 public:
  static constexpr std::size_t kRecordSize = 28;

  TLFaskaImage(EffectColor color, const LightParameters& light, std::int32_t slope);

  const ClassRecord& ClassId() const override { return classes::TLFaskaImage; }

  ColorFunctionRef Clone() const override;
  // The colour for edge direction phi (0 to 360); r plays no part.
  std::unique_ptr<RPhiColorPass> StartRPhiPass(const PlacementRecord& record) override;
  bool IsEqual(const TLColorFunction* other) const override;

  std::size_t ParamSize() const override { return kRecordSize; }
  void GetParams(std::span<std::uint8_t> out) const override;
  void SetParams(std::span<const std::uint8_t> in) override;
  EffectColor GetColor() const override { return color_; }
  void SetColor(EffectColor color) override;
  LightParameters GetLight() const override { return light_; }
  void SetLight(const LightParameters& light) override;

  std::int32_t Slope() const { return slope_; }
  void SetSlope(std::int32_t slope);
  // Whether the table matches the parameters (it is rebuilt otherwise).
  bool TableValid() const;

 private:
  // Guards the table and, while it is built, the parameters it is built
  // from: passes start on any thread.
  mutable std::mutex table_mutex_;
  LightParameters light_;
  EffectColor color_;
  std::int32_t slope_;
  std::shared_ptr<const BevelRow> table_;  // null until built after a change
};

// "Rounded Bevel": a band whose surface turns along a circular arc from the
// outer slope at its outer edge to the inner slope `GetWidth` further in.
// One table row per pixel into the bevel, interpolated in 1/32 pixel.
class TLRoundedFaskaImage final : public TLRPhiFunction {
 public:
  static constexpr std::size_t kRecordSize = 36;
  // The widest bevel: 50 pixels, in 1/32 pixel.
  static constexpr std::int32_t kMaxWidth = 1600;

  // The width is limited to 0..1600.
  TLRoundedFaskaImage(EffectColor color, const LightParameters& light, std::int32_t outer_slope,
                      std::int32_t inner_slope, std::int32_t width);

  const ClassRecord& ClassId() const override { return classes::TLRoundedFaskaImage; }

  ColorFunctionRef Clone() const override;
  // The colour r / 32 pixels inside the bevel's outer edge, for edge
  // direction phi (0 to 360).
  std::unique_ptr<RPhiColorPass> StartRPhiPass(const PlacementRecord& record) override;
  bool IsEqual(const TLColorFunction* other) const override;

  std::size_t ParamSize() const override { return kRecordSize; }
  void GetParams(std::span<std::uint8_t> out) const override;
  // Stored widths are limited to 0..1600 as `SetWidth` limits them.
  void SetParams(std::span<const std::uint8_t> in) override;
  EffectColor GetColor() const override { return color_; }
  void SetColor(EffectColor color) override;
  std::int32_t GetWidth() const override { return width_; }
  // Limits the width to 0..1600.
  void SetWidth(std::int32_t width) override;
  LightParameters GetLight() const override { return light_; }
  void SetLight(const LightParameters& light) override;

  std::int32_t OuterSlope() const { return outer_slope_; }
  std::int32_t InnerSlope() const { return inner_slope_; }
  void SetOuterSlope(std::int32_t slope);
  void SetInnerSlope(std::int32_t slope);
  bool TableValid() const;
  // The tilt (radians) of each table row, from the outer edge inwards: one
  // row per pixel of the width rounded up, and one more.
  std::vector<double> RowTilts() const;
  // The rows as last built (empty before the first pass).
  std::span<const BevelRow> Rows() const;

  using BevelRows = std::vector<BevelRow>;

 private:
  // As for the bevel: the rows and the parameters while they are built.
  mutable std::mutex table_mutex_;
  LightParameters light_;
  EffectColor color_;
  std::int32_t outer_slope_;
  std::int32_t inner_slope_;
  std::int32_t width_;
  bool valid_ = false;
  // The rows last built; kept after a change for Rows(), rebuilt by the
  // next pass.
  std::shared_ptr<const BevelRows> rows_;
};

}  // namespace captrix
