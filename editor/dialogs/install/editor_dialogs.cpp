/*
 * EditorDialogs registers itself as the object-command dialogs, the region-command dialogs and the
 * undo list factory while it lives, and withdraws each registration on destruction only if it is
 * still the one installed. Each method builds a modal dialog on the stack, parents it to the
 * window `OwnerFor` gives for the handle, and runs `Execute`. Any answer but OK becomes
 * `std::nullopt` or `false`; on OK the result is read from the dialog before it goes. The size
 * dialogs write through pointers into by-value copies, so the caller's values change only through
 * the returned result. The effect editors are reached through the installed `StyleEditors`, and
 * without them those calls give `false`.
 */
#include "editor/dialogs/install/editor_dialogs.h"

#include <string>

#include "document/commands/command_dialog_ids.h"
#include "editor/dialogs/align/align_dialog.h"
#include "editor/dialogs/background/load_background_dialog.h"
#include "editor/dialogs/inspectors/inspectors.h"
#include "editor/dialogs/size/multi_size_dialog.h"
#include "editor/dialogs/size/size_dialog.h"
#include "editor/dialogs/undo/undo_dialog.h"
#include "editor/dialogs/warning/change_tree_ask_dialog.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/collection/style_editors.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/fonts/font_dialog.h"
#include "shell/paragraph/paragraph_dialog.h"

