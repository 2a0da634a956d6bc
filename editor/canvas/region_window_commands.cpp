/*
 * Binds the region window's commands to a CommandTable: each On call pairs a command id with an
 * action and, for most ids, an updater that sets CommandState::enabled. Every lambda captures the
 * window or its object manager by reference, so the table's entries are only valid while both
 * live. The dialog-driven commands share one path: they fetch the installed RegionCommandDialogs,
 * run the dialog with the text caret hidden, and return on cancel or an unchanged answer.
 * Otherwise they record an undo step through Modified before changing the region, then repaint.
 * Helpers stay file-local; the exported functions wrap them for other callers.
 */
#include "editor/canvas/region_window_commands.h"

#include <string>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/background/background_image.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/zoom_steps.h"
#include "editor/dialogs/region_command_dialogs.h"
#include "editor/export/strip_export.h"
#include "engine/support/resource_strings.h"
#include "engine/support/same_file.h"
#include "engine/support/setting.h"
#include "platform/services/image_importer.h"
#include "platform/services/ui_hooks.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/application/captrix_app.h"
#include "shell/commands/command_table.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {
namespace {

// An alignment command: its choices and the count it needs to exceed.
struct AlignCommand {
  int id;
  std::uint32_t horizontal;
  std::uint32_t vertical;
  std::int32_t minimum;
};

// Each row passes horizontal and vertical straight to AlignSelected, the same split
// AlignWithDialog makes of the dialog's word (low byte, high byte). The command is enabled and
// runs only when SelectedCount exceeds minimum: 1 needs two selected items, 2 needs three for
// spacing, and 0 lets one item be centred in the window.
constexpr AlignCommand kAlignCommands[] = {
    {cmd::kAlignLeft, 0x02, 0x100, 1},
    {cmd::kAlignHorizontalCentres, 0x04, 0x100, 1},
    {cmd::kCentreHorizontallyInWindow, 0x40, 0x100, 0},
    {cmd::kSpaceHorizontalEdges, 0x10, 0x100, 2},
    {cmd::kAlignRight, 0x08, 0x100, 1},
    {cmd::kAlignTop, 0x01, 0x200, 1},
    {cmd::kAlignVerticalCentres, 0x01, 0x400, 1},
    {cmd::kCentreVerticallyInWindow, 0x01, 0x4000, 0},
    {cmd::kSpaceVerticalEdges, 0x01, 0x1000, 2},
    {cmd::kAlignBottom, 0x01, 0x800, 1},
};

// Each id arms a creation drag through ArmCreation, and CreationTypeOfCommand turns it into an
// object type. kNewRectangle has no case there and reaches the default, which also gives a
// rectangle.
constexpr int kCreationTools[] = {
    cmd::kNewTextBox,          cmd::kNewRectangle,    cmd::kNewRoundedRectangle,
    cmd::kRoundRectangleAlias, cmd::kNewOval,         cmd::kOvalAlias,
    cmd::kNewHorizontalLine,   cmd::kNewVerticalLine, cmd::kImportVectors,
};

// The focused item when it is a text box.
const TTreeObject* FocusedTextBox(const TTreeObjectManager& objects) {
  const TTreeObject* focus = objects.Focus();
  return focus != nullptr && focus->IsA(classes::TTreePageObject) ? focus : nullptr;
}

// A null root counts as having no children, so select-all and select-none are disabled instead of
// dereferencing it.
bool RootHasChildren(const TTreeObjectManager& objects) {
  const TTreeGroup* root = objects.Root();
  return root != nullptr && root->HasChildren();
}

// A text box is focused, its effects are not locked and it has a text
// selection: what changes the text needs.
bool CanChangeSelectedText(TTreeObjectManager& objects) {
  const TTreeObject* box = FocusedTextBox(objects);
  // The flag test and the selection test both have to pass; a focused box with no text selected
  // still disables cut, delete and export.
  return box != nullptr && !box->HasFlags(tree_flag::kState4) && objects.HasTextSelection();
}

// Runs `dialog` with the text caret hidden meanwhile.
template <typename Dialog>
auto WithCaretHidden(TTreeObjectManager& objects, Dialog dialog) {
  // The template keeps each dialog's own return type (an optional colour, size or choice), so each
  // caller tests for cancel itself.
  objects.HideTextCaret();
  auto answer = dialog();
  objects.ShowTextCaret();
  return answer;
}

void ChooseBackgroundColor(TTreeRegionWindow& window) {
  TTreeObjectManager& objects = window.ObjectManager();
  RegionModel& region = window.Region();
  const std::optional<std::uint32_t> colour = WithCaretHidden(
      objects, [&] { return ChooseColorModally(&window, region.State().background_color); });
  // OK on the colour the region has changes nothing.
  if (!colour || *colour == region.State().background_color) {
    return;
  }
  // The undo step is recorded before the colour is set, while the region still holds the old one.
  objects.Modified(undo_flag::kNow, undo_kind::kChangeBackground);
  region.SetBackgroundColor(*colour);
  // New regions start in the colour chosen last.
  WriteSetting(kRegionBackgroundColorSetting, *colour);
  // The application may be absent, for instance in tests, and then only the stored setting is
  // written.
  if (CaptrixApp* application = Application(); application != nullptr) {
    application->Settings().fon_color = *colour;
  }
  region.SetModified(true);
  window.InvalidateAll(false);
}

void ChooseBackgroundImage(TTreeRegionWindow& window) {
  // With no dialogs installed the command returns silently and records no undo step.
  RegionCommandDialogs* dialogs = InstalledRegionCommandDialogs();
  if (dialogs == nullptr) {
    return;
  }
  TTreeObjectManager& objects = window.ObjectManager();
  RegionModel& region = window.Region();
  // A reference into the family's data, so the assignment to file_name below also changes the file
  // proposed next time.
  FileData& files = FileFamilyData(FileFamily::kBackgrounds);
  const RegionState& state = region.State();
  // Without an image of its own the region proposes the file chosen last.
  const std::string shown = state.background_name.empty() ? files.file_name : state.background_name;
  const std::optional<BackgroundChoice> choice = WithCaretHidden(
      objects, [&] { return dialogs->BackgroundImage(&window, shown, state.placement); });
  if (!choice) {
    return;
  }
  // OK on the image and placement the region has changes nothing, however
  // the name spells the file (through "./" or a link); no image is no
  // image whatever name the dialog showed.
  const RegionFrameLink* frame = window.Frame();
  // Without a frame the region has no file path, and both names are resolved against an empty one.
  const std::string region_file = frame != nullptr ? frame->FilePath() : std::string();
  // Example: the region holds "bg.png" at placement 1 and the user confirms "./bg.png" at
  // placement 1; both resolve to one file, so same_image is true and nothing is recorded. A
  // placement of 0 matches only a region that has no name and placement 0.
  const bool same_image =
      choice->placement == 0
          ? state.background_name.empty() && state.placement == 0
          : choice->placement == state.placement &&
                IsSameFile(ResolveBackgroundPath(choice->file_name, region_file),
                           ResolveBackgroundPath(state.background_name, region_file));
  if (same_image) {
    return;
  }
  objects.Modified(undo_flag::kNow, undo_kind::kChangeBackgroundImage);
  // Placement 0 means no image, so the name and placement are cleared together.
  if (choice->placement == 0) {
    region.SetBackgroundImage("", 0);
  } else {
    files.file_name = choice->file_name;
    // The name first, so that a file that does not load gives back the
    // name and placement the region had.
    window.SetBackgroundFileName(files.file_name);
    region.SetBackgroundImage(files.file_name, choice->placement);
  }
  // Loads what the region now names; per UpdateBackground's contract, a choice that fails to load
  // is taken back.
  window.UpdateBackground();
  region.SetModified(true);
  window.InvalidateAll(false);
}

void ResizeRegion(TTreeRegionWindow& window) {
  TTreeObjectManager& objects = window.ObjectManager();
  // With no graphic root the user hears a beep and no dialog opens.
  const TTreeGGroup* root = objects.GraphicRoot();
  if (root == nullptr) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  RegionModel& region = window.Region();
  // With objects present the dialog gets their bounds, otherwise the whole region as
  // 0,0,width,height, so it can show how small the region may become.
  const Rect extents =
      root->HasChildren() ? root->GetBounds() : Rect{0, 0, region.Width(), region.Height()};
  RegionCommandDialogs* dialogs = InstalledRegionCommandDialogs();
  if (dialogs == nullptr) {
    return;
  }
  const SizeValues current{region.Width(), region.Height()};
  const std::optional<SizeValues> size =
      WithCaretHidden(objects, [&] { return dialogs->RegionSize(&window, current, extents); });
  // Cancel, or the same width and height, leaves the region and the undo history untouched.
  if (!size || (size->width == current.width && size->height == current.height)) {
    return;
  }
  objects.Modified(undo_flag::kNow, undo_kind::kChangeRegionSize);
  // SetRegionSize may raise a side to the objects' bounds or to the 4 x 4 minimum. The background
  // is then placed again for the size that results.
  window.SetRegionSize(size->width, size->height);
  window.UpdateBackground();
  window.InvalidateAll(false);
}

void AlignWithDialog(TTreeRegionWindow& window) {
  TTreeObjectManager& objects = window.ObjectManager();
  RegionCommandDialogs* dialogs = InstalledRegionCommandDialogs();
  if (dialogs == nullptr) {
    return;
  }
  const int count = objects.SelectedCount();
  const std::optional<std::uint16_t> word =
      WithCaretHidden(objects, [&] { return dialogs->Align(&window, count); });
  if (word) {
    // The halves are masked but not shifted, so the vertical value keeps its high-byte form
    // (0x100, 0x200 ...), as the fixed align commands pass it.
    objects.AlignSelected(*word & 0xFFU, *word & 0xFF00U);
  }
}

void SizeSelected(TTreeRegionWindow& window) {
  TTreeObjectManager& objects = window.ObjectManager();
  // With zero or one item selected, the single-item size editor receives the first selected item
  // after the root, and the multi-size dialog is skipped.
  if (objects.SelectedCount() < 2) {
    objects.EditItemSize(objects.NextSelected(objects.Root()));
    return;
  }
  RegionCommandDialogs* dialogs = InstalledRegionCommandDialogs();
  if (dialogs == nullptr) {
    return;
  }
  const std::optional<MultiSizeChoice> choice =
      WithCaretHidden(objects, [&] { return dialogs->MultiSize(&window); });
  if (!choice) {
    return;
  }
  // The low nibble holds the width mode and the high nibble the height mode; resize_mode::Height
  // gives a mode's high-nibble form, as the comparisons here use it.
  const std::uint32_t width_mode = choice->mode & 0x0FU;
  const std::uint32_t height_mode = choice->mode & 0xF0U;
  if (width_mode == resize_mode::kNoChange &&
      height_mode == resize_mode::Height(resize_mode::kNoChange)) {
    return;
  }
  // A side passes its explicit size only when its mode includes kGiven; otherwise it passes -1.
  objects.ResizeSelected(
      width_mode, height_mode, (width_mode & resize_mode::kGiven) != 0 ? choice->width : -1,
      (height_mode & resize_mode::Height(resize_mode::kGiven)) != 0 ? choice->height : -1);
}

void ArmCreation(TTreeRegionWindow& window, int id) {
  std::string symbol_file;
  // Vector symbols need a file before the drag is armed. Cancelling the open dialog arms nothing,
  // and the chosen file is remembered in the family's data.
  if (id == cmd::kImportVectors) {
    FileData& data = FileFamilyData(FileFamily::kVectorSymbols);
    if (!RunFileOpenDialog(data, &window, LoadResString(ids::kImportVectorsCaption))) {
      return;
    }
    symbol_file = data.file_name;
  }
  window.BeginCreateMode(CreationTypeOfCommand(id), std::move(symbol_file));
}

// Eight commands share four manager methods; in_group alone decides whether they act on the root
// or on the selection's group.
void InstallOrderCommands(TTreeObjectManager& objects, CommandTable& table) {
  using Query = bool (TTreeObjectManager::*)(TTreeGroup*);
  using Action = void (TTreeObjectManager::*)(TTreeGroup*);
  struct OrderCommand {
    int id;
    bool in_group;
    Action action;
    Query query;
  };
  const OrderCommand commands[] = {
      {cmd::kMoveToTop, false, &TTreeObjectManager::MoveToTop, &TTreeObjectManager::CanMoveToTop},
      {cmd::kMoveToBottom, false, &TTreeObjectManager::MoveToBottom,
       &TTreeObjectManager::CanMoveToBottom},
      {cmd::kMoveUp, false, &TTreeObjectManager::MoveUp, &TTreeObjectManager::CanMoveUp},
      {cmd::kMoveDown, false, &TTreeObjectManager::MoveDown, &TTreeObjectManager::CanMoveDown},
      {cmd::kMoveToTopInGroup, true, &TTreeObjectManager::MoveToTop,
       &TTreeObjectManager::CanMoveToTop},
      {cmd::kMoveToBottomInGroup, true, &TTreeObjectManager::MoveToBottom,
       &TTreeObjectManager::CanMoveToBottom},
      {cmd::kMoveUpInGroup, true, &TTreeObjectManager::MoveUp, &TTreeObjectManager::CanMoveUp},
      {cmd::kMoveDownInGroup, true, &TTreeObjectManager::MoveDown,
       &TTreeObjectManager::CanMoveDown},
  };
  for (const OrderCommand& command : commands) {
    // The root, or the group of the first selected item.
    const auto group = [&objects, in_group = command.in_group]() -> TTreeGroup* {
      return in_group ? objects.SelectionGroup() : objects.Root();
    };
    table.On(
        command.id,
        [&objects, group, action = command.action] {
          // A null group, such as when there is no selection group, makes the action do nothing,
          // and the updater disables the command.
          if (TTreeGroup* target = group(); target != nullptr) {
            (objects.*action)(target);
          }
        },
        [&objects, group, query = command.query](CommandState& state) {
          TTreeGroup* target = group();
          state.enabled = target != nullptr && (objects.*query)(target);
        });
  }
}

void InstallTextCommands(TTreeRegionWindow& window, CommandTable& table) {
  TTreeObjectManager& objects = window.ObjectManager();
  // Three enable rules shared by the text commands: a focused text box, that box as the only
  // selected item, or a changeable text selection.
  const auto focused_box = [&objects](CommandState& state) {
    state.enabled = FocusedTextBox(objects) != nullptr;
  };
  const auto one_box = [&objects](CommandState& state) {
    state.enabled = FocusedTextBox(objects) != nullptr && objects.SelectedCount() == 1;
  };
  const auto changes_text = [&objects](CommandState& state) {
    state.enabled = CanChangeSelectedText(objects);
  };
  table.On(
      cmd::kParagraph, [&objects] { objects.EditParagraph(); }, one_box);
  table.On(
      cmd::kParagraphAlias, [&objects] { objects.EditParagraph(); }, one_box);
  table.On(
      cmd::kFont, [&objects] { objects.EditFont(); },
      [&objects](CommandState& state) {
        // Font is enabled also without a focused text box, whenever the selection has text in it.
        state.enabled = objects.IsPageObjectFocused() || objects.SelectionHasText();
      });
  table.On(
      cmd::kImport, [&objects] { objects.ImportText(); }, one_box);
  table.On(
      cmd::kCutText, [&objects] { objects.CutText(); }, changes_text);
  table.On(
      cmd::kCopyText, [&objects] { objects.CopyText(); },
      [&objects](CommandState& state) {
        state.enabled = FocusedTextBox(objects) != nullptr && objects.HasTextSelection();
      });
  table.On(
      cmd::kPasteText,
      [&objects] {
        // Paste is tested again when it runs, not only when the updater sets the enabled state.
        if (objects.CanPasteText()) {
          objects.PasteText();
        }
      },
      [&objects](CommandState& state) { state.enabled = objects.CanPasteText(); });
  table.On(
      cmd::kDeleteText, [&objects] { objects.DeleteText(); }, changes_text);
  table.On(
      cmd::kExportText, [&objects] { objects.ExportText(); }, changes_text);
  table.On(
      cmd::kSelectAll, [&objects] { objects.SelectAllText(); }, focused_box);
  table.On(
      cmd::kSelectParagraph, [&objects] { objects.SelectTextParagraph(); }, focused_box);
  // The strips for the board's roll and crawl.
  table.On(
      cmd::kExportRollImage, [&window] { ExportRollImage(window); }, focused_box);
  table.On(
      cmd::kExportCrawlImage, [&window] { ExportCrawlImage(window); }, focused_box);
}

}  // namespace

