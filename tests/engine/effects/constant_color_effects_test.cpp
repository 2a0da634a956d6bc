/*
 * Checks the constant-colour effect kinds end to end. Each kind code creates an effect with fixed
 * defaults, and a clone shares one reference-counted colour function with its original. Older
 * fill, outline and glow records load only when they are long enough, and the trailing dialog
 * position and flag are read only when present. The kind table maps picker rows to codes, names,
 * categories and preview images, and CreateEffectByKind and GetEffectKind must agree with it. The
 * preview fixture ties InitEffectTables to a settings store: start-up reads the stored edge type,
 * SaveEdgeType writes it back, and TearDown resets the type and closes the section so each test
 * starts from type 0.
 */
#include "engine/effects/constant_color_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_tables.h"
#include "engine/support/settings.h"
#include "tests/engine/effects/effect_test_support.h"
#include "tests/engine/effects/record_test_helpers.h"
#include "tests/support/golden_image.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

using testing::OldRecord;

using namespace effect_kind;

// Each row gives a kind's expected name, pass, width-to-cell flag, stored offset, equal x and y
// shift and default colour. The block below first proves that the rows cover exactly the
// constant-colour family.
TEST(ConstantColourKindTest, Defaults) {
  struct Case {
    std::uint32_t code;
    const char* name;
    std::int32_t pass;
    std::uint8_t width_to_cell;
    std::int32_t offset;  // the stored offset
    std::int32_t shift;
    EffectColor colour;
  };
  // For glows the stored offset is glow width plus inner offset: the fuzzy shadow's width 160 and
  // inner offset -32, both checked below, give 128.
  const Case cases[] = {
      {kFillColor, "Fill Color", 0, 1, 0, 0, 0x0000FFFF},
      {kShadow, "Shadow", 3, 1, 0, 5, 0x80000000},
      {kOutline, "Outline", 0, 1, 0, 0, 0x0000FFFF},
      {kGlow, "Glow", 2, 0, 512, 0, 0x000000FF},
      {kOutlineGlow, "Outline Glow", 2, 0, 512, 0, 0x000000FF},
      {kFuzzyShadow, "Fuzzy Shadow", 3, 0, 128, 5, 0x80000000},
  };
  {
    // A row for every kind of the family.
    std::vector<std::uint32_t> codes;
    for (const Case& c : cases) {
      codes.push_back(c.code);
    }
    // Sorting lets the rows stand in any order. The family list is compared as it is returned, so
    // it must come back in ascending order.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, testing::KindsOfFamily(testing::KindFamily::kConstantColour));
  }
  for (const Case& c : cases) {
    // The code is streamed into the assertion because the SCOPED_TRACE carrying the name is set up
    // only once the effect is known to exist.
    const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(c.code);
    ASSERT_NE(effect, nullptr) << c.code;
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(effect->Name(), c.name);
    EXPECT_EQ(effect->PassNumber(), c.pass);
    EXPECT_EQ(effect->WidthToCell(), c.width_to_cell);
    // Qualified with TLBaseEffect so that the base's stored value is read even where a subclass
    // declares its own GetOffset.
    EXPECT_EQ(effect->TLBaseEffect::GetOffset(), c.offset);
    EXPECT_EQ(effect->ShiftX(), c.shift);
    EXPECT_EQ(effect->ShiftY(), c.shift);
    // A freshly created effect has no dialog position yet.
    EXPECT_EQ(effect->DialogX(), kUnplacedDialog);
    EXPECT_EQ(effect->DialogY(), kUnplacedDialog);
    ASSERT_TRUE(effect->ColorFunction()->IsA(classes::TLConstColorFunction));
    EXPECT_EQ(effect->ColorFunction()->GetColor(), c.colour);
    // The new effect is the colour function's only holder; cloning raises this count, as the next
    // test shows.
    EXPECT_EQ(effect->ColorFunction()->ReferenceCount(), 1);
    EXPECT_STREQ(effect->GetCategory(), "Basic");
    EXPECT_STREQ(effect->GetDisplayName(), c.name);
    EXPECT_EQ(GetEffectKind(effect.get()), c.code);
  }
  // These defaults lie outside the table's columns. 52429 is entry 1 of the kind-0 table for width
  // 160, the same value that GlowFalloffTables lists.
  TLNOutlineEffect outline;
  EXPECT_EQ(outline.GetWidth(), 320);
  TLNFuzzyShadowEffect fuzzy;
  EXPECT_EQ(fuzzy.GlowWidth(), 160);
  EXPECT_EQ(fuzzy.InnerOffset(), -32);
  EXPECT_EQ(fuzzy.FalloffKind(), 0);
  EXPECT_EQ(fuzzy.Falloff()[1], 52429);
  TLNGlowColorEffect glow;
  // The plain glow defaults instead to fall-off kind 1.
  EXPECT_EQ(glow.FalloffKind(), 1);
}

