#include "document/region/region_model.h"

#include <algorithm>

#include "document/tree/graphic_group.h"

namespace captrix {

RegionModel::RegionModel(std::int32_t width, std::int32_t height) {
  SetSize(width, height);
  state_.background_color = ReadSetting(kRegionBackgroundColorSetting);
  // Made once the state is set: the manager binds its tree and its undo
  // store to this region.
  objects_ = std::make_unique<TTreeObjectManager>(
      *this, nullptr, nullptr, std::make_unique<TTreeGGroup>("", this, tree_flag::kState1));
}

void RegionModel::ReplaceObjects(std::unique_ptr<TTreeObjectManager> objects) {
  if (objects != nullptr) {
    objects_ = std::move(objects);
  }
}

void RegionModel::SetSize(std::int32_t width, std::int32_t height) {
  // No larger than its file can hold, however the size came about (an
  // image fitted to, text fitted around).
  state_.width = std::min(width, kMaxRegionSide);
  state_.height = std::min(height, kMaxRegionSide);
}

void RegionModel::SetBackgroundImage(std::string_view name, std::uint32_t placement) {
  state_.background_name.assign(name);
  state_.placement = placement;
}

void RegionModel::SetBackgroundImageSize(std::int32_t width, std::int32_t height) {
  state_.background_width = width;
  state_.background_height = height;
}

void RegionModel::DropEmptyBackground() {
  if (state_.background_name.empty()) {
    state_.placement = 0;
  } else if (state_.placement == 0) {
    state_.background_name.clear();
  }
}

bool RegionModel::RestoreState(const RegionState& state) {
  const bool changed = state.width != state_.width || state.height != state_.height ||
                       state.background_color != state_.background_color ||
                       state.background_name != state_.background_name ||
                       state.placement != state_.placement;
  state_ = state;
  return changed;
}

}  // namespace captrix
