#pragma once

#include <memory>

#include "effect_ui/drawers/light_order.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

class TLBaseEffect;

// The lighting preview's picture: a blue disc lit by five light values, a
// rounded bevel around a 3D fill over a circular mask. It owns its two
// effects; one thread at a time uses it (the lighting worker owns one, the
// user-interface thread its own).
class SunDisc {
 public:
  SunDisc();
  ~SunDisc();
  SunDisc(const SunDisc&) = delete;
  SunDisc& operator=(const SunDisc&) = delete;

  // The disc's radius in a client of `width` by `height`: half the smaller
  // side less 6, at most 48.
  static float Radius(int width, int height);

  // The values in the order shown (elevation, azimuth, diffuse, matte,
  // shine).
  void SetLights(const ShownLights& lights);
  const ShownLights& Lights() const { return lights_; }

  // The lit disc, every pixel opaque; an empty buffer when the mask cannot
  // be had or the size is empty.
  PixelBuffer32 Render(int width, int height) const;

 private:
  ShownLights lights_{0, 135, 25, 100, 10};
  std::unique_ptr<TLBaseEffect> bevel_;
  std::unique_ptr<TLBaseEffect> fill_;
};

}  // namespace captrix
