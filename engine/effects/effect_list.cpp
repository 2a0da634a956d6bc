/*
 * Keeps effects in owned, doubly linked chains and shares those chains between holders through
 * reference-counted lists. EffectChain owns its effects through first_ and last_ and each effect's
 * previous_ and next_ links, and it walks the chain to check membership before any anchored insert
 * or remove. Each TLNEffectList links itself into the process-wide g_lists when built and unlinks
 * when destroyed. AcquireEmpty, Intern and FindEqual can therefore scan every live list for a
 * match before making a new one. g_empty_list caches the last empty list handed out and is reset
 * when that list dies.
 */
#include "engine/effects/effect_list.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/core/number_lookup.h"
#include "engine/core/process_list.h"
#include "engine/effects/effect_kernels.h"

namespace captrix {
namespace {

ProcessList<TLNEffectList> g_lists;
NumberLookup<TLNEffectList> g_lists_by_index;
// The list AcquireEmpty last handed out, so that making many objects does
// not walk every list each time; checked for still being empty before use.
TLNEffectList* g_empty_list = nullptr;

// The needed extent a list sets on a mask: from this, raised by its
// effects, up to the largest.
constexpr std::int16_t kStartingExtent = 8;
constexpr std::int16_t kLargestNeededExtent = 256;

}  // namespace

// --- EffectChain ------------------------------------------------------------

EffectChain::EffectChain(EffectChain&& other) noexcept
    : first_(std::exchange(other.first_, nullptr)), last_(std::exchange(other.last_, nullptr)) {}

// The self check stops a self-move from clearing the only copy; otherwise this chain's own effects
// are deleted before the other's are taken.
EffectChain& EffectChain::operator=(EffectChain&& other) noexcept {
  if (this != &other) {
    Clear();
    first_ = std::exchange(other.first_, nullptr);
    last_ = std::exchange(other.last_, nullptr);
  }
  return *this;
}

// This walks the whole chain, one step per effect; IsEmpty is the constant-time test.
std::size_t EffectChain::Count() const {
  std::size_t count = 0;
  for (const TLBaseEffect* effect = first_; effect != nullptr; effect = effect->next_) {
    ++count;
  }
  return count;
}

bool EffectChain::Contains(const TLBaseEffect& effect) const {
  for (const TLBaseEffect* member = first_; member != nullptr; member = member->next_) {
    if (member == &effect) {
      return true;
    }
  }
  return false;
}

void EffectChain::Clear() {
  // One by one from the head, so that a long chain needs no deep recursion.
  while (first_ != nullptr) {
    // The unique_ptr deletes the effect at the end of each loop pass, so the effect is unlinked
    // and its dialog closed before it is freed.
    std::unique_ptr<TLBaseEffect> effect(first_);
    first_ = effect->next_;
    effect->next_ = nullptr;
    effect->previous_ = nullptr;
    if (first_ != nullptr) {
      first_->previous_ = nullptr;
    }
    effect->CloseDialog(false);
  }
  last_ = nullptr;
}

void EffectChain::CheckMember(const TLBaseEffect& effect) const {
  if (!Contains(effect)) {
    throw std::invalid_argument("effect of another chain");
  }
}

// The membership check comes before release, so a throw for a foreign anchor leaves the effect in
// the parameter, which deletes it. On an empty chain, any non-null anchor has already failed that
// check. Example: in A,B, anchor A gives A,X,B; a null anchor takes last_ (B) and gives A,B,X,
// with last_ now X.
void EffectChain::InsertAfter(std::unique_ptr<TLBaseEffect> effect, TLBaseEffect* anchor) {
  if (anchor != nullptr) {
    CheckMember(*anchor);
  }
  TLBaseEffect* added = effect.release();
  if (first_ == nullptr) {
    first_ = added;
    last_ = added;
    return;
  }
  TLBaseEffect* before = anchor != nullptr ? anchor : last_;
  added->previous_ = before;
  added->next_ = before->next_;
  if (before->next_ != nullptr) {
    before->next_->previous_ = added;
  } else {
    last_ = added;
  }
  before->next_ = added;
}

// This mirrors InsertAfter, with a null anchor standing for first_: inserting X with no anchor
// into A,B gives X,A,B and moves first_ to X.
void EffectChain::InsertBefore(std::unique_ptr<TLBaseEffect> effect, TLBaseEffect* anchor) {
  if (anchor != nullptr) {
    CheckMember(*anchor);
  }
  TLBaseEffect* added = effect.release();
  if (first_ == nullptr) {
    first_ = added;
    last_ = added;
    return;
  }
  TLBaseEffect* after = anchor != nullptr ? anchor : first_;
  added->next_ = after;
  added->previous_ = after->previous_;
  if (after->previous_ != nullptr) {
    after->previous_->next_ = added;
  } else {
    first_ = added;
  }
  after->previous_ = added;
}

// It throws before touching any link when the effect is not a member. Otherwise it joins the
// neighbours, or moves first_ and last_ at the ends, around the effect. Removing the only effect
// sets both ends to null.
std::unique_ptr<TLBaseEffect> EffectChain::Remove(TLBaseEffect& effect) {
  CheckMember(effect);
  if (effect.previous_ != nullptr) {
    effect.previous_->next_ = effect.next_;
  } else {
    first_ = effect.next_;
  }
  if (effect.next_ != nullptr) {
    effect.next_->previous_ = effect.previous_;
  } else {
    last_ = effect.previous_;
  }
  effect.next_ = nullptr;
  effect.previous_ = nullptr;
  return std::unique_ptr<TLBaseEffect>(&effect);
}

// --- TLNEffectList ----------------------------------------------------------

TLNEffectList::TLNEffectList(EffectChain effects) : effects_(std::move(effects)) {
  // Lists are pushed at the head, which is why every scan over g_lists meets the newest list
  // first.
  g_lists.PushFront(*this);
  if (effects_.IsEmpty()) {
    // Now the first empty list from the head.
    g_empty_list = this;
  }
}

// The effects are cleared before the list unlinks, and g_empty_list is reset so the cache never
// points at a freed list.
TLNEffectList::~TLNEffectList() {
  effects_.Clear();
  g_lists.Remove(*this);
  if (g_empty_list == this) {
    g_empty_list = nullptr;
  }
}

// The list deletes itself when the count falls below 1, so it must live on the heap and no holder
// may touch it after its last release.
void TLNEffectList::ReleaseReference() {
  if (--reference_count_ < 1) {
    delete this;
  }
}

TLNEffectList* TLNEffectList::First() {
  return g_lists.First();
}

// Only a real change reaches g_lists through NoteChange, and FindBySavedIndex passes
// g_lists.Changes() to the lookup along with a walk over every list.
void TLNEffectList::SetSavedIndex(std::int32_t index) {
  if (saved_index_ != index) {
    saved_index_ = index;
    g_lists.NoteChange();
  }
}

TLNEffectList* TLNEffectList::FindBySavedIndex(std::int32_t index) {
  return g_lists_by_index.Find(index, g_lists.Changes(), [](const auto& visit) {
    for (TLNEffectList* list = g_lists.First(); list != nullptr; list = list->Next()) {
      visit(list->saved_index_, list);
    }
  });
}

EffectListRef TLNEffectList::AcquireEmpty() {
  // The cached list is checked again because an editor may have filled it through Effects() since
  // it was cached; the fallback scan takes the newest empty list and caches that one.
  if (g_empty_list != nullptr && g_empty_list->effects_.IsEmpty()) {
    return EffectListRef::Share(g_empty_list);
  }
  for (TLNEffectList* list = g_lists.First(); list != nullptr; list = list->Next()) {
    if (list->effects_.IsEmpty()) {
      g_empty_list = list;
      return EffectListRef::Share(list);
    }
  }
  try {
    return MakeRef<TLNEffectList>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// It compares both chains in step using each effect's operator==, and the lengths must match too:
// A,B against A,B,C is false because given is still non-null at the end.
bool TLNEffectList::HoldsEqualEffects(const EffectChain& chain) const {
  const TLBaseEffect* own = effects_.First();
  const TLBaseEffect* given = chain.First();
  while (own != nullptr && given != nullptr) {
    if (!(*own == *given)) {
      return false;
    }
    own = own->Next();
    given = given->Next();
  }
  return own == nullptr && given == nullptr;
}

EffectListRef TLNEffectList::Intern(EffectChain&& chain) {
  for (TLNEffectList* list = g_lists.First(); list != nullptr; list = list->Next()) {
    if (list->HoldsEqualEffects(chain)) {
      // On a match the given effects are deleted and the caller gets the existing list, so equal
      // chains end up as one shared list.
      chain.Clear();
      return EffectListRef::Share(list);
    }
  }
  try {
    return MakeRef<TLNEffectList>(std::move(chain));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

EffectListRef TLNEffectList::FindEqual(const TLNEffectList& list) {
  for (TLNEffectList* other = g_lists.First(); other != nullptr; other = other->Next()) {
    if (other != &list && other->HoldsEqualEffects(list.effects_)) {
      return EffectListRef::Share(other);
    }
  }
  return nullptr;
}

EffectListRef TLNEffectList::Clone(const TLNEffectList& list) {
  try {
    EffectChain copies;
    for (const TLBaseEffect* effect = list.effects_.First(); effect != nullptr;
         effect = effect->Next()) {
      // With a null anchor InsertAfter appends, so copies keeps the source order; if
      // std::bad_alloc is thrown midway, copies is destroyed during unwinding and deletes the
      // clones made so far.
      copies.InsertAfter(effect->Clone(), nullptr);
    }
    return MakeRef<TLNEffectList>(std::move(copies));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TLNEffectList::Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                         const ReferenceRects& rects, std::int32_t centre_x, std::int32_t centre_y,
                         const MaskInfo& mask, std::int32_t pass) const {
  // An empty list paints the plain mask only at pass 0, so a caller looping over every pass gets
  // it once.
  if (effects_.IsEmpty()) {
    if (pass == 0) {
      PaintMaskWhite(pixels, buffer, clip, centre_x, centre_y, mask);
    }
    return;
  }
  for (const TLBaseEffect* effect = effects_.First(); effect != nullptr; effect = effect->Next()) {
    if (effect->PassNumber() == pass) {
      effect->Draw(pixels, buffer, clip, rects, centre_x, centre_y, mask);
    }
  }
}

EffectExtents TLNEffectList::GetExtents(MaskInfo& mask) const {
  // needed_extent is reset to 8 before any effect runs; each effect's GetExtents receives the same
  // mask and may change it, and the result is capped at 256 below.
  mask.needed_extent = kStartingExtent;
  EffectExtents extents;
  if (effects_.IsEmpty()) {
    // Without effects, the painted box is the mask bounds grown by 2 - margin on each side: with
    // margin 1 and top -10, painted.top is -11 and extent_above is 10.
    const std::int32_t grow = 2 - mask.margin;
    extents.horizontal_pad = 1;
    extents.vertical_pad = 1;
    extents.painted =
        Rect{mask.left - grow, mask.top - grow, mask.right + grow, mask.bottom + grow};
    extents.extent_above = -1 - extents.painted.top;
    extents.extent_below = extents.painted.bottom - 1;
  } else {
    // Pads and extents start at -1000 so the first effect's values win each max, and painted
    // starts as an inverted rectangle for the union to grow from.
    extents = EffectExtents{-1000, -1000, -1000, -1000, Rect{1000, 1000, -1000, -1000}};
    for (const TLBaseEffect* effect = effects_.First(); effect != nullptr;
         effect = effect->Next()) {
      const EffectExtents own = effect->GetExtents(mask);
      extents.horizontal_pad = std::max(extents.horizontal_pad, own.horizontal_pad);
      extents.vertical_pad = std::max(extents.vertical_pad, own.vertical_pad);
      extents.extent_above = std::max(extents.extent_above, own.extent_above);
      extents.extent_below = std::max(extents.extent_below, own.extent_below);
      extents.painted = Union(extents.painted, own.painted);
    }
  }
  mask.needed_extent = std::min(mask.needed_extent, kLargestNeededExtent);
  return extents;
}

std::int16_t TLNEffectList::NeededExtent() const {
  // The running value is kept as int64 so large effect extents compare without wrapping; it is
  // capped at 256 before the narrowing to int16.
  std::int64_t extent = kStartingExtent;
  for (const TLBaseEffect* effect = effects_.First(); effect != nullptr; effect = effect->Next()) {
    extent = std::max(extent, effect->NeededExtent());
  }
  return static_cast<std::int16_t>(std::min<std::int64_t>(extent, kLargestNeededExtent));
}

}  // namespace captrix
