#pragma once

#include <cstdint>

#include "engine/support/setting.h"

namespace captrix {

// The frame a region window draws around objects: none, thin or thick.
inline constexpr int kNoFrame = 0;
inline constexpr int kThinFrame = 1;
inline constexpr int kThickFrame = 2;

// The process-wide frame styles of the region windows: around selected
// objects, around the focused one, while moving and while resizing.
struct FrameStyles {
  int static_frame = kThinFrame;
  int focus_frame = kThickFrame;
  int move_frame = kNoFrame;
  int size_frame = kThinFrame;
};

inline constexpr Setting<std::uint32_t> kStaticFrameSetting{"OBJECT", "StaticFrame", kThinFrame};
inline constexpr Setting<std::uint32_t> kMoveFrameSetting{"OBJECT", "MoveFrame", kNoFrame};
inline constexpr Setting<std::uint32_t> kSizeFrameSetting{"OBJECT", "SizeFrame", kThinFrame};
inline constexpr Setting<std::uint32_t> kFocusFrameSetting{"OBJECT", "FocusFrame", kThickFrame};

// The styles the region windows draw with. User-interface thread only.
FrameStyles& SelectionFrameStyles();
// Read with the main window and written back when the program closes.
void LoadFrameStyles();
void SaveFrameStyles();

}  // namespace captrix
