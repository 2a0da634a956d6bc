/*
 * Maps between pixels and values for colour sliders and transparency sliders, rounding to the
 * nearest step. ColorSliderRuns walks a slider pixel by pixel and groups neighbouring pixels of
 * equal colour into runs, so that painting fills stretches rather than single pixels. The thumb
 * and track functions convert in each direction, flip vertical sliders so that the maximum, or the
 * opaque end, is at the top, and return nothing when a length or maximum is not positive.
 */
#include "effect_ui/colour_controls/colour_slider_geometry.h"

#include <algorithm>

namespace captrix {

std::vector<ColorRun> ColorSliderRuns(ColorMode mode, std::int32_t x, std::int32_t y,
                                      std::int32_t maximum, std::int32_t last, bool horizontal) {
  std::vector<ColorRun> runs;
  if (last <= 0) {
    return runs;
  }
  std::uint32_t run_colour = ModelToColor(mode, 0, x, y);
  if (horizontal) {
    std::int32_t start = 0;
    for (std::int32_t px = 1; px <= last; ++px) {
      // Values are rounded; with maximum 255 and last 99, pixel 50 gives (12750 + 49) / 99 = 129.
      const std::int32_t value = (maximum * px + last / 2) / last;
      const std::uint32_t colour = ModelToColor(mode, value, x, y);
      if (colour != run_colour) {
        // A closed run ends at px + 1 and so overlaps the next run's first pixel by one.
        runs.push_back({start, px + 1, run_colour});
        run_colour = colour;
        start = px;
      }
    }
    // The final run ends at last + 1, so together the runs cover pixels 0 to last.
    runs.push_back({start, last + 1, run_colour});
    return runs;
  }
  // Vertical: from the bottom up, the maximum at the top.
  std::int32_t start = last;
  for (std::int32_t py = last - 1; py >= 0; --py) {
    // The bottom pixel, last, takes the starting colour for value 0, and row 0 reaches the
    // maximum.
    const std::int32_t value = ((last - py) * maximum + last / 2) / last;
    const std::uint32_t colour = ModelToColor(mode, value, x, y);
    if (colour != run_colour) {
      runs.push_back({py, start + 1, run_colour});
      run_colour = colour;
      start = py;
    }
  }
  runs.push_back({0, start + 1, run_colour});
  return runs;
}

std::optional<std::int32_t> ColorSliderThumb(std::int32_t value, std::int32_t maximum,
                                             std::int32_t last) {
  if (maximum <= 0) {
    return std::nullopt;
  }
  // Value 128 with maximum 255 and last 99 gives (12672 + 127) / 255 = 50.
  return (last * value + maximum / 2) / maximum;
}

std::optional<SliderTrack> TrackColorSlider(std::int32_t pointer, std::int32_t maximum,
                                            std::int32_t last, bool horizontal) {
  if (last <= 0) {
    return std::nullopt;
  }
  // A vertical pointer is flipped, so the bottom maps to 0, and positions outside the slider are
  // clamped.
  const std::int32_t position = std::clamp(horizontal ? pointer : last - pointer, 0, last);
  const std::int32_t value = std::clamp((position * maximum + last / 2) / last, 0, maximum);
  return SliderTrack{position, value};
}

std::optional<std::int32_t> TransparencyThumb(std::uint32_t t, std::int32_t length,
                                              std::int32_t maximum) {
  if (maximum <= 0) {
    return std::nullopt;
  }
  // Transparency above 255 counts as 255, which gives opacity 0.
  const auto opacity = static_cast<std::int32_t>(255 - std::min<std::uint32_t>(t, 255));
  // With t 0, length 100 and maximum 100, this gives (10000 + 50) / 100 = 100, the full length.
  return (opacity * length * maximum / 255 + maximum / 2) / maximum;
}

std::int32_t TransparencyAtPixel(std::int32_t i, std::int32_t length) {
  // Pixel 0 gives 255 and pixel length gives 0.
  return length > 0 ? ((length - i) * 255) / length : 0;
}

std::optional<TransparencyTrack> TrackTransparency(std::int32_t pointer, std::int32_t length,
                                                   bool horizontal, std::uint32_t t) {
  if (length <= 0) {
    return std::nullopt;
  }
  // The clear end is at the left, or at the bottom of a vertical slider.
  const std::int32_t position = std::clamp(horizontal ? pointer : length - pointer, 0, length);
  TransparencyTrack track{position, std::nullopt};
  const std::int32_t percent =
      std::clamp(((length - position) * 100 + length / 2) / length, 0, 100);
  // t is left empty when the percent already equals t out of 255; for example, 20 percent and t =
  // 51 both give 5100. Otherwise 75 percent becomes 191.
  if (static_cast<std::uint32_t>(percent) * 255 != t * 100) {
    track.t = static_cast<std::uint32_t>(percent * 255 / 100);
  }
  return track;
}

}  // namespace captrix
