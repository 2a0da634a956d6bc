#include "shell/options/frame_styles.h"

namespace captrix {
namespace {

FrameStyles g_frame_styles;

int ReadStyle(const Setting<std::uint32_t>& setting) {
  return static_cast<int>(ReadSetting(setting));
}

}  // namespace

FrameStyles& SelectionFrameStyles() {
  return g_frame_styles;
}

void LoadFrameStyles() {
  g_frame_styles.static_frame = ReadStyle(kStaticFrameSetting);
  g_frame_styles.move_frame = ReadStyle(kMoveFrameSetting);
  g_frame_styles.size_frame = ReadStyle(kSizeFrameSetting);
  g_frame_styles.focus_frame = ReadStyle(kFocusFrameSetting);
}

void SaveFrameStyles() {
  WriteSetting(kStaticFrameSetting, static_cast<std::uint32_t>(g_frame_styles.static_frame));
  WriteSetting(kMoveFrameSetting, static_cast<std::uint32_t>(g_frame_styles.move_frame));
  WriteSetting(kSizeFrameSetting, static_cast<std::uint32_t>(g_frame_styles.size_frame));
  WriteSetting(kFocusFrameSetting, static_cast<std::uint32_t>(g_frame_styles.focus_frame));
}

}  // namespace captrix
