/*
 * Builds a stand-alone strip of a region's focused text box for roll or crawl playback and image
 * export, sized to the box's whole text rather than to the region. RegionStrip::OfFocusedBox
 * copies the region's drawn objects and swaps the box for a copy that holds all of its text. It
 * then enlarges the region state so every object fits, records where each text line ends, and
 * scales a background to the new size if it has to. StripForCommand checks the strip against a
 * byte budget with FitStrip and may ask the person to accept a strip with lines cut off. The
 * exports and the board commands draw the strip through StripRenderer, which keeps the strip
 * alive.
 */
#include "editor/export/strip_export.h"

#include <algorithm>
#include <string>
#include <utility>

#include "document/manager/object_manager.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "editor/background/background_placement.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/canvas/region_render.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// Space left after the text in the running direction.
constexpr std::int32_t kTrailingSpace = 8;

// Rounds up to a multiple of `step`, a power of two.
constexpr std::int64_t RoundUp(std::int64_t value, std::int64_t step) {
  // The mask only works when step is a power of two. For example, RoundUp(13, 4) is (13 + 3) & ~3
  // = 16, and a value that is already a multiple, such as 16, stays the same.
  return (value + step - 1) & ~(step - 1);
}

// Where each line of `page` ends, in region rows; an empty paragraph is
// an empty line, as the person sees it.
std::vector<std::int32_t> LineBottomsOf(const TLPage& page) {
  std::vector<std::int32_t> bottoms;
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
    // A paragraph with no lines still takes up space, so its own bottom counts as one line.
    if (p->Lines().First() == nullptr) {
      bottoms.push_back(SaturateToInt32(std::int64_t{page.y} + p->y + p->height));
    }
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      // The sum is done in 64 bits and then saturated, so large offsets cannot wrap. A line ends
      // at whichever is lower below its baseline: its ink or its descent.
      const std::int64_t baseline = std::int64_t{page.y} + p->y + line->y;
      bottoms.push_back(SaturateToInt32(baseline + std::max(line->ink.bottom, line->descent)));
    }
  }
  return bottoms;
}

}  // namespace

// For example, a region 718 wide and text ending at row 301 give a width of 720 and a height of
// 301 + 8 = 309, made even as 310.
StripSize RollStripSize(std::int32_t region_width, const Rect& text_bounds) {
  return StripSize{SaturateToInt32(RoundUp(region_width, 4)),
                   SaturateToInt32(RoundUp(std::int64_t{text_bounds.bottom} + kTrailingSpace, 2))};
}

// For example, text ending at column 1000 and a region 575 tall give 1008 (already a multiple of
// 4) by 576.
StripSize CrawlStripSize(std::int32_t region_height, const Rect& text_bounds) {
  return StripSize{SaturateToInt32(RoundUp(std::int64_t{text_bounds.right} + kTrailingSpace, 4)),
                   SaturateToInt32(RoundUp(region_height, 2))};
}

StripFit FitStrip(StripSize size, std::span<const std::int32_t> line_bottoms,
                  std::int64_t max_bytes) {
  // A zero width is treated as 1, so the division below never divides by zero. The product is
  // worked out in 64 bits.
  const std::int64_t width = std::max(size.width, 1);
  if (width * size.height * 4 <= max_bytes) {
    return StripFit{size.height, 0, 0};
  }
  // The number of rows the budget allows at 4 bytes a pixel. For example, a width of 1000 and
  // 4,000,000 bytes give 1000 rows.
  const std::int64_t rows = max_bytes / 4 / width;
  const auto count = static_cast<std::int32_t>(line_bottoms.size());
  std::int64_t height = 0;
  for (std::int32_t line = 0; line < count; ++line) {
    const std::int64_t end = RoundUp(std::int64_t{line_bottoms[line]} + kTrailingSpace, 2);
    if (end > rows) {
      // Taking the maximum guards against line bottoms that are not in rising order. If there are
      // no lines at all and the strip is too large, the result is also an empty fit.
      return line == 0 ? StripFit{} : StripFit{static_cast<std::int32_t>(height), line + 1, count};
    }
    height = std::max(height, end);
  }
  // Every line fits but what lies below them does not: nothing is cut
  // that the person is not told of by line.
  return StripFit{};
}

