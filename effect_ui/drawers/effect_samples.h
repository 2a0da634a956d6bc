#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <memory>

#include "effect_ui/drawers/light_order.h"
#include "effect_ui/drawers/sun_disc.h"
#include "engine/color/effect_color.h"
#include "engine/color/gradient_images.h"
#include "engine/effects/texture_effects.h"

namespace captrix {

class TLBaseEffect;

// The samples the parameter boxes and the tool windows' previews show: a
// temporary engine effect painted over a small mask. Each keeps its effect
// and answers the image of a client size; none touches a window.

// The four-corner gradient over the whole area, over the transparency grid.
class FlatGradientSample {
 public:
  using Corners = TLFlatGradientImage::Corners;

  explicit FlatGradientSample(const Corners& corners);
  ~FlatGradientSample();

  void SetCorners(const Corners& corners);
  Corners GetCorners() const;
  // A black image without an effect.
  QImage Image(QSize size) const;

 private:
  std::unique_ptr<TLBaseEffect> effect_;
};

// A linear colour list as a radial, horizontal or vertical gradient, over
// the transparency grid.
class LinearGradientSample {
 public:
  enum class Shape { kRadial, kHorizontal, kVertical };

  LinearGradientSample(Shape shape, const TLinearGradientColorList& list);
  ~LinearGradientSample();

  Shape GetShape() const { return shape_; }
  // Gives the effect a copy of `list` (a list of fewer than two points is
  // ignored).
  void SetColorList(const TLinearGradientColorList& list);
  const TLinearGradientColorList* ColorList() const;
  QImage Image(QSize size) const;

 private:
  Shape shape_;
  std::unique_ptr<TLBaseEffect> effect_;
};

// A lit blue disc: a rounded bevel around a 3D fill, lit by five values
// in the order shown (elevation, azimuth, diffuse, matte, shine).
class SunSample {
 public:
  SunSample();
  ~SunSample();

  // The disc's radius for a client of `size`: half the smaller side less 6,
  // at most 48.
  static float Radius(QSize size);
  void SetLights(const ShownLights& lights) { disc_.SetLights(lights); }
  const ShownLights& Lights() const { return disc_.Lights(); }
  // Light blue without the effects.
  QImage Image(QSize size) const;

 private:
  SunDisc disc_;
};

// A texture effect of the given settings over the whole area.
class TextureSample {
 public:
  TextureSample();
  ~TextureSample();

  // Takes the settings, loading the file now; false when it cannot be read
  // (the sample keeps what it had).
  bool SetParams(const TextureParams& params);
  TextureParams Params() const;
  // Pure blue without an effect.
  QImage Image(QSize size) const;

 private:
  std::unique_ptr<TLBaseEffect> effect_;
};

}  // namespace captrix
