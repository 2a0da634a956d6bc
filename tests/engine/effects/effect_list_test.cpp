/*
 * Tests the effect chain, a doubly linked list that owns its effects, and TLNEffectList, which
 * wraps a chain in a reference-counted list kept on a global chain walked from First. The chain
 * tests move effects in and out through anchors and then check both link directions through
 * Members. The list tests cover interning of equal chains, the shared empty list, clones, saved
 * indexes, dialog teardown on destruction, drawing by pass and extent calculation. Several tests
 * first assert that no empty list survives from an earlier test, because AcquireEmpty searches
 * that global chain.
 */
#include "engine/effects/effect_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect_kernels.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_tables.h"
#include "tests/engine/effects/effect_test_support.h"
#include "tests/support/fake_effect_dialogs.h"

namespace captrix {
namespace {

using testing::MakeMask;

// Walks from First through Next and checks at each step that the following effect's Previous
// points back. A broken back link therefore fails whichever test lists the chain.
std::vector<const TLBaseEffect*> Members(const EffectChain& chain) {
  std::vector<const TLBaseEffect*> members;
  for (const TLBaseEffect* e = chain.First(); e != nullptr; e = e->Next()) {
    members.push_back(e);
    EXPECT_TRUE(e->Next() == nullptr || e->Next()->Previous() == e);
  }
  return members;
}

// A null anchor with InsertAfter appends at the tail, so the chain reads fill, then shadow.
EffectChain FillAndShadow() {
  EffectChain chain;
  chain.InsertAfter(std::make_unique<TLFillColorEffect>(), nullptr);
  chain.InsertAfter(std::make_unique<TLNShadowEffect>(), nullptr);
  return chain;
}

// Walks every live list from the head. The empty-list tests require this to be false first, so
// AcquireEmpty cannot hand back a list left over from an earlier test.
bool ChainHoldsEmptyList() {
  for (const TLNEffectList* list = TLNEffectList::First(); list != nullptr; list = list->Next()) {
    if (list->Effects().IsEmpty()) {
      return true;
    }
  }
  return false;
}

// A null anchor means the tail for InsertEffectAfter and the head for InsertEffectBefore.
TEST(EffectChainTest, InsertsAndRemovesAroundAnchors) {
  EffectChain chain;
  auto owned_a = std::make_unique<TLFillColorEffect>();
  TLBaseEffect* a = owned_a.get();
  InsertEffectAfter(std::move(owned_a), nullptr, chain);
  auto owned_b = std::make_unique<TLNOutlineEffect>();
  TLBaseEffect* b = owned_b.get();
  InsertEffectBefore(std::move(owned_b), a, chain);  // before the head: the new head
  auto owned_c = std::make_unique<TLNGlowColorEffect>();
  TLBaseEffect* c = owned_c.get();
  InsertEffectAfter(std::move(owned_c), b, chain);
  auto owned_d = std::make_unique<TLNShadowEffect>();
  TLBaseEffect* d = owned_d.get();
  // The null anchor puts d ahead of the current head b, giving d, b, c, a.
  InsertEffectBefore(std::move(owned_d), nullptr, chain);
  EXPECT_EQ(Members(chain), (std::vector<const TLBaseEffect*>{d, b, c, a}));

  // RemoveEffect returns ownership and clears the removed effect's links. The new head b must lose
  // its Previous.
  std::unique_ptr<TLBaseEffect> removed = RemoveEffect(*d, chain);
  EXPECT_EQ(removed.get(), d);
  EXPECT_EQ(removed->Next(), nullptr);
  EXPECT_EQ(chain.First(), b);
  EXPECT_EQ(b->Previous(), nullptr);
  removed = RemoveEffect(*c, chain);
  EXPECT_EQ(Members(chain), (std::vector<const TLBaseEffect*>{b, a}));
  EXPECT_EQ(chain.Count(), 2u);

  // An anchor that belongs to another chain, or an effect that is no longer in the chain, throws
  // invalid_argument. The target chain stays untouched: other is still empty afterwards.
  EffectChain other;
  EXPECT_THROW(InsertEffectAfter(std::make_unique<TLFillColorEffect>(), a, other),
               std::invalid_argument);
  EXPECT_THROW(RemoveEffect(*removed, chain), std::invalid_argument);
  EXPECT_TRUE(other.IsEmpty());
}

// Appending with a null anchor must follow the real tail. The tail is checked after the last
// effect is removed, after a move, after every effect is removed, and after Clear.
TEST(EffectChainTest, AppendingFollowsRemovalsAtTheEnd) {
  EffectChain chain;
  auto owned_a = std::make_unique<TLFillColorEffect>();
  TLBaseEffect* a = owned_a.get();
  InsertEffectBefore(std::move(owned_a), nullptr, chain);
  auto owned_b = std::make_unique<TLNOutlineEffect>();
  TLBaseEffect* b = owned_b.get();
  InsertEffectAfter(std::move(owned_b), nullptr, chain);
  // b was the tail, so c must go after a rather than after the removed b.
  RemoveEffect(*b, chain);
  auto owned_c = std::make_unique<TLNGlowColorEffect>();
  TLBaseEffect* c = owned_c.get();
  InsertEffectAfter(std::move(owned_c), nullptr, chain);
  EXPECT_EQ(Members(chain), (std::vector<const TLBaseEffect*>{a, c}));
  auto owned_d = std::make_unique<TLNShadowEffect>();
  TLBaseEffect* d = owned_d.get();
  InsertEffectAfter(std::move(owned_d), c, chain);
  auto owned_e = std::make_unique<TLFillColorEffect>();
  TLBaseEffect* e = owned_e.get();
  InsertEffectAfter(std::move(owned_e), nullptr, chain);
  EXPECT_EQ(Members(chain), (std::vector<const TLBaseEffect*>{a, c, d, e}));

  // The moved-to chain takes over the effects and the tail. Removing all four must leave it able
  // to append f as its only member.
  EffectChain moved = std::move(chain);
  RemoveEffect(*a, moved);
  RemoveEffect(*c, moved);
  RemoveEffect(*d, moved);
  RemoveEffect(*e, moved);
  auto owned_f = std::make_unique<TLFillColorEffect>();
  TLBaseEffect* f = owned_f.get();
  InsertEffectAfter(std::move(owned_f), nullptr, moved);
  EXPECT_EQ(Members(moved), (std::vector<const TLBaseEffect*>{f}));
  moved.Clear();
  auto owned_g = std::make_unique<TLFillColorEffect>();
  TLBaseEffect* g = owned_g.get();
  InsertEffectAfter(std::move(owned_g), nullptr, moved);
  EXPECT_EQ(Members(moved), (std::vector<const TLBaseEffect*>{g}));
}

// AcquireEmpty returns the first empty list found from the head. New lists enter at the head, so a
// newer empty list hides an older one until it is destroyed.
TEST(EffectListTest, TheSharedEmptyListIsTheFirstEmptyOneFromTheHead) {
  ASSERT_FALSE(ChainHoldsEmptyList());
  const EffectListRef first = TLNEffectList::AcquireEmpty();
  EXPECT_EQ(TLNEffectList::AcquireEmpty(), first);
  // Given effects, it is empty no more: a new list is made.
  first->Effects().InsertAfter(std::make_unique<TLFillColorEffect>(), nullptr);
  const EffectListRef second = TLNEffectList::AcquireEmpty();
  EXPECT_NE(second, first);
  // A newer empty list lies nearer the head.
  EffectListRef newer = MakeRef<TLNEffectList>();
  EXPECT_EQ(TLNEffectList::AcquireEmpty(), newer);
  // Once it has gone, the one before is found again.
  newer.Reset();
  EXPECT_EQ(TLNEffectList::AcquireEmpty(), second);
}

TEST(EffectListTest, EmptyListsAreShared) {
  ASSERT_FALSE(ChainHoldsEmptyList());
  const EffectListRef first = TLNEffectList::AcquireEmpty();
  const EffectListRef second = TLNEffectList::AcquireEmpty();
  EXPECT_EQ(first, second);
  // Both holders count, so the count is 2. The list is at the head, and its saved index starts at
  // 0.
  EXPECT_EQ(first->ReferenceCount(), 2);
  EXPECT_EQ(TLNEffectList::First(), first.get());
  EXPECT_EQ(first->SavedIndex(), 0);

  // Interning an empty chain yields the same shared list and adds a third reference.
  const EffectListRef interned = TLNEffectList::Intern(EffectChain());
  EXPECT_EQ(interned, first);
  EXPECT_EQ(first->ReferenceCount(), 3);
}

// Intern takes the chain. If an equal list exists, it returns that list with one more reference
// and destroys the given effects, closing any dialog they had open. A different pass number or a
// shorter chain counts as unequal, and a new list is placed at the head.
TEST(EffectListTest, InternSharesAnEqualListAndDeletesTheGivenEffects) {
  const EffectListRef list = TLNEffectList::Intern(FillAndShadow());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ReferenceCount(), 1);
  EXPECT_EQ(list->Effects().Count(), 2u);

