#pragma once

#include <cstdint>

#include "engine/support/setting.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

class TTreeManager;

// "Visible" of the objects tree window, which is open by default; the
// window and the start-up restore read it.
inline constexpr Setting<std::uint32_t> kTreeWindowVisible{"TREE_WINDOW", "Visible", 1};

// The objects tree window of the region editor as the registry reaches
// it: named by "Objects tree" of the Windows menu, never minimised, shown
// for the region window activated last. User-interface thread only.
class TreeWindowModule : public ToolWindowModule {
 public:
  TreeWindowModule();
  void Show(int show_flags, ToolWindowShow from) override;
  // Shows or creates the window bound to `manager` (null: empty); does
  // nothing while the program was started hidden or minimised.
  void ShowTreeWindow(TTreeManager* manager);

 protected:
  virtual void CreateOrShow(TTreeManager* manager) = 0;
};

}  // namespace captrix
