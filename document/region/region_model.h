#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/support/setting.h"

namespace captrix {

// The background colour a new region starts with (an engine colour word).
inline constexpr Setting<std::uint32_t> kRegionBackgroundColorSetting{"REGION", "FonColor", 0x80};

// The longest background image file name, in bytes.
inline constexpr std::size_t kMaxBackgroundNameLength = 259;

// The state of a region that an undo snapshot takes and gives back: its
// size and its background.
struct RegionState {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Size of the loaded background image.
  std::int32_t background_width = 0;
  std::int32_t background_height = 0;
  std::string background_name;
  // How the background image is placed; 0: no background image.
  std::uint32_t placement = 0;
  std::uint32_t background_color = 0;  // engine colour word

  bool operator==(const RegionState&) const = default;
};

// A region as a document: the title image's size, background and modified
// flag, without a window. The region canvas shows it; the undo store
// snapshots it. User-interface thread only.
class RegionModel {
 public:
  // A region of that size, not modified, with the stored background colour
  // for new regions.
  RegionModel(std::int32_t width, std::int32_t height);

  const RegionState& State() const { return state_; }
  std::int32_t Width() const { return state_.width; }
  std::int32_t Height() const { return state_.height; }

  void SetSize(std::int32_t width, std::int32_t height);
  void SetBackgroundColor(std::uint32_t color) { state_.background_color = color; }
  // The image file name (cut to kMaxBackgroundNameLength bytes) and its
  // placement word.
  void SetBackgroundImage(std::string_view name, std::uint32_t placement);
  void SetBackgroundImageSize(std::int32_t width, std::int32_t height);

  // Takes back a state an undo snapshot held. True when the size, the
  // colour, the image name or the placement changed: the canvas then loads
  // the background again and repaints.
  bool RestoreState(const RegionState& state);

  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

 private:
  RegionState state_;
  bool modified_ = false;
};

}  // namespace captrix
