/*
 * Scales images of 32-bit pixels, each made of four byte channels, by averaging the
 * piecewise-linear signal through the source samples over each output pixel's footprint. A
 * LineWalk tracks where a footprint stands between two samples of a line. IntegrateNext advances
 * the walk by one output pixel and hands weighted spans to an ops object: RowBlend blends whole
 * source rows for the vertical pass, and PixelBlend blends single pixels for the horizontal pass.
 * ResampleRgbaImage runs the vertical pass into a float row, then the horizontal pass, for each
 * output row. ResampleRgbaRow does the same for a slice of one row, using steps that align the
 * ends.
 */
#include "engine/raster/resample.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/core/geometry.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// Channel 0 is the lowest byte and channel 3 the highest; ToBytes packs them back in the same
// order.
FloatPixel ToFloat(Pixel32 pixel) {
  return {static_cast<float>(pixel & 0xFF), static_cast<float>((pixel >> 8) & 0xFF),
          static_cast<float>((pixel >> 16) & 0xFF), static_cast<float>(pixel >> 24)};
}

Pixel32 ToBytes(const FloatPixel& pixel) {
  Pixel32 result = 0;
  for (int channel = 0; channel < 4; ++channel) {
    // Clamping keeps a value outside 0 to 255 from spilling into another channel's bits, and
    // adding 0.5 before truncating rounds to nearest, so 127.5 becomes 128.
    const float value = std::clamp(pixel[static_cast<std::size_t>(channel)], 0.0f, 255.0f);
    result |= static_cast<Pixel32>(value + 0.5f) << (8 * channel);
  }
  return result;
}

// Walks the samples of one line (a column of rows or a row of pixels): the
// samples behind and ahead of the current position, the position between
// them (0 to 1) and the step per output pixel.
struct LineWalk {
  std::size_t behind = 0;
  std::size_t ahead = 0;
  // The highest index that ahead may take.
  std::size_t last = 0;
  float position = 0.0f;
  float step = 1.0f;

  // At the end, ahead stays at last, so behind and ahead both name the last sample and the signal
  // continues flat past the end of the line.
  void MoveOn() {
    behind = ahead;
    if (ahead < last) {
      ++ahead;
    }
  }
};

// Produces the next output of a walk into `ops`: the average over the
// output's footprint of the signal that is linear between samples.
// `ops` stores or adds (A * wa + B * wb) * length, adds (A + B) / 2 and
// scales; A and B are the walk's samples.
template <typename Ops>
void IntegrateNext(LineWalk& walk, Ops& ops) {
  if (walk.step == 0.0f) {
    // A footprint of no length: the signal at the position itself.
    ops.Store(walk.behind, 1.0f - walk.position, walk.ahead, walk.position, 1.0f);
    // The position is left as it was, so every output of a zero step repeats the same point.
    return;
  }
  // p is the footprint's end, measured from behind in sample spacings; while it stays below 1, the
  // whole footprint lies inside the current interval.
  float p = walk.position + walk.step;
  if (p < 1.0f) {
    // The mean of a linear function over a span equals its value at the span's middle, so one
    // blend at the midpoint, weighted by the span length, integrates the span exactly.
    const float middle = walk.position + walk.step / 2.0f;
    ops.Store(walk.behind, 1.0f - middle, walk.ahead, middle, walk.step);
  } else {
    // Otherwise the footprint splits into the rest of this interval, each whole interval it
    // crosses, and part of the last one. Example with position 0.5 and step 2: a length of 0.5
    // with weights 0.25 and 0.75, one whole interval, then 0.5 of the next interval with weights
    // 0.75 and 0.25. The lengths sum to 2, and the walk ends at position 0.5.
    const float rest = 1.0f - walk.position;
    ops.Store(walk.behind, rest / 2.0f, walk.ahead, 1.0f - rest / 2.0f, rest);
    p -= 1.0f;
    walk.MoveOn();
    // Each whole interval averages to the mean of its two samples, with length 1.
    while (p >= 1.0f) {
      ops.AddMiddle(walk.behind, walk.ahead);
      p -= 1.0f;
      walk.MoveOn();
    }
    // A p of exactly 0 means the footprint ended on a sample, so nothing of the new interval is
    // added.
    if (p > 0.0f) {
      ops.Add(walk.behind, 1.0f - p / 2.0f, walk.ahead, p / 2.0f, p);
    }
  }
  walk.position = p;
  // Dividing the integral by the footprint length turns it into an average.
  ops.Scale(1.0f / walk.step);
}

