/*
 * Copies a sample object's style onto a region's selected items as one undoable change. The undo
 * state is recorded first, with either the caller's action kind or one KindOf picks from the parts
 * and the selection count. Then the effect list, the font and, if asked, the first paragraph
 * format are applied, in that order.
 */
#include "shell/collection/style_apply.h"

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"

namespace captrix {
namespace {

// Any value other than kEffects or kFont ends at the last return. For example, kFont with three
// items selected gives kApplySelectedFonts.
std::int32_t KindOf(StyleParts parts, bool several) {
  switch (parts) {
    case StyleParts::kEffects:
      return several ? undo_kind::kApplySelectedEffects : undo_kind::kApplyEffects;
    case StyleParts::kFont:
      return several ? undo_kind::kApplySelectedFonts : undo_kind::kApplyFont;
    case StyleParts::kFontAndEffects:
      break;
  }
  return several ? undo_kind::kApplySelectedFontsAndEffects : undo_kind::kApplyFontAndEffects;
}

}  // namespace

bool ApplyStyleToSelection(TGObject& sample, RegionModel& region, StyleParts parts, bool paragraph,
                           std::int32_t kind) {
  TTreeObjectManager& objects = region.Objects();
  if (!objects.HasSelection()) {
    return false;
  }
  auto* text = sample.IsA(classes::TPageObject) ? static_cast<TPageObject*>(&sample) : nullptr;
  if (parts == StyleParts::kFont && text == nullptr) {
    return false;
  }
  // This must come before the changes below, so that the store keeps the state from before them.
  objects.Modified(undo_flag::kNow, kind != 0 ? kind : KindOf(parts, objects.SelectedCount() > 1));
  if (parts != StyleParts::kFont) {
    objects.ApplyEffectListToSelected(text != nullptr ? text->CurrentEffectList()
                                                      : sample.GetEffectList());
  }
  if (parts != StyleParts::kEffects && text != nullptr) {
    objects.ApplyFontToSelected(text->CurrentFont());
  }
  if (paragraph && text != nullptr) {
    if (const TLParagraph* first = text->Page().Paragraphs().First()) {
      objects.ApplyParagraphToSelected(&first->format);
    }
  }
  return true;
}

}  // namespace captrix
