#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/process_list.h"
#include "engine/core/ref_ptr.h"
#include "engine/effects/effect.h"

namespace captrix {

// An owned, doubly linked chain of effects in painting order: within a
// pass, the first effect lies in front. Destroying or clearing the chain
// closes each effect's dialog without keeping its saved state, then deletes
// the effect.
class EffectChain {
 public:
  EffectChain() = default;
  EffectChain(EffectChain&& other) noexcept;
  EffectChain& operator=(EffectChain&& other) noexcept;
  EffectChain(const EffectChain&) = delete;
  EffectChain& operator=(const EffectChain&) = delete;
  ~EffectChain() { Clear(); }

  TLBaseEffect* First() const { return first_; }
  bool IsEmpty() const { return first_ == nullptr; }
  std::size_t Count() const;
  bool Contains(const TLBaseEffect& effect) const;
  void Clear();

  // With no anchor, appends at the end; else inserts right after the anchor.
  void InsertAfter(std::unique_ptr<TLBaseEffect> effect, TLBaseEffect* anchor);
  // With no anchor, becomes the new head; else inserts right before the anchor.
  void InsertBefore(std::unique_ptr<TLBaseEffect> effect, TLBaseEffect* anchor);
  // Unlinks the effect and hands it back with its links cleared.
  std::unique_ptr<TLBaseEffect> Remove(TLBaseEffect& effect);

 private:
  // Throws std::invalid_argument for an anchor of another chain.
  void CheckMember(const TLBaseEffect& effect) const;

  TLBaseEffect* first_ = nullptr;
  // Kept so that appending does not walk the chain.
  TLBaseEffect* last_ = nullptr;
};

// The chain operations of the effect list editors, by their usual names.
inline void InsertEffectAfter(std::unique_ptr<TLBaseEffect> effect, TLBaseEffect* anchor,
                              EffectChain& chain) {
  chain.InsertAfter(std::move(effect), anchor);
}
inline void InsertEffectBefore(std::unique_ptr<TLBaseEffect> effect, TLBaseEffect* anchor,
                               EffectChain& chain) {
  chain.InsertBefore(std::move(effect), anchor);
}
inline std::unique_ptr<TLBaseEffect> RemoveEffect(TLBaseEffect& effect, EffectChain& chain) {
  return chain.Remove(effect);
}

class TLNEffectList;
using EffectListRef = RefPtr<TLNEffectList>;

// The effect list of objects and text characters: a reference-counted
// chain of effects, shared by every holder that looks alike. All lists live
// in one process-wide chain, newest first. User-interface thread only.
class TLNEffectList : public ProcessListItem<TLNEffectList> {
 public:
  // A list holding `effects`, with a count of 1 and saved index 0, linked
  // in at the head of the chain of lists. Create it with MakeRef.
  explicit TLNEffectList(EffectChain effects = {});
  // Closes the effects' dialogs, deletes the effects and unlinks the list.
  ~TLNEffectList();
  TLNEffectList(const TLNEffectList&) = delete;
  TLNEffectList& operator=(const TLNEffectList&) = delete;

  // The first list of the chain without effects, with a further reference;
  // a new one when there is none; null when memory runs out.
  static EffectListRef AcquireEmpty();
  // The first list whose effects equal `chain` pair by pair (the given
  // effects are then deleted), with a further reference; otherwise a new
  // list that takes the chain. Null when memory runs out, the chain then
  // left with the caller.
  static EffectListRef Intern(EffectChain&& chain);
  // A new list of its own holding a clone of each effect; null when memory
  // runs out.
  static EffectListRef Clone(const TLNEffectList& list);
  // The first list of the chain, other than `list` itself, whose effects
  // equal `list`'s pair by pair, with a further reference; null when none.
  static EffectListRef FindEqual(const TLNEffectList& list);

  // Paints the effects of pass `pass` in chain order (see TLBaseEffect::Draw).
  // A list without effects paints its shape in opaque white at pass 0.
  void Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
            const ReferenceRects& rects, std::int32_t centre_x, std::int32_t centre_y,
            const MaskInfo& mask, std::int32_t pass) const;
  // The union of the effects' reach; sets the mask's needed extent afresh
  // (from 8, at most 256).
  EffectExtents GetExtents(MaskInfo& mask) const;
  // The needed extent GetExtents sets: it depends on the effects alone, not
  // on the mask, so every glyph drawn with the list asks for this margin.
  std::int16_t NeededExtent() const;

  // True when `other` is this list, or holds equal effects pair by pair:
  // giving a holder either looks alike.
  bool HasEffectsOf(const TLNEffectList& other) const {
    return this == &other || HoldsEqualEffects(other.effects_);
  }

  // The effects; the editors change only lists they hold alone.
  EffectChain& Effects() { return effects_; }
  const EffectChain& Effects() const { return effects_; }

  void AddReference() { ++reference_count_; }
  // Lowers the count; below 1 the list is destroyed.
  void ReleaseReference();
  std::int32_t ReferenceCount() const { return reference_count_; }

  std::int32_t SavedIndex() const { return saved_index_; }
  void SetSavedIndex(std::int32_t index);

  // The process-wide chain of lists, newest first.
  static TLNEffectList* First();
  // The newest list carrying saved index `index`; null for 0 or none.
  static TLNEffectList* FindBySavedIndex(std::int32_t index);

 private:
  // True when both chains hold equal effects pair by pair and end together.
  bool HoldsEqualEffects(const EffectChain& chain) const;

  EffectChain effects_;
  std::int32_t saved_index_ = 0;
  std::int32_t reference_count_ = 1;
};

}  // namespace captrix