// Blends of whole float rows taken from byte rows of the source.
class RowBlend {
 public:
  // Accumulator column x reads source column first_column + x of each row, and rows are
  // source_width pixels apart.
  RowBlend(std::span<const Pixel32> source, std::size_t source_width, std::size_t first_column,
           std::span<FloatPixel> accumulator)
      : source_(source),
        source_width_(source_width),
        first_column_(first_column),
        accumulator_(accumulator) {}

  void Store(std::size_t a, float wa, std::size_t b, float wb, float length) {
    Blend(a, wa, b, wb, length, false);
  }
  void Add(std::size_t a, float wa, std::size_t b, float wb, float length) {
    Blend(a, wa, b, wb, length, true);
  }
  void AddMiddle(std::size_t a, std::size_t b) {
    const Pixel32* row_a = Row(a);
    const Pixel32* row_b = Row(b);
    for (std::size_t x = 0; x < accumulator_.size(); ++x) {
      const FloatPixel pa = ToFloat(row_a[x]);
      const FloatPixel pb = ToFloat(row_b[x]);
      for (std::size_t c = 0; c < 4; ++c) {
        accumulator_[x][c] += (pa[c] + pb[c]) * 0.5f;
      }
    }
  }
  void Scale(float factor) {
    for (FloatPixel& pixel : accumulator_) {
      for (float& value : pixel) {
        value *= factor;
      }
    }
  }

 private:
  const Pixel32* Row(std::size_t row) const {
    // The caller keeps row below the source height and keeps first_column plus the accumulator
    // size within source_width; nothing here checks either.
    return source_.data() + row * source_width_ + first_column_;
  }
  // Store overwrites and Add accumulates, so each output must begin with a Store, which
  // IntegrateNext makes on every path.
  void Blend(std::size_t a, float wa, std::size_t b, float wb, float length, bool add) {
    const Pixel32* row_a = Row(a);
    const Pixel32* row_b = Row(b);
    for (std::size_t x = 0; x < accumulator_.size(); ++x) {
      const FloatPixel pa = ToFloat(row_a[x]);
      const FloatPixel pb = ToFloat(row_b[x]);
      for (std::size_t c = 0; c < 4; ++c) {
        const float value = (pa[c] * wa + pb[c] * wb) * length;
        accumulator_[x][c] = add ? accumulator_[x][c] + value : value;
      }
    }
  }

  std::span<const Pixel32> source_;
  std::size_t source_width_;
  std::size_t first_column_;
  std::span<FloatPixel> accumulator_;
};

// Blends of single float pixels of a row.
class PixelBlend {
 public:
  // value holds the current output pixel; each Store restarts it, so nothing carries over from one
  // output to the next.
  explicit PixelBlend(std::span<const FloatPixel> input) : input_(input) {}

  void Store(std::size_t a, float wa, std::size_t b, float wb, float length) {
    for (std::size_t c = 0; c < 4; ++c) {
      value[c] = (input_[a][c] * wa + input_[b][c] * wb) * length;
    }
  }
  void Add(std::size_t a, float wa, std::size_t b, float wb, float length) {
    for (std::size_t c = 0; c < 4; ++c) {
      value[c] += (input_[a][c] * wa + input_[b][c] * wb) * length;
    }
  }
  void AddMiddle(std::size_t a, std::size_t b) {
    for (std::size_t c = 0; c < 4; ++c) {
      value[c] += (input_[a][c] + input_[b][c]) * 0.5f;
    }
  }
  void Scale(float factor) {
    for (float& channel : value) {
      channel *= factor;
    }
  }

  FloatPixel value{};

 private:
  std::span<const FloatPixel> input_;
};