  // The fake factory must outlive OpenDialog for the dialog to be created.
  testing::FakeEffectDialogFactory factory;
  EffectChain equal = FillAndShadow();
  ASSERT_TRUE(equal.First()->OpenDialog(nullptr, nullptr, 0));
  const EffectListRef shared = TLNEffectList::Intern(std::move(equal));
  EXPECT_EQ(shared, list);
  EXPECT_EQ(list->ReferenceCount(), 2);
  EXPECT_EQ(factory.events.back(), "drop") << "the given effect's dialog was closed";

  EffectChain other_pass = FillAndShadow();
  other_pass.First()->Next()->SetPassNumber(4);
  const EffectListRef different = TLNEffectList::Intern(std::move(other_pass));
  EXPECT_NE(different, list);
  EXPECT_EQ(TLNEffectList::First(), different.get());

  EffectChain prefix;
  prefix.InsertAfter(std::make_unique<TLFillColorEffect>(), nullptr);
  const EffectListRef shorter = TLNEffectList::Intern(std::move(prefix));
  EXPECT_NE(shorter, list);
  EXPECT_EQ(shorter->Effects().Count(), 1u);
}

// A clone is a separate list with its own reference and its own effect objects. Each copy compares
// equal to its original.
TEST(EffectListTest, ClonesAreNewAndOwnTheirEffects) {
  const EffectListRef list = TLNEffectList::Intern(FillAndShadow());
  const EffectListRef clone = TLNEffectList::Clone(*list);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, list);
  EXPECT_EQ(clone->ReferenceCount(), 1);
  const auto originals = Members(list->Effects());
  const auto copies = Members(clone->Effects());
  ASSERT_EQ(copies.size(), 2u);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    EXPECT_NE(copies[i], originals[i]);
    EXPECT_TRUE(*copies[i] == *originals[i]);
  }
}

