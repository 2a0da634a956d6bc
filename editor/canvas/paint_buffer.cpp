/*
 * Hands out the one shared paint buffer, a function-local static made on the first call and reused
 * by every later caller.
 */
#include "editor/canvas/paint_buffer.h"

#include <vector>

#include "editor/canvas/band_planner.h"

namespace captrix {
namespace {

std::vector<Pixel32>& Buffer() {
  static std::vector<Pixel32> g_buffer(static_cast<std::size_t>(kPaintBufferPixels));
  return g_buffer;
}

}  // namespace

std::span<Pixel32> RegionPaintBuffer() {
  return Buffer();
}

}  // namespace captrix
