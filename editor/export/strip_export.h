#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace captrix {

class TTreeRegionWindow;

// The size of a region cut for the board's roll or crawl playback.
struct StripSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const StripSize&) const = default;
};

// A roll runs up: the strip is as tall as the text, `text_bounds` the area
// its drawing touches, with 8 pixels below it, made even; the width is the
// region's made a multiple of 4.
StripSize RollStripSize(std::int32_t region_width, const Rect& text_bounds);
// A crawl runs across: the strip is as wide as the text with 8 pixels to
// its right, made a multiple of 4; the height is the region's made even.
StripSize CrawlStripSize(std::int32_t region_height, const Rect& text_bounds);

// Which way the strip runs.
enum class StripDirection { kRoll, kCrawl };

// Shrinks the focused text box to its text and cuts the region to the
// strip around it, as one undo step, with the background placed again for
// the new size. False, and nothing changed, unless a text box has the
// focus. User-interface thread only.
bool PrepareStrip(TTreeRegionWindow& window, StripDirection direction);

// The roll and crawl image exports: the strip prepared, then the region's
// image export asks for the file. The region keeps the strip's size after
// the export (or its cancel); undo gives the old size back.
void ExportRollImage(TTreeRegionWindow& window);
void ExportCrawlImage(TTreeRegionWindow& window);

}  // namespace captrix
