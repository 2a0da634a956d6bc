#pragma once

#include <array>
#include <span>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// One pixel in floating point: blue, green, red and the fourth byte, each
// 0 to 255.
using FloatPixel = std::array<float, 4>;

// Scales a whole image (rows in memory order, all four bytes alike) by
// averaging, over each output pixel's footprint, the linear interpolation of
// the source samples at pixel centres. Does nothing when a size is 0 or a
// buffer is smaller than its size; copies when the sizes are equal. Clears
// the output and beeps when there is no memory for the work rows.
void ResampleRgbaImage(std::span<Pixel32> destination, int destination_width,
                       int destination_height, std::span<const Pixel32> source, int source_width,
                       int source_height);

// Produces `destination.size()` pixels of row `y`, from column `x0`, of the
// source scaled to destination_width x destination_height with the ends
// aligned (first and last samples land on the first and last pixels).
// A source or destination of size 1 samples without averaging.
void ResampleRgbaRow(std::span<Pixel32> destination, int destination_width, int destination_height,
                     int x0, int y, std::span<const Pixel32> source, int source_width,
                     int source_height);

// The horizontal pass of ResampleRgbaImage: `step` input pixels per output
// pixel, sample centres at k + 0.5. Copies when the counts are equal.
void ResampleFloatRow(std::span<FloatPixel> output, std::span<const FloatPixel> input, float step);

// The horizontal pass of ResampleRgbaRow: starts `start` (0 to 1) past the
// first input pixel and averages `step` input pixels per output pixel.
void ResampleFloatRowFrom(std::span<FloatPixel> output, std::span<const FloatPixel> input,
                          float step, float start);

}  // namespace captrix
