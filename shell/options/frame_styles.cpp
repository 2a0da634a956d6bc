/*
 * Keeps the single process-wide FrameStyles that the region windows draw with. LoadFrameStyles
 * fills it from the four OBJECT settings, SaveFrameStyles writes them back, and
 * SelectionFrameStyles hands out a reference so the option pages can change it in place.
 */
#include "shell/options/frame_styles.h"

namespace captrix {
namespace {

// Holds the struct's defaults until LoadFrameStyles runs.
FrameStyles g_frame_styles;

}  // namespace

FrameStyles& SelectionFrameStyles() {
  return g_frame_styles;
}

void LoadFrameStyles() {
  g_frame_styles.static_frame = ReadSignedSetting(kStaticFrameSetting);
  g_frame_styles.move_frame = ReadSignedSetting(kMoveFrameSetting);
  g_frame_styles.size_frame = ReadSignedSetting(kSizeFrameSetting);
  g_frame_styles.focus_frame = ReadSignedSetting(kFocusFrameSetting);
}

void SaveFrameStyles() {
  WriteSignedSetting(kStaticFrameSetting, g_frame_styles.static_frame);
  WriteSignedSetting(kMoveFrameSetting, g_frame_styles.move_frame);
  WriteSignedSetting(kSizeFrameSetting, g_frame_styles.size_frame);
  WriteSignedSetting(kFocusFrameSetting, g_frame_styles.focus_frame);
}

}  // namespace captrix
