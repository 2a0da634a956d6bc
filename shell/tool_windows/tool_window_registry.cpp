#include "shell/tool_windows/tool_window_registry.h"

#include <QMdiSubWindow>
#include <algorithm>

#include "resources/command_ids.h"
#include "shell/mdi/main_screen.h"
#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/tool_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {
namespace {

ColorToolModule* g_color = nullptr;
SunToolModule* g_sun = nullptr;
TreeWindowModule* g_tree = nullptr;
RememberingToolModule* g_flat_gradient = nullptr;
RememberingToolModule* g_linear_gradient = nullptr;
RememberingToolModule* g_texture = nullptr;

// The colour tool window as the menu and the restore open it.
constexpr int kColorDialogResource = 4010;
constexpr std::uint32_t kNoColour = 0;
// The lighting parameters: the dialog's own start values when restored.
// The menu passes none, so opening the window keeps the lights the
// designer left in it.
constexpr LightParameters kRestoredLight = {0, 135, 25, 100, 10};

constexpr ToolWindowInfo kToolWindows[] = {
    {ToolWindow::kColor, cmd::kColorWindow, kColorDialogSettings.visible,
     kColorDialogSettings.iconic},
    {ToolWindow::kSun, cmd::kLightingWindow, kSunDialogSettings.visible, kSunDialogSettings.iconic},
    {ToolWindow::kObjectsTree, cmd::kObjectsTree, kTreeWindowVisible, std::nullopt},
    {ToolWindow::kFlatGradient, cmd::kFlatGradientWindow, kFlatGradientDialogSettings.visible,
     kFlatGradientDialogSettings.iconic},
    {ToolWindow::kLinearGradient, cmd::kLinearGradientWindow, kLinearGradientDialogSettings.visible,
     kLinearGradientDialogSettings.iconic},
    {ToolWindow::kTexture, cmd::kTextureWindow, kTextureDialogSettings.visible,
     kTextureDialogSettings.iconic},
};

ToolWindowModule* ModuleOf(ToolWindow tool) {
  switch (tool) {
    case ToolWindow::kColor:
      return g_color;
    case ToolWindow::kSun:
      return g_sun;
    case ToolWindow::kObjectsTree:
      return g_tree;
    case ToolWindow::kFlatGradient:
      return g_flat_gradient;
    case ToolWindow::kLinearGradient:
      return g_linear_gradient;
    case ToolWindow::kTexture:
      return g_texture;
  }
  return nullptr;
}

// The tool dialog of `tool`, null for the tree window or when none exists.
TToolDialog* DialogOf(ToolWindow tool) {
  auto* module = dynamic_cast<ToolDialogModule*>(ModuleOf(tool));
  return module != nullptr ? module->Dialog() : nullptr;
}

// The object manager of the region window activated last, or null.
TTreeManager* ActiveObjectManager() {
  const TMainScreen* screen = MainScreen();
  if (screen == nullptr) {
    return nullptr;
  }
  const QList<QMdiSubWindow*> history = screen->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    auto* document = dynamic_cast<DocumentWindow*>((*it)->widget());
    if (document != nullptr && document->Type() == DocumentType::kRegion) {
      return document->ObjectManager();
    }
  }
  return nullptr;
}

// Calls the module's show operation with `show_flags` and the arguments of
// the menu command or of the start-up restore.
void CallShow(ToolWindow tool, int show_flags, bool restoring) {
  switch (tool) {
    case ToolWindow::kColor:
      if (g_color != nullptr) {
        g_color->ShowColorDialog(nullptr, show_flags, kNoColour, kColorDialogResource,
                                 kToolWindowFlags, false);
      }
      break;
    case ToolWindow::kSun:
      if (g_sun != nullptr) {
        g_sun->ShowSunDialog(nullptr, show_flags,
                             restoring ? std::optional(kRestoredLight) : std::nullopt);
      }
      break;
    case ToolWindow::kObjectsTree:
      if (g_tree != nullptr) {
        g_tree->ShowTreeWindow(ActiveObjectManager());
      }
      break;
    case ToolWindow::kFlatGradient:
    case ToolWindow::kLinearGradient:
    case ToolWindow::kTexture:
      if (auto* module = static_cast<RememberingToolModule*>(ModuleOf(tool))) {
        module->ShowWithRememberedParameters(nullptr, show_flags);
      }
      break;
  }
}

}  // namespace

