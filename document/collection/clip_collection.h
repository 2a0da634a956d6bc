#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/undo/clip_undo.h"
#include "engine/core/geometry.h"

namespace captrix {

// The view modes of a styles collection.
namespace view_mode {
inline constexpr std::int32_t kSmallInfo = 1;
inline constexpr std::int32_t kFullInfo = 2;
inline constexpr std::int32_t kSmallIcons = 3;
inline constexpr std::int32_t kLargeIcons = 4;
}  // namespace view_mode

// The background a new style's preview has: opaque white, as an engine
// colour word (the top byte is the transparency left).
inline constexpr std::uint32_t kNewStyleBackground = 0x00FFFFFF;

// One style of a collection: a named sample object whose font and effect
// list the user applies to a region's objects, and the background colour
// of its preview. The style tile shows it. User-interface thread only.
class ClipStyle final : public ClipUndoSource {
 public:
  ClipStyle() = default;

  TGObject* Sample() const override { return sample_.get(); }
  std::uint32_t BackgroundColor() const override { return background_color_; }
  std::string_view StyleName() const override { return name_; }

  // Holds a reference on `sample` and lets the previous one go.
  void SetSample(GObjectRef sample);
  void SetBackgroundColor(std::uint32_t color) { background_color_ = color; }
  // Cut to kMaxStyleNameLength bytes.
  void SetName(std::string_view name);

  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // Whether the rendered previews still show the sample.
  bool PreviewValid() const { return preview_valid_; }
  void InvalidatePreview() { preview_valid_ = false; }
  void SetPreviewValid() { preview_valid_ = true; }

 private:
  GObjectRef sample_;
  std::uint32_t background_color_ = kNewStyleBackground;
  std::string name_;
  bool modified_ = false;
  bool preview_valid_ = false;
};

// A styles collection as a document: the caption and place of its frame,
// its view mode and auto-sort switch, and its styles in order. The
// collection window shows it; the collection file stores it.
// User-interface thread only.
class ClipCollection {
 public:
  ClipCollection() = default;
  ClipCollection(const ClipCollection&) = delete;
  ClipCollection& operator=(const ClipCollection&) = delete;

  // The frame's caption, as the system stores it (code-page bytes).
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_.assign(caption); }
  // Where the collection's frame stands in its parent (left = x, top = y,
  // right = x + width, bottom = y + height); all 0 without a frame.
  const Rect& FrameRect() const { return frame_rect_; }
  void SetFrameRect(const Rect& rect) { frame_rect_ = rect; }

  std::int32_t IconType() const { return view_mode_; }
  // Takes the view mode (view_mode) and marks the collection modified.
  void SetIconType(std::int32_t mode);
  bool AutoSort() const { return auto_sort_; }
  void SetAutoSort(bool on) { auto_sort_ = on; }

  std::int32_t ClipCount() const { return static_cast<std::int32_t>(styles_.size()); }
  // Null outside 0..ClipCount() - 1.
  ClipStyle* Clip(std::int32_t index) const;
  // Puts the style before the one at `index` (at the end past the last).
  void InsertClip(std::unique_ptr<ClipStyle> style, std::int32_t index);
  // Takes out the style at `index`; null outside the range.
  std::unique_ptr<ClipStyle> RemoveClip(std::int32_t index);

  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // The collection and every style unmodified.
  void ClearModified();

 private:
  std::string caption_;
  Rect frame_rect_;
  std::int32_t view_mode_ = view_mode::kSmallInfo;
  bool auto_sort_ = false;
  std::vector<std::unique_ptr<ClipStyle>> styles_;
  bool modified_ = false;
};

}  // namespace captrix
