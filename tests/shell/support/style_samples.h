#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "document/text/page_object.h"
#include "document/text/text_insertion.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "platform/fonts/face_names.h"

namespace captrix::testing {

// Objects that styles are made of, in real fonts (DejaVu, as the install
// script brings) with real effects.

// An effect of `kind` in `color` (engine colour word), `width` pixels wide
// where the kind has a width.
struct EffectSpec {
  std::uint32_t kind;
  EffectColor color;
  std::int32_t width = 0;
};

inline EffectListRef EffectList(std::initializer_list<EffectSpec> specs) {
  EffectChain chain;
  TLBaseEffect* last = nullptr;
  for (const EffectSpec& spec : specs) {
    std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(spec.kind);
    effect->ColorFunction()->SetColor(spec.color);
    if (spec.width > 0) {
      if (auto* stripe = dynamic_cast<TLStripeEffect*>(effect.get())) {
        stripe->SetWidth(spec.width);
      } else if (auto* glow = dynamic_cast<TLGlowEffect*>(effect.get())) {
        glow->SetWidth(spec.width);
      }
    }
    TLBaseEffect* added = effect.get();
    chain.InsertAfter(std::move(effect), last);
    last = added;
  }
  return TLNEffectList::Intern(std::move(chain));
}

inline LOGFONTA Font(const char* face, std::int32_t height, std::int32_t weight = 400,
                     std::uint8_t charset = 204) {
  LOGFONTA font;
  SetFaceName(font, face);
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = charset;
  return font;
}

// A text box at (left, top) holding `text` (code-page bytes) in `font`
// and `list`, its caret at the end and nothing selected.
inline GObjectRef TextBox(std::string_view text, const LOGFONTA& font, TLNEffectList* list,
                          std::int32_t left = 10, std::int32_t top = 10) {
  GObjectRef object = TGObject::Create(object_type::kTextBox, left, top, left + 400, top + 100);
  auto& box = static_cast<TPageObject&>(*object);
  const FontRef made = TLFont::Acquire(font, 0, 100, 100);
  box.SetCurrentFont(made.get());
  box.SetCurrentEffectList(list);
  TLParagraph* paragraph = box.Page().Paragraphs().First();
  paragraph->SetFont(made.get());
  paragraph->SetEffects(list);
  {
    TextInserter inserter(box);
    for (const char c : text) {
      inserter.InsertChar(static_cast<std::uint8_t>(c));
    }
  }
  box.anchor = box.caret;
  box.end = box.caret;
  return object;
}

// A shape of `type` with its top left corner at (left, top).
inline GObjectRef Shape(std::int32_t type, std::int32_t width, std::int32_t height,
                        TLNEffectList* list, std::int32_t left = 0, std::int32_t top = 0) {
  GObjectRef object = TGObject::Create(type, left, top, left + width, top + height);
  object->SetEffectList(list);
  return object;
}

}  // namespace captrix::testing
