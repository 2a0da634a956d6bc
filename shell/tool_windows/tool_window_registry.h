#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/tool_windows/tool_window_modules.h"

class QWidget;

namespace captrix {

// The registry of the single-instance tool windows. Each module hands it
// its own row (ToolWindowModule); the registry keeps them in their rows'
// restore order, which is the order the start-up restore reopens them and
// the end closes them. A tool window is named by its Windows menu
// command. User-interface thread only, as all below.

// Adds `module` in its row's restore order, after those of the same order;
// one registered under the same command before gives its place to it. The
// caller keeps `module` alive until it unregisters it.
void RegisterToolWindow(ToolWindowModule* module);
// Takes `module` away, if it is registered.
void UnregisterToolWindow(const ToolWindowModule* module);

// The rows of the registered tool windows, in their order. The
// application installs their menu commands from these, the main window
// their actions and their Windows menu items, and the help their topics;
// the modules register before the application is made.
std::vector<ToolWindowRow> RegisteredToolWindows();
// The same rows in the order of their Windows menu items: by section,
// then by place in it.
std::vector<ToolWindowRow> RegisteredToolWindowsInMenuOrder();

// Whether a module of the tool window of `command` is registered (its
// menu command is greyed until one is).
bool IsToolWindowRegistered(int command);

// Shows (`show`) or hides the tool window. Showing calls its module with
// `show_flags` (kShowActivated set: normally and activated; clear:
// minimised) as the menu shows it; hiding hides an existing window and
// keeps it.
void ShowToolWindow(int command, bool show, int show_flags);
// A tool dialog: it exists and is open (normally or minimised). Another
// window: it exists and is visible.
bool IsToolWindowVisible(int command);
// A tool dialog that exists and is minimised; never another window.
bool IsToolWindowIconic(int command);

// The menu command: a tool window that is hidden, missing or minimised is
// shown normally and activated; an open one is hidden.
void ToggleToolWindow(int command);
// The command's check mark: open and not minimised.
bool IsToolWindowChecked(int command);

// Reopens at start-up the tool windows that were open at the last exit,
// minimised when they were then.
void RestoreToolWindows();
// Runs the modal dialog of the first registered module that is a
// ModalColorChooser (the colour window's) on `colour`: the colour chosen,
// or none for Cancel or when none is registered.
std::optional<std::uint32_t> ChooseColorModally(QWidget* parent, std::uint32_t colour);

// Closes every tool window that exists, for real, and makes its module
// forget it. A second call finds none.
void CloseToolWindows();

}  // namespace captrix