// FindBySavedIndex returns the first list from the head that carries the index. The clone is newer
// and nearer the head, so it wins when both carry 1.
TEST(EffectListTest, SavedIndexesFindTheirListsThroughNumberingAndDestruction) {
  const EffectListRef list = TLNEffectList::Intern(FillAndShadow());
  EffectListRef clone = TLNEffectList::Clone(*list);
  list->SetSavedIndex(1);
  clone->SetSavedIndex(2);
  EXPECT_EQ(TLNEffectList::FindBySavedIndex(1), list.get());
  EXPECT_EQ(TLNEffectList::FindBySavedIndex(2), clone.get());
  EXPECT_EQ(TLNEffectList::FindBySavedIndex(0), nullptr);

  clone->SetSavedIndex(1);
  EXPECT_EQ(TLNEffectList::FindBySavedIndex(1), clone.get()) << "the newest list wins";
  EXPECT_EQ(TLNEffectList::FindBySavedIndex(2), nullptr);

  // Dropping the only reference destroys the clone and unlinks it, so the older list is found
  // again.
  clone = nullptr;
  EXPECT_EQ(TLNEffectList::FindBySavedIndex(1), list.get()) << "a destroyed list is not found";
  list->SetSavedIndex(0);
  EXPECT_EQ(TLNEffectList::FindBySavedIndex(1), nullptr);
}