std::shared_ptr<RegionStrip> RegionStrip::OfFocusedBox(TTreeRegionWindow& window,
                                                       StripDirection direction) {
  TTreeObjectManager& manager = window.ObjectManager();
  // Only a focused page object has text to unroll, and the static_cast below depends on this
  // check.
  if (!manager.IsPageObjectFocused()) {
    return nullptr;
  }
  auto& node = static_cast<TTreePageObject&>(*manager.Focus());
  const TPageObject* box = node.Box();
  if (box == nullptr) {
    return nullptr;
  }
  // Without a copy of the whole text there is nothing to lay out, so no strip is made.
  GObjectRef whole = box->WholeTextCopy();
  if (!whole) {
    return nullptr;
  }
  // The constructor is private, which is why make_shared cannot be used here.
  std::shared_ptr<RegionStrip> strip(new RegionStrip());
  const RegionModel& region = window.Region();
  const Rect text = whole->GetBounds();
  const StripSize size = direction == StripDirection::kRoll ? RollStripSize(region.Width(), text)
                                                            : CrawlStripSize(region.Height(), text);
  // Each drawn object is copied, so the region's own list is left alone. Only the focused box is
  // replaced, and all of its rectangles become the copy's own rectangle.
  for (DrawnObject drawn : manager.ObjectsToDraw()) {
    if (drawn.object == box) {
      drawn.object = whole.get();
      const Rect& own = whole->Rectangle();
      drawn.rects.object = own;
      drawn.rects.string = own;
      drawn.rects.symbol = own;
    }
    // held_ and objects_ grow together. The shared references keep every drawn object alive for as
    // long as the strip lives.
    strip->held_.push_back(GObjectRef::Share(drawn.object));
    strip->objects_.push_back(drawn);
  }
  // As a region does, the strip holds every object it draws whole.
  Rect all = whole->Rectangle();
  for (const DrawnObject& drawn : strip->objects_) {
    all = Union(all, drawn.object->Rectangle());
  }
  strip->state_ = region.State();
  // The side is the largest of the text-based size, the far edge of the union of all objects, and
  // the minimum region side. So a strip is never smaller than the objects it draws.
  strip->state_.width = std::max({size.width, all.right, kMinRegionSide});
  strip->state_.height = std::max({size.height, all.bottom, kMinRegionSide});
  for (DrawnObject& drawn : strip->objects_) {
    // Every object is told the region is now the whole strip.
    drawn.rects.region = Rect{0, 0, strip->state_.width, strip->state_.height};
  }
  const Rect area{0, 0, strip->state_.width, strip->state_.height};
  // The line bottoms come from the whole-text copy, so lines hidden in the original box are
  // counted too.
  strip->line_bottoms_ = LineBottomsOf(static_cast<const TPageObject&>(*whole).Page());

  // A background scaled to the region is scaled to the strip instead, from
  // its file as the region's own was.
  strip->background_ = &window.Background();
  const std::uint32_t placement = strip->state_.placement;
  const bool scale_across = placement_code::Horizontal(placement) == placement_code::kScale;
  const bool scale_down = placement_code::Vertical(placement) == placement_code::kScale;
  if (!window.Background().IsEmpty() && (scale_across || scale_down)) {
    const std::string path = ResolveBackgroundPath(
        strip->state_.background_name, window.Frame() != nullptr ? window.Frame()->FilePath() : "");
    // The image is reloaded from its file so it can be scaled from its original pixels. If loading
    // fails, the window's loaded background is copied and scaled instead.
    BackgroundImage::Result result = strip->scaled_.Load(path);
    if (result.code != 0) {
      strip->scaled_ = window.Background();
    }
    // Only an axis set to scale takes the strip's size; the other axis keeps the image's size.
    result = strip->scaled_.Resample(scale_across ? area.right : strip->scaled_.Width(),
                                     scale_down ? area.bottom : strip->scaled_.Height());
    // Only running out of memory is reported. Whatever the result, the strip draws with scaled_
    // from here on.
    if (result.code == Errors::kOutOfMemory) {
      ShowErrorMessage(result.code, LoadResString(ids::kLoadBackgroundCaption),
                       SaturateToInt32(result.bytes));
    }
    strip->background_ = &strip->scaled_;
  }
  return strip;
}