// Exported entry points so callers outside this file reach the file-local dialog helpers.
void AlignSelectedWithDialog(TTreeRegionWindow& window) {
  AlignWithDialog(window);
}

void SizeSelectedWithDialog(TTreeRegionWindow& window) {
  SizeSelected(window);
}

// Each alias maps to the same type as its main command; kNewRectangle and any id not listed give a
// rectangle.
std::int32_t CreationTypeOfCommand(int id) {
  switch (id) {
    case cmd::kNewTextBox:
      return object_type::kTextBox;
    case cmd::kNewRoundedRectangle:
    case cmd::kRoundRectangleAlias:
      return object_type::kRoundRectangle;
    case cmd::kNewOval:
    case cmd::kOvalAlias:
      return object_type::kOval;
    case cmd::kNewHorizontalLine:
      return object_type::kHorizontalLine;
    case cmd::kNewVerticalLine:
      return object_type::kVerticalLine;
    case cmd::kImportVectors:
      return object_type::kVectorSymbol;
    default:
      return object_type::kRectangle;
  }
}

void InstallRegionCommands(TTreeRegionWindow& window, CommandTable& table) {
  TTreeObjectManager& objects = window.ObjectManager();
  const auto selection = [&objects](CommandState& state) {
    state.enabled = objects.HasSelection();
  };
  const auto has_children = [&objects](CommandState& state) {
    state.enabled = RootHasChildren(objects);
  };

  // The object clipboard and the selection.
  table.On(
      cmd::kCutObjects, [&objects] { objects.CutSelection(); }, selection);
  table.On(
      cmd::kCopyObjects, [&objects] { objects.CopySelection(); }, selection);
  table.On(
      cmd::kDuplicateObject, [&objects] { objects.DuplicateFocused(); }, selection);
  // Paste always goes into the root, whatever group is selected or open.
  table.On(
      cmd::kPasteObjects, [&objects] { objects.PasteAt(objects.Root()); },
      [&objects](CommandState& state) { state.enabled = objects.CanPaste(objects.Root()); });
  table.On(
      cmd::kDeleteObjects, [&objects] { objects.DeleteSelection(); }, selection);
  table.On(
      cmd::kSelectAllObjects, [&objects] { objects.Select(objects.Root(), select_mode::kAdd); },
      has_children);
  table.On(
      cmd::kSelectNoObjects, [&objects] { objects.DeselectAll(); }, has_children);

  // Undo and redo, as the frame has them.
  const auto can_undo = [&objects](CommandState& state) { state.enabled = objects.CanUndo(); };
  const auto can_redo = [&objects](CommandState& state) { state.enabled = objects.CanRedo(); };
  table.On(
      cmd::kUndo, [&objects] { objects.Undo(); }, can_undo);
  table.On(
      cmd::kMultiUndo, [&objects] { objects.MultiUndo(); }, can_undo);
  table.On(
      cmd::kRedo, [&objects] { objects.Redo(); }, can_redo);
  table.On(
      cmd::kMultiRedo, [&objects] { objects.MultiRedo(); }, can_redo);

  // The focused item's effect list, and the text commands.
  table.On(
      cmd::kEffectsList,
      [&objects] {
        if (TTreeObject* focus = objects.Focus(); focus != nullptr) {
          objects.EditEffectList(focus);
        }
      },
      [&objects](CommandState& state) {
        // A selection alone is not enough; the focused item also has to be an object node for its
        // effect list to open.
        state.enabled = objects.HasSelection() && AsObjectNode(objects.Focus()) != nullptr;
      });
  InstallTextCommands(window, table);

  // The region.
  table.On(cmd::kRepaint, [&window] { window.InvalidateAll(false); });
  table.On(cmd::kBackgroundColor, [&window] { ChooseBackgroundColor(window); });
  table.On(cmd::kRegionSize, [&window] { ResizeRegion(window); });
  // Enabled only when an image importer is installed, since the chosen file could not be loaded
  // without one.
  table.On(
      cmd::kRegionBackgroundImage, [&window] { ChooseBackgroundImage(window); },
      [](CommandState& state) { state.enabled = InstalledImageImporter() != nullptr; });
  // Steps the zoom around the middle of the client area; the updater disables the step once the
  // zoom reaches the limit in that direction.
  table.On(
      cmd::kZoomIn, [&window] { window.ZoomTo(ZoomStepIn(window.Zoom()), window.ClientCentre()); },
      [&window](CommandState& state) { state.enabled = !MagnifiesAtLimit(window.Zoom()); });
  table.On(
      cmd::kZoomOut,
      [&window] { window.ZoomTo(ZoomStepOut(window.Zoom()), window.ClientCentre()); },
      [&window](CommandState& state) { state.enabled = !ReducesAtLimit(window.Zoom()); });
  // Factor 1, magnifying, is 1:1; the focus point is 0,0, and the frame is fitted to the region.
  table.On(cmd::kActualSize, [&window] { window.SetZoom(1, true, Point{0, 0}, true); });

  // The creation tools.
  for (const int id : kCreationTools) {
    // id is captured by value, so each lambda arms its own tool rather than the loop's last one.
    table.On(id, [&window, id] { ArmCreation(window, id); });
  }

  // Size, alignment, order, grouping and properties.
  table.On(
      cmd::kSizeObjects, [&window] { SizeSelected(window); }, selection);
  table.On(
      cmd::kAlignObjects, [&window] { AlignWithDialog(window); }, selection);
  for (const AlignCommand& align : kAlignCommands) {
    table.On(
        align.id,
        [&objects, align] {
          // The minimum is checked again when the command runs, so it holds even if the command is
          // dispatched without its updater.
          if (objects.SelectedCount() > align.minimum) {
            objects.AlignSelected(align.horizontal, align.vertical);
          }
        },
        [&objects, minimum = align.minimum](CommandState& state) {
          state.enabled = objects.SelectedCount() > minimum;
        });
  }
  InstallOrderCommands(objects, table);
  table.On(
      cmd::kGroup, [&objects] { objects.GroupSelected(); },
      [&objects](CommandState& state) { state.enabled = objects.CanGroup(); });
  table.On(
      cmd::kUngroup, [&objects] { objects.UngroupSelected(); },
      [&objects](CommandState& state) { state.enabled = objects.CanUngroup(); });
  table.On(
      cmd::kExpandGroup, [&objects] { objects.ExpandGroup(); },
      [&objects](CommandState& state) { state.enabled = objects.CanExpandGroup(); });
  table.On(
      cmd::kCloseGroup, [&objects] { objects.CloseGroup(); },
      [&objects](CommandState& state) { state.enabled = objects.CanCloseGroup(); });
  // Properties opens the manager's editor with the window handle; it has no updater here.
  table.On(cmd::kProperties, [&window] { window.ObjectManager().EditProperties(window.Handle()); });
}

}  // namespace captrix