TEST(EffectListTest, DestroyingAListClosesItsDialogsWithoutKeepingTheirState) {
  testing::FakeEffectDialogFactory factory;
  EffectListRef list = TLNEffectList::Intern(FillAndShadow());
  TLNEffectList* const address = list.get();
  ASSERT_TRUE(list->Effects().First()->OpenDialog(nullptr, nullptr, 0));
  list.Reset();
  // Destroying the list closes the open dialog and then drops it. No state is kept, and the list's
  // address no longer appears on the global chain.
  EXPECT_EQ(factory.events, (std::vector<std::string>{"create", "show", "close", "drop"}));
  for (const TLNEffectList* l = TLNEffectList::First(); l != nullptr; l = l->Next()) {
    EXPECT_NE(l, address);
  }
}

// Draw paints only the effects whose pass number equals the pass argument. The fill paints at pass
// 0 from (0,0). The shadow paints at pass 3, and its shift starts its 16 pixels at (5,5). Pass 1
// has no effect, so it paints nothing.
TEST(EffectListTest, EachPassPaintsItsOwnEffects) {
  const MaskInfo mask = MakeMask(4, 4, 0, [](int, int) { return 100; });
  const EffectListRef list = TLNEffectList::Intern(FillAndShadow());
  const Rect area{0, 0, 12, 12};
  const ReferenceRects rects{area, area, area, area};
  // Each call draws into a fresh buffer and lists painted pixels row by row, so front is the
  // topmost, leftmost pixel.
  const auto painted_after = [&](std::int32_t pass) {
    PixelBuffer32 buffer(area);
    list->Draw(buffer.Pixels(), area, area, rects, 0, 0, mask, pass);
    std::vector<std::pair<int, int>> painted;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        if (buffer.At(x, y) != kTransparentPixel) {
          painted.emplace_back(x, y);
        }
      }
    }
    return painted;
  };
  const auto fill = painted_after(0);
  ASSERT_EQ(fill.size(), 16u);
  EXPECT_EQ(fill.front(), std::make_pair(0, 0));
  const auto shadow = painted_after(3);
  ASSERT_EQ(shadow.size(), 16u);
  EXPECT_EQ(shadow.front(), std::make_pair(5, 5));
  EXPECT_TRUE(painted_after(1).empty());
}

TEST(EffectListTest, AnEmptyListPaintsItsShapeInOpaqueWhite) {
  // Margin 3 leaves one cell out on each side; the edge lies at cell -15.
  const MaskInfo mask = MakeMask(8, 3, 3, [](int c, int) { return (c - 4) * 16; });
  const EffectListRef list = TLNEffectList::AcquireEmpty();
  const Rect area{0, 0, 8, 3};
  const ReferenceRects rects{area, area, area, area};
  PixelBuffer32 buffer(area);
  // The buffer is drawn at pass 1 first and then reused for pass 0, so it proves pass 1 left
  // nothing behind.
  list->Draw(buffer.Pixels(), area, area, rects, 0, 0, mask, 1);
  EXPECT_EQ(buffer.At(6, 1), kTransparentPixel) << "only pass 0 paints";
  list->Draw(buffer.Pixels(), area, area, rects, 0, 0, mask, 0);

  // Builds the expected pixel by compositing white at that coverage over a transparent pixel, so
  // the test does not depend on the blend arithmetic.
  const auto expected = [](std::uint32_t coverage) {
    Pixel32 pixel = kTransparentPixel;
    CompositePixel(pixel, 0x00FFFFFF, coverage);
    return pixel;
  };
  const auto& profile = CurrentEdgeProfile().coverage;
  EXPECT_EQ(buffer.At(0, 1), kTransparentPixel) << "trimmed";
  // The edge profile index is the mask value plus 15. Column 3 holds -16, giving -1 and no paint.
  // Column 4 holds 0, giving index 15. Column 5 gives 31, and column 6 reaches full coverage,
  // 65536.
  EXPECT_EQ(buffer.At(3, 1), kTransparentPixel) << "k = -16 + 15";
  EXPECT_EQ(buffer.At(4, 1), expected(static_cast<std::uint32_t>(profile[15])));
  EXPECT_EQ(buffer.At(5, 1), expected(static_cast<std::uint32_t>(profile[31])));
  EXPECT_EQ(buffer.At(6, 1), expected(65536));
  EXPECT_EQ(buffer.At(7, 1), kTransparentPixel) << "trimmed";
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(buffer.At(x, 0), kTransparentPixel) << "trimmed";
    EXPECT_EQ(buffer.At(x, 2), kTransparentPixel) << "trimmed";
  }
}