// The walk is a copy, so each call starts from the given position; the copy advances once per
// output pixel.
void RunRow(std::span<FloatPixel> output, std::span<const FloatPixel> input, LineWalk walk) {
  PixelBlend blend(input);
  for (FloatPixel& pixel : output) {
    IntegrateNext(walk, blend);
    pixel = blend.value;
  }
}

// Zero is written to all four channels, including the fourth byte.
void ClearWithBeep(std::span<Pixel32> pixels) {
  std::fill(pixels.begin(), pixels.end(), 0);
  Ui().Beep(kBeepExclamation);
}

}  // namespace

void ResampleFloatRow(std::span<FloatPixel> output, std::span<const FloatPixel> input, float step) {
  if (output.empty() || input.empty()) {
    return;
  }
  // Equal counts copy the input and ignore step.
  if (output.size() == input.size()) {
    std::copy(input.begin(), input.end(), output.begin());
    return;
  }
  // Position 0.5 between sample 0 and itself places the walk at the left edge of pixel 0, half a
  // sample before its centre, with the signal flat out to that edge; the first MoveOn then pairs
  // samples 0 and 1.
  RunRow(output, input, LineWalk{0, 0, input.size() - 1, 0.5f, step});
}

void ResampleFloatRowFrom(std::span<FloatPixel> output, std::span<const FloatPixel> input,
                          float step, float start) {
  if (output.empty() || input.empty()) {
    return;
  }
  const std::size_t last = input.size() - 1;
  // There is no copy for equal counts, and the walk starts at start between samples 0 and 1 (or 0
  // and 0 for a single input), so output j averages from start + j * step.
  RunRow(output, input, LineWalk{0, std::min<std::size_t>(1, last), last, start, step});
}

void ResampleRgbaImage(std::span<Pixel32> destination, int destination_width,
                       int destination_height, std::span<const Pixel32> source, int source_width,
                       int source_height) {
  if (destination_width <= 0 || destination_height <= 0 || source_width <= 0 ||
      source_height <= 0 ||
      destination.size() < PixelCount(destination_width, destination_height) ||
      source.size() < PixelCount(source_width, source_height)) {
    return;
  }
  if (destination_width == source_width && destination_height == source_height) {
    std::copy_n(source.begin(), PixelCount(source_width, source_height), destination.begin());
    return;
  }
  const auto dw = static_cast<std::size_t>(destination_width);
  const auto sw = static_cast<std::size_t>(source_width);
  // A step is source pixels per destination pixel: 100 rows scaled to 40 gives 2.5 source rows per
  // output row.
  const float vertical_step =
      static_cast<float>(source_height) / static_cast<float>(destination_height);
  const float horizontal_step =
      static_cast<float>(source_width) / static_cast<float>(destination_width);
  std::vector<FloatPixel> source_row;
  std::vector<FloatPixel> output_row;
  // Both work rows are allocated before any output is written, so a failure leaves the destination
  // image fully cleared rather than partly scaled.
  try {
    source_row.resize(sw);
    output_row.resize(dw);
  } catch (const std::bad_alloc&) {
    ClearWithBeep(destination.first(PixelCount(destination_width, destination_height)));
    return;
  }
  // A single vertical walk serves the whole image; each RowBlend pass advances it by one output
  // row, in order from row 0.
  LineWalk rows{0, 0, static_cast<std::size_t>(source_height) - 1, 0.5f, vertical_step};
  for (std::size_t y = 0; y < static_cast<std::size_t>(destination_height); ++y) {
    // With equal heights the source row is used as it is, and the vertical walk is never advanced.
    if (source_height == destination_height) {
      std::transform(source.begin() + static_cast<std::ptrdiff_t>(y * sw),
                     source.begin() + static_cast<std::ptrdiff_t>((y + 1) * sw), source_row.begin(),
                     ToFloat);
    } else {
      // The blended row covers the full width, starting from column 0.
      RowBlend blend(source, sw, 0, source_row);
      IntegrateNext(rows, blend);
    }
    // The horizontal pass reads the vertically blended row; equal widths copy it.
    ResampleFloatRow(output_row, source_row, horizontal_step);
    std::transform(output_row.begin(), output_row.end(),
                   destination.begin() + static_cast<std::ptrdiff_t>(y * dw), ToBytes);
  }
}