// A clone shares the original's colour function rather than owning its own. The count is 2 while
// the clone lives and drops back to 1 once the clone is destroyed; the dialog position and
// equality carry over.
TEST(ConstantColourKindTest, ClonesShareTheColourFunction) {
  TLNShadowEffect shadow;
  shadow.SetDialogPosition(3, 4);
  std::unique_ptr<TLBaseEffect> clone = shadow.Clone();
  // Clone is called on the concrete object yet checked by class name, so it must yield the
  // concrete class and not a bare base.
  EXPECT_EQ(clone->ClassId().name, std::string("TLNShadowEffect"));
  EXPECT_EQ(clone->ColorFunction(), shadow.ColorFunction());
  EXPECT_EQ(shadow.ColorFunction()->ReferenceCount(), 2);
  EXPECT_EQ(clone->DialogX(), 3);
  EXPECT_TRUE(*clone == shadow);
  clone.reset();
  EXPECT_EQ(shadow.ColorFunction()->ReferenceCount(), 1);
}

// Record sizes count bytes, four to a word: 20 holds the five leading words and 32 holds all
// eight.
TEST(ConstantColourKindTest, OlderFillRecords) {
  // colour, (unused), offset, shift x, shift y, then the tail: dialog x, y, flag.
  const std::vector<std::uint32_t> words = {0x00102030, 0xDEADBEEF, 64, 2, 3, 40, 50, 0};
  TLFillColorEffect fill;
  // Below 20 bytes the load fails with kBadFormat and must leave the effect exactly as it was
  // default-constructed.
  EXPECT_EQ(fill.LoadOldRecord(OldRecord(words, 19)), Errors::kBadFormat);
  EXPECT_TRUE(fill == TLFillColorEffect()) << "a short record changes nothing";

  // Both 20 and 31 bytes lack the complete three-word tail, so the load succeeds but resets the
  // tail's fields instead of keeping their earlier values.
  for (const std::size_t size : {20u, 31u}) {
    TLFillColorEffect without_tail;
    // A non-default flag and dialog position are set so that the checks below show the load
    // overwrote them.
    without_tail.SetWidthToCell(0);
    without_tail.SetDialogPosition(1, 1);
    ASSERT_EQ(without_tail.LoadOldRecord(OldRecord(words, size)), 0);
    EXPECT_EQ(without_tail.ColorFunction()->GetColor(), 0x00102030u);
    EXPECT_EQ(without_tail.GetOffset(), 64);
    EXPECT_EQ(without_tail.ShiftX(), 2);
    EXPECT_EQ(without_tail.ShiftY(), 3);
    // Without the tail, the dialog position becomes unplaced and the width-to-cell flag becomes 1.
    EXPECT_EQ(without_tail.DialogX(), kUnplacedDialog);
    EXPECT_EQ(without_tail.DialogY(), kUnplacedDialog);
    EXPECT_EQ(without_tail.WidthToCell(), 1);
  }

  // At 32 bytes the tail is read: dialog (40, 50) and flag word 0 give WidthToCell 0. The earlier
  // failed load left fill at its defaults, so this load starts clean.
  ASSERT_EQ(fill.LoadOldRecord(OldRecord(words, 32)), 0);
  EXPECT_EQ(fill.DialogX(), 40);
  EXPECT_EQ(fill.DialogY(), 50);
  EXPECT_EQ(fill.WidthToCell(), 0);

  // Only the second word changes and the results compare equal, so the loader ignores that word.
  std::vector<std::uint32_t> other_second_word = words;
  other_second_word[1] = 0;
  TLFillColorEffect other;
  ASSERT_EQ(other.LoadOldRecord(OldRecord(other_second_word, 32)), 0);
  EXPECT_TRUE(other == fill);
}