namespace captrix {
namespace {

// The second filter of the text files is "Text": plain text, not RTF.
constexpr int kPlainTextFilter = 2;

}  // namespace

EditorDialogs::EditorDialogs() {
  InstallObjectCommandDialogs(this);
  InstallRegionCommandDialogs(this);
  InstallUndoListDialogFactory(this);
}

EditorDialogs::~EditorDialogs() {
  // The slot is cleared only while it still points here, so a registration made later by another
  // object stays in place.
  if (InstalledObjectCommandDialogs() == this) {
    InstallObjectCommandDialogs(nullptr);
  }
  if (InstalledRegionCommandDialogs() == this) {
    InstallRegionCommandDialogs(nullptr);
  }
  if (InstalledUndoListDialogFactory() == this) {
    InstallUndoListDialogFactory(nullptr);
  }
}

std::optional<ItemProperties> EditorDialogs::EditGroup(WindowHandle owner,
                                                       const ItemProperties& shown) {
  // The group inspector is never opened as a new object.
  TGInspector dialog(OwnerFor(owner), command_dialog::kGroupProperties, shown, false);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return dialog.Properties();
}

std::optional<ObjectProperties> EditorDialogs::EditObject(WindowHandle owner, int dialog_id,
                                                          const ObjectProperties& shown,
                                                          const ObjectPropertiesApply& apply) {
  // Only the new-object template counts as new; any other id opens the inspector of an existing
  // object, which gets the Apply callback as well.
  const bool new_object = dialog_id == command_dialog::kNewObject;
  TOInspector dialog(OwnerFor(owner), dialog_id, shown, new_object, apply);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return dialog.ObjectResult();
}

std::optional<SizeChoice> EditorDialogs::ResizeObject(WindowHandle owner, SizeChoice size,
                                                      SizeChoice natural) {
  // `size` is a copy: the dialog writes its width and height through pointers, and that copy is
  // returned only on OK.
  SizeDialog dialog(OwnerFor(owner), &size.width, &size.height, natural.width, natural.height,
                    command_dialog::kResizeObject, false);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return size;
}

bool EditorDialogs::EditTextEffects(WindowHandle owner, TLFont* font, std::uint32_t background,
                                    std::string_view sample, EffectListRef& list) {
  // The effect editors install the effect list dialogs; without them the
  // list stays.
  StyleEditors* editors = InstalledStyleEditors();
  // A missing font gives `false` without opening any dialog, and the effect list stays as it was.
  if (editors == nullptr || font == nullptr) {
    return false;
  }
  // A copy is made because a `string_view` need not end in a terminating null, while `c_str()`
  // does.
  const std::string sample_text(sample);
  return editors->EditTextEffects(OwnerFor(owner), list, background, sample_text.c_str(), *font);
}

bool EditorDialogs::EditShapeEffects(WindowHandle owner, const TGObject& shape,
                                     std::uint32_t background, EffectListRef& list) {
  StyleEditors* editors = InstalledStyleEditors();
  // Without installed editors the call short-circuits to `false`.
  return editors != nullptr && editors->EditShapeEffects(OwnerFor(owner), list, background, shape);
}

bool EditorDialogs::ChooseFont(WindowHandle owner, DefaultTextFont& font,
                               std::u32string_view letters) {
  // The dialog edits as the user goes: a copy keeps Cancel harmless.
  DefaultTextFont edited = font;
  if (!RunFontDialogOnLetters(OwnerFor(owner), &edited.font, &edited.slant, &edited.width_scale,
                              &edited.kerning_scale, letters)) {
    return false;
  }
  // The font is copied back only when the dialog succeeded.
  font = edited;
  return true;
}

bool EditorDialogs::EditParagraph(WindowHandle owner, ParagraphFormat& format) {
  ParagraphDialog dialog(OwnerFor(owner), &format);
  return dialog.Execute() == kIdOkButton;
}

TreeChangeAnswer EditorDialogs::ConfirmTreeChange(WindowHandle owner) {
  ChangeTreeAskDialog dialog(OwnerFor(owner));
  const int result = dialog.Execute();
  // Only the continue button answers yes, but "stop asking" is read whichever button closed the
  // dialog.
  return TreeChangeAnswer{result == change_tree_ask::kContinueId, dialog.StopAsking()};
}

std::optional<TextFileChoice> EditorDialogs::ChooseTextFile(WindowHandle owner, bool save) {
  // `data` is a reference to the text family's record, and the chosen name and filter are read
  // back from that same record once the dialog has run.
  FileData& data = FileFamilyData(FileFamily::kText);
  QWidget* parent = OwnerFor(owner);
  const bool chosen =
      save ? RunFileSaveDialog(data, parent, LoadResString(ids::kExportTextAsCaption))
           : RunFileOpenDialog(data, parent, LoadResString(ids::kImportTextCaption));
  if (!chosen) {
    return std::nullopt;
  }
  // The text counts as plain only for filter 2; for example, filter 1 gives `false`.
  return TextFileChoice{data.file_name, data.filter_index == kPlainTextFilter};
}

std::optional<std::uint16_t> EditorDialogs::Align(QWidget* parent, int count) {
  TAlignDialog dialog(parent, count);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return dialog.Alignment();
}

std::optional<MultiSizeChoice> EditorDialogs::MultiSize(QWidget* parent) {
  TMultiSizeDialog dialog(parent);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return dialog.Choice();
}

std::optional<SizeValues> EditorDialogs::RegionSize(QWidget* parent, SizeValues current,
                                                    Rect extents) {
  // `current` is a copy, filled in by the dialog through pointers and returned only on OK.
  TRegionSizeDialog dialog(parent, &current.width, &current.height, extents);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return current;
}

std::optional<SizeValues> EditorDialogs::ScreenSize(QWidget* parent, SizeValues current) {
  ScreenSizeDialog dialog(parent, &current.width, &current.height);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return current;
}

std::optional<BackgroundChoice> EditorDialogs::BackgroundImage(QWidget* parent,
                                                               const std::string& file_name,
                                                               std::uint32_t placement) {
  TLoadBackgroundDialog dialog(parent, file_name, placement);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  // The file name and placement are read before the dialog leaves scope.
  return BackgroundChoice{dialog.GetFileName(), dialog.GetPlacement()};
}

std::unique_ptr<UndoListDialog> EditorDialogs::MakeMultiUndoDialog(WindowHandle parent,
                                                                   const TUndo& store,
                                                                   int undo_level, int& position) {
  // The dialog is handed to the caller unrun and writes the chosen position into the caller's
  // `position` through the pointer. The caller's int must therefore outlive the dialog.
  return std::make_unique<TMUndoDialog>(OwnerFor(parent), store, undo_level, &position);
}

std::unique_ptr<UndoListDialog> EditorDialogs::MakeMultiRedoDialog(WindowHandle parent,
                                                                   const TUndo& store,
                                                                   int& position) {
  return std::make_unique<TMRedoDialog>(OwnerFor(parent), store, &position);
}

// Adapts between `QSize` and `SizeValues` and runs the same dialog as `ScreenSize`.
std::optional<QSize> EditorDialogs::RunScreenSizeDialog(QWidget* parent, QSize current) {
  const std::optional<SizeValues> size =
      ScreenSize(parent, SizeValues{current.width(), current.height()});
  if (!size) {
    return std::nullopt;
  }
  return QSize(size->width, size->height);
}

}  // namespace captrix
