// The effect list, font and paragraph format of the selected items.
#include <algorithm>
#include <vector>

#include "document/commands/command_dialogs.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_group.h"
#include "document/undo/undo_action_text.h"
#include "engine/masks/font.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// Whether giving `item` the effect list `list` changes it: one of its
// objects, or of the characters a text box gives the list, has other
// effects.
bool TakesNewEffects(TTreeObject* item, const TLNEffectList& list) {
  if (TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    for (TTreeObject* child = group->FirstChild(); child != nullptr; child = child->Next()) {
      if (TakesNewEffects(child, list)) {
        return true;
      }
    }
    return false;
  }
  TTreeGObject* node = AsObjectNode(item);
  if (node == nullptr || node->Object() == nullptr) {
    return false;
  }
  if (item->IsA(classes::TTreePageObject)) {
    return !static_cast<TTreePageObject*>(item)->HasEffects(list);
  }
  return ObjectTakesNewEffects(*node->Object(), list);
}

}  // namespace

void TTreeObjectManager::EditEffectList(TTreeObject* item) {
  TTreeGObject* node = AsObjectNode(item);
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  if (!Contains(node) || node->Object() == nullptr || dialogs == nullptr) {
    return;
  }
  TGObject& object = *node->Object();
  // The dialog edits a copy of its own and puts what OK gives here.
  EffectListRef copy = EffectListRef::Share(object.GetEffectList());
  if (copy == nullptr) {
    return;
  }
  HideTextCaret();
  bool accepted = false;
  const std::uint32_t background = region_.State().background_color;
  if (object.IsA(classes::TPageObject)) {
    // The sample's letters are read in the font they are written in.
    const SampleRun sample = static_cast<TPageObject&>(object).GetLetterSample();
    accepted = dialogs->EditTextEffects(Owner(), sample.font, background, sample.text, copy);
  } else if (object.IsA(classes::TGraphObject)) {
    accepted = dialogs->EditShapeEffects(Owner(), object, background, copy);
  }
  ShowTextCaret();
  if (!accepted || copy == nullptr) {
    return;
  }
  // Characters selected in the focused text box take the list alone.
  std::vector<TTreeObject*> targets;
  if (TTreePageObject* focus = FocusedTextBox(); focus != nullptr && focus->HasSelection()) {
    targets.push_back(focus);
  } else {
    targets = OutermostSelected();
  }
  // OK on the effects the items have already changes nothing.
  if (std::none_of(targets.begin(), targets.end(),
                   [&copy](TTreeObject* target) { return TakesNewEffects(target, *copy); })) {
    return;
  }
  Record(SelectedCount() < 2 ? undo_kind::kChangeEffects + GetItemType(item)
                             : undo_kind::kChangeSelectedEffects);
  for (TTreeObject* target : targets) {
    ApplyEffectListToItem(target, copy.get());
  }
}

void TTreeObjectManager::ApplyEffectListToItem(TTreeObject* item, TLNEffectList* list) {
  if (!Contains(item)) {
    return;
  }
  RepaintItem(*item);
  if (TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    group->SetEffectList(list);
  } else if (TTreeGObject* node = AsObjectNode(item); node != nullptr) {
    node->SetEffectList(list);
  }
  RepaintItem(*item);
  MarkModified();
}

void TTreeObjectManager::ApplyEffectListToSelected(TLNEffectList* list) {
  for (TTreeObject* item : OutermostSelected()) {
    ApplyEffectListToItem(item, list);
  }
}

void TTreeObjectManager::EditFont() {
  TTreePageObject* source = FocusedTextBox();
  if (source == nullptr) {
    for (TTreeObject* item : OutermostSelected()) {
      if (item->IsA(classes::TTreePageObject)) {
        source = static_cast<TTreePageObject*>(item);
        break;
      }
    }
  }
  TPageObject* box = source != nullptr ? source->Box() : nullptr;
  if (box == nullptr) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  TLFont* selection_font = box->GetSelectionFont();
  if (dialogs == nullptr || selection_font == nullptr) {
    return;
  }
  const DefaultTextFont shown = DescribeFont(*selection_font);
  DefaultTextFont description = shown;
  HideTextCaret();
  // The sample's letters, which the dialog draws in whichever script of the
  // face it edits holds them, as the box does.
  if (dialogs->ChooseFont(Owner(), description, box->GetSampleLettersIn(selection_font))) {
    // New text boxes start in the chosen font, whether or not it can be had.
    DefaultTextFontSettings() = description;
    // Only what the person changed applies: the rest of a mixed selection
    // keeps its faces, sizes and scripts, and OK alone changes nothing.
    const FontChange change = FontChange::Between(shown, description);
    if (!change.Empty() && TLFont::Acquire(description.font, description.slant,
                                           description.width_scale, description.kerning_scale)) {
      Record(SelectedCount() < 2 ? undo_kind::kChangeFont + object_type::kTextBox
                                 : undo_kind::kChangeSelectedFonts);
      ApplyFontChangeToSelected(change);
    }
  }
  ShowTextCaret();
}

void TTreeObjectManager::ApplyFontToItem(TTreeObject* item, const FontChange& change) {
  if (!Contains(item)) {
    return;
  }
  RepaintItem(*item);
  if (TTreeGGroup* group = AsGraphicGroup(item); group != nullptr) {
    group->ChangeFont(change);
  } else if (item->IsA(classes::TTreePageObject)) {
    static_cast<TTreePageObject*>(item)->ChangeFont(change);
  }
  RepaintItem(*item);
  MarkModified();
}

void TTreeObjectManager::ApplyFontToSelected(TLFont* font) {
  if (font != nullptr) {
    ApplyFontChangeToSelected(FontChange::Whole(*font));
  }
}

void TTreeObjectManager::ApplyFontChangeToSelected(const FontChange& change) {
  for (TTreeObject* item : OutermostSelected()) {
    ApplyFontToItem(item, change);
  }
}

void TTreeObjectManager::EditParagraph() {
  TTreePageObject* focus = FocusedTextBox();
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  const TLParagraph* paragraph = focus != nullptr ? focus->CurrentParagraph() : nullptr;
  if (paragraph == nullptr || dialogs == nullptr) {
    return;
  }
  ParagraphFormat format = paragraph->format;
  HideTextCaret();
  // OK on the format the paragraphs have already changes nothing: no undo
  // step, no mark.
  if (dialogs->EditParagraph(Owner(), format) && !focus->Box()->ParagraphsHaveFormat(format)) {
    Record(undo_kind::kChangeParagraph + object_type::kTextBox);
    ApplyParagraphToItem(focus, &format);
  }
  ShowTextCaret();
}

void TTreeObjectManager::ApplyParagraphToItem(TTreeObject* item, const ParagraphFormat* format) {
  if (format == nullptr || !Contains(item) || !item->IsA(classes::TTreePageObject)) {
    return;
  }
  RepaintItem(*item);
  static_cast<TTreePageObject*>(item)->SetParagraphFormat(format);
  RepaintItem(*item);
  MarkModified();
}

void TTreeObjectManager::ApplyParagraphToSelected(const ParagraphFormat* format) {
  for (TTreeObject* item : SelectedItems()) {
    ApplyParagraphToItem(item, format);
  }
}

}  // namespace captrix
