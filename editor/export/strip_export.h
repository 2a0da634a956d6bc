#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "document/export/export_bands.h"
#include "document/objects/graphic_object.h"
#include "document/region/region_model.h"
#include "editor/background/background_image.h"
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

// The most bytes a strip's image may take: as large as the images the
// program reads back. Writing it takes about three times as much.
inline constexpr std::int64_t kMaxStripBytes = std::int64_t{1} << 30;

// How much of a strip an image of at most `max_bytes` holds. The strip's
// rows run from the top; its text lines end at `line_bottoms` (region
// rows, in text order). A strip that fits is held whole. Of one that does
// not, the rows down to the last line that fits, with 8 pixels below it
// made even, are held, and the lines from the first that does not fit on
// are left out (numbered from 1). `height` is 0 when not even the first
// line fits, or when every line fits but the rows below them do not: the
// strip cannot be held then.
struct StripFit {
  std::int32_t height = 0;
  std::int32_t first_left_out = 0;  // 0 when no line is left out
  std::int32_t last_left_out = 0;
  bool Whole(StripSize size) const { return height == size.height && first_left_out == 0; }
};
StripFit FitStrip(StripSize size, std::span<const std::int32_t> line_bottoms,
                  std::int64_t max_bytes);

// A roll or crawl strip of a region's focused text box, built beside the
// region and leaving it as it is: the region's objects, with a copy of the
// box as large as its whole text (no line left out below it), in a region
// of the strip's size: a roll as tall as its text, a crawl as wide, each
// raised to hold every object whole, with the background image placed
// (scaled) for that size. The region's objects must stay as they are
// while the strip lives. User-interface thread only.
class RegionStrip {
 public:
  // The strip of the window's focused text box; null unless a text box
  // has the focus.
  static std::shared_ptr<RegionStrip> OfFocusedBox(TTreeRegionWindow& window,
                                                   StripDirection direction);
  RegionStrip(const RegionStrip&) = delete;
  RegionStrip& operator=(const RegionStrip&) = delete;

  StripSize Size() const { return StripSize{state_.width, state_.height}; }
  // Where each line of the box's text ends (region rows, text order).
  std::span<const std::int32_t> LineBottoms() const { return line_bottoms_; }
  // Keeps the rows above `height` only.
  void CutTo(std::int32_t height);
  // Draws the strip as a region renderer does.
  bool Render(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
              std::uint32_t flags) const;

 private:
  RegionStrip() = default;

  std::vector<GObjectRef> held_;  // keeps the drawn objects alive
  std::vector<DrawnObject> objects_;
  RegionState state_;
  // The window's background, or one scaled for the strip.
  const BackgroundImage* background_ = nullptr;
  BackgroundImage scaled_;
  std::vector<std::int32_t> line_bottoms_;
};

// The renderer of `strip`, which it keeps alive.
RegionRenderer StripRenderer(std::shared_ptr<const RegionStrip> strip);

// The strip of the window's focused text box for a command that shows or
// writes it (`caption` its caption), held within `max_bytes`: when the
// whole strip does not fit, the person is told which lines do not and
// chooses between the strip without them and nothing. Null unless a text
// box has the focus, and when the person cancels or no line fits.
std::shared_ptr<RegionStrip> StripForCommand(TTreeRegionWindow& window, StripDirection direction,
                                             std::string_view caption,
                                             std::int64_t max_bytes = kMaxStripBytes);

// The roll and crawl image exports: the strip of the focused text box,
// whole, written to the file the image export asks for. The region is
// left as it is. Nothing without a focused text box.
void ExportRollImage(TTreeRegionWindow& window);
void ExportCrawlImage(TTreeRegionWindow& window);
// Either export, its strip held within `max_bytes`.
void ExportStripImage(TTreeRegionWindow& window, StripDirection direction,
                      std::int64_t max_bytes = kMaxStripBytes);

}  // namespace captrix
