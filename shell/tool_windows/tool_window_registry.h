#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/support/setting.h"

class QWidget;

namespace captrix {

// The six single-instance tool windows, in the order they are restored at
// start-up and closed at the end.
enum class ToolWindow { kColor, kSun, kObjectsTree, kFlatGradient, kLinearGradient, kTexture };

// "Visible" of the objects tree window, which is open by default; the
// window and the start-up restore read it.
inline constexpr Setting<std::uint32_t> kTreeWindowVisible{"TREE_WINDOW", "Visible", 1};

// A tool window's menu command and settings section.
struct ToolWindowInfo {
  ToolWindow tool;
  int command;
  // "Visible" and "Iconic" as the start-up restore reads them (the tree's
  // window is open by default and never restored minimised).
  Setting<std::uint32_t> visible;
  std::optional<Setting<std::uint32_t>> iconic;
};
std::span<const ToolWindowInfo> ToolWindows();
// The tool window of menu command `command`, if any.
std::optional<ToolWindow> ToolWindowOfCommand(int command);

// Whether a module of `tool` is registered (its menu command is greyed
// until one is).
bool IsToolWindowRegistered(ToolWindow tool);

// Shows (`show`) or hides the tool window. Showing calls its module with
// no client and `show_flags` (bit 0 set: normally and activated; clear:
// minimised) and the menu's arguments; hiding hides an existing window and
// keeps it. User-interface thread only, as all below.
void ShowToolWindow(ToolWindow tool, bool show, int show_flags);
// A tool dialog: it exists and is open (normally or minimised). The tree
// window: it exists and is visible.
bool IsToolWindowVisible(ToolWindow tool);
// A tool dialog that exists and is minimised; never the tree window.
bool IsToolWindowIconic(ToolWindow tool);

// The menu command: a tool window that is hidden, missing or minimised is
// shown normally and activated; an open one is hidden.
void ToggleToolWindow(ToolWindow tool);
// The command's check mark: open and not minimised.
bool IsToolWindowChecked(ToolWindow tool);

// Reopens at start-up the tool windows that were open at the last exit,
// minimised when they were then.
void RestoreToolWindows();
// Runs the colour module's modal dialog on `colour`: the colour chosen,
// or none for Cancel or when no colour module is registered.
std::optional<std::uint32_t> ChooseColorModally(QWidget* parent, std::uint32_t colour);

// Closes every tool window that exists, for real, and makes its module
// forget it. A second call finds none.
void CloseToolWindows();

}  // namespace captrix