TEST(ConstantColourKindTest, OlderOutlineRecords) {
  // colour, offset, band width, shift x, shift y.
  TLNOutlineEffect outline;
  // This takes a second hold on the default colour function, to see what the load does with the
  // old one.
  const ColorFunctionRef shared = ColorFunctionRef::Share(outline.ColorFunction());
  ASSERT_EQ(outline.LoadOldRecord(OldRecord({0x00FF0000, 32, 640, 1, 2, 7, 8, 9}, 32)), 0);
  EXPECT_EQ(outline.GetOffset(), 32);
  EXPECT_EQ(outline.GetWidth(), 640);
  EXPECT_EQ(outline.ShiftY(), 2);
  EXPECT_EQ(outline.DialogY(), 8);
  // The flag word 9 gives WidthToCell 1.
  EXPECT_EQ(outline.WidthToCell(), 1);
  EXPECT_NE(outline.ColorFunction(), shared.get()) << "a new colour function of its own";
  EXPECT_EQ(shared->GetColor(), 0x0000FFFFu);
  // The outline released its old function: shared is now its only holder and still has the default
  // colour, so loading replaces the function rather than recolouring it.
  EXPECT_EQ(shared->ReferenceCount(), 1);
  // Outlines also need at least 20 bytes.
  EXPECT_EQ(outline.LoadOldRecord(OldRecord({0}, 19)), Errors::kBadFormat);
}

TEST(ConstantColourKindTest, OlderGlowRecords) {
  // colour, fall-off kind, glow width, inner offset, shift x, shift y.
  const std::vector<std::uint32_t> words = {0x00000080, 2, 256, 16, 4, 5, 60, 70, 0};
  TLNGlowColorEffect glow;
  EXPECT_EQ(glow.LoadOldRecord(OldRecord(words, 23)), Errors::kBadFormat);
  // 35 bytes hold every leading word but not the full tail.
  ASSERT_EQ(glow.LoadOldRecord(OldRecord(words, 35)), 0);
  EXPECT_EQ(glow.FalloffKind(), 2);
  EXPECT_EQ(glow.GlowWidth(), 256);
  EXPECT_EQ(glow.InnerOffset(), 16);
  // The base offset is glow width plus inner offset: 256 + 16 = 272.
  EXPECT_EQ(glow.TLBaseEffect::GetOffset(), 272);
  EXPECT_EQ(glow.ShiftX(), 4);
  EXPECT_EQ(glow.WidthToCell(), 1) << "glows too take flag 1 without the tail";
  EXPECT_EQ(glow.DialogX(), kUnplacedDialog);
  // Loading builds the fall-off table the way SetGlow does, so a glow set to the same width, inner
  // offset and kind holds an equal table.
  TLNGlowColorEffect reference;
  reference.SetGlow(256, 16, 2);
  EXPECT_EQ(glow.Falloff(), reference.Falloff());

  // With all 36 bytes the tail is read, giving dialog x 60 and flag 0.
  ASSERT_EQ(glow.LoadOldRecord(OldRecord(words, 36)), 0);
  EXPECT_EQ(glow.DialogX(), 60);
  EXPECT_EQ(glow.WidthToCell(), 0);

  TLNFuzzyShadowEffect wide;
  // Widths are clamped, so 0x7FFFFFFF becomes kMaxGlowWidth.
  ASSERT_EQ(wide.LoadOldRecord(OldRecord({0, 0, 0x7FFFFFFF, 0, 0, 0}, 24)), 0);
  EXPECT_EQ(wide.GlowWidth(), kMaxGlowWidth);
  TLNOutlineGlowColorEffect negative;
  // 0xFFFFFF00 is -256 as a signed 32-bit word and is clamped up to 0.
  ASSERT_EQ(negative.LoadOldRecord(OldRecord({0, 1, 0xFFFFFF00, 0, 0, 0}, 24)), 0);
  EXPECT_EQ(negative.GlowWidth(), 0);
}

