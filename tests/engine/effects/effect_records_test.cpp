/*
 * Tests how effects are stored and restored. The full record places an effect's kind fields ahead
 * of shared base fields such as pass, offset, shift, dialog position, name and colour. The short
 * record omits pass, dialog position and name. The effect record wraps a full record behind a kind
 * code and size, and the reader refuses short, oversized or unknown input with distinct error
 * codes. The tests also cover equality, kind defaults, colour functions shared between clones
 * until one changes, saved state, dialog links through a fake factory, and user defaults kept by
 * name in a memory settings store.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_record.h"
#include "engine/support/settings.h"
#include "tests/engine/effects/effect_test_support.h"
#include "tests/engine/effects/record_test_helpers.h"
#include "tests/support/fake_effect_dialogs.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

using testing::PutWord;
using testing::TestEffect;
using testing::TestFlatEffect;
using testing::WordAt;

// Every kind of the registry: a new kind's records round trip here without
// a list to keep by hand.
std::vector<std::uint32_t> EveryKind() {
  std::vector<std::uint32_t> kinds;
  for (int row = 0; row < EffectKindCount(); ++row) {
    kinds.push_back(EffectKindCode(row));
  }
  return kinds;
}

// Gives an effect of any kind parameters that differ from every default.
void Vary(TLBaseEffect& effect, int seed) {
  // The seed shifts several fields so that each kind in a loop carries distinct values. Glow kinds
  // get SetGlow instead of SetOffset, because their base offset follows from width plus inner
  // offset. Stripe kinds also get a band width.
  effect.SetPassNumber(5 + seed);
  effect.SetShift(-3 - seed, 7 + seed);
  effect.SetDialogPosition(120 + seed, 340);
  effect.SetName("Custom");
  effect.ColorFunction()->SetColor(0x40A0B0C0u + static_cast<EffectColor>(seed));
  if (effect.IsA(classes::TLGlowEffect)) {
    auto& glow = static_cast<TLGlowEffect&>(effect);
    glow.SetGlow(700 + seed, -40, 2);
  } else {
    effect.SetOffset(-70 - seed);
    effect.SetWidthToCell(0);
  }
  if (effect.IsA(classes::TLStripeEffect)) {
    static_cast<TLStripeEffect&>(effect).SetWidth(900 + seed);
  }
}

// The full record has the pass word at 0 and a byte of 1 at 4. The offset is at 5, shift x and y
// at 9 and 13, and the dialog position at 17 and 21. The name starts at 25, a zero byte sits at
// 54, and the colour word is at 55, for 59 bytes. Words are stored little-endian.
TEST(EffectRecordTest, AFillWithAConstantColourIsFiftyNineBytes) {
  TLFillColorEffect fill;
  fill.SetPassNumber(7);
  fill.SetOffset(-2);
  fill.SetShift(3, -4);
  fill.SetDialogPosition(100, 200);
  fill.ColorFunction()->SetColor(0x11223344);
  const std::vector<std::uint8_t> bytes = testing::RecordOf(fill);
  ASSERT_EQ(bytes.size(), 59u);
  EXPECT_EQ(WordAt(bytes, 0), 7);
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(WordAt(bytes, 5), -2);
  EXPECT_EQ(WordAt(bytes, 9), 3);
  EXPECT_EQ(WordAt(bytes, 13), -4);
  EXPECT_EQ(WordAt(bytes, 17), 100);
  EXPECT_EQ(WordAt(bytes, 21), 200);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[25])), "Fill Color");
  EXPECT_EQ(bytes[54], 0);
  EXPECT_EQ(static_cast<std::uint32_t>(WordAt(bytes, 55)), 0x11223344u);

  // The short record holds shift x 3, shift y -4, offset -2, the byte 1 and the colour: 17 bytes
  // with no pass, dialog position or name.
  EXPECT_EQ(testing::ShortRecordOf(fill),
            (std::vector<std::uint8_t>{3, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF,
                                       1, 0x44, 0x33, 0x22, 0x11}));
}

// The kind fields come first, so the base record shifts by their size. The outline's one word
// gives 59 + 4 = 63 bytes. The fuzzy shadow's and flat effect's three words give 71.
TEST(EffectRecordTest, BandsGlowsAndFlatEffectsPutTheirOwnFieldsFirst) {
  TLNOutlineEffect outline;
  outline.SetWidth(640);
  std::vector<std::uint8_t> bytes = testing::RecordOf(outline);
  EXPECT_EQ(bytes.size(), 63u);
  EXPECT_EQ(WordAt(bytes, 0), 640);
  EXPECT_EQ(testing::ShortRecordOf(outline).size(), 21u);

  TLNFuzzyShadowEffect fuzzy;  // width 160, kind 0, inner offset -32
  bytes = testing::RecordOf(fuzzy);
  EXPECT_EQ(bytes.size(), 71u);
  EXPECT_EQ(WordAt(bytes, 0), 160);
  EXPECT_EQ(WordAt(bytes, 4), 0);
  EXPECT_EQ(WordAt(bytes, 8), -32);
  // Base fields begin after the 12 kind bytes, and the offset sits at 5 within them. The stored
  // 128 is -32 plus the width of 160.
  EXPECT_EQ(WordAt(bytes, 12 + 5), 128) << "the stored offset is inner offset + width";
  bytes = testing::ShortRecordOf(fuzzy);  // width, inner offset, kind
  EXPECT_EQ(bytes.size(), 29u);
  EXPECT_EQ(WordAt(bytes, 0), 160);
  EXPECT_EQ(WordAt(bytes, 4), -32);
  EXPECT_EQ(WordAt(bytes, 8), 0);
  // In the short record the base offset follows the two shift words, hence 12 + 8.
  EXPECT_EQ(WordAt(bytes, 12 + 8), 128);

  TestFlatEffect<TLStripeEffect> flat;
  flat.SetColorFunction(MakeColorFunction<TLConstColorFunction>(0));
  flat.SetPlacement(0x41);
  flat.SetPlacementMode(0x35);
  bytes = testing::RecordOf(flat);
  EXPECT_EQ(bytes.size(), 71u);
  EXPECT_EQ(WordAt(bytes, 0), 0x41);
  EXPECT_EQ(WordAt(bytes, 4), 0x35);
  EXPECT_EQ(WordAt(bytes, 8), 320);
  EXPECT_EQ(testing::ShortRecordOf(flat).size(), 29u);
}

// WriteEffectRecord adds an 8-byte header: the kind code, then the full record size. Reading must
// rebuild an equal effect of the same kind and consume exactly the bytes written.
TEST(EffectRecordTest, EveryKindComesBackFromItsEffectRecord) {
  int seed = 0;
  for (const std::uint32_t kind : EveryKind()) {
    std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
    ASSERT_NE(effect, nullptr) << kind;
    Vary(*effect, ++seed);
    std::vector<std::uint8_t> bytes;
    VectorByteSink sink(bytes);
    WriteEffectRecord(*effect, sink);
    ASSERT_EQ(bytes.size(), 8 + effect->FullRecordSize());
    EXPECT_EQ(static_cast<std::uint32_t>(WordAt(bytes, 0)), kind);
    EXPECT_EQ(static_cast<std::size_t>(WordAt(bytes, 4)), effect->FullRecordSize());

    MemoryByteSource source(bytes);
    const std::unique_ptr<TLBaseEffect> read = ReadEffectRecord(source, bytes.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(GetEffectKind(read.get()), kind);
    EXPECT_TRUE(*read == *effect) << kind;
    // Equality ignores the dialog position, so the dialog position is compared here on its own.
    EXPECT_EQ(read->DialogX(), effect->DialogX());
    EXPECT_EQ(source.Position(), bytes.size());
  }
}

TEST(EffectRecordTest, ShortOversizeAndUnknownRecordsAreRefused) {
  TLNGlowColorEffect glow;
  std::vector<std::uint8_t> good;
  VectorByteSink sink(good);
  WriteEffectRecord(glow, sink);

  // Reads from a copy of the bytes while telling the reader that available bytes exist, and
  // returns the error code, or 0 on success.
  const auto read_code = [](std::vector<std::uint8_t> bytes, std::size_t available) {
    return testing::ErrorOf([&] {
      MemoryByteSource source(bytes);
      ReadEffectRecord(source, available);
    });
  };
  EXPECT_EQ(read_code(good, good.size()), 0);
  EXPECT_EQ(read_code(good, 7), Errors::kBadFormat) << "no room for code and size";
  EXPECT_EQ(read_code(good, 0), Errors::kBadFormat);
  // One byte fewer available than the header's size claims is enough to refuse the record.
  EXPECT_EQ(read_code(good, good.size() - 1), Errors::kBadFormat) << "size beyond the data";

  std::vector<std::uint8_t> truncated = good;
  // 20 bytes fit in the data, but the value is below the glow's full record size.
  PutWord(truncated, 4, 20);  // fits, but is too short for a glow
  EXPECT_EQ(read_code(truncated, truncated.size()), Errors::kBadFormat);

  std::vector<std::uint8_t> huge = good;
  PutWord(huge, 4, -1);
  EXPECT_EQ(read_code(huge, huge.size()), Errors::kBadFormat);

  std::vector<std::uint8_t> unknown = good;
  PutWord(unknown, 0, 1000);
  // An unknown kind code is reported as kOutOfMemory, not kBadFormat.
  EXPECT_EQ(read_code(unknown, unknown.size()), Errors::kOutOfMemory);

  std::vector<std::uint8_t> padded = good;  // a longer record keeps what it knows
  padded.resize(good.size() + 6);
  // The size word grows by 6 to cover the padding. The reader accepts the record and skips the
  // extra bytes.
  PutWord(padded, 4, WordAt(good, 4) + 6);
  EXPECT_EQ(read_code(padded, padded.size()), 0);

  // Only 30 bytes exist, but the full size is claimed as available, so the read fails while
  // reading rather than on format.
  EXPECT_EQ(read_code(std::vector<std::uint8_t>(good.begin(), good.begin() + 30), good.size()),
            Errors::kReadFailure)
      << "the data ends before the bytes said to be available";
}

TEST(EffectRecordTest, ShortWritesFail) {
  // The sink accepts only half of each write, which WriteEffectRecord must report as
  // kWriteFailure.
  class FullSink final : public ByteSink {
   public:
    std::size_t Write(std::span<const std::uint8_t> bytes) override { return bytes.size() / 2; }
  } sink;
  EXPECT_EQ(testing::ErrorOf([&] { WriteEffectRecord(TLFillColorEffect(), sink); }),
            Errors::kWriteFailure);
}

// A glow width of 99999 is clamped to kMaxGlowWidth, and the base offset follows it. The name
// bytes and the byte after them are filled with 'x', leaving no terminator. The reader still cuts
// the name to 29 characters.
TEST(EffectRecordTest, ReadersLimitGlowWidthsAndTerminateNames) {
  TLNGlowColorEffect glow;
  std::vector<std::uint8_t> bytes = testing::RecordOf(glow);
  PutWord(bytes, 0, 99999);
  std::fill(bytes.begin() + 12 + 25, bytes.begin() + 12 + 55, 'x');
  TLNGlowColorEffect read;
  read.ReadFullRecord(bytes);
  EXPECT_EQ(read.GlowWidth(), kMaxGlowWidth);
  EXPECT_EQ(read.TLBaseEffect::GetOffset(), kMaxGlowWidth);
  EXPECT_EQ(std::strlen(read.Name()), 29u);

  bytes = testing::ShortRecordOf(glow);
  // A negative width in a short record is raised to 0.
  PutWord(bytes, 0, -5);
  read.SetShortRecord(bytes);
  EXPECT_EQ(read.GlowWidth(), 0);
}

TEST(EffectRecordTest, ShortRecordsRoundTripAndShortOnesChangeNothing) {
  int seed = 0;
  for (const std::uint32_t kind : EveryKind()) {
    std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
    Vary(*effect, ++seed);
    SCOPED_TRACE(::testing::Message() << kind);
    testing::ExpectShortRecordRoundTrip(*effect, CreateEffectByKind(kind));
  }
}

// The random generator has a fixed seed, so any failure repeats. For each kind and each size from
// 0 to 90, reading succeeds exactly when the data covers the full record. Either way, the name
// stays terminated and any glow width stays within 0 to kMaxGlowWidth.
TEST(EffectRecordTest, ArbitraryBytesGiveAnEffectOrBadFormatNeverMore) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const std::uint32_t kind : EveryKind()) {
    for (std::size_t size = 0; size <= 90; ++size) {
      std::vector<std::uint8_t> bytes(size);
      for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
      }
      const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
      SCOPED_TRACE(::testing::Message() << kind);
      // A texture's record names its image file, which arbitrary bytes may
      // name badly: refused then, whatever its length.
      const bool names_a_file = effect->ColorFunction()->IsA(classes::TLTexture);
      const int full = testing::ReadAsEveryRecord(*effect, bytes);
      if (!names_a_file || size < effect->FullRecordSize()) {
        EXPECT_EQ(full == 0, size >= effect->FullRecordSize()) << kind << " " << size;
      }
      EXPECT_LT(std::strlen(effect->Name()), TLBaseEffect::kNameSize);
      if (effect->IsA(classes::TLGlowEffect)) {
        const auto& glow = static_cast<const TLGlowEffect&>(*effect);
        EXPECT_GE(glow.GlowWidth(), 0);
        EXPECT_LE(glow.GlowWidth(), kMaxGlowWidth);
      }
    }
  }
}

// SaveToBuffer returns 0 when the full 63-byte record does not fit, and the bytes written
// otherwise. LoadFromBuffer answers an empty buffer with kOutOfMemory and 40 bytes with
// kBadFormat, leaving the effect unchanged both times.
TEST(EffectRecordTest, BuffersTakeTheFullRecordWhenItFits) {
  TLNOutlineEffect outline;
  Vary(outline, 1);
  std::vector<std::uint8_t> buffer(100, 0);
  EXPECT_EQ(outline.SaveToBuffer(std::span(buffer).first(62)), 0u);
  EXPECT_EQ(outline.SaveToBuffer(std::span<std::uint8_t>()), 0u);
  EXPECT_EQ(outline.SaveToBuffer(buffer), 63u);

  TLNOutlineEffect copy;
  EXPECT_EQ(copy.LoadFromBuffer(std::span<const std::uint8_t>()), Errors::kOutOfMemory);
  EXPECT_EQ(copy.LoadFromBuffer(std::span(buffer).first(40)), Errors::kBadFormat);
  EXPECT_TRUE(testing::SameEffect(copy, TLNOutlineEffect()))
      << "a record that does not fit changes nothing";
  EXPECT_EQ(copy.LoadFromBuffer(buffer), 0);
  EXPECT_TRUE(testing::SameEffect(copy, outline));
}

// The name, pass number and colour each make effects unequal, while the dialog position does not.
// Effects of different kinds are never equal, in either order.
TEST(EffectEqualityTest, KindParametersAndNamesCountButNotTheDialogPosition) {
  TLFillColorEffect a;
  TLFillColorEffect b;
  b.SetDialogPosition(10, 10);
  EXPECT_TRUE(a == b);
  b.SetName("Other");
  EXPECT_FALSE(a == b);
  b.SetName(a.Name());
  b.SetPassNumber(1);
  EXPECT_FALSE(a == b);
  b.SetPassNumber(0);
  b.ColorFunction()->SetColor(0);
  EXPECT_FALSE(a == b);

  // Equal base fields and names, but another kind.
  TLNOutlineEffect stripe;
  stripe.SetName(a.Name());
  EXPECT_FALSE(a == stripe);
  EXPECT_FALSE(stripe == a);

  TLNGlowColorEffect glow;
  TLNFuzzyShadowEffect fuzzy;
  fuzzy.SetPassNumber(glow.PassNumber());
  fuzzy.SetShift(0, 0);
  fuzzy.SetGlow(glow.GlowWidth(), glow.InnerOffset(), glow.FalloffKind());
  fuzzy.SetWidthToCell(glow.WidthToCell());
  fuzzy.ColorFunction()->SetColor(glow.ColorFunction()->GetColor());
  fuzzy.SetName(glow.Name());
  EXPECT_FALSE(testing::SameEffect(glow, fuzzy)) << "the same fields in another kind";
}

// A glow's base offset is its width plus its inner offset: 512 + 0 by default. SetOffset(-32) sets
// the inner offset, so the base becomes 512 - 32 = 480.
TEST(EffectFieldsTest, GlowDefaultsAndTheirOffset) {
  TLNGlowColorEffect glow;
  EXPECT_EQ(glow.WidthToCell(), 0);
  EXPECT_EQ(glow.GlowWidth(), 512);
  EXPECT_EQ(glow.FalloffKind(), 1);
  EXPECT_EQ(glow.InnerOffset(), 0);
  EXPECT_EQ(glow.TLBaseEffect::GetOffset(), 512);
  glow.SetOffset(-32);
  EXPECT_EQ(glow.GetOffset(), -32);
  EXPECT_EQ(glow.TLBaseEffect::GetOffset(), 480);
}

// Flat effects start at placement 0x22. With 0x44, GetPlacementRecord picks the third of the
// reference rectangles, and the drawn rectangle is the given 7 by 8 at the origin. A non-flat
// effect ignores SetPlacement.
TEST(EffectFieldsTest, OnlyFlatEffectsKeepAPlacement) {
  TestFlatEffect<TLFillEffect> flat;
  EXPECT_EQ(flat.GetPlacement(), 0x22);
  flat.SetPlacement(0x44);
  EXPECT_EQ(flat.GetPlacement(), 0x44);
  const Rect object{0, 0, 10, 10};
  const Rect string{20, 30, 40, 50};
  const PlacementRecord record =
      flat.GetPlacementRecord(ReferenceRects{object, object, string, object}, 7, 8);
  EXPECT_EQ(record.reference, string);
  EXPECT_EQ(record.drawn, (Rect{0, 0, 7, 8}));

  TLFillColorEffect plain;
  plain.SetPlacement(0x44);
  EXPECT_EQ(plain.GetPlacement(), 0x22);
}

// A clone shares the colour function, giving it a reference count of 2. Changing the band width
// gives the clone its own equal copy. The original keeps width 320 and a count of 1.
TEST(EffectFieldsTest, ABandWidthChangeLeavesASharedColourFunctionAlone) {
  TLNOutlineEffect outline;
  const std::unique_ptr<TLBaseEffect> clone = outline.Clone();
  EXPECT_EQ(clone->ColorFunction(), outline.ColorFunction());
  EXPECT_EQ(outline.ColorFunction()->ReferenceCount(), 2);

  auto& band = static_cast<TLStripeEffect&>(*clone);
  band.SetWidth(64);
  EXPECT_NE(clone->ColorFunction(), outline.ColorFunction());
  EXPECT_EQ(outline.ColorFunction()->ReferenceCount(), 1);
  EXPECT_EQ(outline.GetWidth(), 320);
  EXPECT_EQ(band.GetWidth(), 64);
  EXPECT_TRUE(clone->ColorFunction()->IsEqual(outline.ColorFunction()));
}

// A clone shares its original's colour function until either changes it:
// reading a record into the clone leaves the original as it was.
TEST(EffectFieldsTest, ARecordReadIntoACloneLeavesTheOriginalAlone) {
  for (int row = 0; row < EffectKindCount(); ++row) {
    const std::uint32_t kind = EffectKindCode(row);
    SCOPED_TRACE(kind);
    const std::unique_ptr<TLBaseEffect> original = CreateEffectByKind(kind);
    const std::unique_ptr<TLBaseEffect> donor = CreateEffectByKind(kind);
    ASSERT_NE(original, nullptr);
    Vary(*donor, 1);
    const std::vector<std::uint8_t> before = testing::ShortRecordOf(*original);
    const std::vector<std::uint8_t> full_before = testing::RecordOf(*original);
    using Read = void (*)(TLBaseEffect&, const TLBaseEffect&);
    // The two ways a record can reach the clone: the short record, and the full record.
    const Read reads[] = {
        [](TLBaseEffect& clone, const TLBaseEffect& from) {
          clone.SetShortRecord(testing::ShortRecordOf(from));
        },
        [](TLBaseEffect& clone, const TLBaseEffect& from) {
          clone.ReadFullRecord(testing::RecordOf(from));
        },
    };
    for (const Read read : reads) {
      const std::unique_ptr<TLBaseEffect> clone = original->Clone();
      ASSERT_EQ(clone->ColorFunction(), original->ColorFunction());
      read(*clone, *donor);
      EXPECT_EQ(testing::ShortRecordOf(*original), before);
      EXPECT_EQ(testing::RecordOf(*original), full_before);
      EXPECT_EQ(testing::ShortRecordOf(*clone), testing::ShortRecordOf(*donor));
    }
  }
}

// RestoreState with nothing saved is a no-op. Restoring puts back the saved fields and keeps the
// saved state for a later cancel.
TEST(EffectStateTest, SavedStateIsWhatCancelPutsBack) {
  TLNShadowEffect shadow;
  shadow.RestoreState();  // nothing saved: nothing happens
  shadow.SaveState();
  EXPECT_TRUE(shadow.HasSavedState());
  shadow.SetShift(-9, 9);
  shadow.ColorFunction()->SetColor(0);
  shadow.RestoreState();
  EXPECT_TRUE(shadow == TLNShadowEffect());
  EXPECT_TRUE(shadow.HasSavedState());
}

// Each test installs the fake factory. The window handles are arbitrary non-null values, compared
// only for identity.
class EffectDialogLinkTest : public ::testing::Test {
 protected:
  testing::FakeEffectDialogFactory factory_;
  WindowHandle parent_ = reinterpret_cast<WindowHandle>(0x10);
  WindowHandle preview_ = reinterpret_cast<WindowHandle>(0x20);
};

TEST_F(EffectDialogLinkTest, OpeningMakesCreatesAndShowsOnce) {
  TLNOutlineGlowColorEffect glow;
  EXPECT_TRUE(glow.OpenDialog(parent_, preview_, 2));
  ASSERT_EQ(factory_.requests.size(), 1u);
  const auto& request = factory_.requests[0];
  EXPECT_EQ(request.kind, effect_kind::kOutlineGlow);
  EXPECT_EQ(request.resource_id, 5300);
  EXPECT_EQ(request.title, "Outline Glow");
  EXPECT_EQ(request.parent, parent_);
  EXPECT_EQ(request.preview, preview_);
  EXPECT_EQ(request.cascade_index, 2);

  // A second OpenDialog finds the linked dialog and only shows it again, so the factory still
  // holds one request.
  EXPECT_TRUE(glow.OpenDialog(parent_, preview_, 3));
  glow.HideDialog();
  EXPECT_EQ(factory_.requests.size(), 1u) << "a linked dialog is only shown again";
  EXPECT_EQ(factory_.events, (std::vector<std::string>{"create", "show", "show", "hide"}));
}

// CloseDialog on an effect without a dialog does nothing. With a dialog, true keeps the saved
// state and false discards it. Either way the dialog is closed and then dropped.
TEST_F(EffectDialogLinkTest, ClosingKeepsOrDropsTheSavedState) {
  TLFillColorEffect fill;
  fill.CloseDialog(true);  // no dialog: nothing
  EXPECT_FALSE(fill.HasSavedState());

  ASSERT_TRUE(fill.OpenDialog(parent_, nullptr, 0));
  fill.CloseDialog(true);
  EXPECT_TRUE(fill.HasSavedState());
  EXPECT_EQ(fill.Dialog(), nullptr);
  EXPECT_EQ(factory_.events.back(), "drop");
  EXPECT_EQ(factory_.events[factory_.events.size() - 2], "close");

  ASSERT_TRUE(fill.OpenDialog(parent_, nullptr, 0));
  fill.CloseDialog(false);
  EXPECT_FALSE(fill.HasSavedState());
}

TEST_F(EffectDialogLinkTest, WithoutAWindowThereIsNoDialog) {
  TLNShadowEffect shadow;
  // A failed window creation leaves the effect unlinked. The factory sees the create and a drop,
  // and no show.
  factory_.fail_create = true;
  EXPECT_FALSE(shadow.OpenDialog(parent_, nullptr, 0));
  EXPECT_EQ(shadow.Dialog(), nullptr);
  shadow.ShowDialog();  // nothing linked: nothing happens
  EXPECT_EQ(factory_.events, (std::vector<std::string>{"create", "drop"}));
}

// With no factory installed, OpenDialog fails, and hide and close are harmless.
TEST(EffectDialogWithoutFactoryTest, TheEngineRunsWithoutDialogs) {
  TLFillColorEffect fill;
  EXPECT_FALSE(fill.OpenDialog(nullptr, nullptr, 0));
  fill.HideDialog();
  fill.CloseDialog(true);
  EXPECT_FALSE(fill.HasSavedState());
}

class UserDefaultsTest : public ::testing::Test {
 protected:
  // CloseSettingsSection runs after each test while store_ is still alive.
  void TearDown() override { CloseSettingsSection(); }
  testing::MemorySettingsStore store_;
};

// With nothing stored under the effect's name, LoadUserDefaults writes the effect's own short
// record under EFFECTS.
TEST_F(UserDefaultsTest, TheFirstEffectOfANameStoresItsDefault) {
  TLNOutlineEffect outline;
  outline.LoadUserDefaults();
  EXPECT_EQ(store_.ReadBinary("EFFECTS", "Outline"), testing::ShortRecordOf(outline));
}

// The record saved under "Outline" is applied to a new outline, whose default name matches.
TEST_F(UserDefaultsTest, AStoredDefaultIsApplied) {
  TLNOutlineEffect custom;
  Vary(custom, 3);
  custom.SetName("Outline");
  custom.SaveUserDefaults();

  TLNOutlineEffect fresh;
  fresh.LoadUserDefaults();
  EXPECT_EQ(fresh.GetWidth(), custom.GetWidth());
  EXPECT_EQ(fresh.ShiftY(), custom.ShiftY());
  EXPECT_EQ(fresh.ColorFunction()->GetColor(), custom.ColorFunction()->GetColor());
}

// Every kind reads back the default that an effect of its kind stored.
TEST_F(UserDefaultsTest, EveryKindTakesItsOwnDefault) {
  for (int row = 0; row < EffectKindCount(); ++row) {
    SCOPED_TRACE(EffectKindName(row));
    const std::unique_ptr<TLBaseEffect> custom = CreateEffectByKind(EffectKindCode(row));
    ASSERT_NE(custom, nullptr);
    Vary(*custom, row);
    custom->SetName(EffectKindName(row));
    custom->SaveUserDefaults();
    const std::unique_ptr<TLBaseEffect> fresh = CreateEffectByKind(EffectKindCode(row));
    fresh->LoadUserDefaults();
    EXPECT_EQ(testing::ShortRecordOf(*fresh), testing::ShortRecordOf(*custom));
  }
}

// Defaults are kept by a name the user may give any effect: a stored record
// is applied only when it reads exactly as a record of this kind, and one
// that does not stays stored as it is.
TEST_F(UserDefaultsTest, ADefaultOfAnotherLayoutIsNotApplied) {
  TLNGlowColorEffect glow;
  Vary(glow, 2);
  glow.SetName("Fill Color");
  glow.SaveUserDefaults();
  // A glow's record saved under the fill's name cannot read as a fill, so it is not applied and
  // stays stored unchanged.
  const auto stored = store_.ReadBinary("EFFECTS", "Fill Color");
  TLFillColorEffect fill;
  fill.LoadUserDefaults();
  EXPECT_TRUE(fill == TLFillColorEffect());
  EXPECT_EQ(store_.ReadBinary("EFFECTS", "Fill Color"), stored);

  // A record of the kind with bytes after it, or one byte short.
  TLNOutlineEffect custom;
  Vary(custom, 3);
  const std::vector<std::uint8_t> record = testing::ShortRecordOf(custom);
  std::vector<std::uint8_t> longer = record;
  longer.resize(longer.size() + 40, 0xEE);
  const std::vector<std::uint8_t> shorter(record.begin(), record.end() - 1);
  // 40 extra bytes or one byte missing are both enough to refuse the record. The stored value
  // stays as written.
  for (const auto& value : {longer, shorter}) {
    store_.WriteBinary("EFFECTS", "Outline", value);
    TLNOutlineEffect outline;
    outline.LoadUserDefaults();
    EXPECT_TRUE(testing::SameEffect(outline, TLNOutlineEffect())) << value.size() << " bytes";
    EXPECT_EQ(store_.ReadBinary("EFFECTS", "Outline"), value);
  }
}

// A value of 6 bytes, or one longer than kMaxUserDefaultSize, is left unread and in place. A
// DWORD, which is no binary record at all, is replaced by the glow's short record.
TEST_F(UserDefaultsTest, ADefaultThatCannotBeReadIsNeverOverwritten) {
  const std::vector<std::uint8_t> too_short(6, 0x55);
  const std::vector<std::uint8_t> too_long(kMaxUserDefaultSize + 1, 0x55);
  for (const auto& stored : {too_short, too_long}) {
    store_.WriteBinary("EFFECTS", "Glow", stored);
    TLNGlowColorEffect glow;
    glow.LoadUserDefaults();
    EXPECT_TRUE(testing::SameEffect(glow, TLNGlowColorEffect()));
    EXPECT_EQ(store_.ReadBinary("EFFECTS", "Glow"), stored);
  }

  store_.WriteDword("EFFECTS", "Glow", 5);  // not a record at all: replaced
  TLNGlowColorEffect glow;
  glow.LoadUserDefaults();
  EXPECT_EQ(store_.ReadBinary("EFFECTS", "Glow"), testing::ShortRecordOf(glow));
}

}  // namespace
}  // namespace captrix
