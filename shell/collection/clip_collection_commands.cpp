/*
 * Builds the context-menu item lists of a styles collection window and registers its commands and
 * enablers in a CommandTable. Every handler and enabler captures a raw pointer to the window and
 * reads its selected index when it runs, not when it is installed, so the window must outlive the
 * table's use of them. Enablers combine the selected tile's state with the state of the active
 * region.
 */
#include "shell/collection/clip_collection_commands.h"

#include "document/collection/clip_collection.h"
#include "platform/services/ui_hooks.h"
#include "resources/command_ids.h"
#include "shell/collection/clip_collection_window.h"
#include "shell/collection/clip_style_edits.h"
#include "shell/collection/clip_window.h"
#include "shell/commands/command_table.h"

namespace captrix {
namespace {

// The view modes of the four view commands.
struct ModeCommand {
  // Command id of a view menu item.
  int id;
  // The view_mode value the command sets and shows checked.
  std::int32_t mode;
};
// One row for each view command; the loop in InstallCollectionCommands registers a handler and an
// enabler per row.
constexpr ModeCommand kModeCommands[] = {{cmd::kFullInfo, view_mode::kFullInfo},
                                         {cmd::kSmallInfo, view_mode::kSmallInfo},
                                         {cmd::kLargeIcons, view_mode::kLargeIcons},
                                         {cmd::kSmallIcons, view_mode::kSmallIcons}};

// The view items both context menus end with.
std::vector<CommandMenuItem> ViewItems() {
  // The `{}` entries are default-constructed items placed between the sort group and the view
  // group.
  return {{cmd::kAutoSort, "Auto sort", {}},      {cmd::kSortByName, "Sort by name", {}},
          {cmd::kSortByType, "Sort by type", {}}, {},
          {cmd::kFullInfo, "Full Info", {}},      {cmd::kSmallInfo, "Small Info", {}},
          {cmd::kLargeIcons, "Large Icons", {}},  {cmd::kSmallIcons, "Small Icons", {}}};
}

// Null when nothing is selected or the index is out of range, because Tile checks the bounds.
TClipWindow* Selected(const ClipCollectionWindow& window) {
  return window.Tile(window.SelectedIndex());
}

}  // namespace

// The last item has id 0 and carries ViewItems as its nested items.
std::vector<CommandMenuItem> CollectionStyleMenuItems() {
  return {{cmd::kApplyEffects, "Apply effects list", {}},
          {cmd::kApplyFont, "Apply font", {}},
          {cmd::kApplyFontAndEffects, "Apply font and effects list", {}},
          {},
          {cmd::kEffectsList, "Effects list...", {}},
          {cmd::kFont, "Font...", {}},
          {cmd::kStyleName, "Name...", {}},
          {},
          {cmd::kUndo, "Undo", {}},
          {cmd::kMultiUndo, "Multi-undo...", {}},
          {cmd::kRedo, "Redo", {}},
          {cmd::kMultiRedo, "Multi-redo...", {}},
          {cmd::kDeleteStyle, "Delete", {}},
          {},
          {0, "Icons...", ViewItems()}};
}

// Add-style and a default item, then the view items moved in from the freshly built vector.
std::vector<CommandMenuItem> CollectionBackgroundMenuItems() {
  std::vector<CommandMenuItem> items = {{cmd::kAddStyle, "Add new style", {}}, {}};
  for (CommandMenuItem& item : ViewItems()) {
    items.push_back(std::move(item));
  }
  return items;
}

void InstallCollectionCommands(ClipCollectionWindow& window, CommandTable& commands) {
  ClipCollectionWindow* const w = &window;
  const auto selected = [w](CommandState& state) { state.enabled = Selected(*w) != nullptr; };
  const auto text_style = [w](CommandState& state) { state.enabled = IsTextStyle(Selected(*w)); };
  // Adding depends only on the active region, not on the selection here; AddStyle appends when no
  // tile is selected.
  commands.On(
      cmd::kAddStyle, [w] { w->AddStyle(w->SelectedIndex()); },
      [](CommandState& state) { state.enabled = ActiveRegionOffersStyle(); });
  commands.On(
      cmd::kDeleteStyle, [w] { w->DeleteStyle(w->SelectedIndex()); }, selected);
  // Effects apply to any style, but only when the active region has a selection.
  commands.On(
      cmd::kApplyEffects, [w] { w->ApplyEffects(w->SelectedIndex()); },
      [w](CommandState& state) {
        state.enabled = Selected(*w) != nullptr && ActiveRegionHasSelection();
      });
  // Shared by both font commands: a font needs a text style and selected text in the active
  // region.
  const auto font_to_text = [w](CommandState& state) {
    state.enabled = IsTextStyle(Selected(*w)) && ActiveRegionHasSelectedText();
  };
  commands.On(
      cmd::kApplyFont, [w] { w->ApplyFont(w->SelectedIndex()); }, font_to_text);
  commands.On(
      cmd::kApplyFontAndEffects, [w] { w->ApplyFontAndEffects(w->SelectedIndex()); }, font_to_text);
  commands.On(
      cmd::kStyleName, [w] { w->RenameStyle(w->SelectedIndex()); }, selected);
  commands.On(
      cmd::kEffectsList, [w] { w->EditEffectList(w->SelectedIndex()); }, selected);
  commands.On(
      cmd::kFont, [w] { w->EditFont(w->SelectedIndex()); }, text_style);
  commands.On(cmd::kBackgroundColor, [w] { w->EditBackgroundColor(w->SelectedIndex()); });
  // The enabler only sets the check mark from the collection's setting.
  commands.On(
      cmd::kAutoSort, [w] { w->ToggleAutoSort(); },
      [w](CommandState& state) { state.checked = w->Collection().AutoSort(); });
  commands.On(
      cmd::kSortByType, [w] { w->SortByType(); }, selected);
  commands.On(
      cmd::kSortByName, [w] { w->SortByName(); }, selected);
  // The mode is captured by value, so each lambda keeps its own row's mode.
  for (const ModeCommand& command : kModeCommands) {
    const std::int32_t mode = command.mode;
    commands.On(
        command.id, [w, mode] { w->SetIconType(mode); },
        [w, mode](CommandState& state) { state.checked = w->Collection().IconType() == mode; });
  }
  // Wraps a TClipWindow member in a handler that acts on the tile selected when it runs, and beeps
  // when there is none, even though the enablers already disable these commands without a
  // selection.
  const auto step = [w](void (TClipWindow::*action)()) {
    return [w, action] {
      if (TClipWindow* tile = Selected(*w)) {
        (tile->*action)();
      } else {
        Ui().Beep(kBeepExclamation);
      }
    };
  };
  const auto can_undo = [w](CommandState& state) {
    state.enabled = Selected(*w) != nullptr && Selected(*w)->CanUndo();
  };
  const auto can_redo = [w](CommandState& state) {
    state.enabled = Selected(*w) != nullptr && Selected(*w)->CanRedo();
  };
  commands.On(cmd::kUndo, step(&TClipWindow::Undo), can_undo);
  commands.On(cmd::kMultiUndo, step(&TClipWindow::MultiUndo), can_undo);
  commands.On(cmd::kRedo, step(&TClipWindow::Redo), can_redo);
  commands.On(cmd::kMultiRedo, step(&TClipWindow::MultiRedo), can_redo);
}

}  // namespace captrix
