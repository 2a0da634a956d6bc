/*
 * Keeps a collection's styles in order as owned pointers. Index lookups and removals answer null
 * instead of failing, and modified flags are kept for the collection and for each style.
 */
#include "document/collection/clip_collection.h"

#include <algorithm>
#include <utility>

namespace captrix {

void ClipStyle::SetSample(GObjectRef sample) {
  sample_ = std::move(sample);
  preview_valid_ = false;
}

void ClipStyle::SetName(std::string_view name) {
  // The name is cut at the first NUL byte and at kMaxStyleNameLength. Without a NUL, find gives
  // npos, so the limit applies. For example, "ab\0c" becomes "ab".
  name_.assign(name.substr(0, std::min(name.find('\0'), kMaxStyleNameLength)));
}

void ClipCollection::SetIconType(std::int32_t mode) {
  view_mode_ = mode;
  modified_ = true;
}

ClipStyle* ClipCollection::Clip(std::int32_t index) const {
  if (index < 0 || index >= ClipCount()) {
    return nullptr;
  }
  return styles_[static_cast<std::size_t>(index)].get();
}

void ClipCollection::InsertClip(std::unique_ptr<ClipStyle> style, std::int32_t index) {
  // An index below 0 inserts at the front, and one past the end appends; for example, with 2
  // styles, index 9 puts the new style third.
  const std::int32_t at = std::clamp(index, 0, ClipCount());
  styles_.insert(styles_.begin() + at, std::move(style));
}

std::unique_ptr<ClipStyle> ClipCollection::RemoveClip(std::int32_t index) {
  if (index < 0 || index >= ClipCount()) {
    return nullptr;
  }
  const auto at = styles_.begin() + index;
  std::unique_ptr<ClipStyle> style = std::move(*at);
  styles_.erase(at);
  return style;
}

void ClipCollection::ClearModified() {
  modified_ = false;
  for (const auto& style : styles_) {
    style->SetModified(false);
  }
}

}  // namespace captrix