// Every kind is of a family whose Defaults table must hold it.
TEST(EffectKindTableTest, EveryKindIsOfAFamilyWithADefaultsTable) {
  // Every row's code must find its own row, and its category must belong to a family; a new
  // category therefore needs a family and a Defaults table in the test support.
  for (int row = 0; row < EffectKindCount(); ++row) {
    const EffectKindRow* kind = FindEffectKind(EffectKindCode(row));
    ASSERT_NE(kind, nullptr) << row;
    EXPECT_NE(testing::FamilyOfCategory(kind->category), testing::KindFamily::kNone)
        << kind->name << ": a category no family's Defaults table holds";
  }
}

// The rows follow the picker order given in expected, twenty codes. Each row has a name, a preview
// image, and a display name equal to its name.
TEST(EffectKindTableTest, RowsStandInThePickersOrder) {
  namespace k = effect_kind;
  const std::vector<std::uint32_t> expected = {k::kFillColor,
                                               k::kOutline,
                                               k::kShadow,
                                               k::kFuzzyShadow,
                                               k::kGlow,
                                               k::kFill3DColor,
                                               k::kOutline3DColor,
                                               k::kBevel,
                                               k::kRoundedBevel,
                                               k::kOutlineGlow,
                                               k::kFourPointGradient,
                                               k::kOutlineFourPointGradient,
                                               k::kTexture,
                                               k::kOutlineTexture,
                                               k::kGlowTexture,
                                               k::kHorizontalGradient,
                                               k::kOutlineHorizontalGradient,
                                               k::kVerticalGradient,
                                               k::kOutlineVerticalGradient,
                                               k::kRadialGradient};
  // The count is checked first so that indexing expected inside the loop stays in range.
  ASSERT_EQ(static_cast<std::size_t>(EffectKindCount()), expected.size());
  for (int row = 0; row < EffectKindCount(); ++row) {
    EXPECT_EQ(EffectKindCode(row), expected[static_cast<std::size_t>(row)]);
    EXPECT_NE(EffectKindName(row), nullptr);
    EXPECT_NE(EffectKindImage(row), nullptr);
    const EffectKindRow* found = FindEffectKind(expected[static_cast<std::size_t>(row)]);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->display_name, found->name);
  }
  // Row 9 is outline glow, matching its place in expected. FindEffectKind looks up by code, not by
  // row.
  EXPECT_STREQ(EffectKindName(9), "Outline Glow");
  EXPECT_STREQ(FindEffectKind(6000)->category, "Linear gradient");
  // Rows outside 0 to count - 1, on either side, give code 0 and a null name and image, and code 0
  // finds no row.
  EXPECT_EQ(EffectKindCode(EffectKindCount()), 0u);
  EXPECT_EQ(EffectKindCode(-1), 0u);
  EXPECT_EQ(EffectKindName(EffectKindCount()), nullptr);
  EXPECT_EQ(EffectKindImage(-1), nullptr);
  EXPECT_EQ(FindEffectKind(0), nullptr);
}

