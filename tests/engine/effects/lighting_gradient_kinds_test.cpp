/*
 * Tests the eleven lighting and gradient effect kinds against the registry and their engine
 * classes. The tests cover default construction, the older fixed-word records of the sun and bevel
 * kinds, how band widths are clamped or kept, how clones share a colour function, the dialog each
 * kind opens, round trips through effect records, reading random bytes, and golden previews. Most
 * tests walk kNewKinds or a table keyed by kind code, so each kind is checked the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_record.h"
#include "engine/effects/effect_tables.h"
#include "engine/effects/gradient_effects.h"
#include "engine/effects/lighting_effects.h"
#include "engine/support/settings.h"
#include "tests/engine/effects/effect_test_support.h"
#include "tests/engine/effects/record_test_helpers.h"
#include "tests/support/fake_effect_dialogs.h"
#include "tests/support/golden_image.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::ErrorOf;
using testing::OldRecord;

using namespace effect_kind;

// The trace in OlderSunRecords gives the field order: diffuse, matte, shine, elevation, azimuth.
// So the default is diffuse 25, matte 100, shine 10, elevation 0 and azimuth 135.
constexpr LightParameters kDefaultLight = {25, 100, 10, 0, 135};

// The eleven kinds, in the pickers' order.
constexpr std::uint32_t kNewKinds[] = {kFill3DColor,
                                       kOutline3DColor,
                                       kBevel,
                                       kRoundedBevel,
                                       kFourPointGradient,
                                       kOutlineFourPointGradient,
                                       kHorizontalGradient,
                                       kOutlineHorizontalGradient,
                                       kVerticalGradient,
                                       kOutlineVerticalGradient,
                                       kRadialGradient};

// Does an unchecked downcast, so the caller must already know the colour function's class.
// Defaults checks that class through ClassId before the later uses. The function must also be
// non-null.
template <typename Function>
Function& FunctionOf(const TLBaseEffect& effect) {
  return static_cast<Function&>(*effect.ColorFunction());
}

// Creates each kind by its code and checks its name, category, colour function class, band width
// and flat placement against one row per kind.
TEST(LightingGradientKindTest, Defaults) {
  struct Case {
    std::uint32_t code;
    const char* category;
    // Compared by address, so the class record must be the very object the kind uses, not an equal
    // copy.
    const ClassRecord& function_class;
    std::int32_t band_width;  // 0: not a band
    // A non-zero value marks a flat base and is its expected placement. Non-flat kinds are
    // expected to report 0x22 instead.
    std::int32_t reference;   // 0: not flat
  };
  const Case cases[] = {
      {kFill3DColor, "3D", classes::TLSunColorFunction, 0, 0},
      {kOutline3DColor, "3D", classes::TLSunColorFunction, 320, 0},
      {kBevel, "3D", classes::TLFaskaImage, 320, 0},
      {kRoundedBevel, "3D", classes::TLRoundedFaskaImage, 320, 0},
      {kFourPointGradient, "Gradient", classes::TLFlatGradientImage, 0, 0x22},
      {kOutlineFourPointGradient, "Gradient", classes::TLFlatGradientImage, 320, 0x22},
      {kHorizontalGradient, "Linear gradient", classes::TLHorizontalGradient, 0, 0x44},
      {kOutlineHorizontalGradient, "Linear gradient", classes::TLHorizontalGradient, 320, 0x44},
      {kVerticalGradient, "Linear gradient", classes::TLVerticalGradient, 0, 0x44},
      {kOutlineVerticalGradient, "Linear gradient", classes::TLVerticalGradient, 320, 0x44},
      {kRadialGradient, "Linear gradient", classes::TLRadialGradient, 640, 0},
  };
  {
    // A row for every kind of the family.
    std::vector<std::uint32_t> codes;
    for (const Case& c : cases) {
      codes.push_back(c.code);
    }
    std::sort(codes.begin(), codes.end());
    // Matching the sorted codes against the registry makes two cases fail: a kind of this family
    // with no row here, and a row whose kind the registry files under another category.
    EXPECT_EQ(codes, testing::KindsOfFamily(testing::KindFamily::kLightingGradient));
  }
  for (const Case& c : cases) {
    const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(c.code);
    ASSERT_NE(effect, nullptr) << c.code;
    const char* name = FindEffectKind(c.code)->name;
    // Names the kind in every failure reported inside this loop iteration.
    SCOPED_TRACE(name);
    EXPECT_STREQ(effect->Name(), name);
    EXPECT_EQ(GetEffectKind(effect.get()), c.code);
    EXPECT_STREQ(effect->GetCategory(), c.category);
    EXPECT_STREQ(effect->GetDisplayName(), name);
    EXPECT_EQ(effect->PassNumber(), 0);
    EXPECT_EQ(effect->WidthToCell(), 1);
    EXPECT_EQ(effect->GetOffset(), 0);
    EXPECT_EQ(effect->ShiftX(), 0);
    EXPECT_EQ(effect->ShiftY(), 0);
    EXPECT_EQ(effect->DialogX(), kUnplacedDialog);
    ASSERT_NE(effect->ColorFunction(), nullptr);
    EXPECT_EQ(&effect->ColorFunction()->ClassId(), &c.function_class);
    // A count of one shows each new effect owns its colour function outright rather than sharing a
    // table's copy.
    EXPECT_EQ(effect->ColorFunction()->ReferenceCount(), 1);
    EXPECT_EQ(effect->IsA(classes::TLStripeEffect), c.band_width != 0);
    if (c.band_width != 0) {
      EXPECT_EQ(static_cast<const TLStripeEffect&>(*effect).GetWidth(), c.band_width);
    }
    const bool flat =
        effect->IsA(classes::TLFlatFillEffect) || effect->IsA(classes::TLFlatStripeEffect);
    EXPECT_EQ(flat, c.reference != 0);
    // For example, a horizontal gradient expects 0x44, while a bevel, which is not flat, expects
    // 0x22.
    EXPECT_EQ(effect->GetPlacement(), c.reference != 0 ? c.reference : 0x22);
    // Both flat bases start with placement mode 0x22, whatever their placement.
    if (effect->IsA(classes::TLFlatFillEffect)) {
      EXPECT_EQ(static_cast<const TLFlatFillEffect&>(*effect).PlacementMode(), 0x22);
    }
    if (effect->IsA(classes::TLFlatStripeEffect)) {
      EXPECT_EQ(static_cast<const TLFlatStripeEffect&>(*effect).PlacementMode(), 0x22);
    }
    const TLColorFunction& function = *effect->ColorFunction();
    // c.category is a const char*, so it is wrapped in std::string to compare text rather than
    // pointers.
    if (c.category == std::string("3D")) {
      EXPECT_EQ(function.GetColor(), kCyan);
      EXPECT_EQ(function.GetLight(), kDefaultLight);
    }
  }

  // The temporary effect lives until the end of the full expression, so the returned reference is
  // still valid while Slope is read.
  EXPECT_EQ(FunctionOf<TLFaskaImage>(TLNFaskaEffect()).Slope(), 45);
  // Kept in a named object because it is read three times.
  const TLNRoundedFaskaEffect rounded;
  EXPECT_EQ(FunctionOf<TLRoundedFaskaImage>(rounded).OuterSlope(), 90);
  EXPECT_EQ(FunctionOf<TLRoundedFaskaImage>(rounded).InnerSlope(), 0);
  EXPECT_EQ(FunctionOf<TLRoundedFaskaImage>(rounded).GetWidth(), 320);
  EXPECT_EQ(TLNFaskaEffect::kDefaultLight, kDefaultLight);
  EXPECT_EQ(TLNRoundedFaskaEffect::kDefaultLight, kDefaultLight);

  const TLFlatGradientImage::Corners corners = {0x00FFFF00, 0x0000FFFF, 0x00FF0000, 0x00FF00FF};
  EXPECT_EQ(FunctionOf<TLFlatGradientImage>(TLNFlatGradientEffect()).GetCornerColors(), corners);
  EXPECT_EQ(FunctionOf<TLFlatGradientImage>(TLNFlatOutlineGradientEffect()).GetCornerColors(),
            corners);
  const TLinearGradientColorList three(kBlue, kCyan, kBlue);
  EXPECT_TRUE(FunctionOf<TLHorizontalGradient>(TLNHGradientEffect()).ColorList() == three);
  EXPECT_TRUE(FunctionOf<TLVerticalGradient>(TLNVOutlineGradientEffect()).ColorList() == three);
  const TLNRadialGradientEffect radial;
  EXPECT_TRUE(FunctionOf<TLRadialGradient>(radial).ColorList() == three);
  // The radial image's width matches the band width of 640 listed in the table above.
  EXPECT_EQ(FunctionOf<TLRadialGradient>(radial).GetWidth(), 640);

  // The two 3D colour kinds differ only in their base.
  const TLNSunColorEffect fill;
  const TLNOutlineSunColorEffect outline;
  // The fill and outline effects get colour functions that compare equal, although they are
  // separate objects.
  EXPECT_TRUE(fill.ColorFunction()->IsEqual(outline.ColorFunction()));
}

// OldRecord is given a byte count. Nine words (36 bytes) are the minimum, and twelve words (48
// bytes) add the dialog position and the width-to-cell word.
TEST(LightingKindTest, OlderSunRecords) {
  // colour, (unused), offset, shift x, shift y, elevation, diffuse, matte,
  // shine, then the tail.
  const std::vector<std::uint32_t> words = {0x00102030, 0xDEAD, 64, 2, 3, 30, 20, 40, 8, 7, 9, 0};
  TLNSunColorEffect sun;
  // Thirty-five bytes is one short of the nine words that end with shine.
  EXPECT_EQ(sun.LoadOldRecord(OldRecord(words, 35)), Errors::kBadFormat);
  EXPECT_TRUE(sun == TLNSunColorEffect()) << "a short record changes nothing";
  // With 36 bytes there is no tail, so the dialog stays unplaced and width-to-cell keeps its
  // default of 1.
  ASSERT_EQ(sun.LoadOldRecord(OldRecord(words, 36)), 0);
  // Diffuse 20, matte 40 and shine 8 come from words 6 to 8, and elevation 30 from word 5. The
  // layout holds no azimuth, so it keeps 135.
  EXPECT_EQ(sun.ColorFunction()->GetLight(), (LightParameters{20, 40, 8, 30, 135}));
  EXPECT_EQ(sun.ColorFunction()->GetColor(), 0x00102030u);
  EXPECT_EQ(sun.GetOffset(), 64);
  EXPECT_EQ(sun.ShiftX(), 2);
  EXPECT_EQ(sun.ShiftY(), 3);
  EXPECT_EQ(sun.DialogX(), kUnplacedDialog);
  EXPECT_EQ(sun.WidthToCell(), 1);
  // Forty-eight bytes reach the tail: dialog x 7, dialog y 9, then 0 as width-to-cell.
  ASSERT_EQ(sun.LoadOldRecord(OldRecord(words, 48)), 0);
  EXPECT_EQ(sun.DialogX(), 7);
  EXPECT_EQ(sun.DialogY(), 9);
  EXPECT_EQ(sun.WidthToCell(), 0);

  TLNOutlineSunColorEffect outline;
  // The outline sun kind rejects the same record that the fill kind accepts.
  EXPECT_EQ(outline.LoadOldRecord(OldRecord(words, 48)), Errors::kBadFormat)
      << "no older layout of its own";
}

// Eleven words make 44 bytes, so 43 bytes fail and 44 load.
TEST(LightingKindTest, OlderBevelRecords) {
  // colour, offset, band width, shift x, shift y, elevation, azimuth,
  // diffuse, matte, shine, 90 - slope.
  const std::vector<std::uint32_t> words = {0x00405060, 32, 480, 1, 2, 10, 200, 30, 50, 12, 60};
  TLNFaskaEffect bevel;
  EXPECT_EQ(bevel.LoadOldRecord(OldRecord(words, 43)), Errors::kBadFormat);
  EXPECT_TRUE(testing::SameEffect(bevel, TLNFaskaEffect()));
  // Holds a second reference to the default function, so it can be seen whether loading replaces
  // it.
  const ColorFunctionRef old = ColorFunctionRef::Share(bevel.ColorFunction());
  ASSERT_EQ(bevel.LoadOldRecord(OldRecord(words, 44)), 0);
  EXPECT_NE(bevel.ColorFunction(), old.get()) << "a new colour function of its own";
  // Only `old` still holds the replaced function, so the effect dropped its reference.
  EXPECT_EQ(old->ReferenceCount(), 1);
  const auto& image = FunctionOf<TLFaskaImage>(bevel);
  // The last word is 60, and the slope is 90 - 60 = 30.
  EXPECT_EQ(image.Slope(), 30);
  // Elevation 10 and azimuth 200 move to the end, after diffuse 30, matte 50 and shine 12.
  EXPECT_EQ(image.GetLight(), (LightParameters{30, 50, 12, 10, 200}));
  EXPECT_EQ(image.GetColor(), 0x00405060u);
  EXPECT_EQ(bevel.GetOffset(), 32);
  EXPECT_EQ(bevel.GetWidth(), 480);
  EXPECT_EQ(bevel.ShiftY(), 2);
  EXPECT_EQ(bevel.WidthToCell(), 1);

  // The rounded layout ends with 90 - outer slope and 90 - inner slope.
  std::vector<std::uint32_t> rounded_words = words;
  // Outer slope word 0 gives 90 - 0 = 90. The pushed 80 gives an inner slope of 10, and 5, 6, 0
  // form the tail of dialog x, dialog y and width-to-cell.
  rounded_words.back() = 0;
  rounded_words.push_back(80);
  rounded_words.insert(rounded_words.end(), {5, 6, 0});
  TLNRoundedFaskaEffect rounded;
  // Twelve words (48 bytes) are required, so 47 fail.
  EXPECT_EQ(rounded.LoadOldRecord(OldRecord(rounded_words, 47)), Errors::kBadFormat);
  // Fifty-nine bytes hold twelve full words but not the whole tail, so the load succeeds and the
  // dialog stays unplaced.
  ASSERT_EQ(rounded.LoadOldRecord(OldRecord(rounded_words, 59)), 0);
  const auto& rounded_image = FunctionOf<TLRoundedFaskaImage>(rounded);
  EXPECT_EQ(rounded_image.OuterSlope(), 90);
  EXPECT_EQ(rounded_image.InnerSlope(), 10);
  EXPECT_EQ(rounded_image.GetWidth(), 480);
  EXPECT_EQ(rounded_image.GetLight(), (LightParameters{30, 50, 12, 10, 200}));
  EXPECT_EQ(rounded.DialogX(), kUnplacedDialog);
  ASSERT_EQ(rounded.LoadOldRecord(OldRecord(rounded_words, 60)), 0);
  EXPECT_EQ(rounded.DialogX(), 5);
  EXPECT_EQ(rounded.WidthToCell(), 0);

  // Word 2 is the band width. A value of 5000 comes out as an image width of 1600.
  rounded_words[2] = 5000;
  ASSERT_EQ(rounded.LoadOldRecord(OldRecord(rounded_words, 48)), 0);
  EXPECT_EQ(FunctionOf<TLRoundedFaskaImage>(rounded).GetWidth(), 1600)
      << "the bevel image keeps at most 50 pixels";
}

// SetWidth clamps the band to the range 0 to 1600. It also gives the effect a changed image while
// the clone's shared image keeps 320.
TEST(LightingKindTest, TheRoundedBevelsBandKeepsTheImagesWidth) {
  TLNRoundedFaskaEffect rounded;
  const std::unique_ptr<TLBaseEffect> clone = rounded.Clone();
  rounded.SetWidth(2000);
  EXPECT_EQ(rounded.GetWidth(), 1600);
  EXPECT_EQ(rounded.ColorFunction()->GetWidth(), 1600);
  EXPECT_EQ(clone->ColorFunction()->GetWidth(), 320) << "the shared image was not changed";
  rounded.SetWidth(640);
  EXPECT_EQ(rounded.GetWidth(), 640);
  // A negative width clamps up to 0.
  rounded.SetWidth(-10);
  EXPECT_EQ(rounded.GetWidth(), 0);
}

TEST(GradientKindTest, NoGradientKindHasAnOlderLayout) {
  // Each listed kind must reject 120 bytes of ones, including the outline sun kind.
  for (const std::uint32_t code :
       {kOutline3DColor, kFourPointGradient, kOutlineFourPointGradient, kHorizontalGradient,
        kOutlineHorizontalGradient, kVerticalGradient, kOutlineVerticalGradient, kRadialGradient}) {
    const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(code);
    EXPECT_EQ(effect->LoadOldRecord(OldRecord(std::vector<std::uint32_t>(30, 1), 120)),
              Errors::kBadFormat)
        << code;
  }
}

// Unlike the rounded bevel, the radial kind does not clamp its width, and the band and image
// report the same value.
TEST(GradientKindTest, TheRadialBandWidthIsTheRadius) {
  TLNRadialGradientEffect radial;
  radial.SetWidth(1000);
  EXPECT_EQ(radial.GetWidth(), 1000);
  EXPECT_EQ(radial.ColorFunction()->GetWidth(), 1000);
  radial.SetWidth(9000);
  EXPECT_EQ(radial.GetWidth(), 9000) << "stored as given";
}

TEST(GradientKindTest, ClonesShareTheImageAndThePlacement) {
  TLNFlatGradientEffect gradient;
  gradient.SetPlacement(0x14);
  gradient.SetPlacementMode(0x55);
  const std::unique_ptr<TLBaseEffect> clone = gradient.Clone();
  // The clone shares the colour function itself, which is why the reference count becomes 2, while
  // placement and mode are copied values.
  EXPECT_EQ(clone->ColorFunction(), gradient.ColorFunction());
  EXPECT_EQ(gradient.ColorFunction()->ReferenceCount(), 2);
  EXPECT_EQ(clone->GetPlacement(), 0x14);
  EXPECT_EQ(static_cast<const TLFlatFillEffect&>(*clone).PlacementMode(), 0x55);
  EXPECT_TRUE(*clone == gradient);
}

// Pairs each kind with the dialog resource id the fake factory must be asked for.
TEST(LightingGradientKindTest, EachKindOpensItsOwnDialog) {
  const std::pair<std::uint32_t, int> expected[] = {{kFill3DColor, 5500},
                                                    {kOutline3DColor, 5510},
                                                    {kBevel, 5400},
                                                    {kRoundedBevel, 5600},
                                                    {kFourPointGradient, 5700},
                                                    {kOutlineFourPointGradient, 5720},
                                                    {kHorizontalGradient, 5810},
                                                    {kOutlineHorizontalGradient, 5811},
                                                    {kVerticalGradient, 5820},
                                                    {kOutlineVerticalGradient, 5821},
                                                    {kRadialGradient, 5800}};
  testing::FakeEffectDialogFactory factory;
  for (const auto& [code, resource] : expected) {
    const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(code);
    ASSERT_TRUE(effect->OpenDialog(nullptr, nullptr, 0));
    ASSERT_FALSE(factory.requests.empty());
    EXPECT_EQ(factory.requests.back().kind, code);
    EXPECT_EQ(factory.requests.back().resource_id, resource) << code;
    EXPECT_EQ(factory.requests.back().title, effect->Name());
    // Closes each dialog before the next kind opens its own.
    effect->CloseDialog(false);
  }
}

// Gives an effect of any of the eleven kinds parameters that differ from
// every default, its colour function's included.
void VaryWithColourFunction(TLBaseEffect& effect, int seed) {
  // Offsetting by seed gives each kind in a loop distinct values, so mixing up two kinds' records
  // would show.
  effect.SetPassNumber(4 + seed);
  effect.SetShift(-3 - seed, 7 + seed);
  effect.SetDialogPosition(120 + seed, 340);
  effect.SetName("Varied");
  effect.SetOffset(-70 - seed);
  effect.SetWidthToCell(0);
  // Only stripe bases have a band width to set.
  if (effect.IsA(classes::TLStripeEffect)) {
    static_cast<TLStripeEffect&>(effect).SetWidth(900 + seed);
  }
  if (effect.IsA(classes::TLFlatFillEffect)) {
    // The two flat bases get different placement and mode values, both away from their defaults.
    effect.SetPlacement(0x18);
    static_cast<TLFlatFillEffect&>(effect).SetPlacementMode(0x51);
  }
  if (effect.IsA(classes::TLFlatStripeEffect)) {
    effect.SetPlacement(0x81);
    static_cast<TLFlatStripeEffect&>(effect).SetPlacementMode(0x34);
  }
  TLColorFunction& function = *effect.ColorFunction();
  // Colour and light are set on every function, whatever its class.
  function.SetColor(0x40A0B0C0u + static_cast<EffectColor>(seed));
  function.SetLight({5, 60, 20, 30 + seed, 300});
  TLinearGradientColorList list(0x11, 0x22, 0x33);
  // A fourth point at 0.25 + 0.01 * seed makes the list differ from the default three-colour list
  // and from kind to kind.
  list.AddPoint(0x44, 0.25f + 0.01f * static_cast<float>(seed), 0);
  if (function.IsA(classes::TLFaskaImage)) {
    static_cast<TLFaskaImage&>(function).SetSlope(-20);
  } else if (function.IsA(classes::TLRoundedFaskaImage)) {
    static_cast<TLRoundedFaskaImage&>(function).SetOuterSlope(70);
    static_cast<TLRoundedFaskaImage&>(function).SetInnerSlope(-10);
  } else if (function.IsA(classes::TLFlatGradientImage)) {
    static_cast<TLFlatGradientImage&>(function).SetCornerColors({1, 2, 3, 4u + seed});
  } else if (function.IsA(classes::TLHorizontalGradient) ||
             function.IsA(classes::TLVerticalGradient)) {
    // Horizontal and vertical gradients share the TLAxisGradient interface for their colour list.
    static_cast<TLAxisGradient&>(function).SetColorList(&list);
  } else if (function.IsA(classes::TLRadialGradient)) {
    static_cast<TLRadialGradient&>(function).SetColorList(&list);
  }
}

// Writes each varied effect as an effect record and reads it back by kind.
TEST(LightingGradientRecordTest, EveryKindComesBackFromItsEffectRecord) {
  int seed = 0;
  for (const std::uint32_t kind : kNewKinds) {
    const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
    VaryWithColourFunction(*effect, ++seed);
    // If the variation left an effect at its defaults, the round trip would prove nothing.
    ASSERT_FALSE(*effect == *CreateEffectByKind(kind)) << kind;
    std::vector<std::uint8_t> bytes;
    VectorByteSink sink(bytes);
    WriteEffectRecord(*effect, sink);
    // The record is an 8-byte header followed by the effect's full record.
    ASSERT_EQ(bytes.size(), 8 + effect->FullRecordSize());
    MemoryByteSource source(bytes);
    const std::unique_ptr<TLBaseEffect> read = ReadEffectRecord(source, bytes.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(GetEffectKind(read.get()), kind);
    EXPECT_TRUE(*read == *effect) << kind;
    EXPECT_EQ(read->DialogX(), effect->DialogX());
    // The reader must consume exactly the bytes written, no more and no fewer.
    EXPECT_EQ(source.Position(), bytes.size());
  }
}

TEST(LightingGradientRecordTest, ShortRecordsRoundTripAndShortOnesChangeNothing) {
  int seed = 0;
  for (const std::uint32_t kind : kNewKinds) {
    const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
    VaryWithColourFunction(*effect, ++seed);
    SCOPED_TRACE(::testing::Message() << kind);
    testing::ExpectShortRecordRoundTrip(*effect, CreateEffectByKind(kind));
  }
}

TEST(LightingGradientRecordTest, ArbitraryBytesGiveAnEffectOrBadFormatNeverMore) {
  testing::RecordingUiHooks ui;  // gradient tables report lists that end early
  // The fixed seed makes the random bytes the same on every run.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const std::uint32_t kind : kNewKinds) {
    const std::size_t largest = CreateEffectByKind(kind)->FullRecordSize() + 40;
    for (std::size_t size = 0; size <= largest; ++size) {
      std::vector<std::uint8_t> bytes(size);
      for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
      }
      // The point count of a gradient's record: small, so that the points
      // themselves are tried as well.
      const std::unique_ptr<TLBaseEffect> probe = CreateEffectByKind(kind);
      // The colour function's record sits at the end of the effect's record, so this is where the
      // function's first field begins.
      const std::size_t count_at =
          probe->FullRecordSize() - probe->ColorFunction()->FullRecordSize();
      // In a radial record the point count is the second word of the function's record. It is set
      // to 3 when all 8 bytes exist.
      if (probe->ColorFunction()->IsA(classes::TLRadialGradient) && size >= count_at + 8) {
        FieldWriter(std::span(bytes).subspan(count_at + 4, 4)).U32(3);
      } else if (probe->ColorFunction()->IsA(classes::TLXYFunction) &&
                 !probe->ColorFunction()->IsA(classes::TLFlatGradientImage) &&
                 size >= count_at + 4) {
        // For the horizontal and vertical gradients the count is the first word. The four-point
        // gradient, also an XY function, is left out.
        FieldWriter(std::span(bytes).subspan(count_at, 4)).U32(2);
      }
      const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
      SCOPED_TRACE(::testing::Message() << kind);
      const int full = testing::ReadAsEveryRecord(*effect, bytes);
      // A full read that succeeds must have had at least a full record's bytes.
      if (full == 0) {
        EXPECT_GE(size, effect->FullRecordSize()) << kind << " " << size;
      }
      // Whatever the bytes, the rounded bevel's width must end inside the range 0 to kMaxWidth.
      if (effect->ColorFunction()->IsA(classes::TLRoundedFaskaImage)) {
        EXPECT_GE(effect->ColorFunction()->GetWidth(), 0);
        EXPECT_LE(effect->ColorFunction()->GetWidth(), TLRoundedFaskaImage::kMaxWidth);
      }
    }
  }
}

class LightingGradientPreviewTest : public ::testing::Test {
 protected:
  // Resets the edge type and closes the settings section, so later tests do not start from what
  // this test set.
  void TearDown() override {
    SetEdgeType(0);
    CloseSettingsSection();
  }
  testing::MemorySettingsStore store_;
};

TEST_F(LightingGradientPreviewTest, PreviewsOfTheLightingAndGradientKinds) {
  InitEffectTables();  // edge type 0: nothing stored
  ASSERT_EQ(GetEdgeType(), 0);
  constexpr int kSize = kEffectPreviewSize;
  // Walks the registry's rows and keeps only the eleven kinds tested here.
  for (int row = 0; row < EffectKindCount(); ++row) {
    const std::uint32_t code = EffectKindCode(row);
    if (std::find(std::begin(kNewKinds), std::end(kNewKinds), code) == std::end(kNewKinds)) {
      continue;
    }
    std::string name = EffectKindName(row);
    // Each letter or digit is lowercased and anything else becomes '_', so a name such as "Rounded
    // bevel" gives "rounded_bevel".
    for (char& c : name) {
      // Casting to unsigned char keeps isalnum and tolower defined for bytes above 127.
      c = std::isalnum(static_cast<unsigned char>(c)) != 0
              ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
              : '_';
    }
    const std::span<const Pixel32> preview(EffectKindImage(row), kSize * kSize);
    EXPECT_TRUE(testing::MatchesGolden("effect_kind_" + name, preview, kSize, kSize));
    // The corners lie beyond every effect's reach.
    EXPECT_EQ(preview[0], kTransparentPixel) << name;
    EXPECT_EQ(preview[kSize * kSize - 1], kTransparentPixel) << name;
    // With an even kSize this pixel lies on the middle row, 20 pixels left of centre.
    EXPECT_NE(preview[kSize * kSize / 2 + kSize / 2 - 20], kTransparentPixel)
        << name << ": the disc's edge is painted";
  }
}

}  // namespace
}  // namespace captrix
