#pragma once

#include <memory>
#include <utility>

#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"

namespace captrix::testing {

// A style whose effects widen every character's cell: an outline reaching
// 3 px past the glyph's edge around a white fill.
inline EffectListRef CellWideningEffects() {
  EffectChain chain;
  std::unique_ptr<TLBaseEffect> outline = CreateEffectByKind(effect_kind::kOutline);
  outline->SetOffset(3 * 32);
  chain.InsertAfter(std::move(outline), nullptr);
  std::unique_ptr<TLBaseEffect> fill = CreateEffectByKind(effect_kind::kFillColor);
  fill->ColorFunction()->SetColor(0x00FFFFFF);
  chain.InsertAfter(std::move(fill), nullptr);
  return TLNEffectList::Intern(std::move(chain));
}

}  // namespace captrix::testing