TEST(EffectKindTableTest, OnlyTheTablesCodesMakeEffects) {
  // Codes absent from the table, including 0, create nothing.
  for (const std::uint32_t code : {0u, 1000u, 7300u, 1101u}) {
    EXPECT_EQ(CreateEffectByKind(code), nullptr) << code;
  }
  // GetEffectKind answers 0 both for a null effect and for a class that no table row registers.
  EXPECT_EQ(GetEffectKind(nullptr), 0u);
  testing::TestEffect<TLFillEffect> unregistered;
  EXPECT_EQ(GetEffectKind(&unregistered), 0u);
  for (int row = 0; row < EffectKindCount(); ++row) {
    const std::uint32_t code = EffectKindCode(row);
    const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(code);
    // A table code may create no effect; only the rows that do are checked to map back to their
    // code and carry the row's name.
    if (effect) {
      EXPECT_EQ(GetEffectKind(effect.get()), code);
      EXPECT_STREQ(effect->Name(), EffectKindName(row));
    }
  }
}

// This fixture serves tests that touch the process-wide edge type and settings section.
class EffectKindPreviewTest : public ::testing::Test {
 protected:
  // Resetting the edge type and closing the settings section keeps the next test from inheriting
  // them.
  void TearDown() override {
    SetEdgeType(0);
    CloseSettingsSection();
  }
  // InitEffectTables reads the edge type stored here and SaveEdgeType writes into it, as the first
  // test shows.
  testing::MemorySettingsStore store_;
};

TEST_F(EffectKindPreviewTest, StartUpReadsTheEdgeTypeAndExitSavesIt) {
  store_.WriteDword("EFFECTS", "EdgeType", 1);
  InitEffectTables();
  EXPECT_EQ(GetEdgeType(), 1);
  // After start-up took the stored type 1, SetEdgeType(7) leaves it at 1, so an unknown type is
  // ignored; 0 is then accepted and saved back.
  SetEdgeType(7);
  EXPECT_EQ(GetEdgeType(), 1);
  SetEdgeType(0);
  SaveEdgeType();
  EXPECT_EQ(store_.ReadDword("EFFECTS", "EdgeType"), 0u);
}

TEST_F(EffectKindPreviewTest, PreviewsOfTheConstantColourKinds) {
  const char* const golden_names[] = {"fill_color", "outline", "shadow", "fuzzy_shadow", "glow"};
  InitEffectTables();  // edge type 0: nothing stored
  ASSERT_EQ(GetEdgeType(), 0);
  constexpr int kSize = kEffectPreviewSize;
  // Each preview is a kSize by kSize image, read through EffectKindImage for its row.
  const auto preview = [](int row) {
    return std::span<const Pixel32>(EffectKindImage(row), kSize * kSize);
  };
  // In table order, rows 0 to 4 are fill, outline, shadow, fuzzy shadow and glow; outline glow is
  // row 9.
  for (int row = 0; row < 5; ++row) {
    EXPECT_TRUE(testing::MatchesGolden(std::string("effect_kind_") + golden_names[row],
                                       preview(row), kSize, kSize));
  }
  EXPECT_TRUE(testing::MatchesGolden("effect_kind_outline_glow", preview(9), kSize, kSize));

  for (const int row : {0, 1, 2, 3, 4, 9}) {
    // Every preview leaves the corners, beyond any effect's reach, untouched.
    EXPECT_EQ(preview(row)[0], kTransparentPixel) << row;
    EXPECT_EQ(preview(row)[kSize * kSize - 1], kTransparentPixel) << row;
  }
  // The shadow lies behind the filled disc, 5 pixels right and down: its
  // black shows only where the disc is not.
  const auto at = [&preview](int row, int x, int y) {
    // Image rows are stored bottom first, so y counts up from the last row and (x, y) reads row
    // kSize - 1 - y.
    return preview(row)[static_cast<std::size_t>((kSize - 1 - y) * kSize + x)];
  };
  EXPECT_EQ(at(2, 32, 32), at(0, 32, 32));
  // At (57, 37), beyond the disc, only the shadow's default colour lands, while the fill leaves
  // that pixel transparent.
  EXPECT_EQ(at(2, 57, 37), 0x80000000u) << "shadow only, half transparent black";
  EXPECT_EQ(at(0, 57, 37), kTransparentPixel);
}

}  // namespace
}  // namespace captrix