void RegisterColorTool(ColorToolModule* module) {
  g_color = module;
}
void RegisterSunTool(SunToolModule* module) {
  g_sun = module;
}
void RegisterTreeWindow(TreeWindowModule* module) {
  g_tree = module;
}
void RegisterFlatGradientTool(RememberingToolModule* module) {
  g_flat_gradient = module;
}
void RegisterLinearGradientTool(RememberingToolModule* module) {
  g_linear_gradient = module;
}
void RegisterTextureTool(RememberingToolModule* module) {
  g_texture = module;
}

std::span<const ToolWindowInfo> ToolWindows() {
  return kToolWindows;
}

std::optional<ToolWindow> ToolWindowOfCommand(int command) {
  const auto* it =
      std::find_if(std::begin(kToolWindows), std::end(kToolWindows),
                   [command](const ToolWindowInfo& info) { return info.command == command; });
  if (it == std::end(kToolWindows)) {
    return std::nullopt;
  }
  return it->tool;
}

bool IsToolWindowRegistered(ToolWindow tool) {
  return ModuleOf(tool) != nullptr;
}

void ShowToolWindow(ToolWindow tool, bool show, int show_flags) {
  if (show) {
    CallShow(tool, show_flags, false);
    return;
  }
  if (TToolDialog* dialog = DialogOf(tool)) {
    dialog->ShowWindow(kSwHide);
  } else if (const ToolWindowModule* module = ModuleOf(tool)) {
    if (QWidget* window = module->Window()) {
      window->hide();
    }
  }
}

bool IsToolWindowVisible(ToolWindow tool) {
  if (const TToolDialog* dialog = DialogOf(tool)) {
    return (dialog->Flags() & kTdVisible) != 0;
  }
  if (tool != ToolWindow::kObjectsTree) {
    return false;
  }
  const ToolWindowModule* module = ModuleOf(tool);
  const QWidget* window = module != nullptr ? module->Window() : nullptr;
  return window != nullptr && window->isVisible();
}

bool IsToolWindowIconic(ToolWindow tool) {
  const TToolDialog* dialog = DialogOf(tool);
  return dialog != nullptr && (dialog->Flags() & kTdIconic) != 0;
}

void ToggleToolWindow(ToolWindow tool) {
  ShowToolWindow(tool, !IsToolWindowVisible(tool) || IsToolWindowIconic(tool), 1);
}

bool IsToolWindowChecked(ToolWindow tool) {
  return IsToolWindowVisible(tool) && !IsToolWindowIconic(tool);
}

void RestoreToolWindows() {
  for (const ToolWindowInfo& info : kToolWindows) {
    if (!IsToolWindowRegistered(info.tool) || ReadSetting(info.visible) == 0) {
      continue;
    }
    const bool iconic = info.iconic && ReadSetting(*info.iconic) != 0;
    CallShow(info.tool, iconic ? 0 : 1, true);
  }
}

std::optional<std::uint32_t> ChooseColorModally(QWidget* parent, std::uint32_t colour) {
  if (g_color == nullptr) {
    return std::nullopt;
  }
  return g_color->RunModalColorDialog(parent, colour);
}

void CloseToolWindows() {
  for (const ToolWindowInfo& info : kToolWindows) {
    ToolWindowModule* module = ModuleOf(info.tool);
    if (module == nullptr || module->Window() == nullptr) {
      continue;
    }
    module->Window()->close();
    module->ResetWindow();
  }
}

}  // namespace captrix
