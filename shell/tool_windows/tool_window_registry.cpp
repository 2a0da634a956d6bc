/*
 * Keeps the registered tool-window modules in one static list sorted by restore order and routes
 * each Windows menu command to its module. Show, hide and state queries look a module up by
 * command; tool dialogs answer from their flags, other windows from Qt's visibility. The start-up
 * restore and the final close walk the list in its order, so modules must register before either
 * runs.
 */
#include "shell/tool_windows/tool_window_registry.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/tool_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"

namespace captrix {
namespace {

// The registered modules, in the order of registration.
std::vector<ToolWindowModule*>& Registered() {
  // A function-local static is made on first use, so registration works whatever order other
  // statics are initialised in.
  static std::vector<ToolWindowModule*> modules;
  return modules;
}

ToolWindowModule* ModuleOf(int command) {
  const std::vector<ToolWindowModule*>& modules = Registered();
  // A linear search; registration keeps commands unique, so at most one module matches.
  const auto it = std::find_if(modules.begin(), modules.end(), [command](const auto* module) {
    return module->Row().command == command;
  });
  return it != modules.end() ? *it : nullptr;
}

// The tool dialog of the window of `command`, null for another window or
// when none exists.
TToolDialog* DialogOf(int command) {
  const ToolWindowModule* module = ModuleOf(command);
  return module != nullptr ? module->Dialog() : nullptr;
}

}  // namespace

void RegisterToolWindow(ToolWindowModule* module) {
  std::vector<ToolWindowModule*>& modules = Registered();
  const auto it = std::find_if(modules.begin(), modules.end(), [module](const auto* registered) {
    return registered->Row().command == module->Row().command;
  });
  // A module with the same command replaces the old one in place and keeps the old position, even
  // if its restore order differs.
  if (it != modules.end()) {
    *it = module;
    return;
  }
  const int order = module->Row().restore_order;
  // Inserts before the first module with a strictly greater order, so equal orders keep
  // registration order: with orders 10, 30, 30, a new 30 goes after both 30s.
  modules.insert(std::find_if(modules.begin(), modules.end(),
                              [order](const auto* registered) {
                                return registered->Row().restore_order > order;
                              }),
                 module);
}

void UnregisterToolWindow(const ToolWindowModule* module) {
  std::erase(Registered(), module);
}

std::vector<ToolWindowRow> RegisteredToolWindows() {
  std::vector<ToolWindowRow> rows;
  for (const ToolWindowModule* module : Registered()) {
    rows.push_back(module->Row());
  }
  return rows;
}

std::vector<ToolWindowRow> RegisteredToolWindowsInMenuOrder() {
  std::vector<ToolWindowRow> rows = RegisteredToolWindows();
  std::stable_sort(rows.begin(), rows.end(), [](const ToolWindowRow& a, const ToolWindowRow& b) {
    return std::pair(a.menu.section, a.menu.position) < std::pair(b.menu.section, b.menu.position);
  });
  return rows;
}

bool IsToolWindowRegistered(int command) {
  return ModuleOf(command) != nullptr;
}

void ShowToolWindow(int command, bool show, int show_flags) {
  ToolWindowModule* module = ModuleOf(command);
  if (module == nullptr) {
    return;
  }
  if (show) {
    module->Show(show_flags, ToolWindowShow::kMenu);
  } else if (TToolDialog* dialog = module->Dialog()) {
    // Hiding goes through the dialog's own ShowWindow so that its flags follow; a missing window
    // stays missing.
    dialog->ShowWindow(kSwHide);
  } else if (QWidget* window = module->Window()) {
    window->hide();
  }
}

bool IsToolWindowVisible(int command) {
  if (const TToolDialog* dialog = DialogOf(command)) {
    return (dialog->Flags() & kTdVisible) != 0;
  }
  const ToolWindowModule* module = ModuleOf(command);
  const QWidget* window = module != nullptr ? module->Window() : nullptr;
  return window != nullptr && window->isVisible();
}

bool IsToolWindowIconic(int command) {
  const TToolDialog* dialog = DialogOf(command);
  return dialog != nullptr && (dialog->Flags() & kTdIconic) != 0;
}

void ToggleToolWindow(int command) {
  // A minimised dialog is both visible and iconic, so `show` is true and it comes back normal and
  // activated.
  ShowToolWindow(command, !IsToolWindowVisible(command) || IsToolWindowIconic(command),
                 kShowActivated);
}

bool IsToolWindowChecked(int command) {
  return IsToolWindowVisible(command) && !IsToolWindowIconic(command);
}

void RestoreToolWindows() {
  for (ToolWindowModule* module : Registered()) {
    const ToolWindowRow& row = module->Row();
    if (ReadSetting(row.visible) == 0) {
      continue;
    }
    // A row without an iconic setting never restores minimised; flags 0 mean minimised.
    const bool iconic = row.iconic && ReadSetting(*row.iconic) != 0;
    module->Show(iconic ? 0 : kShowActivated, ToolWindowShow::kRestore);
  }
}

std::optional<std::uint32_t> ChooseColorModally(QWidget* parent, std::uint32_t colour) {
  for (ToolWindowModule* module : Registered()) {
    // The first module that also implements ModalColorChooser runs the dialog.
    if (auto* chooser = dynamic_cast<ModalColorChooser*>(module)) {
      return chooser->RunModalColorDialog(parent, colour);
    }
  }
  return std::nullopt;
}

void CloseToolWindows() {
  for (ToolWindowModule* module : Registered()) {
    if (QWidget* window = module->Window()) {
      window->close();
      // Forgotten after closing, so a later query or a second call finds no window.
      module->ResetWindow();
    }
  }
}

}  // namespace captrix
