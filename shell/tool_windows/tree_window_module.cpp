/*
 * Registers the objects tree window with the tool-window registry through a fixed row and shows it
 * bound to the object manager of the region window activated last. Showing is skipped when the
 * program started hidden or minimised. The concrete window comes from a subclass through
 * CreateOrShow.
 */
#include "shell/tool_windows/tree_window_module.h"

#include <QMdiSubWindow>

#include "resources/command_ids.h"
#include "shell/application/captrix_app.h"
#include "shell/mdi/main_screen.h"

namespace captrix {
namespace {

// Restore order 30 with no iconic setting: it reopens after lower-ordered windows and never
// minimised.
constexpr ToolWindowRow kTreeWindowRow{
    .command = cmd::kObjectsTree,
    .menu = {"&Objects tree", ToolWindowMenuSection::kRegionWindows, 10},
    .hint = "Show region objects tree\nObjects Tree",
    .help = {{},
             "Shows or hides the Objects tree window: the objects and groups of the active region "
             "in drawing order, where they can be selected, renamed, hidden, anchored, locked and "
             "reordered by dragging. A check mark shows while it is open.\n\n"
             "Windows menu or the Objects toolbar."},
    .restore_order = 30,
    .visible = kTreeWindowVisible,
    .iconic = std::nullopt,
    .reactivates_main_window = true,
};

// Whether the main window was started hidden or minimised (a batch run, or
// a stored show state).
bool ProgramStartedHiddenOrMinimized() {
  const CaptrixApp* application = Application();
  return application != nullptr && (application->ShowCommand() == kShowHidden ||
                                    application->ShowCommand() == kShowMinimized);
}

// The object manager of the region window activated last, or null.
TTreeManager* ActiveObjectManager() {
  const TMainScreen* screen = MainScreen();
  if (screen == nullptr) {
    return nullptr;
  }
  // ActivationHistoryOrder lists the latest-activated window last, so walking backwards finds the
  // newest region window first and skips other document types.
  const QList<QMdiSubWindow*> history = screen->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    auto* document = dynamic_cast<DocumentWindow*>((*it)->widget());
    if (document != nullptr && document->Type() == DocumentType::kRegion) {
      return document->ObjectManager();
    }
  }
  return nullptr;
}

}  // namespace

TreeWindowModule::TreeWindowModule() : ToolWindowModule(kTreeWindowRow) {}

// The flags and the caller are ignored: the tree window has one state and always follows the
// latest region window.
void TreeWindowModule::Show(int /*show_flags*/, ToolWindowShow /*from*/) {
  ShowTreeWindow(ActiveObjectManager());
}

void TreeWindowModule::ShowTreeWindow(TTreeManager* manager) {
  if (!ProgramStartedHiddenOrMinimized()) {
    CreateOrShow(manager);
  }
}

}  // namespace captrix