// GetExtents writes the needed extent back into the mask. The empty list lowers 40 to 8, fill plus
// shadow keeps 8, and a 9000 offset raises it only to the 256 cap. The horizontal pad of 282 is
// not held to that cap.
TEST(EffectListTest, ExtentsStartAtEightAndStopAt256) {
  MaskInfo mask = MakeMask(
      20, 20, 8, [](int, int) { return 0; }, -10, -10);
  mask.needed_extent = 40;
  const EffectListRef empty = TLNEffectList::AcquireEmpty();
  EffectExtents extents = empty->GetExtents(mask);
  EXPECT_EQ(mask.needed_extent, 8);
  EXPECT_EQ(extents.horizontal_pad, 1);
  EXPECT_EQ(extents.painted, (Rect{-4, -4, 4, 4}));
  EXPECT_EQ(extents.extent_above, 3);
  EXPECT_EQ(extents.extent_below, 3);

  const EffectListRef list = TLNEffectList::Intern(FillAndShadow());
  extents = list->GetExtents(mask);
  EXPECT_EQ(mask.needed_extent, 8);
  EXPECT_EQ(extents.painted, (Rect{-4, -4, 9, 9})) << "the fill's and the shifted shadow's";
  EXPECT_EQ(extents.horizontal_pad, 1);

  EffectChain far;
  far.InsertAfter(std::make_unique<TLFillColorEffect>(), nullptr);
  far.First()->SetOffset(9000);  // q = 281
  const EffectListRef far_list = TLNEffectList::Intern(std::move(far));
  extents = far_list->GetExtents(mask);
  EXPECT_EQ(mask.needed_extent, 256);
  EXPECT_EQ(extents.horizontal_pad, 282);
}

// The margin a list's glyphs are built with comes from its effects alone:
// NeededExtent answers what GetExtents sets, for every kind, offset and
// glow, whatever the mask.
TEST(EffectListTest, TheNeededExtentIsWhatGetExtentsSetsForAnyMask) {
  struct Reach {
    std::int32_t offset;
    std::int32_t glow_width;
  };
  // The offsets span zero, negative, large and both signs. Glow widths only apply to glow kinds.
  const Reach reaches[] = {{0, 0}, {-100, 512}, {200, 0}, {95, 4096}, {9000, 0}, {-9000, 16384}};
  // Builds fresh masks on each call, because GetExtents overwrites needed_extent in the mask it is
  // given.
  const auto masks = [] {
    std::vector<MaskInfo> made;
    made.push_back(MakeMask(
        20, 20, 8, [](int, int) { return 0; }, -10, -10));
    made.push_back(MakeMask(
        3, 40, 24, [](int, int) { return -1; }, 5, -30));
    return made;
  };
  // Each registry kind is placed after a fill, so every list holds two effects.
  for (int row = 0; row < EffectKindCount(); ++row) {
    for (const Reach& reach : reaches) {
      EffectChain chain;
      chain.InsertAfter(std::make_unique<TLFillColorEffect>(), nullptr);
      std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(EffectKindCode(row));
      ASSERT_NE(effect, nullptr) << EffectKindName(row);
      effect->SetOffset(reach.offset);
      if (effect->IsA(classes::TLGlowEffect)) {
        static_cast<TLGlowEffect&>(*effect).SetWidth(reach.glow_width);
      }
      chain.InsertAfter(std::move(effect), nullptr);
      const EffectListRef list = TLNEffectList::Intern(std::move(chain));
      for (MaskInfo& mask : masks()) {
        list->GetExtents(mask);
        EXPECT_EQ(list->NeededExtent(), mask.needed_extent)
            << EffectKindName(row) << ", offset " << reach.offset << ", width " << reach.glow_width;
      }
    }
  }
}

}  // namespace
}  // namespace captrix
