/*
 * Carries out the edits a collection window makes to one style through its tile, and links a
 * collection to the active region. Each edit asks through a dialog, returns early when nothing
 * would change, then records the old state with the tile's UndoModified before it changes
 * anything, so that an undo step restores that state. Edits that change the sample first make it
 * unique with UniqueSample, then lay text out again and invalidate the tile's preview. Questions
 * go through CollectionDialogs, so tests can replace them.
 */
#include "shell/collection/clip_style_edits.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/text/font_change.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/clip_undo.h"
#include "engine/support/messages.h"
#include "platform/services/ui_hooks.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/collection/active_region.h"
#include "shell/collection/clip_sample.h"
#include "shell/collection/clip_window.h"
#include "shell/collection/style_editors.h"
#include "shell/collection/style_undo.h"
#include "shell/fonts/font_dialog.h"
#include "shell/support/modal_frame.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/widgets/stored_name_edit.h"

namespace captrix {
namespace {

void WarningBeep() {
  Ui().Beep(kBeepExclamation);
}

// Lays a text sample out again after its characters changed.
void Relayout(TGObject& sample) {
  // Only page objects carry text to reformat; any other sample is left as it is.
  if (sample.IsA(classes::TPageObject)) {
    auto& box = static_cast<TPageObject&>(sample);
    TReformatData reformat;
    // A begin and end of reformatting with no edit between them lays the box out again with its
    // present letters and font; the reformat data is cleared afterwards.
    box.BeginReformat(reformat);
    box.EndReformat(reformat, 0, false);
    reformat.Clear();
  }
}

// The sample of `tile` with no other holder, put in place; null when no
// copy can be made.
TGObject* UniqueSample(TClipWindow& tile) {
  // When MakeUnique hands back the sample the style already holds, the style is left alone; a new
  // copy is given to the style, which takes it over.
  GObjectRef unique = tile.Sample()->MakeUnique();
  if (!unique) {
    return nullptr;
  }
  TGObject* sample = unique.get();
  if (sample != tile.Sample()) {
    tile.Style().SetSample(std::move(unique));
  }
  return sample;
}

// The object of the active region a new style is made of: the focused
// node's, when it is no group and the only item selected.
TGObject* StyleSourceObject() {
  RegionModel* region = ActiveRegion();
  if (region == nullptr) {
    return nullptr;
  }
  TTreeObjectManager& objects = region->Objects();
  const TTreeObject* focus = objects.Focus();
  // Several selected items, or a focus that is no graphic object node, give no single object to
  // take a style from.
  if (focus == nullptr || !focus->IsA(classes::TTreeGObject) || objects.SelectedCount() != 1) {
    return nullptr;
  }
  return static_cast<const TTreeGObject*>(focus)->Object();
}

}  // namespace

CollectionDialogs DefaultCollectionDialogs() {
  CollectionDialogs dialogs;
  // Answers the name as stored bytes cut to kMaxStyleNameLength, or none when the dialog is not
  // accepted.
  dialogs.ask_name = [](QWidget* parent, const std::string& name) -> std::optional<std::string> {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Style Name"));
    dialog.setLabelText(QStringLiteral("Name:"));
    dialog.setTextValue(StoredNameText(name));
    // Framed like every modal box of the program: neither resized nor
    // maximised. This also lays the box out.
    FixModalFrame(dialog);
    // A letter the name cannot keep is refused as it is typed, said under
    // the edit.
    auto* edit = dialog.findChild<QLineEdit*>();
    auto* rows = qobject_cast<QBoxLayout*>(dialog.layout());
    // The refusal label is added only when the dialog's layout is a box layout that holds the edit
    // directly; otherwise the name is typed without that check.
    if (edit != nullptr && rows != nullptr && rows->indexOf(edit) >= 0) {
      auto* refusal = new QLabel(&dialog);  // owned by the dialog
      refusal->setObjectName(QStringLiteral("nameRefusal"));
      rows->insertWidget(rows->indexOf(edit) + 1, refusal);
      GuardStoredNameEdit(*edit, *refusal);
    }
    if (dialog.exec() != QDialog::Accepted) {
      return std::nullopt;
    }
    return StoredNameBytes(dialog.textValue(), kMaxStyleNameLength);
  };
  dialogs.edit_font = &RunFontDialogOnLetters;
  return dialogs;
}

bool RenameStyle(TClipWindow& tile, const CollectionDialogs& dialogs, QWidget* parent) {
  if (!dialogs.ask_name) {
    return false;
  }
  const std::optional<std::string> name = dialogs.ask_name(parent, std::string(tile.GetName()));
  if (!name || *name == tile.GetName()) {
    return false;  // OK on the name the style has changes nothing
  }
  // Recorded before SetName, so that the undo step brings back the old name.
  tile.UndoModified(undo_flag::kNow, style_undo_kind::kRename);
  tile.SetName(*name);
  return true;
}

bool EditStyleBackground(TClipWindow& tile, QWidget* parent) {
  const std::optional<std::uint32_t> color = ChooseColorModally(parent, tile.Background());
  if (!color || *color == tile.Background()) {
    return false;  // OK on the colour the style has changes nothing
  }
  tile.UndoModified(undo_flag::kNow, style_undo_kind::kBackground);
  tile.SetBackground(*color);
  // SetBackground invalidates the preview but does not repaint, so the tile is updated here.
  tile.update();
  return true;
}

bool EditStyleEffects(TClipWindow& tile, QWidget* parent) {
  if (tile.Sample() == nullptr) {
    return false;
  }
  StyleEditors* editors = InstalledStyleEditors();
  if (editors == nullptr) {
    WarningBeep();
    return false;
  }
  TGObject& sample = *tile.Sample();
  // The editors work on a shared handle to the sample's current effect list; after OK the slot
  // holds the list to install, or null.
  EffectListRef slot = EffectListRef::Share(sample.GetEffectList());
  bool accepted = false;
  if (sample.IsA(classes::TPageObject)) {
    // The sample's letters are read in the font they are written in.
    const SampleRun run = static_cast<TPageObject&>(sample).GetLetterSample();
    if (run.font == nullptr) {
      return false;
    }
    accepted = editors->EditTextEffects(parent, slot, tile.Background(), run.text, *run.font);
  } else if (sample.IsA(classes::TGraphObject)) {
    accepted = editors->EditShapeEffects(parent, slot, tile.Background(), sample);
  } else {
    return false;
  }
  // OK on the effects the sample has already changes nothing.
  if (!accepted || slot == nullptr || !ObjectTakesNewEffects(sample, *slot)) {
    return false;
  }
  // The undo kind is offset by the sample's type code, so the effects action recorded depends on
  // the kind of sample.
  tile.UndoModified(undo_flag::kNow, style_undo_kind::kEffectsBase + sample.TypeCode());
  // The effects go onto the unshared sample, so any other holder of the old sample keeps its own
  // effects.
  if (TGObject* unique = UniqueSample(tile)) {
    unique->SetEffectList(slot.get());
    Relayout(*unique);
  }
  tile.InvalidateSample();
  return true;
}

bool EditStyleFont(TClipWindow* tile, const CollectionDialogs& dialogs, QWidget* parent) {
  if (!IsTextStyle(tile) || !dialogs.edit_font) {
    WarningBeep();
    return false;
  }
  // IsTextStyle has checked that the tile and its sample exist and that the sample is a text box,
  // which this cast takes to be a page object.
  auto& box = static_cast<TPageObject&>(*tile->Sample());
  TLFont* typing = box.CurrentFont();
  LOGFONTA font = typing->LogicalFont();
  // The dialog is given the character set that was asked for, in place of the one in the logical
  // font.
  font.lfCharSet = typing->RequestedCharSet();
  std::int32_t tilt = typing->Slant();
  std::int32_t width = typing->WidthScale();
  std::int32_t step = typing->KerningScale();
  if (!dialogs.edit_font(parent, &font, &tilt, &width, &step, box.GetSampleLettersIn(typing))) {
    return false;
  }
  const DefaultTextFont chosen{font, tilt, width, step};
  // The chosen font becomes the default text font before the no-change check, so this happens even
  // when it matches the sample's font.
  DefaultTextFontSettings() = chosen;
  // OK on the font the sample types in changes nothing.
  if (FontChange::Between(DescribeFont(*typing), chosen).Empty()) {
    return false;
  }
  // A font that cannot be made leaves the style unchanged, with nothing recorded in its undo.
  const FontRef made = TLFont::Acquire(font, tilt, width, step);
  if (!made) {
    return false;
  }
  tile->UndoModified(undo_flag::kNow, style_undo_kind::kFont);
  if (TGObject* unique = UniqueSample(*tile)) {
    static_cast<TPageObject&>(*unique).SetSelectionFont(made.get());
    Relayout(*unique);
  }
  tile->InvalidateSample();
  return true;
}

bool ConfirmStyleDelete(const TClipWindow& tile, QWidget* parent) {
  // StoredNameText turns the stored name bytes into text for the question.
  const std::string name = StoredNameText(tile.GetName()).toStdString();
  return MessageBoxFmt(HandleOf(parent), "Delete style", mb::kYesNo | mb::kIconQuestion,
                       "Delete style '%s'?", name.c_str()) == mb::kIdYes;
}

std::unique_ptr<ClipStyle> StyleFromActiveRegion() {
  TGObject* object = StyleSourceObject();
  if (object == nullptr) {
    return nullptr;
  }
  std::unique_ptr<ClipStyle> style =
      MakeClipStyle(*object, ActiveRegion()->State().background_color, std::string_view());
  if (style != nullptr) {
    // Marked modified because it has never been saved.
    style->SetModified(true);
  }
  return style;
}

bool ActiveRegionOffersStyle() {
  return StyleSourceObject() != nullptr;
}

void ApplyTileStyle(const TClipWindow* tile, StyleParts parts) {
  RegionModel* region = ActiveRegion();
  // A missing tile, sample or region and an apply that fails all end in the same warning beep.
  if (tile == nullptr || tile->Sample() == nullptr || region == nullptr ||
      !ApplyStyleToSelection(*tile->Sample(), *region, parts)) {
    WarningBeep();
  }
}

bool ActiveRegionHasSelection() {
  RegionModel* region = ActiveRegion();
  return region != nullptr && region->Objects().HasSelection();
}

bool ActiveRegionHasSelectedText() {
  RegionModel* region = ActiveRegion();
  return region != nullptr && region->Objects().SelectionHasText();
}

bool IsTextStyle(const TClipWindow* tile) {
  return tile != nullptr && tile->Sample() != nullptr &&
         tile->Sample()->TypeCode() == object_type::kTextBox;
}

}  // namespace captrix
