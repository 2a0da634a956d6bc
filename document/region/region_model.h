#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/manager/object_manager.h"
#include "engine/core/geometry.h"
#include "engine/support/setting.h"

namespace captrix {

// The background colour a new region starts with (an engine colour word).
inline constexpr Setting<std::uint32_t> kRegionBackgroundColorSetting{"REGION", "FonColor", 0x80};

// The sides a region may have, in pixels, as the size dialogs take them:
// a region file holds no larger one. A smaller side is raised to the
// least with a message where the user sets it.
inline constexpr std::int32_t kMinRegionSide = 4;
inline constexpr std::int32_t kMaxRegionSide = 8192;

// The placement word of a region read without one: placed by the low bits
// 5, which fit the region to its background image once it is loaded.
inline constexpr std::uint32_t kFitToImagePlacement = 5;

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

// A region as a document: its name, the title image's size and background,
// the rectangle of the frame that shows it, its object manager with the
// object tree, and the modified flag, without a window. The region canvas
// shows it; the undo store snapshots it; the region file stores it.
// User-interface thread only.
class RegionModel {
 public:
  // A region of that size with an empty tree, whose manager is shown in no
  // view or tree box, not modified, with the stored background colour for
  // new regions.
  // A side above kMaxRegionSide is taken as kMaxRegionSide.
  RegionModel(std::int32_t width, std::int32_t height);
  RegionModel(const RegionModel&) = delete;
  RegionModel& operator=(const RegionModel&) = delete;

  // The name shown in the frame's caption: the file name without its
  // folder, as the system stores it (code-page bytes).
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_.assign(name); }
  // Where the region's frame stands in its parent (left = x, top = y,
  // right = x + width, bottom = y + height); all 0 without a frame.
  const Rect& FrameRect() const { return frame_rect_; }
  void SetFrameRect(const Rect& rect) { frame_rect_ = rect; }

  TTreeObjectManager& Objects() { return *objects_; }
  const TTreeObjectManager& Objects() const { return *objects_; }
  // Puts a manager of this region, bound to its view and tree box, in
  // place of the one it has (null: ignored); the old one goes.
  void ReplaceObjects(std::unique_ptr<TTreeObjectManager> objects);

  const RegionState& State() const { return state_; }
  std::int32_t Width() const { return state_.width; }
  std::int32_t Height() const { return state_.height; }

  // A side above kMaxRegionSide is taken as kMaxRegionSide.
  void SetSize(std::int32_t width, std::int32_t height);
  void SetBackgroundColor(std::uint32_t color) { state_.background_color = color; }
  // The image file name, kept whole (a path as long as the platform
  // opens), and its placement word.
  void SetBackgroundImage(std::string_view name, std::uint32_t placement);
  void SetBackgroundImageSize(std::int32_t width, std::int32_t height);
  // What holds without the image itself: no image name means placement 0,
  // placement 0 means no image name. The canvas loads the image.
  void DropEmptyBackground();

  // Takes back a state an undo snapshot held. True when the size, the
  // colour, the image name or the placement changed: the canvas then loads
  // the background again and repaints.
  bool RestoreState(const RegionState& state);

  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

 private:
  RegionState state_;
  std::string name_;
  Rect frame_rect_;
  std::unique_ptr<TTreeObjectManager> objects_;
  bool modified_ = false;
};

}  // namespace captrix