void ResampleRgbaRow(std::span<Pixel32> destination, int destination_width, int destination_height,
                     int x0, int y, std::span<const Pixel32> source, int source_width,
                     int source_height) {
  // A y or x0 outside the destination, or a source smaller than its size, returns without writing
  // anything.
  if (destination.empty() || destination_width <= 0 || destination_height <= 0 ||
      source_width <= 0 || source_height <= 0 || x0 < 0 || y < 0 || y >= destination_height ||
      x0 >= destination_width || source.size() < PixelCount(source_width, source_height)) {
    return;
  }
  // count never runs past the end of the destination row: with width 10 and x0 7, at most 3 pixels
  // are made.
  const std::size_t count =
      std::min(destination.size(), static_cast<std::size_t>(destination_width - x0));
  destination = destination.first(count);
  const auto sw = static_cast<std::size_t>(source_width);
  if (destination_width == source_width && destination_height == source_height) {
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * sw +
                                                             static_cast<std::size_t>(x0)),
                count, destination.begin());
    return;
  }
  // Ends aligned: output pixel j stands at source coordinate j * step. A
  // single output pixel (or source sample) has no length to average over.
  const auto aligned_step = [](int source_size, int destination_size) {
    return destination_size > 1
               ? static_cast<float>(source_size - 1) / static_cast<float>(destination_size - 1)
               : 0.0f;
  };
  const float vertical_step = aligned_step(source_height, destination_height);
  const float horizontal_step = aligned_step(source_width, destination_width);

  // first_x is the source coordinate of the first pixel, split into a column and a fraction.
  // Example: source width 5, destination width 9, step 0.5 and x0 3 give first_x 1.5, column 1 and
  // fraction 0.5.
  const float first_x = static_cast<float>(x0) * horizontal_step;
  const auto first_column = std::min(static_cast<std::size_t>(first_x), sw - 1);
  const float fraction_x = first_x - static_cast<float>(first_column);
  const float first_y = static_cast<float>(y) * vertical_step;
  const auto last_row = static_cast<std::size_t>(source_height) - 1;
  const auto first_row = std::min(static_cast<std::size_t>(first_y), last_row);
  const float fraction_y = first_y - static_cast<float>(first_row);
  // This is the last pixel's coordinate rounded up. In the example with count 4, ceil(6 * 0.5) =
  // 3, so columns 1 to 3 are read; past the source end the range stops at the last column.
  const auto last_column = static_cast<std::size_t>(
      std::ceil(static_cast<float>(static_cast<std::size_t>(x0) + count - 1) * horizontal_step));
  const std::size_t columns =
      last_column >= sw ? sw - first_column : last_column - first_column + 1;

  std::vector<FloatPixel> column_row;
  std::vector<FloatPixel> output_row;
  // On failure, only the requested pixels are cleared.
  try {
    column_row.resize(columns);
    output_row.resize(count);
  } catch (const std::bad_alloc&) {
    ClearWithBeep(destination);
    return;
  }
  const std::span<FloatPixel> samples(column_row);
  // Equal heights give a step of 1 (or 0 for height 1), so first_row is y and the row is read
  // directly.
  if (source_height == destination_height) {
    std::transform(
        source.begin() + static_cast<std::ptrdiff_t>(first_row * sw + first_column),
        source.begin() + static_cast<std::ptrdiff_t>(first_row * sw + first_column + columns),
        samples.begin(), ToFloat);
  } else {
    // The walk starts at first_row, fraction_y of the way to the next row, and one IntegrateNext
    // produces the single output row over only the needed columns.
    LineWalk rows{first_row, std::min(first_row + 1, last_row), last_row, fraction_y,
                  vertical_step};
    RowBlend blend(source, sw, first_column, samples);
    IntegrateNext(rows, blend);
  }
  // Local sample 0 is first_column, so fraction_x is where the walk starts within it.
  ResampleFloatRowFrom(output_row, samples, horizontal_step, fraction_x);
  std::transform(output_row.begin(), output_row.end(), destination.begin(), ToBytes);
}

}  // namespace captrix
