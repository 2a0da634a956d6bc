#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "effect_ui/colour_models/colour_models.h"

namespace captrix {

// The pure geometry of the two sliders of the colour window: the colour
// slider (one component of a colour mode over the other two) and the
// transparency slider. A slider `length` pixels long has positions
// 0..length - 1; every formula here divides by that last position or by a
// maximum, and gives nothing (no painting, no tracking) when it is 0.

// A stretch of pixels [begin, end) along the slider, from its left edge
// (horizontal) or top edge (vertical), painted in `colour` (a colour word).
// Stretches overlap by one pixel and are painted in order.
struct ColorRun {
  std::int32_t begin;
  std::int32_t end;
  std::uint32_t colour;
};

// The stretches of equal colour of a colour slider showing the first
// component of `mode` from 0 to `maximum` over the fixed components `x` and
// `y`, over `last + 1` pixels; the maximum is at the right or the top.
std::vector<ColorRun> ColorSliderRuns(ColorMode mode, std::int32_t x, std::int32_t y,
                                      std::int32_t maximum, std::int32_t last, bool horizontal);

// The thumb position of `value`: (last * value + maximum / 2) / maximum.
std::optional<std::int32_t> ColorSliderThumb(std::int32_t value, std::int32_t maximum,
                                             std::int32_t last);

// Where a press or drag at `pointer` (x, or y for a vertical slider) puts
// a slider: its position held to 0..last and the value there.
struct SliderTrack {
  std::int32_t position;
  std::int32_t value;
};
std::optional<SliderTrack> TrackColorSlider(std::int32_t pointer, std::int32_t maximum,
                                            std::int32_t last, bool horizontal);

// The transparency slider, maximum 100 (percent of opacity).
inline constexpr std::int32_t kTransparencySliderMaximum = 100;

// The thumb position of transparency `t` (0..255) on a slider of `length`
// pixels.
std::optional<std::int32_t> TransparencyThumb(std::uint32_t t, std::int32_t length,
                                              std::int32_t maximum);
// The transparency the slider shows at pixel `i` (0 at its start, fully
// clear) of `length` pixels.
std::int32_t TransparencyAtPixel(std::int32_t i, std::int32_t length);

// A press or drag at `pointer` on a transparency slider of `length`
// pixels showing `t`: the thumb position and, when the opacity percent
// there gives another transparency, that transparency.
struct TransparencyTrack {
  std::int32_t position;
  std::optional<std::uint32_t> t;
};
std::optional<TransparencyTrack> TrackTransparency(std::int32_t pointer, std::int32_t length,
                                                   bool horizontal, std::uint32_t t);

}  // namespace captrix
