/*
 * Checks the glyph heap's byte accounting, the limit on it, and the evictor it calls when an
 * allocation would go past that limit. The fixture lowers the limit to 64 KiB and installs
 * EvictOne, which frees blocks from the fixture's evictable_ list. TearDown frees those blocks
 * before it restores the default limit, so held bytes don't carry into the next test.
 */
#include "engine/masks/glyph_heap.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/masks/mask_info.h"

namespace captrix {
namespace {

// Blocks an evictor may free, oldest first.
std::vector<MaskCells>* g_evictable = nullptr;
int g_evictions = 0;

// Returns false once nothing is left. Erasing the front destroys the oldest MaskCells, which gives
// its bytes back to the heap.
bool EvictOne() {
  if (g_evictable == nullptr || g_evictable->empty()) {
    return false;
  }
  g_evictable->erase(g_evictable->begin());
  ++g_evictions;
  return true;
}

class GlyphHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGlyphHeapLimit(64 * 1024);
    SetGlyphEvictor(&EvictOne);
    g_evictable = &evictable_;
    g_evictions = 0;
  }
  void TearDown() override {
    evictable_.clear();
    g_evictable = nullptr;
    SetGlyphEvictor(nullptr);
    SetGlyphHeapLimit(kDefaultGlyphHeapLimit);
  }
  std::vector<MaskCells> evictable_;
};

TEST_F(GlyphHeapTest, AccountsForWhatItHolds) {
  const std::size_t before = GlyphHeapBytesInUse();
  MaskCells cells = AllocateMaskCells(100);
  ASSERT_NE(cells, nullptr);
  EXPECT_GE(GlyphHeapBytesInUse(), before + 200);
  cells[99] = -1;
  cells.reset();
  EXPECT_EQ(GlyphHeapBytesInUse(), before);
  GlyphHeapFree(nullptr);
  EXPECT_EQ(GlyphHeapBytesInUse(), before);
}

TEST_F(GlyphHeapTest, EvictsUntilTheBlockFits) {
  for (int i = 0; i < 3; ++i) {
    evictable_.push_back(AllocateMaskCells(8000));  // 16000 bytes each
    ASSERT_NE(evictable_.back(), nullptr);
  }
  // About 48 KiB held; 40000 bytes more need two evictions.
  MaskCells big = AllocateMaskCells(20000);
  EXPECT_NE(big, nullptr);
  // Three blocks hold 48000 bytes. 40000 more fit under 65536 only once the held bytes fall to
  // 25536 or less. One eviction (32000 left) is not enough; two (16000 left) are.
  EXPECT_EQ(g_evictions, 2);
  EXPECT_EQ(evictable_.size(), 1u);
}

TEST_F(GlyphHeapTest, FailsWhenNothingIsLeftToEvict) {
  MaskCells kept = AllocateMaskCells(30000);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(AllocateMaskCells(10000), nullptr);
  EXPECT_EQ(g_evictions, 0);
}

TEST_F(GlyphHeapTest, ABlockLargerThanTheHeapFailsWithoutEvicting) {
  evictable_.push_back(AllocateMaskCells(10));
  // 40000 cells need 80000 bytes, more than the whole 64 KiB limit, so no amount of eviction helps
  // and the evictor must not be called.
  EXPECT_EQ(AllocateMaskCells(40000), nullptr);
  EXPECT_EQ(AllocateMaskCells(SIZE_MAX / 2), nullptr);
  EXPECT_EQ(g_evictions, 0);
}

TEST(MaskInfoTest, FreeingTheMaskClearsTheStampAndReturnsTheCells) {
  const std::size_t before = GlyphHeapBytesInUse();
  MaskInfo glyph;
  glyph.left = -3;
  glyph.right = 5;
  glyph.top = -10;
  glyph.bottom = 2;
  glyph.stamp = 7;
  glyph.mask = AllocateMaskCells(static_cast<std::size_t>(glyph.Width() * glyph.Height()));
  EXPECT_TRUE(glyph.HasMask());
  EXPECT_EQ(glyph.Width(), 8);
  EXPECT_EQ(glyph.Height(), 12);
  glyph.FreeMask();
  EXPECT_FALSE(glyph.HasMask());
  EXPECT_EQ(glyph.stamp, 0u);
  EXPECT_EQ(GlyphHeapBytesInUse(), before);
}

}  // namespace
}  // namespace captrix