void RegionStrip::CutTo(std::int32_t height) {
  // The height can only shrink, and never below 1, so a strip cannot be cut to nothing. Each
  // object's region bottom is moved to match.
  state_.height = std::clamp(height, 1, state_.height);
  for (DrawnObject& drawn : objects_) {
    drawn.rects.region.bottom = state_.height;
  }
}

bool RegionStrip::Render(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                         std::uint32_t flags) const {
  // background_ is set in OfFocusedBox, which is the only way a strip is made.
  return RenderScene(objects_, state_, *background_, pixels, buffer, clip, flags);
}

RegionRenderer StripRenderer(std::shared_ptr<const RegionStrip> strip) {
  // The shared_ptr is moved into the lambda, so every copy of the renderer keeps the strip alive.
  return [strip = std::move(strip)](std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                                    std::uint32_t flags) {
    return strip->Render(pixels, buffer, clip, flags);
  };
}

std::shared_ptr<RegionStrip> StripForCommand(TTreeRegionWindow& window, StripDirection direction,
                                             std::string_view caption, std::int64_t max_bytes) {
  std::shared_ptr<RegionStrip> strip = RegionStrip::OfFocusedBox(window, direction);
  if (strip == nullptr) {
    return nullptr;
  }
  // This is the size after it was enlarged to hold every object, not just the text.
  const StripSize size = strip->Size();
  const StripFit fit = FitStrip(size, strip->LineBottoms(), max_bytes);
  // A strip within budget is returned with no question asked.
  if (fit.Whole(size)) {
    return strip;
  }
  // The budget is shown in whole megabytes, with any remainder dropped.
  const auto megabytes = static_cast<std::int32_t>(max_bytes >> 20);
  // When not even one line fits, the person is told the size and the budget, and no strip is made.
  if (fit.height <= 0) {
    MessageBoxFmt(window.Handle(), caption, mb::kOk | mb::kIconExclamation,
                  LoadResString(ids::kStripTooLarge), size.width, size.height, megabytes);
    return nullptr;
  }
  // The question names the lines left out and the height that is kept. Anything other than OK
  // gives no strip.
  const int answer = MessageBoxFmt(window.Handle(), caption, mb::kOkCancel | mb::kIconQuestion,
                                   LoadResString(ids::kStripLinesLeftOut), size.width, size.height,
                                   megabytes, fit.first_left_out, fit.last_left_out, fit.height);
  if (answer != mb::kIdOk) {
    return nullptr;
  }
  // The strip is cut to the rows that end just below the last line that fits.
  strip->CutTo(fit.height);
  return strip;
}

void ExportStripImage(TTreeRegionWindow& window, StripDirection direction, std::int64_t max_bytes) {
  const std::shared_ptr<const RegionStrip> strip =
      StripForCommand(window, direction, LoadResString(ids::kExportImageCaption), max_bytes);
  if (strip == nullptr) {
    return;
  }
  const StripSize size = strip->Size();
  // The strip's own size and renderer take the place of the canvas, so the export writes the strip
  // and not the view.
  CmExportImage(window, StripRenderer(strip), size.width, size.height,
                ExportPixels::kStraightColor);
}

void ExportRollImage(TTreeRegionWindow& window) {
  ExportStripImage(window, StripDirection::kRoll);
}

void ExportCrawlImage(TTreeRegionWindow& window) {
  ExportStripImage(window, StripDirection::kCrawl);
}

}  // namespace captrix
